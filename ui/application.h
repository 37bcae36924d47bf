#pragma once
// What the desktop program sets for the whole application before its first window: its name, its
// desktop entry, its font and its icon; the widgets keep the platform's style. The GUI tests make
// the same settings, so that they see the windows as the program shows them.

void prepareApplication();
