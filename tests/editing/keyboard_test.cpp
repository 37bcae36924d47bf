// The main window driven with the keyboard alone: every result is the one the same task gives
// with the mouse.
#include "tests/gui_fixture.h"

#include "catalog/browser.h"
#include "catalog/program.h"
#include "core/editing/texts.h"

#include "files/filecommands.h"
#include "files/savingfil.h"
#include "reports/reportcommands.h"
#include "ui/helpwindows.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace
{
// What the user sees of the rack and the browser after a task.
struct Seen
{
    std::vector<std::string> lines;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& seen, std::ostream* os)
{
    for (const std::string& line : seen.lines)
        *os << "\n  " << line;
}

Seen seen(RackMain& w)
{
    Seen s;
    const RackState& rack = program().rack;
    s.lines.push_back("size " + std::to_string(rack.rackSizeU) + " chosen " + std::to_string(rack.rackChosen) +
                      " options " + std::to_string(control<QRadioButton>(w, "NoRack")->isChecked()) +
                      std::to_string(control<QRadioButton>(w, "Rack24")->isChecked()) +
                      std::to_string(control<QRadioButton>(w, "Rack44")->isChecked()) + " enabled " +
                      std::to_string(control<QRadioButton>(w, "NoRack")->isEnabled()) +
                      std::to_string(control<QRadioButton>(w, "Rack24")->isEnabled()) +
                      std::to_string(control<QRadioButton>(w, "Rack44")->isEnabled()));
    s.lines.push_back("selected slot " + std::to_string(rack.selectedSlot) + " type " +
                      std::to_string(rack.selectedPoolType));
    for (int i = 0; i < rack.slotCount; ++i)
        s.lines.push_back("slot " + std::to_string(rack.slots[i].itemType) + "," +
                          std::to_string(rack.slots[i].subItem));
    for (PictureBox* pic : rackPictures(w))
        if (pic->isVisible())
            s.lines.push_back("picture " + std::to_string(pic->twipLeft()) + " " + std::to_string(pic->twipTop()) +
                              " " + std::to_string(pic->twipWidth()) + "x" + std::to_string(pic->twipHeight()) +
                              (pic->hasBorder() ? " border" : "") +
                              (pic->pixmap().cacheKey() == 0 ? "" : " " + std::to_string(pic->pixmap().height())));
    for (PictureBox* pool : pools(w))
        s.lines.push_back(std::string("pool") + (pool->hasBorder() ? " border" : ""));
    for (QLineEdit* field :
         {control<QLineEdit>(w, "ItemText"), control<QLineEdit>(w, "PNText"), control<QLineEdit>(w, "ItemNoText"),
          control<QLineEdit>(w, "AmpsTextTot"), control<QLineEdit>(w, "BtusTextTot"),
          control<QLineEdit>(w, "HeightTextTot"), control<QLineEdit>(w, "WeightTextTot")})
        s.lines.push_back(field->objectName().toStdString() + " " + field->text().toStdString());
    return s;
}
} // namespace

