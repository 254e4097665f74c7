/*
 * Turns titles and ingredient lines into sets of distinct words and scores how far two sets
 * overlap, from 0 to 1. Text is folded, stripped of punctuation, split at white space and filtered
 * by the stop list for its kind. Each set also keeps its words in order of first appearance, which
 * the hash set alone would not give.
 */
#include "app/utils/recipe_similarity/recipesimilarity.h"

#include "app/utils/ecmaregexp.h"
#include "app/utils/text/textutils.h"

using namespace Qt::StringLiterals;

namespace bw::RecipeSimilarity {

namespace {

const QSet<QString> &titleStopWords()
{
    static const QSet<QString> words = { u"recipe"_s, u"recipes"_s, u"easy"_s, u"quick"_s, u"simple"_s, u"best"_s, u"classic"_s, u"homemade"_s, u"the"_s,
        u"a"_s, u"an"_s, u"and"_s, u"or"_s, u"with"_s, u"of"_s, u"for"_s, u"in"_s };
    return words;
}

const QSet<QString> &ingredientStopWords()
{
    static const QSet<QString> words = { u"g"_s, u"kg"_s, u"mg"_s, u"ml"_s, u"l"_s, u"oz"_s, u"lb"_s, u"lbs"_s, u"cup"_s, u"cups"_s, u"tbsp"_s, u"tsp"_s,
        u"tablespoon"_s, u"tablespoons"_s, u"teaspoon"_s, u"teaspoons"_s, u"pinch"_s, u"dash"_s, u"clove"_s, u"cloves"_s, u"piece"_s, u"pieces"_s, u"small"_s,
        u"medium"_s, u"large"_s, u"whole"_s, u"half"_s, u"quarter"_s, u"fresh"_s, u"dried"_s, u"frozen"_s, u"canned"_s, u"cooked"_s, u"raw"_s, u"sliced"_s,
        u"diced"_s, u"chopped"_s, u"minced"_s, u"grated"_s, u"shredded"_s, u"crushed"_s, u"ground"_s, u"peeled"_s, u"seeded"_s, u"softened"_s, u"melted"_s,
        u"optional"_s, u"taste"_s, u"needed"_s, u"plus"_s, u"extra"_s, u"more"_s, u"the"_s, u"a"_s, u"an"_s, u"of"_s, u"and"_s, u"or"_s, u"with"_s, u"to"_s,
        u"in"_s };
    return words;
}

const EcmaRegExp &notWord()
{
    static const EcmaRegExp pattern(uR"([^\p{L}\p{N}\s])", EcmaFlag::Unicode);
    return pattern;
}

const EcmaRegExp &spaces()
{
    static const EcmaRegExp pattern(uR"(\s+)");
    return pattern;
}

const EcmaRegExp &wordCharacter()
{
    static const EcmaRegExp pattern(uR"([\u3040-\u30ff\u3400-\u9fff\uac00-\ud7af])");
    return pattern;
}

void addTokens(WordSet &set, const QString &text, const QSet<QString> &stopWords)
{
    // Punctuation becomes a space instead of vanishing, so "stir-fry" gives "stir" and "fry", not
    // "stirfry".
    const QString spaced = notWord().replaceAll(foldAccents(text), u" "_s);
    for (const QString &word : spaces().split(spaced)) {
        // Empty pieces from a space at either end fall out here, as do single letters and digits
        // such as the "2" of "2 eggs". One character is enough in kana, Chinese characters or
        // Hangul, where it can be a whole word.
        const bool longEnough = word.size() >= 2 || (word.size() == 1 && wordCharacter().test(word));
        if (!longEnough || stopWords.contains(word) || set.words.contains(word)) {
            continue;
        }
        set.words.insert(word);
        set.order.append(word);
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
    for (const QString &line : ingredients) {
        addTokens(set, line, ingredientStopWords());
    }
    return set;
}

double jaccard(const WordSet &a, const WordSet &b)
{
    // Two empty sets would divide 0 by 0; they count as unlike, so two recipes without ingredient
    // words score 0.
    if (a.isEmpty() && b.isEmpty()) {
        return 0.0;
    }
    const WordSet &smaller = a.words.size() <= b.words.size() ? a : b;
    const WordSet &larger = &smaller == &a ? b : a;
    qsizetype shared = 0;
    for (const QString &word : smaller.words) {
        shared += larger.words.contains(word) ? 1 : 0;
    }
    // Shared words are counted in both sizes, so they are taken off once: {tomato, soup} and
    // {tomato, soup, basil} give 2 / (2 + 3 - 2), about 0.67.
    return double(shared) / double(a.words.size() + b.words.size() - shared);
}

} // namespace bw::RecipeSimilarity
