#pragma once
// The one way the program asks the user something or tells them something.

#include "core/catalog/message.h"

class QWidget;

// Shows the box modally over the window of parent, the window whose command asks (the main
// window for its own commands), centred over it.
MessageAnswer ask(const Message& message, QWidget* parent);

// For the runs without a window (--pdf, --svg): from now on every box is written to standard error
// instead of shown, as one line after prefix and a blank (the prefix names the program and the file at hand), and
// is answered with its default button, as a user pressing Enter would.
void writeBoxesToStandardError(const std::string& prefix);
