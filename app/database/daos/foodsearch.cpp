/*
 * Prepares a typed food search and puts the candidates found for it in order. readFoodQuery lowers
 * and splits the text once, rankCandidates then has rankScore judge each candidate, drops those
 * without a score and sorts the rest. The comparisons are case-sensitive, so descriptions must
 * arrive in lower case already. Apart from a constant word list there is no shared state.
 */
#include "app/database/daos/foodsearch.h"

#include "app/utils/ingredient/trimming.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw::foodsearch {
namespace {

// Restaurant chains, brands and food-service words, looked for anywhere in the description.
constexpr std::array<QStringView, 36> brandWords = {
    u"kfc",
    u"mcdonald",
    u"wendy",
    u"burger king",
    u"chick-fil-a",
    u"chick_fil_a",
    u"taco bell",
    u"subway",
    u"denny",
    u"applebee",
    u"olive garden",
    u"popeye",
    u"arby",
    u"sonic",
    u"jack in the box",
    u"pizza hut",
    u"domino",
    u"papa john",
    u"campbell",
    u"kraft",
    u"general mills",
    u"kellogg",
    u"pillsbury",
    u"betty crocker",
    u"oscar mayer",
    u"hormel",
    u"jimmy dean",
    u"tyson",
    u"perdue",
    u"banquet",
    u"stouffer",
    u"lean cuisine",
    u"healthy choice",
    u"marie callender",
    u"fast food",
    u"restaurant",
};

// Gives "cheese" for "cheese, cheddar", and the whole trimmed text when there is no comma. The
// result is a view into the argument, which must outlive it.
QStringView beforeFirstComma(const QString &text)
{
    const qsizetype comma = text.indexOf(u',');
    return (comma < 0 ? QStringView(text) : QStringView(text).left(comma)).trimmed();
}

// The text trimmed, split at runs of white space (Unicode White_Space and U+FEFF); a blank text is one
// empty part.
QStringList splitAtWhiteSpace(QStringView text)
{
    text = detail::trimmed(text);
    QStringList parts;
    qsizetype start = 0;
    // The loop runs one step past the last character so that the end closes the last word just as
    // a space does. For "a  b" it appends "a" at 1, skips the empty run at 2 and appends "b" at 4.
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at == text.size() || detail::isTrimmedSpace(text[at])) {
            // The text is trimmed, so an empty run with no parts yet happens just for a blank
            // text, which gives its one empty part here.
            if (at > start || parts.isEmpty()) {
                parts.append(text.sliced(start, at - start).toString());
            }
            start = at + 1;
        }
    }
    return parts;
}

} // namespace

FoodQuery readFoodQuery(const QString &query)
{
    const QString lower = query.toLower();
    return FoodQuery { .text = detail::trimmed(lower).toString(), .words = splitAtWhiteSpace(lower) };
}

QString normalizeMappingName(const QString &ingredientName)
{
    return splitAtWhiteSpace(ingredientName.toLower()).join(u' ');
}

QString containsPattern(const QString &word)
{
    QString pattern;
    // Room for the two outer percent signs and two escapes; further escapes make the string grow.
    pattern.reserve(word.size() + 4);
    pattern += u'%';
    for (const QChar c : word) {
        // The backslash needs escaping too, or a word ending in one would turn the closing "%"
        // into a literal. "50%" becomes "%50\%%".
        if (c == u'\\' || c == u'%' || c == u'_') {
            pattern += u'\\';
        }
        pattern += c;
    }
    pattern += u'%';
    return pattern;
}

QString asciiLower(QStringView text)
{
    QString lower = text.toString();
    for (QChar &c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return lower;
}

std::optional<double> rankScore(const FoodQuery &query, const QString &lowerDescription, bool isBundled)
{
    const QString &q = query.text;
    const QString &d = lowerDescription;
    const QStringView p = beforeFirstComma(d);
    const bool hasComma = d.contains(u',');
    // The startsWith test matters for a word that itself holds a comma: "milk,2%" can never be
    // inside the part before the comma, yet "milk,2% fat" begins with it and stays.
    if (query.words.size() == 1 && hasComma && !p.contains(q) && !d.startsWith(q)) {
        return std::nullopt;
    }
    // The bonuses add up. For "milk", a shipped "milk" scores -1000 - 500 - 300 - 200 + 2 = -1998,
    // and a shipped "milk, whole" -500 - 300 - 200 + 5.5 = -994.5, so the exact name comes first.
    double score = 0;
    if (d == q) {
        score -= 1000;
    }
    if (d.startsWith(q)) {
        score -= 500;
    }
    if (p == q || p.startsWith(q)) {
        score -= 300;
    }
    if (isBundled) {
        score -= 200;
    }
    if (std::ranges::any_of(brandWords, [&d](QStringView brand) { return d.contains(brand); })) {
        score += 500;
    }
    score += 0.5 * double(d.size());
    // Two commas cost nothing, three add 60 and four add 80.
    if (const qsizetype commas = d.count(u','); commas >= 3) {
        score += 20 * double(commas);
    }
    return score;
}

QList<qsizetype> rankCandidates(const FoodQuery &query, qsizetype count, const std::function<RankCandidate(qsizetype)> &candidate, qsizetype limit)
{
    struct Scored
    {
        double score;
        qsizetype position;
    };
    std::vector<Scored> scored;
    scored.reserve(std::size_t(count));
    for (qsizetype position = 0; position < count; ++position) {
        const RankCandidate read = candidate(position);
        if (const std::optional<double> score = rankScore(query, read.lowerDescription, read.isBundled)) {
            scored.push_back({ *score, position });
        }
    }
    std::ranges::stable_sort(scored, {}, &Scored::score);
    QList<qsizetype> order;
    for (const Scored &entry : scored) {
        // The cut comes after sorting, so a candidate late in the input can still lead. A limit of
        // 0 gives an empty list.
        if (order.size() >= limit) {
            break;
        }
        order.append(entry.position);
    }
    return order;
}

} // namespace bw::foodsearch
