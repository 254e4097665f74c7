/*
 * Checks the JSON document the home widgets read, from database rows to finished bytes. The
 * fixture's helpers insert rows into a fresh database dated relative to one fixed moment, and
 * snapshot() loads the document from them. Whole documents are compared with golden files, while
 * the smaller tests read single fields. The later tests need no database and cover day keys, the
 * choice of language and the label texts.
 */
#include "app/services/homewidgets/homewidgetsnapshot.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/mealplandao.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/models/mealtypes.h"
#include "app/router/homewidgetlinks.h"
#include "app/utils/json.h"
#include "tests/support/goldenfiles.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

const QString fixtures = QStringLiteral(BRINDLEWICK_HOME_FIXTURES_DIR);
// Tuesday 10 March 2026, 10:00 in Berlin.
const QDate today(2026, 3, 10);

// Describes one planned meal relative to the fixture's fixed day. Left at its defaults it is an
// untimed dinner today with no recipe or text, so a test spells out just the fields that matter.
// Designated initialisers must follow the order of the fields.
struct Meal
{
    QString id;
    // Days from today, negative for the past: -1 is 9 March and 6 is 16 March.
    int day = 0;
    QString type = u"Dinner"_s;
    std::optional<QTime> time;
    std::optional<QString> recipeId;
    std::optional<QString> name;
    std::optional<QString> custom;
    std::optional<qint64> servings;
    // Seconds after the first entry was made.
    int createdAfter = 0;
    bool deleted = false;
};

class HomeWidgetSnapshotTest : public testing::Test
{
protected:
    // Blocks until the database has finished the job and hands back its result, so rows inserted
    // by one helper are in place before the next statement. It works for jobs that return nothing
    // as well.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    void recipe(const QString &id, const QString &title, bool trashed = false)
    {
        // A trashed recipe keeps its row and is marked by a deletion time one day before now.
        const std::optional<QDateTime> deletedAt = trashed ? std::optional(now.addDays(-1)) : std::nullopt;
        run([=](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = title, .deletedAt = deletedAt }); });
    }
    void meal(const Meal &meal)
    {
        // The day is stored as its local midnight and the time as a full date and time on that
        // same day. Day 1 at 18:30 gives 11 March 00:00 and 11 March 18:30; without a time the
        // column stays null, which is what makes a meal untimed.
        const QDate date = today.addDays(meal.day);
        MealPlansCompanion row { .id = meal.id,
            .date = date.startOfDay(),
            .time = meal.time ? std::optional(QDateTime(date, *meal.time)) : std::nullopt,
            .name = meal.name,
            .mealType = meal.type,
            .customMeal = meal.custom,
            .recipeId = meal.recipeId,
            .servings = meal.servings,
            .createdAt = now.addSecs(meal.createdAfter),
            .deletedAt = meal.deleted ? std::optional(now) : std::nullopt };
        run([row](Executor &executor) { MealPlanDao(executor).insertMealPlan(row); });
    }
    void list(const QString &id, const QString &name, bool isDefault = false, bool deleted = false)
    {
        const std::optional<QDateTime> deletedAt = deleted ? std::optional(now) : std::nullopt;
        run([=](Executor &executor) { ShoppingDao(executor).insertList({ .id = id, .name = name, .isDefault = isDefault, .deletedAt = deletedAt }); });
    }
    void item(const QString &listId,
        const QString &name,
        qint64 sortOrder,
        std::optional<QString> quantity = std::nullopt,
        std::optional<QString> unit = std::nullopt,
        bool checked = false,
        bool deleted = false)
    {
        // The id joins the list and the trimmed name, so " Milk " in "weekly" becomes
        // "weekly-Milk", while the stored name keeps its blanks. Two items whose names differ only
        // in outer blanks would get the same id within a list.
        ShoppingListItemsCompanion row { .id = QString(listId + u'-' + name.trimmed()),
            .listId = listId,
            .name = name,
            .quantity = quantity,
            .unit = unit,
            .isChecked = checked,
            .sortOrder = sortOrder,
            .deletedAt = deleted ? std::optional(now) : std::nullopt };
        run([row](Executor &executor) { ShoppingDao(executor).insertItem(row); });
    }
    // Takes away the seeded list too, which every new database here starts with, so that no list
    // is left to fall back on.
    void removeAllLists()
    {
        run([](Executor &executor) { executor.execute(u"DELETE FROM shopping_lists"_s); });
    }

    // Loads the document as of the fixed now, which keeps the output the same on every run. No
    // last list id stands for a user with no remembered list.
    Json snapshot(const std::optional<QString> &lastListId = std::nullopt, const QString &language = u"en"_s)
    {
        std::shared_ptr<const AppLocalizations> catalogue = lookupAppLocalizations(language);
        // The labeller holds its own share of the catalogue, so the texts stay alive for as long
        // as the labeller does.
        MealTypeLabeller labeller = [catalogue](const QString &type) { return mealTypeLabel(*catalogue, type); };
        return QCoro::waitFor(
            homewidgetsnapshot::load(&database, HomeWidgetLabels::from(*catalogue), labeller, widgetlinks::forHomeWidgets(), now, lastListId));
    }

    // The zone must be in force before now is built, because now is a local time and the clock
    // takes its milliseconds from it.
    test::ScopedTimeZone zone { "Europe/Berlin" };
    QDateTime now { today, QTime(10, 0) };
    FakeClock clock { now.toMSecsSinceEpoch() };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
};

