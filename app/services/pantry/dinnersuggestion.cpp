/*
 * Scores library recipes as dinner ideas and picks a short varied list from them.
 * suggestDinnerForDay turns a day's inputs into the set of planned ids, the cooking history, a
 * reference time and a seed, then hands them to suggestDinner. That calls dinnerCandidates, which
 * drops planned recipes and unsuitable courses, records the reasons that hold for each remaining
 * recipe and computes its score. suggestDinner then gives the main kinds of reason a turn each and
 * fills the remaining places by score. reshuffleDinner produces the record that makes the next run
 * differ. No state is kept between calls, so whoever calls must carry that record forward.
 */
#include "app/services/pantry/dinnersuggestion.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/seededrandom.h"
#include "app/utils/text/durations.h"

#include <QStringView>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw::pantry {

namespace {

// Indexed by the enum's numeric value, so the names must stay in the order of DinnerReasonKind,
// FromLibrary last.
constexpr std::array<QStringView, 10> kindNames = {
    u"allInPantry", u"favouriteNotLately", u"favourite", u"almostInPantry", u"quick", u"lastMade", u"notOpened", u"highlyRated", u"notTriedYet", u"fromLibrary"
};

constexpr qint64 msPerDay = 86'400'000;
constexpr int maxSuggestions = 6;

// The kinds that each get a turn of their own, in turn order.
constexpr std::array turnKinds = { DinnerReasonKind::AllInPantry,
    DinnerReasonKind::FavouriteNotLately,
    DinnerReasonKind::AlmostInPantry,
    DinnerReasonKind::Quick,
    DinnerReasonKind::LastMade,
    DinnerReasonKind::Favourite,
    DinnerReasonKind::NotOpened };

// Expects the key made by canonicalCourseKey, not the recipe's raw course text. A recipe without a
// course is not excluded.
bool isNeverSuggestedCourse(const std::optional<QString> &course)
{
    static const QSet<QString> courses = { u"beverage"_s, u"breakfast"_s, u"brunch"_s, u"dessert"_s, u"sauce"_s, u"snack"_s };
    return course && courses.contains(*course);
}

// The weight serves twice: it feeds the score and decides which reason strongestReason returns.
// Quick shows the weekend effect: at 1.4 it outranks LastMade (1.3) on a weekday, while at 0.9 it
// falls below both LastMade and NotOpened (1.0).
double reasonWeight(DinnerReasonKind kind, bool weekend)
{
    switch (kind) {
    case DinnerReasonKind::AllInPantry:
        return 3.0;
    case DinnerReasonKind::FavouriteNotLately:
        return 2.6;
    case DinnerReasonKind::Favourite:
        return 2.0;
    case DinnerReasonKind::AlmostInPantry:
        return 1.6;
    case DinnerReasonKind::Quick:
        return weekend ? 0.9 : 1.4;
    case DinnerReasonKind::LastMade:
        return 1.3;
    case DinnerReasonKind::NotOpened:
        return 1.0;
    case DinnerReasonKind::HighlyRated:
        return 0.8;
    case DinnerReasonKind::NotTriedYet:
        return 0.5;
    case DinnerReasonKind::FromLibrary:
        break;
    }
    return 0;
}

bool anyIn(const QStringList &ids, const QSet<QString> &set)
{
    if (set.isEmpty()) {
        return false;
    }
    return std::any_of(ids.cbegin(), ids.cend(), [&set](const QString &id) { return set.contains(id); });
}

// Whole days from the time to now, truncated toward zero as the difference in milliseconds is.
qint64 daysFrom(qint64 timeMs, qint64 nowMs)
{
    // Elapsed time, not calendar days: 20 days and 23 hours give 20, which misses a threshold of
    // 21. A time later than now gives 0 or a negative number.
    return (nowMs - timeMs) / msPerDay;
}

} // namespace

QString dinnerReasonText(const DinnerReason &reason)
{
    return kindNames.at(std::size_t(reason.kind)) + u'(' + QString::number(reason.value) + u')';
}

