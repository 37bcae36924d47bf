/*
 * Keeps one RunMode, built on the first call and shared by reference.
 */
#include "kit/runmode.h"

RunMode& runMode()
{
    static RunMode instance;
    return instance;
}
