/*
 * Runs JavaScript regular expressions on PCRE2 through QRegularExpression. EcmaRegExp's
 * constructor hands the pattern to Translator, which walks it from left to right, gathers
 * characters into CharSet values and writes them as PCRE2 text, or stops with a message and an
 * offset. A pattern refused there or by PCRE2 is replaced by one that matches nothing, so the
 * search methods need no validity check. Subjects are searched with unpaired surrogates replaced
 * one for one, and results are cut from the original subject by the same offsets.
 */
#include "app/utils/ecmaregexp.h"

#include "app/utils/diagnostics.h"

#include <QChar>
#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>
#include <utility>
#include <variant>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

constexpr char32_t MaxCodePoint = 0x10FFFF;
// Lies above MaxCodePoint, so it equals no character of a pattern. The character tests below
// answer no for it, which lets the parsers look past the end without a separate check.
constexpr char32_t EndOfPattern = 0xFFFFFFFF;
// PCRE2 caps the counts of a {n,m} quantifier.
constexpr qsizetype MaxRepeatCount = 65535;

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

bool isAsciiDigit(char32_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isOctalDigit(char32_t c)
{
    return c >= u'0' && c <= u'7';
}

bool isAsciiLetter(char32_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Gives -1 for anything that is no hexadecimal digit, EndOfPattern included; callers test the sign
// before they use the value.
int hexValue(char32_t c)
{
    if (isAsciiDigit(c)) {
        return int(c - u'0');
    }
    if (c >= u'a' && c <= u'f') {
        return int(c - u'a' + 10);
    }
    if (c >= u'A' && c <= u'F') {
        return int(c - u'A' + 10);
    }
    return -1;
}

bool isSyntaxCharacter(char32_t c)
{
    // The bound comes before the cast because char16_t keeps 16 bits: 0x10024 would otherwise be
    // cut to 0x24 and pass for "$".
    return c < 0x80 && QStringView(u"^$\\.*+?()[]{}|").contains(QChar(char16_t(c)));
}

// ---- Sets of code points

struct CodePointRange
{
    // Both ends belong to the range; a single character has first equal to last.
    char32_t first;
    char32_t last;
};

// A set of code points, plus PCRE2 property items (\p{..}, \P{..}) whose members only PCRE2 knows.
struct CharSet
{
    QList<CodePointRange> ranges; // in any order and overlapping until normalize()
    QStringList properties;

    void add(char32_t first, char32_t last)
    {
        ranges.append({ first, last });
    }
    void add(char32_t c)
    {
        add(c, c);
    }
    void add(const CharSet &other)
    {
        ranges += other.ranges;
        properties += other.properties;
    }

    // Sorts and merges the ranges, and leaves out the surrogates: text is matched by code points, in
    // which they never occur, and PCRE2 refuses them in a class.
    void normalize()
    {
        std::sort(ranges.begin(), ranges.end(), [](const CodePointRange &a, const CodePointRange &b) { return a.first < b.first; });
        QList<CodePointRange> merged;
        for (const CodePointRange &range : std::as_const(ranges)) {
            // The + 1 joins neighbours as well as overlaps: 0x30-0x39 and 0x3A become 0x30-0x3A.
            // Comparing with the last merged range is enough because the ranges are sorted by
            // their start.
            if (!merged.isEmpty() && range.first <= merged.last().last + 1) {
                merged.last().last = std::max(merged.last().last, range.last);
            } else {
                merged.append(range);
            }
        }
        ranges.clear();
        for (const CodePointRange &range : std::as_const(merged)) {
            // A range across the surrogates is split in two: 0-0x10FFFF gives 0-0xD7FF and
            // 0xE000-0x10FFFF. A range that lies wholly among them passes neither test and
            // disappears.
            if (range.first < 0xD800) {
                ranges.append({ range.first, std::min<char32_t>(range.last, 0xD7FF) });
            }
            if (range.last > 0xDFFF) {
                ranges.append({ std::max<char32_t>(range.first, 0xE000), range.last });
            }
        }
    }
};

// The complement of a set that has no property items.
CharSet complementOf(CharSet set)
{
    // The walk below collects the gaps between ranges, which works only when they are sorted and
    // do not overlap.
    set.normalize();
    CharSet complement;
    char32_t next = 0;
    // next is the first code point not yet accounted for. For the digits 0x30-0x39 the loop adds
    // 0-0x2F and moves next to 0x3A, and the step after it adds 0x3A up to MaxCodePoint.
    for (const CodePointRange &range : std::as_const(set.ranges)) {
        if (range.first > next) {
            complement.add(next, range.first - 1);
        }
        next = range.last + 1;
    }
    if (next <= MaxCodePoint) {
        complement.add(next, MaxCodePoint);
    }
    // Normalizing the set cut out the surrogates, so they show up here as a gap. This removes them
    // again; without it the complement of everything would be 0xD800-0xDFFF instead of empty, and
    // pcreSet() would miss that case.
    complement.normalize();
    return complement;
}

CharSet digitSet()
{
    CharSet set;
    set.add(u'0', u'9');
    return set;
}

// The word characters of \w: ASCII digits, letters and "_", plus the two folded characters when
// both the Unicode and the ignore-case flag are set.
CharSet wordSet(bool caseFoldedUnicode)
{
    CharSet set = digitSet();
    set.add(u'A', u'Z');
    set.add(u'_');
    set.add(u'a', u'z');
    // Case-insensitive Unicode matching folds these two into the set: LONG S to "s", KELVIN SIGN to "k".
    if (caseFoldedUnicode) {
        set.add(0x017F);
        set.add(0x212A);
    }
    return set;
}

// JavaScript's WhiteSpace and LineTerminator characters.
CharSet whiteSpaceSet()
{
    CharSet set;
    set.add(0x0009, 0x000D);
    set.add(0x0020);
    set.add(0x00A0);
    set.add(0x1680);
    set.add(0x2000, 0x200A);
    set.add(0x2028, 0x2029);
    set.add(0x202F);
    set.add(0x205F);
    set.add(0x3000);
    set.add(0xFEFF);
    return set;
}

CharSet lineTerminatorSet()
{
    CharSet set;
    set.add(0x000A);
    set.add(0x000D);
    set.add(0x2028, 0x2029);
    return set;
}

CharSet everything()
{
    CharSet set;
    set.add(0, MaxCodePoint);
    return set;
}

// ---- Case-insensitive matching without Unicode

// JavaScript's Canonicalize without Unicode: the full upper-case mapping when it is a single code
// unit, except that nothing outside ASCII maps into it. So "ſ" stays apart from "s" and "ᾀ" from "ᾈ",
// where PCRE2's case folding would join them.
char16_t legacyCanonical(char16_t unit)
{
    // A quick way out for the many units without a simple upper-case form, which spares building a
    // string for each of them.
    if (QChar::toUpper(char32_t(unit)) == unit) {
        return unit;
    }
    const QString upper = QString(QChar(unit)).toUpper();
    // The full mapping can be longer than the simple one: U+1F80 has the simple form U+1F88, but
    // its full form takes two units, so the unit stands for itself.
    if (upper.size() != 1) {
        return unit;
    }
    const char16_t canonical = upper.front().unicode();
    // For U+017F the upper case is "S" (0x53), below 0x80, so the unit itself is returned. "a" is
    // below 0x80 to begin with and gives "A".
    return unit >= 0x80 && canonical < 0x80 ? unit : canonical;
}

// The code units that match other ones case-insensitively, with the code units each one matches.
struct LegacyCaseTable
{
    QList<char32_t> cased; // sorted
    QHash<char32_t, QList<char32_t>> equivalents; // including the code unit itself
};

// Groups the 16-bit units by canonical form. Two units match each other case-insensitively when
// they share that form, so each group with at least two members becomes the equivalents of all its
// members.
LegacyCaseTable buildLegacyCaseTable()
{
    QHash<char32_t, QList<char32_t>> byCanonical;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t canonical = legacyCanonical(char16_t(unit));
        // Units that are their own canonical form are left out here, which keeps caseless
        // characters from filling the hash; the next loop adds them back where they have partners.
        if (canonical != unit) {
            byCanonical[canonical].append(unit);
        }
    }
    LegacyCaseTable table;
    for (auto it = byCanonical.begin(); it != byCanonical.end(); ++it) {
        QList<char32_t> members = it.value();
        // "a" was filed under "A", and "A" is its own canonical form, so the group becomes a and
        // A. U+00B5 and U+03BC both go to U+039C, which makes a group of three.
        if (legacyCanonical(char16_t(it.key())) == it.key()) {
            members.append(it.key());
        }
        if (members.size() < 2) {
            continue;
        }
        for (char32_t member : std::as_const(members)) {
            table.cased.append(member);
            table.equivalents.insert(member, members);
        }
    }
    // The hash is walked in no particular order, while legacyCaseClosure() does a binary search in
    // this list.
    std::sort(table.cased.begin(), table.cased.end());
    return table;
}

const LegacyCaseTable &legacyCaseTable()
{
    // Building the table visits 65536 units, so it happens once, on first use; the language
    // guarantees that concurrent first calls wait for the one initialization.
    static const LegacyCaseTable table = buildLegacyCaseTable();
    return table;
}

// Every code point that matches a member of the set case-insensitively, without Unicode. The matching
// itself is then case-sensitive, which keeps PCRE2's wider case folding out.
CharSet legacyCaseClosure(CharSet set)
{
    set.normalize();
    const LegacyCaseTable &table = legacyCaseTable();
    // The additions go to a copy, because the ranges of the set itself are being walked.
    CharSet closure = set;
    for (const CodePointRange &range : std::as_const(set.ranges)) {
        // Jumps to the first cased unit in the range and stops behind its end, so a wide range
        // costs no more than the cased units it holds. For a-c it finds a, b and c, and the
        // closure becomes A-C and a-c.
        for (auto it = std::lower_bound(table.cased.cbegin(), table.cased.cend(), range.first); it != table.cased.cend() && *it <= range.last; ++it) {
            for (char32_t equivalent : table.equivalents.value(*it)) {
                closure.add(equivalent);
            }
        }
    }
    closure.normalize();
    return closure;
}

// ---- Writing PCRE2

// One code point, in a class or outside one. Outside ASCII it is spelled out, so that a diagnostic
// never shows a look-alike (KELVIN SIGN for "K") or an invisible character.
QString pcreCodePoint(char32_t c)
{
    // Letters and digits must stay bare, since a backslash would give them a meaning: "\d" is a
    // class, not the letter d.
    if (isAsciiLetter(c) || isAsciiDigit(c) || c == u' ' || c == u'_') {
        return QString(QChar(char16_t(c)));
    }
    // PCRE2 reads a backslash before ASCII punctuation as that literal character, inside a class
    // and outside. Escaping all of it means that no caller has to know which characters are
    // special where.
    if (c > 0x20 && c < 0x7F) {
        return QString(QChar(u'\\')) + QChar(char16_t(c));
    }
    switch (c) {
    case u'\t':
        return u"\\t"_s;
    case u'\n':
        return u"\\n"_s;
    case u'\r':
        return u"\\r"_s;
    default:
        // The braces end the number, so a digit that follows in the output is not read as part of
        // it. U+00E9 becomes \x{E9}.
        return u"\\x{"_s + QString::number(uint(c), 16).toUpper() + u'}';
    }
}

// The text between the brackets of a class, for a normalized set: A-C is written "A-C", the pair
// A-B as "AB" without a dash, and a single character once. Property items follow the ranges.
QString pcreClassBody(const CharSet &set)
{
    QString body;
    for (const CodePointRange &range : set.ranges) {
        body += pcreCodePoint(range.first);
        if (range.last > range.first + 1) {
            body += u'-';
        }
        if (range.last > range.first) {
            body += pcreCodePoint(range.last);
        }
    }
    return body + set.properties.join(QString());
}

// A set as one PCRE2 atom. [] and [^] are resolved here: PCRE2 reads a "]" right after "[" or "[^" as
// a literal. A set is written as a negated class when that is shorter, unless keepNegation: PCRE2's
// case-insensitive matching widens a class by case before negating it, so a negated class written as
// its complement would take back the other case forms of what it leaves out.
QString pcreSet(CharSet set, bool negated, bool keepNegation = false)
{
    // The tests below for an empty set, a full one and a single character count ranges, so the set
    // has to be in its merged form.
    set.normalize();
    if (set.properties.isEmpty()) {
        CharSet complement = complementOf(set);
        if (set.ranges.isEmpty() || complement.ranges.isEmpty()) {
            // An empty set that is not negated and a full set that is negated can match nothing,
            // which "(?!)" expresses. The other two combinations match any character, and "(?s:.)"
            // includes line breaks whatever the options are.
            return set.ranges.isEmpty() != negated ? u"(?!)"_s : u"(?s:.)"_s;
        }
        if (!keepNegation) {
            // First makes set the characters that really match, then picks the form with fewer
            // ranges. For "." the three ranges of the line terminators stand against five of their
            // complement, so it is written as the negated class [^\n\r\x{2028}\x{2029}].
            if (negated) {
                std::swap(set, complement);
            }
            negated = complement.ranges.size() < set.ranges.size();
            if (negated) {
                std::swap(set, complement);
            }
        }
        // One character needs no brackets, which keeps ordinary literals readable in the
        // translated pattern.
        if (!negated && set.ranges.size() == 1 && set.ranges.front().first == set.ranges.front().last) {
            return pcreCodePoint(set.ranges.front().first);
        }
    } else if (!negated && set.ranges.isEmpty() && set.properties.size() == 1) {
        return set.properties.front();
    }
    return (negated ? u"[^"_s : u"["_s) + pcreClassBody(set) + u']';
}

// ---- Unicode properties

struct GeneralCategory
{
    QStringView shortName;
    QStringView longName;
    QStringView alias;
};

// The General_Category values and their aliases; PCRE2 knows only the short names.
constexpr std::array GeneralCategories {
    GeneralCategory { u"C", u"Other", u"" },
    GeneralCategory { u"Cc", u"Control", u"cntrl" },
    GeneralCategory { u"Cf", u"Format", u"" },
    GeneralCategory { u"Cn", u"Unassigned", u"" },
    GeneralCategory { u"Co", u"Private_Use", u"" },
    GeneralCategory { u"Cs", u"Surrogate", u"" },
    GeneralCategory { u"L", u"Letter", u"" },
    GeneralCategory { u"LC", u"Cased_Letter", u"" },
    GeneralCategory { u"Ll", u"Lowercase_Letter", u"" },
    GeneralCategory { u"Lm", u"Modifier_Letter", u"" },
    GeneralCategory { u"Lo", u"Other_Letter", u"" },
    GeneralCategory { u"Lt", u"Titlecase_Letter", u"" },
    GeneralCategory { u"Lu", u"Uppercase_Letter", u"" },
    GeneralCategory { u"M", u"Mark", u"Combining_Mark" },
    GeneralCategory { u"Mc", u"Spacing_Mark", u"" },
    GeneralCategory { u"Me", u"Enclosing_Mark", u"" },
    GeneralCategory { u"Mn", u"Nonspacing_Mark", u"" },
    GeneralCategory { u"N", u"Number", u"" },
    GeneralCategory { u"Nd", u"Decimal_Number", u"digit" },
    GeneralCategory { u"Nl", u"Letter_Number", u"" },
    GeneralCategory { u"No", u"Other_Number", u"" },
    GeneralCategory { u"P", u"Punctuation", u"punct" },
    GeneralCategory { u"Pc", u"Connector_Punctuation", u"" },
    GeneralCategory { u"Pd", u"Dash_Punctuation", u"" },
    GeneralCategory { u"Pe", u"Close_Punctuation", u"" },
    GeneralCategory { u"Pf", u"Final_Punctuation", u"" },
    GeneralCategory { u"Pi", u"Initial_Punctuation", u"" },
    GeneralCategory { u"Po", u"Other_Punctuation", u"" },
    GeneralCategory { u"Ps", u"Open_Punctuation", u"" },
    GeneralCategory { u"S", u"Symbol", u"" },
    GeneralCategory { u"Sc", u"Currency_Symbol", u"" },
    GeneralCategory { u"Sk", u"Modifier_Symbol", u"" },
    GeneralCategory { u"Sm", u"Math_Symbol", u"" },
    GeneralCategory { u"So", u"Other_Symbol", u"" },
    GeneralCategory { u"Z", u"Separator", u"" },
    GeneralCategory { u"Zl", u"Line_Separator", u"" },
    GeneralCategory { u"Zp", u"Paragraph_Separator", u"" },
    GeneralCategory { u"Zs", u"Space_Separator", u"" },
};

struct BinaryProperty
{
    QStringView longName;
    QStringView shortName;
};

// The binary properties JavaScript allows; PCRE2 10.42 knows them by these long names, except the
// three handled apart in binaryPropertyItem().
constexpr std::array BinaryProperties {
    BinaryProperty { u"ASCII", u"ASCII" },
    BinaryProperty { u"ASCII_Hex_Digit", u"AHex" },
    BinaryProperty { u"Alphabetic", u"Alpha" },
    BinaryProperty { u"Any", u"Any" },
    BinaryProperty { u"Assigned", u"Assigned" },
    BinaryProperty { u"Bidi_Control", u"Bidi_C" },
    BinaryProperty { u"Bidi_Mirrored", u"Bidi_M" },
    BinaryProperty { u"Case_Ignorable", u"CI" },
    BinaryProperty { u"Cased", u"Cased" },
    BinaryProperty { u"Changes_When_Casefolded", u"CWCF" },
    BinaryProperty { u"Changes_When_Casemapped", u"CWCM" },
    BinaryProperty { u"Changes_When_Lowercased", u"CWL" },
    BinaryProperty { u"Changes_When_NFKC_Casefolded", u"CWKCF" },
    BinaryProperty { u"Changes_When_Titlecased", u"CWT" },
    BinaryProperty { u"Changes_When_Uppercased", u"CWU" },
    BinaryProperty { u"Dash", u"Dash" },
    BinaryProperty { u"Default_Ignorable_Code_Point", u"DI" },
    BinaryProperty { u"Deprecated", u"Dep" },
    BinaryProperty { u"Diacritic", u"Dia" },
    BinaryProperty { u"Emoji", u"Emoji" },
    BinaryProperty { u"Emoji_Component", u"EComp" },
    BinaryProperty { u"Emoji_Modifier", u"EMod" },
    BinaryProperty { u"Emoji_Modifier_Base", u"EBase" },
    BinaryProperty { u"Emoji_Presentation", u"EPres" },
    BinaryProperty { u"Extended_Pictographic", u"ExtPict" },
    BinaryProperty { u"Extender", u"Ext" },
    BinaryProperty { u"Grapheme_Base", u"Gr_Base" },
    BinaryProperty { u"Grapheme_Extend", u"Gr_Ext" },
    BinaryProperty { u"Hex_Digit", u"Hex" },
    BinaryProperty { u"IDS_Binary_Operator", u"IDSB" },
    BinaryProperty { u"IDS_Trinary_Operator", u"IDST" },
    BinaryProperty { u"ID_Continue", u"IDC" },
    BinaryProperty { u"ID_Start", u"IDS" },
    BinaryProperty { u"Ideographic", u"Ideo" },
    BinaryProperty { u"Join_Control", u"Join_C" },
    BinaryProperty { u"Logical_Order_Exception", u"LOE" },
    BinaryProperty { u"Lowercase", u"Lower" },
    BinaryProperty { u"Math", u"Math" },
    BinaryProperty { u"Noncharacter_Code_Point", u"NChar" },
    BinaryProperty { u"Pattern_Syntax", u"Pat_Syn" },
    BinaryProperty { u"Pattern_White_Space", u"Pat_WS" },
    BinaryProperty { u"Quotation_Mark", u"QMark" },
    BinaryProperty { u"Radical", u"Radical" },
    BinaryProperty { u"Regional_Indicator", u"RI" },
    BinaryProperty { u"Sentence_Terminal", u"STerm" },
    BinaryProperty { u"Soft_Dotted", u"SD" },
    BinaryProperty { u"Terminal_Punctuation", u"Term" },
    BinaryProperty { u"Unified_Ideograph", u"UIdeo" },
    BinaryProperty { u"Uppercase", u"Upper" },
    BinaryProperty { u"Variation_Selector", u"VS" },
    BinaryProperty { u"White_Space", u"space" },
    BinaryProperty { u"XID_Continue", u"XIDC" },
    BinaryProperty { u"XID_Start", u"XIDS" },
};

// Builds \p{..} or \P{..}; the capital letter carries the negation.
QString propertyItem(bool negated, QStringView name)
{
    return (negated ? u"\\P{"_s : u"\\p{"_s) + name + u'}';
}

std::optional<QString> generalCategoryItem(bool negated, QStringView value)
{
    for (const GeneralCategory &category : GeneralCategories) {
        // The alias is compared only where there is one. Otherwise an empty value, as in \p{gc=},
        // would equal the empty alias of the first category.
        if (value == category.shortName || value == category.longName || (!category.alias.isEmpty() && value == category.alias)) {
            // The result uses the short name, so Lowercase_Letter becomes \p{Ll}. Cased letters
            // are the exception, since PCRE2 writes that group as L&.
            return propertyItem(negated, category.shortName == u"LC" ? u"L&" : category.shortName);
        }
    }
    return std::nullopt;
}

// An empty optional for a name that is no binary property; an empty item for one PCRE2 lacks.
std::optional<QString> binaryPropertyItem(bool negated, QStringView name)
{
    // Accepts either name, exactly as spelled, case included; the long one is what gets written.
    const auto property = std::find_if(BinaryProperties.cbegin(), BinaryProperties.cend(), [name](const BinaryProperty &candidate) {
        return name == candidate.longName || name == candidate.shortName;
    });
    if (property == BinaryProperties.cend()) {
        return std::nullopt;
    }
    if (property->longName == u"Assigned") {
        // Assigned is the opposite of the category Cn, so the negation flips: \p{Assigned} becomes
        // \P{Cn} and \P{Assigned} becomes \p{Cn}.
        return propertyItem(!negated, u"Cn");
    }
    if (property->longName == u"Changes_When_NFKC_Casefolded") {
        // parseProperty() tells this empty item from an unknown name and reports it with its own
        // message.
        return QString();
    }
    return propertyItem(negated, property->longName);
}

// Checks the spelling of a script name, not whether the script exists. An unknown script is left
// for PCRE2 to refuse, which EcmaRegExp's constructor then reports as a compile error.
bool isPropertyValueName(QStringView value)
{
    return !value.isEmpty()
        && std::all_of(value.cbegin(), value.cend(), [](QChar c) { return isAsciiLetter(c.unicode()) || isAsciiDigit(c.unicode()) || c == u'_'; });
}

// ---- The translator

// What the translation needs to know about the whole pattern before it starts: a \1 or \k<name> may
// refer to a group further on.
struct PatternOutline
{
    int captureCount = 0;
    QStringList groupNames;
};

// Counts the capture groups and collects their names in one scan. "(a)(?:b)(?<n>c)" gives two
// groups and the name n. It checks no syntax; that is left to Translator.
PatternOutline outlineOf(QStringView pattern)
{
    PatternOutline outline;
    bool inClass = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\') {
            // Skips the escaped character, so that "\(" opens no group and "\]" ends no class.
            ++i;
        } else if (inClass) {
            // Inside a class a "(" is an ordinary character and must not be counted.
            inClass = c != u']';
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u'(') {
            const QStringView rest = pattern.sliced(i + 1);
            if (!rest.startsWith(u'?')) {
                ++outline.captureCount;
            } else if (rest.startsWith(u"?<") && !rest.startsWith(u"?<=") && !rest.startsWith(u"?<!")) {
                ++outline.captureCount;
                const QStringView name = rest.sliced(2);
                // Without a ">" the index is -1 and the name becomes empty; parseGroupName() turns
                // such a group down later.
                outline.groupNames.append(name.first(std::max<qsizetype>(name.indexOf(u'>'), 0)).toString());
            }
        }
    }
    return outline;
}

