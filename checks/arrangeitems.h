#pragma once
// Rack > Arrange Items: the rack put in the order the placement rules ask for (arrangeOrder,
// core/checks/arrange.h) in one undoable step.

class RackArea;

// Available with a rack that holds items.
bool canArrangeItems();
// Reorders the rack, each picture going with its item; a rack already in order is left alone,
// with nothing to undo.
void arrangeItems(RackArea& r);
