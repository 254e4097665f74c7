/*
 * Checks the table of ingredient substitutes and the search over it. An entry has a name, a
 * category and a list of substitutes, which in turn have a name, a ratio and a note.
 * searchSubstitutions returns whole entries, not single substitutes, and looks at names alone; a
 * blank query returns the table unchanged.
 */
#include "app/data/ingredientsubstitutions.h"

#include <gtest/gtest.h>

#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Reduces entries to their names in the given order, so that search results can be compared as
// plain lists.
QStringList ingredientsOf(const QList<IngredientSubEntry> &entries)
{
    QStringList names;
    for (const IngredientSubEntry &entry : entries)
        names << entry.ingredient;
    return names;
}

TEST(IngredientSubstitutionsTest, Holds45EntriesWith152Substitutes)
{
    const QList<IngredientSubEntry> &entries = ingredientSubstitutions();
    // Must hold before first() and last() are read below.
    ASSERT_EQ(entries.size(), 45);
    qsizetype substitutes = 0;
    for (const IngredientSubEntry &entry : entries)
        substitutes += entry.substitutes.size();
    EXPECT_EQ(substitutes, 152);
    EXPECT_EQ(entries.first().ingredient, u"Butter");
    EXPECT_EQ(entries.last().ingredient, u"Xanthan gum");
    EXPECT_EQ(entries.last().substitutes.last().name, u"Guar gum");
}

TEST(IngredientSubstitutionsTest, FilesEveryEntryUnderAFilterGroupWithRatiosAndNotes)
{
    const QSet<QString> groups = { u"Dairy & Eggs"_s,
        u"Fats & Oils"_s,
        u"Sweeteners"_s,
        u"Flour & Grains"_s,
        u"Leavening"_s,
        u"Proteins"_s,
        u"Vegetables"_s,
        u"Herbs & Spices"_s,
        u"Sauces & Condiments"_s,
        u"Liquids"_s,
        u"Nuts & Seeds"_s,
        u"Thickeners"_s };
    // Collects the categories in use for the comparison after the loop. The check inside the loop
    // catches an unknown category, and the one at the end catches a group that no entry uses,
    // which would leave a filter without results.
    QSet<QString> used;
    for (const IngredientSubEntry &entry : ingredientSubstitutions()) {
        SCOPED_TRACE(entry.ingredient.toStdString());
        EXPECT_TRUE(groups.contains(entry.category));
        used.insert(entry.category);
        EXPECT_FALSE(entry.substitutes.isEmpty());
        for (const IngredientSub &sub : entry.substitutes) {
            EXPECT_FALSE(sub.name.isEmpty());
            EXPECT_FALSE(sub.ratio.isEmpty()) << sub.name.toStdString();
            EXPECT_FALSE(sub.note.isEmpty()) << sub.name.toStdString();
        }
    }
    EXPECT_EQ(used, groups);
}

TEST(IngredientSubstitutionsTest, KeepsTheWrittenRatiosAndNotes)
{
    const QList<IngredientSubEntry> &entries = ingredientSubstitutions();
    // Entries are reached by position, so inserting one before this shifts the index. The name is
    // asserted next, which makes such a shift fail plainly and not as a puzzling mismatch of
    // ratios.
    const IngredientSubEntry &heavyCream = entries.at(2);
    ASSERT_EQ(heavyCream.ingredient, u"Heavy cream");
    EXPECT_EQ(
        heavyCream.substitutes.at(1), (IngredientSub { u"Milk + butter"_s, u"3/4 cup milk + 1/4 cup melted butter"_s, u"Good for cooking, not whipping."_s }));
    const IngredientSubEntry &sourCream = entries.at(3);
    EXPECT_EQ(sourCream.substitutes.at(2), (IngredientSub { u"Crème fraîche"_s, u"1:1"_s, u"Richer and less tangy. Premium substitute."_s }));
}

TEST(IngredientSubstitutionsTest, SearchesIngredientAndSubstituteNames)
{
    struct SearchCase
    {
        QString query;
        QStringList ingredients;
    };
    // Entries are listed in the order the search has to return them. "yogurt" finds "Butter"
    // because a substitute of butter has yogurt in its name. "1:1" finds nothing although it is
    // the ratio of crème fraîche, and "thickeners" finds nothing although it names a category.
    const std::vector<SearchCase> cases = {
        // Found through a substitute's name as well as through its own.
        { u"yogurt"_s, { u"Butter"_s, u"Sour cream"_s, u"Yogurt"_s, u"Buttermilk"_s, u"Mayonnaise"_s } },
        { u"CRÈME"_s, { u"Sour cream"_s } },
        // Blanks inside a query count: "Oat milk" ends where "milk " would need a blank.
        { u"milk "_s, { u"Heavy cream"_s, u"Buttermilk"_s } },
        { u"xanthan"_s, { u"Xanthan gum"_s } },
        // Categories, ratios and notes are not searched.
        { u"thickeners"_s, {} },
        { u"1:1"_s, {} },
        { u"coconut flavor"_s, {} },
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // Comparing the names in full also fails on an extra hit, a repeated entry or a changed
        // order.
        EXPECT_EQ(ingredientsOf(searchSubstitutions(c.query)), c.ingredients);
    }
}

TEST(IngredientSubstitutionsTest, BlankQueryGivesEveryEntry)
{
    // A query of nothing but white space counts as no query, whereas the trailing blank of "milk "
    // above takes part in the match.
    for (QStringView query : { u"", u"   ", u"\t" }) {
        SCOPED_TRACE(query.toString().toStdString());
        EXPECT_EQ(searchSubstitutions(query), ingredientSubstitutions());
    }
}

} // namespace
} // namespace bw
