#include "app/utils/ecmaregexp.h"

#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// How these tests show a group that did not take part (JavaScript's undefined).
const QString Undefined = u"<undefined>"_s;

// The flags as JavaScript writes them after the closing slash.
EcmaFlags flagsOf(QStringView letters)
{
    EcmaFlags flags;
    flags.setFlag(EcmaFlag::IgnoreCase, letters.contains(u'i'));
    flags.setFlag(EcmaFlag::Multiline, letters.contains(u'm'));
    flags.setFlag(EcmaFlag::DotAll, letters.contains(u's'));
    flags.setFlag(EcmaFlag::Unicode, letters.contains(u'u'));
    return flags;
}

// What JavaScript's exec() gives: the match, then each group; empty when nothing matched.
QStringList execArray(const QRegularExpressionMatch &match)
{
    QStringList array;
    for (int group = 0; match.hasMatch() && group <= match.lastCapturedIndex(); ++group) {
        array.append(match.capturedStart(group) < 0 ? Undefined : match.captured(group));
    }
    for (int group = match.lastCapturedIndex() + 1; match.hasMatch() && group <= match.regularExpression().captureCount(); ++group) {
        array.append(Undefined);
    }
    return array;
}

// Each case shows one way PCRE2 on its own matches differently: without the translation it fails.
struct MatchCase
{
    const char *name;
    QStringView pattern;
    QStringView flags;
    QStringView subject;
    QStringList expected; // as execArray()
};

void PrintTo(const MatchCase &matchCase, std::ostream *out)
{
    *out << '/' << matchCase.pattern.toString().toStdString() << '/' << matchCase.flags.toString().toStdString() << " on \""
         << matchCase.subject.toString().toStdString() << '"';
}

class EcmaRegExpMatch : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(EcmaRegExpMatch, FindsWhatJavaScriptFinds)
{
    const MatchCase &matchCase = GetParam();
    const EcmaRegExp regex(matchCase.pattern, flagsOf(matchCase.flags));
    ASSERT_TRUE(regex.isValid()) << regex.errorString().toStdString();
    EXPECT_EQ(execArray(regex.match(matchCase.subject.toString())), matchCase.expected) << "translated: " << regex.regex().pattern().toStdString();
}

std::string caseName(const ::testing::TestParamInfo<MatchCase> &info)
{
    return info.param.name;
}

const MatchCase lineCases[] = {
    { "NoBreakSpaceAndByteOrderMarkAreWhiteSpace", u"\\s+", u"", u"a\u00A0\u2003\uFEFFb", { u"\u00A0\u2003\uFEFF"_s } },
    { "NextLineIsNoWhiteSpace", u"\\s", u"", u"\u0085", {} },
    { "WhiteSpaceJoinsAClass", u"[\\s,]+", u"", u"a,\u3000 b", { u",\u3000 "_s } },
    { "WhiteSpaceInANegatedClass", u"[^\\s]+", u"", u"\u00A0ab\u00A0", { u"ab"_s } },
    { "NonWhiteSpaceInAClass", u"[\\S]+", u"", u"\u1680ab\u0085\u1680", { u"ab\u0085"_s } },
    { "DollarIgnoresAFinalNewline", u"a$", u"", u"a\n", {} },
    { "MultilineDollarBeforeCarriageReturn", u"a$", u"m", u"a\rb", { u"a"_s } },
    { "MultilineCaretAfterLineSeparator", u"^b", u"m", u"a\u2028b", { u"b"_s } },
    { "MultilineCaretAfterCarriageReturn", u"^b", u"m", u"a\rb", { u"b"_s } },
    { "DotStopsAtCarriageReturnAndSeparators", u"a.b", u"", u"a\rb a\u2028b a\u0085b", { u"a\u0085b"_s } },
    { "DotAllTakesLineTerminators", u"a.b", u"s", u"a\nb", { u"a\nb"_s } },
    { "DigitIsAscii", u"\\d+", u"", u"\u0663\uFF1412", { u"12"_s } },
    { "WordIsAscii", u"\\w+", u"", u"\u00E9t\u00E9", { u"t"_s } },
    { "WordBoundaryIsAscii", u"\\bt", u"", u"\u00E9t", { u"t"_s } },
    { "NonBoundaryIsAscii", u"a\\B", u"", u"a\u00E9", {} },
};
INSTANTIATE_TEST_SUITE_P(EcmaLines, EcmaRegExpMatch, ::testing::ValuesIn(lineCases), caseName);

