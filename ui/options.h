#pragma once
// The Options menu commands and the rack totals display.

class RackMain;

void autoplace_Click(RackMain& w);
void instant_Click(RackMain& w);
void metric_Click(RackMain& w);
void curr120_Click(RackMain& w);
// Rewrites the four totals fields from the rack model in the units of the options.
void showRackTotals(RackMain& w);
