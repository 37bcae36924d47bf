#pragma once
// Says what a command did to a screen reader. The toolkit has no call for it here: each
// announcement is a small notification shown in the window and named after the text, which
// readers speak as it shows (Orca: "notification" and the text). It is a new object every time,
// so that no reader speaks a name it kept from before.

class QString;
class QWidget;

void announce(QWidget& window, const QString& text);
