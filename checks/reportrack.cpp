#include "checks/reportrack.h"

#include "catalog/program.h"
#include "core/checks/rules.h"
#include "editing/rackediting.h"
#include "reports/reportcommands.h"

void checkRackIntoMessages()
{
    Program& p = program();
    checkSwitchBoxes(p.catalog, p.rack, p.messages);
    checkKeyboardAndMonitor(p.catalog, p.rack, p.messages);
    checkForServer(p.catalog, p.rack, p.messages);
    checkUps(p.catalog, p.rack, p.options, p.messages);
}

void reportRack(RackArea& r)
{
    Program& p = program();
    checkRackIntoMessages();
    // Each producer handles its own failure, so the command always reaches its end.
    produceItemReport(r);
    produceMessageReport(r);
    produceGraphReport(r);
    clearMessages(p.messages);
    // The graphical report ends in front of the other two, and is the one the user works in.
    if (GrForm* graph = findGraphReportForm(*r.mainWindow); graph && graph->isVisible())
        graph->activateWindow();
}
