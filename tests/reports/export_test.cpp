// tierwright --pdf and --svg as a user runs them: the built program, with no display at all, on
// the report tool's rack files. The PDF is read back with pdfinfo and pdftotext and held against
// what tierwright-report writes for the same files and options; the SVG is parsed as XML.

#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"
#include "tests/files/filebytes.h"
#include "tests/packaging/runprogram.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
const std::string program = TIERWRIGHT_PROGRAM;
const std::string tool = TIERWRIGHT_REPORT_TOOL;
const fs::path fixtures = TIERWRIGHT_FIXTURES;
const std::string fixedNow = "12-22-2026 14:05:00";

// No display of any kind, and no platform chosen for the program.
const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};

std::string fixture(const std::string& name)
{
    return (fixtures / name).string();
}

RunResult tierwright(std::vector<std::string> args, const std::vector<std::string>& env = noDisplay)
{
    args.insert(args.begin(), program);
    return runProgram(args, env);
}

// Runs of blanks as one blank, line ends included, so that texts laid out on a page compare with
// the report tool's lines.
std::string squeezed(const std::string& text)
{
    std::string out;
    for (const char c : text)
    {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (blank && (out.empty() || out.back() == ' '))
            continue;
        out += blank ? ' ' : c;
    }
    return out;
}

int pdfPages(const fs::path& pdf)
{
    const RunResult info = runProgram({"pdfinfo", pdf.string()});
    std::istringstream lines(info.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Pages:", 0) == 0)
            return std::stoi(line.substr(6));
    return -1;
}

// The text of one page; letters that a face sets as one ligature glyph are read back as letters.
std::string pageText(const fs::path& pdf, int page)
{
    const std::string n = std::to_string(page);
    std::string text = runProgram({"pdftotext", "-layout", "-f", n, "-l", n, pdf.string(), "-"}).out;
    const std::pair<std::string, std::string> ligatures[] = {{"\xef\xac\x80", "ff"},
                                                             {"\xef\xac\x81", "fi"},
                                                             {"\xef\xac\x82", "fl"},
                                                             {"\xef\xac\x83", "ffi"},
                                                             {"\xef\xac\x84", "ffl"}};
    for (const auto& [glyph, letters] : ligatures)
        for (size_t at = text.find(glyph); at != std::string::npos; at = text.find(glyph, at))
            text.replace(at, glyph.size(), letters);
    return text;
}

// Every line of the report tool's output for the file that the window shows whole (the windows
// cut off what runs past their right edge: the long separator lines) is on the page.
void expectReportLines(const std::string& page, const std::string& toolOutput, const std::string& report)
{
    const std::string onPage = squeezed(page);
    std::istringstream lines(toolOutput);
    int checked = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.size() > 100 || squeezed(line).empty() || squeezed(line) == " ")
            continue;
        EXPECT_NE(onPage.find(squeezed(line)), std::string::npos) << report << ": \"" << line << "\" missing in\n"
                                                                  << page;
        ++checked;
    }
    EXPECT_GT(checked, 5) << report;
}

bool havePdfTools()
{
    return runProgram({"pdfinfo", "-v"}).status == 0 && runProgram({"pdftotext", "-v"}).status == 0;
}

// The captions of the graphical report of a file: the fixed ones and each placed item's label.
std::vector<std::string> expectedCaptions(const std::string& file)
{
    Catalog catalog;
    fill(catalog);
    RackState rack;
    replayRecords(rack, catalog, readRackFileContents(file));
    std::vector<std::string> captions{"Kelvane"};
    if (rack.rackSizeU == 24 || rack.rackSizeU == 44)
        captions.push_back(std::to_string(rack.rackSizeU) + "U");
    captions.insert(captions.end(), {"Corsant Rack", "Configuration Display"});
    for (int i = 0; i < rack.slotCount; ++i)
        captions.push_back(slotLabel(catalog, rack, i));
    return captions;
}

