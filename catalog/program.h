#pragma once
// The program-wide state: one instance of each, created at start-up and kept until the end.

#include "core/catalog/catalog.h"
#include "core/catalog/options.h"
#include "core/catalog/rack.h"
#include "core/checks/messages.h"
#include "core/reports/reporttext.h"

#include <optional>
#include <string>

struct Program
{
    Catalog catalog;
    RackState rack;
    Options options;
    MessageList messages;
    std::string currentFileName;            // the rack file last opened or saved
    bool currentFileRefused = false;        // a read refused currentFileName: File > Save asks for a name
    bool replaying = false;                 // a rack file is being rebuilt into the rack
    std::optional<ReportClock> reportClock; // the reports' date and time when given (--now), else now
};

// The one instance of the desktop program (the report tool keeps its own).
Program& program();
