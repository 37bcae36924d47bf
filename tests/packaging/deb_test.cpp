// The Debian package: built with CPack (by the packaging_deb_build test), its contents and control fields read back
// with dpkg-deb, and (as root) installed on this machine and removed again.

#include "layout.h"
#include "runprogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fnmatch.h>
#include <regex>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace
{

// The package that the packaging_deb_build test has just built.
fs::path debFile;

// Looks the package up once per suite and keeps its path at file scope, where the helper functions
// outside the class can reach it. A fatal failure in SetUp keeps the test body from running, so
// the bodies can rely on a path being there. PackageDependency inherits the lookup and repeats it
// for its own suite.
class Package : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Iteration order is unspecified and the last match stays, so the folder has to hold a
        // single package for the choice to be definite.
        for (const fs::directory_entry& entry : fs::directory_iterator(TIERWRIGHT_DEB_DIR))
            if (entry.path().extension() == ".deb")
                debFile = entry.path();
    }
    void SetUp() override { ASSERT_FALSE(debFile.empty()) << "no .deb in " << TIERWRIGHT_DEB_DIR; }
};

// dpkg-deb ends the value with a newline, which is cut off: "1.0-1" and a newline become "1.0-1".
// Newlines inside a value of several lines stay. A failed run or an absent field gives an empty
// string.
std::string field(const std::string& name)
{
    const RunResult run = runProgram({"dpkg-deb", "-f", debFile.string(), name});
    return run.status == 0 && !run.out.empty() ? run.out.substr(0, run.out.size() - 1) : "";
}

// The package's files (not its folders), as paths below /usr.
std::set<std::string> packagedFiles()
{
    const RunResult run = runProgram({"dpkg-deb", "-c", debFile.string()});
    std::set<std::string> files;
    for (const std::string& line : splitLines(run.out))
    {
        // "-rwxr-xr-x root/root 12345 2026-12-22 16:00 ./usr/bin/tierwright"
        const size_t path = line.find(" ./");
        // Folder lines start with the d of their mode and are left out.
        if (line.empty() || line[0] == 'd' || path == std::string::npos)
            continue;
        // Skips the space, the dot and the slash but keeps the usr folder: the sample line gives
        // "usr/bin/tierwright".
        files.insert(line.substr(path + 3));
    }
    return files;
}

TEST_F(Package, IsNamedAfterProgramVersionAndArchitecture)
{
    const RunResult arch = runProgram({"dpkg", "--print-architecture"});
    ASSERT_EQ(arch.status, 0);
    // The architecture is printed with a newline, dropped here; amd64, for example, gives
    // "tierwright_1.0-1_amd64.deb".
    EXPECT_EQ(debFile.filename().string(), "tierwright_1.0-1_" + arch.out.substr(0, arch.out.size() - 1) + ".deb");
}

TEST_F(Package, HoldsTheInstallationUnderUsr)
{
    // The installation list is relative to the prefix, so usr/ goes in front. Comparing whole sets
    // reports a surplus file as well as a missing one.
    std::set<std::string> expected;
    for (const std::string& file : installedFiles())
        expected.insert("usr/" + file);
    EXPECT_EQ(packagedFiles(), expected);
}

