// What a screen reader finds in the windows: a name for every control and picture, the fields
// linked to their captions, pictures that say what they show and carry the selected state, and
// the report text.
#include "screenreader.h"

// The window is examined twice because buildRack puts pictures on show that the empty window does
// not have, and each needs a name of its own. Comparing with an empty list, not only its size,
// makes a failure print the entries that unnamedIn returned.
TEST_F(ScreenReader, NoControlOrPictureOfTheMainWindowIsWithoutAName)
{
    EXPECT_EQ(unnamedIn(w.get()), std::vector<std::string>{}) << "as the window opens";
    buildRack();
    EXPECT_EQ(unnamedIn(w.get()), std::vector<std::string>{}) << "with a rack";
    // The main window has the role Window, while the About, Contact and file dialogs are expected
    // as Dialog in the last tests below.
    EXPECT_EQ(of(w.get())->role(), QAccessible::Window);
}

// Each row gives a control, the exact name a reader must hear and, where the window has a caption
// for it, the label the control must be linked to. For example, HeightText must be called "Height"
// and must also name Label6 as its label: the right name alone does not pass. Renaming a control
// or its caption means changing its row here.
TEST_F(ScreenReader, ControlsHaveNamesOfTheirOwnAndFieldsAreLinkedToTheirCaptions)
{
    const struct
    {
        QWidget* control;
        const char* name;
        // Null means that the link is not tested for this row; it does not claim that the control
        // has no label.
        QLabel* caption;
    } rows[] = {
        {control<QPushButton>(*w, "MoreScrollLeft"), "Previous model", nullptr},
        {control<QPushButton>(*w, "MoreScrollRight"), "Next model", nullptr},
        {control<QRadioButton>(*w, "NoRack"), "No rack", control<QLabel>(*w, "Label17")},
        {control<QRadioButton>(*w, "Rack24"), "24U rack", control<QLabel>(*w, "Label19")},
        {control<QRadioButton>(*w, "Rack44"), "44U rack", control<QLabel>(*w, "Label18")},
        {idField(*w, 0), "ID line 1", nullptr},
        {idField(*w, 1), "ID line 2", nullptr},
        {idField(*w, 2), "ID line 3", nullptr},
        {idField(*w, 3), "ID line 4", nullptr},
        {control<QLineEdit>(*w, "ItemText"), "Item", control<QLabel>(*w, "Label10")},
        {control<QLineEdit>(*w, "PNText"), "P/N", control<QLabel>(*w, "Label13")},
        {control<QLineEdit>(*w, "WidthText"), "Width", control<QLabel>(*w, "Label5")},
        {control<QLineEdit>(*w, "HeightText"), "Height", control<QLabel>(*w, "Label6")},
        {control<QLineEdit>(*w, "WeightText"), "Weight", control<QLabel>(*w, "Label7")},
        {control<QLineEdit>(*w, "AmpsText"), "Current", control<QLabel>(*w, "Label3")},
        {control<QLineEdit>(*w, "BtusText"), "Heat", control<QLabel>(*w, "Label4")},
        {control<QLineEdit>(*w, "ItemNoText"), "Item number", control<QLabel>(*w, "Label15")},
        {control<QLineEdit>(*w, "AmpsTextTot"), "Total current", control<QLabel>(*w, "Label12")},
        {control<QLineEdit>(*w, "BtusTextTot"), "Total heat", control<QLabel>(*w, "Label11")},
        {control<QLineEdit>(*w, "HeightTextTot"), "Total height", control<QLabel>(*w, "Label9")},
        {control<QLineEdit>(*w, "WeightTextTot"), "Total weight", control<QLabel>(*w, "Label8")},
        {control<QPlainTextEdit>(*w, "DescText"), "Description", nullptr},
        {control<PictureBox>(*w, "logopic"), "Kelvane, Systems for the rack; Corsant rack systems", nullptr},
        {control<QFrame>(*w, "Shape1"), "Available Items", nullptr},
        {control<QFrame>(*w, "Shape3"), "Your Rack", nullptr},
        {control<QGroupBox>(*w, "SSFrame1"), "Rack", nullptr},
        {control<QGroupBox>(*w, "Frame3"), "More Items", nullptr},
        {control<QGroupBox>(*w, "Frame1"), "Available Item's Attributes", nullptr},
    };
    for (const auto& row : rows)
    {
        // All rows share the expectations below, so the trace is what tells which control failed.
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(nameOf(row.control), QString::fromLatin1(row.name));
        if (!row.caption)
            continue;
        bool linked = false;
        // A control can have several labels, so one match among them is enough. The comparison is
        // by object, so another label with the same text does not count.
        for (const auto& [label, relation] : of(row.control)->relations(QAccessible::Label))
            linked = linked || label->object() == row.caption;
        EXPECT_TRUE(linked) << "labelled by " << row.caption->objectName().toStdString();
    }
}

