#pragma once
// The configuration checks of the Report Rack command. Each group reads the rack and adds one
// line to the message list for every rule that fires, in a fixed order. The rules never change
// the rack.

#include "core/catalog/catalog.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"
#include "core/checks/messages.h"

// S1 and S2: switch boxes for two to four servers, and for five or more.
void checkSwitchBoxes(const Catalog& catalog, const RackState& rack, MessageList& messages);
// K1 to K5: keyboard tray and monitor alcove (44U rack; K3 for the 24U rack).
void checkKeyboardAndMonitor(const Catalog& catalog, const RackState& rack, MessageList& messages);
// The rack holds no server.
void checkForServer(const Catalog& catalog, const RackState& rack, MessageList& messages);
// UPS units standing on other items, then the UPS suggestion or the capacity warning.
void checkUps(const Catalog& catalog, const RackState& rack, const Options& options, MessageList& messages);

// The four groups in the Report Rack command's order.
void runChecks(const Catalog& catalog, const RackState& rack, const Options& options, MessageList& messages);