class Keyboard : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        activate(w.get());
    }

    // Brings a window to the front as the desktop does when another one closes. (A window also
    // counts as active while a window it owns is, so the active window itself is awaited.)
    void activate(QWidget* window)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            << window->objectName().toStdString();
    }

    QWidget* focus() { return QApplication::focusWidget(); }

    void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = focus();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, mods);
    }

    // Tab until target has the focus; fails when a full round of the window never reaches it.
    void tabTo(QWidget* target)
    {
        for (int i = 0; i < 40 && focus() != target; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(focus(), target) << target->objectName().toStdString();
    }

    // 44U, a server (its second model) and a storage drawer added, the drawer selected and moved
    // below the server, then deleted: by keys, from the window as it opens.
    void buildByKeys()
    {
        tabTo(control<QRadioButton>(*w, "NoRack"));
        press(Qt::Key_Right);
        press(Qt::Key_Right);
        EXPECT_EQ(focus(), control<QRadioButton>(*w, "Rack44"));
        EXPECT_FALSE(rack().rackChosen) << "the arrows move the focus only";
        EXPECT_TRUE(control<QRadioButton>(*w, "NoRack")->isChecked());
        press(Qt::Key_Space);
        ASSERT_EQ(rack().rackSizeU, 44);

        tabTo(pool(*w, 0));
        press(Qt::Key_Down); // the type after the one with the focus, as in any list
        EXPECT_EQ(rack().selectedPoolType, 1);
        press(Qt::Key_Up);
        EXPECT_EQ(focus(), pool(*w, 0));
        press(Qt::Key_Right);
        press(Qt::Key_Return);
        press(Qt::Key_Down);
        EXPECT_EQ(focus(), pool(*w, 1));
        press(Qt::Key_Enter);
        ASSERT_EQ(rack().slotCount, 2);
        steps.push_back(seen(*w));

        tabTo(rackPicture(*w, 0));
        press(Qt::Key_Up); // the item above the one with the focus, as in any list
        EXPECT_EQ(focus(), rackPicture(*w, 1));
        steps.push_back(seen(*w));
        press(Qt::Key_Down, Qt::ControlModifier);
        EXPECT_EQ(focus(), rackPicture(*w, 0)) << "the focus goes with the moved item";
        steps.push_back(seen(*w));
        press(Qt::Key_Up, Qt::ControlModifier);
        EXPECT_EQ(focus(), rackPicture(*w, 1));
        steps.push_back(seen(*w));
        press(Qt::Key_Down, Qt::ControlModifier);
        press(Qt::Key_Delete);
        steps.push_back(seen(*w));
        EXPECT_EQ(focus(), rackPicture(*w, 0));
    }

    void buildByMouse()
    {
        click(control<QRadioButton>(*w, "Rack44"));
        click(pool(*w, 0));
        click(control<QPushButton>(*w, "MoreScrollRight"));
        doubleClick(pool(*w, 0));
        doubleClick(pool(*w, 1));
        steps.push_back(seen(*w));
        click(rackPicture(*w, 0));
        click(rackPicture(*w, 1));
        steps.push_back(seen(*w));
        click(control<QPushButton>(*w, "MoveDnButton"));
        steps.push_back(seen(*w));
        click(control<QPushButton>(*w, "MoveUpButton"));
        steps.push_back(seen(*w));
        click(control<QPushButton>(*w, "MoveDnButton"));
        click(control<QPushButton>(*w, "DeleteButton"));
        steps.push_back(seen(*w));
    }

    std::vector<Seen> steps;
};

TEST_F(Keyboard, TheFocusStartsOnTheItemsAndTabGoesAcrossTheWindow)
{
    EXPECT_EQ(focus(), pool(*w, 0));
    const std::vector<QWidget*> emptyRack{control<QPushButton>(*w, "MoreScrollLeft"),
                                          control<QPushButton>(*w, "MoreScrollRight"),
                                          idField(*w, 0),
                                          idField(*w, 1),
                                          idField(*w, 2),
                                          idField(*w, 3),
                                          control<QRadioButton>(*w, "NoRack"),
                                          control<QPushButton>(*w, "MoveUpButton"),
                                          control<QPushButton>(*w, "DeleteButton"),
                                          control<QPushButton>(*w, "MoveDnButton"),
                                          control<QPushButton>(*w, "Command1"),
                                          pool(*w, 0)};
    for (QWidget* next : emptyRack)
    {
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), next) << next->objectName().toStdString();
    }

    // With items in the rack, its pictures are one stop after the model arrows.
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(2);
    add(5);
    click(pool(*w, 5));
    EXPECT_EQ(pool(*w, 5)->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(pool(*w, 0)->focusPolicy(), Qt::NoFocus);
    tabTo(control<QPushButton>(*w, "MoreScrollRight"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), rackPicture(*w, 0));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), idField(*w, 0));
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    press(Qt::Key_Backtab);
    EXPECT_EQ(focus(), pool(*w, 5)) << "the items' stop is the chosen type";
}

