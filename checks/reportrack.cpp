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

void reportRack(const RackArea& r, ReportWindows& windows)
{
    Program& p = program();
    checkRackIntoMessages();
    // Each producer handles its own failure, so the command always reaches its end.
    produceItemReport(r, windows);
    produceMessageReport(r, windows);
    produceGraphReport(r, windows);
    clearMessages(p.messages);
    // The graphical report ends in front of the other two, and is the one the user works in.
    if (windows.graph && windows.graph->isVisible())
        windows.graph->activateWindow();
}
