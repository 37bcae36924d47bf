#pragma once
// SAVINGFIL, the program's own file dialog for Open and Save As. It does not block the main
// window. The command that shows it sets its mode (title, which action button, whether the file
// list can be used); the dialog itself lets the user pick a mounted file system, a directory and a
// file, keeps the full path in the file-name box, and runs the Open or Save button. Enter in the
// file-name box runs the button of the mode, Escape cancels.

#include "core/catalog/message.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include <functional>
#include <string>

class SAVINGFIL;

// What the dialog's buttons do with the file the user chose; the document commands give them.
// open and save ask their boxes over the dialog and return true when the dialog has done its work
// (it then closes), false when it stays open for another choice.
struct FileDialogCommands
{
    std::function<bool()> busy; // true while no document command may run
    std::function<bool(SAVINGFIL& dialog, const std::string& path)> open;
    std::function<bool(SAVINGFIL& dialog, const std::string& path)> save;
};

// The dialog's own boxes.
Message fileMissingMessage();
Message replaceFileMessage();
Message invalidFileNameMessage();

// The directory list: the chain of directories from the root of the file system down to the
// current one, then the subdirectories of the current one. Activating (double-clicking) an entry
// makes it the current directory. The path of the root ends with "/", any other path does not.
class DirectoryList : public QListWidget
{
    Q_OBJECT
public:
    explicit DirectoryList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    // False, leaving everything as it was, when the directory cannot be read.
    bool setPath(const QString& path);
    // The entry that names a directory (its full path), for tests and keyboard users alike.
    QListWidgetItem* entryFor(const QString& path) const;

Q_SIGNALS:
    void pathChanged(const QString& path);

private:
    void fill();
    QString path_;
};

// The file list: the normal files of one directory that match a wildcard pattern ("*.*" is all).
// It has no highlighted file until a key or a click puts the highlight on one: the first Down,
// Up or Home lands on the first file. Enter on the highlighted file is the mode's button for it.
class FileList : public QListWidget
{
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);
    QString path() const { return path_; }
    void setPath(const QString& path);
    QString pattern() const { return pattern_; }
    void setPattern(const QString& pattern);
    void refresh();

Q_SIGNALS:
    // The keyboard moved the highlight to another file (arrows, Home, End, Page keys, typing).
    void highlightMoved(const QString& name);
    // Enter or Return on the highlighted file.
    void fileChosen(const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};

// The drive list: the mounted file systems, each named by the directory it is mounted on.
class DriveList : public QComboBox
{
    Q_OBJECT
public:
    explicit DriveList(QWidget* parent = nullptr);
    // The mount point that holds path.
    static QString driveOf(const QString& path);
    QString drive() const { return currentText(); }
    void setDrive(const QString& drive); // without a change notification
    void refresh();

Q_SIGNALS:
    void driveChanged(const QString& drive);
};

class SAVINGFIL : public QWidget
{
    Q_OBJECT
public:
    SAVINGFIL(QWidget& main, FileDialogCommands commands);

    FileDialogCommands commands;

    DirectoryList* DirList = nullptr;
    FileList* FilList = nullptr;
    QLineEdit* text1 = nullptr;
    DriveList* DrvList = nullptr;
    QLabel* FileName = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* OKButton = nullptr;

    // The load step: the directory list at the program's current directory and "untitled.rmf"
    // there in the file-name box. Runs when the dialog is created and whenever a command shows it
    // again after it was hidden.
    void Form_Load();

    void Drive_Change(const QString& drive);
    void Dir_Change(const QString& path);
    void File_Click(const QString& name);
    void OKButton_Click();
    void SaveButton_Click();
    void CancelButton_Click();
    // Presses the button of the mode, the one on show (Open or Save).
    void pressModeButton();

    // The name in the file-name box, taken after the directory list's path.
    std::string enteredName() const;
    // Closes the dialog for good; the next command creates a new one.
    void finish();

Q_SIGNALS:
    // Closed for good, by finish() or by the window's close button.
    void finished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