TEST_F(Keyboard, BuildingARackByKeysGivesWhatTheMouseGives)
{
    buildByKeys();
    const std::vector<Seen> byKeys = steps;
    EXPECT_EQ(boxes.size(), 0u);

    // The same tasks with the mouse in a fresh window.
    w.reset();
    FreshProgram::restart();
    w = std::make_unique<RackMain>();
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    steps.clear();
    buildByMouse();
    ASSERT_EQ(byKeys.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(byKeys[i], steps[i]) << "step " << i;
}

TEST_F(Keyboard, TheItemsKeysStopAtTheEndsAndEnterIsRefusedAsADoubleClickIs)
{
    press(Qt::Key_Up);
    EXPECT_TRUE(pool(*w, 0)->hasBorder());
    EXPECT_FALSE(pool(*w, 1)->hasBorder());
    press(Qt::Key_Up);
    EXPECT_EQ(rack().selectedPoolType, 0);
    for (int i = 0; i < 10; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(rack().selectedPoolType, 7);
    EXPECT_EQ(focus(), pool(*w, 7));
    EXPECT_TRUE(pool(*w, 7)->hasBorder());

    // No rack chosen: the box a double-click gets.
    press(Qt::Key_Return);
    ASSERT_EQ(boxes.size(), 1u);
    const Message byKey = boxes[0];
    doubleClick(pool(*w, 7));
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, byKey.text);
    EXPECT_EQ(boxes[1].title, byKey.title);
    EXPECT_EQ(rack().slotCount, 0);

    // Left and Right step the models as the arrows do; a type with one model has none to step.
    for (int i = 0; i < 7; ++i)
        press(Qt::Key_Up);
    ASSERT_EQ(rack().selectedPoolType, 0);
    press(Qt::Key_Right);
    EXPECT_EQ(shownSubItem(program().catalog, 0), 1);
    EXPECT_EQ(control<QLineEdit>(*w, "ItemNoText")->text(), QStringLiteral("2"));
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(shownSubItem(program().catalog, 0), previousSubItem(program().catalog, 0, 0));
    int single = 0;
    while (hasSubItems(program().catalog, single))
        ++single;
    ASSERT_LT(single, usedItemTypes);
    for (int i = 0; i < single; ++i)
        press(Qt::Key_Down);
    const QString shown = control<QLineEdit>(*w, "ItemText")->text();
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    EXPECT_EQ(control<QLineEdit>(*w, "ItemText")->text(), shown);
    EXPECT_EQ(focus(), pool(*w, single));
}

namespace
{
// Counts the moves of a widget.
class MoveCount : public QObject
{
public:
    int moves = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Move)
            ++moves;
        return false;
    }
};
} // namespace

// A click on a picture of the Available Items or the rack gives it the keyboard focus: the keys
// then act on the picture clicked, not on the control that had the focus before.
TEST_F(Keyboard, AClickOnAPictureGivesItTheFocus)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    idField(*w, 0)->setFocus(Qt::TabFocusReason);
    click(pool(*w, 3));
    EXPECT_EQ(focus(), pool(*w, 3));
    press(Qt::Key_Return);
    ASSERT_EQ(rack().slotCount, 1);
    EXPECT_EQ(rack().slots[0].itemType, 3) << "the model clicked";
    press(Qt::Key_Down);
    EXPECT_EQ(rack().selectedPoolType, 4);
    press(Qt::Key_Return);
    add(2);
    EXPECT_TRUE(idField(*w, 0)->text().isEmpty());

    control<QRadioButton>(*w, "Rack24")->setFocus(Qt::TabFocusReason);
    click(rackPicture(*w, 0));
    EXPECT_EQ(focus(), rackPicture(*w, 0));
    press(Qt::Key_Up);
    EXPECT_EQ(rack().selectedSlot, 1);
    EXPECT_EQ(focus(), rackPicture(*w, 1));
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    EXPECT_EQ(rack().selectedSlot, 2) << "the top item stays selected";
    press(Qt::Key_Delete);
    EXPECT_EQ(rack().slotCount, 2);
}

