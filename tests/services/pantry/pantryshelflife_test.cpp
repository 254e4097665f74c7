/*
 * Checks how long a pantry food keeps, when an entry falls due, how its age is worded, and how
 * PantryState lists the entries that are due. Two notions of time are kept apart: falling due
 * counts exact spans of 24 hours, whereas the age counts local calendar days. Tests that depend on
 * the local clock set the zone to Berlin before building their dates. Age labels are compared with
 * the English catalogue, so its wording is part of the expectation.
 */
#include "app/services/pantry/ingredientkey.h"
#include "app/services/pantry/pantryentry.h"
#include "app/services/pantry/pantryshelflife.h"
#include "app/services/pantry/pantrystate.h"
#include "app/utils/ingredient/ingredientmatching.h"
#include "tests/support/englishcatalogue.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::pantry {
namespace {

// An exact day of 24 × 60 × 60 × 1000 ms, which is not the length of a calendar day on which the
// clocks change.
constexpr qint64 dayMillis = 86'400'000;

TEST(PantryShelfLife, TheFirstWordTableThatNamesTheFoodDecidesElseItsAisle)
{
    struct Case
    {
        QString name;
        bool frozen;
        std::optional<int> days;
    };
    // The frozen flag wins over the name and gives 180 even for an empty one, whereas "frozen
    // pizza" reaches 180 through its name with the flag off. No value means the food has no due
    // date.
    const Case cases[] {
        { u"spinach"_s, false, 4 },
        { u"Baby Spinach"_s, false, 4 },
        { u"spinach"_s, true, 180 },
        { u"dried basil"_s, false, std::nullopt },
        { u"olive oil"_s, false, std::nullopt },
        { u"jasmine rice"_s, false, std::nullopt },
        { u"black beans"_s, false, std::nullopt },
        // Long-life comes first: "butter" alone is 60 days, "ginger" 21.
        { u"peanut butter"_s, false, std::nullopt },
        { u"coconut milk"_s, false, std::nullopt },
        { u"ground ginger"_s, false, std::nullopt },
        { u"chicken stock"_s, false, std::nullopt },
        { u"butter"_s, false, 60 },
        { u"ginger"_s, false, 21 },
        { u"eggs"_s, false, 28 },
        { u"fresh mozzarella"_s, false, 4 },
        { u"swiss cheese"_s, false, 28 },
        // Words are split at every run of non-letters.
        { u"free-range eggs"_s, false, 28 },
        { u"eggplant"_s, false, 7 },
        // The German pack item for all-purpose flour is looked up in English.
        { u"Weizenmehl"_s, false, std::nullopt },
        { u"salmon"_s, false, 2 },
        { u"chicken breast"_s, false, 3 },
        { u"frozen pizza"_s, false, 180 },
        { u"kitchen twine"_s, false, std::nullopt },
        { u""_s, false, std::nullopt },
        { u"  "_s, false, std::nullopt },
        { u""_s, true, 180 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + (c.frozen ? " (frozen)" : ""));
        EXPECT_EQ(pantryShelfLifeDays(c.name, c.frozen), c.days);
    }
    // The aisle cases above stand for their aisles.
    EXPECT_EQ(getShoppingCategory(u"salmon"_s), u"seafood"_s);
    EXPECT_EQ(getShoppingCategory(u"kitchen twine"_s), u"other"_s);
}

TEST(PantryShelfLife, DueCountsExactDaysOfTwentyFourHoursAcrossTheAutumnClockChange)
{
    // Has to come before the dates below, which are in local time and would otherwise follow the
    // machine's zone.
    const test::ScopedTimeZone berlin("Europe/Berlin");
    // Saturday 24 October 2026, 18:00 summer time; the clocks go back in the night to Sunday.
    const QDateTime added(QDate(2026, 10, 24), QTime(18, 0));
    // That Sunday has 25 hours, so four days of 24 hours counted from 18:00 end at 17:00 by the
    // clock.
    const QDateTime dueAt(QDate(2026, 10, 28), QTime(17, 0));
    EXPECT_EQ(added.msecsTo(dueAt), 4 * dayMillis);
    // Spinach keeps 4 days. The bound is inclusive: one millisecond earlier it is not due, at the
    // exact moment it is.
    EXPECT_FALSE(pantryItemIsDue(u"spinach", added, false, dueAt.addMSecs(-1)));
    EXPECT_TRUE(pantryItemIsDue(u"spinach", added, false, dueAt));
    EXPECT_FALSE(pantryItemIsDue(u"spinach", added, true, dueAt));
    EXPECT_TRUE(pantryItemIsDue(u"spinach", added, true, added.addMSecs(180 * dayMillis)));
    EXPECT_FALSE(pantryItemIsDue(u"olive oil", added, false, added.addYears(50)));
}

TEST(PantryShelfLife, TheAgeCountsCalendarDays)
{
    const test::ScopedTimeZone berlin("Europe/Berlin");
    struct Case
    {
        const char *rule;
        QDateTime added;
        QDateTime now;
        int days;
        QString label;
    };
    const QDateTime june10(QDate(2026, 6, 10), QTime(9, 0));
    // In the UTC row, 23:30 UTC on 9 June is 01:30 on 10 June in Berlin, hence age 0. The oldest
    // row starts 100 million days before 1970; the clamp holds it at maxPantryAgeDays, from which
    // the label takes whole weeks.
    const Case cases[] {
        { "18:00 yesterday is a day at 09:00 today", QDateTime(QDate(2026, 6, 9), QTime(18, 0)), june10, 1, u"Added yesterday"_s },
        // 47 hours lie between the two midnights across the spring change.
        { "28 March is two days before 30 March",
            QDateTime(QDate(2026, 3, 28), QTime(12, 0)),
            QDateTime(QDate(2026, 3, 30), QTime(9, 0)),
            2,
            u"Added 2 days ago"_s },
        { "the same day", QDateTime(QDate(2026, 3, 29), QTime(0, 0)), QDateTime(QDate(2026, 3, 29), QTime(23, 59)), 0, u"Added today"_s },
        { "an added time in the future is today", QDateTime(QDate(2026, 6, 12), QTime(8, 0)), june10, 0, u"Added today"_s },
        { "a UTC time counts by its local day", QDateTime(QDate(2026, 6, 9), QTime(23, 30), Qt::UTC), june10, 0, u"Added today"_s },
        { "the oldest age is clamped", QDateTime::fromMSecsSinceEpoch(-8'640'000'000'000'000), june10, maxPantryAgeDays, u"Added 149796 weeks ago"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        EXPECT_EQ(pantryAgeInDays(c.added, c.now), c.days);
        EXPECT_EQ(pantryAgeLabel(test::englishCatalogue(), { .name = u"milk"_s, .added = c.added, .frozen = false }, c.now), c.label);
    }
}

TEST(PantryShelfLife, TheAgeLabelCountsDaysThenWeeksFromFourteenDays)
{
    const test::ScopedTimeZone berlin("Europe/Berlin");
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    struct Case
    {
        int daysAgo;
        bool frozen;
        QString label;
    };
    // Weeks are rounded down: 20 days are 2 weeks, 21 are 3, and 181 are 25 with 6 days left over.
    // The rows for 13 and 14 sit on either side of the change of unit.
    const Case cases[] {
        { 0, false, u"Added today"_s },
        { 1, false, u"Added yesterday"_s },
        { 2, false, u"Added 2 days ago"_s },
        { 13, false, u"Added 13 days ago"_s },
        { 14, false, u"Added 2 weeks ago"_s },
        { 20, false, u"Added 2 weeks ago"_s },
        { 21, false, u"Added 3 weeks ago"_s },
        { 0, true, u"Frozen today"_s },
        { 1, true, u"Frozen yesterday"_s },
        { 13, true, u"Frozen 13 days ago"_s },
        { 181, true, u"Frozen 25 weeks ago"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        // An hour before now is 08:00, still the same calendar day, so the age stays daysAgo
        // although more than that many full days have passed.
        const PantryEntry entry { .name = u"milk"_s, .added = now.addDays(-c.daysAgo).addSecs(-3600), .frozen = c.frozen };
        EXPECT_EQ(pantryAgeLabel(test::englishCatalogue(), entry, now), c.label);
    }
}

TEST(PantryShelfLife, EntriesAreEqualOnlyInTheSameKindOfTime)
{
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(1'000'000);
    const PantryEntry entry { .name = u"milk"_s, .added = local, .frozen = false };
    const PantryEntry same { .name = u"milk"_s, .added = QDateTime::fromMSecsSinceEpoch(1'000'000), .frozen = false };
    EXPECT_EQ(entry, same);
    EXPECT_EQ(qHash(entry), qHash(same));
    // QDateTime's own == treats these two times as equal, since they name the same instant; the
    // entry compares more strictly.
    EXPECT_NE(entry, (PantryEntry { .name = u"milk"_s, .added = local.toUTC(), .frozen = false })) << "the same instant in UTC";
    EXPECT_NE(entry, (PantryEntry { .name = u"milk"_s, .added = local, .frozen = true }));
    EXPECT_NE(entry, (PantryEntry { .name = u"milk "_s, .added = local, .frozen = false }));
}

TEST(PantryShelfLife, TheStateGivesTheEntriesDueInTheirOrder)
{
    // Butter is a day past its 60 and frozen peas a day past their 180, eggs are a day short of
    // 28, and rice has no limit. The whole-day margins also absorb an hour's clock change in
    // whatever zone the test runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(100 * dayMillis);
    const PantryState state({ { .name = u"butter"_s, .added = now.addDays(-61), .frozen = false },
                                { .name = u"eggs"_s, .added = now.addDays(-27), .frozen = false },
                                { .name = u"peas"_s, .added = now.addDays(-181), .frozen = true },
                                { .name = u"rice"_s, .added = now.addDays(-900), .frozen = false } },
        { u"salt"_s });
    EXPECT_EQ(state.names(), (QStringList { u"butter"_s, u"eggs"_s, u"peas"_s, u"rice"_s }));
    QStringList due;
    for (const PantryEntry &entry : state.dueAt(now)) {
        due.append(entry.name);
    }
    EXPECT_EQ(due, (QStringList { u"butter"_s, u"peas"_s }));

    // The state's matcher knows both the entries and the basics: butter comes from the first, salt
    // from the second.
    EXPECT_TRUE(state.matcher().hasLine(ingredientKeyFor(u"2 tbsp unsalted butter"_s)));
    EXPECT_TRUE(state.matcher().hasLine(ingredientKeyFor(u"a pinch of salt"_s)));
    EXPECT_FALSE(state.matcher().hasLine(ingredientKeyFor(u"1 cup flour"_s)));
    const PantryState copy = state;
    // Compares addresses, so a copy that built an equal matcher of its own would fail.
    EXPECT_EQ(&copy.matcher(), &state.matcher()) << "made once for the snapshot";
}

} // namespace
} // namespace bw::pantry
