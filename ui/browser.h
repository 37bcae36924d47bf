#pragma once
// The Available Items browser: selecting an item type in the pool, stepping through its models
// with the arrow buttons, and the attribute panel of the model on show.

class RackMain;

void ItemPool_Click(RackMain& w, int t);
void MoreScrollRight_Click(RackMain& w);
void MoreScrollLeft_Click(RackMain& w);
// Rewrites the attribute panel, the item number and the pool picture of the selected type.
void showItemAttributes(RackMain& w);
