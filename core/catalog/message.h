#pragma once
// A message box as a value. Every box of the program is one of these, handed to ask() (the
// shell shows it as a QMessageBox; tests answer it; the report tool prints its text).

#include <string>

enum class MessageButtons
{
    Ok,
    YesNo,
};

enum class MessageIcon
{
    None,
    Critical,
    Exclamation,
    Question,
    Information,
};

enum class MessageAnswer
{
    Ok,
    Yes,
    No,
};

inline const char* const productTitle = "Kelvane Tierwright";
inline const char* const versionText = "Version 1.0";
inline const char* const applicationTitle = "Tierwright"; // the title of a box that names none

struct Message
{
    std::string text;
    std::string title = applicationTitle;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

// A box with an OK button.
inline Message box(std::string text, MessageIcon icon, std::string title = productTitle)
{
    Message m;
    m.text = std::move(text);
    m.title = std::move(title);
    m.icon = icon;
    return m;
}

// A box with Yes and No.
inline Message question(std::string text, MessageIcon icon, MessageAnswer defaultButton,
                        std::string title = productTitle)
{
    Message m = box(std::move(text), icon, std::move(title));
    m.buttons = MessageButtons::YesNo;
    m.defaultButton = defaultButton;
    return m;
}
