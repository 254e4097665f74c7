/*
 * Checks how dinner suggestions are scored, explained and picked, using small Seed values that
 * matchOf and matchesOf turn into pantry matches. The tests enter at three levels:
 * dinnerCandidates shows the score and all reasons of a recipe, suggestDinner gives the short list
 * with one reason each, and suggestDinnerForDay starts from a day's plans and cook history. idsOf
 * and reasonsOf flatten the results into lists of text, so an expectation reads as "id
 * kind(number)". Times are measured from one shared Wednesday noon, and the fixture sets the time
 * zone because the borders of days depend on it.
 */
#include "app/services/pantry/dinnersuggestion.h"

#include "app/l10n/applocalizations.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <QTime>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

// A recipe as the scoring sees it: its copies, flags and times, and how the pantry covers it.
struct Seed
{
    // Serves as the title too, and as the first entry of the recipe's copy ids, so a test needs to
    // name a recipe only once.
    QString id;
    bool favourite = false;
    std::optional<qint64> prep;
    std::optional<qint64> cook;
    std::optional<qint64> rating;
    std::optional<QString> course;
    std::optional<QDateTime> viewed;
    // Pantry lines of the recipe: of the counted ones, those not covered become missing lines, so
    // counted 5 and covered 3 gives 2 to buy. Basics are set apart from both numbers.
    int counted = 0;
    int covered = 0;
    int basics = 0;
    QStringList otherCopies;
};

// Keeps the fields that depend on each other in step: favourite is set on the recipe and on the
// library entry, and the missing lines are made to add up to counted minus covered.
PantryRecipeMatch matchOf(const Seed &seed)
{
    auto library = std::make_shared<const LibraryRecipe>(LibraryRecipe { .recipe = Recipe({ .id = seed.id,
                                                                             .cookbookId = u"starter"_s,
                                                                             .title = seed.id,
                                                                             .prepTimeMinutes = seed.prep,
                                                                             .cookTimeMinutes = seed.cook,
                                                                             .courseId = seed.course,
                                                                             .rating = seed.rating,
                                                                             .isFavorite = seed.favourite }),
        .copyIds = QStringList { seed.id } + seed.otherCopies,
        .anyFavourite = seed.favourite,
        .lastViewedAt = seed.viewed });
    PantryRecipeMatch match;
    match.libraryRecipe = library;
    match.countedLines = seed.counted;
    match.coveredLines = seed.covered;
    match.basicLines = seed.basics;
    // The missing lines are all the same flour, since the tests here look at how many there are
    // and not at what they hold. With counted equal to covered the loop adds nothing.
    for (int missing = seed.counted - seed.covered; missing > 0; --missing) {
        match.missingLines.append({ LibraryIngredient::ofName(u"flour"_s), { u"flour"_s }, false });
    }
    match.missingLineCount = int(match.missingLines.size());
    return match;
}

QList<PantryRecipeMatch> matchesOf(const QList<Seed> &seeds)
{
    QList<PantryRecipeMatch> matches;
    for (const Seed &seed : seeds) {
        matches.append(matchOf(seed));
    }
    return matches;
}

// A Wednesday noon.
const QDateTime wednesday(QDate(2026, 6, 10), QTime(12, 0));

// Steps back in blocks of exactly 24 hours, not in calendar days, so the clock time would move by
// an hour across a clock change. The cast comes before the product because 25 days are already
// 2,160,000,000 ms, more than a 32-bit int holds.
QDateTime daysBefore(const QDateTime &time, int days)
{
    return time.addMSecs(-qint64(days) * 86'400'000);
}

// A recipe without reasons: not a favourite, opened 10 days ago, no times, no rating, nothing covered.
Seed plain(const QString &id)
{
    // Three counted lines with none covered keep both pantry reasons away. Ten days since the last
    // opening is too long to be recent (3 days is) and too short for "not opened" (28 days), and
    // having been opened at all rules out "not tried yet".
    return { .id = id, .viewed = daysBefore(wednesday, 10), .counted = 3 };
}

// Keeps the order of the suggestions, so a test that doesn't care about the order has to sort or
// use contains.
QStringList idsOf(const QList<DinnerSuggestion> &suggestions)
{
    QStringList ids;
    for (const DinnerSuggestion &suggestion : suggestions) {
        ids.append(suggestion.recipe().id());
    }
    return ids;
}

