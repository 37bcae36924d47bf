// What a screen reader finds in the windows: a name for every control and picture, the fields
// linked to their captions, pictures that say what they show and carry the selected state, and
// the report text.
#include "screenreader.h"

TEST_F(ScreenReader, NoControlOrPictureOfTheMainWindowIsWithoutAName)
{
    EXPECT_EQ(unnamedIn(w.get()), std::vector<std::string>{}) << "as the window opens";
    buildRack();
    EXPECT_EQ(unnamedIn(w.get()), std::vector<std::string>{}) << "with a rack";
    EXPECT_EQ(of(w.get())->role(), QAccessible::Window);
}

TEST_F(ScreenReader, ControlsHaveNamesOfTheirOwnAndFieldsAreLinkedToTheirCaptions)
{
    const struct
    {
        QWidget* control;
        const char* name;
        QLabel* caption;
    } rows[] = {
        {w->MoreScrollLeft, "Previous model", nullptr},
        {w->MoreScrollRight, "Next model", nullptr},
        {w->NoRack, "No rack", w->Label17},
        {w->Rack24, "24U rack", w->Label19},
        {w->Rack44, "44U rack", w->Label18},
        {w->idinfo[0], "ID line 1", nullptr},
        {w->idinfo[1], "ID line 2", nullptr},
        {w->idinfo[2], "ID line 3", nullptr},
        {w->idinfo[3], "ID line 4", nullptr},
        {w->ItemText, "Item", w->Label10},
        {w->PNText, "P/N", w->Label13},
        {w->WidthText, "Width", w->Label5},
        {w->HeightText, "Height", w->Label6},
        {w->WeightText, "Weight", w->Label7},
        {w->AmpsText, "Current", w->Label3},
        {w->BtusText, "Heat", w->Label4},
        {w->ItemNoText, "Item number", w->Label15},
        {w->AmpsTextTot, "Total current", w->Label12},
        {w->BtusTextTot, "Total heat", w->Label11},
        {w->HeightTextTot, "Total height", w->Label9},
        {w->WeightTextTot, "Total weight", w->Label8},
        {w->DescText, "Description", nullptr},
        {w->logopic, "Kelvane, Systems for the rack; Corsant rack systems", nullptr},
        {w->Shape1, "Available Items", nullptr},
        {w->Shape3, "Your Rack", nullptr},
        {w->SSFrame1, "Rack", nullptr},
        {w->Frame3, "More Items", nullptr},
        {w->Frame1, "Available Item's Attributes", nullptr},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.control->objectName().toStdString());
        EXPECT_EQ(nameOf(row.control), QString::fromLatin1(row.name));
        if (!row.caption)
            continue;
        bool linked = false;
        for (const auto& [label, relation] : of(row.control)->relations(QAccessible::Label))
            linked = linked || label->object() == row.caption;
        EXPECT_TRUE(linked) << "labelled by " << row.caption->objectName().toStdString();
    }
}

TEST_F(ScreenReader, PicturesSayWhatTheyShowAndCarryTheSelection)
{
    EXPECT_EQ(of(w->Itempool[0])->role(), QAccessible::ListItem);
    EXPECT_EQ(nameOf(w->Itempool[0]), QStringLiteral("Server drawer: Corsant XP4 166-512"));
    EXPECT_EQ(nameOf(w->SubItemPic), QStringLiteral("Sub-items light bulb, not lit"));
    for (PictureBox* pool : w->Itempool)
        EXPECT_FALSE(of(pool)->state().selected) << "nothing is chosen before the first click";

    click(w->Itempool[0]);
    EXPECT_TRUE(of(w->Itempool[0])->state().selected);
    EXPECT_EQ(nameOf(w->SubItemPic), QStringLiteral("Sub-items light bulb, lit"));
    click(w->MoreScrollRight);
    EXPECT_EQ(nameOf(w->Itempool[0]), QStringLiteral("Server drawer: Corsant XP4 200-256"));
    click(w->MoreScrollLeft);

    buildRack();
    EXPECT_FALSE(of(w->Itempool[0])->state().selected);
    EXPECT_TRUE(of(w->Itempool[1])->state().selected);
    EXPECT_EQ(nameOf(w->RackPic), QStringLiteral("44U rack"));
    EXPECT_EQ(nameOf(w->RackItemPics[0]), QStringLiteral("Slot 1 of 2: Corsant XP4 166-512, P/N: 40317110"));
    EXPECT_EQ(nameOf(w->RackItemPics[1]), QStringLiteral("Slot 2 of 2: ") +
                                              QString::fromStdString(slotLabel(program().catalog, program().rack, 1)));
    EXPECT_TRUE(of(w->RackItemPics[1])->state().selected);
    EXPECT_FALSE(of(w->RackItemPics[0])->state().selected);

    click(w->RackItemPics[0]);
    EXPECT_TRUE(of(w->RackItemPics[0])->state().selected);
    EXPECT_FALSE(of(w->RackItemPics[1])->state().selected);

    // A move renames the two pictures after the items now at their places.
    click(w->MoveUpButton);
    EXPECT_EQ(nameOf(w->RackItemPics[1]), QStringLiteral("Slot 2 of 2: Corsant XP4 166-512, P/N: 40317110"));
    click(w->DeleteButton);
    EXPECT_EQ(nameOf(w->RackItemPics[0]).left(12), QStringLiteral("Slot 1 of 1:"));
}