enum class GroupKind { Capture, NonCapture, Lookahead, Lookbehind };

// A group not yet closed. The kind decides what its ")" permits, and the offset of its "(" serves
// the message when it stays open.
struct OpenGroup
{
    GroupKind kind;
    qsizetype offset;
};

// A class atom is a single code point, which can start or end a range, or a class escape such as \d.
using ClassAtom = std::variant<char32_t, CharSet>;

// Rewrites one pattern in a single pass. Each step reads at m_position and appends to m_output;
// the open groups are kept on a list instead of the call stack, so deep nesting causes no
// recursion. A step that returns false or nothing for an error has recorded it with fail(). The
// object holds a view of the pattern, whose text has to outlive it.
class Translator
{
public:
    Translator(QStringView pattern, EcmaFlags flags)
        : m_pattern(pattern)
        , m_unicode(flags.testFlag(EcmaFlag::Unicode))
        , m_ignoreCase(flags.testFlag(EcmaFlag::IgnoreCase))
        , m_multiline(flags.testFlag(EcmaFlag::Multiline))
        , m_dotAll(flags.testFlag(EcmaFlag::DotAll))
        , m_outline(outlineOf(pattern))
    {
    }

    EcmaTranslation translate()
    {
        while (!atEnd()) {
            if (!translateTerm()) {
                // No partial output is handed out: on an error the pattern is empty and the
                // message and offset are set.
                return { QString(), m_error, m_errorOffset };
            }
        }
        if (!m_openGroups.isEmpty()) {
            // The last entry is the innermost open group: for "(a(b" the offset is 2.
            return { QString(), u"unterminated group"_s, m_openGroups.last().offset };
        }
        // With Unicode, PCRE2's case folding is JavaScript's; without, legacyCaseClosure() does the work.
        return { m_ignoreCase && m_unicode ? u"(?i)"_s + m_output : m_output, QString(), -1 };
    }

private:
    bool atEnd() const
    {
        return m_position >= m_pattern.size();
    }