const MatchCase caseCases[] = {
    { "LongSIsNoS", u"s", u"i", u"\u017F", {} },
    { "KelvinSignIsNoK", u"k", u"i", u"\u212A", {} },
    { "ClassRangeLeavesLongSOut", u"[a-z]+", u"i", u"AB\u017FC", { u"AB"_s } },
    { "NegatedClassTakesLongS", u"[^a-z]", u"i", u"A\u017F", { u"\u017F"_s } },
    { "SharpSIsNoCapitalSharpS", u"\u00DF", u"i", u"\u1E9E", {} },
    { "UpperCaseOfMoreThanOneUnitMatchesItselfOnly", u"\u1F80", u"i", u"\u1F88", {} },
    { "FinalSigmaMatchesSigma", u"\u03C3", u"i", u"\u03A3\u03C2", { u"\u03A3"_s } },
    { "BackreferenceIgnoresCase", u"(a)\\1", u"i", u"aA", { u"aA"_s, u"a"_s } },
    { "UnicodeFoldsLongSIntoS", u"s", u"iu", u"\u017F", { u"\u017F"_s } },
    { "UnicodeWordTakesLongSAndKelvinSign", u"\\w+", u"iu", u"\u017F\u212A", { u"\u017F\u212A"_s } },
    { "UnicodeNonWordLeavesLongSOut", u"\\W", u"iu", u"\u017F!", { u"!"_s } },
    { "UnicodeBoundaryKnowsLongS", u"s\\b", u"iu", u"s\u017F s", { u"\u017F"_s } },
    { "UnicodeNegatedClassLeavesOtherCasesOut", u"[^k]", u"iu", u"\u212AKk!", { u"!"_s } },
};
INSTANTIATE_TEST_SUITE_P(EcmaCase, EcmaRegExpMatch, ::testing::ValuesIn(caseCases), caseName);

const MatchCase propertyCases[] = {
    { "LetterByLongName", u"\\p{Letter}+", u"u", u"1ab\u00E9\u4E2D2", { u"ab\u00E9\u4E2D"_s } },
    { "UppercaseLetterByLongName", u"\\p{Uppercase_Letter}", u"u", u"aBc", { u"B"_s } },
    { "GeneralCategoryByPropertyName", u"\\p{General_Category=Decimal_Number}+", u"u", u"x1\u0663", { u"1\u0663"_s } },
    { "GeneralCategoryByShortPropertyName", u"\\p{gc=Lu}", u"u", u"aB", { u"B"_s } },
    { "ScriptByName", u"\\p{Script=Greek}+", u"u", u"a\u03B1\u03B2", { u"\u03B1\u03B2"_s } },
    { "ScriptExtensions", u"\\p{scx=Han}+", u"u", u"a\u4E2D\u3001", { u"\u4E2D\u3001"_s } },
    { "BinaryPropertyByShortName", u"\\p{Alpha}+", u"u", u"1a\u0345b", { u"a\u0345b"_s } },
    { "EmojiProperty", u"\\p{Emoji_Presentation}", u"u", u"a\U0001F600", { u"\U0001F600"_s } },
    { "AssignedProperty", u"\\P{Assigned}", u"u", u"a\u0378", { u"\u0378"_s } },
    { "NegatedPropertyInANegatedClass", u"[^\\P{L}]+", u"u", u"12ab3", { u"ab"_s } },
    { "CodePointEscape", u"\\u{1F600}", u"u", u"x\U0001F600", { u"\U0001F600"_s } },
    { "WithoutUnicodePIsALetter", u"\\p{L}", u"", u"p{L}", { u"p{L}"_s } },
    { "WithoutUnicodeBracesAfterUAreAQuantifier", u"\\u{2}", u"", u"uuu", { u"uu"_s } },
};
INSTANTIATE_TEST_SUITE_P(EcmaProperties, EcmaRegExpMatch, ::testing::ValuesIn(propertyCases), caseName);

