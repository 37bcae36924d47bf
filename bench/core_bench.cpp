// The core alone, without Qt: each operation that a command runs on the catalog, the rack model,
// the number forms, the checks, the item report text and the rack file codec.
#include "bench/fullrack.h"
#include "core/catalog/catalog.h"
#include "core/catalog/numbers.h"
#include "core/catalog/rack.h"
#include "core/checks/messages.h"
#include "core/checks/rules.h"
#include "core/files/rackfile.h"
#include "core/reports/producers.h"
#include "core/reports/reporttext.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
// A new Catalog is made and filled in every round, so its construction and destruction are part of
// the time, not just fill().
void catalogFill(benchmark::State& state)
{
    for (auto _ : state)
    {
        Catalog catalog;
        fill(catalog);
        benchmark::DoNotOptimize(catalog);
    }
}
BENCHMARK(catalogFill);

// One round asks for the model count of every type, so the time is for the whole sweep over
// catalogTypes types. The sum goes to DoNotOptimize, because the compiler could otherwise drop
// calls whose result is unused.
void catalogLookupAllRows(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    for (auto _ : state)
    {
        int rows = 0;
        for (int t = 0; t < catalogTypes; ++t)
            rows += modelCount(catalog, t);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(catalogLookupAllRows);

void rackAddTwentyItems(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    // The rack lives outside the loop so that the check below can look at the last round's result.
    // Rounds don't pile up in it, because buildFullRack clears the rack first; that clearing is
    // timed too.
    RackState rack;
    for (auto _ : state)
    {
        buildFullRack(rack, catalog);
        benchmark::DoNotOptimize(rack);
    }
    // buildFullRack returns nothing, so the slot count is what shows that each add was taken.
    // Without this check a rack that refused items would only look like a faster run.
    if (rack.slotCount != maxItems)
        state.SkipWithError("the full rack did not take 20 items");
}
BENCHMARK(rackAddTwentyItems);

// The rack carries over from round to round. With 20 items a round makes 19 swaps, one delete and
// one placement, and ends with 20 items again, so the next round has the same amount of work, only
// on an order turned by one.
void rackDeleteAndMove(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    RackState rack;
    buildFullRack(rack, catalog);
    for (auto _ : state)
    {
        // Move the bottom item to the top, delete it, put it back: one of each edit per round.
        for (int i = 0; i + 1 < rack.slotCount; ++i)
            swapItems(rack, i, i + 1);
        // Copied by value before the delete, because the slot count shrinks and the last slot no
        // longer belongs to the rack when placeItem needs the item.
        RackSlot top = rack.slots[rack.slotCount - 1];
        deleteItem(rack, catalog, rack.slotCount - 1);
        placeItem(rack, catalog, top);
        benchmark::DoNotOptimize(rack);
    }
}
BENCHMARK(rackDeleteAndMove);

void rackInvariants(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    RackState rack;
    buildFullRack(rack, catalog);
    for (auto _ : state)
    {
        std::string broken = checkInvariants(rack, catalog);
        benchmark::DoNotOptimize(broken);
    }
}
BENCHMARK(rackInvariants);

// One round makes a label for each of the 20 slots; divide the reported time by 20 for a single
// label.
void slotLabelsFullRack(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    RackState rack;
    buildFullRack(rack, catalog);
    for (auto _ : state)
    {
        for (int i = 0; i < rack.slotCount; ++i)
        {
            std::string label = slotLabel(catalog, rack, i);
            benchmark::DoNotOptimize(label);
        }
    }
}
BENCHMARK(slotLabelsFullRack);

// Every number form once per value, over the values a full rack's rows and totals show.
void numberFormsFullRack(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    RackState rack;
    buildFullRack(rack, catalog);
    for (auto _ : state)
    {
        for (int i = 0; i < rack.slotCount; ++i)
        {
            // The lookup is repeated for each slot in each round, so its cost is included in the
            // time of the seven number forms.
            const CatalogItem& it = item(catalog, rack.slots[i].itemType, rack.slots[i].subItem);
            benchmark::DoNotOptimize(signColumn(it.heightU));
            benchmark::DoNotOptimize(plainNumber(it.heightU));
            benchmark::DoNotOptimize(groupedNumber(it.heatBtu));
            // The divisors here are floating-point, so these forms get values with a fraction: 5 /
            // 2.0 gives 2.5 and not 2.
            benchmark::DoNotOptimize(fixedTwo(it.weightLbs / 2.2));
            benchmark::DoNotOptimize(fixedOne(it.amps120 / 2.0));
            benchmark::DoNotOptimize(twoDecimalsOrPoint(it.weightLbs / 2.2));
            benchmark::DoNotOptimize(numberItem(it.amps120 / 2.0));
        }
    }
}
BENCHMARK(numberFormsFullRack);

// A fully filled rack with every identification field set, as Report Rack sees it.
struct FullRackReport
{
    RackState rack;
    Options options;
    MessageList messages;
    // The checks need the finished rack, so it is built first. They run with the options as
    // default-constructed; options changed afterwards don't alter the findings already stored in
    // messages.
    FullRackReport()
    {
        buildFullRack(rack, filledCatalog());
        runChecks(filledCatalog(), rack, options, messages);
    }
    ReportInputs inputs() const
    {
        // The values are matched to the members by position, so their order must follow the
        // declaration of ReportInputs. Date and time are fixed texts, which keeps the report the
        // same in each run whatever the clock says.
        return ReportInputs{filledCatalog(),
                            rack,
                            options,
                            messages,
                            {"Customer 4711", "Order 2026-0815", "Jane Planner", "1 Rack Road, Springfield"},
                            "12-22-2026",
                            "16:05:00"};
    }
};

void checksFullRack(benchmark::State& state)
{
    const Catalog& catalog = filledCatalog();
    RackState rack;
    buildFullRack(rack, catalog);
    Options options;
    MessageList messages;
    for (auto _ : state)
    {
        runChecks(catalog, rack, options, messages);
        benchmark::DoNotOptimize(messages);
        // The same list serves all rounds, so it is emptied before the next one; the clearing is
        // inside the timing.
        clearMessages(messages);
    }
    // The loop leaves the list empty, so one more run outside the timing supplies the findings
    // that the next check counts.
    runChecks(catalog, rack, options, messages);
    if (messages.messageCount == 0)
        state.SkipWithError("the full rack gave no findings");
}
BENCHMARK(checksFullRack);

void itemReportTextFullRack(benchmark::State& state)
{
    const FullRackReport full;
    const ReportInputs in = full.inputs();
    // Carries the line count of the last report out of the loop. The check afterwards asks for at
    // least one line per item, so a report cut short doesn't pass as a fast one.
    size_t lines = 0;
    for (auto _ : state)
    {
        ReportText text = produceItemReport(in);
        lines = text.lines.size();
        benchmark::DoNotOptimize(text);
    }
    if (lines < maxItems)
        state.SkipWithError("the item report has fewer lines than the rack has items");
}
BENCHMARK(itemReportTextFullRack);

void itemReportTextFullRackMetric(benchmark::State& state)
{
    FullRackReport full;
    // Set before inputs() is called, so the report is produced with metric units. The findings
    // were already made in the constructor.
    full.options.metricUnits = true;
    const ReportInputs in = full.inputs();
    for (auto _ : state)
    {
        ReportText text = produceItemReport(in);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(itemReportTextFullRackMetric);

void messageReportTextFullRack(benchmark::State& state)
{
    const FullRackReport full;
    const ReportInputs in = full.inputs();
    for (auto _ : state)
    {
        ReportText text = produceMessageReport(in);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(messageReportTextFullRack);

void graphReportLayoutFullRack(benchmark::State& state)
{
    const FullRackReport full;
    const ReportInputs in = full.inputs();
    // Left as default-constructed, with no picture data put in, so only the core's layout work is
    // timed.
    const GraphPictures pictures;
    for (auto _ : state)
    {
        GraphLayout layout = produceGraphReport(in, pictures);
        benchmark::DoNotOptimize(layout);
    }
}
BENCHMARK(graphReportLayoutFullRack);

void rackFileWriteText(benchmark::State& state)
{
    RackState rack;
    buildFullRack(rack, filledCatalog());
    for (auto _ : state)
    {
        std::string bytes = rackFileText(rack);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(rackFileWriteText);

void rackFileReadText(benchmark::State& state)
{
    RackState rack;
    buildFullRack(rack, filledCatalog());
    const std::string bytes = rackFileText(rack);
    // Starts as a failure, so only a parse that really succeeded can satisfy the check after the
    // loop. The value checked is that of the last round.
    ReadStatus status = ReadStatus::CannotOpen;
    for (auto _ : state)
    {
        RackFileContents contents = parseRackFile(bytes);
        status = contents.status;
        benchmark::DoNotOptimize(contents);
    }
    if (status != ReadStatus::Ok)
        state.SkipWithError("the full rack's file did not parse");
}
BENCHMARK(rackFileReadText);

// The core's replay of a parsed file into an empty rack (what the report tool does).
void rackFileReplay(benchmark::State& state)
{
    RackState built;
    buildFullRack(built, filledCatalog());
    // The records take the way through the writer and the parser, once and untimed, so the replay
    // gets what a saved file would give it.
    const RackFileContents contents = parseRackFile(rackFileText(built));
    // A copy of its own that can be changed: the replay works on it without touching the shared
    // catalog that the other benchmarks read.
    Catalog catalog = filledCatalog();
    RackState rack;
    int placed = 0;
    for (auto _ : state)
    {
        // Without this the second round would start with a rack that already holds the maximum of
        // 20 items and has no place for the replayed ones.
        clear(rack);
        ReplayResult result = replayRecords(rack, catalog, contents);
        placed = result.placed;
        benchmark::DoNotOptimize(rack);
    }
    if (placed != maxItems)
        state.SkipWithError("the replay did not place 20 items");
}
BENCHMARK(rackFileReplay);
} // namespace

// Supplies main(), which runs the benchmarks registered above or those picked by a filter on the
// command line.
BENCHMARK_MAIN();