// The steps build on each other: each click starts from the selection and the model that the one
// before left behind, so they cannot be reordered freely.
TEST_F(ScreenReader, PicturesSayWhatTheyShowAndCarryTheSelection)
{
    EXPECT_EQ(of(pool(*w, 0))->role(), QAccessible::ListItem);
    EXPECT_EQ(nameOf(pool(*w, 0)), QStringLiteral("Server drawer: Corsant XP4 166-512"));
    EXPECT_EQ(nameOf(control<PictureBox>(*w, "SubItemPic")), QStringLiteral("Sub-items light bulb, not lit"));
    // Checked before the first click, since a picture that always claimed to be selected would
    // pass the checks after it.
    for (PictureBox* pool : pools(*w))
        EXPECT_FALSE(of(pool)->state().selected) << "nothing is chosen before the first click";

    // One click has two effects here: the picture takes the selected state, and the bulb's name
    // goes from "not lit" to "lit".
    click(pool(*w, 0));
    EXPECT_TRUE(of(pool(*w, 0))->state().selected);
    EXPECT_EQ(nameOf(control<PictureBox>(*w, "SubItemPic")), QStringLiteral("Sub-items light bulb, lit"));
    // Scrolling changes the model shown by the same picture, so its name must follow, from XP4
    // 166-512 to XP4 200-256. The scroll back to the left matters for what follows: slot 1 is
    // expected to hold the first model again.
    click(control<QPushButton>(*w, "MoreScrollRight"));
    EXPECT_EQ(nameOf(pool(*w, 0)), QStringLiteral("Server drawer: Corsant XP4 200-256"));
    click(control<QPushButton>(*w, "MoreScrollLeft"));

    buildRack();
    // buildRack leaves the second available item selected, so the first one must have lost the
    // state it got from the click above.
    EXPECT_FALSE(of(pool(*w, 0))->state().selected);
    EXPECT_TRUE(of(pool(*w, 1))->state().selected);
    EXPECT_EQ(nameOf(control<PictureBox>(*w, "RackPic")), QStringLiteral("44U rack"));
    // The names count slots from 1 while rackPicture counts from 0, so picture 0 is "Slot 1 of 2".
    EXPECT_EQ(nameOf(rackPicture(*w, 0)), QStringLiteral("Slot 1 of 2: Corsant XP4 166-512, P/N: 40317110"));
    // Only the position is spelled out here; the rest must equal what slotLabel gives for slot
    // index 1, so this line does not check the wording of the label itself.
    EXPECT_EQ(nameOf(rackPicture(*w, 1)), QStringLiteral("Slot 2 of 2: ") +
                                              QString::fromStdString(slotLabel(program().catalog, program().rack, 1)));
    // After buildRack the selection is on the second slot, so the click on the first one below is
    // a real change, with one picture gaining the state and the other losing it.
    EXPECT_TRUE(of(rackPicture(*w, 1))->state().selected);
    EXPECT_FALSE(of(rackPicture(*w, 0))->state().selected);

    click(rackPicture(*w, 0));
    EXPECT_TRUE(of(rackPicture(*w, 0))->state().selected);
    EXPECT_FALSE(of(rackPicture(*w, 1))->state().selected);

    // A move renames the two pictures after the items now at their places.
    click(control<QPushButton>(*w, "MoveUpButton"));
    // The item selected in slot 1 went up one place, so picture 1 now has the name that picture 0
    // had before. The pictures stay where they are and only their names change.
    EXPECT_EQ(nameOf(rackPicture(*w, 1)), QStringLiteral("Slot 2 of 2: Corsant XP4 166-512, P/N: 40317110"));
    click(control<QPushButton>(*w, "DeleteButton"));
    // The first 12 characters are exactly "Slot 1 of 1:", so this checks that the count fell from
    // 2 to 1 without depending on which item is left.
    EXPECT_EQ(nameOf(rackPicture(*w, 0)).left(12), QStringLiteral("Slot 1 of 1:"));
}

