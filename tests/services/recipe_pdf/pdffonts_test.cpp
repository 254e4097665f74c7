/*
 * Checks how the fonts of a PDF are chosen: the script is found from the text or the language
 * hint, PdfFonts turns it into a list of families, and real documents are written to see which
 * faces end up inside. The caching tests put CountingSources between PdfFonts and the standard
 * sources, so they can count reads and lookups and make a face disappear and come back. The last
 * tests use the real assets and installed fonts, and read the finished files back with external
 * tools.
 */
#include "app/services/recipe_pdf/pdffonts.h"

#include "app/platform/assets.h"
#include "app/services/recipe_pdf/pagelayout.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/pdftools.h"
#include "tests/support/testfolders.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace bw::pdf {
namespace {

// The hint is read only when the text gives no script. Hangul with the hint ja therefore stays
// Korean, while "Bibimbap" with ko_KR becomes Korean through the hint.
std::optional<CjkScript> scriptFor(const QString &text, const std::optional<QString> &hint)
{
    std::optional<CjkScript> script = cjkScriptOf(text);
    if (!script && hint)
        script = cjkScriptForLanguage(*hint);
    return script;
}

TEST(PdfFontsTest, TheTextDecidesTheScriptBeforeTheLanguageHint)
{
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QString> hint;
        std::optional<CjkScript> expected;
    };
    // Kana or Hangul, whichever comes first, outranks ideographs even when these stand earlier:
    // the first text opens with two ideographs and is still Japanese. Ideographs alone count as
    // Chinese, so the hint ja is never reached for them. A hint matches in lower case, alone or
    // followed by "_" or "-" and more; ZH and jav match nothing.
    const Case cases[] = {
        { "kana", u"\u89AA\u5B50\u4E3C\u306E\u4F5C\u308A\u65B9"_s, std::nullopt, CjkScript::Japanese },
        { "katakana only", u"\u30AB\u30EC\u30FC"_s, std::nullopt, CjkScript::Japanese },
        { "kanji only, even with the hint ja", u"\u725B\u4E3C"_s, u"ja"_s, CjkScript::Chinese },
        { "Hangul before kana", u"\uAE40\uCE58 \u306E"_s, std::nullopt, CjkScript::Korean },
        { "kana before Hangul", u"\u306E \uAE40\uCE58"_s, std::nullopt, CjkScript::Japanese },
        { "Hangul jamo", u"\u1100\u1161"_s, std::nullopt, CjkScript::Korean },
        { "Hangul compatibility jamo", u"\u314B"_s, std::nullopt, CjkScript::Korean },
        { "an ideograph of extension A", u"\u3400"_s, std::nullopt, CjkScript::Chinese },
        { "an ideograph of extension B is not among the ranges", u"\U00020000"_s, std::nullopt, std::nullopt },
        { "an emoji before kana is one code point", u"\U0001F35C\u30E9\u30FC\u30E1\u30F3"_s, std::nullopt, CjkScript::Japanese },
        { "Latin with zh_Hant", u"Dumplings"_s, u"zh_Hant"_s, CjkScript::Chinese },
        { "Latin with zh-TW", u"Dumplings"_s, u"zh-TW"_s, CjkScript::Chinese },
        { "Latin with ZH", u"Dumplings"_s, u"ZH"_s, std::nullopt },
        { "Latin with ko_KR", u"Bibimbap"_s, u"ko_KR"_s, CjkScript::Korean },
        { "Latin with a longer code that starts like ja", u"Rendang"_s, u"jav"_s, std::nullopt },
        { "Latin without a hint", u"Pancakes"_s, std::nullopt, std::nullopt },
        { "Latin with an empty hint", u"Pancakes"_s, u""_s, std::nullopt },
        { "Hangul text with the hint ja", u"\uBE44\uBE54\uBC25"_s, u"ja"_s, CjkScript::Korean },
    };
    for (const Case &c : cases)
        EXPECT_EQ(scriptFor(c.text, c.hint), c.expected) << c.name;

