/*
 * Routes the menu entries to the rack commands and keeps two of them enabled or greyed as the rack
 * and the undo position change.
 */
#include "ui/rackmenu.h"

#include "catalog/rackmodel.h"
#include "checks/arrangeitems.h"
#include "checks/reportrack.h"
#include "editing/history.h"
#include "editing/rackediting.h"
#include "editing/rackfill.h"
#include "files/filecommands.h"
#include "kit/formcontrols.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

RackMenu::RackMenu(QMenuBar& bar, RackArea& rack, FileMenu& file)
{
    Rack = barMenu(bar, "Rack", "&Rack");
    RackClear = action(Rack, "RackClear", "&Clear Rack");
    ReportRack = action(Rack, "ReportRack", "&Report Rack");
    ArrangeItems = action(Rack, "ArrangeItems", "&Arrange Items");
    FillWithFillers = action(Rack, "FillWithFillers", "&Fill With Fillers");

    // The handlers keep references to file and rack, so both must outlive this menu; RackMain
    // declares them before it, and members are destroyed in reverse order.
    connect(RackClear, &QAction::triggered, this, [&file] { file.RackClear_Click(); });
    connect(ReportRack, &QAction::triggered, this, [this, &rack] { reportRack(rack, reports); });
    connect(ArrangeItems, &QAction::triggered, this, [&rack] { arrangeItems(rack); });
    connect(FillWithFillers, &QAction::triggered, this, [&rack] { fillWithFillers(rack); });
    connect(&rackModel(), &RackModel::rackChanged, this, &RackMenu::offerRackCommands);
    connect(&rackHistory(), &QUndoStack::indexChanged, this, &RackMenu::offerRackCommands);
    // Opening the menu checks once more, which catches a change that neither signal above
    // announced.
    connect(Rack, &QMenu::aboutToShow, this, &RackMenu::offerRackCommands);
    // No signal has arrived yet, and a new QAction starts enabled, so the first state is set here.
    offerRackCommands();
}

QAction* RackMenu::menuAction() const
{
    return Rack->menuAction();
}

void RackMenu::offerRackCommands()
{
    ArrangeItems->setEnabled(canArrangeItems());
    FillWithFillers->setEnabled(canFillWithFillers());
}