TEST_F(Keyboard, AnAddByEnterGlidesAsADoubleClickDoes)
{
    click(control<QRadioButton>(*w, "Rack24"));
    pool(*w, 0)->setFocus(Qt::TabFocusReason);
    MoveCount glide;
    control<PictureBox>(*w, "movepic")->installEventFilter(&glide);
    press(Qt::Key_Return);
    control<PictureBox>(*w, "movepic")->removeEventFilter(&glide);
    EXPECT_GT(glide.moves, 3) << "the picture travels to the rack";
    EXPECT_EQ(rack().slotCount, 1);
    EXPECT_FALSE(control<PictureBox>(*w, "movepic")->isVisible());
    EXPECT_TRUE(rackPicture(*w, 0)->isVisible());
}

TEST_F(Keyboard, DeletingTheLastItemByKeyLeavesTheRackStop)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(5);
    rackPicture(*w, 0)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focus(), rackPicture(*w, 0));
    press(Qt::Key_Delete);
    EXPECT_EQ(rack().slotCount, 0);
    EXPECT_FALSE(rackPicture(*w, 0)->isVisible());
    EXPECT_NE(focus(), nullptr);
    EXPECT_FALSE(focus()->inherits("PictureBox") && !focus()->isVisible());
    // With the rack empty its pictures are no Tab stop.
    tabTo(control<QPushButton>(*w, "MoreScrollRight"));
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), idField(*w, 0));
}

TEST_F(Keyboard, TheFocusMarkShowsOnlyWithTheFocus)
{
    PictureBox* pic = pool(*w, 2);
    control<QPushButton>(*w, "Command1")->setFocus(Qt::TabFocusReason);

    // A click selects, draws the border and takes the focus, whose mark shows until the focus goes.
    click(pic);
    ASSERT_EQ(focus(), pic);
    const QImage focused = pic->grab().toImage();
    control<QPushButton>(*w, "Command1")->setFocus(Qt::TabFocusReason);
    const QImage clicked = pic->grab().toImage();
    EXPECT_NE(focused, clicked);

    pic->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(pic->grab().toImage(), focused);

    // The mark is drawn inside the border: the outermost ring of pixels is the picture's.
    const QRect inner = focused.rect().adjusted(1, 1, -1, -1);
    int differing = 0;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != clicked.pixel(x, y))
            {
                ++differing;
                EXPECT_TRUE(inner.contains(x, y)) << x << "," << y;
            }
    EXPECT_GT(differing, 0);
}

