#pragma once

#include "app/database/daos/mealplandao.h"
#include "app/services/pantry/pantryrecipematch.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVarLengthArray>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace bw {
class AppLocalizations;
}

// Up to six dinner ideas for a day, each with the one reason its card states. Pure functions over
// values, run on the thread pool over copies of their inputs.
namespace bw::pantry {

// Why a recipe is proposed. The order is the kinds' index, which the labels follow.
enum class DinnerReasonKind {
    // Every counted line is covered.
    AllInPantry,
    // A favourite last cooked 21 days ago or more; the number is the whole weeks since.
    FavouriteNotLately,
    // A favourite never cooked and not opened in the last 20 days.
    Favourite,
    // One or two lines missing, the rest mostly covered; the number is the missing lines.
    AlmostInPantry,
    // Preparation and cooking together 30 minutes or less; the number is the minutes.
    Quick,
    // Not a favourite, last cooked 28 days ago or more; the number is the whole weeks since.
    LastMade,
    // Not a favourite, never cooked, last opened 28 days ago or more; the number is the whole weeks since.
    NotOpened,
    // Rated 4 or more; the number is the rating.
    HighlyRated,
    // Never cooked and never opened.
    NotTriedYet,
    // A pick with no other reason.
    FromLibrary,
};

struct DinnerReason
{
    DinnerReasonKind kind = DinnerReasonKind::FromLibrary;
    // What the kind counts (weeks, lines, minutes, stars), 0 for the kinds that count nothing.
    qint64 value = 0;

    friend bool operator==(const DinnerReason &, const DinnerReason &) = default;
    friend size_t qHash(const DinnerReason &reason, size_t seed = 0)
    {
        return qHashMulti(seed, int(reason.kind), reason.value);
    }
};

// "quick(25)": the kind's name and its number.
[[nodiscard]] QString dinnerReasonText(const DinnerReason &reason);

// The line a card shows for the reason: "All in your pantry", "Quick: 25 min", "A favorite you haven't
// made in 3 weeks".
[[nodiscard]] QString dinnerReasonLabel(const AppLocalizations &texts, const DinnerReason &reason);

struct DinnerSuggestion
{
    PantryRecipeMatch match;
    DinnerReason reason;

    // The suggested recipe's preferred copy.
    [[nodiscard]] const Recipe &recipe() const
    {
        return match.libraryRecipe->recipe;
    }
};

// The "Show others" record, one for the whole program: how many reshuffles were asked for, and every
// copy id of every recipe listed when one was.
struct DinnerShuffle
{
    int round = 0;
    QSet<QString> shown;

    friend bool operator==(const DinnerShuffle &, const DinnerShuffle &) = default;
};

// A reason with the weight it adds to the score.
struct WeightedReason
{
    DinnerReason reason;
    double weight = 0;
};

// A recipe that may be suggested, scored. Small, as there is one for every recipe of the library: the
// rules give at most one reason of each kind, in the kinds' order, so a reason is a bit and a number.
struct DinnerCandidate
{
    // Into the matches it was scored from.
    const PantryRecipeMatch *match = nullptr;
    // Bit i: a reason of the kind of index i.
    quint16 kinds = 0;
    // The quick weight is lower on Saturday and Sunday.
    bool weekend = false;
    // Cooked or opened less than 7 days before the reference time.
    bool recent = false;
    double score = 0;
    // The number of each kind's reason, by the kind's index.
    std::array<qint64, 9> values {};

    // Its reasons in the order of the rules that give them.
    [[nodiscard]] QVarLengthArray<WeightedReason, 7> reasons() const;
    // The reason of that kind, if it has one.
    [[nodiscard]] std::optional<WeightedReason> reasonOf(DinnerReasonKind kind) const;
    // The reason of the highest weight, if it has any.
    [[nodiscard]] std::optional<WeightedReason> strongestReason() const;
};

// Every match that is neither planned nor of a course never suggested (breakfast, brunch, dessert,
// snack, beverage, sauce), in the matches' order, with its reasons, whether it is recent, and its
// score with the seed's jitter; shownIds score 3 less.
[[nodiscard]] std::vector<DinnerCandidate> dinnerCandidates(const QHash<QString, QDateTime> &history,
    const QList<PantryRecipeMatch> &matches,
    const QDateTime &now,
    bool pantryEmpty,
    const QSet<QString> &plannedIds,
    quint64 seed,
    const QSet<QString> &shownIds);

// At most six suggestions of the candidates, no recipe twice: one per kind that has a turn, then the
// best scored, leaving out recent ones unless fewer than three others are left. history maps recipe
// ids to their last cooking, now is the reference time, plannedIds are excluded, shownIds score 3
// less. The same arguments give the same list.
[[nodiscard]] QList<DinnerSuggestion> suggestDinner(const QHash<QString, QDateTime> &history,
    const QList<PantryRecipeMatch> &matches,
    const QDateTime &now,
    bool pantryEmpty,
    const QSet<QString> &plannedIds,
    quint64 seed,
    const QSet<QString> &shownIds);

// What a day's suggestions are made from.
struct DinnerDayInputs
{
    QDate day;
    // The clock's local time when the day is computed.
    QDateTime currentTime;
    // Monday 1 to Sunday 7.
    int weekStartDay = 1;
    QHash<QString, QDateTime> cookHistory;
    QList<PlannedRecipeDay> planned;
    std::shared_ptr<const QList<PantryRecipeMatch>> matches;
    // The pantry holds no items (basics do not count).
    bool pantryEmpty = true;
    DinnerShuffle shuffle;
};

// The seed of a day's jitter: (year × 1000 + the calendar days since 1 January) × 31 + round.
[[nodiscard]] quint64 dinnerSeed(QDate day, int round);

// The day's suggestions: recipes planned from the start of the day's week up to seven days after the
// day are left out, a past planned day counts as a cooking of its recipe, and a future day is judged
// at its 18:00.
[[nodiscard]] QList<DinnerSuggestion> suggestDinnerForDay(const DinnerDayInputs &inputs);

// The record after "Show others" over a day's complete list: one round more, and every copy of every
// listed recipe shown.
[[nodiscard]] DinnerShuffle reshuffleDinner(const DinnerShuffle &shuffle, const QList<DinnerSuggestion> &suggestions);

} // namespace bw::pantry
