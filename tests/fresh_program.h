#pragma once

#include "catalog/program.h"
#include "editing/history.h"
#include "editing/stackstate.h"
#include "kit/hooks.h"
#include "kit/runmode.h"

#include <QUndoStack>

// The program-wide state, its run mode and every test hook as at start, on construction and again
// on destruction; a test fixture holds one as its first member, so that it outlives the windows.
// Every test that touches them starts from here.
struct FreshProgram
{
    FreshProgram() { reset(); }
    ~FreshProgram() { reset(); }
    FreshProgram(const FreshProgram&) = delete;
    FreshProgram& operator=(const FreshProgram&) = delete;

    static void reset()
    {
        restart();
        hooks() = Hooks{};
    }
    // The state of a program just started; the hooks stay.
    static void restart()
    {
        program() = Program{};
        rackHistory().clear();
        stackState() = StackState{};
        runMode() = RunMode{};
    }
};
