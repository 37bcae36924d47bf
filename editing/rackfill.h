#pragma once
// Rack > Fill With Fillers: the free rack units closed with filler plates in one step, the fewest
// plates the catalog's fillers allow (fillerPlan, core/editing/fillers.h), the tallest lowest.

class RackArea;

// Available with a rack that has free units and room for another item.
bool canFillWithFillers();
// Places the plates on top of the rack as one undoable step, each picture as an add of the model
// would make it. When the 20 items a rack holds stop it short, a box says how many units are left open.
void fillWithFillers(RackArea& r);