    // Reads one UTF-16 code unit, not a code point, relative to the current position. There is no
    // check below zero, so a negative distance is allowed only after at least that many units were
    // consumed.
    char32_t peek(qsizetype ahead = 0) const
    {
        const qsizetype index = m_position + ahead;
        return index < m_pattern.size() ? m_pattern[index].unicode() : EndOfPattern;
    }

    bool consume(char16_t expected)
    {
        if (peek() != expected) {
            return false;
        }
        ++m_position;
        return true;
    }

    // Records the error and returns false, so a step with a bool result can return the call
    // directly; those with an optional result return nothing after it.
    bool fail(const QString &message, qsizetype offset)
    {
        m_error = message;
        m_errorOffset = offset;
        return false;
    }

    // The case in which the translation itself lists the case forms, as opposed to the leading
    // "(?i)" used with Unicode.
    bool legacyIgnoreCase() const
    {
        return m_ignoreCase && !m_unicode;
    }

    // Appends something a quantifier may follow. Its counterpart emitAssertion() forbids one, and
    // translateQuantifier() looks at the flag both set.
    void emitAtom(const QString &pcre)
    {
        m_output += pcre;
        m_canQuantify = true;
    }

    void emitAssertion(const QString &pcre)
    {
        m_output += pcre;
        m_canQuantify = false;
    }

