#pragma once
// The check of a --pdf or --svg run's output, made before anything is read or written: the output
// never takes the place of a rack file. Neither of one that the run reads, under whatever name it
// is given (another spelling, a symbolic link, a hard link: the same file on the same device), nor
// of an existing rack file named by mistake (the output name forgotten before a list of files).

#include "ui/commandline.h"

#include <string>

// "" when the run may write its output; else the one line that refuses it, without the program's
// name and the line end.
std::string outputRefusal(const DesktopArguments& arguments);
