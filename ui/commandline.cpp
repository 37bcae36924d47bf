/*
 * parseDesktopArguments reads the arguments once from left to right, offering each option to
 * takeReportOption before trying its own. Which options and how many files go together is judged
 * after the loop, because the mode may come last. The first error ends the parsing.
 * runsWithoutWindow is a separate, coarser scan of the raw argv for the mode options, and it stops
 * at -- because the parser takes everything after that as files.
 */
#include "ui/commandline.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

// args must not hold the program name: the loop starts at 0 and would take it for a rack file.
ParsedDesktopArguments parseDesktopArguments(const std::vector<std::string>& args)
{
    ParsedDesktopArguments parsed;
    DesktopArguments& a = parsed.arguments;
    bool optionsEnded = false;
    bool reportOptionGiven = false;
    bool paperGiven = false;
    std::string firstReportOption;
    // The result returned with an error keeps whatever was parsed so far, so error has to be
    // looked at before arguments.
    auto fail = [&](const std::string& error)
    {
        parsed.error = error;
        return parsed;
    };
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& arg = args[i];
        // An empty argument and a lone - count as files, and after -- so does everything else,
        // even --pdf.
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-")
        {
            a.files.push_back(arg);
            continue;
        }
        std::string error;
        const OptionTaken taken = takeReportOption(args, i, a.report, error);
        if (taken == OptionTaken::Error)
            return fail(error);
        if (taken == OptionTaken::Yes)
        {
            // Kept for the check after the loop, whose message names the first report option given
            // when the mode is still Window.
            if (!reportOptionGiven)
                firstReportOption = arg;
            reportOptionGiven = true;
            continue;
        }
        if (arg == "--")
            optionsEnded = true;
        else if (arg == "--help")
        {
            // Returning here skips the checks after the loop, so --pdf out.pdf --help shows the
            // help although no rack file is given; an error further left still wins.
            a.mode = DesktopMode::Help;
            return parsed;
        }
        else if (arg == "--version")
        {
            a.mode = DesktopMode::Version;
            return parsed;
        }
        else if (arg == "--paper")
        {
            if (i + 1 == args.size())
                return fail("option --paper needs a value");
            // Stepping i takes the value out of the loop, which would otherwise read it as a file.
            const std::string& name = args[++i];
            const std::pair<const char*, Paper> papers[] = {
                {"A4", Paper::A4}, {"Letter", Paper::Letter}, {"Legal", Paper::Legal}, {"A3", Paper::A3}};
            // The match is exact, so a4 is refused. When --paper is repeated, the last one counts.
            const auto found = std::find_if(std::begin(papers), std::end(papers),
                                            [&name](const auto& paper) { return name == paper.first; });
            if (found == std::end(papers))
                return fail("option --paper takes A4, Letter, Legal or A3, not \"" + name + "\"");
            a.paper = found->second;
            paperGiven = true;
        }
        else if (arg == "--pdf" || arg == "--svg")
        {
            // Window is the starting value, so another mode here means that --pdf or --svg came
            // before; the same one given twice is refused too.
            if (a.mode != DesktopMode::Window)
                return fail("one of --pdf and --svg, once");
            if (i + 1 == args.size())
                return fail("option " + arg + " needs a value");
            a.mode = arg == "--pdf" ? DesktopMode::Pdf : DesktopMode::Svg;
            a.output = args[++i];
            if (a.output.empty())
                return fail("option " + arg + " needs a file name");
        }
        else
            return fail("unknown option " + arg);
    }
    // Checked only now, so that --paper may stand before --pdf.
    if (paperGiven && a.mode != DesktopMode::Pdf)
        return fail("option --paper goes with --pdf");
    switch (a.mode)
    {
    case DesktopMode::Window:
        if (reportOptionGiven)
            return fail("option " + firstReportOption + " goes with --pdf or --svg");
        if (a.files.size() > 1)
            return fail("the window opens one rack file, not " + std::to_string(a.files.size()));
        break;
    case DesktopMode::Pdf:
        if (a.files.empty())
            return fail("no rack file given");
        break;
    case DesktopMode::Svg:
        if (a.files.size() != 1)
            return fail(a.files.empty() ? "no rack file given"
                                        : "--svg draws one rack file, not " + std::to_string(a.files.size()));
        break;
    case DesktopMode::Help:
    case DesktopMode::Version:
        break;
    }
    return parsed;
}

std::string desktopUsageText()
{
    return std::string("Usage: tierwright [FILE.rmf]\n"
                       "       tierwright --pdf OUT.pdf [--paper A4|Letter|Legal|A3] [options] FILE.rmf...\n"
                       "       tierwright --svg OUT.svg [options] FILE.rmf\n"
                       "Plans a 19-inch equipment rack. With a rack file, the window opens it as File > Open\n"
                       "would. With --pdf or --svg no window is shown and no display is needed:\n"
                       "\n"
                       "  --pdf OUT.pdf                the item, message and graphical reports of each file, as\n"
                       "                               Print Me prints them, all files in order in one PDF file\n"
                       "  --paper A4|Letter|Legal|A3   the paper of the PDF pages (default: the locale's, LC_PAPER;\n"
                       "                               A4 where it names none)\n"
                       "  --svg OUT.svg                the graphical report of the file (its header, the rack, its\n"
                       "                               items and their captions) as an SVG drawing\n"
                       "\n"
                       "Options of --pdf and --svg:\n") +
           reportOptionsHelp +
           "\n"
           "  --help                       show this help\n"
           "  --version                    show the version\n"
           "\n"
           "Exit status of --pdf and --svg: 0 written, 1 a file could not be read or was refused (the\n"
           "others are written), 2 usage error.\n";
}

bool runsWithoutWindow(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--") == 0)
            break;
        // Whole arguments are compared, wherever they stand before --. For -- --pdf the loop has
        // already ended, the answer is false, and the parser takes --pdf as the file for the
        // window.
        for (const char* mode : {"--pdf", "--svg", "--help", "--version"})
            if (std::strcmp(argv[i], mode) == 0)
                return true;
    }
    return false;
}
