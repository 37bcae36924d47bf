// The installation: `cmake --install` into a temporary DESTDIR, then the layout and every file that
// a desktop reads, checked with the desktop's own validators.

#include "layout.h"
#include "runprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace
{

// The installation prefix inside the temporary DESTDIR.
fs::path prefix;
// The root of the temporary tree, with prefix as its usr folder. It is kept apart because the tree
// validator and the clean-up need the whole tree.
fs::path destDir;
// The result of the one installation, kept so that SetUp can check it before each test and show
// its output.
RunResult installRun;

// Installs once per suite and shares the tree through the variables above. InstalledIcon and
// InstalledManPage inherit the static functions, so each of their suites makes and removes a tree
// of its own; suites run one after another, so they can reuse the same variables. If the
// installation failed, the assertion in SetUp keeps the test bodies from running.
class Installed : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        destDir = makeTempFolder("tierwright-destdir");
        // CMake puts DESTDIR in front of the absolute prefix, so the files land in destDir/usr
        // while the installation still takes /usr as its prefix.
        installRun = runProgram({CMAKE_COMMAND_PATH, "--install", TIERWRIGHT_BUILD_DIR, "--prefix", "/usr"},
                                {"DESTDIR=" + destDir.string()});
        prefix = destDir / "usr";
    }
    static void TearDownTestSuite()
    {
        // The overload with an error code reports a failed deletion without throwing, so clean-up
        // cannot fail the suite.
        std::error_code ignored;
        fs::remove_all(destDir, ignored);
    }
    void SetUp() override { ASSERT_EQ(installRun.status, 0) << installRun.out << installRun.err; }
};

