#include "files/savingfil.h"

#include "core/files/filenames.h"
#include "core/files/rackfile.h"
#include "kit/access.h"
#include "kit/fonts.h"
#include "kit/messagebox.h"
#include "kit/pictures.h"
#include "kit/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>

namespace
{
QString fromPath(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string toPath(const QString& s)
{
    return s.toStdString();
}

// A directory path as the dialog writes it: "/" for the root, no closing separator otherwise.
QString dialogPath(const QString& path)
{
    return QDir::cleanPath(QDir(path).absolutePath());
}

// The drive list for a screen reader: a drop-down list named after what it lists, whose value and
// text are the drive chosen. (The toolkit's own gives a drop-down list on this desktop the name of
// its entry, and so no name of its own.)
class DriveListAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DriveListAccessible(DriveList* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? entry() : QAccessibleWidget::text(t);
    }

    // The entry as a read-only text, one run of attributes from its start to its end.
    QString text(int start, int end) const override { return entry().mid(start, end - start); }
    int characterCount() const override { return int(entry().size()); }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return QString();
    }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QString entry() const { return static_cast<const DriveList*>(widget())->currentText(); }
};

QAccessibleInterface* dialogInterfaces(const QString& className, QObject* object)
{
    if (className == QLatin1String("DriveList"))
        return new DriveListAccessible(static_cast<DriveList*>(object));
    return nullptr;
}

template <typename W> W* place(W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(twipRect(left, top, width, height));
    return widget;
}
} // namespace

DirectoryList::DirectoryList(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item)
            {
                const QString target = item->data(Qt::UserRole).toString();
                if (target != path_ && setPath(target))
                    Q_EMIT pathChanged(path_);
            });
}

bool DirectoryList::setPath(const QString& path)
{
    const QString clean = dialogPath(path);
    const QFileInfo info(clean);
    if (!info.isDir() || !info.isReadable() || !QDir(clean).exists())
        return false;
    path_ = clean;
    fill();
    return true;
}

QListWidgetItem* DirectoryList::entryFor(const QString& path) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toString() == path)
            return item(i);
    return nullptr;
}

void DirectoryList::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The chain from the root down to the current directory, each one level further in.
    QStringList chain;
    for (QString p = path_;; p = dialogPath(p + QStringLiteral("/..")))
    {
        chain.prepend(p);
        if (p == QStringLiteral("/"))
            break;
    }
    int depth = 0;
    for (const QString& p : chain)
    {
        const QString name = p == QStringLiteral("/") ? p : QFileInfo(p).fileName();
        auto* entry = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, this);
        entry->setData(Qt::UserRole, p);
        entry->setData(Qt::AccessibleTextRole, name);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QStringList subdirectories =
        QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subdirectories)
    {
        auto* entry = new QListWidgetItem(closed, QString(depth * 2, QLatin1Char(' ')) + name, this);
        entry->setData(Qt::UserRole, dialogPath(path_ + QLatin1Char('/') + name));
        entry->setData(Qt::AccessibleTextRole, name);
    }
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentItem())
    {
        Q_EMIT fileChosen(currentItem()->text());
        return;
    }
    const QListWidgetItem* before = currentItem();
    // From no highlight the toolkit's list goes to the first entry whatever the key; End goes to
    // the last.
    if (!before && event->key() == Qt::Key_End && event->modifiers() == Qt::NoModifier && count() > 0)
        setCurrentRow(count() - 1);
    else
        QListWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before)
        Q_EMIT highlightMoved(currentItem()->text());
}

void FileList::focusInEvent(QFocusEvent* event)
{
    // Entered by the keyboard, the toolkit's list makes its first entry the current one without
    // choosing it, so that the first Down would go to the second file. As the toolkit does for a
    // click, the list here takes the focus without a current entry.
    if (currentItem())
        QListWidget::focusInEvent(event);
    else
    {
        QFocusEvent entered(event->type(), Qt::MouseFocusReason);
        QListWidget::focusInEvent(&entered);
    }
}

