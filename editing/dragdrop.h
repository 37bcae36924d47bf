#pragma once
// Dragging with the mouse: a picture of Available Items dropped on the rack adds the model on
// show at the drop point, an item of the rack dropped elsewhere on the rack moves there in one
// step. While a drag is over the rack a line between two slots shows where the item will land.
// A drag starts only once the mouse has moved the platform's drag distance with the button held
// down, so clicks and double-clicks stay what they are; Escape ends it, and a drop anywhere but
// the rack changes nothing.

class QDrag;
struct ItemBrowser;
struct RackArea;

// The insertion index k (0 .. slotCount) lies between slots k - 1 and k; slotCount is on top.

// Adds the model on show of pool type t at insertion index `index`, the items from there up
// rising by one slot: the refusals and boxes of a double-click (no rack, 20 items, no room), and
// silently nothing while another add is still gliding. The pool type is chosen first, as the
// first click of a double-click chooses it. The picture is placed at once, without a glide: the
// user has carried it there.
void dropPoolItem(ItemBrowser& b, RackArea& r, int t, int index);

// Moves the item of slot `from` to insertion index `index`, as that many moves up or down would,
// and selects it there. Nothing changes when it would stay where it is, or while an add glides.
void dropRackItem(const ItemBrowser& b, RackArea& r, int from, int index);

// Lets the pool pictures and the rack's item pictures be dragged, and the rack take the drops.
// Connected once, by the main window.
void enableDragAndDrop(ItemBrowser& b, RackArea& r);