class Export : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = makeTempFolder("tierwright-export");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(Export, PdfHoldsTheThreeReportsOfEachGoodFileInOrder)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
    const fs::path pdf = dir / "reports.pdf";
    const std::vector<std::string> options{"--metric", "--240v",      "--id",  "Customer 4711",
                                           "--id",     "Order <A&B>", "--now", fixedNow};
    const std::vector<std::string> good{fixture("mixed.rmf"), fixture("norack.rmf"), fixture("upsload.rmf")};
    std::vector<std::string> args{"--pdf", pdf.string()};
    args.insert(args.end(), options.begin(), options.end());
    // Good and bad files interleaved: foreign, cut short, missing, a folder.
    args.insert(args.end(), {good[0], fixture("foreign.rmf"), good[1], fixture("truncated.rmf"),
                             (dir / "missing.rmf").string(), dir.string(), good[2]});
    const RunResult run = tierwright(args);

    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "");
    for (const std::string& bad :
         {fixture("foreign.rmf"), fixture("truncated.rmf"), (dir / "missing.rmf").string(), dir.string()})
        EXPECT_NE(run.err.find("tierwright: " + bad + ": not opened, left out of " + pdf.string() + "\n"),
                  std::string::npos)
            << bad << " not named in\n"
            << run.err;
    for (const std::string& file : good)
        EXPECT_EQ(run.err.find(file + ": not opened"), std::string::npos) << run.err;

    ASSERT_EQ(pdfPages(pdf), 3 * int(good.size()));
    int page = 1;
    for (const std::string& file : good)
    {
        SCOPED_TRACE(file);
        std::vector<std::string> toolArgs{tool};
        toolArgs.insert(toolArgs.end(), options.begin(), options.end());
        toolArgs.push_back(file);
        toolArgs.insert(toolArgs.end(), {"--report", "item"});
        const RunResult item = runProgram(toolArgs);
        toolArgs.back() = "message";
        const RunResult message = runProgram(toolArgs);
        ASSERT_EQ(item.status, 0) << item.err;

        const std::string itemPage = pageText(pdf, page++);
        EXPECT_NE(squeezed(itemPage).find("Kelvane Rack Item Report (Version 1.0)"), std::string::npos) << itemPage;
        EXPECT_NE(itemPage.find("(kg)"), std::string::npos);
        expectReportLines(itemPage, item.out, "item report");

        const std::string messagePage = pageText(pdf, page++);
        EXPECT_NE(squeezed(messagePage).find("Kelvane Rack Message Report (Version 1.0)"), std::string::npos)
            << messagePage;
        expectReportLines(messagePage, message.out, "message report");

        const std::string graphPage = squeezed(pageText(pdf, page++));
        EXPECT_NE(graphPage.find("Kelvane Graphical Report (Version 1.0)"), std::string::npos) << graphPage;
        EXPECT_NE(graphPage.find("Customer 4711 Order <A&B>"), std::string::npos) << graphPage;
        EXPECT_NE(graphPage.find("Date: 12-22-2026, time: 14:05:00"), std::string::npos) << graphPage;
        for (const std::string& caption : expectedCaptions(file))
            EXPECT_NE(graphPage.find(squeezed(caption)), std::string::npos) << caption << " not in\n" << graphPage;
    }
}

// The pictures and text go in as they are: vectors and fonts, not one picture of the page.
TEST_F(Export, PdfKeepsItsTextAsText)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdffonts (poppler-utils) not installed";
    const fs::path pdf = dir / "one.pdf";
    const RunResult run = tierwright({"--pdf", pdf.string(), "--now", fixedNow, fixture("mixed.rmf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const RunResult fonts = runProgram({"pdffonts", pdf.string()});
    EXPECT_NE(fonts.out.find("yes"), std::string::npos) << "no embedded font:\n" << fonts.out;
    const RunResult images = runProgram({"pdfimages", "-list", pdf.string()});
    // One picture for the rack and one per item on the graphical report page only.
    std::istringstream lines(images.out);
    int pictures = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" image ") != std::string::npos)
        {
            ++pictures;
            EXPECT_EQ(std::stoi(line), 3) << line;
        }
    EXPECT_EQ(pictures, 1 + 9);
}

