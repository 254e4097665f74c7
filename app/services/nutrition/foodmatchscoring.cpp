/*
 * Rates how well a food fits an ingredient query as a sum of separate parts and turns the best
 * rated candidate into a match. pickBestMatch reads the query once, has scoreMatch rate each
 * candidate against it and passes the winner to matchOfBest, which attaches the score and marks a
 * weak match. The texts are compared in lower case and mostly by substring, so the helpers rely on
 * their callers having folded the case first. Nothing is kept between calls.
 */
#include "app/services/nutrition/foodmatchscoring.h"

#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/numbertext.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// Words of an extra-word count that say nothing about the food.
constexpr std::array<QStringView, 18> stopWords = {
    u"raw",
    u"cooked",
    u"fresh",
    u"plain",
    u"regular",
    u"ns",
    u"as",
    u"to",
    u"or",
    u"with",
    u"without",
    u"and",
    u"in",
    u"of",
    u"the",
    u"nfs",
    u"upc",
    u"gtin",
};

// Finds a part inside longer words too, so "oat" is found in "goat". Case counts, so the text and
// the parts must both be lower case.
bool containsAny(const QString &text, std::initializer_list<QStringView> parts)
{
    return std::ranges::any_of(parts, [&text](QStringView part) { return text.contains(part); });
}

bool isOneOf(const QString &text, std::initializer_list<QStringView> values)
{
    return std::ranges::any_of(values, [&text](QStringView value) { return text == value; });
}

// Descriptions are split at commas as well as blanks, queries at blanks alone. A query word may
// therefore keep its comma ("onion,"), which wordCoverage still matches because it compares by
// substring.
bool isSeparator(QChar c, bool commaSeparates)
{
    return detail::isTrimmedSpace(c) || (commaSeparates && c == u',');
}

// The words of the text between runs of separators, those of 2 or more characters.
QSet<QString> wordsOf(QStringView text, bool commaSeparates)
{
    QSet<QString> words;
    qsizetype start = 0;
    // Runs one step past the last character so that a word at the end of the text is closed too;
    // the size test comes first and keeps text[at] within range.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || isSeparator(text[at], commaSeparates)) {
            // A run of separators gives pieces of length 0, which are dropped here together with
            // single characters.
            if (at - start >= 2) {
                words.insert(text.sliced(start, at - start).toString());
            }
            start = at + 1;
        }
    }
    return words;
}

QString beforeFirstComma(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    return detail::trimmed(comma < 0 ? QStringView(text) : QStringView(text).left(comma)).toString();
}

// The tests go from strict to loose and the first that holds decides. For "butter", the food
// "butter, salted" gives 1.0, "peanut butter, smooth" 0.8 and "cookies, butter" 0.6; the query
// "unsalted butter" gives "butter, salted" 0.5.
double nameAgreement(const QString &q, const QString &d, const QString &p)
{
    if (d == q || p == q) {
        return 1.0;
    }
    if (p.contains(q)) {
        return 0.8;
    }
    if (d.contains(q)) {
        return 0.6;
    }
    if (q.contains(p)) {
        return 0.5;
    }
    return 0;
}

// Gives the share of query words found in the description, scaled to 0.3. Words agree when either
// contains the other, so "eggs" matches "egg". "olive oil" against "oil, corn" covers one word of
// two and gives 0.15. The check for no words avoids a division by zero.
double wordCoverage(const QSet<QString> &queryWords, const QSet<QString> &descriptionWords)
{
    if (queryWords.isEmpty()) {
        return 0;
    }
    const auto agrees = [&descriptionWords](const QString &word) {
        return std::ranges::any_of(descriptionWords, [&word](const QString &other) { return other.contains(word) || word.contains(other); });
    };
    const auto covered = std::ranges::count_if(queryWords, agrees);
    return 0.3 * double(covered) / double(queryWords.size());
}

// A food without a data type scores 0, the same as one with an unlisted type.
double dataTypeScore(const std::optional<QString> &dataType)
{
    const QString type = dataType.value_or(QString()).toLower();
    if (type.contains(u"sr legacy") || type.contains(u"foundation")) {
        return 0.15;
    }
    if (type.contains(u"survey")) {
        return 0.05;
    }
    if (type.contains(u"branded")) {
        return -0.1;
    }
    return 0;
}

// Unlike the coverage, this compares whole words, so "eggs" is extra for the query "egg". Four
// extra words are free and each further one costs 0.02: seven give -0.06. There is no lower limit.
double extraWordPenalty(const QSet<QString> &queryWords, const QSet<QString> &descriptionWords)
{
    const auto extra = std::ranges::count_if(descriptionWords, [&queryWords](const QString &word) {
        return !queryWords.contains(word) && word.size() >= 3 && std::ranges::find(stopWords, QStringView(word)) == stopWords.end();
    });
    return extra > 4 ? -double(extra - 4) * 0.1 / 5 : 0;
}

} // namespace

MatchQuery readMatchQuery(const QString &query)
{
    MatchQuery read { .text = detail::trimmed(query.toLower()).toString(), .words = {} };
    read.words = wordsOf(read.text, false);
    return read;
}

