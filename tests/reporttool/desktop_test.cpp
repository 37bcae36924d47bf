// One producer, two front ends: for the same rack file, options and identification fields, the
// desktop program's item and message report windows hold, line for line, what tierwright-report
// writes, and the boxes its File > Open shows are the tool's standard error lines.

#include "files/filecommands.h"
#include "kit/hooks.h"
#include "kit/messagebox.h"
#include "reports/reportcommands.h"
#include "tests/fresh_program.h"
#include "tests/packaging/runprogram.h"
#include "tests/scoped_locale.h"
#include "tests/window_parts.h"
#include "ui/rackmain.h"

#include <QAction>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <filesystem>

namespace
{

// Runs the command-line tool and the desktop window in turn on one rack file and compares what
// they give. Each case supplies the file, the unit and voltage switches, the identification fields
// and the locale, and the test turns them into tool arguments and into window state. Message boxes
// are collected in a string through a hook, to be matched against standard error. The window must
// be set up before the file is opened, and the report windows are read only after Report Rack.
struct SameRackCase
{
    const char* name;
    const char* file;
    bool metric = false;
    bool at240V = false;
    // The position counts: entry i goes into field i of the window and is the tool's i-th --id, so
    // an empty string holds the place of a blank field between two filled ones.
    std::vector<std::string> ids;
    const char* locale = "C"; // of both: the tool's environment and the desktop's process
};

class DesktopAndTool : public ::testing::TestWithParam<SameRackCase>
{
protected:
    FreshProgram fresh;
};

// The text of a report window as the tool writes it: each line without its trailing blanks.
std::string windowText(const ReportForm* window)
{
    std::string text;
    if (window == nullptr)
        return text;
    for (std::string line : window->surface->lines())
    {
        // For a line of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole line is erased and just its line feed stays.
        line.erase(line.find_last_not_of(' ') + 1);
        text += line + "\n";
    }
    return text;
}

TEST_P(DesktopAndTool, ShowTheSameReportsAndMessages)
{
    const SameRackCase& c = GetParam();
    ENTER_LOCALE(locale, c.locale);
    const std::string path = std::string(TIERWRIGHT_FIXTURES) + "/" + c.file;

    std::vector<std::string> toolArgs = {TIERWRIGHT_REPORT_TOOL, "--now", "12-22-2026 14:05:00"};
    if (c.metric)
        toolArgs.push_back("--metric");
    if (c.at240V)
        toolArgs.push_back("--240v");
    for (const std::string& id : c.ids)
        toolArgs.insert(toolArgs.end(), {"--id", id});
    toolArgs.push_back(path);
    const RunResult tool = runProgram(toolArgs, {std::string("LC_ALL=") + c.locale});

    std::string boxes;
    // Answering with the default button lets the opening run on without a user. The line feed
    // after each text matches the tool's one line per message.
    hooks().answer = [&](const Message& message)
    {
        boxes += message.text + "\n";
        return message.defaultButton;
    };
    // The same moment as the tool's --now; otherwise the date lines of the headers would differ.
    hooks().clock = [] { return ReportClock{"12-22-2026", "14:05:00"}; };

    RackMain w;
    for (size_t i = 0; i < c.ids.size(); ++i)
        idField(w, i)->setText(QString::fromStdString(c.ids[i]));
    if (c.metric)
        action(w, "metric")->trigger();
    if (c.at240V)
        action(w, "curr120")->trigger();
    const bool opened = w.openFile(path);
    EXPECT_EQ(tool.err, boxes) << "the boxes of File > Open";

    if (!opened)
    {
        EXPECT_EQ(tool.status, 1);
        EXPECT_EQ(tool.out, "");
        return;
    }
    // Refused records may have shown boxes although the file opened, as with refused.rmf, so they
    // are dropped before checking that reporting adds none.
    boxes.clear();
    action(w, "ReportRack")->trigger();
    EXPECT_EQ(boxes, "") << "Report Rack showed a box";
    EXPECT_EQ(tool.status, 0);
    const std::string itemText = windowText(findPart<ItemReportForm>(w, "ItemReportForm"));
    const std::string messageText = windowText(findPart<MessageReportForm>(w, "MessageReportForm"));
    // A window that was not found also gives an empty text, so this stops two missing windows from
    // matching an empty tool output.
    ASSERT_NE(itemText, "");
    ASSERT_NE(messageText, "");
    EXPECT_EQ(tool.out, itemText + messageText);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DesktopAndTool,
    ::testing::Values(
        SameRackCase{"MixedRackInPounds", "mixed.rmf", false, false, {"Customer 4711", "", "Order 0815"}},
        SameRackCase{"MixedRackInKilograms", "mixed.rmf", true, false, {"", "Order 0815", "", "Cust"}},
        SameRackCase{"MixedRackInKilogramsInAGermanLocale", "mixed.rmf", true, false, {"Kunde 4711"}, "de_DE.UTF-8"},
        SameRackCase{"UpsLoadAt120V", "upsload.rmf", false, false, {}},
        SameRackCase{"UpsLoadAt240V", "upsload.rmf", false, true, {}},
        SameRackCase{"RefusedForLackOfRoom", "refused.rmf", true, false, {}},
        SameRackCase{"RefusedForNoRack", "norack.rmf", false, false, {}},
        SameRackCase{"RefusedAsTheTwentyFirst", "full.rmf", false, false, {}},
        SameRackCase{"OtherVersion", "otherversion.rmf", false, false, {}},
        SameRackCase{"ForeignFile", "foreign.rmf", false, false, {}},
        SameRackCase{"FewerRecordsThanTheCount", "truncated.rmf", false, false, {}},
        SameRackCase{"ItemTypeOutsideTheCatalog", "badtype.rmf", false, false, {}},
        SameRackCase{"RecordsAfterTheCount", "extra.rmf", false, false, {}},
        SameRackCase{"SubItemTheTypeDoesNotHave", "badsub.rmf", false, false, {}}),
    [](const ::testing::TestParamInfo<SameRackCase>& info) { return info.param.name; });

} // namespace
