/*
 * Turns the contents of the rack into advice lines. runChecks calls four groups that share only
 * the message list, so the order of the calls fixes the order of the lines, and when the list
 * fills up it is the later groups whose lines are dropped. The switch box and keyboard groups take
 * their figures from count, which walks the slots afresh for each of them; the other two groups
 * walk the slots themselves. The list is not emptied here, so the caller must start with a cleared
 * one.
 */
#include "core/checks/rules.h"

namespace
{
const CatalogItem& slotItem(const Catalog& catalog, const RackState& rack, int i)
{
    return item(catalog, rack.slots[i].itemType, rack.slots[i].subItem);
}

// The position count of a switch box is read from the first character of its model name.
bool isFourPort(const Catalog& catalog, const RackState& rack, int i)
{
    if (rack.slots[i].itemType != SwitchBox)
        return false;
    const std::string& name = slotItem(catalog, rack, i).name;
    // The empty test must come first, as there may be no character to look at. A name beginning
    // with "16" counts as neither four nor eight positions.
    return !name.empty() && name[0] == '4';
}

bool isEightPort(const Catalog& catalog, const RackState& rack, int i)
{
    if (rack.slots[i].itemType != SwitchBox)
        return false;
    const std::string& name = slotItem(catalog, rack, i).name;
    return !name.empty() && name[0] == '8';
}

// topKeyboard and topMonitor are slot indexes counted from the bottom, and stay -1 when the rack
// holds none.
struct Counts
{
    int servers = 0;
    int fourPort = 0;
    int eightPort = 0;
    int keyboards = 0;
    int monitors = 0;
    int topKeyboard = -1;
    int topMonitor = -1;
};

Counts count(const Catalog& catalog, const RackState& rack)
{
    Counts c;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        switch (rack.slots[i].itemType)
        {
        case Server:
            ++c.servers;
            break;
        case KeyboardTray:
            ++c.keyboards;
            // The slots run bottom-up, so the last assignment leaves the highest tray.
            c.topKeyboard = i;
            break;
        case MonitorAlcove:
            ++c.monitors;
            c.topMonitor = i;
            break;
        default:
            break;
        }
        if (isFourPort(catalog, rack, i))
            ++c.fourPort;
        if (isEightPort(catalog, rack, i))
            ++c.eightPort;
    }
    return c;
}
} // namespace

void checkSwitchBoxes(const Catalog& catalog, const RackState& rack, MessageList& messages)
{
    Counts c = count(catalog, rack);
    if (c.servers > 1 && c.servers <= 4 && c.fourPort == 0)
        addMessage(messages, "Switchbox warning: 2-4 servers found, but no 4-position switchboxes were found.");
    if (c.servers > 4 && c.eightPort == 0)
        addMessage(messages, "Switchbox warning: 8+ servers found, but no 8-position switchboxes were found.");
}

void checkKeyboardAndMonitor(const Catalog& catalog, const RackState& rack, MessageList& messages)
{
    Counts c = count(catalog, rack);
    bool big = rack.rackSizeU == 44;
    if (big && c.fourPort + c.eightPort > 0 && c.keyboards == 0)
        addMessage(messages,
                   "Keyboard warning: A server and/or switchbox was found, but no keyboard drawer was found.");
    if (big && c.servers == 1 && c.keyboards == 0)
        addMessage(messages, "Keyboard warning: A server was found, but no keyboard drawer was found.");
    if (rack.rackSizeU == 24 && c.keyboards > 0)
        addMessage(messages,
                   "Keyboard warning: The keyboard can be placed on top of the small rack (drawer not required).");
    if (big && c.monitors == 0)
        addMessage(messages, "Monitor warning: No monitor alcove was found in this configuration.");
    // Only the topmost of each kind are compared: with trays in slots 2 and 9 and alcoves in 5 and
    // 12, 9 > 12 is false and nothing is added. The count tests keep the -1 of an absent kind out
    // of the comparison.
    if (big && c.monitors > 0 && c.keyboards > 0 && c.topKeyboard > c.topMonitor)
        addMessage(messages, "Keyboard warning: Recommend placing your keyboard drawer below monitor alcove.");
}

void checkForServer(const Catalog&, const RackState& rack, MessageList& messages)
{
    for (int i = 0; i < rack.slotCount; ++i)
        if (rack.slots[i].itemType == Server)
            return;
    addMessage(messages, "No server found: Consider adding a server to your rack.");
}

void checkUps(const Catalog& catalog, const RackState& rack, const Options& options, MessageList& messages)
{
    int bigUps = 0;
    int smallUps = 0;
    double load = 0;
    for (int i = 0; i < rack.slotCount; ++i)
    {
        const RackSlot& slot = rack.slots[i];
        if (slot.itemType == Ups)
        {
            if (slot.subItem == 0 || slot.subItem == 1)
                ++bigUps;
            else if (slot.subItem == 2 || slot.subItem == 3)
                ++smallUps;
            // Only the slot directly below is tested: with a server in slot 0 and UPS units in 1
            // and 2, slot 1 adds a line and slot 2 does not.
            if (i > 0 && rack.slots[i - 1].itemType != Ups)
                addMessage(messages, "UPS warning: An item was found below a UPS; UPS's should be placed in rack's "
                                     "lowest positions.");
        }
        if (slot.itemType == Server || slot.itemType == StorageDrawer || slot.itemType == DatDrawer)
            load += slotItem(catalog, rack, i).amps120;
    }
    // The catalog's amps are for 120 V. The load is a double so that an odd sum keeps its half: 33
    // amps become 16.5, which still exceeds a single 16-amp unit.
    if (!options.currentAt120V)
        load = load / 2;
    int capacity = smallUps * 10 + bigUps * 16;
    // Zero capacity is dealt with first, so that rack gets the suggestion and not the overload
    // warning as well. A load equal to the capacity passes: one small and one big unit give 26,
    // and 26 amps add no line.
    if (capacity == 0)
        addMessage(messages, "UPS suggestion: No UPS's found; consider adding one or more.");
    else if (load > capacity)
        addMessage(messages, "UPS warning:  Total current exceeds current provided by UPS; consider add'l UPS's.");
}

void runChecks(const Catalog& catalog, const RackState& rack, const Options& options, MessageList& messages)
{
    checkSwitchBoxes(catalog, rack, messages);
    checkKeyboardAndMonitor(catalog, rack, messages);
    checkForServer(catalog, rack, messages);
    checkUps(catalog, rack, options, messages);
}
