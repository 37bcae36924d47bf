#include "reporttool/reporttool.h"

#include <clocale>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The report's number patterns use the user's separators, as the desktop program's windows
    // do (its toolkit takes the locale from the environment the same way).
    std::setlocale(LC_ALL, "");
    const std::vector<std::string> args(argv + 1, argv + argc);
    return runReportTool(args, std::cout, std::cerr);
}