const MatchCase escapeCases[] = {
    { "UnicodeEscape", u"\\u0041\\u00e9", u"", u"A\u00E9", { u"A\u00E9"_s } },
    { "SurrogatePairEscape", u"\\uD83D\\uDE00", u"", u"x\U0001F600", { u"\U0001F600"_s } },
    { "IncompleteHexEscapeIsAnX", u"\\x4", u"", u"x4", { u"x4"_s } },
    { "BackslashCWithoutLetterIsABackslash", u"\\c1", u"", u"\\c1", { u"\\c1"_s } },
    { "ControlEscapeInAClassTakesADigit", u"[\\c1]", u"", u"q\u0011", { u"\u0011"_s } },
    { "LettersThatArePcre2Escapes", u"\\a\\e\\Q\\E\\A\\Z\\z\\G\\h\\R\\K\\X\\N", u"", u"aeQEAZzGhRKXN", { u"aeQEAZzGhRKXN"_s } },
    { "LegacyOctalEscapeStopsAt377", u"\\400", u"", u"\u0100 0", { u" 0"_s } },
    { "EightAndNineAreDigits", u"\\8\\9", u"", u"89", { u"89"_s } },
};
INSTANTIATE_TEST_SUITE_P(EcmaEscapes, EcmaRegExpMatch, ::testing::ValuesIn(escapeCases), caseName);

const MatchCase syntaxCases[] = {
    { "EmptyClassMatchesNothing", u"[]", u"", u"abc", {} },
    { "EmptyClassRepeatsToNothing", u"a[]*b", u"", u"ab", { u"ab"_s } },
    { "NegatedEmptyClassMatchesAnything", u"[^]+", u"", u"a\nb", { u"a\nb"_s } },
    { "BracketAfterAnEmptyClassIsOutsideIt", u"[]]", u"", u"]", {} },
    { "BracedWord", u"{foo}", u"", u"{foo}", { u"{foo}"_s } },
    { "QuantifierWithoutMinimum", u"a{,2}", u"", u"a{,2}", { u"a{,2}"_s } },
    { "RangeWithAClassEscapeIsItsParts", u"[\\d-z]+", u"", u"a1-z", { u"1-z"_s } },
    { "LookbehindOnTranslatedWhiteSpace", u"(?<=\\s)\\d+", u"", u"a1\u00A02", { u"2"_s } },
    { "NamedGroupAndReference", u"(?<year>\\d{4})-\\k<year>", u"", u"2024-2024", { u"2024-2024"_s, u"2024"_s } },
    { "NamedReferenceWithoutNamedGroupsIsLiteral", u"\\k<a>", u"", u"k<a>", { u"k<a>"_s } },
};
INSTANTIATE_TEST_SUITE_P(EcmaSyntax, EcmaRegExpMatch, ::testing::ValuesIn(syntaxCases), caseName);

