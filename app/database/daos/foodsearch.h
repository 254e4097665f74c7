#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// The word search of the food list and the ranking of its candidates, shared by the database's query
// and the food-list service's copy of the table in memory, so that both give the same foods in the
// same order. Pure functions, safe from any thread.
namespace bw::foodsearch {

// The database gives at most this many candidates of a search, shipped rows and short descriptions first.
inline constexpr int candidateLimit = 200;

struct FoodQuery
{
    QString text; // lower case, trimmed
    QStringList words; // the text split at runs of white space; a blank query has one empty word
};

[[nodiscard]] FoodQuery readFoodQuery(const QString &query);

// The key a food choice is saved under: lower case, trimmed, each run of white space one blank.
[[nodiscard]] QString normalizeMappingName(const QString &ingredientName);

// The LIKE pattern "%word%" in which "\", "%" and "_" of the word stand for themselves (with
// ESCAPE '\'): a query "100%" asks for the text "100%", not for any text holding "100".
[[nodiscard]] QString containsPattern(const QString &word);

// ASCII letters in lower case and every other character as it is, as SQLite's LOWER() gives a text.
[[nodiscard]] QString asciiLower(QStringView text);

// The ranking score of a candidate, lower first: exact and leading matches, shipped rows and short
// descriptions come before restaurant and brand foods and long lists of qualifiers. Nothing for a
// candidate a one-word query leaves out, since it holds the word only after its first comma
// ("Cheese, cheddar, milk" for "milk").
[[nodiscard]] std::optional<double> rankScore(const FoodQuery &query, const QString &lowerDescription, bool isBundled);

struct RankCandidate
{
    QString lowerDescription;
    bool isBundled = false;
};

// The positions of the candidates (given in the database's order) best first, at most limit of them;
// equal scores keep the candidates' order, so that a search gives the same answer every time.
[[nodiscard]] QList<qsizetype> rankCandidates(
    const FoodQuery &query, qsizetype count, const std::function<RankCandidate(qsizetype)> &candidate, qsizetype limit);

} // namespace bw::foodsearch
