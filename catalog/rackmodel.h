#pragma once
// Tells the views what changed in the program's records (program(), catalog/program.h): the
// records stay plain and are changed through their own operations; the command that changed one
// then says so here, and every view that shows it follows: the totals, the attribute panel, the
// screen-reader names of the rack and the graphical report's captions.

#include <QObject>
#include <QString>

#include <string>

class RackModel : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Items placed, deleted or moved; the rack chosen or cleared.
    void rackChanged();
    // The units or the current of the options.
    void optionsChanged();
    // What a command did, in words, for a screen reader to say; after the change's own signal.
    void spoken(const QString& text);
};

// The one instance of the desktop program.
RackModel& rackModel();

// Emits the model's spoken with the text, unless steps are quiet.
void say(const std::string& text);

// While one lives, say() says nothing: the steps of a command that says what it did as a whole
// (the replay of a file read).
struct QuietSteps
{
    QuietSteps();
    ~QuietSteps();
    QuietSteps(const QuietSteps&) = delete;
    QuietSteps& operator=(const QuietSteps&) = delete;
};
