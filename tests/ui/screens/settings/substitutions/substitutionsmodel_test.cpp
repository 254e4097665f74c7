/*
 * Checks how the substitutions model turns a search text or a chosen category into the list of
 * cards shown. The two exclude each other: typing clears the category, and the chips are offered
 * only while the text is empty. Most expected lists are computed from the same table and search
 * function instead of being written out, while the butter card and the chips are checked against
 * fixed values. Results are read straight after each call, with no waiting.
 */
#include "app/data/ingredientsubstitutions.h"
#include "app/l10n/catalogue.h"
#include "app/ui/screens/settings/substitutions/substitutionsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Keeps the order of the cards, so comparing two such lists checks the sequence as well as the
// names. The overload for table entries gives the same form, which lets shown cards be compared
// with the table.
QStringList ingredients(const QList<SubstitutionCard> &cards)
{
    QStringList names;
    for (const SubstitutionCard &card : cards) {
        names.append(card.ingredient);
    }
    return names;
}

QStringList ingredients(const QList<IngredientSubEntry> &entries)
{
    QStringList names;
    for (const IngredientSubEntry &entry : entries) {
        names.append(entry.ingredient);
    }
    return names;
}

QStringList wholeTable()
{
    return ingredients(ingredientSubstitutions());
}

// Compares the whole name, case included, and keeps the table's order: the rule a chip is expected
// to follow.
QStringList ofCategory(const QString &category)
{
    QStringList names;
    for (const IngredientSubEntry &entry : ingredientSubstitutions()) {
        if (entry.category == category) {
            names.append(entry.ingredient);
        }
    }
    return names;
}

class SubstitutionsModelTest : public testing::Test
{
protected:
    SubstitutionsModelTest()
    {
        model.setCatalogue(&catalogue);
    }

    // The model gets a pointer to the catalogue, so the catalogue is declared first and destroyed
    // last.
    Catalogue catalogue { u"en"_s };
    IngredientSubstitutionsModel model;
    // Watches the card list through each test of this fixture and checks that its signals and row
    // counts keep Qt's rules for item models. A breach ends the whole test run, because the mode
    // is Fatal. It is built from model.cards() and so must come after the model.
    QAbstractItemModelTester tester { model.cards(), QAbstractItemModelTester::FailureReportingMode::Fatal };
};

// What the route's "q" opens with: the field filled and only the search's entries, or the whole table.
struct OpeningCase
{
    const char *name;
    QString query;
    bool chips;
    QStringList shown;
};

// Adds the parameter to the common fixture, so the opening cases run with the same catalogue and
// tester as the other tests.
class SubstitutionsOpening : public SubstitutionsModelTest, public testing::WithParamInterface<OpeningCase>
{
};

