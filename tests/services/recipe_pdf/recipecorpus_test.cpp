#include "bench/recipepdfcorpus.h"

#include "app/services/recipe_pdf/pdftext.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace bw::bench {
namespace {

const QString corpusFolder = QStringLiteral(BRINDLEWICK_RECIPE_CORPUS_DIR);

int headings(const QList<Ingredient> &rows)
{
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const Ingredient &row) { return row.notes() == u"__header__"; }));
}

QList<CorpusRecipe> recipesOf(const QString &file)
{
    QString failure;
    QList<CorpusRecipe> recipes = corpusRecipesOfFile(QDir(corpusFolder).filePath(file), failure);
    EXPECT_EQ(recipes.size(), 1) << qPrintable(file) << ": " << qPrintable(failure);
    return recipes;
}

TEST(RecipeCorpusTest, EveryFileImportsWithItsIngredientsAndSteps)
{
    QStringList leftOut;
    const QList<CorpusRecipe> recipes = corpusRecipes(corpusFolder, leftOut);
    EXPECT_TRUE(leftOut.isEmpty()) << qPrintable(leftOut.join(u'\n'));
    std::map<QString, int> perLanguage;
    for (const CorpusRecipe &recipe : recipes) {
        EXPECT_FALSE(recipe.rows.recipe.title().isEmpty()) << qPrintable(recipe.file);
        EXPECT_GE(recipe.rows.ingredients.size(), 4) << qPrintable(recipe.file);
        EXPECT_GE(recipe.rows.steps.size(), 3) << qPrintable(recipe.file);
        EXPECT_TRUE(recipe.rows.recipe.description()) << qPrintable(recipe.file);
        const bool someAmount = std::any_of(recipe.rows.ingredients.cbegin(), recipe.rows.ingredients.cend(), [](const Ingredient &row) { return row.amount().has_value(); });
        EXPECT_TRUE(someAmount) << qPrintable(recipe.file);
        ++perLanguage[recipe.language];
    }
    for (const char *language : { "de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru", "zh" })
        EXPECT_EQ(perLanguage[QString::fromLatin1(language)], 2) << language;
    // English: its two samples and the four long or odd ones.
    EXPECT_EQ(perLanguage[u"en"_s], 6);
}

TEST(RecipeCorpusTest, TheLongRecipesHaveTheirShape)
{
    const QList<CorpusRecipe> dinners = recipesOf(u"holiday-dinner-100-steps.json"_s);
    ASSERT_EQ(dinners.size(), 1);
    const CorpusRecipe &dinner = dinners.first();
    EXPECT_EQ(dinner.rows.steps.size(), 100);
    EXPECT_EQ(dinner.linked.size(), 6);
    for (const pdf::LinkedRecipeData &linked : dinner.linked) {
        EXPECT_FALSE(linked.ingredients.isEmpty()) << qPrintable(linked.recipe.title());
        EXPECT_FALSE(linked.steps.isEmpty()) << qPrintable(linked.recipe.title());
    }

    const QList<CorpusRecipe> currys = recipesOf(u"curry-night-40-ingredients.json"_s);
    ASSERT_EQ(currys.size(), 1);
    const CorpusRecipe &curry = currys.first();
    EXPECT_EQ(headings(curry.rows.ingredients), 8);
    EXPECT_EQ(curry.rows.ingredients.size() - headings(curry.rows.ingredients), 40);
    EXPECT_EQ(curry.rows.ingredients.first().name(), u"For the chicken"_s);

    const QList<CorpusRecipe> ribss = recipesOf(u"braised-short-ribs-long-linked.json"_s);
    ASSERT_EQ(ribss.size(), 1);
    const CorpusRecipe &ribs = ribss.first();
    ASSERT_EQ(ribs.linked.size(), 1);
    EXPECT_EQ(ribs.linked.first().steps.size(), 80);

    const QList<CorpusRecipe> partys = recipesOf(u"emoji-party-cupcakes.json"_s);
    ASSERT_EQ(partys.size(), 1);
    const CorpusRecipe &party = partys.first();
    EXPECT_TRUE(party.rows.recipe.title().contains(u"\U0001F9C1"_s));
    EXPECT_NE(pdf::stripEmoji(party.rows.recipe.title()), party.rows.recipe.title());
}

} // namespace
} // namespace bw::bench
