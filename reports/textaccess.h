#pragma once
// A report's text for a screen reader: read line by line, the lines of the surface joined with
// line feeds.

// Registers the text surface's accessible interface. Safe to run any number of times.
void useReportTextAccessible();