// The menus, the report windows, About, Contact and the file dialog, by keys.
class KeyboardWindows : public Keyboard
{
protected:
    // Opens a menu by its access key and runs the entry with the given access key.
    void menu(Qt::Key title, Qt::Key entry)
    {
        press(title, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        QTest::keyClick(popup, entry);
        QCoreApplication::processEvents();
    }

    // The window opened last is the active one, with the focus on its default button, marked.
    void expectActive(QWidget* window, QPushButton* defaultButton)
    {
        ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            << window->objectName().toStdString();
        EXPECT_EQ(focus(), defaultButton);
        EXPECT_TRUE(defaultButton->isDefault());
        EXPECT_TRUE(window->testAttribute(Qt::WA_KeyboardFocusChange)) << "the focus shows from the start";
    }
};

TEST_F(KeyboardWindows, ReportRackAndEachReportWindowClosedByKeys)
{
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack24"));
    add(0);
    menu(Qt::Key_R, Qt::Key_R);
    GrForm* graph = part<GrForm>(*w, "grForm");
    ItemReportForm* items = part<ItemReportForm>(*w, "ItemReportForm");
    MessageReportForm* messages = part<MessageReportForm>(*w, "MessageReportForm");
    ASSERT_TRUE(graph && items && messages);
    ASSERT_TRUE(graph->isVisible() && items->isVisible() && messages->isVisible());
    EXPECT_FALSE(items->surface->lines().empty());

    // Return presses OK in the graphical report; the next report window still open comes to the
    // front with the focus, and the next after it when that one closes.
    expectActive(graph, graph->okbutton);
    press(Qt::Key_Return);
    EXPECT_FALSE(graph->isVisible());
    expectActive(messages, messages->okbutton);
    press(Qt::Key_Enter);
    EXPECT_FALSE(messages->isVisible());
    expectActive(items, items->okbutton);

    // Escape closes as OK does, also with the focus on Print Me.
    press(Qt::Key_Tab);
    EXPECT_EQ(focus(), items->printmebutton);
    press(Qt::Key_Escape);
    EXPECT_FALSE(items->isVisible());
    EXPECT_TRUE(boxes.empty());

    // From the items, round to the graphical report.
    activate(w.get());
    menu(Qt::Key_R, Qt::Key_R);
    activate(items);
    press(Qt::Key_Escape);
    expectActive(graph, graph->okbutton);
}

TEST_F(KeyboardWindows, AboutAndContactCloseOnReturnAndEscape)
{
    const struct
    {
        Qt::Key entry;
        Qt::Key closer;
    } rows[] = {{Qt::Key_A, Qt::Key_Return},
                {Qt::Key_A, Qt::Key_Escape},
                {Qt::Key_C, Qt::Key_Enter},
                {Qt::Key_C, Qt::Key_Escape}};
    for (const auto& row : rows)
    {
        activate(w.get());
        menu(Qt::Key_H, row.entry);
        QWidget* window = row.entry == Qt::Key_A ? static_cast<QWidget*>(part<AboutForm>(*w, "AboutForm"))
                                                 : part<ContactForm>(*w, "ContactForm");
        QPushButton* ok = row.entry == Qt::Key_A ? part<AboutForm>(*w, "AboutForm")->Command1
                                                 : part<ContactForm>(*w, "ContactForm")->Command1;
        ASSERT_TRUE(window->isVisible());
        expectActive(window, ok);
        press(row.closer);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(KeyboardWindows, SaveAndOpenThroughTheDialogByKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString file = dir.filePath(QStringLiteral("keys.rmf"));

    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(0, 1);
    add(1);

    // File > Save As: the dialog opens with the focus in it; Tab to the name box, type, Tab to Save.
    menu(Qt::Key_F, Qt::Key_A);
    SAVINGFIL* d = part<SAVINGFIL>(*w, "SAVINGFIL");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
    tabTo(d->text1);
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), file);
    tabTo(d->SaveButton);
    press(Qt::Key_Space);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(rack().modified);

    // File > Open (Ctrl+O): the rack is emptied (no question, nothing unsaved); the file list
    // holds the file, the name box takes it, and Open reads it back.
    activate(w.get());
    press(Qt::Key_O, Qt::ControlModifier);
    d = part<SAVINGFIL>(*w, "SAVINGFIL");
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
    EXPECT_EQ(rack().slotCount, 0);
    tabTo(d->text1);
    press(Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focus(), file);
    tabTo(d->OKButton);
    press(Qt::Key_Space);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(rack().slotCount, 2);
    EXPECT_EQ(rack().rackSizeU, 44);
    EXPECT_EQ(rack().slots[0].itemType, 0);
    EXPECT_EQ(rack().slots[0].subItem, 1);
    EXPECT_EQ(rack().slots[1].itemType, 1);
    EXPECT_TRUE(rackPicture(*w, 1)->isVisible());
    // The focus is back in the main window on the rack just read, not in the first ID line with
    // its text selected, where one key would overwrite it.
    activate(w.get());
    EXPECT_EQ(focus(), rackPicture(*w, 0)) << focus()->objectName().toStdString();
    press(Qt::Key_Up);
    EXPECT_EQ(rack().selectedSlot, 1);
    EXPECT_TRUE(idField(*w, 0)->text().isEmpty());
    QDir::setCurrent(previous);
}

TEST_F(Keyboard, TheRackSizeOptionsShowTheirFocus)
{
    // Black on the outermost ring of pixels: the mark, which the option itself never draws there.
    const auto marked = [](QWidget* option)
    {
        const QImage image = option->grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, 0)) < 40 || qGray(image.pixel(x, image.height() - 1)) < 40)
                return true;
        return false;
    };
    control<QPushButton>(*w, "Command1")->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(marked(control<QRadioButton>(*w, "NoRack")));
    tabTo(control<QRadioButton>(*w, "NoRack"));
    EXPECT_TRUE(marked(control<QRadioButton>(*w, "NoRack")));
    press(Qt::Key_Right);
    EXPECT_FALSE(marked(control<QRadioButton>(*w, "NoRack")));
    EXPECT_TRUE(marked(control<QRadioButton>(*w, "Rack24")));
}