    void emitCodePoint(char32_t c)
    {
        CharSet set;
        set.add(c);
        // Without Unicode but ignoring case, "k" becomes the class [Kk]; with Unicode it stays "k"
        // and the leading "(?i)" does the rest.
        emitAtom(pcreSet(legacyIgnoreCase() ? legacyCaseClosure(set) : set, false));
    }

    // Handles one term at the current position. Each path consumes at least one code unit or
    // records an error, so translate()'s loop comes to an end.
    bool translateTerm()
    {
        const char32_t c = peek();
        switch (c) {
        case u'|':
            ++m_position;
            // Counts as an assertion because a quantifier right after "|" has nothing to repeat.
            emitAssertion(u"|"_s);
            return true;
        case u'(':
            return translateGroupOpening();
        case u')':
            return translateGroupClosing();
        case u'*':
        case u'+':
        case u'?':
        case u'{':
            return translateQuantifier();
        case u'^':
            ++m_position;
            // Multiline reads as "not preceded by something other than a line terminator", which
            // also holds at the very start of the text. Otherwise "\A" ties the match to the start
            // whatever options are in force.
            emitAssertion(m_multiline ? u"(?<!"_s + pcreSet(lineTerminatorSet(), true) + u')' : u"\\A"_s);
            return true;
        case u'$':
            ++m_position;
            // The mirror image of "^". Without multiline it has to be "\z", since "$" in PCRE2
            // also matches before a final line break and JavaScript's does not.
            emitAssertion(m_multiline ? u"(?!"_s + pcreSet(lineTerminatorSet(), true) + u')' : u"\\z"_s);
            return true;
        case u'.':
            ++m_position;
            // JavaScript's "." leaves out four line terminators, while PCRE2's leaves out its
            // configured newline, so the set is spelled out.
            emitAtom(m_dotAll ? pcreSet(everything(), false) : pcreSet(lineTerminatorSet(), true));
            return true;
        case u'[':
            return translateClass();
        case u'\\':
            return translateAtomEscape();
        case u']':
        case u'}':
            if (m_unicode) {
                return fail(u"lone quantifier brackets"_s, m_position);
            }
            ++m_position;
            emitCodePoint(c);
            return true;
        default: {
            const std::optional<char32_t> literal = parseSourceCodePoint();
            if (literal) {
                emitCodePoint(*literal);
            }
            return literal.has_value();
        }
        }
    }

    // The unnamed openings are written alike in both dialects and are copied through. The tests
    // run from the longer prefixes to the shorter: "(?<=" and "(?<!" must be recognized before
    // "(?<", or they would be taken for named groups.
    bool translateGroupOpening()
    {
        const qsizetype start = m_position;
        const QStringView rest = m_pattern.sliced(start);
        auto open = [&](GroupKind kind, qsizetype length) {
            m_openGroups.append({ kind, start });
            m_output += rest.first(length);
            m_position += length;
            m_canQuantify = false;
            return true;
        };
        if (!rest.startsWith(u"(?")) {
            return open(GroupKind::Capture, 1);
        }
        if (rest.startsWith(u"(?:")) {
            return open(GroupKind::NonCapture, 3);
        }
        if (rest.startsWith(u"(?=") || rest.startsWith(u"(?!")) {
            return open(GroupKind::Lookahead, 3);
        }
        if (rest.startsWith(u"(?<=") || rest.startsWith(u"(?<!")) {
            // Counted rather than flagged because lookbehinds can nest, and other groups may lie
            // between; emitBackreference() asks whether any is open.
            ++m_lookbehindDepth;
            return open(GroupKind::Lookbehind, 4);
        }
        if (rest.startsWith(u"(?<")) {
            m_position += 3;
            // The position already stands behind "(?<", where parseGroupName() starts, while start
            // still points at the "(" for the group's entry.
            const std::optional<QString> name = parseGroupName();
            if (!name) {
                return false;
            }
            m_openGroups.append({ GroupKind::Capture, start });
            m_output += u"(?<"_s + *name + u'>';
            m_canQuantify = false;
            return true;
        }
        // Refuses forms such as "(?>" that PCRE2 would accept with a meaning of its own.
        return fail(u"invalid group"_s, start);
    }

    bool translateGroupClosing()
    {
        // A ")" with no open group is an error with or without Unicode, unlike a lone "]".
        if (m_openGroups.isEmpty()) {
            return fail(u"unmatched ')'"_s, m_position);
        }
        ++m_position;
        const GroupKind kind = m_openGroups.takeLast().kind;
        if (kind == GroupKind::Lookbehind) {
            --m_lookbehindDepth;
        }
        m_output += u')';
        // Without Unicode, a lookahead may take a quantifier; a lookbehind never.
        m_canQuantify = kind == GroupKind::Capture || kind == GroupKind::NonCapture || (kind == GroupKind::Lookahead && !m_unicode);
        return true;
    }

