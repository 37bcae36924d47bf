#pragma once
// The one-line text fields for a screen reader. The toolkit's own interface of a one-line field
// gives every character a run of text attributes that is empty (from the offset to the same
// offset); a screen reader that joins the runs into the stretches it reads then stops one
// character short of the end, and reads "Cust 471" for "Cust 4711". This one gives the whole
// text one run and is otherwise the field as the toolkit shows it: its text, caret and selection,
// editable unless read-only.

// A field that selects its text as it takes the focus by Tab does so just after, so that a screen
// reader hears of the focus first (kit/fieldaccess.cpp, SelectAfterFocus).
//
// Makes every one-line text field made from now on use it. Safe to run any number of times; run
// before the first window is made.
void useFieldInterfaces();