// A picture that many pages show (the same item in many racks, the rack frame of every file) is
// one picture in the file, shown on each of them, and stays lossless there.
TEST_F(Export, PdfHoldsEachPictureOnceHoweverManyPagesShowIt)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdfimages (poppler-utils) not installed";
    const fs::path pdf = dir / "twice.pdf";
    const RunResult run =
        tierwright({"--pdf", pdf.string(), "--now", fixedNow, fixture("mixed.rmf"), fixture("mixed.rmf")});
    ASSERT_EQ(run.status, 0) << run.err;
    const RunResult images = runProgram({"pdfimages", "-list", pdf.string()});
    // page num type width height color comp bpc enc interp object ID ...
    std::map<int, std::set<int>> objectsOfPage;
    std::istringstream lines(images.out);
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream fields(line);
        int page = 0, num = 0, width = 0, height = 0, comp = 0, bpc = 0, object = 0;
        std::string type, colour, enc, interp;
        if (!(fields >> page >> num >> type >> width >> height >> colour >> comp >> bpc >> enc >> interp >> object))
            continue;
        EXPECT_EQ(enc, "image") << line; // Flate, not JPEG
        objectsOfPage[page].insert(object);
    }
    ASSERT_EQ(objectsOfPage.size(), 2u) << images.out; // the graphical report of each file
    EXPECT_EQ(objectsOfPage.begin()->second, objectsOfPage.rbegin()->second) << images.out;
}

// The drawing is the graphical report as the window shows it: the header lines (the identification
// fields given, the title, the date line of --now, the separator as far as the window shows it),
// then the fixed captions and one caption per item, every one of them SVG text; the pictures stay
// crisp when a browser enlarges them.
TEST_F(Export, SvgDrawsTheWholeReportWithEveryTextAsText)
{
    const struct
    {
        const char* file;
        std::vector<std::string> ids;
        std::string rackSize; // as the date line shows it
    } cases[] = {{"mixed.rmf", {"Customer 4711", "Order <A&B>"}, " 44 "},
                 {"norack.rmf", {}, " 0 "},
                 {"full.rmf", {"Customer 4711"}, " 44 "},
                 {"refused.rmf", {"", "Second field only"}, " 24 "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        const fs::path svg = dir / (std::string(c.file) + ".svg");
        std::vector<std::string> args{"--svg", svg.string(), "--now", fixedNow};
        for (const std::string& id : c.ids)
            args.insert(args.end(), {"--id", id});
        args.push_back(fixture(c.file));
        const RunResult run = tierwright(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");

        const QByteArray bytes = QByteArray::fromStdString(readWholeFile(svg));
        QXmlStreamReader xml(bytes);
        std::vector<std::string> texts;
        int images = 0;
        bool rootIsSvg = false;
        while (!xml.atEnd())
        {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("svg"))
            {
                rootIsSvg = xml.namespaceUri() == QLatin1String("http://www.w3.org/2000/svg");
                EXPECT_FALSE(xml.attributes().value(QLatin1String("viewBox")).isEmpty());
                EXPECT_TRUE(xml.attributes().value(QLatin1String("width")).endsWith(QLatin1String("pt")));
            }
            else if (xml.name() == QLatin1String("text"))
                texts.push_back(xml.readElementText().toStdString());
            else if (xml.name() == QLatin1String("image"))
            {
                ++images;
                const QString href = xml.attributes()
                                         .value(QLatin1String("http://www.w3.org/1999/xlink"), QLatin1String("href"))
                                         .toString();
                ASSERT_TRUE(href.startsWith(QLatin1String("data:image/png;base64,"))) << href.left(40).toStdString();
                const QByteArray png = QByteArray::fromBase64(href.mid(22).toLatin1());
                EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
                EXPECT_EQ(xml.attributes().value(QLatin1String("style")).toString().remove(QLatin1Char(' ')),
                          QLatin1String("image-rendering:pixelated"));
            }
        }
        ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_TRUE(rootIsSvg);

        std::vector<std::string> expected;
        for (const std::string& id : c.ids)
            if (!id.empty())
                expected.push_back(id);
        expected.push_back("Kelvane Graphical Report  (Version 1.0)");
        const size_t dateLine = expected.size();
        expected.push_back("Date: 12-22-2026, time: 14:05:00, rack size: " + c.rackSize + ", free U's: ");
        const size_t separator = expected.size();
        expected.push_back("---");
        const std::vector<std::string> captions = expectedCaptions(fixture(c.file));
        expected.insert(expected.end(), captions.begin(), captions.end());

        ASSERT_EQ(texts.size(), expected.size()) << svg;
        for (size_t i = 0; i < texts.size(); ++i)
            if (i == dateLine || i == separator)
                EXPECT_EQ(texts[i].rfind(expected[i], 0), 0u) << texts[i];
            else
                EXPECT_EQ(texts[i], expected[i]);
        // The separator of 162 dashes is cut where the window's right edge cuts it.
        EXPECT_EQ(texts[separator].find_first_not_of('-'), std::string::npos) << texts[separator];
        EXPECT_GT(texts[separator].size(), 90u);
        EXPECT_LT(texts[separator].size(), 162u);
        EXPECT_EQ(images, 1 + int(captions.size()) - (captions[1] == "Corsant Rack" ? 3 : 4));
    }
}

TEST_F(Export, SameArgumentsGiveTheSameDrawing)
{
    const fs::path a = dir / "a.svg", b = dir / "b.svg";
    ASSERT_EQ(tierwright({"--svg", a.string(), "--metric", "--now", fixedNow, fixture("mixed.rmf")}).status, 0);
    // A display named that is not there changes nothing: the run never connects to one.
    ASSERT_EQ(tierwright({"--svg", b.string(), "--metric", "--now", fixedNow, fixture("mixed.rmf")},
                         {"DISPLAY=:97", "WAYLAND_DISPLAY=nowhere-0"})
                  .status,
              0);
    EXPECT_EQ(readWholeFile(a), readWholeFile(b));
}

// A run that writes nothing leaves the file it would have written as it was.
TEST_F(Export, NothingToWriteKeepsTheOldFile)
{
    const struct
    {
        const char* mode;
        std::vector<std::string> files;
    } cases[] = {{"--svg", {fixture("foreign.rmf")}},
                 {"--svg", {(dir / "missing.rmf").string()}},
                 {"--pdf", {fixture("foreign.rmf"), fixture("badsub.rmf")}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.mode) + " " + c.files.front());
        const fs::path out = dir / "old";
        writeBytes(out, "the user's file");
        std::vector<std::string> args{c.mode, out.string()};
        args.insert(args.end(), c.files.begin(), c.files.end());
        const RunResult run = tierwright(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find("tierwright: " + c.files.front() + ":"), std::string::npos) << run.err;
        EXPECT_EQ(readWholeFile(out), "the user's file");
        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path(), out) << "left behind";
    }
}