// One text for each suggestion, such as "ready allInPantry(0)": the recipe's id, then the single
// reason it is listed with.
QStringList reasonsOf(const QList<DinnerSuggestion> &suggestions)
{
    QStringList reasons;
    for (const DinnerSuggestion &suggestion : suggestions) {
        reasons.append(suggestion.recipe().id() + u' ' + dinnerReasonText(suggestion.reason));
    }
    return reasons;
}

// All reasons of one candidate in the order it holds them, without their weights. Comparing this
// list also checks that no extra reason was found.
QStringList reasonsOf(const DinnerCandidate &candidate)
{
    QStringList reasons;
    for (const WeightedReason &reason : candidate.reasons()) {
        reasons.append(dinnerReasonText(reason.reason));
    }
    return reasons;
}

// The zone is a member, so it is in force before a test's body starts and until it ends.
// Start-of-day times and whole-day counts in the tests are local to it.
class DinnerSuggestionTest : public ::testing::Test
{
protected:
    test::ScopedTimeZone zone { "Europe/Berlin" };
};

TEST_F(DinnerSuggestionTest, SameInputsGiveTheSameListAndShownRecipesScoreThreeLess)
{
    QList<Seed> seeds;
    for (int index = 0; index < 12; ++index) {
        // The remainders mix the reasons: index 3 is a favourite with all 3 lines covered and 12
        // minutes, while index 8 has no covered line, takes 32 minutes and is rated 2. The list is
        // thus chosen among recipes with differing scores.
        seeds.append({ .id = u"r%1"_s.arg(index), .favourite = index % 3 == 0, .prep = index * 4, .rating = index % 6, .counted = 3, .covered = index % 4 });
    }
    const QList<PantryRecipeMatch> matches = matchesOf(seeds);
    const QList<DinnerSuggestion> first = suggestDinner({}, matches, wednesday, false, {}, 2026161, {});
    const QList<DinnerSuggestion> second = suggestDinner({}, matches, wednesday, false, {}, 2026161, {});
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(reasonsOf(first), reasonsOf(second));

    // The shuffle starts out empty, so its shown ids afterwards are just those of the first list,
    // and the round goes from 0 to 1.
    const DinnerShuffle shuffled = reshuffleDinner({}, first);
    EXPECT_EQ(shuffled.round, 1);
    // Both calls get the same seed and differ only in the shown ids, so whatever else goes into a
    // score cancels out in the subtraction below.
    const std::vector<DinnerCandidate> before = dinnerCandidates({}, matches, wednesday, false, {}, 2026161, {});
    const std::vector<DinnerCandidate> after = dinnerCandidates({}, matches, wednesday, false, {}, 2026161, shuffled.shown);
    ASSERT_EQ(before.size(), after.size());
    const QStringList listed = idsOf(first);
    // Comparing by index relies on candidates coming in the same order whether or not a recipe was
    // shown. The six listed recipes must lose exactly 3, the other six nothing.
    for (std::size_t index = 0; index < before.size(); ++index) {
        const QString id = before.at(index).match->libraryRecipe->recipe.id();
        EXPECT_DOUBLE_EQ(before.at(index).score - after.at(index).score, listed.contains(id) ? 3.0 : 0.0) << id.toStdString();
    }
}

TEST_F(DinnerSuggestionTest, ReshuffleMarksEveryCopyOfEveryListedRecipe)
{
    // Recipe "a" has a second copy, "a2". Both must be marked, or the same dish could come back
    // under its other id without the penalty.
    const QList<PantryRecipeMatch> matches = matchesOf({ { .id = u"a"_s, .otherCopies = { u"a2"_s } }, { .id = u"b"_s } });
    const QList<DinnerSuggestion> listed = { { matches.at(0), {} }, { matches.at(1), {} } };
    // Starts from round 2 with an id already shown: the round goes up by one, and new ids are
    // added after the old ones instead of replacing them.
    const DinnerShuffle shuffled = reshuffleDinner({ 2, { u"old"_s } }, listed);
    EXPECT_EQ(shuffled, (DinnerShuffle { 3, { u"old"_s, u"a"_s, u"a2"_s, u"b"_s } }));
}