    // After "(?<" or "\k<": the name and its ">".
    std::optional<QString> parseGroupName()
    {
        const qsizetype start = m_position;
        const qsizetype end = m_pattern.indexOf(u'>', start);
        // A missing ">" leaves the name empty, so the check below covers that case too.
        const QStringView name = end < 0 ? QStringView() : m_pattern.sliced(start, end - start);
        const bool valid
            = !name.isEmpty() && !name.front().isDigit() && std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; });
        if (!valid) {
            fail(u"invalid capture group name"_s, start);
            return std::nullopt;
        }
        m_position = end + 1;
        return name.toString();
    }

    // Translates *, +, ? or a braced count together with a lazy "?". The flag m_canQuantify, set
    // by the term before, decides whether there is something to repeat.
    bool translateQuantifier()
    {
        const qsizetype start = m_position;
        QString quantifier;
        if (peek() == u'{') {
            const std::optional<QString> braced = parseBracedQuantifier();
            if (!braced) {
                // An empty result has two meanings: with m_error set the counts were wrong,
                // without it the braces form no quantifier.
                if (!m_error.isEmpty()) {
                    return false;
                }
                if (m_unicode) {
                    return fail(u"incomplete quantifier"_s, start);
                }
                // Without Unicode a "{" that starts no quantifier is a literal one.
                ++m_position;
                emitCodePoint(u'{');
                return true;
            }
            quantifier = *braced;
        } else {
            quantifier = m_pattern.sliced(m_position++, 1).toString();
        }
        // Checked after the braces have been parsed, because a literal "{" is allowed where
        // nothing can be repeated.
        if (!m_canQuantify) {
            return fail(u"nothing to repeat"_s, start);
        }
        if (consume(u'?')) {
            quantifier += u'?';
        }
        m_output += quantifier;
        // A second quantifier would be an error in JavaScript, but a possessive one to PCRE2.
        m_canQuantify = false;
        return true;
    }

    // At "{": the quantifier in PCRE2 form, or nothing (with the position unchanged) when the braces
    // do not form one. Fails with an error for counts out of order or beyond PCRE2's limit.
    std::optional<QString> parseBracedQuantifier()
    {
        const qsizetype start = m_position;
        qsizetype index = m_position + 1;
        auto count = [&]() -> std::optional<qsizetype> {
            const qsizetype first = index;
            qsizetype value = 0;
            while (index < m_pattern.size() && isAsciiDigit(m_pattern[index].unicode())) {
                // Stops growing at 65536, one above the limit, so that a count of any length
                // cannot overflow and is still seen as too large.
                value = std::min(value * 10 + (m_pattern[index].unicode() - u'0'), MaxRepeatCount + 1);
                ++index;
            }
            return index > first ? std::optional(value) : std::nullopt;
        };
        const std::optional<qsizetype> min = count();
        // A missing first count makes "{,5}" no quantifier.
        if (!min) {
            return std::nullopt;
        }
        // "{2}" leaves max equal to min. After a comma max is read anew and is empty for "{2,}",
        // which stands for no upper limit.
        std::optional<qsizetype> max = min;
        const bool hasComma = index < m_pattern.size() && m_pattern[index] == u',';
        if (hasComma) {
            ++index;
            max = count();
        }
        if (index >= m_pattern.size() || m_pattern[index] != u'}') {
            return std::nullopt;
        }
        // The position moves only now that the closing brace is found, so the returns above leave
        // it at the "{" for the caller.
        m_position = index + 1;
        if (*min > MaxRepeatCount || (max && *max > MaxRepeatCount)) {
            fail(u"quantifier count above 65535"_s, start);
            return std::nullopt;
        }
        if (max && *max < *min) {
            fail(u"numbers out of order in {} quantifier"_s, start);
            return std::nullopt;
        }
        if (!hasComma) {
            // Written from the numbers, not copied, so "{02}" comes out as "{2}".
            return u"{%1}"_s.arg(*min);
        }
        return max ? u"{%1,%2}"_s.arg(*min).arg(*max) : u"{%1,}"_s.arg(*min);
    }

    // Translates an escape outside a class. Sets, assertions, properties and references are tried
    // first; what remains stands for a single character and goes through parseCharacterEscape().
    bool translateAtomEscape()
    {
        const qsizetype start = m_position++;
        const char32_t c = peek();
        if (c == EndOfPattern) {
            return fail(u"\\ at end of pattern"_s, start);
        }
        switch (c) {
        case u'd':
        case u'D':
        case u'w':
        case u'W':
        case u's':
        case u'S':
            ++m_position;
            // For \D, \W and \S classEscapeSet() already returns the complement, so no negation is
            // passed on.
            emitAtom(pcreSet(classEscapeSet(c), false));
            return true;
        case u'b':
        case u'B':
            ++m_position;
            emitWordBoundary(c == u'b');
            return true;
        case u'p':
        case u'P':
            if (m_unicode) {
                return translateProperty();
            }
            // Without Unicode "\p" has no special meaning and ends up as the letter p.
            break;
        case u'k':
            // Without Unicode, and with no named group anywhere in the pattern, "\k" is just the
            // letter k.
            if (m_unicode || !m_outline.groupNames.isEmpty()) {
                return translateNamedBackreference(start);
            }
            break;
        default:
            // With Unicode a number above the group count ends as an invalid escape; without it
            // the digits are read again as an octal escape.
            if (c >= u'1' && c <= u'9' && translateBackreference()) {
                return true;
            }
            break;
        }
        const std::optional<char32_t> escaped = parseCharacterEscape(false);
        if (escaped) {
            emitCodePoint(*escaped);
        }
        return escaped.has_value();
    }

    void emitWordBoundary(bool boundary)
    {
        // PCRE2's \b and \B are already ASCII-only without Unicode properties; the Unicode
        // case-insensitive word characters are not, so they are spelled out.
        if (!(m_unicode && m_ignoreCase)) {
            emitAssertion(boundary ? u"\\b"_s : u"\\B"_s);
            return;
        }
        const QString word = pcreSet(wordSet(true), false);
        const QString wordBefore = u"(?<="_s + word + u')';
        const QString noWordBefore = u"(?<!"_s + word + u')';
        const QString wordAfter = u"(?="_s + word + u')';
        const QString noWordAfter = u"(?!"_s + word + u')';
        // A boundary has a word character on exactly one side; "\B" has one on both sides or on
        // neither. The outer group keeps the alternation from spreading into the surrounding
        // pattern.
        emitAssertion(boundary ? u"(?:"_s + wordBefore + noWordAfter + u'|' + noWordBefore + wordAfter + u')'
                               : u"(?:"_s + wordBefore + wordAfter + u'|' + noWordBefore + noWordAfter + u')');
    }

    CharSet classEscapeSet(char32_t letter) const
    {
        CharSet set;
        switch (letter) {
        case u'd':
        case u'D':
            set = digitSet();
            break;
        case u'w':
        case u'W':
            set = wordSet(m_unicode && m_ignoreCase);
            break;
        default:
            set = whiteSpaceSet();
            break;
        }
        // The capital letter of a pair names the complement. The sets above hold no property
        // items, as complementOf() requires.
        return QChar::isUpper(letter) ? complementOf(set) : set;
    }

    // At the digits of \1..: a backreference when there are that many groups. Otherwise nothing is
    // consumed, for the legacy octal and identity escapes without Unicode.
    bool translateBackreference()
    {
        qsizetype index = m_position;
        qsizetype number = 0;
        // Reading stops as soon as the number exceeds the group count, which also rules out an
        // overflow. With three groups "\12" reaches 12 and is refused;
        // parseDecimalCharacterEscape() then reads the same digits as octal 1 * 8 + 2 = 10, a line
        // feed.
        while (index < m_pattern.size() && isAsciiDigit(m_pattern[index].unicode()) && number <= m_outline.captureCount) {
            number = number * 10 + (m_pattern[index].unicode() - u'0');
            ++index;
        }
        if (number > m_outline.captureCount) {
            return false;
        }
        m_position = index;
        // The braced form ends the number, so a literal digit after the reference stays separate.
        emitBackreference(QString::number(number), u"\\g{%1}"_s.arg(number));
        return true;
    }

    bool translateNamedBackreference(qsizetype start)
    {
        ++m_position;
        if (!consume(u'<')) {
            return fail(u"invalid named reference"_s, start);
        }
        const std::optional<QString> name = parseGroupName();
        if (!name) {
            return false;
        }
        // The names come from the outline of the whole pattern, so a reference may stand before
        // its group.
        if (!m_outline.groupNames.contains(*name)) {
            return fail(u"invalid named capture referenced"_s, start);
        }
        emitBackreference(u'<' + *name + u'>', u"\\k<"_s + *name + u'>');
        return true;
    }

    // JavaScript matches a backreference to a group that has not matched (yet) as empty, PCRE2 fails
    // it; the condition makes the difference. A lookbehind needs fixed lengths, so there it stays plain.
    void emitBackreference(const QString &condition, QString reference)
    {
        if (legacyIgnoreCase()) {
            // The legacy translation has no leading "(?i)", and the captured text is unknown until
            // the match, so no set can be listed. The option is therefore turned on for the
            // reference alone.
            reference = u"(?i:"_s + reference + u')';
        }
        if (m_lookbehindDepth == 0) {
            // The empty second branch is what matches when the group is unset: "\1" becomes
            // "(?(1)\g{1}|)". The whole is one group, so a quantifier after it repeats the
            // complete condition.
            reference = u"(?("_s + condition + u')' + reference + u"|)"_s;
        }
        emitAtom(reference);
    }

    bool translateProperty()
    {
        const std::optional<QString> item = parseProperty();
        if (item) {
            CharSet set;
            set.properties.append(*item);
            emitAtom(pcreSet(set, false));
        }
        return item.has_value();
    }

    // At "p" or "P" after the backslash, with Unicode: the PCRE2 property item.
    std::optional<QString> parseProperty()
    {
        const qsizetype start = m_position - 1;
        const bool negated = peek() == u'P';
        ++m_position;
        // Searched from the character where "{" must stand. Once that is confirmed, the "}" lies
        // behind it and the length of the body cannot be negative.
        const qsizetype end = m_pattern.indexOf(u'}', m_position);
        if (!consume(u'{') || end < 0) {
            fail(u"invalid property name"_s, start);
            return std::nullopt;
        }
        const QStringView body = m_pattern.sliced(m_position, end - m_position);
        m_position = end + 1;
        const qsizetype equals = body.indexOf(u'=');
        std::optional<QString> item;
        if (equals < 0) {
            // A name on its own may be a category value or a binary property. \p{L} is found in
            // the first table, \p{Alphabetic} in the second.
            item = generalCategoryItem(negated, body);
            if (!item) {
                item = binaryPropertyItem(negated, body);
            }
            if (item && item->isEmpty()) {
                fail(u"property \\p{%1} is not available in PCRE2"_s.arg(body), start);
                return std::nullopt;
            }
        } else {
            const QStringView name = body.first(equals);
            const QStringView value = body.sliced(equals + 1);
            if (name == u"General_Category" || name == u"gc") {
                item = generalCategoryItem(negated, value);
            } else if ((name == u"Script" || name == u"sc") && isPropertyValueName(value)) {
                // PCRE2 separates the two kinds of script test by prefix: Script=Greek becomes
                // \p{sc:Greek} and Script_Extensions=Greek becomes \p{scx:Greek}.
                item = propertyItem(negated, QString(u"sc:"_s + value));
            } else if ((name == u"Script_Extensions" || name == u"scx") && isPropertyValueName(value)) {
                item = propertyItem(negated, QString(u"scx:"_s + value));
            }
        }
        if (!item) {
            fail(u"invalid property name"_s, start);
        }
        return item;
    }

    // A literal character of the pattern; a surrogate pair is one code point.
    std::optional<char32_t> parseSourceCodePoint()
    {
        const qsizetype start = m_position;
        const char32_t c = peek();
        if (QChar::isHighSurrogate(c) && QChar::isLowSurrogate(peek(1))) {
            m_position += 2;
            // The position has already moved past both halves, so the low one is now at -1.
            return QChar::surrogateToUcs4(char16_t(c), char16_t(peek(-1)));
        }
        ++m_position;
        return checkedCodePoint(c, start);
    }

    std::optional<char32_t> checkedCodePoint(char32_t c, qsizetype offset)
    {
        if (isSurrogate(c)) {
            fail(u"unpaired surrogate: text is matched by code points"_s, offset);
            return std::nullopt;
        }
        return c;
    }

    // After the backslash: an escape that stands for one character.
    std::optional<char32_t> parseCharacterEscape(bool inClass)
    {
        const qsizetype start = m_position - 1;
        const char32_t c = peek();
        switch (c) {
        case u'f':
            ++m_position;
            return 0x0C;
        case u'n':
            ++m_position;
            return 0x0A;
        case u'r':
            ++m_position;
            return 0x0D;
        case u't':
            ++m_position;
            return 0x09;
        case u'v':
            ++m_position;
            return 0x0B;
        case u'c':
            return parseControlEscape(inClass, start);
        case u'x':
            return parseHexEscape(start);
        case u'u':
            return parseUnicodeEscape(start);
        default:
            break;
        }
        // Digits are taken before the identity test, which would otherwise accept them as
        // themselves without Unicode.
        if (isAsciiDigit(c)) {
            return parseDecimalCharacterEscape(start);
        }
        // With Unicode only syntax characters and "/" may be escaped for their own sake. Without
        // it anything may, except "k" once the pattern has a named group.
        const bool identity = m_unicode ? isSyntaxCharacter(c) || c == u'/' : c != u'k' || m_outline.groupNames.isEmpty();
        if (!identity) {
            fail(u"invalid escape"_s, start);
            return std::nullopt;
        }
        return parseSourceCodePoint();
    }

    std::optional<char32_t> parseControlEscape(bool inClass, qsizetype start)
    {
        const char32_t letter = peek(1);
        // Without Unicode a class also takes digits and "_" here.
        if (isAsciiLetter(letter) || (inClass && !m_unicode && (isAsciiDigit(letter) || letter == u'_'))) {
            m_position += 2;
            // Takes the low five bits, so case makes no difference: "\cJ" is 74 % 32 = 10 and
            // "\cj" is 106 % 32 = 10. In a legacy class "\c1" gives 49 % 32 = 17.
            return letter % 32;
        }
        if (m_unicode) {
            fail(u"invalid unicode escape"_s, start);
            return std::nullopt;
        }
        // Without Unicode "\c" on its own is a backslash, and the "c" is read next as itself.
        return u'\\';
    }

    std::optional<char32_t> parseHexEscape(qsizetype start)
    {
        const int high = hexValue(peek(1));
        const int low = hexValue(peek(2));
        // Both digits are required: "\x41" gives 4 * 16 + 1 = 65. Without Unicode an incomplete
        // escape is the letter x, and whatever follows it is read as ordinary text.
        if (high >= 0 && low >= 0) {
            m_position += 3;
            return char32_t(high * 16 + low);
        }
        if (m_unicode) {
            fail(u"invalid escape"_s, start);
            return std::nullopt;
        }
        ++m_position;
        return u'x';
    }

    // At "u": \uXXXX (a pair of them for a surrogate pair), or \u{...} with Unicode.
    std::optional<char32_t> parseUnicodeEscape(qsizetype start)
    {
        if (m_unicode && peek(1) == u'{') {
            qsizetype index = m_position + 2;
            char32_t value = 0;
            // The loop ends once the value passes MaxCodePoint, so it cannot overflow however many
            // digits there are; leading zeros are accepted in any number.
            while (hexValue(index < m_pattern.size() ? m_pattern[index].unicode() : EndOfPattern) >= 0 && value <= MaxCodePoint) {
                value = value * 16 + char32_t(hexValue(m_pattern[index].unicode()));
                ++index;
            }
            // Rejects empty braces, a value that is too large and a missing "}".
            if (index == m_position + 2 || value > MaxCodePoint || index >= m_pattern.size() || m_pattern[index] != u'}') {
                fail(u"invalid Unicode escape"_s, start);
                return std::nullopt;
            }
            m_position = index + 1;
            return checkedCodePoint(value, start);
        }
        const std::optional<char16_t> unit = fourHexDigits(m_position + 1);
        if (!unit) {
            if (m_unicode) {
                fail(u"invalid Unicode escape"_s, start);
                return std::nullopt;
            }
            ++m_position;
            return u'u';
        }
        m_position += 5;
        if (QChar::isHighSurrogate(*unit) && peek() == u'\\' && peek(1) == u'u') {
            const std::optional<char16_t> low = fourHexDigits(m_position + 2);
            if (low && QChar::isLowSurrogate(*low)) {
                m_position += 6;
                return QChar::surrogateToUcs4(*unit, *low);
            }
        }
        return checkedCodePoint(*unit, start);
    }

    // Reads exactly four digits at an absolute index and moves nothing, so the caller can try a
    // second escape and still leave it unread.
    std::optional<char16_t> fourHexDigits(qsizetype index) const
    {
        if (index + 4 > m_pattern.size()) {
            return std::nullopt;
        }
        char16_t value = 0;
        for (qsizetype i = index; i < index + 4; ++i) {
            const int digit = hexValue(m_pattern[i].unicode());
            if (digit < 0) {
                return std::nullopt;
            }
            value = char16_t(value * 16 + digit);
        }
        return value;
    }

    // At a digit that is no backreference: \0, and without Unicode the legacy octal escapes (up to
    // \377) and "8" and "9" as themselves.
    std::optional<char32_t> parseDecimalCharacterEscape(qsizetype start)
    {
        const char32_t first = peek();
        // "\0" is the NUL character only when no digit follows; "\01" is an octal escape, and an
        // error with Unicode.
        if (first == u'0' && !isAsciiDigit(peek(1))) {
            ++m_position;
            return 0;
        }
        if (m_unicode) {
            fail(u"invalid escape"_s, start);
            return std::nullopt;
        }
        ++m_position;
        if (!isOctalDigit(first)) {
            return first;
        }
        char32_t value = first - u'0';
        // Keeps the value within 255: "\377" takes three digits, but "\400" takes two, giving 4 *
        // 8 + 0 = 32, and leaves the last "0" as text.
        const int maxDigits = first <= u'3' ? 3 : 2;
        for (int digits = 1; digits < maxDigits && isOctalDigit(peek()); ++digits) {
            value = value * 8 + (peek() - u'0');
            ++m_position;
        }
        return value;
    }

    // Collects a whole class into one CharSet and leaves the spelling to pcreSet(). An immediate
    // "]" ends the loop at once, so [] and [^] arrive there as an empty set.
    bool translateClass()
    {
        const qsizetype start = m_position++;
        const bool negated = consume(u'^');
        CharSet set;
        while (!consume(u']')) {
            if (atEnd()) {
                return fail(u"unterminated character class"_s, start);
            }
            const std::optional<ClassAtom> first = parseClassAtom();
            if (!first) {
                return false;
            }
            // A "-" before the closing bracket is no range: in "[a-]" the a is added here and the
            // next round reads the "-" as an atom of its own.
            if (peek() != u'-' || peek(1) == u']' || peek(1) == EndOfPattern) {
                addClassAtom(set, *first);
                continue;
            }
            const qsizetype dash = m_position++;
            const std::optional<ClassAtom> last = parseClassAtom();
            if (!last || !addClassRange(set, *first, *last, dash)) {
                return false;
            }
        }
        // Case forms are added before the negation applies, so a legacy [^a] excludes A as well.
        // With Unicode PCRE2 widens the class by case, and the negation must then be kept as
        // written.
        emitAtom(pcreSet(legacyIgnoreCase() ? legacyCaseClosure(set) : set, negated, m_ignoreCase && m_unicode));
        return true;
    }

    static void addClassAtom(CharSet &set, const ClassAtom &atom)
    {
        if (const char32_t *c = std::get_if<char32_t>(&atom)) {
            set.add(*c);
        } else {
            set.add(std::get<CharSet>(atom));
        }
    }

    // Adds first-last to the set. The ends are compared by code point, so "[z-a]" is an error
    // reported at its dash.
    bool addClassRange(CharSet &set, const ClassAtom &first, const ClassAtom &last, qsizetype dash)
    {
        const char32_t *from = std::get_if<char32_t>(&first);
        const char32_t *to = std::get_if<char32_t>(&last);
        if (from && to) {
            if (*from > *to) {
                return fail(u"range out of order in character class"_s, dash);
            }
            set.add(*from, *to);
            return true;
        }
        if (m_unicode) {
            return fail(u"invalid character class"_s, dash);
        }
        // Without Unicode a range with a class escape at either end is its atoms and a "-".
        addClassAtom(set, first);
        set.add(u'-');
        addClassAtom(set, last);
        return true;
    }

    // Reads one member of a class. It differs from escapes outside a class: "\b" is a backspace,
    // "\-" is accepted with Unicode too, and digits are not tried as a backreference.
    std::optional<ClassAtom> parseClassAtom()
    {
        if (peek() != u'\\') {
            return parseSourceCodePoint();
        }
        const qsizetype start = m_position++;
        const char32_t c = peek();
        switch (c) {
        case EndOfPattern:
            fail(u"\\ at end of pattern"_s, start);
            return std::nullopt;
        case u'b':
            ++m_position;
            return char32_t(0x08);
        case u'-':
            ++m_position;
            return char32_t(u'-');
        case u'd':
        case u'D':
        case u'w':
        case u'W':
        case u's':
        case u'S':
            ++m_position;
            return classEscapeSet(c);
        case u'p':
        case u'P':
            if (m_unicode) {
                const std::optional<QString> item = parseProperty();
                if (!item) {
                    return std::nullopt;
                }
                CharSet set;
                set.properties.append(*item);
                return set;
            }
            break;
        default:
            break;
        }
        return parseCharacterEscape(true);
    }

    QStringView m_pattern;
    // Index of the next unread code unit; the error offsets count in the same units.
    qsizetype m_position = 0;
    bool m_unicode;
    bool m_ignoreCase;
    bool m_multiline;
    bool m_dotAll;
    // Filled before the translation starts, since references and "\k" depend on groups that may
    // come later.
    PatternOutline m_outline;
    QString m_output;
    QList<OpenGroup> m_openGroups;
    int m_lookbehindDepth = 0;
    // Whether the last thing written may take a quantifier. False at the start, so a leading "*"
    // is refused.
    bool m_canQuantify = false;
    // Empty until a step fails; translateQuantifier() relies on this to tell an error from a
    // literal "{".
    QString m_error;
    qsizetype m_errorOffset = -1;
};