const MatchCase backreferenceCases[] = {
    { "ToAGroup", u"(a)\\1", u"", u"aa", { u"aa"_s, u"a"_s } },
    { "OctalWhenThereAreFewerGroups", u"(a)\\2", u"", u"a\u0002", { u"a\u0002"_s, u"a"_s } },
    { "TwoDigitsReadAsOctalWhenThereAreFewerGroups", u"(a)\\12", u"", u"a\n", { u"a\n"_s, u"a"_s } },
    { "ToALaterGroupMatchesEmpty", u"\\1(a)", u"", u"a", { u"a"_s, u"a"_s } },
    { "ToAGroupThatDidNotMatchMatchesEmpty", u"(a)|\\1b", u"", u"b", { u"b"_s, Undefined } },
};
INSTANTIATE_TEST_SUITE_P(EcmaBackreferences, EcmaRegExpMatch, ::testing::ValuesIn(backreferenceCases), caseName);

// Patterns that JavaScript refuses, or that PCRE2 cannot take, with the error they get.
struct InvalidCase
{
    const char *name;
    QStringView pattern;
    QStringView flags;
    QStringView error;
};

void PrintTo(const InvalidCase &invalidCase, std::ostream *out)
{
    *out << '/' << invalidCase.pattern.toString().toStdString() << '/' << invalidCase.flags.toString().toStdString();
}

class EcmaRegExpInvalid : public ::testing::TestWithParam<InvalidCase>
{
};

TEST_P(EcmaRegExpInvalid, ReportsOnceAndMatchesNothing)
{
    const InvalidCase &invalidCase = GetParam();
    const test::DiagnosticCapture capture;
    const EcmaRegExp regex(invalidCase.pattern, flagsOf(invalidCase.flags));

    EXPECT_FALSE(regex.isValid());
    EXPECT_TRUE(regex.errorString().contains(invalidCase.error)) << regex.errorString().toStdString();
    EXPECT_EQ(capture.linesOf(u"Regex"),
        QStringList { u"[Regex] invalid pattern /"_s + invalidCase.pattern + u'/' + invalidCase.flags + u": "_s + regex.errorString() });
    const QString subject = invalidCase.pattern.toString();
    EXPECT_FALSE(regex.test(subject));
    EXPECT_FALSE(regex.regex().match(subject).hasMatch());
    EXPECT_EQ(regex.replaceAll(subject, u"-"_s), subject);
    EXPECT_EQ(regex.split(subject), QStringList { subject });
}

std::string invalidCaseName(const ::testing::TestParamInfo<InvalidCase> &info)
{
    return info.param.name;
}

const InvalidCase invalidCases[] = {
    { "SecondQuantifier", u"a**", u"", u"nothing to repeat at offset 2" },
    { "PossessiveQuantifier", u"a++", u"", u"nothing to repeat at offset 2" },
    { "QuantifiedAnchor", u"^*", u"", u"nothing to repeat at offset 1" },
    { "QuantifiedLookbehind", u"(?<=a)*", u"", u"nothing to repeat at offset 6" },
    { "Pcre2Comment", u"(?#note)", u"", u"invalid group at offset 0" },
    { "Pcre2InlineFlag", u"(?i)a", u"", u"invalid group at offset 0" },
    { "UnicodeLoneBrace", u"a{", u"u", u"incomplete quantifier at offset 1" },
    { "UnicodeLoneClosingBrace", u"}", u"u", u"lone quantifier brackets at offset 0" },
    { "UnicodeIdentityEscapeOfALetter", u"\\a", u"u", u"invalid escape at offset 0" },
    { "UnicodeReferenceWithoutGroup", u"\\1", u"u", u"invalid escape at offset 0" },
    { "UnicodeRangeWithAClassEscape", u"[\\d-z]", u"u", u"invalid character class at offset 3" },
    { "QuantifierOutOfOrder", u"x{2,1}", u"", u"numbers out of order in {} quantifier at offset 1" },
    { "RangeOutOfOrder", u"[z-a]", u"", u"range out of order in character class at offset 2" },
    { "UnterminatedGroup", u"(a", u"", u"unterminated group at offset 0" },
    { "UnmatchedParenthesis", u"a)", u"", u"unmatched ')' at offset 1" },
    { "UnterminatedClass", u"[a", u"", u"unterminated character class at offset 0" },
    { "BackslashAtTheEnd", u"a\\", u"", u"\\ at end of pattern at offset 1" },
    { "ReferenceToAnUnknownName", u"(?<a>x)\\k<b>", u"", u"invalid named capture referenced at offset 7" },
    { "UnknownProperty", u"\\p{Letters}", u"u", u"invalid property name at offset 0" },
    { "PropertyInAnotherLetterCase", u"\\p{letter}", u"u", u"invalid property name at offset 0" },
    { "PropertyPcre2Lacks", u"\\p{Changes_When_NFKC_Casefolded}", u"u", u"not available in PCRE2 at offset 0" },
    { "UnknownScript", u"\\p{Script=Klingon}", u"u", u"unknown property" },
    { "LoneSurrogate", u"\\uD800", u"", u"unpaired surrogate: text is matched by code points at offset 0" },
    { "UnboundedLookbehind", u"(?<=a+)b", u"", u"lookbehind assertion is not fixed length" },
    { "CountAbovePcre2Limit", u"a{65536}", u"", u"quantifier count above 65535 at offset 1" },
    { "DollarInGroupName", u"(?<a$>x)", u"", u"invalid capture group name at offset 3" },
    { "DuplicateGroupName", u"(?<a>x)|(?<a>y)", u"", u"same name" },
};
INSTANTIATE_TEST_SUITE_P(EcmaRegExp, EcmaRegExpInvalid, ::testing::ValuesIn(invalidCases), invalidCaseName);