// A command with a key and a button is one action: the key and the button both trigger it, and the
// button is enabled exactly when the action is.
struct OneActionRow
{
    const char* name;
    const char* action;
    const char* button; // its name
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool inRack; // the key works while a rack picture has the focus, else a pool picture
};

class OneAction : public Keyboard, public ::testing::WithParamInterface<OneActionRow>
{
};

TEST_P(OneAction, TheKeyAndTheButtonTriggerTheSameAction)
{
    const OneActionRow& row = GetParam();
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server);
    add(StorageDrawer);
    add(Server);
    click(pic(1));
    QAction* action = ::action(*w, row.action);
    ASSERT_NE(action, nullptr);
    QSignalSpy triggered(action, &QAction::triggered);
    click(control<QPushButton>(*w, row.button));
    EXPECT_EQ(triggered.count(), 1);
    QWidget* from = row.inRack ? static_cast<QWidget*>(pic(1)) : pool(*w, Server);
    from->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focus(), from);
    press(row.key, row.mods);
    EXPECT_EQ(triggered.count(), 2);
    action->setEnabled(false);
    EXPECT_FALSE(control<QPushButton>(*w, row.button)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Commands, OneAction,
    ::testing::Values(OneActionRow{"Delete", "deleteSelected", "DeleteButton", Qt::Key_Delete, {}, true},
                      OneActionRow{"MoveUp", "moveSelectedUp", "MoveUpButton", Qt::Key_Up, Qt::ControlModifier, true},
                      OneActionRow{"MoveDown", "moveSelectedDown", "MoveDnButton", Qt::Key_Down, Qt::ControlModifier,
                                   true},
                      OneActionRow{"PreviousModel", "previousModel", "MoreScrollLeft", Qt::Key_Left, {}, false},
                      OneActionRow{"NextModel", "nextModel", "MoreScrollRight", Qt::Key_Right, {}, false}),
    [](const ::testing::TestParamInfo<OneActionRow>& info) { return std::string(info.param.name); });

// A rack size is one action: a click on its option and Space on it trigger it, and the option is
// enabled exactly when the action is. Choosing the size already chosen again changes nothing.
struct SizeRow
{
    const char* name;
    const char* option;
    const char* action;
    int16_t sizeU; // what the rack model has after it
};

class SizeAction : public Keyboard, public ::testing::WithParamInterface<SizeRow>
{
};

TEST_P(SizeAction, TheClickAndSpaceTriggerTheSizesAction)
{
    const SizeRow& row = GetParam();
    QRadioButton* option = control<QRadioButton>(*w, row.option);
    QAction* choose = action(*w, row.action);
    QSignalSpy triggered(choose, &QAction::triggered);
    click(option);
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(rack().rackSizeU, row.sizeU);
    EXPECT_TRUE(option->isChecked());
    const Seen chosen = seen(*w);
    option->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focus(), option);
    press(Qt::Key_Space);
    EXPECT_EQ(triggered.count(), 2);
    EXPECT_EQ(seen(*w), chosen);
    choose->setEnabled(false);
    EXPECT_FALSE(option->isEnabled());
    choose->setEnabled(true);
    EXPECT_TRUE(option->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Sizes, SizeAction,
                         ::testing::Values(SizeRow{"NoRack", "NoRack", "chooseNoRack", 0},
                                           SizeRow{"TwentyFourU", "Rack24", "choose24U", 24},
                                           SizeRow{"FortyFourU", "Rack44", "choose44U", 44}),
                         [](const ::testing::TestParamInfo<SizeRow>& info) { return std::string(info.param.name); });