// The page size of the first page in points, from pdfinfo ("Page size: 612 x 792 pts (letter)").
std::pair<int, int> pdfPageSize(const fs::path& pdf)
{
    std::istringstream lines(runProgram({"pdfinfo", pdf.string()}).out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("Page size:", 0) == 0)
        {
            std::istringstream fields(line.substr(10));
            double width = 0, height = 0;
            std::string by;
            fields >> width >> by >> height;
            return {int(std::lround(width)), int(std::lround(height))};
        }
    return {};
}

// Whether the system has the locale: "en_US.UTF-8" as locale -a lists it ("en_US.utf8").
bool haveLocale(std::string name)
{
    auto normal = [](std::string text)
    {
        std::string out;
        for (const char c : text)
            if (c != '-')
                out += char(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    name = normal(name);
    std::istringstream lines(runProgram({"locale", "-a"}).out);
    for (std::string line; std::getline(lines, line);)
        if (normal(line) == name)
            return true;
    return false;
}

// The paper of --pdf: the locale's LC_PAPER (over LANG, German in every row) unless --paper names
// one.
TEST_F(Export, PdfPaperFollowsTheLocaleUnlessNamed)
{
    if (!havePdfTools())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    const std::pair<int, int> a4{595, 842}, letter{612, 792}, legal{612, 1008}, a3{842, 1191};
    const struct
    {
        const char* name;
        const char* lcPaper;
        const char* paper; // --paper, none when empty
        std::pair<int, int> points;
    } cases[] = {
        {"C locale", "C", "", a4},
        {"German locale", "de_DE.UTF-8", "", a4},
        {"United States locale", "en_US.UTF-8", "", letter},
        {"A4 named in the United States", "en_US.UTF-8", "A4", a4},
        {"Letter named in Germany", "de_DE.UTF-8", "Letter", letter},
        {"Legal", "C", "Legal", legal},
        {"A3", "C", "A3", a3},
    };
    bool localeMissing = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!haveLocale(c.lcPaper))
        {
            localeMissing = true;
            continue;
        }
        const fs::path pdf = dir / "paper.pdf";
        std::vector<std::string> args{"--pdf", pdf.string(), "--now", fixedNow};
        if (*c.paper != '\0')
            args.insert(args.end(), {"--paper", c.paper});
        args.push_back(fixture("mixed.rmf"));
        std::vector<std::string> env = noDisplay;
        env.insert(env.end(), {"LC_ALL=", "LANG=de_DE.UTF-8", std::string("LC_PAPER=") + c.lcPaper});
        const RunResult run = tierwright(args, env);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(pdfPageSize(pdf), c.points);
    }
    if (localeMissing && std::getenv("CI") != nullptr)
        FAIL() << "en_US.UTF-8 and de_DE.UTF-8 are needed (dev.sh generates them)";
    if (localeMissing)
        GTEST_SKIP() << "some rows skipped: en_US.UTF-8 or de_DE.UTF-8 missing (dev.sh generates them)";
}

