// Writes the full rack of the benchmarks as rack files, for the report tool's benchmark:
//   bench_rackfiles FOLDER COUNT   ->   FOLDER/rack-001.rmf ... (COUNT files, written by the core)
#include "bench/fullrack.h"
#include "core/catalog/catalog.h"
#include "core/files/rackfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    const int count = argc == 3 ? std::atoi(argv[2]) : 0;
    if (count < 1 || count > 999)
    {
        std::fprintf(stderr, "usage: bench_rackfiles FOLDER COUNT (1 to 999)\n");
        return 2;
    }
    RackState rack;
    buildFullRack(rack, filledCatalog());
    const std::string text = rackFileText(rack);
    for (int i = 1; i <= count; ++i)
    {
        char name[16];
        std::snprintf(name, sizeof name, "rack-%03d.rmf", i);
        std::string error;
        if (saveFile(std::string(argv[1]) + "/" + name, text, &error) != SaveOutcome::Saved)
        {
            std::fprintf(stderr, "bench_rackfiles: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