TEST_F(DinnerSuggestionTest, RecipesPlannedAroundTheDayAreLeftOutAndPastPlansCountAsCooking)
{
    // Wednesday 10 June; the week starts on Monday 8 June, the window ends before 17 June.
    const QDate day(2026, 6, 10);
    // A plan is stored as a moment, the start of its local day, which is why the zone matters to
    // the borders checked here.
    auto plannedOn = [](const QString &id, QDate date) { return PlannedRecipeDay { id, date.startOfDay() }; };
    // The plans sit on both sides of each border: 8 and 16 June are inside the window, 17 June is
    // just after it and 1 June before it. The plan for "otherCopy2" must also take out the recipe
    // listed as "otherCopy".
    DinnerDayInputs inputs { .day = day,
        .currentTime = wednesday,
        .weekStartDay = 1,
        .planned = { plannedOn(u"monday"_s, QDate(2026, 6, 8)),
            plannedOn(u"lastInWindow"_s, QDate(2026, 6, 16)),
            plannedOn(u"afterWindow"_s, QDate(2026, 6, 17)),
            plannedOn(u"weekBefore"_s, QDate(2026, 6, 1)),
            plannedOn(u"otherCopy2"_s, QDate(2026, 6, 12)) },
        .pantryEmpty = false };
    inputs.matches = std::make_shared<const QList<PantryRecipeMatch>>(matchesOf({ { .id = u"monday"_s },
        { .id = u"lastInWindow"_s },
        { .id = u"afterWindow"_s },
        { .id = u"weekBefore"_s },
        { .id = u"otherCopy"_s, .otherCopies = { u"otherCopy2"_s } },
        { .id = u"free"_s } }));
    const QList<DinnerSuggestion> suggestions = suggestDinnerForDay(inputs);
    // Sorted because the order of the suggestions comes from the scoring, which is not what this
    // test is about.
    QStringList reasons = reasonsOf(suggestions);
    reasons.sort();
    // Never cooked nor opened is "not tried yet"; the week before's plan counts as its last cooking.
    EXPECT_EQ(reasons, (QStringList { u"afterWindow notTriedYet(0)"_s, u"free notTriedYet(0)"_s, u"weekBefore fromLibrary(0)"_s }));

    // A week starting on Sunday moves the window's start to 7 June. (With fewer than three others left,
    // the Saturday plan's recipe, cooked 4 days ago by that plan, is still listed.)
    inputs.weekStartDay = 7;
    // The two plans are a day apart and lie on either side of the new start: Sunday's is inside
    // the window and excludes its recipe, Saturday's is before it and only counts as a cooking.
    inputs.planned = { plannedOn(u"sunday"_s, QDate(2026, 6, 7)), plannedOn(u"saturday"_s, QDate(2026, 6, 6)) };
    inputs.matches = std::make_shared<const QList<PantryRecipeMatch>>(matchesOf({ { .id = u"sunday"_s }, { .id = u"saturday"_s }, { .id = u"free"_s } }));
    EXPECT_EQ(idsOf(suggestDinnerForDay(inputs)).size(), 2);
    EXPECT_FALSE(idsOf(suggestDinnerForDay(inputs)).contains(u"sunday"_s));
}

TEST_F(DinnerSuggestionTest, CoursesThatAreNotDinnerAreNeverSuggested)
{
    // Courses are matched whatever their case, as the two spellings of breakfast show. A recipe
    // without a course still counts as dinner, so cookbooks that leave the field empty are not
    // shut out.
    const QList<std::pair<std::optional<QString>, bool>> cases = {
        { u"breakfast"_s, false },
        { u"Breakfast"_s, false },
        { u"brunch"_s, false },
        { u"dessert"_s, false },
        { u"snack"_s, false },
        { u"beverage"_s, false },
        { u"sauce"_s, false },
        { u"main"_s, true },
        { u"Main Dish"_s, true },
        { u"Soup"_s, true },
        { std::nullopt, true },
    };
    for (const auto &[course, suggested] : cases) {
        const QList<PantryRecipeMatch> matches = matchesOf({ { .id = u"r"_s, .course = course } });
        // With a single recipe the size of the list is the answer: being the only one left does
        // not bring an excluded course back.
        EXPECT_EQ(suggestDinner({}, matches, wednesday, false, {}, 1, {}).size(), suggested ? 1 : 0) << course.value_or(u"(none)"_s).toStdString();
    }
}