// A run ended by TERM or INT while it writes leaves the old output as it was and no temporary
// file behind.
TEST_F(Export, EndedRunLeavesNoTemporaryFile)
{
    const fs::path racks = dir / "racks";
    fs::create_directory(racks);
    const std::string fullRack = readWholeFile(fixture("full.rmf"));
    std::vector<std::string> args{program, "--pdf", (dir / "out.pdf").string(), "--now", fixedNow};
    for (int i = 0; i < 2000; ++i)
    {
        const fs::path rack = racks / ("rack" + std::to_string(i) + ".rmf");
        writeBytes(rack, fullRack);
        args.push_back(rack.string());
    }
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e)
    {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM")
            environment.push_back(entry);
    }
    std::vector<char*> envp;
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    for (const int signal : {SIGTERM, SIGINT})
    {
        SCOPED_TRACE(strsignal(signal));
        writeBytes(dir / "out.pdf", "the user's old reports");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Once the temporary file is there, the run has started writing.
        auto temporaries = [&]
        {
            std::vector<fs::path> found;
            for (const fs::directory_entry& e : fs::directory_iterator(dir))
                if (e.path() != racks && e.path() != dir / "out.pdf")
                    found.push_back(e.path());
            return found;
        };
        bool started = false;
        for (int tenth = 0; tenth < 300 && !started; ++tenth)
        {
            started = !temporaries().empty();
            if (!started)
                usleep(100000);
        }
        EXPECT_TRUE(started) << "no temporary file appeared";
        usleep(200000); // well into the pages
        kill(pid, signal);
        int waitStatus = 0;
        ASSERT_EQ(waitpid(pid, &waitStatus, 0), pid);
        EXPECT_TRUE(WIFSIGNALED(waitStatus) && WTERMSIG(waitStatus) == signal) << "ended otherwise: " << waitStatus;
        EXPECT_EQ(readWholeFile(dir / "out.pdf"), "the user's old reports");
        EXPECT_EQ(temporaries(), std::vector<fs::path>{});
    }
}

// The files of a folder and their bytes, links as their targets' names.
std::map<std::string, std::string> folderContents(const fs::path& folder)
{
    std::map<std::string, std::string> contents;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
        contents[e.path().lexically_relative(folder).string()] = e.is_symlink()
                                                                     ? "-> " + fs::read_symlink(e.path()).string()
                                                                 : e.is_regular_file() ? readBytes(e.path())
                                                                                       : "";
    return contents;
}