// The Available Items and the rack's items are lists of list items, the outlines round them the
// lists; the pane they lie in holds the lists, not the pictures.
TEST_F(ScreenReader, TheAvailableItemsAndTheRackAreListsOfTheirPictures)
{
    // The rack comes first because the table below takes the pictures of two occupied slots and
    // expects the selection that buildRack leaves.
    buildRack();
    const struct
    {
        const char* row;
        QWidget* list;
        const char* name;
        std::vector<PictureBox*> items;
        // Index into items of the one item that must be selected. It is 1 in both rows: the second
        // available item and the second slot.
        int selected;
    } rows[] = {
        {"pool", control<QFrame>(*w, "Shape1"), "Available Items", pools(*w), 1},
        {"rack", control<QFrame>(*w, "Shape3"), "Your Rack", {rackPicture(*w, 0), rackPicture(*w, 1)}, 1},
    };
    // Both outlines are expected in this one pane: the loop looks for the rack's list in it too,
    // though the pane is found through Shape1.
    QAccessibleInterface* pane = of(control<QFrame>(*w, "Shape1")->parentWidget());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.row);
        QAccessibleInterface* list = of(row.list);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), QString::fromLatin1(row.name));
        // indexOfChild gives -1 for anything that is not a direct child, so 0 or more proves that
        // the pane holds the list itself.
        EXPECT_GE(pane->indexOfChild(list), 0);
        EXPECT_EQ(list->parent()->object(), pane->object());
        // This has to stop the test: the loop below uses the child number as an index into
        // row.items, and a longer list would read past the end of the vector.
        ASSERT_EQ(list->childCount(), int(row.items.size()));
        for (int i = 0; i < list->childCount(); ++i)
        {
            // The tree is checked in both directions. The list gives the item at i, the item names
            // the list as its parent, and the list finds the item at i again; a reader that walks
            // up and down would get lost if these disagreed.
            QAccessibleInterface* item = list->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->object(), row.items[size_t(i)]) << i;
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_EQ(item->parent()->object(), row.list);
            EXPECT_EQ(list->indexOfChild(item), i);
            EXPECT_EQ(pane->indexOfChild(item), -1) << "not a child of the pane as well";
            EXPECT_TRUE(item->state().selectable);
            // Since the comparison is made for each child, it also proves that no second item is
            // selected: with selected at 1, child 0 must report false.
            EXPECT_EQ(item->state().selected, i == row.selected) << i;
        }
        // focusChild has something to report only once an item of this list holds the focus, so
        // the focus is set first.
        row.items[size_t(row.selected)]->setFocus(Qt::TabFocusReason);
        ASSERT_NE(list->focusChild(), nullptr);
        EXPECT_EQ(list->focusChild()->object(), row.items[size_t(row.selected)]);
        // childAt takes screen coordinates, so the centre of the picture is mapped from its own
        // coordinates to global ones.
        const QPoint centre = row.items[0]->mapToGlobal(row.items[0]->rect().center());
        ASSERT_NE(list->childAt(centre.x(), centre.y()), nullptr);
        EXPECT_EQ(list->childAt(centre.x(), centre.y())->object(), row.items[0]);
    }
    // The loop above ruled out only the pictures in its table. This one goes through all children
    // of the pane, so a list item that the table does not know is found as well.
    for (int i = 0; i < pane->childCount(); ++i)
        EXPECT_NE(pane->child(i)->role(), QAccessible::ListItem)
            << pane->child(i)->object()->objectName().toStdString();

    // The items hidden (the slots not in use) are not in the list.
    click(control<QPushButton>(*w, "DeleteButton"));
    // The rack had two items, so deleting one must leave one child: the picture of the emptied
    // slot has to drop out of the list.
    EXPECT_EQ(of(control<QFrame>(*w, "Shape3"))->childCount(), 1);
}

