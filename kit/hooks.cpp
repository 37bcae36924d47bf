/*
 * Keeps the one set of hooks that all callers share.
 */
#include "kit/hooks.h"

Hooks& hooks()
{
    // Built on the first call, whatever the initialisation order.
    static Hooks instance;
    return instance;
}