// Width and height from a PNG file's header chunk; 0, 0 when the file is no PNG.
std::pair<uint32_t, uint32_t> pngSize(const fs::path& path)
{
    const std::string bytes = readWholeFile(path);
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // A PNG starts with 8 signature bytes, then the first chunk's 4-byte length and its type at
    // offset 12. Width and height follow at 16 and 20, so 24 bytes have to be there before they
    // are read.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature) != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // Reads a big-endian number whatever the machine's byte order: the bytes 0, 0, 1, 0 give 256.
    auto word = [&](size_t at)
    {
        uint32_t value = 0;
        // Without the cast, a byte of 0x80 or more could be a negative char and set all the higher
        // bits of the result.
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

// The value of KEY in a desktop entry's main group; empty when absent.
std::string desktopValue(const std::string& entry, const std::string& key)
{
    // The equals sign belongs to the comparison, so "Name" does not match a translated "Name[de]"
    // line. Group headers are not looked at: the first match wins, which is the main group's
    // because that group comes first in a desktop entry.
    for (const std::string& line : splitLines(entry))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

TEST_F(Installed, HoldsExactlyTheProgramsAndDesktopFiles)
{
    std::set<std::string> found;
    // Folders are left out, so an empty one goes unnoticed; everything else is compared by its
    // path below the prefix, and a surplus file fails like a missing one.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(prefix))
        if (!entry.is_directory())
            found.insert(fs::relative(entry.path(), prefix).string());
    const std::vector<std::string> expected = installedFiles();
    EXPECT_EQ(found, std::set<std::string>(expected.begin(), expected.end()));
}

TEST_F(Installed, ProgramsAreExecutable)
{
    for (const char* program : {"bin/tierwright", "bin/tierwright-report"})
    {
        const fs::perms perms = fs::status(prefix / program).permissions();
        // Permissions are a bit mask; the bit for others shows that users who are neither the
        // owner nor in the group can run the program.
        EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << program;
    }
}

// The programs look for their data at <folder of the executable>/../share/tierwright.
TEST_F(Installed, DataFolderLiesBesideTheProgramsFolder)
{
    // The path keeps its ".." and the file system resolves it, just as for a program that starts
    // from its own folder.
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / ".." / contactSettingsPath));
}

TEST_F(Installed, ReportToolRunsFromTheInstallation)
{
    const RunResult run = runProgram({(prefix / "bin/tierwright-report").string(), "--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Version 1.0\n");
}

TEST_F(Installed, DesktopProgramStartsFromTheInstallation)
{
    EXPECT_EQ(keepsRunning((prefix / "bin/tierwright").string(), {"QT_QPA_PLATFORM=offscreen"}, 2), "");
}

class InstalledIcon : public Installed, public ::testing::WithParamInterface<int>
{
};

TEST_P(InstalledIcon, IsAPngOfItsThemeSize)
{
    // Unsigned like the result of pngSize, so the two pairs have one type. A file that is no PNG
    // reads as 0, 0 and fails.
    const uint32_t size = GetParam();
    EXPECT_EQ(pngSize(prefix / iconPath(GetParam())), std::make_pair(size, size));
}

INSTANTIATE_TEST_SUITE_P(Hicolor, InstalledIcon, ::testing::ValuesIn(iconSizes),
                         [](const ::testing::TestParamInfo<int>& info) { return "Size" + std::to_string(info.param); });

TEST_F(Installed, ScalableIconIsWellFormedSvg)
{
    const fs::path svg = prefix / svgIconPath;
    // xmllint proves only that the XML is well formed, so the searches below look for what makes
    // it a scalable SVG.
    const RunResult lint = runProgram({"xmllint", "--noout", svg.string()});
    EXPECT_EQ(lint.status, 0) << lint.err;
    const std::string text = readWholeFile(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
    EXPECT_NE(text.find("viewBox="), std::string::npos);
}

TEST_F(Installed, DesktopEntryPassesTheValidator)
{
    const RunResult run = runProgram({"desktop-file-validate", (prefix / desktopPath).string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The validator can print hints and still exit with 0, so silence on both streams is required
    // as well.
    EXPECT_EQ(run.out + run.err, "") << "hints or warnings";
}

TEST_F(Installed, DesktopEntryNamesTheProgramAndItsIcon)
{
    const std::string entry = readWholeFile(prefix / desktopPath);
    EXPECT_EQ(desktopValue(entry, "Name"), "Tierwright");
    EXPECT_EQ(desktopValue(entry, "GenericName"), "Rack Planner");
    EXPECT_NE(desktopValue(entry, "Comment"), "");
    EXPECT_NE(desktopValue(entry, "Categories"), "");
    EXPECT_EQ(desktopValue(entry, "Type"), "Application");
    // A file manager hands the program the one rack file it opens, as %f.
    const std::string exec = desktopValue(entry, "Exec");
    EXPECT_EQ(exec, "tierwright %f");
    // The program is the part of Exec before the first space, here "tierwright", and must exist in
    // the installed bin folder.
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / exec.substr(0, exec.find(' ')))) << exec;
    const std::string icon = desktopValue(entry, "Icon");
    // Icon holds a bare name without folder or extension, which a desktop looks up in the theme.
    // Each file's name without its extension has to equal it, or that size would not be found.
    for (int size : iconSizes)
        EXPECT_EQ(fs::path(iconPath(size)).stem(), icon);
    EXPECT_EQ(fs::path(svgIconPath).stem(), icon);
}

TEST_F(Installed, MetainfoPassesTheValidator)
{
    // The option keeps the validator off the network, so the result does not depend on a
    // connection.
    const RunResult run = runProgram({"appstreamcli", "validate", "--no-net", (prefix / metainfoPath).string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

// The tree check also finds the desktop entry that the metainfo names as its launchable.
TEST_F(Installed, MetainfoAndDesktopEntryPassTheTreeValidator)
{
    // Takes the root above usr, not the prefix, because the validator looks for usr/share below
    // the folder it is given.
    const RunResult run = runProgram({"appstreamcli", "validate-tree", "--no-net", destDir.string()});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    // The metainfo file must be named in the output, so a run that came across no metadata does
    // not pass.
    EXPECT_NE(run.out.find(fs::path(metainfoPath).filename().string()), std::string::npos) << run.out;
}

TEST_F(Installed, MetainfoLaunchesTheDesktopEntryAndShowsReleaseAndScreenshot)
{
    const std::string text = readWholeFile(prefix / metainfoPath);
    EXPECT_NE(
        text.find("<launchable type=\"desktop-id\">" + fs::path(desktopPath).filename().string() + "</launchable>"),
        std::string::npos);
    EXPECT_NE(text.find("<release version=\"1.0\""), std::string::npos);
    const size_t image = text.find("<image>");
    // Has to be fatal: the arithmetic below would wrap around if the search had found nothing.
    ASSERT_NE(image, std::string::npos);
    // The opening tag is seven characters long, so the address starts at image + 7 and its length
    // is the distance from there to the closing tag.
    const std::string url = text.substr(image + 7, text.find("</image>") - image - 7);
    EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_TRUE(url.ends_with("/docs/screenshot.png")) << url;
    // The picture it names is the repository's own.
    EXPECT_NE(pngSize(fs::path(TIERWRIGHT_SOURCE_DIR) / "docs/screenshot.png"), std::make_pair(0u, 0u));
}

// The entry offers to open the rack file type the MIME package declares, and that type alone.
TEST_F(Installed, DesktopEntryOpensTheRackFileType)
{
    const std::string mime = readWholeFile(prefix / mimePath);
    const std::string marker = "<mime-type type=\"";
    const size_t at = mime.find(marker);
    ASSERT_NE(at, std::string::npos);
    // The type runs from just behind the marker to the next quotation mark.
    const size_t begin = at + marker.size();
    const std::string type = mime.substr(begin, mime.find('"', begin) - begin);
    EXPECT_EQ(type, "application/x-tierwright-rack");
    // The value is a list with a semicolon after each entry; comparing all of it rules out a
    // second type.
    EXPECT_EQ(desktopValue(readWholeFile(prefix / desktopPath), "MimeType"), type + ";");
}

TEST_F(Installed, MimeTypeIsWellFormed)
{
    const RunResult run = runProgram({"xmllint", "--noout", (prefix / mimePath).string()});
    EXPECT_EQ(run.status, 0) << run.err;
}

// The desktop's own tool compiles the MIME package into the glob and magic tables it looks up.
TEST_F(Installed, MimeDatabaseKnowsRackFilesByNameAndContent)
{
    // A private database, so the machine's own is left alone. It lies outside prefix, where the
    // test of the exact file list does not see it, and goes with destDir at the end.
    const fs::path mimeDir = destDir / "mime-database";
    // update-mime-database reads its sources from a subfolder of this name and writes the compiled
    // tables beside it.
    fs::create_directories(mimeDir / "packages");
    fs::copy_file(prefix / mimePath, mimeDir / "packages" / fs::path(mimePath).filename());
    const RunResult run = runProgram({"update-mime-database", mimeDir.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    // A line in globs2 starts with a weight; the search begins at the colon behind it and so holds
    // for any weight.
    EXPECT_NE(readWholeFile(mimeDir / "globs2").find(":application/x-tierwright-rack:*.rmf"), std::string::npos);
    EXPECT_NE(readWholeFile(mimeDir / "types").find("application/x-tierwright-rack"), std::string::npos);
    const std::string magic = readWholeFile(mimeDir / "magic");
    // The closing bracket makes this the type's section header in the table.
    const size_t type = magic.find(":application/x-tierwright-rack]");
    ASSERT_NE(type, std::string::npos);
    // The rule: at offset 0 the product field of line 1 with its quotes.
    const std::string rule = std::string(">0=\0\x14", 5) + "\"Kelvane Tierwright\"";
    // The rule has to start right after the header's line, as the first of its section. Its two
    // bytes after the equals sign are the big-endian length of the value, 0x0014 or 20: the 18
    // characters of the product name and two quotation marks. The explicit length of 5 is needed
    // because the zero byte would otherwise end the string.
    EXPECT_EQ(magic.find(rule, type), magic.find('\n', type) + 1);
}

class InstalledManPage : public Installed, public ::testing::WithParamInterface<const char*>
{
};

// Renders the page as man does and returns the text, without the overstriking of bold and underline.
std::string renderManPage(const fs::path& page, std::string* warnings)
{
    // The fixed width and locale keep line breaks and headings the same on every machine, and cat
    // as the pager keeps man from waiting for a key.
    const RunResult run = runProgram({"man", "--warnings", "-l", page.string()},
                                     {"MANWIDTH=80", "LC_ALL=C", "MANPAGER=cat", "PAGER=cat"});
    // A failed run always gives a text that is not empty, so a caller expecting no warnings
    // notices the failure even if man printed nothing.
    if (warnings != nullptr)
        *warnings = run.status == 0 ? run.err : "man failed: " + run.err;
    return run.out;
}

TEST_P(InstalledManPage, RendersWithoutWarnings)
{
    std::string warnings;
    const std::string text = renderManPage(prefix / GetParam(), &warnings);
    EXPECT_EQ(warnings, "");
    EXPECT_NE(text.find("NAME"), std::string::npos);
}

// The parameters are pointers into the path strings, which therefore have to live as long as the
// tests. The names go by position, so the report page must stay first.
INSTANTIATE_TEST_SUITE_P(Pages, InstalledManPage, ::testing::Values(reportManPath.c_str(), programManPath.c_str()),
                         [](const ::testing::TestParamInfo<const char*>& info)
                         { return info.index == 0 ? std::string("Report") : std::string("Program"); });

TEST_F(Installed, ReportManPageDescribesEveryOptionTheExitStatusAndAnExample)
{
    const std::string text = renderManPage(prefix / reportManPath, nullptr);
    // man prints section headings at the left margin, so a newline on both sides tells a heading
    // from the same word in running text.
    for (const char* heading : {"SYNOPSIS", "OPTIONS", "EXIT STATUS", "EXAMPLES"})
        EXPECT_NE(text.find("\n" + std::string(heading) + "\n"), std::string::npos) << heading;
    // Option entries start seven columns in; the newline and the indent rule out a mere mention
    // within a sentence.
    for (const char* option : {"--metric", "--240v", "--id", "--now", "--report", "--csv", "--help", "--version"})
        EXPECT_NE(text.find("\n       " + std::string(option)), std::string::npos) << option;
    // A one-digit status fits into the seven-column indent of its description, which then starts
    // on the same line: one digit and six spaces.
    for (const char* status : {"0", "1", "2"})
        EXPECT_NE(text.find("\n       " + std::string(status) + "      "), std::string::npos) << status;
}

} // namespace
