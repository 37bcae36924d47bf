#pragma once
// The Help menu: three explanations as message boxes, the about window and the contact window.
// Both windows are modeless; OK hides only its own window, and showing an open one raises it.

#include "core/catalog/message.h"
#include "kit/picturebox.h"
#include "kit/settings.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QAction;
class QMenu;
class QMenuBar;

// The three help boxes, exactly as the Help menu shows them.
Message basicsHelp();
Message whatUHelp();
Message whatIdHelp();

class AboutForm : public QWidget
{
    Q_OBJECT
public:
    explicit AboutForm(const ContactSettings& settings, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    PictureBox* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
};

class ContactForm : public QWidget
{
    Q_OBJECT
public:
    explicit ContactForm(const ContactSettings& settings, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    PictureBox* logopic = nullptr;
    QPushButton* Command1 = nullptr;
};

// Shows a window without blocking, or brings it to the front when it is open already.
void showAndRaise(QWidget& window);

// The Help menu: the three explanations and the about and contact windows, each made when it is
// first asked for, as a window of the main window.
class HelpMenu : public QObject
{
    Q_OBJECT
public:
    // Builds the menu on the menu bar; the main window puts it in its place there (menuAction).
    explicit HelpMenu(QMenuBar& bar);
    QAction* menuAction() const;

private:
    QWidget* window() const;
    AboutForm& aboutForm();
    ContactForm& contactForm();

    QMenu* Help = nullptr;
    QAction* Basics = nullptr;
    QAction* whatU = nullptr;
    QAction* whatid = nullptr;
    QAction* contactKelvane = nullptr;
    QAction* About = nullptr;
    QPointer<AboutForm> about;
    QPointer<ContactForm> contact;
};
