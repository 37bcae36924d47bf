#pragma once
// The fonts of the program's windows. The layouts ask for "MS Sans Serif" 8.25 pt and Arial;
// where those faces are missing the nearest sans-serif faces of a Linux desktop stand in.

#include <QFont>
#include <QStringList>

inline QFont formFont(bool bold = true, qreal pointSize = 8.25)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

inline QFont arialFont(qreal pointSize, bool italic = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setItalic(italic);
    font.setBold(false); // set explicitly, or a bold container's weight would carry over
    return font;
}