TEST_F(DinnerSuggestionTest, ReasonsOfOneRecipe)
{
    const QDateTime friday(QDate(2026, 6, 12), QTime(12, 0));
    const QDateTime saturday(QDate(2026, 6, 13), QTime(12, 0));
    struct Case
    {
        const char *name;
        Seed seed;
        // Without a value no history entry is made, which is the only way a row can say "never
        // cooked".
        std::optional<int> cookedDaysAgo;
        QStringList reasons;
        bool pantryEmpty = false;
        QDateTime now = wednesday;
    };
    // Ten days ago adds no reason of its own, so a row that uses it shows only the effect of its
    // other fields.
    const QDateTime opened = daysBefore(wednesday, 10);
    // The rows sit on both sides of each limit. Two of 3 and 3 of 5 covered lines are "almost", 1
    // of 2 is not; 30 minutes in total are quick, 31 are not, and 0 means no time is known. The
    // number in brackets depends on the kind: lines to buy, minutes, stars, or whole weeks, so 21
    // days give 3 and 28 days give 4.
    const QList<Case> cases = {
        { "all covered", { .id = u"r"_s, .viewed = opened, .counted = 2, .covered = 2 }, {}, { u"allInPantry(0)"_s } },
        { "one covered line is not all", { .id = u"r"_s, .viewed = opened, .counted = 1, .covered = 1 }, {}, {} },
        { "empty pantry gives no pantry reason", { .id = u"r"_s, .viewed = opened, .counted = 3, .covered = 2 }, {}, {}, true },
        { "2 of 3", { .id = u"r"_s, .viewed = opened, .counted = 3, .covered = 2 }, {}, { u"almostInPantry(1)"_s } },
        { "3 of 5", { .id = u"r"_s, .viewed = opened, .counted = 5, .covered = 3 }, {}, { u"almostInPantry(2)"_s } },
        { "1 of 2", { .id = u"r"_s, .viewed = opened, .counted = 2, .covered = 1 }, {}, {} },
        { "10 and 20 minutes", { .id = u"r"_s, .prep = 10, .cook = 20, .viewed = opened }, {}, { u"quick(30)"_s } },
        { "31 minutes", { .id = u"r"_s, .prep = 31, .viewed = opened }, {}, {} },
        { "0 minutes", { .id = u"r"_s, .prep = 0, .cook = 0, .viewed = opened }, {}, {} },
        { "favourite cooked 20 days ago", { .id = u"r"_s, .favourite = true }, 20, {} },
        { "favourite cooked 21 days ago", { .id = u"r"_s, .favourite = true }, 21, { u"favouriteNotLately(3)"_s } },
        { "favourite never cooked, opened 20 days ago", { .id = u"r"_s, .favourite = true, .viewed = daysBefore(wednesday, 20) }, {}, {} },
        { "favourite never cooked, opened 21 days ago", { .id = u"r"_s, .favourite = true, .viewed = daysBefore(wednesday, 21) }, {}, { u"favourite(0)"_s } },
        { "favourite never cooked nor opened", { .id = u"r"_s, .favourite = true }, {}, { u"favourite(0)"_s, u"notTriedYet(0)"_s } },
        { "cooked 27 days ago", { .id = u"r"_s }, 27, {} },
        { "cooked 28 days ago", { .id = u"r"_s }, 28, { u"lastMade(4)"_s } },
        { "opened 28 days ago", { .id = u"r"_s, .viewed = daysBefore(wednesday, 28) }, {}, { u"notOpened(4)"_s } },
        { "rated 4", { .id = u"r"_s, .rating = 4, .viewed = opened }, {}, { u"highlyRated(4)"_s } },
        { "rated 3", { .id = u"r"_s, .rating = 3, .viewed = opened }, {}, {} },
    };
    for (const Case &row : cases) {
        QHash<QString, QDateTime> history;
        if (row.cookedDaysAgo) {
            history.insert(row.seed.id, daysBefore(row.now, *row.cookedDaysAgo));
        }
        const QList<PantryRecipeMatch> matches = matchesOf({ row.seed });
        // Goes to the candidates because a suggestion carries just one reason, while a row such as
        // the favourite never cooked nor opened expects two.
        const std::vector<DinnerCandidate> candidates = dinnerCandidates(history, matches, row.now, row.pantryEmpty, {}, 7, {});
        // Has to stop the test on a mismatch, since front() on an empty vector is undefined.
        ASSERT_EQ(candidates.size(), 1U) << row.name;
        EXPECT_EQ(reasonsOf(candidates.front()), row.reasons) << row.name;
    }

    // Quick is the only reason this recipe has, so the front reason is the one weighed. The same
    // 25 minutes count 0.5 more on Friday than on Saturday; the last opening, 12 and 13 days back
    // by then, still adds nothing.
    const QList<PantryRecipeMatch> quick = matchesOf({ { .id = u"r"_s, .prep = 25, .viewed = opened } });
    EXPECT_DOUBLE_EQ(dinnerCandidates({}, quick, friday, false, {}, 7, {}).front().reasons().front().weight, 1.4);
    EXPECT_DOUBLE_EQ(dinnerCandidates({}, quick, saturday, false, {}, 7, {}).front().reasons().front().weight, 0.9);
}

