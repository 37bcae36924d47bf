#pragma once
// What the desktop program sets for the whole application before its first window: its name, its
// desktop entry, its font and its icon; the widgets keep the platform's style. The GUI tests make
// the same settings, so that they see the windows as the program shows them.

void prepareApplication();

// Chooses the platform before the application object is made, unless the command line names one
// (-platform): the offscreen platform for a run without a window (withoutWindow), so that such a
// run neither needs a display nor depends on one, and also when there is no display at all
// (neither DISPLAY nor WAYLAND_DISPLAY, and no platform in QT_QPA_PLATFORM). Returns false in
// that last case: a window would have nowhere to show.
bool choosePlatform(int argc, char** argv, bool withoutWindow);
