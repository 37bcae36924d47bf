/*
 * Keeps the findings in a fixed array; warningsFound is set with each stored line and reset with
 * the count.
 */
#include "core/checks/messages.h"

void addMessage(MessageList& list, const std::string& text)
{
    if (list.messageCount >= maxMessages)
        return;
    list.messages[list.messageCount] = text;
    ++list.messageCount;
    list.warningsFound = true;
}

void clearMessages(MessageList& list)
{
    list.messageCount = 0;
    list.warningsFound = false;
}
