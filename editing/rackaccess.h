#pragma once
// The item browser and the rack area for keyboard and screen-reader users, on top of their mouse
// behaviour.
//
// Keyboard: the Available Items and the rack's item pictures are one Tab stop each, the picture
// of the selected type or slot; the keys trigger the same actions as the mouse and the buttons
// there (Up/Down select the picture above/below the one with the focus, Left/Right step the
// models, Enter adds; in the rack Delete deletes and Ctrl+Up/Ctrl+Down move). A click on one of
// the pictures gives it the focus. The arrow keys move the focus among the rack-size options
// without choosing (SizeOption, kit/access.h); Space chooses.
//
// Screen reader: every control has a name, each field is linked to its caption, and the pictures
// are the items of two lists, "Available Items" and "Your Rack" (the outlines round them), named
// after what they show (describePool, describeRack), the chosen type and the selected slot the
// lists' selection.

struct ItemBrowser;
struct RackArea;

// The commands of the item browser and the rack area that have keys: each one action, reached by
// its keys (while a picture of its area has the focus) and by its button alike; run once by the
// main window's constructor.
void connectAreaCommands(ItemBrowser& b, RackArea& r);

// The names, captions and Tab order of the item browser and the rack area; run once by the main
// window's constructor.
void installAccess(ItemBrowser& b, RackArea& r);

// Gives the keyboard focus to the rack: to the picture of its selected item, or of its top item.
void focusRack(RackArea& r);

// Renames the rack picture and the item pictures in the rack after what they show, marks the
// selected slot selected and makes its picture the Tab stop.
void describeRack(RackArea& r);