// Only the program writes the fields of the attribute panel and the totals: read-only to a
// screen reader, not editable.
TEST_F(ScreenReader, FieldsOnlyTheProgramWritesAreReadOnly)
{
    buildRack();
    for (QLineEdit* field :
         {control<QLineEdit>(*w, "ItemText"), control<QLineEdit>(*w, "PNText"), control<QLineEdit>(*w, "WidthText"),
          control<QLineEdit>(*w, "HeightText"), control<QLineEdit>(*w, "WeightText"),
          control<QLineEdit>(*w, "AmpsText"), control<QLineEdit>(*w, "BtusText"), control<QLineEdit>(*w, "ItemNoText"),
          control<QLineEdit>(*w, "AmpsTextTot"), control<QLineEdit>(*w, "BtusTextTot"),
          control<QLineEdit>(*w, "HeightTextTot"), control<QLineEdit>(*w, "WeightTextTot")})
    {
        SCOPED_TRACE(field->objectName().toStdString());
        // readOnly and editable are separate bits of the state and neither follows from the other,
        // so both are checked.
        EXPECT_TRUE(of(field)->state().readOnly);
        EXPECT_FALSE(of(field)->state().editable);
    }
    EXPECT_TRUE(of(control<QPlainTextEdit>(*w, "DescText"))->state().readOnly);
    EXPECT_FALSE(of(control<QPlainTextEdit>(*w, "DescText"))->state().editable);
    // The counterpart: a field the user does type into must still report editable, or the checks
    // above would also pass if no field did.
    EXPECT_TRUE(of(idField(*w, 0))->state().editable);
}

// Every object on show in each window has a name, without blanks at its ends: the main window, the
// report windows with their scroll bars, About, Contact, the file dialog and the boxes.
TEST_F(ScreenReader, EveryObjectOnShowHasANameWithoutStrayBlanks)
{
    // An ASSERT inside a lambda leaves only the lambda. A window that is not found is therefore
    // recorded as a failure, and the test goes on to the next one.
    const auto check = [](QWidget* window, const char* row)
    {
        ASSERT_NE(window, nullptr) << row;
        EXPECT_EQ(unnamedIn(window), std::vector<std::string>{}) << row;
    };
    check(w.get(), "main window, as it opens");
    buildRack();
    check(w.get(), "main window, with a rack");

    action(*w, "ReportRack")->trigger();
    // The one report command brings up all three windows. They are handled through their common
    // base ReportForm, so each gets the same check.
    for (ReportForm* form : std::initializer_list<ReportForm*>{part<ItemReportForm>(*w, "ItemReportForm"),
                                                               part<MessageReportForm>(*w, "MessageReportForm"),
                                                               part<GrForm>(*w, "grForm")})
    {
        ASSERT_NE(form, nullptr);
        // At a third of its height a window no longer has room for the report it was sized for,
        // which brings out the scroll bar and so puts its parts among the objects to be named.
        form->resize(form->width(), form->height() / 3);
        // The pointer comes from a temporary byte array that lives until the end of this full
        // expression, so it is valid during the call. Keeping it in a variable for a later line
        // would leave it dangling.
        check(form, form->objectName().toLatin1().constData());
    }
    // Guards the loop above: without a visible scroll bar it would pass without having looked at
    // one.
    EXPECT_TRUE(part<ItemReportForm>(*w, "ItemReportForm")->scrollBar->isVisible()) << "a scroll bar was on show";
    action(*w, "About")->trigger();
    check(part<AboutForm>(*w, "AboutForm"), "About");
    action(*w, "contactKelvane")->trigger();
    check(part<ContactForm>(*w, "ContactForm"), "Contacting Kelvane");
    action(*w, "Open")->trigger();
    check(part<SAVINGFIL>(*w, "SAVINGFIL"), "file dialog");

    // With the hook back at its empty value, ask puts up a real box on the screen, which the timer
    // below relies on finding.
    hooks().answer = {};
    const MessageIcon icons[] = {MessageIcon::Critical, MessageIcon::Exclamation, MessageIcon::Question,
                                 MessageIcon::Information, MessageIcon::None};
    for (MessageIcon icon : icons)
    {
        bool seen = false;
        // ask does not return while its box is open, so the check has to be queued before the
        // call. The timer fires in the event loop that runs the box. Capturing by reference works
        // because the locals of this pass outlive the call.
        QTimer::singleShot(0,
                           [&]
                           {
                               QWidget* shown = QApplication::activeModalWidget();
                               ASSERT_NE(shown, nullptr);
                               seen = true;
                               check(shown, "box");
                               // Closing the box is what lets ask return, so it must stay the last
                               // step, after the check.
                               shown->close();
                           });
        ask(box("A box to read.", icon), w.get());
        // Proves that the callback got as far as a box; the number tells which icon was being
        // tried.
        EXPECT_TRUE(seen) << int(icon);
    }
}