// An output that would take the place of a rack file is refused before anything is read or written,
// however it is named: the run ends with status 2 and one line naming the output, and every file stays
// as it was. Run in the test's folder, so that the names are spelt as a user types them.
TEST_F(Export, OutputNeverReplacesARackFile)
{
    writeBytes(dir / "a.rmf", readBytes(fixture("mixed.rmf")));
    writeBytes(dir / "b.rmf", readBytes(fixture("norack.rmf")));
    writeBytes(dir / "cut.rmf", readBytes(fixture("truncated.rmf")));
    writeBytes(dir / "other.rmf", readBytes(fixture("otherversion.rmf")));
    writeBytes(dir / "notes.txt", "not a rack file");
    fs::create_directory(dir / "sub");
    fs::create_hard_link(dir / "b.rmf", dir / "hard.pdf");
    fs::create_symlink("a.rmf", dir / "link.svg");
    // A runtime folder of the user's, so that the toolkit has nothing to say of its own.
    fs::create_directory(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    std::vector<std::string> env = noDisplay;
    env.push_back("XDG_RUNTIME_DIR=" + (dir / "runtime").string());
    const std::map<std::string, std::string> before = folderContents(dir);

    const std::string absoluteA = (dir / "a.rmf").string();
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        std::string line; // after "tierwright: "
    } cases[] = {
        {"OutputNameForgotten",
         {"--pdf", "a.rmf", "b.rmf", "cut.rmf"},
         "--pdf a.rmf is a rack file; nothing is written over it"},
        {"SameNameTwice",
         {"--pdf", "a.rmf", "a.rmf"},
         "--pdf a.rmf is the rack file a.rmf given to read; nothing is written"},
        {"SvgOverItsOwnFile",
         {"--svg", "b.rmf", "b.rmf"},
         "--svg b.rmf is the rack file b.rmf given to read; nothing is written"},
        {"DotSpelling",
         {"--svg", "./b.rmf", "b.rmf"},
         "--svg ./b.rmf is the rack file b.rmf given to read; nothing is written"},
        {"ParentSpelling",
         {"--pdf", "sub/../b.rmf", "a.rmf", "b.rmf"},
         "--pdf sub/../b.rmf is the rack file b.rmf given to read; nothing is written"},
        {"AbsoluteAndRelative",
         {"--pdf", absoluteA, "a.rmf"},
         "--pdf " + absoluteA + " is the rack file a.rmf given to read; nothing is written"},
        {"HardLink",
         {"--pdf", "hard.pdf", "a.rmf", "b.rmf"},
         "--pdf hard.pdf is the rack file b.rmf given to read; nothing is written"},
        {"SymbolicLink",
         {"--svg", "link.svg", "a.rmf"},
         "--svg link.svg is the rack file a.rmf given to read; nothing is written"},
        {"InputThatIsNoRackFile",
         {"--pdf", "notes.txt", "a.rmf", "notes.txt"},
         "--pdf notes.txt is the rack file notes.txt given to read; nothing is written"},
        {"BrokenRackFile", {"--pdf", "cut.rmf", "a.rmf"}, "--pdf cut.rmf is a rack file; nothing is written over it"},
        {"RackFileOfAnotherVersion",
         {"--svg", "other.rmf", "a.rmf"},
         "--svg other.rmf is a rack file; nothing is written over it"},
    };
    const fs::path previous = fs::current_path();
    fs::current_path(dir);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RunResult run = tierwright(c.args, env);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tierwright: " + c.line + "\n");
        EXPECT_EQ(folderContents(dir), before);
    }
    fs::current_path(previous);
}