// Choosing a size disables the other sizes' actions, and their options with them; Clear Rack gives
// all three back.
TEST_F(Keyboard, ChoosingASizeDisablesTheOtherSizesActions)
{
    click(control<QRadioButton>(*w, "Rack24"));
    EXPECT_FALSE(action(*w, "chooseNoRack")->isEnabled());
    EXPECT_TRUE(action(*w, "choose24U")->isEnabled());
    EXPECT_FALSE(action(*w, "choose44U")->isEnabled());
    EXPECT_FALSE(control<QRadioButton>(*w, "Rack44")->isEnabled());
    action(*w, "RackClear")->trigger();
    for (const char* name : {"chooseNoRack", "choose24U", "choose44U"})
        EXPECT_TRUE(action(*w, name)->isEnabled()) << name;
    EXPECT_TRUE(control<QRadioButton>(*w, "Rack44")->isEnabled());
}

// A pool picture's commands are actions of the picture: its click and Up or Down onto it trigger
// the choice of its type, its double-click and Enter on it the add of the model on show.
class PoolGesture;
struct PoolGestureRow
{
    const char* name;
    bool adds; // the add action, else the type's choice
    // On the picture `it`, between the pictures before and after it.
    void (*gesture)(PoolGesture& k, PictureBox* before, PictureBox* it, PictureBox* after);
};

class PoolGesture : public Keyboard, public ::testing::WithParamInterface<PoolGestureRow>
{
public:
    using Keyboard::click;
    using Keyboard::doubleClick;
    using Keyboard::press;
};

TEST_P(PoolGesture, TriggersThePicturesAction)
{
    const PoolGestureRow& row = GetParam();
    instantMoveOn();
    click(control<QRadioButton>(*w, "Rack44"));
    const int t = StorageDrawer;
    QAction* expected = row.adds ? addTypeAction(*w, t) : chooseTypeAction(*w, t);
    QSignalSpy triggered(expected, &QAction::triggered);
    row.gesture(*this, pool(*w, t - 1), pool(*w, t), pool(*w, t + 1));
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_EQ(rack().selectedPoolType, t);
    EXPECT_TRUE(pool(*w, t)->hasBorder());
    EXPECT_EQ(rack().slotCount, row.adds ? 1 : 0);
    if (row.adds)
    {
        EXPECT_EQ(rack().slots[0].itemType, t);
    }
}

// A click on a picture gives it the focus, where its keys then act.
INSTANTIATE_TEST_SUITE_P(
    Gestures, PoolGesture,
    ::testing::Values(
        PoolGestureRow{"Click", false, [](PoolGesture& k, PictureBox*, PictureBox* it, PictureBox*) { k.click(it); }},
        PoolGestureRow{"DownOntoIt", false,
                       [](PoolGesture& k, PictureBox* before, PictureBox*, PictureBox*)
                       {
                           k.click(before);
                           k.press(Qt::Key_Down);
                       }},
        PoolGestureRow{"UpOntoIt", false,
                       [](PoolGesture& k, PictureBox*, PictureBox*, PictureBox* after)
                       {
                           k.click(after);
                           k.press(Qt::Key_Up);
                       }},
        PoolGestureRow{"DoubleClick", true,
                       [](PoolGesture& k, PictureBox*, PictureBox* it, PictureBox*) { k.doubleClick(it); }},
        PoolGestureRow{"Enter", true,
                       [](PoolGesture& k, PictureBox*, PictureBox* it, PictureBox*)
                       {
                           k.click(it);
                           k.press(Qt::Key_Return);
                       }}),
    [](const ::testing::TestParamInfo<PoolGestureRow>& info) { return std::string(info.param.name); });
