#pragma once
// Rack > Report Rack: the four rule groups into the message list, then the item, message and
// graphical reports, each into its window, then the message list is emptied.

class QAction;
class RackMain;

// Connects the Report Rack entry of the main window's Rack menu.
void installReportCommands(RackMain& main, QAction& entry);

void reportRack(RackMain& main);
