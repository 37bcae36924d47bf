/*
 * Hands out one shared StackState by reference, so callers' changes persist.
 */
#include "editing/stackstate.h"

StackState& stackState()
{
    static StackState state;
    return state;
}