QString dinnerReasonLabel(const AppLocalizations &texts, const DinnerReason &reason)
{
    // Clamped before narrowing, so a value outside the range of int becomes 0 or the largest int
    // instead of wrapping into a wrong number on the card.
    const int value = int(std::clamp<qint64>(reason.value, 0, std::numeric_limits<int>::max()));
    switch (reason.kind) {
    case DinnerReasonKind::AllInPantry:
        return texts.dinnerReasonAllInPantry();
    case DinnerReasonKind::FavouriteNotLately:
        return texts.dinnerReasonFavouriteWeeks(value);
    case DinnerReasonKind::Favourite:
        return texts.dinnerReasonFavourite();
    case DinnerReasonKind::AlmostInPantry:
        return texts.dinnerReasonMissing(value);
    case DinnerReasonKind::Quick:
        return texts.dinnerReasonQuick(value);
    case DinnerReasonKind::LastMade:
        return texts.dinnerReasonLastMade(value);
    case DinnerReasonKind::NotOpened:
        return texts.dinnerReasonNotOpened(value);
    case DinnerReasonKind::HighlyRated:
        return texts.dinnerReasonRated(value);
    case DinnerReasonKind::NotTriedYet:
        return texts.dinnerReasonNew();
    case DinnerReasonKind::FromLibrary:
        break;
    }
    return texts.dinnerReasonFromLibrary();
}

// Unpacks the bit mask from the lowest bit up, which yields the kinds' order. With bits 0 and 4
// set, the result is AllInPantry followed by Quick, each with its number from values. The weight
// is not stored but looked up again from the kind and the weekend flag.
QVarLengthArray<WeightedReason, 7> DinnerCandidate::reasons() const
{
    QVarLengthArray<WeightedReason, 7> given;
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (kinds & (1U << index)) {
            given.append({ { DinnerReasonKind(index), values.at(index) }, reasonWeight(DinnerReasonKind(index), weekend) });
        }
    }
    return given;
}

std::optional<WeightedReason> DinnerCandidate::reasonOf(DinnerReasonKind kind) const
{
    const auto index = std::size_t(kind);
    // FromLibrary has index 9 while values has 9 slots (0 to 8), so the bound is tested first and
    // that kind yields no reason.
    if (index >= values.size() || !(kinds & (1U << index))) {
        return std::nullopt;
    }
    return WeightedReason { { kind, values.at(index) }, reasonWeight(kind, weekend) };
}

std::optional<WeightedReason> DinnerCandidate::strongestReason() const
{
    std::optional<WeightedReason> strongest;
    for (const WeightedReason &reason : reasons()) {
        // The first of equal weights, though no two kinds weigh the same.
        if (!strongest || reason.weight > strongest->weight) {
            strongest = reason;
        }
    }
    return strongest;
}

