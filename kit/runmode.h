#pragma once
// How this run of the program shows itself: set once by the program as it starts a run without a
// window (--pdf, --svg), never by a test; a fresh program has the defaults.

#include <optional>
#include <string>

struct RunMode
{
    // The boxes go to standard error as one line each, after this prefix, instead of the screen.
    std::optional<std::string> boxesToStandardError;
};

RunMode& runMode();