// The Available Items and the rack's items are lists of list items, the outlines round them the
// lists; the pane they lie in holds the lists, not the pictures.
TEST_F(ScreenReader, TheAvailableItemsAndTheRackAreListsOfTheirPictures)
{
    buildRack();
    const struct
    {
        const char* row;
        QWidget* list;
        const char* name;
        std::vector<PictureBox*> items;
        int selected;
    } rows[] = {
        {"pool", w->Shape1, "Available Items", {std::begin(w->Itempool), std::end(w->Itempool)}, 1},
        {"rack", w->Shape3, "Your Rack", {w->RackItemPics[0], w->RackItemPics[1]}, 1},
    };
    QAccessibleInterface* pane = of(w->Shape1->parentWidget());
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.row);
        QAccessibleInterface* list = of(row.list);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->text(QAccessible::Name), QString::fromLatin1(row.name));
        EXPECT_GE(pane->indexOfChild(list), 0);
        EXPECT_EQ(list->parent()->object(), pane->object());
        ASSERT_EQ(list->childCount(), int(row.items.size()));
        for (int i = 0; i < list->childCount(); ++i)
        {
            QAccessibleInterface* item = list->child(i);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->object(), row.items[size_t(i)]) << i;
            EXPECT_EQ(item->role(), QAccessible::ListItem);
            EXPECT_EQ(item->parent()->object(), row.list);
            EXPECT_EQ(list->indexOfChild(item), i);
            EXPECT_EQ(pane->indexOfChild(item), -1) << "not a child of the pane as well";
            EXPECT_TRUE(item->state().selectable);
            EXPECT_EQ(item->state().selected, i == row.selected) << i;
        }
        row.items[size_t(row.selected)]->setFocus(Qt::TabFocusReason);
        ASSERT_NE(list->focusChild(), nullptr);
        EXPECT_EQ(list->focusChild()->object(), row.items[size_t(row.selected)]);
        const QPoint centre = row.items[0]->mapToGlobal(row.items[0]->rect().center());
        ASSERT_NE(list->childAt(centre.x(), centre.y()), nullptr);
        EXPECT_EQ(list->childAt(centre.x(), centre.y())->object(), row.items[0]);
    }
    for (int i = 0; i < pane->childCount(); ++i)
        EXPECT_NE(pane->child(i)->role(), QAccessible::ListItem)
            << pane->child(i)->object()->objectName().toStdString();

    // The items hidden (the slots not in use) are not in the list.
    click(w->DeleteButton);
    EXPECT_EQ(of(w->Shape3)->childCount(), 1);
}

// Only the program writes the fields of the attribute panel and the totals: read-only to a
// screen reader, not editable.
TEST_F(ScreenReader, FieldsOnlyTheProgramWritesAreReadOnly)
{
    buildRack();
    for (QLineEdit* field :
         {w->ItemText, w->PNText, w->WidthText, w->HeightText, w->WeightText, w->AmpsText, w->BtusText, w->ItemNoText,
          w->AmpsTextTot, w->BtusTextTot, w->HeightTextTot, w->WeightTextTot})
    {
        SCOPED_TRACE(field->objectName().toStdString());
        EXPECT_TRUE(of(field)->state().readOnly);
        EXPECT_FALSE(of(field)->state().editable);
    }
    EXPECT_TRUE(of(w->DescText)->state().readOnly);
    EXPECT_FALSE(of(w->DescText)->state().editable);
    EXPECT_TRUE(of(w->idinfo[0])->state().editable);
}

