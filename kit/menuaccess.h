#pragma once
// The menus for a screen reader. The toolkit names a menu entry and says whether it is ticked,
// but passes on no state that says an entry can be ticked at all: a reader then says "Autoplace
// checked" of a ticked entry and only "Instant Move" of one without the tick. Here an entry that
// can be ticked is a check box of its menu, ticked or not; otherwise every entry is what the
// toolkit makes of it: named after its caption without the '&', its shortcut its accelerator,
// focused while it is the menu's active entry, pressed (or ticked) through its action. A menu is
// named after its title, without the '&'. No role of the toolkit reads as a menu around its
// entries, so the entry a menu opened from the keyboard starts on (its first available one) says
// which menu it is in its description ("File menu"), which a reader speaks after the entry.

// Makes every menu use them. Safe to run any number of times; run before the first menu is shown.
void useMenuInterfaces();