TEST(EcmaRegExpReplace, TemplateReferences)
{
    struct Case
    {
        QStringView pattern;
        QStringView replacementTemplate;
        QStringView expected;
    };
    // The match is "2 cups"; group 3 does not take part.
    const QString subject = u"add 2 cups flour"_s;
    const QStringView pattern = u"(\\d+) (?<unit>cups?)(!)?";
    const Case cases[] = {
        { pattern, u"[$&]", u"add [2 cups] flour" },
        { pattern, u"$1", u"add 2 flour" },
        { pattern, u"$<unit>", u"add cups flour" },
        { pattern, u"$$", u"add $ flour" },
        { pattern, u"$3", u"add  flour" },
        { pattern, u"$`", u"add add  flour" },
        { pattern, u"$'", u"add  flour flour" },
        { pattern, u"$0", u"add $0 flour" },
        { pattern, u"$4", u"add $4 flour" },
        { pattern, u"$10", u"add 20 flour" },
        { pattern, u"$01", u"add 2 flour" },
        { pattern, u"$<none>", u"add  flour" },
        { pattern, u"$<unit", u"add $<unit flour" },
        { pattern, u"$", u"add $ flour" },
        { pattern, u"$x", u"add $x flour" },
        { u"(\\d+)", u"$<unit>", u"add $<unit> cups flour" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.replacementTemplate.toString().toStdString());
        EXPECT_EQ(EcmaRegExp(c.pattern).replace(subject, c.replacementTemplate.toString()), c.expected);
    }
}

TEST(EcmaRegExpReplace, FirstOrAllWithACallback)
{
    const EcmaRegExp quantity(u"(\\d+) ?(g|kg)\\b", EcmaFlag::IgnoreCase);
    const auto inGrams = [](const QRegularExpressionMatch &match) -> QString {
        const int factor = match.captured(2).compare(u"kg", Qt::CaseInsensitive) == 0 ? 1000 : 1;
        return QString::number(match.captured(1).toInt() * factor) + u" g"_s;
    };
    const QString subject = u"2 KG flour, 500g sugar"_s;

    EXPECT_EQ(quantity.replace(subject, inGrams), u"2000 g flour, 500g sugar");
    EXPECT_EQ(quantity.replaceAll(subject, inGrams), u"2000 g flour, 500 g sugar");
    EXPECT_EQ(quantity.replaceAll(subject, u"$2:$1"_s), u"KG:2 flour, g:500 sugar");
    EXPECT_EQ(quantity.replace(u"no numbers"_s, inGrams), u"no numbers");
}