TEST_F(HomeWidgetSnapshotTest, AWeekAndAListGiveTheGoldenDocument)
{
    recipe(u"r-pancakes"_s, u"[Brunch] Pancakes"_s);
    recipe(u"r-stew"_s, u"Beef stew"_s);
    // Trashed, but still referred to by one of tomorrow's meals below.
    recipe(u"r-old"_s, u"Old curry"_s, true);
    recipe(u"r/slash"_s, u"Odd id"_s);

    // Today, in the order the document gives them: by minute, untimed meals at their type's hour, ties by
    // creation; the last two are past the eighth and only counted.
    meal({ .id = u"m-midnight"_s, .type = u"Snack"_s, .time = QTime(0, 0), .name = u"Midnight snack"_s, .createdAfter = 9 });
    // The creation offsets run against the expected order on purpose: the midnight snack is made
    // last (9) yet comes first, and the late dinner is made first (0) yet comes last. Sorting by
    // creation alone would therefore fail. Ten meals are live today, so the dessert and the late
    // dinner are the ninth and tenth.
    meal({ .id = u"m-early"_s, .type = u"Breakfast"_s, .time = QTime(7, 30), .name = u"Porridge"_s, .createdAfter = 8 });
    meal({ .id = u"m-breakfast"_s, .type = u"Breakfast"_s, .recipeId = u"r-pancakes"_s, .servings = 2, .createdAfter = 1 });
    meal({ .id = u"m-nine"_s, .type = u"Snack"_s, .time = QTime(9, 5), .custom = u"Apple"_s, .createdAfter = 7 });
    // Has neither name, custom text nor recipe, so its type is all there is to show.
    meal({ .id = u"m-brunch"_s, .type = u"Brunch"_s, .createdAfter = 4 });
    meal({ .id = u"m-lunch"_s, .type = u"Lunch"_s, .name = u"  Soup  "_s, .createdAfter = 5 });
    meal({ .id = u"m-snack"_s, .type = u"Snack"_s, .custom = u"Nuts"_s, .createdAfter = 2 });
    meal({ .id = u"m-appetizer"_s, .type = u"Appetizer"_s, .name = u"Olives"_s, .createdAfter = 3 });
    meal({ .id = u"m-dessert"_s, .type = u"Dessert"_s, .name = u"Crème brûlée"_s, .createdAfter = 6 });
    meal({ .id = u"m-dinner"_s, .type = u"Dinner"_s, .time = QTime(21, 0), .name = u"Late dinner"_s, .createdAfter = 0 });
    meal({ .id = u"m-gone"_s, .type = u"Lunch"_s, .name = u"Deleted"_s, .deleted = true });

    // Tomorrow: the recipe in the trash, servings beyond the link's range, an id the link refuses, and
    // an entry with nothing but its type.
    meal({ .id = u"t-trashed"_s, .day = 1, .time = QTime(18, 30), .recipeId = u"r-old"_s });
    meal({ .id = u"t-stew"_s, .day = 1, .recipeId = u"r-stew"_s, .servings = 120, .createdAfter = 1 });
    meal({ .id = u"t-slash"_s, .day = 1, .type = u"Lunch"_s, .recipeId = u"r/slash"_s });
    meal({ .id = u"t-dessert"_s, .day = 1, .type = u"Dessert"_s });

    // The last day of the week is in it, the day after and the day before are not.
    meal({ .id = u"w-last"_s, .day = 6, .type = u"Lunch"_s, .recipeId = u"r-stew"_s, .servings = 4 });
    // The week is half open, from 10 March up to but not including 17 March. Day 6 is the 16th and
    // falls inside; day 7 is the 17th and falls outside.
    meal({ .id = u"w-next"_s, .day = 7, .name = u"Next week"_s });
    meal({ .id = u"w-yesterday"_s, .day = -1, .name = u"Yesterday"_s });

    list(u"weekly"_s, u"  Weekly shop  "_s);
    // Items are inserted out of order, so their sequence has to come from the sort order: Eggs 1,
    // Salt 2, Milk 3, Jalapeños 4. Bread would lead with 0 but is checked, and Butter is deleted.
    item(u"weekly"_s, u" Milk "_s, 3, u" 2 "_s, u""_s);
    item(u"weekly"_s, u"Eggs"_s, 1, u"12"_s, u" pcs "_s);
    item(u"weekly"_s, u"Salt"_s, 2);
    item(u"weekly"_s, u"Jalapeños"_s, 4, std::nullopt, u"jar"_s);
    item(u"weekly"_s, u"Bread"_s, 0, u"1"_s, std::nullopt, true);
    item(u"weekly"_s, u"Butter"_s, 5, std::nullopt, std::nullopt, false, true);

    // The comparison is by bytes, so a change in key order, spacing or escaping fails as surely as
    // a wrong value.
    EXPECT_TRUE(test::matchesGoldenBytes(toJsonBytes(snapshot(u"weekly"_s)), fixtures + u"/week.json"_s));

    // load reads only the open items it shows; build over the whole reads gives the same document.
    const std::shared_ptr<const AppLocalizations> english = lookupAppLocalizations(u"en");
    // The upper bound is the midnight that starts day 7, matching the half-open week that load
    // covers.
    const QList<MealPlanWithRecipe> meals
        = run([](Executor &executor) { return MealPlanDao(executor).getMealPlansWithRecipesInRange(today.startOfDay(), today.addDays(7).startOfDay()); });
    const QList<ShoppingListItem> items = run([](Executor &executor) { return ShoppingDao(executor).getItemsForList(u"weekly"_s); });
    const std::optional<ShoppingList> weekly = run([](Executor &executor) { return ShoppingDao(executor).getListById(u"weekly"_s); });
    const Json built = homewidgetsnapshot::build(
        HomeWidgetLabels::from(*english),
        weekly,
        items,
        [english](const QString &type) { return mealTypeLabel(*english, type); },
        widgetlinks::forHomeWidgets(),
        meals,
        now);
    EXPECT_TRUE(test::matchesGoldenBytes(toJsonBytes(built), fixtures + u"/week.json"_s));
}

