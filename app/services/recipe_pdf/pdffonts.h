#pragma once

#include <QByteArray>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <functional>
#include <optional>

// The faces of the documents the program prints and shares: Noto Sans regular and bold, shipped with the
// program, and for Chinese, Japanese and Korean text one face of that script installed on this computer.
// Nothing is fetched from the network.
namespace bw::pdf {

enum class CjkScript : quint8 {
    Japanese,
    Korean,
    Chinese,
};

// "CjkScript.japanese", "CjkScript.korean", "CjkScript.chinese": the name the diagnostics use.
[[nodiscard]] QString cjkScriptName(CjkScript script);
// The script a language code asks for: the code's part before the first "_" or "-", exactly "ja", "ko"
// or "zh"; nothing for any other code.
[[nodiscard]] std::optional<CjkScript> cjkScriptForLanguage(QStringView languageCode);
// The script the text shows: the first kana decides for Japanese, the first Hangul for Korean, else any
// ideograph for Chinese; nothing without any of them. Walks code points.
[[nodiscard]] std::optional<CjkScript> cjkScriptOf(QStringView text);

// The fonts of one document.
struct FontTheme
{
    // The base family first, then the fallback of the script; empty for the writer's standard fonts.
    QStringList families;

    // The font at the point size, bold or regular (there is no italic face: italic prints upright).
    // Shaping that joins letters into ligatures is off, so that every letter copies out of the PDF.
    [[nodiscard]] QFont font(qreal pointSize, bool bold = false) const;
};

// Where the faces come from; the tests replace it.
struct FontSources
{
    // The bytes of a shipped face by file name ("NotoSans-Regular.ttf"); nothing when it is missing.
    std::function<std::optional<QByteArray>(const QString &fileName)> asset;
    // The family of the installed face of the script; nothing when none is installed.
    std::function<std::optional<QString>(CjkScript script)> installedFamily;

    // The program's assets and the font database of this computer.
    [[nodiscard]] static FontSources standard();
};

// Holds the faces for the life of the process once loaded; a face that could not be loaded is looked for
// again by the next document. UI thread only (it adds fonts to the font database).
class PdfFonts
{
public:
    explicit PdfFonts(FontSources sources = FontSources::standard());

    // The theme for a document whose visible text is the text; the language code is a hint used only when
    // the text shows no script of its own.
    [[nodiscard]] FontTheme themeFor(const QString &text, const std::optional<QString> &languageCode = std::nullopt);

private:
    FontSources m_sources;
    std::optional<QString> m_regular;
    std::optional<QString> m_bold;
    std::array<std::optional<QString>, 3> m_cjk;
};

} // namespace bw::pdf
