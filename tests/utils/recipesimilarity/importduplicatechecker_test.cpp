/*
 * Pins how an import is compared with the library and with itself. The first test covers the
 * building blocks, the word lists taken from titles and ingredients and the share of words two
 * lists have in common. The second runs the whole checker over small libraries and batches, and
 * expects one status per imported recipe in import order.
 */
#include "app/utils/recipesimilarity/importduplicatechecker.h"
#include "app/utils/recipesimilarity/recipesimilarity.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Status = DuplicateStatus;

TEST(RecipeWords, DropStopWordsShortWordsAndPunctuation)
{
    // Accents are folded and the hyphen splits the word in two; the other four words are stop
    // words.
    EXPECT_EQ(RecipeSimilarity::titleTokens(u"The Best Easy Crème-Brûlée Recipe!"_s).order, (QStringList { u"creme"_s, u"brulee"_s }));
    // Words keep the order of their first appearance, and the second flour adds nothing.
    EXPECT_EQ(RecipeSimilarity::ingredientTokens({ u"2 cups flour"_s, u"200 g sugar, to taste"_s, u"flour"_s }).order,
        (QStringList { u"flour"_s, u"200"_s, u"sugar"_s }));
    // A single Chinese character counts as a word, while a single Latin letter is too short.
    EXPECT_EQ(RecipeSimilarity::titleTokens(u"麻 婆 豆腐 x"_s).order, (QStringList { u"麻"_s, u"婆"_s, u"豆腐"_s }));
    EXPECT_TRUE(RecipeSimilarity::titleTokens(u"Easy recipe"_s).isEmpty());
    // Two empty lists would divide zero by zero; the result is 0, so having no words never makes
    // two recipes alike.
    EXPECT_DOUBLE_EQ(RecipeSimilarity::jaccard({}, {}), 0.0);
    // One shared word, lemon, out of three different ones: lemon, tart and pie.
    EXPECT_DOUBLE_EQ(RecipeSimilarity::jaccard(RecipeSimilarity::titleTokens(u"lemon tart"_s), RecipeSimilarity::titleTokens(u"lemon pie"_s)), 1.0 / 3.0);
}

struct CheckCase
{
    const char *name;
    QList<LibraryRecipeTitle> library;
    // Keyed by the identifier of the library recipe, such as l1; a recipe without an entry has no
    // known ingredients.
    QHash<QString, QStringList> ingredients;
    QList<DuplicateCandidate> imported;
    QList<Status> expected;
};

TEST(ImportDuplicates, MarkExactAndNearDuplicates)
{
    const QStringList tart = { u"3 lemons"_s, u"200 g sugar"_s, u"4 eggs"_s, u"butter"_s };
    // Near needs both a similar title and similar ingredients. Within a batch only the later of
    // two alike recipes is marked, the first stays None. In the last two cases the titles are
    // equal, so the ingredients decide: 200 and 300 are words that set the cakes apart, while 2
    // and 3 are dropped and leave sugar, flour and milk on both sides.
    const QList<CheckCase> cases = {
        { "case and spaces make no difference", { { u"l1"_s, u"lemon tart"_s } }, {}, { { u" Lemon Tart "_s, {} } }, { Status::ExactExisting } },
        { "an accent is not exact but can be near",
            { { u"l1"_s, u"Crème brûlée"_s } },
            { { u"l1"_s, { u"cream"_s, u"sugar"_s, u"eggs"_s } } },
            { { u"Creme brulee"_s, { u"cream"_s, u"sugar"_s, u"eggs"_s } } },
            { Status::NearExisting } },
        { "a similar title alone is not enough",
            { { u"l1"_s, u"Lemon Tart"_s } },
            { { u"l1"_s, tart } },
            { { u"The Lemon Tart"_s, { u"flour"_s } } },
            { Status::None } },
        { "stop words alone are never near",
            { { u"l1"_s, u"Easy recipe"_s } },
            {},
            { { u"easy  Recipe!"_s, {} }, { u"Easy recipe."_s, {} } },
            { Status::None, Status::None } },
        { "two recipes without ingredients are not near", { { u"l1"_s, u"Tomato Soup"_s } }, {}, { { u"Tomato soup!"_s, {} } }, { Status::None } },
        { "two equal new recipes", {}, {}, { { u"Lemon Tart"_s, tart }, { u"Lemon tart"_s, tart } }, { Status::None, Status::NearInternal } },
        { "an exact first makes an exact second",
            { { u"l1"_s, u"lemon tart"_s } },
            {},
            { { u"Lemon Tart"_s, tart }, { u"Lemon Tart"_s, tart } },
            { Status::ExactExisting, Status::ExactExisting } },
        { "a near-existing first still counts for the batch",
            { { u"l1"_s, u"Classic Lemon Tart"_s } },
            { { u"l1"_s, tart } },
            { { u"Lemon Tart!"_s, tart }, { u"Lemon Tart?"_s, tart } },
            { Status::NearExisting, Status::NearExisting } },
        { "a one-digit amount is not a word but 200 is",
            {},
            {},
            { { u"Sugar Cake"_s, { u"2 sugar"_s, u"flour"_s, u"200 ml milk"_s } }, { u"Sugar Cake"_s, { u"3 sugar"_s, u"flour"_s, u"300 ml milk"_s } } },
            { Status::None, Status::None } },
        { "the same one-digit amounts differ in nothing",
            {},
            {},
            { { u"Sugar Cake"_s, { u"2 sugar"_s, u"flour"_s, u"milk"_s } }, { u"Sugar Cake"_s, { u"3 sugar"_s, u"flour"_s, u"milk"_s } } },
            { Status::None, Status::NearInternal } },
    };
    for (const CheckCase &c : cases) {
        EXPECT_EQ(ImportDuplicateChecker::check(c.library, c.ingredients, c.imported), c.expected) << c.name;
    }
}

} // namespace
} // namespace bw
