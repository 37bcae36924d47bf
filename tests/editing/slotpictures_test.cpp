// What every item picture of the rack shows after a sequence of commands: the picture of its
// model, the size an add gives it (its pool picture made smaller) or the size a move gives it
// (from its height in rack units), stacked from the floor with the gap, and the selection border.

#include "core/editing/geometry.h"
#include "editing/stackstate.h"
#include "files/filecommands.h"
#include "tests/gui_fixture.h"
#include "tests/rack_drops.h"

#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

// The using declarations make the protected helpers of the base fixture public. The command lists
// in the table below are lambdas that hold a SlotPictures reference, and through such a reference
// they could not reach protected members.
class SlotPictures : public MainWindowTest
{
public:
    using MainWindowTest::add;
    using MainWindowTest::answers;
    using MainWindowTest::click;
    using MainWindowTest::pic;
    using MainWindowTest::showModel;
    using MainWindowTest::w;

    // Runs once through the test framework and again for each row of the table test, which calls
    // it directly after resetting the program. The base part comes first because it provides the
    // window that the later steps work on.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // With Instant Move on, a command has finished its work on the pictures when the click
        // returns, so the checks can follow at once.
        instantMoveOn();
    }

    // Selects as the user does, by a click on the picture. The index counts from the floor, so 0
    // is the lowest item.
    void select(int i) { click(pic(i)); }

    // What the pool shows for a model: its picture and its size.
    struct PoolShows
    {
        ShownPicture shown;
        int width = 0;
        int height = 0;
    };
    // Steps the pool to the slot's model and reads the pool picture afterwards. This has a side
    // effect: the pool stays on that model, so expectPictures leaves the pool showing the model of
    // the top slot.
    PoolShows poolShows(RackSlot slot)
    {
        showModel(slot.itemType, slot.subItem);
        const PictureBox* shown = pool(*w, slot.itemType);
        return {shown->shownPicture(), shown->twipWidth(), shown->twipHeight()};
    }

    // Every item picture against the slots of the rack model: `sizing` tells for each slot, bottom
    // up, whether its picture was sized by an add ('A') or by a move ('M'); `border` is the one
    // shown picture with the selection border, or -1.
    void expectPictures(const std::string& sizing, int border)
    {
        // A copy of the rack state, taken before poolShows starts browsing the pool, so the loop
        // works on one fixed set of slots.
        const RackState now = rack();
        // Guards the indexing of `sizing` below. A failed ASSERT leaves this helper only; the
        // table test goes on to close the window and run its next row.
        ASSERT_EQ(int(sizing.size()), now.slotCount);
        // A rack size other than 44 is taken as 24U. The floor, where the lowest picture ends, is
        // 390 + 3980 = 4370 twips down for 44U and 390 + 1710 + 2230 = 4330 for 24U; the left
        // edges are 6250 and 6275.
        const bool big = now.rackSizeU == 44;
        const int left = big ? 6150 + 100 : 6150 + 125;
        int bottom = big ? 390 + 3980 : 390 + 1710 + 2230;
        // Runs over the whole set of pictures and not just the filled slots, so that a picture
        // left visible after a delete, an undo or a Clear Rack is caught.
        for (int i = 0; i < maxItems; ++i)
        {
            SCOPED_TRACE("picture " + std::to_string(i));
            PictureBox* p = pic(i);
            if (i >= now.slotCount)
            {
                EXPECT_FALSE(p->isVisible());
                continue;
            }
            const RackSlot slot = now.slots[size_t(i)];
            const PoolShows pool = poolShows(slot);
            EXPECT_TRUE(p->isVisible());
            EXPECT_EQ(p->hasBorder(), i == border);
            EXPECT_EQ(p->shownPicture().pic, pool.shown.pic);
            // Two missing pictures would compare equal in the check above, so the picture must
            // also hold an image.
            EXPECT_FALSE(p->shownPicture().pixmap.isNull());
            if (sizing[size_t(i)] == 'A')
            {
                // An add takes 20 twips off the width and height of the pool picture; for a
                // SwitchBox it takes 50 off the height instead.
                EXPECT_EQ(p->twipWidth(), pool.width - 20);
                EXPECT_EQ(p->twipHeight(), pool.height - (slot.itemType == SwitchBox ? 50 : 20));
            }
            else
            {
                EXPECT_EQ(p->twipWidth(), pool.width);
                // A move leaves the pool width whole and computes the height from rack units: 8U
                // gives 8 * 90 - 30 = 690 twips, 1U gives 60.
                EXPECT_EQ(p->twipHeight(), item(program().catalog, slot.itemType, slot.subItem).heightU * 90 - 30);
            }
            EXPECT_EQ(p->twipLeft(), left);
            // Pictures are stacked by their bottom edges. In a 44U rack a moved 8U item on the
            // floor has its top at 4370 - 690 = 3680, and the next picture must end 20 twips
            // higher, at 3660.
            EXPECT_EQ(p->twipTop() + p->twipHeight(), bottom);
            bottom = p->twipTop() - 20;
        }
        EXPECT_EQ(stackState().stackLeft, left);
        // After the loop `bottom` is where the next item would stand. The stack state must agree,
        // or the next add would be placed wrongly even though the present pictures are right.
        EXPECT_EQ(stackState().stackBaseline, bottom);
    }
};