// The rules are independent and their corrections add up, so one food can collect several. The
// query is not folded here and must already be lower case, as MatchQuery::text is.
double categoryBonus(const QString &q, const UsdaFoodResult &food)
{
    const QString d = food.description.toLower();
    const QString c = food.foodCategory.value_or(QString()).toLower();
    double bonus = 0;
    // The -0.5 cancels what a food gains from its name alone: "chicken broth" contains the name of
    // "chicken, roasted", which is worth 0.5 in nameAgreement.
    if (containsAny(q, { u"broth", u"stock" })) {
        bonus = containsAny(d, { u"broth", u"stock", u"soup" }) ? 0.2 : -0.5;
    }
    // A query that names another kind of milk skips this rule, so asking for goat milk does not
    // count against goat milk.
    if (q.contains(u"milk") && !containsAny(q, { u"coconut", u"almond", u"oat", u"soy", u"sheep", u"goat" })) {
        if (containsAny(d, { u"sheep", u"goat", u"buffalo", u"camel" })) {
            bonus -= 0.6;
        }
        // The category can grant this even to a food just marked down: goat milk in a dairy
        // category ends at -0.5.
        if (d.contains(u"cow") || c.contains(u"dairy") || (d.contains(u"milk") && !containsAny(d, { u"sheep", u"goat" }))) {
            bonus += 0.1;
        }
    }
    // The plain names must be the whole query, so "red pepper" is not taken for the spice.
    const bool asksPepperSpice = isOneOf(q, { u"pepper", u"black pepper", u"ground pepper" }) || (q.contains(u"pepper") && q.contains(u"spice"));
    if (asksPepperSpice && !containsAny(q, { u"bell", u"chili", u"hot" })) {
        if (containsAny(d, { u"peppermint", u"bell pepper", u"sweet pepper" })) {
            bonus -= 0.5;
        }
        if (containsAny(d, { u"spice", u"black pepper", u"ground" })) {
            bonus += 0.2;
        }
    }
    // Compares the whole query, so "chicken soup" is left alone. "meat" is also part of "lunch
    // meat", which therefore nets -0.25.
    if (isOneOf(q, { u"chicken", u"shredded chicken", u"cooked chicken", u"chicken breast" })) {
        if (containsAny(d, { u"spread", u"nugget", u"patty", u"frankfurter", u"lunch meat", u"deli" })) {
            bonus -= 0.4;
        }
        if (containsAny(d, { u"breast", u"thigh", u"meat", u"roasted", u"grilled" })) {
            bonus += 0.15;
        }
    }
    if (q.contains(u"cream") && !q.contains(u"ice") && containsAny(d, { u"ice cream", u"soda", u"candy", u"cookie", u"pie" })) {
        bonus -= 0.5;
    }
    // "oil" must end the query or be followed by a blank, so that "oiled" does not ask for an oil.
    if ((q.endsWith(u"oil") || q.contains(u"oil ")) && !d.contains(u"oil")) {
        bonus -= 0.4;
    }
    if (q.contains(u"flour") && !d.contains(u"flour")) {
        bonus -= 0.3;
    }
    // Brown or powdered sugar is not in this list and gets no correction.
    if (isOneOf(q, { u"sugar", u"white sugar", u"granulated sugar" })) {
        if (containsAny(d, { u"granulated", u"white sugar" })) {
            bonus += 0.2;
        }
        if (containsAny(d, { u"candy", u"cereal", u"beverage" })) {
            bonus -= 0.3;
        }
    }
    return bonus;
}

// For the query "butter", the SR Legacy food "Butter, salted" scores 1.0 for the name, 0.3 for
// coverage and 0.15 for the data type, 1.45 in all; its one extra word is free.
double scoreMatch(const MatchQuery &query, const UsdaFoodResult &food)
{
    const QString d = food.description.toLower();
    const QString p = beforeFirstComma(d);
    const QSet<QString> descriptionWords = wordsOf(d, true);
    return nameAgreement(query.text, d, p) + wordCoverage(query.words, descriptionWords) + dataTypeScore(food.dataType)
        + extraWordPenalty(query.words, descriptionWords) + categoryBonus(query.text, food);
}

std::optional<UsdaFoodResult> pickBestMatch(const QString &query, const QList<UsdaFoodResult> &candidates)
{
    const MatchQuery read = readMatchQuery(query);
    // Points into candidates, so no copy is made while scoring; matchOfBest returns a value of its
    // own.
    const UsdaFoodResult *best = nullptr;
    double bestScore = -1;
    for (const UsdaFoodResult &candidate : candidates) {
        const double score = scoreMatch(read, candidate);
        // The strict comparison keeps the earlier candidate on a tie, so the search order decides
        // between equals.
        if (score > bestScore) {
            best = &candidate;
            bestScore = score;
        }
    }
    return best ? std::optional<UsdaFoodResult>(matchOfBest(query, *best, bestScore)) : std::nullopt;
}

// Both limits are exclusive: 0.4 is confident, 0.3 gives the low-confidence copy, and 0.1 gives
// that copy and the diagnostic line.
UsdaFoodResult matchOfBest(const QString &query, const UsdaFoodResult &best, double score)
{
    if (score < reportedMatchScore) {
        // One arg call with all the texts fills the places in a single pass, so a "%2" inside the
        // query is not replaced.
        diagLine(u"USDA: No good match for \"%1\" (best: \"%2\" score: %3)"_s.arg(query, best.description, numbertext::toFixed(score, 2)));
    }
    UsdaFoodResult match = score < confidentMatchScore ? best.lowConfidenceCopy() : best;
    match.matchScore = score;
    return match;
}

} // namespace bw::nutrition
