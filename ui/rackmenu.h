#pragma once
// The Rack menu: Clear Rack (a document command, files/filecommands.h), Report Rack with the
// three report windows it writes, Arrange Items and Fill With Fillers. The last two are offered
// only where they would change the rack.

#include "reports/reportcommands.h"

#include <QObject>

class FileMenu;
class QAction;
class QMenu;
class QMenuBar;
class RackArea;

class RackMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menu on the menu bar; the main window puts it in its place there (menuAction).
    RackMenu(QMenuBar& bar, RackArea& rack, FileMenu& file);
    QAction* menuAction() const;

private:
    void offerRackCommands();

    QMenu* Rack = nullptr;
    QAction* RackClear = nullptr;
    QAction* ReportRack = nullptr;
    QAction* ArrangeItems = nullptr;
    QAction* FillWithFillers = nullptr;
    ReportWindows reports;
};