// The same text is read in each way a reader may ask for it: whole, as a description, by line, by
// position on the screen and by sentence. Offsets count from 0 in the string that the surface
// returns, line breaks included.
TEST_F(ScreenReader, ReportWindowsAreWindowsWithTheirTextToRead)
{
    buildRack();
    action(*w, "ReportRack")->trigger();
    ReportForm* forms[] = {part<ItemReportForm>(*w, "ItemReportForm"), part<MessageReportForm>(*w, "MessageReportForm"),
                           part<GrForm>(*w, "grForm")};
    for (ReportForm* form : forms)
    {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_EQ(of(form)->role(), QAccessible::Window);
        EXPECT_EQ(unnamedIn(form), std::vector<std::string>{});

        QAccessibleInterface* surface = of(form->surface);
        QAccessibleTextInterface* text = surface->textInterface();
        ASSERT_NE(text, nullptr);
        // The surface's own text is the reference for the checks below. It must not be empty, or
        // the comparisons would hold for a report that says nothing.
        const QString all = form->surface->text();
        ASSERT_FALSE(all.isEmpty());
        EXPECT_EQ(text->characterCount(), all.size());
        EXPECT_EQ(text->text(0, text->characterCount()), all);
        EXPECT_EQ(surface->text(QAccessible::Description), all);
        // Line by line: the second line as a screen reader asks for it.
        const int secondLine = int(all.indexOf(QLatin1Char('\n'))) + 1;
        // textAtOffset writes the bounds of the piece it found into these two; they are used again
        // for the sentence further down.
        int start = 0, end = 0;
        const QString line = text->textAtOffset(secondLine, QAccessible::LineBoundary, &start, &end);
        // Both sides are trimmed, so a line break or padding at the ends of the line makes no
        // difference.
        EXPECT_EQ(line.trimmed(), QString::fromStdString(form->surface->lines()[1]).trimmed());
        EXPECT_EQ(start, secondLine);
        // characterRect answers in screen coordinates. Mapped back to the surface, the top of the
        // second line must lie exactly one line height down, which also fixes the first line at
        // the top edge.
        const QRect at = text->characterRect(secondLine);
        EXPECT_EQ(form->surface->mapFromGlobal(at.topLeft()).y(), int(form->surface->lineHeight()));
        // The way back: the centre of that rectangle must lead to the offset it was made from.
        EXPECT_EQ(text->offsetAtPoint(at.center()), secondLine);
        // Say-all reads the text with the focus sentence by sentence from the caret: Tab goes on
        // from Print Me to the text, and its sentences begin where its lines do.
        EXPECT_TRUE(surface->state().focusable);
        // The focus chain holds the window's widgets whether or not Tab stops at them, so the loop
        // passes over those that take no Tab focus, are hidden or are disabled. The chain is a
        // ring: if nothing qualifies, the walk comes back to the button and ends, and the
        // comparison below fails.
        QWidget* afterPrint = form->printmebutton->nextInFocusChain();
        while (afterPrint != form->printmebutton &&
               !(afterPrint->focusPolicy() & Qt::TabFocus && afterPrint->isVisibleTo(form) && afterPrint->isEnabled()))
            afterPrint = afterPrint->nextInFocusChain();
        EXPECT_EQ(afterPrint, form->surface);
        EXPECT_EQ(text->cursorPosition(), 0);
        // Only the bounds matter here, so the returned text is dropped. The sentence must start at
        // the second line's first character and must not be empty.
        text->textAtOffset(secondLine, QAccessible::SentenceBoundary, &start, &end);
        EXPECT_EQ(start, secondLine);
        EXPECT_GT(end, start);
    }
    GrForm* graph = part<GrForm>(*w, "grForm");
    EXPECT_EQ(nameOf(graph->grRackPic), QStringLiteral("44U rack"));
    // A picture and the caption beside it, which a reader reads on one line, say together what the
    // rack's picture says alone: no caption twice.
    for (int i = 0; i < program().rack.slotCount; ++i)
    {
        SCOPED_TRACE(i);
        // An empty caption has to stop the test, because contains() is true for an empty string.
        // With a picture named "Slot 1 of 2" and a caption "Corsant XP4 166-512, P/N: 40317110",
        // the two joined by a colon and a blank give the name of the rack's picture.
        const QString caption = graph->itemdesc[i]->text();
        ASSERT_FALSE(caption.isEmpty());
        EXPECT_FALSE(nameOf(graph->grpic[i]).contains(caption));
        EXPECT_EQ(nameOf(graph->grpic[i]) + QStringLiteral(": ") + caption, nameOf(rackPicture(*w, i)));
    }
}

