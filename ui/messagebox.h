#pragma once
// The one way the program asks the user something or tells them something.

#include "core/catalog/message.h"

#include <functional>

MessageAnswer ask(const Message& message);

// While set, every box goes to this function instead of the screen (tests answer boxes with it).
using MessageAnswerer = std::function<MessageAnswer(const Message&)>;
void setMessageAnswerer(MessageAnswerer answerer);
