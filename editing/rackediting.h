#pragma once
// The rack editing commands of the main window: choosing the rack, adding an item from the pool
// (with its animation), deleting and moving the selected item, and the rack picture with its
// selection. Each takes the main window and works on program().rack; the rack file reader
// replays a stored rack through Rack24_Click / Rack44_Click and ItemPool_DblClick.
//
// While an add is animating (program().rack.addInProgress) the event loop runs; a second add,
// a delete and a move are refused silently until it has finished.

class RackMain;

// Connects the pool pictures, the rack pictures, the rack size options, the edit buttons, the
// arrow buttons and the Options menu entries.
void installEditingCommands(RackMain& w);

void Rack24_Click(RackMain& w);
void Rack44_Click(RackMain& w);
void NoRack_Click(RackMain& w);

// Adds the model on show of pool picture t on top of the rack; returns once the picture has
// arrived (or at once when the add is refused or another add is still running).
void ItemPool_DblClick(RackMain& w, int t);

void deleteSelected(RackMain& w);
void moveSelectedUp(RackMain& w);
void moveSelectedDown(RackMain& w);

void selectRackItem(RackMain& w, int index);
void restack(RackMain& w);
void updateHighlight(RackMain& w);

// Clear Rack's part of the rack picture: hides the rack picture and every item picture, puts the
// rack picture back at its start-up place and forgets the stacking origin.
void resetRackPicture(RackMain& w);
// Clear Rack's part of the size options: selects No (running NoRack_Click) and enables all three.
void resetRackChoice(RackMain& w);