// Every object on show in each window has a name, without blanks at its ends: the main window, the
// report windows with their scroll bars, About, Contact, the file dialog and the boxes.
TEST_F(ScreenReader, EveryObjectOnShowHasANameWithoutStrayBlanks)
{
    const auto check = [](QWidget* window, const char* row)
    {
        ASSERT_NE(window, nullptr) << row;
        EXPECT_EQ(unnamedIn(window), std::vector<std::string>{}) << row;
    };
    check(w.get(), "main window, as it opens");
    buildRack();
    check(w.get(), "main window, with a rack");

    w->ReportRack->trigger();
    for (ReportForm* form :
         std::initializer_list<ReportForm*>{findItemReportForm(*w), findMessageReportForm(*w), findGraphReportForm(*w)})
    {
        ASSERT_NE(form, nullptr);
        form->resize(form->width(), form->height() / 3);
        check(form, form->objectName().toLatin1().constData());
    }
    EXPECT_TRUE(findItemReportForm(*w)->scrollBar->isVisible()) << "a scroll bar was on show";
    w->About->trigger();
    check(&aboutForm(*w), "About");
    w->contactKelvane->trigger();
    check(&contactForm(*w), "Contacting Kelvane");
    w->Open->trigger();
    check(fileDialog(*w), "file dialog");

    hooks().answer = {};
    const MessageIcon icons[] = {MessageIcon::Critical, MessageIcon::Exclamation, MessageIcon::Question,
                                 MessageIcon::Information, MessageIcon::None};
    for (MessageIcon icon : icons)
    {
        bool seen = false;
        QTimer::singleShot(0,
                           [&]
                           {
                               QWidget* shown = QApplication::activeModalWidget();
                               ASSERT_NE(shown, nullptr);
                               seen = true;
                               check(shown, "box");
                               shown->close();
                           });
        ask(box("A box to read.", icon), w.get());
        EXPECT_TRUE(seen) << int(icon);
    }
}

TEST_F(ScreenReader, ReportWindowsAreWindowsWithTheirTextToRead)
{
    buildRack();
    w->ReportRack->trigger();
    ReportForm* forms[] = {findItemReportForm(*w), findMessageReportForm(*w), findGraphReportForm(*w)};
    for (ReportForm* form : forms)
    {
        ASSERT_NE(form, nullptr);
        SCOPED_TRACE(form->objectName().toStdString());
        EXPECT_EQ(of(form)->role(), QAccessible::Window);
        EXPECT_EQ(unnamedIn(form), std::vector<std::string>{});

        QAccessibleInterface* surface = of(form->surface);
        QAccessibleTextInterface* text = surface->textInterface();
        ASSERT_NE(text, nullptr);
        const QString all = form->surface->text();
        ASSERT_FALSE(all.isEmpty());
        EXPECT_EQ(text->characterCount(), all.size());
        EXPECT_EQ(text->text(0, text->characterCount()), all);
        EXPECT_EQ(surface->text(QAccessible::Description), all);
        // Line by line: the second line as a screen reader asks for it.
        const int secondLine = int(all.indexOf(QLatin1Char('\n'))) + 1;
        int start = 0, end = 0;
        const QString line = text->textAtOffset(secondLine, QAccessible::LineBoundary, &start, &end);
        EXPECT_EQ(line.trimmed(), QString::fromStdString(form->surface->lines()[1]).trimmed());
        EXPECT_EQ(start, secondLine);
        const QRect at = text->characterRect(secondLine);
        EXPECT_EQ(form->surface->mapFromGlobal(at.topLeft()).y(), int(form->surface->lineHeight()));
        EXPECT_EQ(text->offsetAtPoint(at.center()), secondLine);
        // Say-all reads the text with the focus sentence by sentence from the caret: Tab goes on
        // from Print Me to the text, and its sentences begin where its lines do.
        EXPECT_TRUE(surface->state().focusable);
        QWidget* afterPrint = form->printmebutton->nextInFocusChain();
        while (afterPrint != form->printmebutton &&
               !(afterPrint->focusPolicy() & Qt::TabFocus && afterPrint->isVisibleTo(form) && afterPrint->isEnabled()))
            afterPrint = afterPrint->nextInFocusChain();
        EXPECT_EQ(afterPrint, form->surface);
        EXPECT_EQ(text->cursorPosition(), 0);
        text->textAtOffset(secondLine, QAccessible::SentenceBoundary, &start, &end);
        EXPECT_EQ(start, secondLine);
        EXPECT_GT(end, start);
    }
    GrForm* graph = findGraphReportForm(*w);
    EXPECT_EQ(nameOf(graph->grRackPic), QStringLiteral("44U rack"));
    EXPECT_EQ(nameOf(graph->grpic[1]), nameOf(w->RackItemPics[1]));
}

