// What a screen reader gets of the menus over the accessibility bus: the roles, states, names and
// places in their parents that the bus hands out, which decide what the reader says.
#include "atspi.h"
#include "screenreader.h"

namespace
{
// The program on the bus, once its accessibility is up.
std::optional<atspi::Object> programOnTheBus()
{
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
        return std::nullopt;
    std::optional<atspi::Object> app;
    if (!QTest::qWaitFor([&] { return (app = atspi::program()).has_value(); }, 10000))
        return std::nullopt;
    return app;
}
} // namespace

// An Options entry is a check box, ticked or not, so that a reader says "not checked" of one
// without the tick as it says "checked" of a ticked one; a tick set by the menu or by the reader's
// own action is the state it reads next.
TEST_F(ScreenReader, OptionsEntriesAreCheckBoxesTickedOrNot)
{
    const std::optional<atspi::Object> app = programOnTheBus();
    ASSERT_TRUE(app);
    const std::optional<atspi::Object> options =
        atspi::find(*app, QStringLiteral("popup menu"), QStringLiteral("Options"));
    ASSERT_TRUE(options);
    struct Entry
    {
        const char* action;
        const char* name;
    };
    const Entry entries[] = {{"autoplace", "Autoplace"},
                             {"instant", "Instant Move"},
                             {"metric", "Metric Units"},
                             {"curr120", "Current at 120V"}};
    for (const Entry& e : entries)
    {
        SCOPED_TRACE(e.name);
        QAction* tick = action(*w, e.action);
        const std::optional<atspi::Object> entry =
            atspi::find(*options, QStringLiteral("check box"), QLatin1String(e.name));
        ASSERT_TRUE(entry) << "a check box named without the '&'";
        EXPECT_EQ(atspi::indexInParent(*entry), int(menu(*w, "options")->actions().indexOf(tick)))
            << "a reader drops an object without its place in its parent";
        const bool ticked = tick->isChecked();
        EXPECT_EQ(atspi::has(*entry, atspi::Checked), ticked);
        tick->trigger();
        ASSERT_NE(tick->isChecked(), ticked);
        EXPECT_EQ(atspi::has(*entry, atspi::Checked), !ticked) << "after the menu flipped it";
        atspi::call(*entry, "org.a11y.atspi.Action", "DoAction", {0});
        EXPECT_EQ(tick->isChecked(), ticked) << "the reader's own action flips it back";
        EXPECT_EQ(atspi::has(*entry, atspi::Checked), ticked);
    }
}

// Entries that cannot be ticked stay menu items, named without the '&'; each menu is named after
// its title and lies under the entry of the menu bar that opens it.
TEST_F(ScreenReader, MenusAreNamedAfterTheirTitlesAndTheirEntriesAfterTheirCaptions)
{
    const std::optional<atspi::Object> app = programOnTheBus();
    ASSERT_TRUE(app);
    for (const char* title : {"File", "Edit", "Rack", "Options", "Help"})
    {
        SCOPED_TRACE(title);
        const std::optional<atspi::Object> opener =
            atspi::find(*app, QStringLiteral("menu item"), QLatin1String(title));
        ASSERT_TRUE(opener);
        const std::vector<atspi::Object> below = atspi::children(*opener);
        ASSERT_EQ(below.size(), 1u);
        EXPECT_EQ(atspi::roleName(below[0]), QStringLiteral("popup menu"));
        EXPECT_EQ(atspi::name(below[0]), QLatin1String(title));
        EXPECT_EQ(atspi::indexInParent(below[0]), 0);
    }
    const std::optional<atspi::Object> file = atspi::find(*app, QStringLiteral("popup menu"), QStringLiteral("File"));
    ASSERT_TRUE(file);
    const std::vector<atspi::Object> entries = atspi::children(*file);
    ASSERT_EQ(entries.size(), size_t(menu(*w, "File")->actions().size()));
    for (size_t i = 0; i < entries.size(); ++i)
    {
        QAction* action = menu(*w, "File")->actions()[qsizetype(i)];
        SCOPED_TRACE(action->objectName().toStdString());
        EXPECT_EQ(atspi::roleName(entries[i]),
                  action->isSeparator() ? QStringLiteral("separator") : QStringLiteral("menu item"));
        EXPECT_EQ(atspi::name(entries[i]), action->isSeparator() ? QString() : QString(action->text()).remove('&'));
        EXPECT_EQ(atspi::indexInParent(entries[i]), int(i));
    }
}

// A reader reads a popup menu as no more than where its entries lie: the entry a menu opened from
// the keyboard starts on, its first that can be chosen, says which menu it is in its description,
// and no other entry does, so that the reader says "File menu" as the menu opens and not at every
// entry.
TEST_F(ScreenReader, TheEntryAMenuOpensOnSaysWhichMenuItIs)
{
    const std::optional<atspi::Object> app = programOnTheBus();
    ASSERT_TRUE(app);
    struct Row
    {
        const char* menu;
        const char* title;
        const char* disabled; // an entry made unavailable first, or null
        const char* first;    // the entry that says the menu
    };
    const Row rows[] = {{"File", "File", nullptr, "Open"},
                        {"File", "File", "Open", "Save"},
                        {"options", "Options", nullptr, "Autoplace"},
                        {"Help", "Help", nullptr, "Basics"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.title) + " with " + (row.disabled ? row.disabled : "all") + " available");
        QMenu* m = menu(*w, row.menu);
        QAction* off = row.disabled ? action(*w, row.disabled) : nullptr;
        if (off)
            off->setEnabled(false);
        const std::optional<atspi::Object> popup =
            atspi::find(*app, QStringLiteral("popup menu"), QLatin1String(row.title));
        ASSERT_TRUE(popup);
        const std::vector<atspi::Object> entries = atspi::children(*popup);
        ASSERT_EQ(entries.size(), size_t(m->actions().size()));
        for (const atspi::Object& entry : entries)
        {
            const QString name = atspi::name(entry);
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(atspi::description(entry), name == QLatin1String(row.first)
                                                     ? QStringLiteral("%1 menu").arg(QLatin1String(row.title))
                                                     : QString());
        }
        if (off)
            off->setEnabled(true);
    }
}