    // The diagnostic line for a missing script face carries the same spelling, so changing a name
    // here changes that line as well.
    EXPECT_EQ(cjkScriptName(CjkScript::Japanese), u"CjkScript.japanese"_s);
    EXPECT_EQ(cjkScriptName(CjkScript::Korean), u"CjkScript.korean"_s);
    EXPECT_EQ(cjkScriptName(CjkScript::Chinese), u"CjkScript.chinese"_s);
}

// Sources over the shipped faces that count what they are asked and can lose a face or the CJK family.
struct CountingSources
{
    // Keyed by the bare file name. A failed read is counted like a successful one.
    std::map<QString, int> assetReads;
    int familyLookups = 0;
    bool regularMissing = false;
    bool boldNoFont = false;
    // Empty means that no Chinese face is installed; a test can fill it in later to play a face
    // that has turned up.
    std::optional<QString> chineseFamily;

    // Both functions capture this, so the object must stay in place and outlive the PdfFonts that
    // holds them. The tests declare it first for that reason, and a flag changed afterwards takes
    // effect at the next call.
    FontSources sources()
    {
        FontSources made;
        made.asset = [this](const QString &fileName) -> std::optional<QByteArray> {
            ++assetReads[fileName];
            if (regularMissing && fileName == u"NotoSans-Regular.ttf")
                return std::nullopt;
            if (boldNoFont && fileName == u"NotoSans-Bold.ttf")
                return QByteArray("not a font");
            // Any other file comes from the real assets, so one face can fail while the other
            // loads as usual.
            return FontSources::standard().asset(fileName);
        };
        made.installedFamily = [this](CjkScript script) -> std::optional<QString> {
            ++familyLookups;
            if (script == CjkScript::Chinese)
                return chineseFamily;
            // Only Chinese is under the test's control; Japanese and Korean get the answer of the
            // computer running it.
            return FontSources::standard().installedFamily(script);
        };
        return made;
    }
};

TEST(PdfFontsTest, TheShippedFacesAreLoadedOnceAndTheThemeListsBaseThenScriptFace)
{
    CountingSources counting;
    counting.chineseFamily = u"WenQuanYi Micro Hei"_s;
    PdfFonts fonts(counting.sources());

    // Latin text without a hint has no script, so this call asks for no family and adds nothing to
    // familyLookups.
    EXPECT_EQ(fonts.themeFor(u"Apple pie"_s).families, QStringList { u"Noto Sans"_s });
    EXPECT_EQ(fonts.themeFor(u"\u9EBB\u5A46\u8C46\u8150"_s).families, (QStringList { u"Noto Sans"_s, u"WenQuanYi Micro Hei"_s }));
    EXPECT_EQ(fonts.themeFor(u"\u5BAB\u4FDD\u9E21\u4E01"_s).families, (QStringList { u"Noto Sans"_s, u"WenQuanYi Micro Hei"_s }));
    EXPECT_EQ(counting.assetReads, (std::map<QString, int> { { u"NotoSans-Bold.ttf"_s, 1 }, { u"NotoSans-Regular.ttf"_s, 1 } }));
    // Two Chinese texts but one lookup: a family once found is kept for later documents.
    EXPECT_EQ(counting.familyLookups, 1);
}

TEST(PdfFontsTest, AMissingShippedFaceGivesTheStandardFontsAndIsLookedForAgain)
{
    test::DiagnosticCapture diagnostics;
    CountingSources counting;
    counting.regularMissing = true;
    PdfFonts fonts(counting.sources());

    // The bold face loads here, yet the theme stays empty: Noto Sans is used only when both of its
    // faces are there.
    EXPECT_TRUE(fonts.themeFor(u"Apple pie"_s).families.isEmpty());
    const QStringList lines = diagnostics.linesOf(u"PdfFonts");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(u"[PdfFonts] Noto Sans unavailable: "_s)) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(u"NotoSans-Regular.ttf"_s)) << lines[0].toStdString();

    // The bold face stays held; only the regular one is read again.
    counting.regularMissing = false;
    EXPECT_EQ(fonts.themeFor(u"Apple pie"_s).families, QStringList { u"Noto Sans"_s });
    EXPECT_EQ(counting.assetReads, (std::map<QString, int> { { u"NotoSans-Bold.ttf"_s, 1 }, { u"NotoSans-Regular.ttf"_s, 2 } }));
}

