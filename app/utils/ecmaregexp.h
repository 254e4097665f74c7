#pragma once

#include <QFlags>
#include <QList>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>

namespace bw {

// The flags of a JavaScript regular expression that change what it matches. "g" and "y" are not
// flags here: replace() and replaceAll(), matchAll() and the offset of match() stand for them.
enum class EcmaFlag {
    NoFlags = 0,
    IgnoreCase = 0x1, // i
    Multiline = 0x2, // m
    DotAll = 0x4, // s
    Unicode = 0x8, // u
};
Q_DECLARE_FLAGS(EcmaFlags, EcmaFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(EcmaFlags)

// A pattern written for JavaScript, rewritten for QRegularExpression (PCRE2) so that it matches the
// same text. The rewritten pattern needs no pattern options: it is used as it is.
struct EcmaTranslation
{
    QString pattern; // empty when the pattern cannot be translated
    QString error; // why not, empty on success
    qsizetype errorOffset = -1; // in UTF-16 units of the JavaScript pattern

    [[nodiscard]] bool isValid() const
    {
        return error.isEmpty();
    }
};

[[nodiscard]] EcmaTranslation translateEcmaPattern(QStringView pattern, EcmaFlags flags = {});

// A regular expression with JavaScript semantics, so that patterns from JavaScript sources can be
// transcribed verbatim. Meant to be compiled once, as a function-local `static const`, and used from
// any number of threads at the same time.
//
// Translated so that they behave as in JavaScript: \s and \S (the JavaScript white space and line
// terminator set), ^ and $ (also with Multiline), . (also with DotAll), ASCII-only \d \w \b \B,
// case-insensitive matching without Unicode (simple upper-case mapping: "ſ" does not match "s"),
// \p{..} and \P{..} with Unicode (general categories, Script, Script_Extensions and binary properties)
// and a plain "p" without, \uXXXX \u{...} \xHH \0 \cX and legacy octal escapes, identity escapes of
// letters that are escapes of their own to PCRE2 (\a \e \A \z \Q \K ...), [] and [^], a backreference
// to a group that has not matched (it matches empty), and a literal { that does not start a quantifier.
//
// Known differences, all from PCRE2:
// - Text is matched by code points even without Unicode: an astral character is one character for .,
//   classes and quantifiers, and matching never stops between the halves of a surrogate pair (an empty
//   match steps over the whole pair). A surrogate written alone in the pattern is an invalid pattern.
//   An unpaired surrogate in the text is matched as U+FFFD; offsets are unchanged, and the texts that
//   replace(), replaceAll() and split() return come from the original text.
// - Repetition is PCRE2's: a group inside a repeated group keeps its capture from an earlier
//   repetition, where JavaScript resets it (/(?:(a)|b)+/ on "ab" captures "a" in group 1, JavaScript
//   leaves it undefined), and an empty repetition ends the loop (/(|a)+/ on "a" matches "", not "a").
// - Lookbehind matches forwards, and each of its alternatives must have a bounded length (PCRE2
//   10.42), otherwise the pattern is invalid: (?<=a+) is refused.
// - With IgnoreCase and Unicode, \p{..} and \P{..} are not widened to other case forms: /\p{Lu}/iu
//   does not match "a". A backreference under IgnoreCase compares with Unicode case folding.
// - Property data is PCRE2's (Unicode 14). Changes_When_NFKC_Casefolded is not available; script
//   names are checked by PCRE2, which also accepts other spellings such as "latin".
// - Group names are letters, digits and "_" ("$" and escapes are refused), each name at most once.
// - Counts in {n,m} are at most 65535.
class EcmaRegExp
{
public:
    using Replacer = std::function<QString(const QRegularExpressionMatch &)>;

    // Translates and compiles the pattern. An invalid pattern is a programming fault: it writes one
    // "Regex" diagnostic line, isValid() is false, and the pattern matches nothing.
    //
    // A search that PCRE2 gives up (its match, depth or heap limit, or the JIT stack, reached by
    // runaway backtracking on a long text) finds nothing there: match() returns a match without one,
    // and the first such search of a pattern writes one "Regex" diagnostic line that names the pattern
    // and never the text.
    explicit EcmaRegExp(QStringView pattern, EcmaFlags flags = {});

    [[nodiscard]] bool isValid() const;
    [[nodiscard]] QString errorString() const;
    // The compiled translation; one that never matches when the pattern is invalid.
    [[nodiscard]] const QRegularExpression &regex() const;

    // The first match at or after offset (0 <= offset <= subject.size(), as JavaScript's lastIndex).
    [[nodiscard]] QRegularExpressionMatch match(const QString &subject, qsizetype offset = 0) const;
    // Every match, found as JavaScript's global flag finds them: after an empty match the search goes
    // on one character further, never with a non-empty match at the same place (PCRE2 would).
    [[nodiscard]] QList<QRegularExpressionMatch> matchAll(const QString &subject) const;
    [[nodiscard]] bool test(const QString &subject) const;

    // String.prototype.replace and replaceAll. The template understands $$, $&, $`, $', $1..$99 and
    // $<name>; a group that did not take part gives an empty text.
    [[nodiscard]] QString replace(const QString &subject, const QString &replacementTemplate) const;
    [[nodiscard]] QString replaceAll(const QString &subject, const QString &replacementTemplate) const;
    [[nodiscard]] QString replace(const QString &subject, const Replacer &replacer) const;
    [[nodiscard]] QString replaceAll(const QString &subject, const Replacer &replacer) const;

    // String.prototype.split: the texts between matches, each followed by the match's groups (a null
    // QString for a group that did not take part). An empty subject gives no part if the pattern
    // matches it, otherwise one empty part.
    [[nodiscard]] QStringList split(const QString &subject) const;

private:
    struct SearchFailureNote;

    QRegularExpressionMatch search(const QString &text, qsizetype offset, QRegularExpression::MatchOptions options) const;

    QRegularExpression m_regex;
    QString m_error;
    bool m_hasNamedGroups = false;
    // Shared by copies, which are the same pattern: each pattern reports a failed search once.
    std::shared_ptr<SearchFailureNote> m_searchFailure;
};

} // namespace bw