// ---- Matching

QString flagLetters(EcmaFlags flags)
{
    QString letters;
    if (flags.testFlag(EcmaFlag::IgnoreCase)) {
        letters += u'i';
    }
    if (flags.testFlag(EcmaFlag::Multiline)) {
        letters += u'm';
    }
    if (flags.testFlag(EcmaFlag::DotAll)) {
        letters += u's';
    }
    if (flags.testFlag(EcmaFlag::Unicode)) {
        letters += u'u';
    }
    return letters;
}

// A half counts as paired when its partner stands directly beside it, after a high one or before a
// low one. The index must lie inside the text.
bool isUnpairedSurrogate(QStringView text, qsizetype i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate()) {
        return i + 1 == text.size() || !text[i + 1].isLowSurrogate();
    }
    return c.isLowSurrogate() && (i == 0 || !text[i - 1].isHighSurrogate());
}

// Where the first surrogate code unit of the text is, or its size when it has none: almost every text
// has none, and this is the whole cost of finding out.
qsizetype firstSurrogate(QStringView text)
{
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *c = begin;
    // Blocks of code units are tested at once, which the compiler turns into vector instructions.
    constexpr qsizetype block = 32;
    while (end - c >= block) {
        bool any = false;
        for (qsizetype k = 0; k < block; ++k) {
            // The mask keeps the top five bits, which are the same for 0xD800-0xDFFF and for
            // nothing else: 0xDC00 gives 0xD800, 0xE000 stays 0xE000.
            any |= (c[k] & 0xF800) == 0xD800;
        }
        // The block only tells that there is a surrogate somewhere in it; the loop below finds the
        // exact place, and also covers a tail shorter than a block.
        if (any) {
            break;
        }
        c += block;
    }
    while (c != end && (*c & 0xF800) != 0xD800) {
        ++c;
    }
    return c - begin;
}

