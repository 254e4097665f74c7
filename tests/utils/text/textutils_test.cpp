#include "app/utils/text/textutils.h"

#include <gtest/gtest.h>

#include <array>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct TextCase
{
    QString input;
    QString expected;
};

TEST(FoldAccentsTest, LowerCasesAndFoldsLatinLetters)
{
    const TextCase cases[] = {
        { u"Crème brûlée"_s, u"creme brulee"_s },
        { u"CAFÉ"_s, u"cafe"_s },
        { u"Straße"_s, u"strasse"_s },
        { u"naïve"_s, u"naive"_s },
        { u"Hello World 42"_s, u"hello world 42"_s },
        // The characters either side of A to Z stay as they are.
        { u"@AZ[ `az{"_s, u"@az[ `az{"_s },
        { u"Þórr, Æble, Œuf"_s, u"thorr, aeble, oeuf"_s },
        { u"ÅNGSTRÖM"_s, u"angstrom"_s },
        { u"Kırmızı Łódź Čaj"_s, u"kirmizi lodz caj"_s },
        // Other scripts and combining marks are not letters of the table.
        { u"Пельмени 饺子"_s, u"пельмени 饺子"_s },
        { u"Cafe\u0301"_s, u"cafe\u0301"_s },
    };
    for (const TextCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString());
        EXPECT_EQ(foldAccents(testCase.input), testCase.expected);
        EXPECT_EQ(foldLowerCasedAccents(testCase.input.toLower()), testCase.expected);
    }
}

// What a reader that took UTF-8 bytes for Windows-1252 shows: each byte becomes one character, and the
// five bytes the code page leaves undefined become the C1 controls of the same value.
QString misreadAsWindows1252(const QString &text)
{
    // clang-format off
    constexpr std::array<char16_t, 32> high = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    // clang-format on
    QString misread;
    for (const char byte : text.toUtf8()) {
        const auto value = static_cast<unsigned char>(byte);
        misread.append(value >= 0x80 && value <= 0x9F ? QChar(high.at(value - 0x80)) : QChar(char16_t(value)));
    }
    return misread;
}

TEST(RepairMojibakeTest, RestoresTextReadAsWindows1252)
{
    const QString originals[] = {
        u"Crème brûlée – “Quote”"_s,
        u"Jalapeño — 5 € … it’s ‘fine’ • œuf"_s,
        u"Ÿ Š ž ™ ‰ ƒ † ‡ ˆ ˜ ‹ › „ ‚"_s,
    };
    for (const QString &original : originals) {
        SCOPED_TRACE(original.toStdString());
        const QString misread = misreadAsWindows1252(original);
        ASSERT_NE(misread, original);
        EXPECT_EQ(repairMojibake(misread), original);
    }
}

TEST(RepairMojibakeTest, LeavesTextThatIsNoPlainMisreading)
{
    const QString unchanged[] = {
        QString(),
        u"Ã  la carte"_s, // C3 20 is no UTF-8 sequence
        u"Â"_s, // a lead byte without its continuation
        u"Crème – “odd” ✓ ☃"_s, // no marker, however odd the rest
        misreadAsWindows1252(u"Crème"_s) + u" ✓"_s, // ✓ cannot come from a Windows-1252 reading
        misreadAsWindows1252(u"Ã"_s), // repairing leaves as many markers as there were
    };
    for (const QString &text : unchanged) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(repairMojibake(text), text);
    }
}

TEST(RepairMojibakeTest, UndoesOneMisreadingPerCall)
{
    const QString once = misreadAsWindows1252(u"Crème"_s);
    EXPECT_EQ(repairMojibake(misreadAsWindows1252(once)), once);
}

struct TitleCase
{
    QString input;
    bool extractQualifier;
    QString title;
    std::optional<QString> qualifier;
};

TEST(NormalizeTitleTest, CleansTitlesAndSplitsQualifiers)
{
    const TitleCase cases[] = {
        { u"[Quick] Pasta (Vegan)"_s, false, u"Pasta (Vegan)"_s, std::nullopt },
        { u"[Quick] Pasta (Vegan)"_s, true, u"Pasta"_s, u"Vegan"_s },
        { u"Soup (for two)"_s, true, u"Soup"_s, u"For two"_s },
        { u"(for two)"_s, false, u"for two"_s, std::nullopt },
        { u"(for two)"_s, true, u"for two"_s, std::nullopt },
        { u"Cake ()"_s, true, u"Cake ()"_s, std::nullopt },
        { u"Pasta — with sauce"_s, false, u"Pasta - with sauce"_s, std::nullopt },
        { u"  [Tag]   Stew – Winter ( spicy )  "_s, true, u"Stew - Winter"_s, u"Spicy"_s },
        // Nothing left before the qualifier: it becomes the title.
        { u"((for two))"_s, true, u"For two"_s, std::nullopt },
        // A blank qualifier counts as none.
        { u"Cake (   )"_s, true, u"Cake"_s, std::nullopt },
        // Only the last parenthesised part is a qualifier, and only one without inner parentheses.
        { u"Stew (beef) (slow)"_s, true, u"Stew (beef)"_s, u"Slow"_s },
        { u"[] Pasta"_s, false, u"[] Pasta"_s, std::nullopt },
        { u"(A) and (B)"_s, false, u"A) and (B"_s, std::nullopt },
    };
    for (const TitleCase &testCase : cases) {
        SCOPED_TRACE(testCase.input.toStdString() + (testCase.extractQualifier ? " with qualifier" : ""));
        const DisplayTitle result = normalizeTitle(testCase.input, { .extractQualifier = testCase.extractQualifier });
        EXPECT_EQ(result.title, testCase.title);
        EXPECT_EQ(result.qualifier, testCase.qualifier);
    }
}

} // namespace
} // namespace bw
