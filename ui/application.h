#pragma once
// What the desktop program sets for the whole application before its first window: its name, its
// desktop entry, its style, its font and its icon. The GUI tests make the same settings, so that
// they see the windows as the program shows them.

void prepareApplication();
