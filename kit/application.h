#pragma once
// What the desktop program sets for the whole application before its first window: its name, its
// desktop entry, its font, its icon and how a screen reader sees its text fields (kit/fieldaccess.h);
// the widgets keep the platform's style. The GUI tests make the same settings, so that they see the
// windows as the program shows them.

#include <string>

void prepareApplication();

// Chooses the platform before the application object is made, unless the command line names one
// (-platform): the offscreen platform for a run without a window (withoutWindow), so that such a
// run neither needs a display nor depends on one, and also when a window would have nowhere to
// show: no display at all (neither DISPLAY nor WAYLAND_DISPLAY, and no platform in
// QT_QPA_PLATFORM), or none that answers on this machine. Returns "" when the window can be
// shown, else what stands in the way, as a part of a sentence.
std::string choosePlatform(int argc, char** argv, bool withoutWindow);