TEST_F(ScreenReader, AboutContactAndTheFileDialogAreNamedThroughout)
{
    w->About->trigger();
    w->contactKelvane->trigger();
    for (QWidget* window : {static_cast<QWidget*>(&aboutForm(*w)), static_cast<QWidget*>(&contactForm(*w))})
    {
        SCOPED_TRACE(window->objectName().toStdString());
        EXPECT_EQ(of(window)->role(), QAccessible::Dialog) << "a reader reads a dialog's text as it opens";
        EXPECT_EQ(unnamedIn(window), std::vector<std::string>{});
    }
    EXPECT_EQ(nameOf(contactForm(*w).logopic), QStringLiteral("Kelvane, Systems for the rack"));

    w->Open->trigger();
    SAVINGFIL* d = fileDialog(*w);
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
    ASSERT_FALSE(d->DrvList->currentText().isEmpty());
    EXPECT_EQ(drives->text(QAccessible::Value), d->DrvList->currentText());
    QAccessibleTextInterface* drive = drives->textInterface();
    ASSERT_NE(drive, nullptr);
    EXPECT_EQ(drive->text(0, drive->characterCount()), d->DrvList->currentText());
    int start = -1, end = -1;
    drive->attributes(drive->characterCount() - 1, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, drive->characterCount()) << "one run of attributes over the whole text";

    // The folders are named without the blanks that indent their captions.
    QAccessibleInterface* folders = of(d->DirList);
    EXPECT_EQ(folders->role(), QAccessible::List);
    ASSERT_EQ(folders->childCount(), d->DirList->count());
    ASSERT_GE(d->DirList->count(), 2);
    EXPECT_TRUE(d->DirList->item(1)->text().startsWith(QStringLiteral("  "))) << "the caption stays indented";
    for (int i = 0; i < d->DirList->count(); ++i)
    {
        const QString path = d->DirList->item(i)->data(Qt::UserRole).toString();
        const QString name = path == QStringLiteral("/") ? path : QFileInfo(path).fileName();
        EXPECT_EQ(folders->child(i)->text(QAccessible::Name), name);
        EXPECT_EQ(d->DirList->item(i)->text().trimmed(), name);
    }
    bool linked = false;
    for (const auto& [label, relation] : of(d->text1)->relations(QAccessible::Label))
        linked = linked || label->object() == d->FileName;
    EXPECT_TRUE(linked);
}

// A one-line field is read whole: its text is one run of attributes from the start to the end
// (not an empty run at each character, after which a screen reader stops one character short).
TEST_F(ScreenReader, OneLineFieldsAreReadWholeAndEditable)
{
    QLineEdit* id = w->idinfo[0];
    QTest::keyClicks(id, QStringLiteral("Cust 4711"));
    QAccessibleInterface* field = of(id);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("ID line 1"));
    EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("Cust 4711"));
    EXPECT_TRUE(field->state().editable);
    EXPECT_FALSE(field->state().readOnly);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_EQ(text->characterCount(), 9);
    EXPECT_EQ(text->text(0, 9), QStringLiteral("Cust 4711"));
    for (int offset : {0, 4, 8})
    {
        int start = -1, end = -1;
        EXPECT_EQ(text->attributes(offset, &start, &end), QString());
        EXPECT_EQ(start, 0) << "at " << offset;
        EXPECT_EQ(end, 9) << "at " << offset;
    }
    int start = -1, end = -1;
    EXPECT_EQ(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), QStringLiteral("Cust"));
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
    field->editableTextInterface()->deleteText(6, 11);
    EXPECT_EQ(id->text(), QStringLiteral("A Cust"));

    // A read-only field of the attribute panel.
    QTest::mouseClick(w->Itempool[0], Qt::LeftButton);
    ASSERT_FALSE(w->ItemText->text().isEmpty());
    QAccessibleInterface* item = of(w->ItemText);
    EXPECT_TRUE(item->state().readOnly);
    EXPECT_FALSE(item->state().editable);
    EXPECT_EQ(item->textInterface()->text(0, item->textInterface()->characterCount()), w->ItemText->text());
}
