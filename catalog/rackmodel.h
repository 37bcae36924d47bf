#pragma once
// Tells the views what changed in the program's records (program(), catalog/program.h): the
// records stay plain and are changed through their own operations; the command that changed one
// then says so here, and every view that shows it follows: the totals, the attribute panel, the
// screen-reader names of the rack, the selection's border, the status line and the graphical
// report's captions.

#include <QObject>
#include <QString>

#include <string>

class RackModel : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Items placed, deleted or moved; the rack chosen or cleared.
    void rackChanged();
    // The selected item of the rack.
    void selectionChanged();
    // The units or the current of the options.
    void optionsChanged();
    // The rack file the window's rack was last opened from or saved to (program().currentFileName).
    void documentChanged();
    // What a command did, in words, for a screen reader to say; after the change's own signal.
    void spoken(const QString& text);
};

// The one instance of the desktop program.
RackModel& rackModel();

// Emits the model's spoken with the text, except while a rack file is replayed: the file is
// opened as a whole, not item by item.
void say(const std::string& text);