// Here the file is found and read but its bytes are refused as a font. The outcome matches that of
// a missing file: an empty theme and one line naming the face.
TEST(PdfFontsTest, BytesThatAreNoFontGiveTheStandardFonts)
{
    test::DiagnosticCapture diagnostics;
    CountingSources counting;
    counting.boldNoFont = true;
    PdfFonts fonts(counting.sources());

    EXPECT_TRUE(fonts.themeFor(u"Apple pie"_s).families.isEmpty());
    const QStringList lines = diagnostics.linesOf(u"PdfFonts");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(u"[PdfFonts] Noto Sans unavailable: NotoSans-Bold.ttf"_s)) << lines[0].toStdString();
}

TEST(PdfFontsTest, AMissingScriptFaceGivesNoFallbackAndTheNextDocumentLooksAgain)
{
    test::DiagnosticCapture diagnostics;
    CountingSources counting;
    PdfFonts fonts(counting.sources());

    // A missing script face costs only the fallback; the base family stays in the theme, unlike
    // when a shipped face is missing.
    EXPECT_EQ(fonts.themeFor(u"Dumplings"_s, u"zh-TW"_s).families, QStringList { u"Noto Sans"_s });
    EXPECT_EQ(diagnostics.linesOf(u"PdfFonts"), QStringList { u"[PdfFonts] No CjkScript.chinese font (offline?): no such face installed"_s });

    counting.chineseFamily = u"WenQuanYi Micro Hei"_s;
    EXPECT_EQ(fonts.themeFor(u"Dumplings"_s, u"zh-TW"_s).families, (QStringList { u"Noto Sans"_s, u"WenQuanYi Micro Hei"_s }));
    // A lookup that found nothing is not remembered, so the second document asks again and picks
    // up the face. The successful lookup adds no diagnostic line.
    EXPECT_EQ(counting.familyLookups, 2);
    EXPECT_EQ(diagnostics.linesOf(u"PdfFonts").size(), 1);
}

TEST(PdfFontsTest, ThisComputerHasTheShippedFacesAndTheTrueTypeFaceOfEachScript)
{
    for (const char *name : { "NotoSans-Regular.ttf", "NotoSans-Bold.ttf" }) {
        const std::optional<QByteArray> bytes = assets::readBytes(QString(u"assets/fonts/noto_sans/"_s + QString::fromLatin1(name)));
        ASSERT_TRUE(bytes) << name;
        const int id = QFontDatabase::addApplicationFontFromData(*bytes);
        // Qt answers -1 when it cannot load the data; 0 is a valid id.
        ASSERT_GE(id, 0) << name;
        // Regular and bold must report the same family, because the theme names "Noto Sans" once
        // and leaves the choice between them to the weight.
        EXPECT_EQ(QFontDatabase::applicationFontFamilies(id), QStringList { u"Noto Sans"_s }) << name;
    }
    EXPECT_TRUE(assets::exists(u"assets/fonts/noto_sans/OFL.txt"));

    const FontSources standard = FontSources::standard();
    // These three expectations hold only where exactly these families are installed, so the test
    // depends on the computer's fonts.
    EXPECT_EQ(standard.installedFamily(CjkScript::Japanese), u"IPAPGothic"_s);
    EXPECT_EQ(standard.installedFamily(CjkScript::Korean), u"NanumGothic"_s);
    EXPECT_EQ(standard.installedFamily(CjkScript::Chinese), u"WenQuanYi Micro Hei"_s);
}