TEST(EcmaRegExpReplace, EmptyMatchesStepOneCharacterOn)
{
    struct Case
    {
        QStringView pattern;
        QStringView flags;
        QStringView subject;
        QStringView expected;
    };
    const Case cases[] = {
        { u"x*", u"", u"abc", u"-a-b-c-" },
        // After the empty match at "b" the search goes on after it, not with "b" itself.
        { u"x*|b", u"", u"abc", u"-a-b-c-" },
        { u"a*?", u"", u"aaa", u"-a-a-a-" },
        { u"(?:)", u"u", u"a\U0001F600b", u"-a-\U0001F600-b-" },
        // JavaScript would stop between the halves of the pair here; matching by code points cannot.
        { u"(?:)", u"", u"a\U0001F600b", u"-a-\U0001F600-b-" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern.toString().toStdString() + '/' + c.flags.toString().toStdString());
        EXPECT_EQ(EcmaRegExp(c.pattern, flagsOf(c.flags)).replaceAll(c.subject.toString(), u"-"_s), c.expected);
    }
    EXPECT_EQ(EcmaRegExp(u"a*?").matchAll(u"aaa"_s).size(), 4);
}

TEST(EcmaRegExpSplit, SplicesGroupsAndSkipsEmptySeparators)
{
    struct Case
    {
        QStringView pattern;
        QStringView flags;
        QStringView subject;
        QStringList expected; // Undefined for a group that did not take part
    };
    const Case cases[] = {
        { u",", u"", u"a,b,,c", { u"a"_s, u"b"_s, u""_s, u"c"_s } },
        { u"(,)", u"", u"a,b,,c", { u"a"_s, u","_s, u"b"_s, u","_s, u""_s, u","_s, u"c"_s } },
        { u"(x)?", u"", u"ab", { u"a"_s, Undefined, u"b"_s } },
        { u"\\s*", u"", u"a b  c", { u"a"_s, u"b"_s, u"c"_s } },
        { u"(?:)", u"u", u"a\U0001F600", { u"a"_s, u"\U0001F600"_s } },
        { u"x*", u"", u"", {} },
        { u"a", u"", u"", { u""_s } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern.toString().toStdString() + " on " + c.subject.toString().toStdString());
        QStringList parts = EcmaRegExp(c.pattern, flagsOf(c.flags)).split(c.subject.toString());
        for (QString &part : parts) {
            part = part.isNull() ? Undefined : part;
        }
        EXPECT_EQ(parts, c.expected);
    }
}

TEST(EcmaRegExpText, UnpairedSurrogateDoesNotHideTheRest)
{
    const QString subject = u"a"_s + QChar(0xD800) + u"b1"_s;

    EXPECT_EQ(EcmaRegExp(u"\\d").match(subject).capturedStart(), 3);
    EXPECT_EQ(EcmaRegExp(u"[a-z]").replaceAll(subject, u"-"_s), u"-"_s + QChar(0xD800) + u"-1"_s);
    EXPECT_EQ(EcmaRegExp(u"b").split(subject), (QStringList { u"a"_s + QChar(0xD800), u"1"_s }));
}

