/*
 * Checks the free functions that decide what the home page shows: greeting, subtitle, visible
 * rows, sizes that depend on the width, browse chips, week buckets, meal titles and shopping
 * texts. The functions get their language, dates and widths as arguments, so most tests are tables
 * of inputs and results placed on both sides of a limit. Small builders make the meals and
 * taxonomy groups that several tests share. Calendar arithmetic depends on the process's time
 * zone, so those tests run in a fixture that sets the zone and puts it back.
 */
#include "app/ui/screens/home/homerules.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/theme/mealcolorpalette.h"
#include "tests/support/englishcatalogue.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Qt::StringLiterals;

namespace bw::home {
namespace {

const AppLocalizations &english()
{
    return test::englishCatalogue();
}

// Without a title the entry has no recipe at all, which is how tests get a meal that must be named
// by other means. With one, the recipe's id contains a slash on purpose, so that routes built from
// it show whether ids are escaped. The mealType is Dinner until a test replaces it.
MealPlanWithRecipe meal(const QDateTime &date, std::optional<QString> recipeTitle = std::nullopt)
{
    MealPlan::Fields fields;
    fields.id = date.toString(Qt::ISODate) + recipeTitle.value_or(QString());
    fields.date = date;
    fields.mealType = u"Dinner"_s;
    std::optional<Recipe> recipe;
    if (recipeTitle) {
        Recipe::Fields recipeFields;
        recipeFields.id = u"r/1"_s;
        recipeFields.title = *recipeTitle;
        recipe = Recipe(std::move(recipeFields));
    }
    return { MealPlan(std::move(fields)), std::move(recipe) };
}

RecipeTaxonomyCount group(std::optional<QString> course, std::optional<QString> category, qint64 count = 1)
{
    return { .courseId = std::move(course), .categoryId = std::move(category), .count = count };
}

// Joins id and count, as in "main=2", so one list comparison checks order, ids and counts
// together.
QStringList idsOf(const QList<BrowseChip> &chips)
{
    QStringList ids;
    for (const BrowseChip &chip : chips) {
        ids.append(chip.id + u'=' + QString::number(chip.count));
    }
    return ids;
}

TEST(HomeRules, TheGreetingTurnsAtNoonAndAtSix)
{
    // The hours come in pairs around each turn: 11 and 12 for noon, 17 and 18 for the evening. 0
    // and 23 are the ends of the day.
    const std::pair<int, QString> cases[] = {
        { 0, u"Good morning"_s },
        { 11, u"Good morning"_s },
        { 12, u"Good afternoon"_s },
        { 17, u"Good afternoon"_s },
        { 18, u"Good evening"_s },
        { 23, u"Good evening"_s },
    };
    for (const auto &[hour, greeting] : cases) {
        EXPECT_EQ(homeGreeting(english(), hour), greeting) << hour;
    }
}

TEST(HomeRules, TheSubtitleNamesTheCookbookItsRecipesAndTheDay)
{
    // The counts 12, 1 and 0 cover the plural, the singular and the wording without a number. With
    // no cookbook name, the program's name takes its place.
    const QDate thursday(2026, 12, 10);
    EXPECT_EQ(desktopSubtitle(english(), u"Family"_s, 12, thursday, u"en"_s), u"Family  \u00B7  12 recipes  \u00B7  Thursday, December 10"_s);
    EXPECT_EQ(desktopSubtitle(english(), std::nullopt, 1, thursday, u"en"_s), u"Brindlewick  \u00B7  1 recipe  \u00B7  Thursday, December 10"_s);
    EXPECT_EQ(desktopSubtitle(english(), u"Empty"_s, 0, thursday, u"en"_s), u"Empty  \u00B7  No recipes  \u00B7  Thursday, December 10"_s);
    EXPECT_EQ(newRecipeTooltip(english()), u"New recipe   Ctrl+N"_s);
    const Catalogue german(u"de"_s);
    // The day and month follow the locale name passed in, and German also changes their order.
    EXPECT_EQ(longDate(thursday, german.texts().localeName()), u"Donnerstag, 10. Dezember"_s);
}

TEST(HomeRules, EachHiddenSectionLeavesItsRowOut)
{
    // The full row lists, in display order. Mobile starts with the library chips and has "panels"
    // where the desktop has "glance". "edit" belongs to no section, so it remains when the rest is
    // hidden.
    const QStringList desktop { u"cookbookUpdates"_s,
        u"backupReminder"_s,
        u"glance"_s,
        u"guidesTip"_s,
        u"whatCanIMake"_s,
        u"dinnerIdeas"_s,
        u"jumpBackIn"_s,
        u"favorites"_s,
        u"browse"_s,
        u"cookbookShelf"_s,
        u"edit"_s };
    const QStringList mobile { u"libraryChips"_s,
        u"cookbookUpdates"_s,
        u"backupReminder"_s,
        u"panels"_s,
        u"guidesTip"_s,
        u"whatCanIMake"_s,
        u"dinnerIdeas"_s,
        u"jumpBackIn"_s,
        u"favorites"_s,
        u"browse"_s,
        u"cookbookShelf"_s,
        u"edit"_s };
    EXPECT_EQ(desktopRows({}), desktop);
    EXPECT_EQ(mobileRows({}), mobile);

    struct Case
    {
        HomeSection section;
        QString row;
    };
    // The two sections behind the glance row are left out of this table, because hiding one of
    // them removes no row. They are checked after the loop.
    const Case cases[] = {
        { HomeSection::CookbookUpdates, u"cookbookUpdates"_s },
        { HomeSection::BackupReminder, u"backupReminder"_s },
        { HomeSection::GuidesTip, u"guidesTip"_s },
        { HomeSection::WhatCanIMake, u"whatCanIMake"_s },
        { HomeSection::DinnerIdeas, u"dinnerIdeas"_s },
        { HomeSection::JumpBackIn, u"jumpBackIn"_s },
        { HomeSection::Favorites, u"favorites"_s },
        { HomeSection::Browse, u"browse"_s },
        { HomeSection::CookbookShelf, u"cookbookShelf"_s },
    };
    for (const Case &each : cases) {
        // Taking one name out of the full list leaves the others in order, so the comparison also
        // fails if hiding a section moves another row.
        QStringList desktopLeft = desktop;
        QStringList mobileLeft = mobile;
        desktopLeft.removeOne(each.row);
        mobileLeft.removeOne(each.row);
        EXPECT_EQ(desktopRows({ each.section }), desktopLeft) << each.row.toStdString();
        EXPECT_EQ(mobileRows({ each.section }), mobileLeft) << each.row.toStdString();
    }

    // One glance card still makes the row; both hidden drop it.
    EXPECT_TRUE(desktopRows({ HomeSection::NextSevenDays }).contains(u"glance"_s));
    // The same either-card rule holds for the mobile row. Here the shopping list is hidden and the
    // next seven days keep the row.
    EXPECT_TRUE(mobileRows({ HomeSection::ShoppingList }).contains(u"panels"_s));
    EXPECT_FALSE(desktopRows({ HomeSection::NextSevenDays, HomeSection::ShoppingList }).contains(u"glance"_s));
    EXPECT_FALSE(mobileRows({ HomeSection::NextSevenDays, HomeSection::ShoppingList }).contains(u"panels"_s));
    // The chips never show on the desktop, so hiding them changes nothing there.
    EXPECT_EQ(desktopRows({ HomeSection::LibraryChips }), desktop);
}

TEST(HomeRules, AllHiddenDiffersOnlyByTheLibraryChips)
{
    QList<HomeSection> allButChips;
    // Relies on the enumerator values 1 to 11 being the sections other than LibraryChips. A
    // section added to the enum or moved within it means this range has to be checked again.
    for (int index = 1; index < 12; ++index) {
        allButChips.append(static_cast<HomeSection>(index));
    }
    QList<HomeSection> all = allButChips;
    all.append(HomeSection::LibraryChips);

    EXPECT_TRUE(desktopAllHidden(allButChips));
    EXPECT_TRUE(desktopAllHidden(all));
    EXPECT_EQ(desktopRows(allButChips), QStringList { u"edit"_s });
    // With the chips still showing, mobile has something besides the edit row, so the same hidden
    // list gives true on the desktop and false here.
    EXPECT_FALSE(mobileAllHidden(allButChips));
    EXPECT_EQ(mobileRows(allButChips), (QStringList { u"libraryChips"_s, u"edit"_s }));
    EXPECT_TRUE(mobileAllHidden(all));
    EXPECT_EQ(mobileRows(all), QStringList { u"edit"_s });

    // Dropping one section from the hidden list makes it visible again, and one is enough to end
    // the all-hidden state.
    allButChips.removeLast();
    EXPECT_FALSE(desktopAllHidden(allButChips));
    EXPECT_EQ(editButtonGap(true), 48);
    EXPECT_EQ(editButtonGap(false), 24);
}

TEST(HomeRules, TheGlanceCardsStackBelow760)
{
    // The content is 56 narrower than the width passed in: 815 - 56 = 759, one below the stacking
    // limit. At 760 the cards stand side by side and are taller, 244 instead of 232.
    EXPECT_EQ(desktopContentWidth(815), 759);
    EXPECT_TRUE(glanceStacked(759));
    EXPECT_EQ(glanceCardHeight(759), 232);
    EXPECT_FALSE(glanceStacked(760));
    EXPECT_EQ(glanceCardHeight(760), 244);
}

TEST(HomeRules, RecipeRowsAndShelvesFitTheWidth)
{
    struct Case
    {
        double width;
        int cards;
        int tiles;
    };
    // 476 and 477 sit on either side of the step from two cards to three. The narrow widths show
    // the lower limits of 2 cards and 3 tiles, and 5000 shows the upper limits of 10 and 12, since
    // far more would fit there.
    const Case cases[] = {
        { 100, 2, 3 },
        { 300, 2, 3 },
        { 476, 2, 3 },
        { 477, 3, 3 },
        { 722, 3, 4 },
        { 2000, 9, 11 },
        { 5000, 10, 12 },
    };
    for (const Case &each : cases) {
        EXPECT_EQ(recipeCardCount(each.width), each.cards) << each.width;
        EXPECT_EQ(shelfTileCount(each.width), each.tiles) << each.width;
    }
    // Two cards of 230 take 460 of the 476, which leaves 16 for the space between them.
    EXPECT_DOUBLE_EQ(recipeCardWidth(476), 230);
    EXPECT_DOUBLE_EQ(recipeCardHeight(230), 256.5);
    // At 300 the shelf has three tiles. The space between them takes 32, and the remaining 268 is
    // shared out, about 89.33 each.
    EXPECT_DOUBLE_EQ(shelfTileWidth(300), (300 - 32) / 3.0);
    // Exactly n recipes show no "See all".
    EXPECT_FALSE(recipeRowSeesAll(2000, 9));
    // Nine cards fit at 2000, so the tenth recipe is the first one the row cannot show.
    EXPECT_TRUE(recipeRowSeesAll(2000, 10));
}

TEST(HomeRules, WeekColumnsAndMobileSizes)
{
    // 800 and 1200 give the same result, because a week has no more than seven columns however
    // wide the card is.
    const std::pair<double, int> columns[] = { { 300, 3 }, { 700, 6 }, { 800, 7 }, { 1200, 7 } };
    for (const auto &[width, count] : columns) {
        EXPECT_EQ(weekColumnCount(width), count) << width;
    }
    EXPECT_EQ(mobileInset(599, false), 16);
    EXPECT_EQ(mobileInset(700, true), 24);
    // The inset is not a constant on the larger layout: it is 24 at a width of 700 and has grown
    // to 124 at 1240.
    EXPECT_EQ(mobileInset(1240, true), 124);
    EXPECT_EQ(mobileCardWidth(false), 156);
    EXPECT_EQ(mobileCardWidth(true), 196);
    EXPECT_EQ(mobileCoverWidth(false), 112);
    EXPECT_EQ(mobileCoverWidth(true), 132);
}

TEST(HomeRules, TheAddButtonShrinksOnlyScrollingDownPast40)
{
    struct Case
    {
        bool extended;
        ScrollDirection direction;
        double offset;
        bool after;
    };
    // The result depends on the button's earlier state as well as on the scroll. Idle keeps that
    // state, so false stays false at 10 and true stays true at 500. Scrolling toward the bottom
    // collapses the button at 41 but not at 39, and scrolling toward the top extends it at any of
    // the offsets tried.
    const Case cases[] = {
        { true, ScrollDirection::TowardBottom, 41, false },
        { true, ScrollDirection::TowardBottom, 39, true },
        { false, ScrollDirection::TowardTop, 500, true },
        { false, ScrollDirection::TowardTop, 10, true },
        { false, ScrollDirection::Idle, 10, false },
        { true, ScrollDirection::Idle, 500, true },
    };
    for (const Case &each : cases) {
        // The direction is converted to int because a scoped enum has no stream output of its own.
        EXPECT_EQ(addButtonExtended(each.extended, each.direction, each.offset), each.after) << int(each.direction) << " at " << each.offset;
    }
}

TEST(HomeRules, BrowseCountsMatchBuiltInIdsAndNamesOnly)
{
    // These groups mix the ways a value can be stored: a built-in id, a built-in name such as
    // "Main Dish" or "Pasta", a custom id, an empty string and comma-separated lists. For
    // categories, bread gets 2 + 2 + 1 = 5 and pasta gets 2 from "bread,pasta" plus 1 from the
    // name "Pasta". The group without a category adds to neither.
    const QList<RecipeTaxonomyCount> groups {
        group(u"Main Dish"_s, std::nullopt, 2),
        group(u"dessert"_s, u"bread,pasta"_s, 2),
        group(u"snack"_s, u"bread, pasta"_s, 2),
        group(u"custom_course_7"_s, u",,bread,"_s),
        group(u""_s, u"custom_cat_1"_s),
        group(u"Brunch"_s, u"Pasta"_s),
    };
    // Equal counts keep the built-in order (dessert before main before snack).
    EXPECT_EQ(idsOf(desktopCourseChips(english(), groups)), (QStringList { u"dessert=2"_s, u"main=2"_s, u"snack=2"_s, u"brunch=1"_s }));

    const QList<CustomCourse> courses { CustomCourse({ .id = u"custom_course_7"_s, .cookbookId = u"starter"_s, .name = u"Picnic"_s, .emoji = u"🧺"_s }) };
    const QList<CustomCategory> categories { CustomCategory({ .id = u"custom_cat_1"_s, .cookbookId = u"starter"_s, .name = u"Mine"_s, .emoji = u"⭐"_s }) };
    // The custom course counts on the mobile home only, after the built-in ones with the same count.
    EXPECT_EQ(idsOf(mobileCourseChips(english(), groups, courses)),
        (QStringList { u"dessert=2"_s, u"main=2"_s, u"snack=2"_s, u"brunch=1"_s, u"custom_course_7=1"_s }));
    // With no custom courses passed in, custom_course_7 has nothing to give it a name, so its
    // group is dropped and not shown under its raw id.
    EXPECT_EQ(idsOf(mobileCourseChips(english(), groups, {})), (QStringList { u"dessert=2"_s, u"main=2"_s, u"snack=2"_s, u"brunch=1"_s }));
    // "bread,pasta" counts both, "bread, pasta" bread only (" pasta" is no category); empty parts are skipped.
    EXPECT_EQ(idsOf(mobileCategoryChips(english(), groups, categories)), (QStringList { u"bread=5"_s, u"pasta=3"_s, u"custom_cat_1=1"_s }));

    const QList<BrowseChip> named = desktopCourseChips(english(), groups);
    // Index 1 is the main course, after dessert. Its chip has the id "main" but shows the
    // localized name.
    EXPECT_EQ(named.at(1).name, u"Main Dish"_s);
    EXPECT_FALSE(named.at(1).emoji.isEmpty());
}

TEST(HomeRules, ABrowseChipCarriesItsValuesWhole)
{
    // Values are percent-encoded one by one. Left as it is, the "&" in "a&b" would end the
    // cookbook value, and the "=" in "x=y" would blur where the category value starts.
    EXPECT_EQ(browseChipRoute(u"starter"_s, BrowseKind::Course, u"main"_s, u"Main Dish"_s), u"/recipes?cookbook=starter&course=main&title=Main%20Dish"_s);
    const QString route = browseChipRoute(u"a&b"_s, BrowseKind::Category, u"x=y"_s, u"Fish & Chips = good"_s);
    EXPECT_EQ(route, u"/recipes?cookbook=a%26b&category=x%3Dy&title=Fish%20%26%20Chips%20%3D%20good"_s);
}

// Runs its tests in Berlin's time zone, where clocks change twice a year. TZ belongs to the whole
// process, so the earlier value is kept and put back after each test. tzset() has to follow both
// changes, because it makes the C library read the variable again.
class TimeZoneRules : public testing::Test
{
protected:
    void SetUp() override
    {
        m_zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        qputenv("TZ", m_zone);
        tzset();
    }

private:
    QByteArray m_zone;
};

TEST_F(TimeZoneRules, TheWeekIsSevenCalendarDaysAcrossTheLongSunday)
{
    const QDate sunday(2026, 10, 25);
    const QDateTime start = localMidnight(sunday);
    // Makes sure the zone took effect: the clocks go back on this Sunday, so it lasts 25 hours. In
    // a zone without that change the checks below would pass without proving anything.
    ASSERT_EQ(start.secsTo(localMidnight(sunday.addDays(1))), 25 * 3600);
    // The week lasts 6 * 24 + 25 = 169 hours. Adding 7 * 24 hours to its start would end it at
    // 23:00 on 31 October, so the end has to be counted in calendar days.
    EXPECT_EQ(weekEnd(sunday), localMidnight(QDate(2026, 11, 1)));

    const QList<MealPlanWithRecipe> entries {
        meal(QDateTime(sunday, QTime(23, 30)), u"Late"_s),
        meal(localMidnight(QDate(2026, 10, 26)), u"Monday"_s),
        meal(localMidnight(QDate(2026, 10, 31)), u"Saturday"_s),
        meal(localMidnight(QDate(2026, 11, 1)), u"A week later"_s),
        meal(localMidnight(QDate(2026, 10, 24)), u"Yesterday"_s),
        meal(QDateTime(sunday, QTime(8, 0)), u"Early"_s),
    };
    const auto buckets = weekBuckets(start, entries);
    const auto titles = [](const QList<MealPlanWithRecipe> &bucket) {
        QStringList names;
        for (const MealPlanWithRecipe &each : bucket) {
            // The recipe can be dereferenced without a check because each entry above was given a
            // title.
            names.append(each.recipe->title());
        }
        return names;
    };
    EXPECT_EQ(titles(buckets.at(0)), (QStringList { u"Late"_s, u"Early"_s })) << "stream order kept";
    EXPECT_EQ(titles(buckets.at(1)), QStringList { u"Monday"_s });
    EXPECT_EQ(titles(buckets.at(6)), QStringList { u"Saturday"_s });
    for (int day : { 2, 3, 4, 5 }) {
        EXPECT_TRUE(buckets.at(std::size_t(day)).isEmpty()) << day;
    }
}

TEST(HomeRules, AMealIsTitledByItsRecipeElseItsFirstTextThatIsNotBlank)
{
    struct Case
    {
        std::optional<QString> recipe;
        std::optional<QString> custom;
        std::optional<QString> name;
        QString chip;
        QString row;
    };
    // The candidates are tried in the order recipe, custom text, name, meal type. A text of spaces
    // counts as missing, so "  " gives way to "Name". The recipe's title loses its bracketed tag
    // and its parentheses: "[Tag] (Soup)" is shown as "Soup".
    const Case cases[] = {
        { u"[Tag] (Soup)"_s, u"Custom"_s, u"Name"_s, u"Soup"_s, u"Soup"_s },
        { std::nullopt, u"Custom"_s, u"Name"_s, u"Custom"_s, u"Custom"_s },
        { std::nullopt, u"  "_s, u"Name"_s, u"Name"_s, u"Name"_s },
        { std::nullopt, u""_s, u" "_s, u"Breakfast"_s, u"Breakfast"_s },
        { std::nullopt, std::nullopt, std::nullopt, u"Breakfast"_s, u"Breakfast"_s },
    };
    for (const Case &each : cases) {
        MealPlanWithRecipe entry = meal(QDate(2026, 12, 10).startOfDay(), each.recipe);
        // The plan is changed by editing its fields and building a new MealPlan from them, which
        // keeps the id and date that meal() set.
        MealPlan::Fields fields = entry.mealPlan.fields();
        fields.customMeal = each.custom;
        fields.name = each.name;
        fields.mealType = u"Breakfast"_s;
        entry.mealPlan = MealPlan(std::move(fields));
        EXPECT_EQ(mealTitle(english(), entry, MealTitleFallback::StoredType), each.chip);
        EXPECT_EQ(mealTitle(english(), entry, MealTitleFallback::TypeLabel), each.row);
    }
    // A type the planner does not know is shown as stored on both.
    MealPlanWithRecipe odd = meal(QDate(2026, 12, 10).startOfDay());
    MealPlan::Fields fields = odd.mealPlan.fields();
    // The lower-case spelling is not one of the known types, so there is no label to translate and
    // the stored text comes back unchanged.
    fields.mealType = u"dinner"_s;
    odd.mealPlan = MealPlan(std::move(fields));
    EXPECT_EQ(mealTitle(english(), odd, MealTitleFallback::TypeLabel), u"dinner"_s);
}

TEST(HomeRules, AChipWithARecipeHasItsTooltipAndRoute)
{
    MealPlanWithRecipe entry = meal(QDate(2026, 12, 10).startOfDay(), u"[Tag] Soup"_s);
    MealPlan::Fields fields = entry.mealPlan.fields();
    fields.servings = 6;
    entry.mealPlan = MealPlan(std::move(fields));
    // The tooltip keeps the "[Tag]" that the chip's own title leaves out, so the full recipe title
    // can still be read.
    EXPECT_EQ(mealTooltip(entry), u"Dinner \u00B7 [Tag] Soup"_s);
    // The slash in the id "r/1" is escaped to %2F. Left as it is, it would add another segment to
    // the path.
    EXPECT_EQ(mealRoute(entry), u"/recipe/r%2F1?servings=6"_s);

    const MealPlanWithRecipe custom = meal(QDate(2026, 12, 10).startOfDay());
    // A meal without a recipe has no page to open, and an empty route is how callers can tell.
    EXPECT_TRUE(mealTooltip(custom).isEmpty());
    EXPECT_TRUE(mealRoute(custom).isEmpty());
}

TEST(HomeRules, TheCardColourFallsBackToThePrimaryColour)
{
    const Argb primary(0xFF336699);
    AppColors colors;
    colors.primary = primary;
    // Just the "custom:" and "rot:" forms produce a colour of their own here. "auto", an empty
    // text, an unreadable one and a missing one all end at the primary colour. The expected value
    // for "rot:150" is worked out from the primary colour, so it follows if that changes.
    const std::pair<std::optional<QString>, Argb> cases[] = {
        { u"custom:FF00C853"_s, Argb(0xFF00C853) },
        { u"auto"_s, primary },
        { u""_s, primary },
        { u"zz"_s, primary },
        { std::nullopt, primary },
        { u"rot:150"_s, rotatedHue(primary, 150) },
    };
    for (const auto &[key, colour] : cases) {
        MealPlanWithRecipe entry = meal(QDate(2026, 12, 10).startOfDay());
        MealPlan::Fields fields = entry.mealPlan.fields();
        fields.cardColor = key;
        entry.mealPlan = MealPlan(std::move(fields));
        EXPECT_EQ(mealColor(entry, primary).value, colour.value) << key.value_or(u"none"_s).toStdString();
    }
}

TEST(HomeRules, DayLabels)
{
    const QDate friday(2026, 12, 11);
    EXPECT_EQ(weekColumnLabel(english(), friday, false, u"en"_s), u"FRI"_s);
    EXPECT_EQ(weekColumnLabel(english(), friday, true, u"en"_s), u"TODAY"_s);
    EXPECT_EQ(selectedDayLabel(english(), friday, false, u"en"_s), u"FRI, DEC 11"_s);
    EXPECT_EQ(selectedDayLabel(english(), friday, true, u"en"_s), u"TODAY"_s);
    EXPECT_EQ(dayCellWeekday(friday, u"en"_s), u"Fri"_s);
    // Languages whose short weekday is longer are cut to three characters in the cell.
    EXPECT_LE(dayCellWeekday(friday, u"pt"_s).size(), 3);
    EXPECT_EQ(longDate(friday, u"en"_s), u"Friday, December 11"_s);

    // One dot for each meal up to three; the cell for five meals still shows three.
    const std::pair<qsizetype, int> dots[] = { { 0, 0 }, { 1, 1 }, { 3, 3 }, { 5, 3 } };
    for (const auto &[count, shown] : dots) {
        EXPECT_EQ(dayDots(count), shown) << count;
    }
    // A day shows two chips, so two meals need no further text and the third becomes "+1".
    EXPECT_EQ(moreChipsText(2), QString());
    EXPECT_EQ(moreChipsText(3), u"+1"_s);
}

TEST(HomeRules, ShoppingTexts)
{
    // The panel has room for four items. With seven open, 7 - 4 = 3 are left for the "more" line,
    // while four fit exactly and leave it empty. With nothing to buy both texts are empty.
    const std::tuple<qsizetype, QString, QString> cases[] = {
        { 0, QString(), QString() },
        { 1, u"1 item to buy"_s, QString() },
        { 4, u"4 items to buy"_s, QString() },
        { 7, u"7 items to buy"_s, u"+3 more"_s },
    };
    for (const auto &[open, toBuy, more] : cases) {
        EXPECT_EQ(toBuyText(english(), open), toBuy) << open;
        EXPECT_EQ(panelMoreText(english(), open), more) << open;
    }

    ShoppingList::Fields fields;
    fields.id = u"weekly"_s;
    fields.name = u"Weekly"_s;
    const QList<ShoppingList> lists { ShoppingList(std::move(fields)) };
    EXPECT_EQ(shoppingTitle(english(), lists, u"weekly"_s), u"Weekly"_s);
    // No list in the given lists has this id, so the general title stands in for a name.
    EXPECT_EQ(shoppingTitle(english(), lists, u"list_default"_s), u"Shopping"_s);
}

TEST(HomeRules, TheItemDetailKeepsWhatIsNotBlankAsStored)
{
    struct Case
    {
        std::optional<QString> quantity;
        std::optional<QString> unit;
        QString detail;
    };
    const Case cases[] = {
        { u" 2 "_s, u" "_s, u" 2 "_s },
        { u"2"_s, u"kg"_s, u"2 kg"_s },
        { std::nullopt, u"pack"_s, u"pack"_s },
        { u""_s, std::nullopt, QString() },
        { std::nullopt, std::nullopt, QString() },
    };
    for (const Case &each : cases) {
        ShoppingListItem::Fields fields;
        fields.quantity = each.quantity;
        fields.unit = each.unit;
        EXPECT_EQ(glanceItemDetail(ShoppingListItem(std::move(fields))), each.detail);
    }
}

} // namespace
} // namespace bw::home