TEST(PdfFontsTest, ThemeFontsAreUnshapedSoLigaturesDoNotReplaceLetters)
{
    const FontTheme theme { { u"Noto Sans"_s, u"IPAPGothic"_s } };
    const QFont bold = theme.font(16, true);
    EXPECT_EQ(bold.families(), theme.families);
    EXPECT_EQ(bold.pointSizeF(), 16);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    // Shaping may join letters such as the "ffl" in "Waffles" into one glyph. The style strategy
    // is a set of flags, so the one bit is tested rather than the whole value.
    EXPECT_TRUE(bold.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(bold.hintingPreference(), QFont::PreferNoHinting);
    EXPECT_EQ(theme.font(10.5).weight(), QFont::Normal);
    EXPECT_EQ(theme.font(10.5).pointSizeF(), 10.5);
}

// Writes the text in regular and bold in the theme and answers the embedded faces and the copied text.
struct Written
{
    QStringList fonts;
    QString text;
};

// The words are set twice, bold at 16 points and regular at 11, so a Latin text embeds two faces
// and the copied text must hold the words two times. A failed expectation in here does not stop
// the test; the results are then simply empty.
Written writeInTheme(const FontTheme &theme, const QString &words, const QString &path)
{
    PageSetup setup { QPageSize(QPageSize::A4), QMarginsF(40, 40, 40, 40), std::nullopt, {} };
    const auto document = LaidOutDocument::layOut(setup, stack({ text(words, TextStyle { theme.font(16, true) }), text(words, TextStyle { theme.font(11) }) }));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(document->pdf());
    // The tools below open the file by its path, so all bytes must be on disk by now.
    file.close();
    Written written;
    const std::optional<QList<test::pdf::EmbeddedFont>> fonts = test::pdf::pdfFonts(path);
    EXPECT_TRUE(fonts);
    for (const test::pdf::EmbeddedFont &font : fonts.value_or(QList<test::pdf::EmbeddedFont>())) {
        EXPECT_TRUE(font.embedded && font.subset && font.unicode) << qPrintable(font.name);
        // "ABCDEF+NotoSans-Bold": the face without its subset tag.
        written.fonts << font.name.mid(font.name.indexOf(u'+') + 1);
    }
    // Makes the list in a failure message independent of the order in which the tool reports the
    // fonts.
    written.fonts.sort();
    written.text = test::pdf::pdfText(path).value_or(QString());
    return written;
}

TEST(PdfFontsTest, DocumentsEmbedTheShippedFacesAndTheFaceOfTheirScriptAndCopyOutRight)
{
    test::TestFolders folders;
    // One PdfFonts serves every case, so faces loaded for an earlier document are in use for the
    // later ones.
    PdfFonts fonts;
    struct Case
    {
        const char *name;
        QString text;
        std::optional<QString> hint;
        QStringList faces;
    };
    const Case cases[] = {
        { "Latin, with a ligature to avoid", u"Waffles for the office"_s, std::nullopt, { u"NotoSans-Bold"_s, u"NotoSans-Regular"_s } },
        { "Japanese with kana", u"\u65E5\u672C\u306E\u6587\u5B57"_s, std::nullopt, { u"IPAPGothic"_s } },
        { "kanji only, with the hint ja", u"\u65E5\u672C\u6587"_s, u"ja"_s, { u"WenQuanYi Micro Hei"_s } },
        { "Hangul", u"\uAE40\uCE58\uCC0C\uAC1C"_s, std::nullopt, { u"NanumGothic"_s } },
    };
    for (const Case &c : cases) {
        const FontTheme theme = fonts.themeFor(c.text, c.hint);
        const Written written = writeInTheme(theme, c.text, folders.path(QString::fromLatin1(c.name) + u".pdf"));
        for (const QString &face : c.faces) {
            // The spaces are removed from a copy of the family name, so "WenQuanYi Micro Hei" is
            // looked for as "WenQuanYiMicroHei". Comparing only the start allows a style suffix
            // after it. Further embedded faces do not fail the test.
            const bool found = std::any_of(
                written.fonts.cbegin(), written.fonts.cend(), [&face](const QString &name) { return name.startsWith(QString(face).remove(u' ')); });
            EXPECT_TRUE(found) << c.name << ": " << qPrintable(written.fonts.join(u", "));
        }
        // One hit each for the bold and the regular line. A letter that copies out as something
        // else would break a hit and lower the count.
        EXPECT_EQ(written.text.count(c.text), 2) << c.name << ": " << qPrintable(written.text);
    }
}

} // namespace
} // namespace bw::pdf
