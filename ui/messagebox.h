#pragma once
// The one way the program asks the user something or tells them something.

#include "core/catalog/message.h"

MessageAnswer ask(const Message& message);
