#pragma once
// The four Options menu flags. They start with these values at every run and are never stored.

struct Options
{
    bool autoPlace = true;
    bool instantMove = false;
    bool metricUnits = false;
    bool currentAt120V = true;
};
