#pragma once
// The one way the program asks the user something or tells them something.

#include "core/catalog/message.h"

class QWidget;

// Shows the box modally over the window of parent, the window whose command asks (the main
// window for its own commands), centred over it.
MessageAnswer ask(const Message& message, QWidget* parent);
