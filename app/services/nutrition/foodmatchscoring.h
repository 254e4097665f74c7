#pragma once

#include "app/services/nutrition/usdafoodresult.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// How well a food of the list fits an ingredient query, and the one food the automatic matching picks
// from a search's results. Pure functions, safe from any thread.
namespace bw::nutrition {

// Best scores below this give a low-confidence match, which the calculator counts as uncertain.
inline constexpr double confidentMatchScore = 0.4;
// Best scores below this are also reported in a diagnostic line.
inline constexpr double reportedMatchScore = 0.15;

// The query as the scoring reads it: lower case and trimmed, and its words of 2 or more characters.
struct MatchQuery
{
    QString text;
    QSet<QString> words;
};

[[nodiscard]] MatchQuery readMatchQuery(const QString &query);

// The score of a food for a query, higher better: name agreement (0 to 1), word coverage (0 to 0.3),
// the data type (-0.1 to 0.15), a penalty for many other words, and corrections for foods whose
// searches mislead (broth, milk, pepper, chicken, cream, oil, flour, sugar).
[[nodiscard]] double scoreMatch(const MatchQuery &query, const UsdaFoodResult &food);
// The food-specific part of the score alone.
[[nodiscard]] double categoryBonus(const QString &query, const UsdaFoodResult &food);

// The match the best candidate gives for its score: itself, its low-confidence copy below
// confidentMatchScore, and a "USDA: No good match for ..." line below reportedMatchScore; either with
// the score.
[[nodiscard]] UsdaFoodResult matchOfBest(const QString &query, const UsdaFoodResult &best, double score);

// The match of the best scored of the candidates (in search order; of equal scores the first), or
// nothing when no candidate scores above -1.
[[nodiscard]] std::optional<UsdaFoodResult> pickBestMatch(const QString &query, const QList<UsdaFoodResult> &candidates);

} // namespace bw::nutrition