TEST_F(ScreenReader, AboutContactAndTheFileDialogAreNamedThroughout)
{
    action(*w, "About")->trigger();
    action(*w, "contactKelvane")->trigger();
    // The two forms are of different classes, so the casts to QWidget give the list one element
    // type.
    for (QWidget* window : {static_cast<QWidget*>(part<AboutForm>(*w, "AboutForm")),
                            static_cast<QWidget*>(part<ContactForm>(*w, "ContactForm"))})
    {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(of(window)->role(), QAccessible::Dialog) << "a reader reads a dialog's text as it opens";
        EXPECT_EQ(unnamedIn(window), std::vector<std::string>{});
    }
    EXPECT_EQ(nameOf(part<ContactForm>(*w, "ContactForm")->logopic), QStringLiteral("Kelvane, Systems for the rack"));

    action(*w, "Open")->trigger();
    SAVINGFIL* d = part<SAVINGFIL>(*w, "SAVINGFIL");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(of(d)->role(), QAccessible::Dialog);
    EXPECT_EQ(unnamedIn(d), std::vector<std::string>{});
    EXPECT_EQ(nameOf(d->text1), QStringLiteral("File name"));
    EXPECT_EQ(nameOf(d->DirList), QStringLiteral("Directories"));
    EXPECT_EQ(nameOf(d->FilList), QStringLiteral("Files"));
    // The drive list has a name of its own; its drive is its value and its text, whole.
    QAccessibleInterface* drives = of(d->DrvList);
    EXPECT_EQ(drives->role(), QAccessible::ComboBox);
    EXPECT_EQ(drives->text(QAccessible::Name), QStringLiteral("Drives"));
    // Without this, an empty drive list would satisfy the comparisons of value and text that
    // follow.
    ASSERT_FALSE(d->DrvList->currentText().isEmpty());
    EXPECT_EQ(drives->text(QAccessible::Value), d->DrvList->currentText());
    QAccessibleTextInterface* drive = drives->textInterface();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->text(0, drive->characterCount()), d->DrvList->currentText());
    int start = -1, end = -1;
    // The run is asked for at the last character and must still begin at 0, so the text is not
    // split before it. The bounds start at -1, which is neither expected value, so a call that
    // left them untouched would fail.
    drive->attributes(drive->characterCount() - 1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, drive->characterCount()) << "one run of attributes over the whole text";

    // The folders are named without the blanks that indent their captions.
    QAccessibleInterface* folders = of(d->DirList);
    EXPECT_EQ(folders->role(), QAccessible::List);
    // Equal counts let child i be compared with row i of the widget below.
    ASSERT_EQ(folders->childCount(), d->DirList->count());
    // Row 1 is read next, and it must lie below the first folder for its caption to be indented.
    ASSERT_GE(d->DirList->count(), 2);
    EXPECT_TRUE(d->DirList->item(1)->text().startsWith(QStringLiteral("  "))) << "the caption stays indented";
    for (int i = 0; i < d->DirList->count(); ++i)
    {
        // The expected name comes from the path stored with the row, not from its caption. It is
        // the last part of the path, so "/usr/share" gives "share"; the root has no last part and
        // is named "/" itself.
        const QString path = d->DirList->item(i)->data(Qt::UserRole).toString();
        const QString name = path == QStringLiteral("/") ? path : QFileInfo(path).fileName();
        EXPECT_EQ(folders->child(i)->text(QAccessible::Name), name);
        EXPECT_EQ(d->DirList->item(i)->text().trimmed(), name);
    }
    bool linked = false;
    // The file name field must be tied to the label object FileName, as the captions of the main
    // window are to their fields.
    for (const auto& [label, relation] : of(d->text1)->relations(QAccessible::Label))
        linked = linked || label->object() == d->FileName;
    EXPECT_TRUE(linked);
}