TEST_F(DinnerSuggestionTest, AnEmptyPantryAddsNoCoverage)
{
    // Only basics: coverage 1, no reasons.
    const QList<PantryRecipeMatch> matches = matchesOf({ { .id = u"r"_s, .viewed = daysBefore(wednesday, 10), .basics = 1 } });
    // The two calls differ only in the empty-pantry flag, so the difference is what full coverage
    // is worth, 0.8. A small tolerance is needed because subtracting two rounded sums need not
    // give exactly that.
    const double stocked = dinnerCandidates({}, matches, wednesday, false, {}, 7, {}).front().score;
    const double empty = dinnerCandidates({}, matches, wednesday, true, {}, 7, {}).front().score;
    EXPECT_NEAR(stocked - empty, 0.8, 1e-12);
}

TEST_F(DinnerSuggestionTest, RecentRecipesStayOutUnlessTooFewOthersAreLeft)
{
    // Opened 3 days ago, which makes it recent, and otherwise the same as the plain recipes.
    const Seed recent { .id = u"recent"_s, .viewed = daysBefore(wednesday, 3), .counted = 3 };
    // Three others are just enough to keep the recent recipe out; with the two further down it is
    // let back in.
    const QList<PantryRecipeMatch> enough = matchesOf({ recent, plain(u"a"_s), plain(u"b"_s), plain(u"c"_s) });
    EXPECT_FALSE(idsOf(suggestDinner({}, enough, wednesday, false, {}, 3, {})).contains(u"recent"_s));
    const QList<PantryRecipeMatch> few = matchesOf({ recent, plain(u"a"_s), plain(u"b"_s) });
    EXPECT_TRUE(idsOf(suggestDinner({}, few, wednesday, false, {}, 3, {})).contains(u"recent"_s));
}

TEST_F(DinnerSuggestionTest, CandidatesWithoutReasonsComeFromTheCookbooks)
{
    // Ten equal recipes for a list of six, so the list has to be filled without any reason to
    // prefer one.
    QList<Seed> seeds;
    for (int index = 0; index < 10; ++index) {
        seeds.append(plain(u"r%1"_s.arg(index)));
    }
    const QList<DinnerSuggestion> suggestions = suggestDinner({}, matchesOf(seeds), wednesday, false, {}, 11, {});
    ASSERT_EQ(suggestions.size(), 6);
    for (const DinnerSuggestion &suggestion : suggestions) {
        EXPECT_EQ(suggestion.reason, (DinnerReason { DinnerReasonKind::FromLibrary, 0 }));
    }
    const QStringList ids = idsOf(suggestions);
    // A set drops repeats, so a size of 6 proves that no recipe was used to fill two places.
    EXPECT_EQ(QSet<QString>(ids.cbegin(), ids.cend()).size(), 6);
}

TEST_F(DinnerSuggestionTest, TheFirstPickIsAllInPantryEvenWhenAnotherScoresHigherAndNoRecipeComesTwice)
{
    // "ready" has two kinds with turns but is listed once; "favourite" outscores it after its shown penalty.
    const QList<PantryRecipeMatch> matches = matchesOf({ { .id = u"ready"_s, .prep = 20, .counted = 2, .covered = 2 },
        { .id = u"favourite"_s, .favourite = true, .rating = 5, .course = u"main"_s, .counted = 3 } });
    // Runs over several seeds, because the first pick must follow from the rule and not from one
    // lucky draw.
    for (quint64 seed = 0; seed < 20; ++seed) {
        const std::vector<DinnerCandidate> candidates = dinnerCandidates({}, matches, wednesday, false, {}, seed, { u"ready"_s });
        // Guards the premise: "ready", first in the matches, must really score lower after its
        // penalty. Otherwise it would come first by score alone and the expectation below would
        // prove nothing.
        ASSERT_GT(candidates.at(1).score, candidates.at(0).score);
        EXPECT_EQ(reasonsOf(suggestDinner({}, matches, wednesday, false, {}, seed, { u"ready"_s })),
            (QStringList { u"ready allInPantry(0)"_s, u"favourite favourite(0)"_s }));
    }
}