std::vector<DinnerCandidate> dinnerCandidates(const QHash<QString, QDateTime> &history,
    const QList<PantryRecipeMatch> &matches,
    const QDateTime &now,
    bool pantryEmpty,
    const QSet<QString> &plannedIds,
    quint64 seed,
    const QSet<QString> &shownIds)
{
    SeededRandom random(seed);
    const qint64 nowMs = now.toMSecsSinceEpoch();
    // Qt numbers Monday 1 to Sunday 7, so this is true for 6 and 7. It follows the reference time
    // that was passed in.
    const bool weekend = now.date().dayOfWeek() >= Qt::Saturday;
    QHash<QString, qint64> cookedMs;
    cookedMs.reserve(history.size());
    for (auto it = history.cbegin(); it != history.cend(); ++it) {
        cookedMs.insert(it.key(), it.value().toMSecsSinceEpoch());
    }

    QHash<QString, std::optional<QString>> courseKeys;
    std::vector<DinnerCandidate> candidates;
    candidates.reserve(std::size_t(matches.size()));
    for (const PantryRecipeMatch &match : matches) {
        const LibraryRecipe &library = *match.libraryRecipe;
        // A plan may name a different copy of the same recipe, so one planned copy is enough to
        // leave the whole recipe out. Recipes skipped here or by course take no random draw, which
        // means a change of plan also shifts the jitter of the recipes after them.
        if (anyIn(library.copyIds, plannedIds)) {
            continue;
        }
        const Recipe &recipe = library.recipe;
        // A library has few course texts: each is made a key once.
        const std::optional<QString> &courseText = recipe.courseId();
        // A missing course and an empty course text share one entry, because both look up the
        // empty string.
        auto courseKey = courseKeys.constFind(courseText.value_or(QString()));
        if (courseKey == courseKeys.cend()) {
            courseKey = courseKeys.insert(courseText.value_or(QString()), canonicalCourseKey(courseText));
        }
        const std::optional<QString> &course = *courseKey;
        if (isNeverSuggestedCourse(course)) {
            continue;
        }
        std::optional<qint64> cookedAt;
        // The history may hold entries for several copies of one recipe; the latest cooking among
        // them counts.
        for (const QString &id : library.copyIds) {
            if (cookedMs.isEmpty()) {
                break;
            }
            const auto cooked = cookedMs.constFind(id);
            if (cooked != cookedMs.cend() && (!cookedAt || *cooked > *cookedAt)) {
                cookedAt = *cooked;
            }
        }
        // Cooking counts as contact with the recipe just as opening it does, so this is the later
        // of the two times and stays empty when there is neither.
        std::optional<qint64> touchedAt = cookedAt;
        if (library.lastViewedAt) {
            const qint64 viewed = library.lastViewedAt->toMSecsSinceEpoch();
            touchedAt = touchedAt ? std::max(*touchedAt, viewed) : viewed;
        }
        const std::optional<qint64> daysSinceCooked = cookedAt ? std::optional(daysFrom(*cookedAt, nowMs)) : std::nullopt;
        const std::optional<qint64> daysSinceTouched = touchedAt ? std::optional(daysFrom(*touchedAt, nowMs)) : std::nullopt;

        DinnerCandidate candidate;
        // Points into the caller's list, so matches must stay alive and unmodified for as long as
        // the candidates are used.
        candidate.match = &match;
        candidate.weekend = weekend;
        double best = 0;
        double sum = 0;
        // The rules give their reasons in the kinds' order.
        auto add = [&](DinnerReasonKind kind, qint64 value) {
            const double weight = reasonWeight(kind, weekend);
            candidate.kinds |= quint16(1U << unsigned(kind));
            candidate.values.at(std::size_t(kind)) = value;
            best = std::max(best, weight);
            sum += weight;
        };
        const qsizetype missing = match.missingLineCount;
        if (!pantryEmpty && match.readyNow() && match.countedLines >= 2) {
            add(DinnerReasonKind::AllInPantry, 0);
        }
        if (library.anyFavourite) {
            // A favourite cooked 24 days ago gets FavouriteNotLately with 24 / 7 = 3 weeks. One
            // cooked 10 days ago gets neither favourite reason: the first test fails on the days
            // and the second because it has been cooked.
            if (daysSinceCooked && *daysSinceCooked >= 21) {
                add(DinnerReasonKind::FavouriteNotLately, *daysSinceCooked / 7);
            } else if (!cookedAt && (!daysSinceTouched || *daysSinceTouched >= 21)) {
                add(DinnerReasonKind::Favourite, 0);
            }
        }
        // The minimum of 3 counted lines also keeps the division away from zero. Three covered
        // lines of 5 give 0.6 and pass; 2 of 4 give 0.5 and do not.
        if (!pantryEmpty && (missing == 1 || missing == 2) && match.countedLines >= 3 && double(match.coveredLines) / double(match.countedLines) >= 0.6) {
            add(DinnerReasonKind::AlmostInPantry, missing);
        }
        // Widened before adding so that two large times cannot overflow int. An absent time counts
        // as 0: 25 minutes of cooking with no preparation time gives Quick with 25, while a recipe
        // with neither time sums to 0 and gets no reason.
        const qint64 minutes = qint64(recipe.prepTimeMinutes().value_or(0)) + qint64(recipe.cookTimeMinutes().value_or(0));
        if (minutes >= 1 && minutes <= 30) {
            add(DinnerReasonKind::Quick, minutes);
        }
        if (!library.anyFavourite) {
            if (daysSinceCooked && *daysSinceCooked >= 28) {
                add(DinnerReasonKind::LastMade, *daysSinceCooked / 7);
            } else if (!cookedAt && daysSinceTouched && *daysSinceTouched >= 28) {
                add(DinnerReasonKind::NotOpened, *daysSinceTouched / 7);
            }
        }
        const qint64 rating = recipe.rating().value_or(0);
        if (rating >= 4) {
            add(DinnerReasonKind::HighlyRated, rating);
        }
        if (!touchedAt) {
            add(DinnerReasonKind::NotTriedYet, 0);
        }
        // Computed apart from the reasons and not part of the score; suggestDinner uses it to
        // filter its pool. A time in the future also counts as recent, since its day count is at
        // most 0.
        candidate.recent = daysSinceTouched && *daysSinceTouched <= 6;

        // The strongest reason counts in full and the others at 35 percent, so several weak
        // reasons do not easily beat one strong one. AllInPantry with a weekday Quick gives 3.0 +
        // 0.35 × 1.4 = 3.49. Without a reason this part is 0.
        double score = best + 0.35 * (sum - best);
        if (!pantryEmpty) {
            score += 0.8 * match.coverage();
        }
        if (course == u"main") {
            score += 0.3;
        }
        // Drawn for every candidate in list order, so that the same inputs give the same scores.
        score += random.nextDouble() * 1.2;
        // Lowers the rank rather than excluding, so a small library can still fill the list after
        // several reshuffles. Once all candidates have been shown, the deduction is the same for
        // each and their order depends on the rest of the score again.
        if (anyIn(library.copyIds, shownIds)) {
            score -= 3.0;
        }
        candidate.score = score;
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

QList<DinnerSuggestion> suggestDinner(const QHash<QString, QDateTime> &history,
    const QList<PantryRecipeMatch> &matches,
    const QDateTime &now,
    bool pantryEmpty,
    const QSet<QString> &plannedIds,
    quint64 seed,
    const QSet<QString> &shownIds)
{
    // Must stay alive and unchanged until the picks are made, because the pool holds pointers to
    // its elements.
    const std::vector<DinnerCandidate> candidates = dinnerCandidates(history, matches, now, pantryEmpty, plannedIds, seed, shownIds);
    std::vector<const DinnerCandidate *> pool;
    pool.reserve(candidates.size());
    for (const DinnerCandidate &candidate : candidates) {
        if (!candidate.recent) {
            pool.push_back(&candidate);
        }
    }
    // Rebuilt from all candidates instead of appending the recent ones, so that the pool is in the
    // order of the matches before the stable sort.
    if (pool.size() < 3) {
        pool.clear();
        for (const DinnerCandidate &candidate : candidates) {
            pool.push_back(&candidate);
        }
    }
    // Equal scores keep the order of the matches.
    std::stable_sort(pool.begin(), pool.end(), [](const DinnerCandidate *a, const DinnerCandidate *b) { return a->score > b->score; });

    QList<DinnerSuggestion> picks;
    QSet<QString> picked;
    auto pick = [&picks, &picked](const DinnerCandidate &candidate, const DinnerReason &reason) {
        picked.insert(candidate.match->libraryRecipe->recipe.id());
        picks.append({ *candidate.match, reason });
    };
    // On its turn a kind takes the best scored recipe not yet picked that has this reason, and
    // passes if there is none. The card states the reason of the turn, which need not be the
    // strongest: a recipe with both AlmostInPantry (1.6) and Favourite (2.0) that is picked on the
    // AlmostInPantry turn shows its missing lines. There are seven turns for six places, so
    // NotOpened gets none when the six before it all find a recipe.
    for (const DinnerReasonKind kind : turnKinds) {
        if (picks.size() >= maxSuggestions) {
            break;
        }
        for (const DinnerCandidate *candidate : pool) {
            if (picked.contains(candidate->match->libraryRecipe->recipe.id())) {
                continue;
            }
            if (const std::optional<WeightedReason> reason = candidate->reasonOf(kind)) {
                pick(*candidate, reason->reason);
                break;
            }
        }
    }
    // HighlyRated and NotTriedYet have no turn, so they can appear on a card only through this
    // pass, as the strongest reason of a recipe picked by score.
    for (const DinnerCandidate *candidate : pool) {
        if (picks.size() >= maxSuggestions) {
            break;
        }
        if (picked.contains(candidate->match->libraryRecipe->recipe.id())) {
            continue;
        }
        const std::optional<WeightedReason> strongest = candidate->strongestReason();
        pick(*candidate, strongest ? strongest->reason : DinnerReason { DinnerReasonKind::FromLibrary, 0 });
    }
    return picks;
}

quint64 dinnerSeed(QDate day, int round)
{
    // Calendar days, so that the day after a clock change has a seed of its own.
    const qint64 dayIndex = QDate(day.year(), 1, 1).daysTo(day);
    // The factor 1000 leaves room for the day index, which is at most 365. For 2 January 2025 and
    // round 0 this gives (2025000 + 1) × 31 = 62775031, and round 1 gives the next number, so a
    // reshuffle changes the jitter.
    return quint64((qint64(day.year()) * 1000 + dayIndex) * 31 + round);
}

QList<DinnerSuggestion> suggestDinnerForDay(const DinnerDayInputs &inputs)
{
    if (!inputs.matches || !inputs.day.isValid()) {
        return {};
    }
    const QDateTime date = inputs.day.startOfDay();
    const QDateTime weekStart = startOfWeek(date, inputs.weekStartDay);
    // The end is exclusive. For a Wednesday the 10th in a week starting on Monday the 8th, the
    // range runs from the 8th through the 16th.
    const QDateTime upper = std::max(addDays(weekStart, 7), addDays(date, 7));
    const QDateTime today = inputs.currentTime.date().startOfDay();
    QSet<QString> plannedIds;
    // A copy, so the past planned days added below do not reach the caller's history.
    QHash<QString, QDateTime> history = inputs.cookHistory;
    for (const PlannedRecipeDay &planned : inputs.planned) {
        if (planned.date >= weekStart && planned.date < upper) {
            plannedIds.insert(planned.recipeId);
        }
        // A past planned day counts as a cooking of its recipe.
        if (planned.date < today) {
            const auto known = history.constFind(planned.recipeId);
            if (known == history.cend() || planned.date > *known) {
                history.insert(planned.recipeId, planned.date);
            }
        }
    }
    // This time drives both the day counts and the weekend weight, so a coming Saturday is weighed
    // as a weekend even when viewed on a Tuesday. Today and earlier days use the clock's time.
    const QDateTime now = date > today ? QDateTime(inputs.day, QTime(18, 0)) : inputs.currentTime;
    return suggestDinner(history, *inputs.matches, now, inputs.pantryEmpty, plannedIds, dinnerSeed(inputs.day, inputs.shuffle.round), inputs.shuffle.shown);
}

DinnerShuffle reshuffleDinner(const DinnerShuffle &shuffle, const QList<DinnerSuggestion> &suggestions)
{
    // Starts from the ids already shown, so the set grows with each reshuffle and recipes from
    // earlier rounds stay marked down too.
    DinnerShuffle next { shuffle.round + 1, shuffle.shown };
    for (const DinnerSuggestion &suggestion : suggestions) {
        for (const QString &id : suggestion.match.libraryRecipe->copyIds) {
            next.shown.insert(id);
        }
    }
    return next;
}

} // namespace bw::pantry
