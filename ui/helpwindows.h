#pragma once
// The Help menu: three explanations as message boxes, the about window and the contact window.
// Both windows are modeless; OK hides only its own window, and showing an open one raises it.

#include "core/catalog/message.h"
#include "kit/picturebox.h"
#include "kit/settings.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QAction;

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

// The about and contact windows of the main window, created when first asked for.
AboutForm& aboutForm(QWidget& main);
ContactForm& contactForm(QWidget& main);
bool hasAboutForm(const QWidget& main);
bool hasContactForm(const QWidget& main);

// The entries of the Help menu.
struct HelpMenu
{
    QAction* Basics;
    QAction* whatU;
    QAction* whatid;
    QAction* contactKelvane;
    QAction* About;
};
void installHelpCommands(QWidget& main, const HelpMenu& menu);