TEST_F(Package, ListsItsFilesWithTheirPermissions)
{
    const RunResult run = runProgram({"dpkg-deb", "-c", debFile.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // The dot does not match a newline, so each match stays within one line of the listing. The
    // closing newline matters for the program below, whose path is also the beginning of this
    // one's.
    EXPECT_TRUE(
        std::regex_search(run.out, std::regex(R"(\n-rwxr-xr-x root/root +\d+ .* \./usr/bin/tierwright-report\n)")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n-rwxr-xr-x root/root +\d+ .* \./usr/bin/tierwright\n)")))
        << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(R"(\n-rw-r--r-- root/root +\d+ .* \./usr/share/applications/)")))
        << run.out;
}

TEST_F(Package, InfoShowsNameVersionAndDescription)
{
    const RunResult run = runProgram({"dpkg-deb", "-I", debFile.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(field("Package"), "tierwright");
    EXPECT_EQ(field("Version"), "1.0-1");
    EXPECT_NE(field("Maintainer"), "");
    // The newline after the synopsis shows that a longer description follows, since field has
    // already cut the final one.
    EXPECT_TRUE(field("Description").starts_with("Rack planner for 19-inch equipment racks\n")) << field("Description");
}

// Debian's own package checker finds no error (its warnings are about uploads to the archive).
TEST_F(Package, PassesLintianWithoutErrors)
{
    // A limit of 0 makes lintian print every occurrence of a tag.
    const RunResult run = runProgram({"lintian", "--tag-display-limit", "0", debFile.string()});
    for (const std::string& line : splitLines(run.out))
        EXPECT_FALSE(line.starts_with("E: ")) << line;
    // An exit status is never negative, so -1 cannot be lintian's own result. Other values are let
    // through, because the error lines above decide.
    EXPECT_NE(run.status, -1) << run.err;
}

struct DependencyCase
{
    const char* name;
    // Pasted into a regular expression as it is, so special characters must come escaped, like the
    // plus signs of libstdc++6 below.
    const char* package; // the Debian package that holds a library the programs link or a program they run
};

class PackageDependency : public Package, public ::testing::WithParamInterface<DependencyCase>
{
};

TEST_P(PackageDependency, IsDeclared)
{
    const std::string depends = field("Depends");
    // The name must stand as a whole entry: "libc6" matches in "libc6 (>= 2.38)" or before a
    // comma, but not in "libc6-dev".
    const std::regex declared("(^|, )" + std::string(GetParam().package) + "( \\(|,|$)");
    EXPECT_TRUE(std::regex_search(depends, declared)) << depends;
}

INSTANTIATE_TEST_SUITE_P(
    Runtime, PackageDependency,
    ::testing::Values(DependencyCase{"QtCore", "libqt6core6"}, DependencyCase{"QtGui", "libqt6gui6"},
                      DependencyCase{"QtWidgets", "libqt6widgets6"}, DependencyCase{"CLibrary", "libc6"},
                      DependencyCase{"CppLibrary", "libstdc\\+\\+6"}, DependencyCase{"PrintClient", "cups-client"}),
    [](const ::testing::TestParamInfo<DependencyCase>& info) { return info.param.name; });

// Whatever Qt 6 library the desktop program links, the package declares the Debian package that
// holds it: libQt6PrintSupport.so.6 among them, in libqt6printsupport6.
TEST_F(Package, DeclaresEveryQtLibraryTheProgramLinks)
{
    const std::string depends = field("Depends");
    // Captures the module name alone: a needed libQt6Widgets.so.6 gives "Widgets".
    const std::regex needed(R"(\(NEEDED\)\s+Shared library: \[libQt6(\w+)\.so\.6\])");
    const RunResult run = runProgram({"readelf", "-d", std::string(TIERWRIGHT_BUILD_DIR) + "/bin/tierwright"});
    ASSERT_EQ(run.status, 0) << run.err;
    int qtLibraries = 0;
    bool printSupport = false;
    // The iterator refers to run.out and needed without copying them, so both have to outlive the
    // loop. The default-constructed end marks the end of the matches.
    for (std::sregex_iterator it(run.out.begin(), run.out.end(), needed), end; it != end; ++it, ++qtLibraries)
    {
        printSupport = printSupport || (*it)[1].str() == "PrintSupport";
        // "Widgets" becomes "libqt6Widgets6", and in lower case "libqt6widgets6".
        std::string package = "libqt6" + (*it)[1].str() + "6";
        // tolower is undefined for negative values other than EOF, hence the unsigned char
        // parameter.
        std::transform(package.begin(), package.end(), package.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_TRUE(std::regex_search(depends, std::regex("(^|, )" + package + "( \\(|,|$)")))
            << "the program needs " << package << ": " << depends;
    }
    // Without this, output in which nothing matched would skip the loop and pass.
    EXPECT_GE(qtLibraries, 1) << run.out;
    EXPECT_TRUE(printSupport) << run.out;
    EXPECT_TRUE(std::regex_search(depends, std::regex("(^|, )libqt6printsupport6( \\(|,|$)"))) << depends;
}

// dpkg refuses to work while another dpkg or apt holds its lock; wait for it a while.
RunResult dpkg(const std::vector<std::string>& args)
{
    std::vector<std::string> argv = {"dpkg"};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult run;
    // Tries up to 120 times with a second's pause. A failure that does not mention a lock is
    // returned at once, and after the last try the caller gets the failed run and has to check its
    // status.
    for (int attempt = 0; attempt < 120; ++attempt)
    {
        // Keeps a package's configuration questions from waiting for an answer.
        run = runProgram(argv, {"DEBIAN_FRONTEND=noninteractive"});
        if (run.status == 0 || run.err.find("lock") == std::string::npos)
            break;
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    return run;
}

// Whether dpkg's own configuration keeps it from unpacking a path (minimal machines often leave out
// /usr/share/man this way): the last path-exclude or path-include filter that matches decides.
bool unpackedByDpkg(const std::string& path)
{
    std::vector<fs::path> configs = {"/etc/dpkg/dpkg.cfg"};
    std::error_code ec;
    // With the error code, a missing folder gives an empty range instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator("/etc/dpkg/dpkg.cfg.d", ec))
        configs.push_back(entry.path());
    // Sorts from the second entry on, so the main file stays first. The order matters because a
    // later match overrides an earlier one.
    std::sort(configs.begin() + 1, configs.end());
    // A path that no filter matches is unpacked.
    bool unpacked = true;
    for (const fs::path& config : configs)
        for (const std::string& line : splitLines(readWholeFile(config)))
        {
            for (const auto& [filter, include] : {std::pair{"path-exclude", false}, std::pair{"path-include", true}})
            {
                const std::string key = std::string(filter);
                if (line.rfind(key, 0) != 0)
                    continue;
                std::string pattern = line.substr(key.size());
                pattern.erase(0, pattern.find_first_not_of(" =\t"));
                // Without flags the star also matches slashes, so a pattern for a folder covers
                // its subfolders too.
                if (!pattern.empty() && fnmatch(pattern.c_str(), path.c_str(), 0) == 0)
                    unpacked = include;
            }
        }
    return unpacked;
}

bool packageInstalled()
{
    const RunResult run = runProgram({"dpkg-query", "-W", "-f=${Status}", "tierwright"});
    // An installed package reads "install ok installed". The second search is needed because
    // "not-installed" contains "installed" as well.
    return run.status == 0 && run.out.find("installed") != std::string::npos &&
           run.out.find("not-installed") == std::string::npos;
}

TEST_F(Package, InstallsOnThisMachineRunsFromUsrBinAndRemovesWithoutLeftovers)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "installing the package needs root (CI runs the tests as root)";
    // The test ends by removing the package, which would take away an installation that was there
    // before.
    if (packageInstalled())
        GTEST_SKIP() << "a tierwright package is already installed on this machine; not touching it";

    const RunResult install = dpkg({"-i", debFile.string()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    EXPECT_TRUE(packageInstalled());

    // From here to the removal the checks are EXPECTs: a fatal one would leave the test early with
    // the package still installed.
    const RunResult version = runProgram({"/usr/bin/tierwright-report", "--version"});
    EXPECT_EQ(version.status, 0) << version.err;
    EXPECT_EQ(version.out, "Version 1.0\n");
    for (const std::string& file : installedFiles())
    {
        if (unpackedByDpkg("/usr/" + file))
        {
            EXPECT_TRUE(fs::is_regular_file("/usr/" + file)) << file;
        }
    }
    EXPECT_EQ(keepsRunning("/usr/bin/tierwright", {"QT_QPA_PLATFORM=offscreen"}, 2), "");
    // The MIME database's trigger has taken the rack file type into the desktop's database.
    const fs::path mimeType = "/usr/share/mime/application/x-tierwright-rack.xml";
    EXPECT_TRUE(fs::is_regular_file(mimeType));

    const RunResult remove = dpkg({"-r", "tierwright"});
    ASSERT_EQ(remove.status, 0) << remove.out << remove.err;
    EXPECT_FALSE(packageInstalled());
    // Here the whole list is checked, without the filter question: a path that was never unpacked
    // must be absent too.
    for (const std::string& file : installedFiles())
        EXPECT_FALSE(fs::exists("/usr/" + file)) << file;
    // The list names files only, so the folders need checks of their own.
    EXPECT_FALSE(fs::exists("/usr/share/tierwright")) << "the data folder is left behind";
    EXPECT_FALSE(fs::exists("/usr/share/doc/tierwright")) << "the documentation folder is left behind";
    EXPECT_FALSE(fs::exists(mimeType)) << "the MIME database still knows rack files";
}

} // namespace
