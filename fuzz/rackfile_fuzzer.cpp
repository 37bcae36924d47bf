// Feeds arbitrary bytes to the rack file reader and checks what the reader promises: it returns a
// status for any input, a read that succeeded describes at most 21 records, replaying it into an
// empty rack leaves a rack that keeps every invariant, and a rack built that way writes a file
// that reads back as the same rack.
#include "core/catalog/catalog.h"
#include "core/catalog/rack.h"
#include "core/files/rackfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace
{
void fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "rack file fuzzer: %s %s\n", what, detail.c_str());
    std::abort();
}

bool sameRack(const RackState& a, const RackState& b)
{
    if (a.rackSizeU != b.rackSizeU || a.slotCount != b.slotCount)
        return false;
    for (int i = 0; i < a.slotCount; ++i)
        if (a.slots[i].itemType != b.slots[i].itemType || a.slots[i].subItem != b.slots[i].subItem)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const RackFileContents contents = parseRackFile(bytes);
    if (contents.status != ReadStatus::Ok)
        return 0;

    if (contents.recordsRead < 0 || contents.recordsRead > fileRecordCapacity)
        fail("records read out of range:", std::to_string(contents.recordsRead));
    if (contents.count > contents.recordsRead)
        fail("count larger than the records read");

    // isOwnProduct and isOwnVersion decide only the boxes; the body is replayed either way.
    (void)isOwnProduct(contents.header);
    (void)isOwnVersion(contents.header);

    Catalog catalog = filledCatalog();
    RackState rack;
    const ReplayResult replay = replayRecords(rack, catalog, contents);
    if (replay.placed < 0 || replay.placed > maxItems || replay.placed != rack.slotCount)
        fail("placed count disagrees with the rack:", std::to_string(replay.placed));
    if (const std::string broken = checkInvariants(rack, catalog); !broken.empty())
        fail("replay broke an invariant:", broken);
    if (rack.rackChosen != choosesRack(contents.rackSize))
        fail("rack chosen for a size that chooses none, or the reverse");

    if (rack.slotCount == 0)
        return 0;

    // What the program writes for this rack must read back as the same rack.
    const RackFileContents again = parseRackFile(rackFileText(rack));
    if (again.status != ReadStatus::Ok || !isOwnProduct(again.header) || !isOwnVersion(again.header))
        fail("a written rack does not read back:", again.problem);
    Catalog catalog2 = filledCatalog();
    RackState rebuilt;
    const ReplayResult replay2 = replayRecords(rebuilt, catalog2, again);
    if (replay2.failed || !sameRack(rack, rebuilt))
        fail("a written rack reads back as another rack");
    return 0;
}