TEST_P(SubstitutionsOpening, ShowsTheQuerysEntries)
{
    model.setInitialQuery(GetParam().query);
    // The text is kept exactly as given, blanks and markup included.
    EXPECT_EQ(model.searchText(), GetParam().query);
    EXPECT_EQ(model.showsChips(), GetParam().chips);
    EXPECT_EQ(model.selectedCategory(), QString());
    EXPECT_EQ(ingredients(model.shown()), GetParam().shown);
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores. The expected list for "butter" comes from the search function itself, which ties
// the model to that function and not to particular entries.
INSTANTIATE_TEST_SUITE_P(Queries,
    SubstitutionsOpening,
    testing::Values(OpeningCase { "butter", u"butter"_s, false, ingredients(searchSubstitutions(u"butter")) },
        OpeningCase { "empty", u""_s, true, wholeTable() },
        // Blanks are text: no chips, and the search of blanks lists everything.
        OpeningCase { "blanks", u"   "_s, false, wholeTable() },
        OpeningCase { "markup_as_text", u"<b>x"_s, false, {} }),
    [](const testing::TestParamInfo<OpeningCase> &info) { return std::string(info.param.name); });

TEST_F(SubstitutionsModelTest, ButterOpensOnlyItsMatchesAndOatFindsMilkThroughASubstitute)
{
    model.setInitialQuery(u"butter"_s);
    const QStringList shown = ingredients(model.shown());
    EXPECT_TRUE(shown.contains(u"Butter"_s));
    // Fewer names than the table holds proves that the query really filtered.
    EXPECT_LT(shown.size(), wholeTable().size());
    model.search(u"oat"_s);
    EXPECT_TRUE(ingredients(model.shown()).contains(u"Milk"_s));
}

TEST_F(SubstitutionsModelTest, AChipFiltersByExactCategoryAndTypingClearsIt)
{
    QSignalSpy changes(&model, &IngredientSubstitutionsModel::searchChanged);
    model.chooseCategory(u"Thickeners"_s);
    EXPECT_EQ(model.selectedCategory(), u"Thickeners"_s);
    ASSERT_FALSE(ofCategory(u"Thickeners"_s).isEmpty());
    // The assertion before this one makes sure the category has entries; two empty lists would be
    // equal and prove nothing.
    EXPECT_EQ(ingredients(model.shown()), ofCategory(u"Thickeners"_s));
    // Tapping the chosen chip again keeps it chosen.
    model.chooseCategory(u"Thickeners"_s);
    EXPECT_EQ(model.selectedCategory(), u"Thickeners"_s);
    model.chooseCategory(QString());
    EXPECT_EQ(ingredients(model.shown()), wholeTable());

    model.chooseCategory(u"Fats & Oils"_s);
    // The search runs over the whole table, not within "Fats & Oils", since the category is
    // dropped first.
    model.search(u"a"_s);
    EXPECT_EQ(model.selectedCategory(), QString());
    EXPECT_EQ(ingredients(model.shown()), ingredients(searchSubstitutions(u"a")));
    EXPECT_FALSE(model.showsChips());
    // The clear button: the whole table and the chips are back.
    model.search(QString());
    EXPECT_TRUE(model.showsChips());
    EXPECT_EQ(ingredients(model.shown()), wholeTable());
    // Four chip choices and two searches give six signals in total. If the repeated chip stayed
    // silent, or if the search that also clears the category were announced twice, the total would
    // differ.
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(SubstitutionsModelTest, ANameThatIsNoCategoryListsNothing)
{
    // Exact names only: neither a different case nor a part of a name.
    model.chooseCategory(u"thickeners"_s);
    // An unknown category still counts as a filter; the model does not fall back to the whole
    // table.
    EXPECT_TRUE(model.isEmpty());
    model.chooseCategory(u"Dairy"_s);
    EXPECT_TRUE(model.isEmpty());
}

TEST_F(SubstitutionsModelTest, TheButterCardCountsItsSubstitutesAndKeepsTheirRatios)
{
    model.search(u"butter"_s);
    const auto butter = std::find_if(model.shown().begin(), model.shown().end(), [](const SubstitutionCard &card) { return card.ingredient == u"Butter"_s; });
    ASSERT_NE(butter, model.shown().end());
    // The subtitle joins the number of substitutes and the entry's category.
    EXPECT_EQ(butter->subtitle, u"5 substitutes • Dairy & Eggs"_s);
    EXPECT_EQ(butter->icon, u"egg_outlined"_s);
    // This has to be an assertion that stops the test, because the lines below read positions 0
    // and 1.
    ASSERT_EQ(butter->substitutes.size(), 5);
    EXPECT_EQ(butter->substitutes.at(0).toMap().value(u"ratio"_s), u"1:1"_s);
    // Ratios stay free text: "3/4 cup per 1 cup" reaches the card as it is, with no calculation.
    EXPECT_EQ(butter->substitutes.at(1).toMap().value(u"ratio"_s), u"3/4 cup per 1 cup"_s);
    EXPECT_EQ(butter->substitutes.at(1).toMap().value(u"name"_s), u"Olive oil"_s);
}

TEST_F(SubstitutionsModelTest, TheChipsAreAllThenTheTwelveCategoriesInOrder)
{
    const QVariantList chips = model.chips();
    ASSERT_EQ(chips.size(), 13);
    EXPECT_EQ(chips.at(0).toMap().value(u"label"_s), u"All"_s);
    // The "All" chip carries an empty category, the same value that lifts the filter when passed
    // to chooseCategory.
    EXPECT_EQ(chips.at(0).toMap().value(u"category"_s), QString());
    EXPECT_EQ(chips.at(1).toMap().value(u"category"_s), u"Dairy & Eggs"_s);
    EXPECT_EQ(chips.at(12).toMap().value(u"category"_s), u"Thickeners"_s);
    // Every entry of the table lies in one of the chips' categories.
    for (const IngredientSubEntry &entry : ingredientSubstitutions()) {
        // An entry with a category outside this list could be found by search or under "All", but
        // by no chip of its own.
        EXPECT_TRUE(substitutions::categoryNames().contains(entry.category)) << entry.category.toStdString();
    }
}

TEST(SubstitutionCategories, EachCategoryHasItsIconAndAnyOtherTextTheFallback)
{
    const std::pair<QString, QString> cases[] {
        { u"Dairy & Eggs"_s, u"egg_outlined"_s },
        { u"Fats & Oils"_s, u"water_drop_outlined"_s },
        { u"Sweeteners"_s, u"cake_outlined"_s },
        { u"Flour & Grains"_s, u"grass"_s },
        { u"Leavening"_s, u"bubble_chart_outlined"_s },
        { u"Proteins"_s, u"set_meal_outlined"_s },
        { u"Vegetables"_s, u"eco_outlined"_s },
        { u"Herbs & Spices"_s, u"spa_outlined"_s },
        { u"Sauces & Condiments"_s, u"local_dining"_s },
        { u"Liquids"_s, u"local_drink_outlined"_s },
        { u"Nuts & Seeds"_s, u"park_outlined"_s },
        { u"Thickeners"_s, u"science_outlined"_s },
        { u"dairy & eggs"_s, u"restaurant_outlined"_s },
        { QString(), u"restaurant_outlined"_s },
    };
    // The last two cases, a known name in lower case and an empty text, show that the lookup is
    // exact and that whatever does not match gets the fallback icon.
    for (const auto &[category, icon] : cases) {
        EXPECT_EQ(substitutions::categoryIcon(category), icon) << category.toStdString();
    }
}

TEST_F(SubstitutionsModelTest, ACardThatStaysKeepsItsRowWhileTheOthersGo)
{
    model.chooseCategory(u"Dairy & Eggs"_s);
    // The spy starts after the category is chosen, so it sees only the change from the category's
    // cards to those of the search. A reset there would make a view rebuild even the cards that
    // stay.
    QSignalSpy resets(model.cards(), &QAbstractItemModel::modelReset);
    model.search(u"milk"_s);
    EXPECT_EQ(resets.count(), 0) << "the keyed diff moves rows in and out";
    EXPECT_TRUE(ingredients(model.shown()).contains(u"Milk"_s));
}

} // namespace
} // namespace bw
