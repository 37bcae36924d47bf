#pragma once
// The findings of one Report Rack command: at most 32 lines, emptied when the command ends.

#include <array>
#include <cstdint>
#include <string>

constexpr int maxMessages = 32;

struct MessageList
{
    std::array<std::string, maxMessages> messages;
    int16_t messageCount = 0;
    bool warningsFound = false;
};

// Appends a line; a line beyond the 32nd is dropped and nothing changes.
void addMessage(MessageList& list, const std::string& text);
void clearMessages(MessageList& list);
