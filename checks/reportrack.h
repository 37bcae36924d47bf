#pragma once
// Rack > Report Rack: the four rule groups into the message list, then the item, message and
// graphical reports, each into its window, then the message list is emptied.

class RackArea;
struct ReportWindows;

void reportRack(const RackArea& r, ReportWindows& windows);
// Its first step: the four rule groups on the program's rack into its message list.
void checkRackIntoMessages();
