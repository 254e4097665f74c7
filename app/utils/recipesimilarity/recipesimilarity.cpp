/*
 * Turns titles and ingredient lines into sets of comparable words and scores how far two sets
 * overlap. Titles and ingredients differ in their stop words, and ingredient lines are gathered
 * into one set; both go through addTokens, which folds the text, cuts it into words and filters
 * them. It fills both halves of a WordSet together, the hash set for look-ups and the list for a
 * repeatable order.
 */
#include "app/utils/recipesimilarity/recipesimilarity.h"

#include "app/utils/ecmatext.h"
#include "app/utils/text/textutils.h"

using namespace Qt::StringLiterals;

namespace bw::RecipeSimilarity {

namespace {

const QSet<QString> &titleStopWords()
{
    // Looked up with words that are already folded, so an entry must be in lower case and without
    // accents to match.
    static const QSet<QString> words = { u"recipe"_s,
        u"recipes"_s,
        u"easy"_s,
        u"quick"_s,
        u"simple"_s,
        u"best"_s,
        u"classic"_s,
        u"homemade"_s,
        u"the"_s,
        u"a"_s,
        u"an"_s,
        u"and"_s,
        u"or"_s,
        u"with"_s,
        u"of"_s,
        u"for"_s,
        u"in"_s };
    return words;
}

const QSet<QString> &ingredientStopWords()
{
    // Amounts are not filtered: "200 g flour" leaves "200" and "flour", while "200g" is a single
    // word that the entry "g" does not match.
    static const QSet<QString> words = { u"g"_s,
        u"kg"_s,
        u"mg"_s,
        u"ml"_s,
        u"l"_s,
        u"oz"_s,
        u"lb"_s,
        u"lbs"_s,
        u"cup"_s,
        u"cups"_s,
        u"tbsp"_s,
        u"tsp"_s,
        u"tablespoon"_s,
        u"tablespoons"_s,
        u"teaspoon"_s,
        u"teaspoons"_s,
        u"pinch"_s,
        u"dash"_s,
        u"clove"_s,
        u"cloves"_s,
        u"piece"_s,
        u"pieces"_s,
        u"small"_s,
        u"medium"_s,
        u"large"_s,
        u"whole"_s,
        u"half"_s,
        u"quarter"_s,
        u"fresh"_s,
        u"dried"_s,
        u"frozen"_s,
        u"canned"_s,
        u"cooked"_s,
        u"raw"_s,
        u"sliced"_s,
        u"diced"_s,
        u"chopped"_s,
        u"minced"_s,
        u"grated"_s,
        u"shredded"_s,
        u"crushed"_s,
        u"ground"_s,
        u"peeled"_s,
        u"seeded"_s,
        u"softened"_s,
        u"melted"_s,
        u"optional"_s,
        u"taste"_s,
        u"needed"_s,
        u"plus"_s,
        u"extra"_s,
        u"more"_s,
        u"the"_s,
        u"a"_s,
        u"an"_s,
        u"of"_s,
        u"and"_s,
        u"or"_s,
        u"with"_s,
        u"to"_s,
        u"in"_s };
    return words;
}

// JavaScript's white space and line terminators, the separators of words; all of them lie in the
// basic plane.
bool isBlank(char32_t c)
{
    return c <= 0xFFFF && isEcmaSpace(char16_t(c));
}

// Number_Other takes in signs such as "½" and "²". Hyphens and apostrophes are neither letters nor
// numbers, so "stir-fry" becomes "stir" and "fry".
bool isWordCharacter(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

// A kana, CJK or Hangul character is a word by itself.
bool standsAlone(QStringView word)
{
    // Asked of a finished word, not of each character in the text: "鸡蛋" written without a space is
    // one word of two units, while a lone "蛋" is kept where a lone "x" is dropped.
    if (word.size() != 1) {
        return false;
    }
    const char16_t c = word.front().unicode();
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF);
}

// Letters and digits of the folded text, split at everything else: what replacing each other
// character by a blank and splitting at runs of blanks gives.
void addTokens(WordSet &set, const QString &text, const QSet<QString> &stopWords)
{
    // Folding can change the length ("ß" becomes "ss"), so the indexes below refer to folded and
    // must not be used on text.
    const QString folded = foldAccents(text);
    const auto take = [&](qsizetype start, qsizetype end) {
        const QStringView word = QStringView(folded).sliced(start, end - start);
        // The size counts UTF-16 units, so a single letter outside the basic plane has size 2 and
        // is kept.
        if ((word.size() >= 2 || standsAlone(word))) {
            QString copy = word.toString();
            if (!stopWords.contains(copy) && !set.words.contains(copy)) {
                // The set takes its copy first, because the move into order gives up the string.
                set.words.insert(copy);
                set.order.append(std::move(copy));
            }
        }
    };
    qsizetype start = -1;
    qsizetype index = 0;
    while (index < folded.size()) {
        char32_t c = folded[index].unicode();
        qsizetype width = 1;
        // A surrogate pair is classified as one character. A lone surrogate is neither letter nor
        // digit and ends the word.
        if (QChar::isHighSurrogate(c) && index + 1 < folded.size() && folded[index + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(folded[index], folded[index + 1]);
            width = 2;
        }
        // Anything that is neither a letter nor a digit stands for a blank, and ends a word.
        if (isWordCharacter(c) && !isBlank(c)) {
            if (start < 0) {
                start = index;
            }
        } else if (start >= 0) {
            take(start, index);
            start = -1;
        }
        index += width;
    }
    // A word that runs to the end of the text meets no separator in the loop.
    if (start >= 0) {
        take(start, folded.size());
    }
}

} // namespace

WordSet tokens(const QString &text, const QSet<QString> &stopWords)
{
    WordSet set;
    addTokens(set, text, stopWords);
    return set;
}

WordSet titleTokens(const QString &title)
{
    return tokens(title, titleStopWords());
}

WordSet ingredientTokens(const QStringList &ingredients)
{
    WordSet set;
    // "2 cups flour" and "1 cup almond flour" together give "flour" and "almond", as a word
    // repeated on a later line counts once.
    for (const QString &line : ingredients) {
        addTokens(set, line, ingredientStopWords());
    }
    return set;
}

double jaccard(const WordSet &a, const WordSet &b)
{
    if (a.isEmpty() && b.isEmpty()) {
        return 0.0;
    }
    const WordSet &smaller = a.words.size() <= b.words.size() ? a : b;
    const WordSet &larger = &smaller == &a ? b : a;
    qsizetype shared = 0;
    for (const QString &word : smaller.words) {
        shared += larger.words.contains(word) ? 1 : 0;
    }
    // Shared words are counted in both sizes, so they are taken off once: 3 and 4 words with 3
    // shared give 3 / 4 = 0.75.
    return double(shared) / double(a.words.size() + b.words.size() - shared);
}

} // namespace bw::RecipeSimilarity
