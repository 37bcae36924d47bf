#pragma once
// The fonts of the program's windows. The layouts ask for "MS Sans Serif" 8.25 pt and Arial;
// where those faces are missing the nearest sans-serif faces of a Linux desktop stand in.

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

// A request's faces in their order of preference, except that where the first face is not
// installed the first installed one goes ahead of it. The face shown is the same either way (the
// first installed face of the list), but a missing face at the head of a request sends each
// distinct font through the font configuration's slow fallback search.
inline QStringList installedFirst(QStringList faces, const QStringList& installed)
{
    auto isInstalled = [&](const QString& face)
    {
        for (const QString& family : installed)
        {
            // A face that several foundries make is listed as "Family [foundry]".
            const qsizetype bracket = family.indexOf(QLatin1String(" ["));
            if (QStringView(family).left(bracket < 0 ? family.size() : bracket).compare(face, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    for (qsizetype i = 0; i < faces.size(); ++i)
        if (isInstalled(faces[i]))
        {
            faces.move(i, 0);
            break;
        }
    return faces;
}

// The installed font families, asked once: the list does not change while the windows are built.
inline const QStringList& installedFontFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

inline QStringList formFaces()
{
    static const QStringList faces =
        installedFirst({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                        QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")},
                       installedFontFamilies());
    return faces;
}

inline QStringList arialFaces()
{
    static const QStringList faces = installedFirst({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                                     QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")},
                                                    installedFontFamilies());
    return faces;
}

// The windows' letters are hinted fully, snapped to whole pixels as the layouts' 8 pt face was
// drawn. Lighter hinting blurs their stems and places letters at fractions of a pixel, rendering a
// letter once for every fraction it lands on.
inline QFont formFont(bool bold = true, qreal pointSize = 8.25)
{
    QFont font(formFaces().constFirst());
    font.setFamilies(formFaces());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The form's font for the program's own captions and figures, where every letter is in the face
// itself: it looks for no fallback faces, a search that costs each new style a few milliseconds,
// and sets its plain Latin letters one by one, as the layouts' face did, without the shaping
// engine's kerning pass. Text that comes from the user or the disk (typed fields, file names,
// settings) shows in formFont, which finds a face for any letter.
inline QFont captionFont(bool bold = true, qreal pointSize = 8.25)
{
    QFont font = formFont(bold, pointSize);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    return font;
}

// Only for the program's own captions, as captionFont.
inline QFont arialFont(qreal pointSize, bool italic = false)
{
    QFont font(arialFaces().constFirst());
    font.setFamilies(arialFaces());
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    font.setBold(false); // set explicitly, or a bold container's weight would carry over
    return font;
}