// One row of the table: the commands to run on a fresh window, then the two arguments for
// expectPictures.
struct SlotPictureRow
{
    const char* name;
    std::function<void(SlotPictures&)> commands;
    std::string sizing;
    int border;
};

TEST_F(SlotPictures, EachCommandLeavesEveryPictureSizedAndPlaced)
{
    const std::vector<SlotPictureRow> rows = {
        {"adds of every size",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server, 3);
             h.add(StorageDrawer, 0);
             h.add(SwitchBox);
             h.add(Ups, 2);
             h.add(StorageDrawer, 1);
             h.add(KeyboardTray);
         },
         "AAAAAA", -1},
        {"adds on a 24U rack",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack24"));
             h.add(Ups, 0);
             h.add(DatDrawer);
             h.add(Filler, 2);
         },
         "AAA", -1},
        {"move up",
         [](SlotPictures& h)
         {
             // The two servers swap, so both get move sizes, while the tray above them keeps its
             // add size. The selection travels with the moved item from slot 0 to slot 1.
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Server);
             h.add(KeyboardTray);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
         },
         "MMA", 1},
        {"move down, then delete below the moved ones",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 0);
             h.add(StorageDrawer, 1);
             h.add(Ups, 0);
             // The move makes the sizing A, M, M from the floor up. Deleting slot 0 then drops the
             // A, and the two move-sized pictures must come down without being sized anew.
             h.select(2);
             h.click(control<QPushButton>(*h.w, "MoveDnButton"));
             h.select(0);
             h.click(control<QPushButton>(*h.w, "DeleteButton"));
         },
         "MM", 0},
        {"delete between added pictures",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(SwitchBox);
             h.add(Ups, 2);
             // With slot 1 deleted, the border goes to slot 0 below it, and the item from slot 2
             // comes down with its add size.
             h.select(1);
             h.click(control<QPushButton>(*h.w, "DeleteButton"));
         },
         "AA", 0},
        {"delete the top",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(SwitchBox);
             h.select(1);
             h.click(control<QPushButton>(*h.w, "DeleteButton"));
         },
         "A", 0},
        {"a move undone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Filler, 3);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             // The undo has to bring back the add sizes as well as the order, and the border
             // returns to slot 0 where it was before the move.
             action(*h.w, "Undo")->trigger();
         },
         "AA", 0},
        {"a move undone and redone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Filler, 3);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             action(*h.w, "Undo")->trigger();
             action(*h.w, "Redo")->trigger();
         },
         "MM", 1},
        {"a delete of a moved picture undone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(SwitchBox);
             h.add(Filler, 2);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             // The deleted item is the server that the move had put in slot 1. Undo must restore
             // its move size, not size it as a new add.
             h.click(control<QPushButton>(*h.w, "DeleteButton"));
             action(*h.w, "Undo")->trigger();
         },
         "MMA", 1},
        {"an add undone and redone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(SwitchBox);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             // The border stays on slot 1 through the add, its undo and its redo: an added item
             // does not take the selection.
             h.add(StorageDrawer, 0);
             action(*h.w, "Undo")->trigger();
             action(*h.w, "Redo")->trigger();
         },
         "MMA", 1},
        {"a drop from the pool",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Filler, 2);
             h.select(1);
             h.click(control<QPushButton>(*h.w, "MoveDnButton"));
             h.showModel(Ups, 0);
             // The dropped UPS gets an add size in slot 1. The server it lifts to slot 2 keeps its
             // move size, and the border stays on slot 0.
             dragOntoRack(*h.w, pool(*h.w, Ups), 1);
         },
         "MAM", 0},
        {"a drop within the rack",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.add(Server, 3);
             h.add(SwitchBox);
             // The top item lands in slot 1 and pushes the two items it passed up to slots 2 and
             // 3. These three get move sizes; slot 0, which the drop did not pass, keeps its add
             // size.
             dragOntoRack(*h.w, h.pic(3), 1);
         },
         "AMMM", 1},
        {"a drop within the rack undone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.add(Server, 3);
             dragOntoRack(*h.w, h.pic(0), 3);
             action(*h.w, "Undo")->trigger();
         },
         "AAA", 0},
        {"Arrange Items",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Filler, 3);
             h.add(SwitchBox);
             h.add(Server);
             h.select(1);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             h.add(Ups, 0);
             action(*h.w, "ArrangeItems")->trigger();
         },
         "AMMA", 2}, // the UPS on the floor, the moved pictures going with their items
        {"Fill With Fillers",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack24"));
             h.add(Server, 3);
             h.add(SwitchBox);
             h.select(0);
             h.click(control<QPushButton>(*h.w, "MoveUpButton"));
             // The four fillers go on top with add sizes and leave the border on slot 1.
             action(*h.w, "FillWithFillers")->trigger();
         },
         "MMAAAA", 1},
        {"Clear Rack, then adds",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Filler, 1);
             h.add(Filler, 2);
             h.select(2);
             h.click(control<QPushButton>(*h.w, "MoveDnButton"));
             // The answer is queued before the trigger because the question is asked while the
             // command runs.
             h.answers.push_back(MessageAnswer::Yes);
             action(*h.w, "RackClear")->trigger();
             h.click(control<QRadioButton>(*h.w, "Rack24"));
             h.add(Filler, 0);
             h.add(Filler, 3);
         },
         "AA", -1},
        {"Clear Rack undone",
         [](SlotPictures& h)
         {
             h.click(control<QRadioButton>(*h.w, "Rack44"));
             h.add(Server);
             h.add(Filler, 1);
             h.select(1);
             h.click(control<QPushButton>(*h.w, "MoveDnButton"));
             h.answers.push_back(MessageAnswer::Yes);
             action(*h.w, "RackClear")->trigger();
             // Both move sizes and the border on slot 0 must come back with the rack, not just the
             // items.
             action(*h.w, "Undo")->trigger();
         },
         "MM", 0},
    };
    for (const SlotPictureRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Gives each row an untouched program and a new window, so that pictures or undo steps of
        // one row cannot reach the next.
        FreshProgram::reset();
        SetUp();
        row.commands(*this);
        expectPictures(row.sizing, row.border);
        // Destroys this row's window before the next pass resets the program. After the last row
        // `w` stays empty.
        w.reset();
    }
}

// A rack file is replayed through the add: every picture is sized as added.
TEST_F(SlotPictures, AnOpenedFileShowsItsItemsAsAdded)
{
    QTemporaryDir dir;
    click(control<QRadioButton>(*w, "Rack44"));
    add(Server, 3);
    add(SwitchBox);
    add(StorageDrawer, 2);
    // Gives slots 0 and 1 move sizes before saving. Without this move the final check could not
    // tell a replayed add from sizes kept as they were.
    select(0);
    click(control<QPushButton>(*w, "MoveUpButton"));
    const std::string file = dir.filePath(QStringLiteral("rack.rmf")).toStdString();
    // With a current file name set, Save writes there without showing the dialog.
    program().currentFileName = file;
    action(*w, "Save")->trigger();
    answers.push_back(MessageAnswer::Yes);
    ASSERT_TRUE(w->openFile(file));
    ASSERT_EQ(rack().slotCount, 3);
    // The order made by the move was saved, though the sizes were not.
    EXPECT_EQ(rack().slots[0].itemType, SwitchBox);
    expectPictures("AAA", -1);
}