void FileList::setPath(const QString& path)
{
    path_ = path;
    refresh();
}

void FileList::setPattern(const QString& pattern)
{
    pattern_ = pattern;
    refresh();
}

void FileList::refresh()
{
    clear();
    if (path_.isEmpty())
        return;
    // "*.*" is every file, with or without a point in its name.
    const QString filter = pattern_ == QStringLiteral("*.*") ? QStringLiteral("*") : pattern_;
    QDir dir(path_);
    dir.setNameFilters({filter});
    addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    refresh();
    connect(this, &QComboBox::activated, this, [this](int) { Q_EMIT driveChanged(currentText()); });
}

QString DriveList::driveOf(const QString& path)
{
    const QStorageInfo storage(path);
    return storage.isValid() ? storage.rootPath() : QStringLiteral("/");
}

void DriveList::setDrive(const QString& drive)
{
    int index = findText(drive);
    if (index < 0)
    {
        addItem(drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void DriveList::refresh()
{
    const QString current = currentText();
    clear();
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    if (!roots.contains(QStringLiteral("/")))
        roots << QStringLiteral("/");
    roots.sort();
    addItems(roots);
    if (!current.isEmpty())
        setDrive(current);
}

Message fileMissingMessage()
{
    return box("The file you're trying to open does not exist; Try again", MessageIcon::Critical);
}

Message replaceFileMessage()
{
    return question("The file specified already exist do you want to reolace it?", MessageIcon::Question,
                    MessageAnswer::Yes);
}

Message invalidFileNameMessage()
{
    return box("Invalid file name, file name should have 3 letters extension", MessageIcon::Critical);
}

SAVINGFIL::SAVINGFIL(QWidget& main, FileDialogCommands dialogCommands)
    : QWidget(&main, Qt::Dialog), commands(std::move(dialogCommands))
{
    setObjectName(QStringLiteral("SAVINGFIL"));
    // Before the controls are made: a screen reader may ask for them as they are.
    static const bool installed = []
    {
        QAccessible::installFactory(dialogInterfaces);
        return true;
    }();
    (void)installed;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(QIcon(picture(Pic::AppIcon)));
    setFont(formFont());
    setFixedSize(twipSize(4650, 4140));
    move(twipPoint(2565, 3060));

    DirList = place(new DirectoryList(this), "DirList", 150, 810, 1515, 2505);
    FilList = place(new FileList(this), "FilList", 1710, 810, 1605, 2400);
    text1 = place(new QLineEdit(this), "text1", 150, 450, 3165, 315);
    DrvList = place(new DriveList(this), "DrvList", 150, 3360, 1515, 315);
    FileName = place(new QLabel(QStringLiteral("File Name"), this), "FileName", 180, 150, 1185, 285);
    FileName->setFont(formFont(true));
    SaveButton = place(new QPushButton(QStringLiteral("Save"), this), "SaveButton", 3570, 420, 915, 345);
    CancelButton = place(new QPushButton(QStringLiteral("Cancel"), this), "CancelButton", 3570, 900, 945, 345);
    OKButton = place(new QPushButton(QStringLiteral("Open"), this), "OKButton", 3570, 1350, 945, 315);
    for (QWidget* list : {static_cast<QWidget*>(DirList), static_cast<QWidget*>(FilList)})
        list->setFont(formFont(false));
    text1->setFont(formFont(false));
    DrvList->setFont(formFont(false));

    // The name box is named by its caption, the lists by what they list.
    useAccessibleInterfaces();
    FileName->setBuddy(text1);
    text1->setAccessibleName(QStringLiteral("File name"));
    DirList->setAccessibleName(QStringLiteral("Directories"));
    FilList->setAccessibleName(QStringLiteral("Files"));
    DrvList->setAccessibleName(QStringLiteral("Drives"));
    showFocusFromStart(*this);
    setTabOrder(DirList, FilList);
    setTabOrder(FilList, text1);
    setTabOrder(text1, DrvList);
    setTabOrder(DrvList, SaveButton);
    setTabOrder(SaveButton, CancelButton);
    setTabOrder(CancelButton, OKButton);

    connect(DrvList, &DriveList::driveChanged, this, &SAVINGFIL::Drive_Change);
    connect(DirList, &DirectoryList::pathChanged, this, &SAVINGFIL::Dir_Change);
    connect(FilList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { File_Click(item->text()); });
    connect(FilList, &FileList::highlightMoved, this, &SAVINGFIL::File_Click);
    connect(FilList, &FileList::fileChosen, this,
            [this](const QString& name)
            {
                File_Click(name);
                pressModeButton();
            });
    connect(text1, &QLineEdit::returnPressed, this, &SAVINGFIL::pressModeButton);
    connect(OKButton, &QPushButton::clicked, this, &SAVINGFIL::OKButton_Click);
    connect(SaveButton, &QPushButton::clicked, this, &SAVINGFIL::SaveButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &SAVINGFIL::CancelButton_Click);

    Form_Load();
}

void SAVINGFIL::Form_Load()
{
    if (!DirList->setPath(QDir::currentPath()))
        DirList->setPath(QStringLiteral("/"));
    FilList->setPath(DirList->path());
    DrvList->refresh();
    DrvList->setDrive(DriveList::driveOf(DirList->path()));
    text1->setText(fromPath(joinPath(toPath(DirList->path()), defaultRackFileName)));
}

void SAVINGFIL::Drive_Change(const QString& drive)
{
    if (DirList->setPath(drive))
        Dir_Change(DirList->path());
    else
        DrvList->setDrive(DriveList::driveOf(DirList->path()));
}

void SAVINGFIL::Dir_Change(const QString& path)
{
    FilList->setPath(path);
    DrvList->setDrive(DriveList::driveOf(path));
    text1->setText(fromPath(joinPath(toPath(path), defaultRackFileName)));
}

void SAVINGFIL::File_Click(const QString& name)
{
    text1->setText(fromPath(joinPath(toPath(DirList->path()), toPath(name))));
}

std::string SAVINGFIL::enteredName() const
{
    return ::enteredName(toPath(text1->text()), toPath(DirList->path()));
}

void SAVINGFIL::OKButton_Click()
{
    if (commands.busy())
        return;
    const std::string dir = toPath(DirList->path());
    const auto found = findFile(dir, enteredName());
    if (!found)
    {
        ask(fileMissingMessage(), this);
        finish();
        return;
    }
    if (commands.open(*this, joinPath(dir, *found)))
        finish();
}

void SAVINGFIL::SaveButton_Click()
{
    if (commands.busy())
        return;
    const std::string dir = toPath(DirList->path());
    const std::string name = enteredName();
    const bool valid = ValidFileName(name);
    // Anything of that name is asked about, not only a file: a link, a pipe or a folder too.
    const auto found = findName(dir, name);
    if (found && ask(replaceFileMessage(), this) == MessageAnswer::No)
        return;
    if (!valid)
    {
        ask(invalidFileNameMessage(), this);
        return;
    }
    // The name that was checked: the existing one when the name found it, whatever its letter
    // case, else the entered name in the directory list's directory.
    if (commands.save(*this, joinPath(dir, found ? *found : name)))
        finish();
}

void SAVINGFIL::CancelButton_Click()
{
    finish();
}

void SAVINGFIL::pressModeButton()
{
    if (!SaveButton->isHidden())
        SaveButton->click();
    else if (!OKButton->isHidden())
        OKButton->click();
}

void SAVINGFIL::finish()
{
    setObjectName(QString()); // no longer the dialog the commands address
    close();
}

void SAVINGFIL::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches the dialog from whichever of its controls has the focus, none of which uses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        CancelButton->click();
    else
        QWidget::keyPressEvent(event);
}

void SAVINGFIL::closeEvent(QCloseEvent* event)
{
    setObjectName(QString());
    QWidget::closeEvent(event);
    Q_EMIT finished();
}
