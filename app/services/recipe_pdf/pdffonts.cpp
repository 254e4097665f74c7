#include "app/services/recipe_pdf/pdffonts.h"

#include "app/services/recipe_pdf/codepoints.h"

#include "app/platform/assets.h"
#include "app/utils/diagnostics.h"

#include <QFontDatabase>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

namespace bw::pdf {

namespace {

constexpr QStringView component = u"PdfFonts";
constexpr QStringView regularAsset = u"NotoSans-Regular.ttf";
constexpr QStringView boldAsset = u"NotoSans-Bold.ttf";

std::size_t slotOf(CjkScript script)
{
    return static_cast<std::size_t>(script);
}

// The installed TrueType faces of each script whose copied text comes back right. The CFF-flavoured
// Noto CJK faces map the Kangxi radicals onto the glyphs of the common ideographs, and the PDF writer's
// map back to text then picks the radical ("日" copies out as "⽇"), so they are not used.
QStringList candidateFamilies(CjkScript script)
{
    switch (script) {
    case CjkScript::Japanese:
        return { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic") };
    case CjkScript::Korean:
        return { QStringLiteral("NanumGothic") };
    case CjkScript::Chinese:
        return { QStringLiteral("WenQuanYi Micro Hei") };
    }
    return {};
}

// The family of a face added from its bytes, or the reason it could not be added.
struct LoadedFace
{
    std::optional<QString> family;
    QString failure;
};

LoadedFace loadFace(const FontSources &sources, QStringView fileName)
{
    const std::optional<QByteArray> bytes = sources.asset ? sources.asset(fileName.toString()) : std::nullopt;
    if (!bytes)
        return { std::nullopt, fileName + u" is not among the program's assets" };
    const int id = QFontDatabase::addApplicationFontFromData(*bytes);
    if (id < 0)
        return { std::nullopt, fileName + u" is not a font the font database can read" };
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        QFontDatabase::removeApplicationFont(id);
        return { std::nullopt, fileName + u" names no font family" };
    }
    return { families.first(), QString() };
}

// Qt keeps the font engine that covers a script under a key that holds the first family but not the
// fallbacks after it, so two themes over the same base face with different fallbacks share whichever
// fallback was loaded first: a Chinese document after a Japanese one would be drawn, and copied, in the
// Japanese face. Each distinct list of families gets its own combination of preferences that mean nothing
// for outline faces printed as vectors (outline over bitmap, antialiasing), so that the keys differ.
// Four such preferences tell sixteen lists apart; the program makes at most four (the base faces alone
// and with each script's face).
QFont::StyleStrategy distinguishingStrategy(const QStringList &families)
{
    static QMutex mutex;
    static QList<QStringList> seen;
    qsizetype index = 0;
    {
        const QMutexLocker lock(&mutex);
        index = seen.indexOf(families);
        if (index < 0) {
            index = seen.size();
            seen.append(families);
        }
    }
    constexpr QFont::StyleStrategy bits[] = { QFont::PreferOutline, QFont::ForceOutline, QFont::PreferAntialias, QFont::NoSubpixelAntialias };
    int strategy = 0;
    for (std::size_t bit = 0; bit < std::size(bits); ++bit) {
        if (index & (qsizetype(1) << bit))
            strategy |= bits[bit];
    }
    return QFont::StyleStrategy(strategy);
}

} // namespace

QString cjkScriptName(CjkScript script)
{
    switch (script) {
    case CjkScript::Japanese:
        return QStringLiteral("CjkScript.japanese");
    case CjkScript::Korean:
        return QStringLiteral("CjkScript.korean");
    case CjkScript::Chinese:
        return QStringLiteral("CjkScript.chinese");
    }
    return {};
}

std::optional<CjkScript> cjkScriptForLanguage(QStringView languageCode)
{
    qsizetype end = languageCode.size();
    for (qsizetype i = 0; i < languageCode.size(); ++i) {
        if (languageCode[i] == u'_' || languageCode[i] == u'-') {
            end = i;
            break;
        }
    }
    const QStringView language = languageCode.first(end);
    if (language == u"ja")
        return CjkScript::Japanese;
    if (language == u"ko")
        return CjkScript::Korean;
    if (language == u"zh")
        return CjkScript::Chinese;
    return std::nullopt;
}

std::optional<CjkScript> cjkScriptOf(QStringView text)
{
    bool ideograph = false;
    CodePointWalk codePoints(text);
    while (codePoints.hasNext()) {
        const char32_t c = codePoints.next();
        if (c >= 0x3040 && c <= 0x30FF)
            return CjkScript::Japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F))
            return CjkScript::Korean;
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF))
            ideograph = true;
    }
    return ideograph ? std::optional(CjkScript::Chinese) : std::nullopt;
}

QFont FontTheme::font(qreal pointSize, bool bold) const
{
    QFont font;
    if (!families.isEmpty())
        font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Ligatures ("ffi" as one glyph) would copy out of the PDF as the ligature character, so shaping is
    // off; hinting is off because the pages are laid out in points, not for a screen's pixel grid.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferNoShaping | distinguishingStrategy(families)));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

FontSources FontSources::standard()
{
    FontSources sources;
    sources.asset = [](const QString &fileName) { return assets::readBytes(QString(u"assets/fonts/noto_sans/" + fileName)); };
    sources.installedFamily = [](CjkScript script) -> std::optional<QString> {
        const QStringList installed = QFontDatabase::families();
        for (const QString &family : candidateFamilies(script)) {
            if (installed.contains(family))
                return family;
        }
        return std::nullopt;
    };
    return sources;
}

PdfFonts::PdfFonts(FontSources sources) : m_sources(std::move(sources))
{
}

FontTheme PdfFonts::themeFor(const QString &text, const std::optional<QString> &languageCode)
{
    // Each face is loaded once; one that failed is tried again by the next document, while the one that
    // loaded stays held.
    QStringList failures;
    if (!m_regular) {
        LoadedFace face = loadFace(m_sources, regularAsset);
        m_regular = face.family;
        if (!face.family)
            failures << face.failure;
    }
    if (!m_bold) {
        LoadedFace face = loadFace(m_sources, boldAsset);
        m_bold = face.family;
        if (!face.family)
            failures << face.failure;
    }
    if (!failures.isEmpty()) {
        diag(component, u"Noto Sans unavailable: " + failures.join(u"; "));
        return {};
    }

    FontTheme theme;
    theme.families << *m_regular;
    if (*m_bold != *m_regular)
        theme.families << *m_bold;

    std::optional<CjkScript> script = cjkScriptOf(text);
    if (!script && languageCode)
        script = cjkScriptForLanguage(*languageCode);
    if (!script)
        return theme;

    std::optional<QString> &held = m_cjk[slotOf(*script)];
    if (!held && m_sources.installedFamily)
        held = m_sources.installedFamily(*script);
    if (!held) {
        diag(component, u"No " + cjkScriptName(*script) + u" font (offline?): no such face installed");
        return theme;
    }
    theme.families << *held;
    return theme;
}

} // namespace bw::pdf