// Texts are searched as they are unless they hold a surrogate, wherever it lies: before, inside and
// after the blocks in which the text is scanned for one.
TEST(EcmaRegExpText, UnpairedSurrogateAnywhereIsMatchedAsAReplacementCharacter)
{
    const QString pair = u"\U0001F600"_s;
    for (const qsizetype at : { 0, 1, 31, 32, 33, 63, 64, 100 }) {
        for (const QChar lone : { QChar(0xD800), QChar(0xDC00) }) {
            SCOPED_TRACE("at " + std::to_string(at) + ", " + std::to_string(lone.unicode()));
            const QString subject = QString(at, u'a') + lone + u"b1"_s + pair;
            EXPECT_EQ(EcmaRegExp(u"\\d").match(subject).capturedStart(), at + 2);
            EXPECT_EQ(EcmaRegExp(u"\\uFFFDb").match(subject).capturedStart(), at);
            EXPECT_EQ(EcmaRegExp(u"a*b").match(subject, at).capturedStart(), at + 1);
            // A pair is one character and stays untouched.
            EXPECT_EQ(EcmaRegExp(u"1.$", EcmaFlag::Unicode).match(subject).captured(), u"1"_s + pair);
            EXPECT_EQ(EcmaRegExp(u"b").replaceAll(subject, u"c"_s), QString(at, u'a') + lone + u"c1"_s + pair);
        }
    }
}

TEST(EcmaRegExpText, SearchFromInsideASurrogatePairFindsNothing)
{
    const QString subject = u"x\U0001F600y"_s;
    const test::DiagnosticCapture capture;
    EXPECT_FALSE(EcmaRegExp(u"y").match(subject, 2).hasMatch());
    EXPECT_EQ(EcmaRegExp(u"y").match(subject, 3).capturedStart(), 3);
    EXPECT_EQ(EcmaRegExp(u"y").match(subject, 1).capturedStart(), 3);
}

TEST(EcmaRegExpText, SearchThatHitsAPcre2LimitFindsNothingAndIsReportedOnce)
{
    struct Case
    {
        QStringView pattern;
        QString subject;
    };
    const Case cases[] = {
        // Nested repetition that cannot match: exponential backtracking up to the match limit.
        { u"^(a+)+$", QString(5000, u'a') + u'b' },
        // One remembered alternative per character: the matcher's stack runs out first.
        { u"^(?:(a)|b)*$", QString(200000, u'a') + u'c' },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pattern.toString().toStdString());
        const test::DiagnosticCapture capture;
        const EcmaRegExp regex(c.pattern);
        ASSERT_TRUE(regex.isValid());

        EXPECT_FALSE(regex.test(c.subject));
        EXPECT_FALSE(regex.match(c.subject).hasMatch());
        EXPECT_TRUE(regex.matchAll(c.subject).isEmpty());
        EXPECT_EQ(regex.replaceAll(c.subject, u"-"_s), c.subject);
        EXPECT_EQ(regex.split(c.subject), QStringList { c.subject });

        // Nothing but the one line: no warning of Qt's, and the subject stays out of it.
        ASSERT_EQ(capture.lines().size(), 1) << capture.lines().join(u'\n').toStdString();
        const QString line = capture.linesOf(u"Regex").value(0);
        EXPECT_TRUE(line.contains(u'/' + c.pattern + u'/')) << line.toStdString();
        EXPECT_FALSE(line.contains(c.subject.last(20))) << line.toStdString();
    }
}

const EcmaRegExp &sharedQuantityPattern()
{
    static const EcmaRegExp pattern(u"(\\d+)\\s*(g|kg)\\b", EcmaFlag::IgnoreCase);
    return pattern;
}

TEST(EcmaRegExpThreads, OneStaticPatternServesTwoThreadsAtOnce)
{
    constexpr int rounds = 2000;
    auto work = [](int &matching) {
        for (int round = 0; round < rounds; ++round) {
            matching += sharedQuantityPattern().replaceAll(u"2 kg, 500 G"_s, u"$2:$1"_s) == u"kg:2, G:500";
        }
    };
    int first = 0;
    int second = 0;
    std::thread one(work, std::ref(first));
    std::thread other(work, std::ref(second));
    one.join();
    other.join();

    EXPECT_EQ(first, rounds);
    EXPECT_EQ(second, rounds);
}

} // namespace
} // namespace bw