// What is not a rack file, nor one of the files read, is written over as before: an old PDF, and a
// file of another program that ends in .rmf.
TEST_F(Export, OutputReplacesAnyOtherFile)
{
    for (const char* name : {"old.pdf", "foreign.rmf"})
    {
        SCOPED_TRACE(name);
        const fs::path out = dir / name;
        writeBytes(out,
                   name == std::string("old.pdf") ? "%PDF-1.4 the user's old file" : readBytes(fixture("foreign.rmf")));
        const RunResult run = tierwright({"--svg", out.string(), "--now", fixedNow, fixture("mixed.rmf")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readBytes(out).rfind("<?xml", 0), 0u);
    }
}

TEST(ExportArguments, UsageErrorsEndWithStatusTwoAndWriteNothing)
{
    const std::string out = (fs::temp_directory_path() / "tierwright-usage-never-written.svg").string();
    const std::vector<std::vector<std::string>> cases{
        {"--svg", out},
        {"--svg", out, fixture("mixed.rmf"), fixture("norack.rmf")},
        {"--pdf", out, "--svg", out, fixture("mixed.rmf")},
        {"--pdf"},
        {"--pdf", out, "--now", "2026-12-22 14:05:00", fixture("mixed.rmf")},
        {"--pdf", out, "--id", "1", "--id", "2", "--id", "3", "--id", "4", "--id", "5", fixture("mixed.rmf")},
        {"--pdf", out, "--colour", fixture("mixed.rmf")},
        {"--pdf", out, "--paper", "B5", fixture("mixed.rmf")},
        {"--pdf", out, "--paper", "a4", fixture("mixed.rmf")},
        {"--pdf", out, fixture("mixed.rmf"), "--paper"},
        {"--svg", out, "--paper", "A4", fixture("mixed.rmf")},
        {"--paper", "Letter", fixture("mixed.rmf")},
        {"--metric", fixture("mixed.rmf")},
        {fixture("mixed.rmf"), fixture("norack.rmf")},
    };
    for (const auto& args : cases)
    {
        const RunResult run = tierwright(args);
        std::string shown;
        for (const std::string& a : args)
            shown += a + " ";
        EXPECT_EQ(run.status, 2) << shown << run.err;
        EXPECT_NE(run.err.find("(see tierwright --help)"), std::string::npos) << shown << run.err;
        EXPECT_FALSE(fs::exists(out)) << shown;
    }
}

TEST(ExportArguments, HelpNamesTheNewArguments)
{
    const RunResult run = tierwright({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text :
         {"--pdf OUT.pdf", "--svg OUT.svg", "--paper A4|Letter|Legal|A3", "--metric", "--240v", "--id TEXT", "--now"})
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
}

// Without a display that answers, the window cannot show: the program says so at once and ends with
// status 1, instead of running unseen or being aborted by the toolkit. The Wayland socket names are
// looked for in a runtime folder of the test's, which holds no socket.
TEST_F(Export, WindowWithoutADisplayEndsWithAMessage)
{
    const std::string runtime = "XDG_RUNTIME_DIR=" + dir.string();
    const std::string missingSocket = (dir / "wayland-7").string();
    const std::string cannotReach = "tierwright: the display cannot be reached to show the window on (";
    const std::string needNone = "); --pdf and --svg need none\n";
    const struct
    {
        const char* name;
        std::vector<std::string> env;
        std::string line;
    } cases[] = {
        {"NoDisplayAtAll",
         {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", runtime},
         "tierwright: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); --pdf and --svg "
         "need none\n"},
        {"NoXServerThere",
         {"DISPLAY=:59", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", runtime},
         cannotReach + "no X server answers on DISPLAY :59" + needNone},
        {"NoXServerThereWithXNamed",
         {"DISPLAY=:59.0", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb", runtime},
         cannotReach + "no X server answers on DISPLAY :59.0" + needNone},
        {"NoCompositorWithWaylandNamed",
         {"DISPLAY=", "WAYLAND_DISPLAY=wayland-7", "QT_QPA_PLATFORM=wayland", runtime},
         cannotReach + "no Wayland compositor answers on WAYLAND_DISPLAY wayland-7" + needNone},
        {"NoCompositorAtAPath",
         {"DISPLAY=", "WAYLAND_DISPLAY=" + missingSocket, "QT_QPA_PLATFORM=wayland", runtime},
         cannotReach + "no Wayland compositor answers on WAYLAND_DISPLAY " + missingSocket + needNone},
        {"NoCompositorAndNoX",
         {"DISPLAY=", "WAYLAND_DISPLAY=wayland-7", "QT_QPA_PLATFORM=", runtime},
         cannotReach + "no Wayland compositor answers on WAYLAND_DISPLAY wayland-7; DISPLAY is not set" + needNone},
    };
    if (fs::exists("/tmp/.X11-unix/X59"))
        GTEST_SKIP() << "an X server runs on :59 here";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const RunResult run = tierwright({fixture("mixed.rmf")}, c.env);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.line);
    }
}

// A display that answers is not refused: on an X server of the test's own, the window runs until it
// is ended.
TEST_F(Export, WindowOnADisplayThatAnswersRuns)
{
    if (runProgram({"sh", "-c", "command -v Xvfb"}).status != 0)
        GTEST_SKIP() << "Xvfb not installed";
    // A display number that no server holds, the server started in the background, and the window
    // given three seconds: timeout ends it with status 124 if it still runs then.
    const std::string script =
        "n=58; while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n-1)); done; "
        "Xvfb :$n -nolisten tcp >/dev/null 2>&1 & x=$!; "
        "i=0; while [ ! -e /tmp/.X11-unix/X$n ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i+1)); done; "
        "DISPLAY=:$n timeout 3 \"$0\" \"$1\"; s=$?; kill $x; wait $x; exit $s";
    const RunResult run = runProgram({"sh", "-c", script, program, fixture("mixed.rmf")},
                                     {"WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=" + dir.string()});
    EXPECT_EQ(run.status, 124) << run.err;
    EXPECT_EQ(run.err.find("cannot be reached"), std::string::npos) << run.err;
}
} // namespace
