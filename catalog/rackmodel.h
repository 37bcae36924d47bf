#pragma once
// Tells the views what changed in the program's records (program(), catalog/program.h): the
// records stay plain and are changed through their own operations; the command that changed one
// then says so here, and every view that shows it follows: the totals, the attribute panel, the
// screen-reader names of the rack and the graphical report's captions.

#include <QObject>

class RackModel : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Items placed, deleted or moved; the rack chosen or cleared.
    void rackChanged();
    // The units or the current of the options.
    void optionsChanged();
};

// The one instance of the desktop program.
RackModel& rackModel();
