/*
 * Runs the quick access loader on a real library file and the filter and sort step on items built
 * in memory. The fixture writes recipes and meal plans, loads the starter cookbook for a given day
 * and turns the result into "id:source" texts, which show both the order and the source that won.
 * The loader reads meal plans first, then pinned recipes, then the view history, and a recipe
 * found by an earlier source is not repeated by a later one. Further tests cover days with a clock
 * change, a source that fails and a database closed halfway.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/mealplans.h"
#include "app/ui/screens/recipe/quickaccess/quickaccessitems.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/libraryfiletest.h"
#include "tests/support/scopedtimezone.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

struct QuickRecipe
{
    QString id;
    QString title;
    QString cookbookId = u"starter"_s;
    bool pinned = false;
    // Seconds since the epoch; left unset, the recipe has never been viewed and stays out of the
    // history.
    std::optional<qint64> viewedAt;
};

class QuickAccessTest : public LibraryFileTest
{
protected:
    void SetUp() override
    {
        // The loads ask for the starter cookbook, so a second one is needed for recipes that lie
        // outside it.
        run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"other"_s, .name = u"Other"_s }); });
    }

    void add(const QuickRecipe &seed)
    {
        run([seed](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = seed.id,
                    .cookbookId = seed.cookbookId,
                    .title = seed.title.isEmpty() ? seed.id : seed.title,
                    .isPinned = seed.pinned,
                    .lastViewedAt = seed.viewedAt ? std::optional(QDateTime::fromSecsSinceEpoch(*seed.viewedAt)) : std::nullopt });
        });
    }

    // A missing recipeId gives a plan entry without a recipe.
    void plan(const QString &id, const QDateTime &at, const std::optional<QString> &recipeId)
    {
        run([id, at, recipeId](Executor &executor) { MealPlansTable::insert(executor, { .id = id, .date = at, .recipeId = recipeId }); });
    }

    QList<QuickAccessItem> load(const QDate &today, QuickAccessSettings settings = {})
    {
        return QCoro::waitFor(loadQuickAccessItems(&database, u"starter"_s, settings, today));
    }

    static QStringList described(const QList<QuickAccessItem> &items)
    {
        // Indexed by the value of ItemSource, so the order must match the enum: 0 is the meal
        // plan, 1 pinned, 2 recent.
        static const char *const names[] = { "plan", "pinned", "recent" };
        QStringList shown;
        for (const QuickAccessItem &item : items) {
            shown.append(item.recipe.id() + u':' + QString::fromLatin1(names[int(item.source)]));
        }
        return shown;
    }

    // Fixed, so that the plans made with at() fall on the day handed to load() whatever the real
    // date is.
    const QDate today { 2026, 5, 12 };
    QDateTime at(int hour, int minute, int days = 0) const
    {
        return QDateTime(today.addDays(days), QTime(hour, minute));
    }
};

TEST_F(QuickAccessTest, EachRecipeOnceUnderItsFirstSource)
{
    // Qualifies for all three sources, so it has to come out once, as a plan.
    add({ .id = u"everything"_s, .pinned = true, .viewedAt = 100 });
    add({ .id = u"twice"_s });
    add({ .id = u"pinned"_s, .pinned = true });
    add({ .id = u"seen"_s, .viewedAt = 50 });
    // Planned below as well: a plan brings in a recipe of another cookbook than the loaded one.
    add({ .id = u"elsewhere"_s, .cookbookId = u"other"_s, .pinned = true, .viewedAt = 200 });
    add({ .id = u"binned"_s });
    run([](Executor &executor) { RecipeDao(executor).moveToTrash(u"binned"_s); });
    plan(u"p1"_s, at(8, 0), u"everything"_s);
    plan(u"p2"_s, at(12, 0), u"twice"_s);
    plan(u"p3"_s, at(19, 0), u"twice"_s);
    plan(u"p4"_s, at(13, 0), u"elsewhere"_s);
    // This plan and the next two yield nothing: one has no recipe, one points to a recipe in the
    // trash and one to an id that no recipe has.
    plan(u"p5"_s, at(9, 0), std::nullopt);
    plan(u"p6"_s, at(10, 0), u"binned"_s);
    plan(u"p7"_s, at(11, 0), u"vanished"_s);

    const QList<QuickAccessItem> items = load(today);

    QStringList shown = described(items);
    // The plans come in no particular order; the other sources follow them in theirs.
    QStringList planned = shown.mid(0, 3);
    planned.sort();
    EXPECT_EQ(planned, (QStringList { u"elsewhere:plan"_s, u"everything:plan"_s, u"twice:plan"_s }));
    EXPECT_EQ(shown.mid(3), (QStringList { u"pinned:pinned"_s, u"seen:recent"_s }));
}

TEST_F(QuickAccessTest, TheHistoryCountIsTakenBeforeRemovingWhatIsShown)
{
    for (int index = 0; index < 6; ++index) {
        // Later indexes were viewed earlier, so r0 is the newest and r5 the oldest; r1 is pinned
        // too.
        add({ .id = u"r"_s + QString::number(index), .pinned = index == 1, .viewedAt = 1000 - index });
    }

    const QList<QuickAccessItem> items = load(today, { .historyCount = 5 });

    // The five newest views are r0 to r4. r1 is already shown as pinned and drops out, and r5 does
    // not move up, so four recent ones remain.
    EXPECT_EQ(described(items), (QStringList { u"r1:pinned"_s, u"r0:recent"_s, u"r2:recent"_s, u"r3:recent"_s, u"r4:recent"_s }));
    EXPECT_TRUE(load(today, { .showMealPlan = false, .showPinned = false, .showHistory = false }).isEmpty());
}

TEST_F(QuickAccessTest, TodayRunsFromLocalMidnightToLocalMidnightAlsoWhenTheClocksChange)
{
    // Has to come before the first QDateTime, since the times below are built in local time.
    const ScopedTimeZone berlin("Europe/Berlin");
    add({ .id = u"late"_s });
    add({ .id = u"tomorrow"_s });
    add({ .id = u"early"_s });
    // An ordinary day, the day the clocks go forward (23 hours) and the one they go back (25 hours).
    for (const QDate &day : { QDate(2026, 5, 12), QDate(2026, 3, 29), QDate(2026, 10, 25) }) {
        // Each pass inserts the same three plan ids again, so the plans of the previous day go
        // first.
        run([](Executor &executor) { executor.execute(u"DELETE FROM meal_plans"_s); });
        plan(u"late"_s, QDateTime(day, QTime(23, 30)), u"late"_s);
        // Ten past midnight catches a day counted as a fixed 24 hours: on 29 March that would run
        // until 01:00 of the next day and take this plan in. On 25 October it would end at 23:00
        // and lose the plan at 23:30.
        plan(u"tomorrow"_s, QDateTime(day.addDays(1), QTime(0, 10)), u"tomorrow"_s);
        plan(u"early"_s, QDateTime(day, QTime(0, 0)), u"early"_s);

        QStringList shown = described(load(day, { .showPinned = false, .showHistory = false }));
        // Sorted because the plans arrive in no fixed order.
        shown.sort();
        EXPECT_EQ(shown, (QStringList { u"early:plan"_s, u"late:plan"_s })) << day.toString(Qt::ISODate).toStdString();
    }
    // The pair holds the start of the day and the start of the next one, so their distance is the
    // real length of the day.
    const std::pair<QDateTime, QDateTime> shortDay = quickAccessDay(QDate(2026, 3, 29));
    EXPECT_EQ(shortDay.first.secsTo(shortDay.second), 23 * 3600);
    const std::pair<QDateTime, QDateTime> longDay = quickAccessDay(QDate(2026, 10, 25));
    EXPECT_EQ(longDay.first.secsTo(longDay.second), 25 * 3600);
}

TEST_F(QuickAccessTest, AFailingSourceIsLoggedAndTheOthersStillShow)
{
    add({ .id = u"planned"_s });
    add({ .id = u"broken"_s, .pinned = true });
    add({ .id = u"seen"_s, .viewedAt = 10 });
    plan(u"p"_s, at(12, 0), u"planned"_s);
    // A stored time that is no time makes the pinned recipes unreadable, and only them.
    execute(u"UPDATE recipes SET created_at = 'garbage' WHERE id = 'broken'"_s);
    // Starts after the seeding, so that the lines counted below come from the load.
    DiagnosticCapture capture;

    const QList<QuickAccessItem> items = load(today);

    EXPECT_EQ(described(items), (QStringList { u"planned:plan"_s, u"seen:recent"_s }));
    const QStringList lines = capture.linesOf(u"QuickAccess");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().startsWith(u"[QuickAccess] Error loading pinned: "_s)) << lines.first().toStdString();
}

// The database closes while quick access loads (the program ends): what was read by then is kept, and
// the sources not read yet are left out without a word, the closed database untouched.
TEST_F(QuickAccessTest, ADatabaseClosedDuringTheLoadLeavesTheRestOut)
{
    add({ .id = u"planned"_s, .pinned = true, .viewedAt = 10 });
    plan(u"p"_s, at(12, 0), u"planned"_s);
    // A second connection to the same file can be closed while the fixture keeps its own.
    auto closing = std::make_unique<AppDatabase>(database.filePath(), clock);
    DiagnosticCapture capture;

    // A QCoro task starts running when it is called, so the load is already under way when the
    // database goes in the next line.
    QCoro::Task<QList<QuickAccessItem>> loading = loadQuickAccessItems(closing.get(), u"starter"_s, {}, today);
    closing.reset();
    const QList<QuickAccessItem> items = QCoro::waitFor(std::move(loading));

    EXPECT_EQ(described(items), QStringList { u"planned:plan"_s });
    // A closed database is not reported as a failing source, unlike the unreadable recipe in the
    // test before.
    EXPECT_EQ(capture.linesOf(u"QuickAccess"), QStringList());
}

// Builds an item without a database; a missing date stands for an item without a time, such as the
// planned one below.
QuickAccessItem sortItem(const QString &id, const QString &title, ItemSource source, std::optional<qint64> date)
{
    Recipe::Fields fields;
    fields.id = id;
    fields.title = title;
    return { Recipe(fields), source, date ? std::optional(QDateTime::fromSecsSinceEpoch(*date)) : std::nullopt };
}

TEST(QuickAccessOrder, FiltersAndStableSorts)
{
    // The input order matters for ties: tart and stew2 share the date 30, and "Stew" and "stew"
    // differ in case alone.
    const QList<QuickAccessItem> items {
        sortItem(u"tart"_s, u"Apple tart"_s, ItemSource::Recent, 30),
        sortItem(u"pie"_s, u"apple pie"_s, ItemSource::Pinned, 10),
        sortItem(u"stew"_s, u"Stew"_s, ItemSource::MealPlan, std::nullopt),
        sortItem(u"stew2"_s, u"stew"_s, ItemSource::Recent, 30),
    };
    const auto ids = [](const QList<QuickAccessItem> &shown) {
        QStringList found;
        for (const QuickAccessItem &item : shown) {
            found.append(item.recipe.id());
        }
        return found;
    };
    struct Case
    {
        QuickAccessFilter filter;
        QuickAccessSortMode sort;
        QStringList expected;
    };
    // Priority follows plan, pinned, recent. Titles compare without case, and equal ones keep
    // their input order even from Z to A, so stew stays before stew2 both ways. The item without a
    // date comes last under Newest and first under Oldest.
    const Case cases[] = {
        { QuickAccessFilter::All, QuickAccessSortMode::Priority, { u"stew"_s, u"pie"_s, u"tart"_s, u"stew2"_s } },
        { QuickAccessFilter::All, QuickAccessSortMode::AToZ, { u"pie"_s, u"tart"_s, u"stew"_s, u"stew2"_s } },
        { QuickAccessFilter::All, QuickAccessSortMode::ZToA, { u"stew"_s, u"stew2"_s, u"tart"_s, u"pie"_s } },
        { QuickAccessFilter::All, QuickAccessSortMode::Newest, { u"tart"_s, u"stew2"_s, u"pie"_s, u"stew"_s } },
        { QuickAccessFilter::All, QuickAccessSortMode::Oldest, { u"stew"_s, u"pie"_s, u"tart"_s, u"stew2"_s } },
        { QuickAccessFilter::Recent, QuickAccessSortMode::Priority, { u"tart"_s, u"stew2"_s } },
        { QuickAccessFilter::MealPlan, QuickAccessSortMode::Priority, { u"stew"_s } },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ids(filterAndSortQuickAccess(items, c.filter, c.sort)), c.expected) << int(c.filter) << '/' << int(c.sort);
    }
    // The one item given is a recent one, so nothing passes the pinned filter.
    EXPECT_TRUE(filterAndSortQuickAccess({ items.at(0) }, QuickAccessFilter::Pinned, QuickAccessSortMode::Priority).isEmpty());
}

} // namespace
} // namespace bw::test