// PCRE2 finds nothing at all in a text with an unpaired surrogate, so each one is matched as U+FFFD,
// which keeps every offset. A text without one is matched as it is, shared and not copied.
QString matchableText(const QString &subject)
{
    const qsizetype first = firstSurrogate(subject);
    if (first == subject.size()) {
        return subject;
    }
    QString text = subject;
    // Everything before first is known to hold no surrogate, so the scan starts there. Proper
    // pairs are left alone.
    for (qsizetype i = first; i < subject.size(); ++i) {
        if (isUnpairedSurrogate(subject, i)) {
            text[i] = QChar::ReplacementCharacter;
        }
    }
    return text;
}

// Whether a search may start at offset without PCRE2 checking the text again: the matchable text is
// valid UTF-16, so only an offset between the halves of a surrogate pair is wrong, which PCRE2 must
// still see (it refuses the search) rather than start inside a character.
bool startsOnCodePoint(QStringView text, qsizetype offset)
{
    if (offset <= 0 || offset >= text.size()) {
        // Both ends of the text are fine. An offset outside it gives false, so the search runs
        // with PCRE2's own checks.
        return offset >= 0 && offset <= text.size();
    }
    return !(text[offset].isLowSurrogate() && text[offset - 1].isHighSurrogate());
}

// Where the search goes on after an empty match: one character further, a surrogate pair being one.
qsizetype nextPosition(QStringView text, qsizetype position)
{
    const bool pair = position + 1 < text.size() && text[position].isHighSurrogate() && text[position + 1].isLowSurrogate();
    // At the end of the text this gives one more than its size, which is what ends the loop in
    // matchAll().
    return position + (pair ? 2 : 1);
}

// The text of a group, from the original subject (the match may be on its matchable copy).
QStringView captureOf(const QRegularExpressionMatch &match, QStringView subject, int group)
{
    // A group that took no part in the match has the start -1 and yields an empty view. Offsets of
    // the searched copy fit the subject because both have the same length.
    const qsizetype start = match.capturedStart(group);
    return start < 0 ? QStringView() : subject.sliced(start, match.capturedLength(group));
}

QStringView namedCaptureOf(const QRegularExpressionMatch &match, QStringView subject, QStringView name)
{
    // An empty name, as in "$<>", is answered here without asking the match; a name the pattern
    // lacks has no start either and gives an empty view.
    const qsizetype start = name.isEmpty() ? -1 : match.capturedStart(name);
    return start < 0 ? QStringView() : subject.sliced(start, match.capturedLength(name));
}

// "$n" or "$nn" at templ[index]: the group number and the digits it takes, or nothing for a literal "$".
std::optional<std::pair<int, qsizetype>> groupReference(QStringView templ, qsizetype index, int captureCount)
{
    auto digitAt = [&](qsizetype i) { return i < templ.size() && isAsciiDigit(templ[i].unicode()) ? int(templ[i].unicode() - u'0') : -1; };
    const int first = digitAt(index + 1);
    const int second = digitAt(index + 2);
    if (first < 0) {
        return std::nullopt;
    }
    // Two digits win if such a group exists: with 12 groups "$12" is group 12, with three it is
    // group 1 followed by a "2". "$01" is group 1, while "$0" and "$00" stay literal.
    if (second >= 0 && first * 10 + second >= 1 && first * 10 + second <= captureCount) {
        return std::pair(first * 10 + second, qsizetype(3));
    }
    if (first >= 1 && first <= captureCount) {
        return std::pair(first, qsizetype(2));
    }
    return std::nullopt;
}

// String.prototype.replace's GetSubstitution.
QString expandTemplate(QStringView templ, const QRegularExpressionMatch &match, QStringView subject, bool hasNamedGroups)
{
    QString result;
    qsizetype i = 0;
    while (i < templ.size()) {
        const QChar next = i + 1 < templ.size() ? templ[i + 1] : QChar();
        // A "$" in the last place has nothing to combine with and is copied like any other
        // character.
        if (templ[i] != u'$' || i + 1 == templ.size()) {
            result += templ[i++];
        } else if (next == u'$') {
            result += u'$';
            i += 2;
        } else if (next == u'&') {
            result += captureOf(match, subject, 0);
            i += 2;
        } else if (next == u'`') {
            result += subject.first(match.capturedStart());
            i += 2;
        } else if (next == u'\'') {
            result += subject.sliced(match.capturedEnd());
            i += 2;
        } else if (const auto reference = groupReference(templ, i, match.regularExpression().captureCount())) {
            result += captureOf(match, subject, reference->first);
            i += reference->second;
        } else if (const qsizetype close = templ.indexOf(u'>', i + 2); next == u'<' && hasNamedGroups && close >= 0) {
            result += namedCaptureOf(match, subject, templ.sliced(i + 2, close - i - 2));
            i = close + 1;
        } else {
            // Takes the "$" alone, so the character after it is read in the next round.
            result += u'$';
            ++i;
        }
    }
    return result;
}