TEST_F(DinnerSuggestionTest, AFutureDayIsJudgedAtSixInTheEvening)
{
    // Friday 12 June seen on Wednesday: 28 days are counted from 18:00.
    const QDate friday(2026, 6, 12);
    // 15 May. Cooked at 17:00, it lies 28 days and 1 hour before Friday 18:00 and counts as 4
    // weeks; cooked at 19:00 it is an hour short of 28 days and gives no reason. Judged at noon,
    // both would be short.
    const QDateTime cookDay = QDateTime(friday.addDays(-28), QTime(0, 0));
    const QList<std::pair<QTime, QString>> cases = { { QTime(17, 0), u"lastMade(4)"_s }, { QTime(19, 0), u"fromLibrary(0)"_s } };
    for (const auto &[cookTime, reason] : cases) {
        DinnerDayInputs inputs { .day = friday,
            .currentTime = wednesday,
            .cookHistory = { { u"r"_s, QDateTime(cookDay.date(), cookTime) } },
            .matches = std::make_shared<const QList<PantryRecipeMatch>>(matchesOf({ { .id = u"r"_s, .counted = 3 } })),
            .pantryEmpty = false };
        EXPECT_EQ(reasonsOf(suggestDinnerForDay(inputs)), QStringList { u"r "_s + reason }) << cookTime.toString().toStdString();
    }
    // Today keeps the clock's time: cooked at 19:00 six days before Wednesday noon is 5 days ago, recent,
    // and so still listed only while too few others are left.
    DinnerDayInputs today { .day = wednesday.date(),
        .currentTime = wednesday,
        .cookHistory = { { u"r"_s, QDateTime(wednesday.date().addDays(-6), QTime(19, 0)) } },
        .matches = std::make_shared<const QList<PantryRecipeMatch>>(matchesOf({ { .id = u"r"_s, .counted = 3 }, plain(u"a"_s), plain(u"b"_s), plain(u"c"_s) })),
        .pantryEmpty = false };
    EXPECT_FALSE(idsOf(suggestDinnerForDay(today)).contains(u"r"_s));
}

TEST_F(DinnerSuggestionTest, EachCalendarDayHasASeedOfItsOwnAcrossTheClockChange)
{
    // Summer time starts in Berlin on 29 March 2026.
    EXPECT_EQ(dinnerSeed(QDate(2026, 3, 29), 0), quint64((2026 * 1000 + 87) * 31));
    EXPECT_EQ(dinnerSeed(QDate(2026, 3, 30), 0), quint64((2026 * 1000 + 88) * 31));
    // The second argument is added after the product. Days are thus 31 apart, and values from 0 to
    // 30 never reach the seed of the next day.
    EXPECT_EQ(dinnerSeed(QDate(2026, 1, 1), 2), quint64(2026 * 1000 * 31 + 2));
}

TEST_F(DinnerSuggestionTest, LabelsFollowTheKindAndItsNumber)
{
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en"_s);
    // Kinds with a counted noun appear with 1 and with more where the wording changes, as in "1
    // thing" and "2 things". For kinds whose number is 0 the label shows no number.
    const QList<std::pair<DinnerReason, QString>> cases = {
        { { DinnerReasonKind::AllInPantry, 0 }, u"All in your pantry"_s },
        { { DinnerReasonKind::FavouriteNotLately, 3 }, u"A favorite you haven't made in 3 weeks"_s },
        { { DinnerReasonKind::FavouriteNotLately, 1 }, u"A favorite you haven't made in 1 week"_s },
        { { DinnerReasonKind::Favourite, 0 }, u"One of your favorites"_s },
        { { DinnerReasonKind::AlmostInPantry, 1 }, u"Just 1 thing to buy"_s },
        { { DinnerReasonKind::AlmostInPantry, 2 }, u"Just 2 things to buy"_s },
        { { DinnerReasonKind::Quick, 25 }, u"Quick: 25 min"_s },
        { { DinnerReasonKind::LastMade, 4 }, u"Last made 4 weeks ago"_s },
        { { DinnerReasonKind::NotOpened, 1 }, u"Not opened in 1 week"_s },
        { { DinnerReasonKind::HighlyRated, 5 }, u"Rated 5 stars"_s },
        { { DinnerReasonKind::NotTriedYet, 0 }, u"Not tried yet"_s },
        { { DinnerReasonKind::FromLibrary, 0 }, u"From your cookbooks"_s },
    };
    for (const auto &[reason, label] : cases) {
        EXPECT_EQ(dinnerReasonLabel(*texts, reason), label) << dinnerReasonText(reason).toStdString();
    }
}

} // namespace
} // namespace bw::pantry
