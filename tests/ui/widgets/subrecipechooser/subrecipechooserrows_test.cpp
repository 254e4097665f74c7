#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/widgets/subrecipechooser/subrecipechooserrows.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The chooser's rows over a real library file: recipes in "starter" linked through ingredient lines.
class SubRecipeRowsTest : public testing::Test
{
protected:
    void recipe(const QString &id, std::optional<QDateTime> deletedAt = std::nullopt)
    {
        QCoro::waitFor(m_providers.database().run([=](Executor &executor) {
            RecipesCompanion record { .id = id, .cookbookId = u"starter"_s, .title = QString(u"Title "_s + id) };
            if (deletedAt) {
                record.deletedAt = *deletedAt;
            }
            RecipesTable::insert(executor, record);
        }));
    }
    void link(const QString &source, const QString &target)
    {
        QCoro::waitFor(m_providers.database().run([=](Executor &executor) {
            const QString ingredient = u"ing_"_s + source + u'_' + target;
            IngredientsTable::insert(executor, { .id = ingredient, .recipeId = source, .sortOrder = 0, .name = target });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = source, .ingredientId = ingredient, .linkedRecipeId = target });
        }));
    }
    SubRecipeRows rows(const QStringList &ids, SubRecipeAction action)
    {
        return QCoro::waitFor(m_providers.recipeDao().run([=](RecipeDao &dao) { return buildSubRecipeRows(dao, ids, action); }));
    }
    static QStringList describe(const SubRecipeRows &rows)
    {
        QStringList lines;
        for (const SubRecipeSelectionItem &row : rows.rows) {
            QString line = (row.isPrimary ? u""_s : u"  "_s) + row.id;
            if (row.usedElsewhereCount) {
                line += u" used "_s + QString::number(*row.usedElsewhereCount);
            }
            lines.append(line);
        }
        return lines;
    }

    TestFolders m_folders;
    DatabaseProviders m_providers { m_folders.folders() };
};

TEST_F(SubRecipeRowsTest, ASubRecipeOfTwoChosenRecipesIsListedOnceUnderTheFirst)
{
    recipe(u"A"_s);
    recipe(u"B"_s);
    recipe(u"S"_s);
    link(u"A"_s, u"S"_s);
    link(u"B"_s, u"S"_s);
    const SubRecipeRows found = rows({ u"A"_s, u"B"_s }, SubRecipeAction::Copy);
    EXPECT_TRUE(found.foundLinked);
    EXPECT_EQ(describe(found), (QStringList { u"A"_s, u"  S"_s, u"B"_s }));
}

TEST_F(SubRecipeRowsTest, ForDeleteTheCountLeavesOutChosenAndTrashedRecipes)
{
    recipe(u"A"_s);
    recipe(u"C"_s);
    recipe(u"T"_s, QDateTime::currentDateTime());
    recipe(u"S"_s);
    recipe(u"U"_s);
    link(u"A"_s, u"S"_s);
    link(u"C"_s, u"S"_s);
    link(u"A"_s, u"U"_s);
    link(u"T"_s, u"U"_s);
    EXPECT_EQ(describe(rows({ u"A"_s }, SubRecipeAction::Delete)), (QStringList { u"A"_s, u"  S used 1"_s, u"  U used 0"_s }));
    EXPECT_EQ(describe(rows({ u"A"_s, u"C"_s }, SubRecipeAction::Delete)), (QStringList { u"A"_s, u"  S used 0"_s, u"  U used 0"_s, u"C"_s }));
    EXPECT_EQ(describe(rows({ u"A"_s }, SubRecipeAction::Move)), (QStringList { u"A"_s, u"  S"_s, u"  U"_s }));
}

TEST_F(SubRecipeRowsTest, ChosenLinksNeedNoSheetAndOnlyDirectLinksAreFollowed)
{
    recipe(u"A"_s);
    recipe(u"B"_s);
    recipe(u"S"_s);
    recipe(u"T"_s);
    link(u"A"_s, u"B"_s);
    link(u"S"_s, u"T"_s);
    link(u"A"_s, u"S"_s);
    const SubRecipeRows chosenBoth = rows({ u"A"_s, u"B"_s, u"missing"_s }, SubRecipeAction::Copy);
    EXPECT_TRUE(chosenBoth.foundLinked);
    EXPECT_EQ(describe(chosenBoth), (QStringList { u"A"_s, u"  S"_s, u"B"_s }));
    EXPECT_FALSE(rows({ u"B"_s, u"T"_s }, SubRecipeAction::Copy).foundLinked);
    const bool anyLinked = QCoro::waitFor(m_providers.recipeDao().run([](RecipeDao &dao) { return hasAnyLinkedSubRecipes(dao, { u"B"_s, u"S"_s }); }));
    EXPECT_TRUE(anyLinked);
}

TEST(SubRecipeSubtitleTest, NamesEachValuePresentAlsoZeroOrEmpty)
{
    const auto subtitle = [](Recipe::Fields fields) { return subRecipeSubtitle(Recipe(std::move(fields))); };
    EXPECT_EQ(subtitle({ .servings = u"4"_s, .prepTimeMinutes = 10, .cookTimeMinutes = 25 }), u"10m prep · 25m cook · 4 srv"_s);
    EXPECT_EQ(subtitle({ .servings = u""_s, .prepTimeMinutes = 0 }), u"0m prep ·  srv"_s);
    EXPECT_EQ(subtitle({}), std::nullopt);
}

} // namespace
} // namespace bw::test