// Copies the text between the matches and puts the replacer's result in place of each. The matches
// have to be in ascending order without overlap. Text comes from the subject itself, so unpaired
// surrogates outside the matches survive.
QString replaceMatches(const QString &subject, const QList<QRegularExpressionMatch> &matches, const EcmaRegExp::Replacer &replacer)
{
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : matches) {
        result += QStringView(subject).sliced(copied, match.capturedStart() - copied);
        result += replacer(match);
        copied = match.capturedEnd();
    }
    result += QStringView(subject).sliced(copied);
    return result;
}

// The returned function refers to both strings without copying them, so it must not be kept longer
// than they live; replace() and replaceAll() use it up within the call.
EcmaRegExp::Replacer templateReplacer(const QString &subject, const QString &replacementTemplate, bool hasNamedGroups)
{
    return [&subject, &replacementTemplate, hasNamedGroups](
               const QRegularExpressionMatch &match) { return expandTemplate(replacementTemplate, match, subject, hasNamedGroups); };
}

// What an invalid pattern is compiled to, compiled up front like every shared pattern.
const QRegularExpression &neverMatching()
{
    static const QRegularExpression regex = [] {
        QRegularExpression never(u"(?!)"_s);
        never.optimize();
        return never;
    }();
    return regex;
}

} // namespace

// Stops at the translation; whether PCRE2 accepts the result is found out when EcmaRegExp compiles
// it.
EcmaTranslation translateEcmaPattern(QStringView pattern, EcmaFlags flags)
{
    return Translator(pattern, flags).translate();
}

// What a pattern needs to tell of a search that PCRE2 gave up: its own text, and whether it did so.
struct EcmaRegExp::SearchFailureNote
{
    QString source; // "/pattern/flags"
    // Atomic because several threads may search with the same pattern; the one that changes it
    // from false to true writes the report.
    std::atomic<bool> reported = false;
};

// Translates and compiles the pattern. Both steps can fail, and both failures end the same way:
// m_error is filled, one diagnostic line is written and m_regex becomes the pattern that matches
// nothing. Searches then find no match, and replace() returns the subject unchanged.
EcmaRegExp::EcmaRegExp(QStringView pattern, EcmaFlags flags) : m_searchFailure(std::make_shared<SearchFailureNote>())
{
    m_searchFailure->source = u"/%1/%2"_s.arg(pattern, flagLetters(flags));
    const EcmaTranslation translation = translateEcmaPattern(pattern, flags);
    if (translation.isValid()) {
        m_regex.setPattern(translation.pattern);
        if (m_regex.isValid()) {
            // Compiles now, JIT included, so that threads sharing the pattern only ever read it.
            m_regex.optimize();
            const QStringList names = m_regex.namedCaptureGroups();
            // Qt lists one entry per group, with an empty name for the unnamed ones, so the list
            // being non-empty proves nothing.
            m_hasNamedGroups = std::any_of(names.cbegin(), names.cend(), [](const QString &name) { return !name.isEmpty(); });
            return;
        }
        m_error = u"%1 in the translation %2 at offset %3"_s.arg(m_regex.errorString(), translation.pattern).arg(m_regex.patternErrorOffset());
    } else {
        m_error = u"%1 at offset %2"_s.arg(translation.error).arg(translation.errorOffset);
    }
    m_regex = neverMatching();
    diag(u"Regex", u"invalid pattern %1: %2"_s.arg(m_searchFailure->source, m_error));
}

bool EcmaRegExp::isValid() const
{
    return m_error.isEmpty();
}

QString EcmaRegExp::errorString() const
{
    return m_error;
}

const QRegularExpression &EcmaRegExp::regex() const
{
    return m_regex;
}

QRegularExpressionMatch EcmaRegExp::search(const QString &text, qsizetype offset, QRegularExpression::MatchOptions options) const
{
    QRegularExpressionMatch match = m_regex.match(text, offset, QRegularExpression::NormalMatch, options);
    // Qt marks a match invalid, without a warning, when pcre2_match() fails with an error rather than
    // finding nothing; it also does so for an offset outside the text, which is no search at all.
    if (!match.isValid() && offset >= 0 && offset <= text.size() && !m_searchFailure->reported.exchange(true)) {
        diag(u"Regex",
            u"a search with %1 hit a PCRE2 limit (match, depth, heap or JIT stack) and counts as no match; "
            u"later failures of this pattern are not reported"_s.arg(m_searchFailure->source));
    }
    return match;
}

// Finds the first match at or after the offset. The result refers to the searchable copy, so its
// offsets fit the subject, but its captured text shows U+FFFD where the subject had an unpaired
// surrogate.
QRegularExpressionMatch EcmaRegExp::match(const QString &subject, qsizetype offset) const
{
    const QString text = matchableText(subject);
    return search(text, offset, startsOnCodePoint(text, offset) ? QRegularExpression::DontCheckSubjectStringMatchOption : QRegularExpression::NoMatchOption);
}

QList<QRegularExpressionMatch> EcmaRegExp::matchAll(const QString &subject) const
{
    QList<QRegularExpressionMatch> matches;
    const QString text = matchableText(subject);
    qsizetype position = 0;
    // The end of the text is a valid start, since an empty match is possible there. "a*" on "baa"
    // matches empty at 0, "aa" at 1 and empty at 3; the position then becomes 4 and the loop ends.
    while (position <= text.size()) {
        // The text is valid UTF-16 and every position falls between code points.
        QRegularExpressionMatch match = search(text, position, QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!match.hasMatch()) {
            break;
        }
        // An empty match does not advance by itself, and without the extra step the same one would
        // be found forever.
        position = match.capturedLength() == 0 ? nextPosition(text, match.capturedEnd()) : match.capturedEnd();
        matches.append(std::move(match));
    }
    return matches;
}

bool EcmaRegExp::test(const QString &subject) const
{
    return match(subject).hasMatch();
}

QString EcmaRegExp::replace(const QString &subject, const QString &replacementTemplate) const
{
    return replace(subject, templateReplacer(subject, replacementTemplate, m_hasNamedGroups));
}

QString EcmaRegExp::replaceAll(const QString &subject, const QString &replacementTemplate) const
{
    return replaceAll(subject, templateReplacer(subject, replacementTemplate, m_hasNamedGroups));
}

// Replaces the first match only; without one the subject is returned as it is. The template
// overload arrives here too.
QString EcmaRegExp::replace(const QString &subject, const Replacer &replacer) const
{
    QRegularExpressionMatch first = match(subject);
    return first.hasMatch() ? replaceMatches(subject, { std::move(first) }, replacer) : subject;
}

QString EcmaRegExp::replaceAll(const QString &subject, const Replacer &replacer) const
{
    return replaceMatches(subject, matchAll(subject), replacer);
}

// Splits as JavaScript does without a limit: the parts between the separators, with the groups of
// each separator inserted after the part before it. "a1b" split by "(\d)" gives a, 1 and b.
QStringList EcmaRegExp::split(const QString &subject) const
{
    const QString text = matchableText(subject);
    if (text.isEmpty()) {
        // An empty text gives no parts if the pattern matches it and one empty part if not.
        return test(text) ? QStringList() : QStringList { u""_s };
    }
    QStringList parts;
    qsizetype partStart = 0;
    qsizetype position = 0;
    while (position < text.size()) {
        const QRegularExpressionMatch match = search(text, position, QRegularExpression::DontCheckSubjectStringMatchOption);
        // A match at the very end can only be empty and separates nothing, so it ends the search.
        if (!match.hasMatch() || match.capturedStart() >= text.size()) {
            break;
        }
        // An empty match right where the part starts separates nothing: look one character further.
        if (match.capturedEnd() == partStart) {
            position = nextPosition(text, match.capturedStart());
            continue;
        }
        parts.append(subject.sliced(partStart, match.capturedStart() - partStart));
        for (int group = 1; group <= m_regex.captureCount(); ++group) {
            // A group that did not take part still gets an entry, so each separator adds the same
            // number of items.
            parts.append(match.capturedStart(group) < 0 ? QString() : captureOf(match, subject, group).toString());
        }
        partStart = match.capturedEnd();
        position = partStart;
    }
    // What follows the last separator is always a part, even when empty: "a," split by "," gives
    // "a" and an empty string.
    parts.append(subject.sliced(partStart));
    return parts;
}

} // namespace bw
