#include "app/services/import/engine/text/titletests.h"

#include "app/services/import/engine/text/linereadings.h"
#include "app/services/import/engine/text/linescoring.h"
#include "app/services/import/engine/text/listmarkers.h"
#include "app/services/import/engine/text/markdowncleanup.h"
#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::recipetext {

namespace {

// Joining words that title case leaves in lower case after the first word, in the languages of
// recipe titles: "Pasta e Fagioli", "Pollo con Arroz", "Tarte aux Pommes".
const WordList &smallTitleWords()
{
    static const WordList words(u"a, an, and, as, at, au, aux, by, con, de, del, di, du, e, en, et, for, from, in, la, le, of, on, or, the, to, with, y");
    return words;
}

// The unit words of the line scoring, lower-cased.
const WordList &unitWords()
{
    static const WordList words = [] {
        QStringList lower;
        for (const QString &unit : measurementUnits().words()) {
            lower.append(unit.toLower());
        }
        return WordList(lower.join(u", "_s));
    }();
    return words;
}

const EcmaRegExp &upperOrDigitStart()
{
    static const EcmaRegExp pattern(uR"(^[\p{Lu}\p{N}])", EcmaFlag::Unicode);
    return pattern;
}

// The characters before a word's first letter.
const EcmaRegExp &upToLetter()
{
    static const EcmaRegExp pattern(uR"(^[^\p{L}]+)", EcmaFlag::Unicode);
    return pattern;
}

// The words of the text at runs of blanks, each without what the pattern matches at its start; the
// words that become empty are left out.
QStringList strippedWords(const QString &text, const EcmaRegExp &lead)
{
    QStringList words;
    for (const QString &word : wordsOf(text)) {
        QString stripped = lead.replace(word, QString());
        if (!stripped.isEmpty()) {
            words.append(std::move(stripped));
        }
    }
    return words;
}

// A line that opens with an amount is a title when its first word is no unit and all of its words but
// one are capitalised ("12 Days of Christmas Cookies", not "2 Cups Flour").
bool amountLineIsTitle(const QString &text)
{
    const QStringList words = strippedWords(text, upToLetter());
    if (words.size() < 2) {
        return false;
    }
    if (unitWords().contains(bareWord(words.front().toLower()))) {
        return false;
    }
    const qsizetype capitalised = std::count_if(words.cbegin(), words.cend(), [](const QString &word) { return upperStart().test(word); });
    return capitalised >= words.size() - 1;
}

} // namespace

const EcmaRegExp &upperStart()
{
    static const EcmaRegExp pattern(uR"(^\p{Lu})", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &recipeCounter()
{
    static const EcmaRegExp pattern(uR"(^recipe\s*(?:#|no\.?\s*)?\d{1,4}[.:)]?$)", EcmaFlag::IgnoreCase);
    return pattern;
}

const EcmaRegExp &leadingSymbols()
{
    static const EcmaRegExp pattern(uR"(^[^\p{L}\p{N}(]+)", EcmaFlag::Unicode);
    return pattern;
}

bool canBeTitle(const QString &line, bool headingNext)
{
    const QString text = cleanMarkdown(line);
    if (!hasLetter(text) || recipeCounter().test(text)) {
        return false;
    }
    if (codePointCount(text) < 2 && !nonLatinLetter().test(text)) {
        return false;
    }
    if (!opensWithAmount(text)) {
        // "Bake Sale Brownies" opens with a verb but is written as a title; "Bake the cake." is a step.
        return !readsAsStep(text) || titleCased(text);
    }
    return headingNext || amountLineIsTitle(text);
}

bool titleCased(const QString &text)
{
    const QStringList words = strippedWords(text, leadingSymbols());
    bool tested = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0 && smallTitleWords().contains(words[i].toLower())) {
            continue;
        }
        if (!upperOrDigitStart().test(words[i])) {
            return false;
        }
        tested = true;
    }
    return tested;
}

} // namespace bw::recipetext