TEST_F(HomeWidgetSnapshotTest, NoMealsAndNoListGiveTheEmptyDocument)
{
    // With every list gone, the remembered id below names nothing and there is no default to
    // replace it. The one meal lies just past the week, so the table has a row but the document
    // has no meal to show.
    removeAllLists();
    meal({ .id = u"w-next"_s, .day = 7, .name = u"Next week"_s });

    EXPECT_TRUE(test::matchesGoldenBytes(toJsonBytes(snapshot(u"gone"_s)), fixtures + u"/empty.json"_s));
}

TEST_F(HomeWidgetSnapshotTest, ThePortugueseLabelsAreWrittenAsTheyAre)
{
    meal({ .id = u"m-dessert"_s, .type = u"Dessert"_s });

    // Accented letters must come out in exactly the encoding the golden file holds, since bytes
    // are compared.
    EXPECT_TRUE(test::matchesGoldenBytes(toJsonBytes(snapshot(std::nullopt, u"pt"_s)), fixtures + u"/portuguese.json"_s));
}

// One remembered list id and the id that should win. The label names the case in test output.
struct ActiveListCase
{
    const char *label;
    std::optional<QString> lastListId;
    std::optional<QString> expectedId;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing case would be printed as raw bytes.
void PrintTo(const ActiveListCase &given, std::ostream *out)
{
    *out << given.label;
}

class ActiveListTest : public HomeWidgetSnapshotTest, public testing::WithParamInterface<ActiveListCase>
{
};

// Lists: the seeded "list_default", "Zed" marked default instead, "Apple" by name first, "old" deleted.
TEST_P(ActiveListTest, TheFirstLiveChoiceIsTheActiveList)
{
    // "Aardvark" sorts ahead of "Apple" but is deleted, so a choice that overlooked deletion would
    // show up. "Zed" is last by name, so it can win only through its default mark.
    list(u"zed"_s, u"Zed"_s);
    list(u"apple"_s, u"Apple"_s);
    list(u"old"_s, u"Aardvark"_s, false, true);
    run([](Executor &executor) { ShoppingDao(executor).setDefaultList(u"zed"_s); });

    const Json shopping = snapshot(GetParam().lastListId)["shopping"];

    EXPECT_EQ(stringAt(shopping, "listId"), GetParam().expectedId);
}

// A remembered list beats the default while it is live, as "apple" does over "zed". Deleted,
// missing and absent ids all lead to the default.
INSTANTIATE_TEST_SUITE_P(Choices,
    ActiveListTest,
    testing::Values(ActiveListCase { "remembered", u"apple"_s, u"apple"_s },
        ActiveListCase { "rememberedButDeleted", u"old"_s, u"zed"_s },
        ActiveListCase { "rememberedButMissing", u"nowhere"_s, u"zed"_s },
        ActiveListCase { "nothingRemembered", std::nullopt, u"zed"_s }));

TEST_F(HomeWidgetSnapshotTest, WithoutADefaultTheSeededListThenTheFirstByNameIsActive)
{
    list(u"apple"_s, u"Apple"_s);
    // An id that names no list leaves none marked default.
    run([](Executor &executor) { ShoppingDao(executor).setDefaultList(u"nowhere"_s); });
    // "Apple" comes before the seeded "Shopping List" by name, so this result shows that the
    // seeded id is tried before the alphabet.
    EXPECT_EQ(stringAt(snapshot()["shopping"], "listId"), u"list_default"_s);

    run([](Executor &executor) { ShoppingDao(executor).deleteList(u"list_default"_s); });
    // Deleted and first by name, so it must be passed over for "Apple".
    list(u"old"_s, u"Aardvark"_s, false, true);
    EXPECT_EQ(stringAt(snapshot()["shopping"], "listId"), u"apple"_s);
}

TEST_F(HomeWidgetSnapshotTest, TwelveOpenItemsAreCountedAndTheFirstEightSent)
{
    for (int index = 0; index < 12; ++index) {
        // The number is padded to two digits and doubles as the sort order, so index 7 is "Item
        // 07", the eighth item.
        item(u"list_default"_s, u"Item %1"_s.arg(index, 2, 10, QChar(u'0')), index);
    }

    const Json shopping = snapshot()["shopping"];

    // The count covers all open items, while the array stops at eight; the widget can thus tell
    // how many are not shown.
    EXPECT_EQ(integerAt(shopping, "unchecked"), 12);
    ASSERT_EQ(shopping["items"].size(), 8U);
    EXPECT_EQ(stringAt(shopping["items"][7], "name"), u"Item 07"_s);
}

TEST(HomeWidgetDayKeyTest, KeysHaveFourDigitYearsAndTwoDigitMonthsAndDays)
{
    // The padding gives each part a fixed width: March becomes 03 and the year 987 becomes 0987.
    // Keys of this form sort as text in date order.
    EXPECT_EQ(homewidgetsnapshot::dayKey(QDate(2026, 3, 9)), u"2026-03-09"_s);
    EXPECT_EQ(homewidgetsnapshot::dayKey(QDate(987, 12, 31)), u"0987-12-31"_s);
}

// One pairing of the app's language setting with the device's locale. The setting "system" leaves
// the choice to the device.
struct LocaleCase
{
    const char *setting;
    const char *device;
    const char *language;
    const char *mealsTitle;
};

void PrintTo(const LocaleCase &given, std::ostream *out)
{
    *out << given.setting << " on " << given.device;
}

class HomeWidgetLocaleTest : public testing::TestWithParam<LocaleCase>
{
};

TEST_P(HomeWidgetLocaleTest, TheSettingOrTheDeviceChoosesTheLabels)
{
    const QString language = homewidgetsnapshot::resolveLocale(QString::fromUtf8(GetParam().setting), QString::fromUtf8(GetParam().device));

    // The code and a label are checked together, so the resolved language must also be one the
    // catalogue lookup turns into the right texts.
    EXPECT_EQ(language, QString::fromUtf8(GetParam().language));
    EXPECT_EQ(HomeWidgetLabels::from(*lookupAppLocalizations(language)).mealsTitle, QString::fromUtf8(GetParam().mealsTitle));
}

// A region is dropped, so "pt_BR" gives "pt". Languages without labels here end in English, and an
// explicit "de" overrides the device. In the last row "sv" gives English although the device asks
// for German: an unsupported setting does not fall back to the device.
INSTANTIATE_TEST_SUITE_P(Languages,
    HomeWidgetLocaleTest,
    testing::Values(LocaleCase { "system", "iw", "en", "Today's meals" },
        LocaleCase { "system", "he", "en", "Today's meals" },
        LocaleCase { "system", "in_ID", "en", "Today's meals" },
        LocaleCase { "system", "pt_BR", "pt", "Refeições de hoje" },
        LocaleCase { "system", "", "en", "Today's meals" },
        LocaleCase { "de", "pt_BR", "de", "Heutige Mahlzeiten" },
        LocaleCase { "sv", "de_DE", "en", "Today's meals" }));

TEST(HomeWidgetLabelsTest, TheEnglishLabelsAreTheWidgetTexts)
{
    const HomeWidgetLabels labels = HomeWidgetLabels::from(*lookupAppLocalizations(u"en"));

    // Comparing the text rather than parsed values also pins the order of the keys.
    EXPECT_EQ(toJsonText(labels.toJson()),
        uR"({"mealsTitle":"Today's meals","mealsEmpty":"Nothing planned today","shoppingTitle":"Shopping list","shoppingEmpty":"Your list is empty"})"_s);
}

} // namespace
} // namespace bw
