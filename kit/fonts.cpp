#include "kit/fonts.h"

#include <QFontDatabase>

QStringList installedFirst(QStringList faces, const QStringList& installed)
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

namespace
{
// The installed font families, asked once: the list does not change while the program runs.
const QStringList& installedFontFamilies()
{
    static const QStringList families = QFontDatabase::families();
    return families;
}

QFont request(const QStringList& faces, QFont::StyleHint hint)
{
    QFont font(faces.constFirst());
    font.setFamilies(faces);
    font.setStyleHint(hint);
    return font;
}

const QStringList& formFaces()
{
    static const QStringList faces =
        installedFirst({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                        QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")},
                       installedFontFamilies());
    return faces;
}

const QStringList& arialFaces()
{
    static const QStringList faces = installedFirst({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                                                     QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")},
                                                    installedFontFamilies());
    return faces;
}

// The forms' letters are hinted fully, snapped to whole pixels as the layouts' 8 pt face was
// drawn; lighter hinting blurs their stems. Latin text is set letter by letter, without kerning,
// as that face set it; a script that needs shaping is still shaped.
QFont formsRequest(const QStringList& faces, qreal pointSize, bool bold, bool italic)
{
    QFont font = request(faces, QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setBold(bold); // set explicitly, or a bold container's weight would carry over
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}
} // namespace

QFont formFont(bool bold, qreal pointSize)
{
    return formsRequest(formFaces(), pointSize, bold, false);
}

QFont arialFont(qreal pointSize, bool italic)
{
    return formsRequest(arialFaces(), pointSize, false, italic);
}

QFont bookmanFont(qreal pointSize, int weight)
{
    QFont font =
        request({QStringLiteral("Bookman Old Style"), QStringLiteral("URW Bookman"), QStringLiteral("DejaVu Serif")},
                QFont::AnyStyle);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(false);
    return font;
}

// Where the display face is missing, narrow faces stand in, so that the captions fit.
QFont britannicFont(qreal pointSize, bool italic)
{
    QFont font = request({QStringLiteral("Britannic Bold"), QStringLiteral("Liberation Sans Narrow"),
                          QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed")},
                         QFont::AnyStyle);
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    return font;
}

QFont reportMonospaceFont(int pixelSize)
{
    QFont font = request({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                          QStringLiteral("Noto Mono"), QStringLiteral("Nimbus Mono PS")},
                         QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont printedFont(QFont font)
{
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont namedFont(const char* family, int pointSize, bool bold, bool italic)
{
    QFont font(QString::fromLatin1(family));
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