// A one-line field is read whole: its text is one run of attributes from the start to the end
// (not an empty run at each character, after which a screen reader stops one character short).
TEST_F(ScreenReader, OneLineFieldsAreReadWholeAndEditable)
{
    QLineEdit* id = idField(*w, 0);
    QTest::keyClicks(id, QStringLiteral("Cust 4711"));
    QAccessibleInterface* field = of(id);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("ID line 1"));
    EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("Cust 4711"));
    EXPECT_TRUE(field->state().editable);
    EXPECT_FALSE(field->state().readOnly);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    // The offsets below are all counted in these nine characters: "Cust" is 0 to 3, the blank is 4
    // and "4711" is 5 to 8.
    ASSERT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->text(0, 9), QStringLiteral("Cust 4711"));
    // The first character, the blank and the last one must each report the same run, from 0 to 9.
    for (int offset : {0, 4, 8})
    {
        int start = -1, end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_EQ(start, 0) << "at " << offset;
        EXPECT_EQ(end, 9) << "at " << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QStringLiteral("Cust"));
    // Typing leaves the caret behind the last character.
    EXPECT_EQ(text->cursorPosition(), 9);
    EXPECT_GT(text->characterRect(5).x(), text->characterRect(4).x());

    // The caret, the selection and editing through the interface reach the field.
    text->setSelection(0, 5, 9);
    EXPECT_EQ(id->selectedText(), QStringLiteral("4711"));
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(5, 9));
    field->editableTextInterface()->replaceText(5, 9, QStringLiteral("0815"));
    EXPECT_EQ(id->text(), QStringLiteral("Cust 0815"));
    field->editableTextInterface()->insertText(0, QStringLiteral("A "));
    // After the insertion the text is "A Cust 0815", 11 characters long. Deleting 6 up to 11 takes
    // the blank and the digits and leaves "A Cust".
    field->editableTextInterface()->deleteText(6, 11);
    EXPECT_EQ(id->text(), QStringLiteral("A Cust"));

    // A read-only field of the attribute panel.
    QTest::mouseClick(pool(*w, 0), Qt::LeftButton);
    // The click must have filled the field, or the last comparison would be between two empty
    // texts.
    ASSERT_FALSE(control<QLineEdit>(*w, "ItemText")->text().isEmpty());
    QAccessibleInterface* item = of(control<QLineEdit>(*w, "ItemText"));
    EXPECT_TRUE(item->state().readOnly);
    EXPECT_FALSE(item->state().editable);
    EXPECT_EQ(item->textInterface()->text(0, item->textInterface()->characterCount()),
              control<QLineEdit>(*w, "ItemText")->text());
}
