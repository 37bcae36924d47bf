#include "reports/exportcheck.h"

#include "core/files/rackfile.h"

#include <sys/stat.h>

std::string outputRefusal(const DesktopArguments& arguments)
{
    const std::string option = arguments.mode == DesktopMode::Svg ? "--svg " : "--pdf ";
    struct stat output;
    // An output that is not there yet replaces nothing; one that cannot be looked at is refused by
    // the write.
    if (::stat(arguments.output.c_str(), &output) != 0)
        return {};
    for (const std::string& file : arguments.files)
    {
        struct stat input;
        if (::stat(file.c_str(), &input) == 0 && input.st_dev == output.st_dev && input.st_ino == output.st_ino)
            return option + arguments.output + " is the rack file " + file + " given to read; nothing is written";
    }
    if (S_ISREG(output.st_mode) && hasRackFileHeader(readRackFileContents(arguments.output)))
        return option + arguments.output + " is a rack file; nothing is written over it";
    return {};
}
