#pragma once
// What the desktop program sets for the whole application before its first window: its name, its
// desktop entry, its style, its font and its icon. The GUI tests make the same settings, so that
// they see the windows as the program shows them.

#include <thread>

void prepareApplication();

// Reads the system's font configuration on a thread of its own, to be started before the
// application object is made: reading it takes about as long as the application object takes to
// connect to the display, and the first window needs both. Join it before prepareApplication(),
// which lists the installed fonts. Not started (an empty thread) where the toolkit will change
// the environment while it connects, as it does for a desktop's launch feedback: the
// configuration is read from the environment too, and is then read later, as usual.
std::jthread readFontConfigurationAhead();

// Chooses the platform before the application object is made, unless the command line names one
// (-platform): the offscreen platform for a run without a window (withoutWindow), so that such a
// run neither needs a display nor depends on one, and also when there is no display at all
// (neither DISPLAY nor WAYLAND_DISPLAY, and no platform in QT_QPA_PLATFORM). Returns false in
// that last case: a window would have nowhere to show.
bool choosePlatform(int argc, char** argv, bool withoutWindow);
