#pragma once
// Every font of the program's windows is chosen here. The layouts ask for "MS Sans Serif" 8.25 pt,
// Arial, "Bookman Old Style" and "Britannic Bold"; each request names the layout's face and then
// the sans-serif (or serif, or narrow) faces of a Linux desktop that stand in for it, and any
// letter none of them has comes from whatever installed face has it.

#include <QFont>
#include <QStringList>

// A request's faces in their order of preference, except that where the first face is not
// installed the first installed one goes ahead of it. The face shown is the same either way (the
// first installed face of the list), but a missing face at the head of a request sends each
// distinct font through the font configuration's slow fallback search.
QStringList installedFirst(QStringList faces, const QStringList& installed);

// The forms' face: captions, fields, buttons, menus and boxes. The application's default font is
// formFont(false).
QFont formFont(bool bold = true, qreal pointSize = 8.25);
// The layouts' Arial: the main window's two headings and the graphical report's item captions.
QFont arialFont(qreal pointSize, bool italic = false);
// The graphical report's display faces.
QFont bookmanFont(qreal pointSize, int weight);
QFont britannicFont(qreal pointSize, bool italic);
// The report windows' monospaced text at a pixel size, hinted fully as the forms' letters are.
QFont reportMonospaceFont(int pixelSize);
// The font as a printed page sets it: with the face's own design metrics. The screen's hinting
// rounds each letter's advance to whole pixels; carried into a PDF file, those advances stand the
// letters of a word apart, and a viewer's search and copy no longer find the word.
QFont printedFont(QFont font);
// Exactly the named face, as the graphical report prints it ("System" where a face is missing).
QFont namedFont(const char* family, int pointSize, bool bold = false, bool italic = false);
