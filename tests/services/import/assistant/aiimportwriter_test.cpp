/*
 * Runs whole answers through AiImportService::importAllFromJson against the fixture's database and
 * reads the written rows back. Each answer goes in as text with the positions of the chosen
 * recipes, a cookbook id and perhaps a source link; ids of the new recipes or an exception come
 * out. The ids then lead to the recipe, ingredient, step, tag and link rows. Within a test the
 * database keeps its contents from one import to the next, and several tests build on that.
 */
#include "tests/services/import/assistant/aiimportfixture.h"

#include "app/services/import/assistant/aiimportservice.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::AiImportTest;

// Builds a one-step recipe as JSON text. The title and the ingredients go in unescaped, so a quote
// in the title would break the object. "extra" holds further members without a leading comma,
// which is added here when there are any. All parts are passed in a single arg call, so a "%1"
// within one of them is not replaced again.
QString recipeJson(const QString &title, const QString &extra = {}, const QString &ingredients = uR"([{"name": "water"}])"_s)
{
    return u"{\"title\": \"%1\", \"ingredients\": %2, \"steps\": [{\"instruction\": \"Boil.\"}]%3}"_s.arg(
        title, ingredients, extra.isEmpty() ? QString() : u", "_s + extra);
}

class AiAnswerImport : public AiImportTest
{
protected:
    // Positions count from 0 in the order of the answer, and by default just the first recipe is
    // taken. After a failure the list is empty, so callers assert its size before they index into
    // it.
    QStringList import(
        const QString &answer, QSet<qsizetype> positions = { 0 }, const QString &cookbookId = u"starter"_s, std::optional<QString> sourceUrl = std::nullopt)
    {
        const test::TaskOutcome<QStringList> outcome
            = test::outcomeOf(AiImportService::importAllFromJson(answer, database, cookbookId, std::move(positions), std::move(sourceUrl)));
        if (outcome.failure) {
            // GoogleTest's fatal assertions need a function returning void, so the failure is
            // recorded here and an empty list handed back.
            ADD_FAILURE() << "the import failed";
            return {};
        }
        return *outcome.value;
    }

    // Returns a null pointer when the import succeeds; one test relies on that to show that no
    // exception came.
    std::exception_ptr importFailure(const QString &answer, const QString &cookbookId = u"starter"_s)
    {
        return test::outcomeOf(AiImportService::importAllFromJson(answer, database, cookbookId, { 0 })).failure;
    }

    qint64 recipeCount()
    {
        return count(u"SELECT COUNT(*) FROM recipes"_s);
    }
};

TEST_F(AiAnswerImport, WritesTheRecipeWithItsRows)
{
    // Mixes values to keep with values to drop: padded text is trimmed, blank text and 0 or
    // negative minutes become no value, and a rating of 9 is dropped rather than lowered to a
    // permitted one.
    const QString answer = uR"({"title": " Soup ", "description": "  ", "servings": 4, "prepTimeMinutes": 0, "cookTimeMinutes": "25", "rating": 9,
        "course": "Side Dish", "category": "pasta, noodles, Italian", "notes": "Good.",
        "ingredients": [{"amount": null, "unit": null, "name": "For the base", "notes": "__header__"}, {"amount": " 2 ", "unit": "cups", "name": "water"}],
        "steps": [{"instruction": "Base", "notes": "__header__"}, {"instruction": " Boil. ", "durationMinutes": 5}, {"instruction": "Rest.", "durationMinutes": -3}]})"_s;
    const QStringList ids = import(answer);
    ASSERT_EQ(ids.size(), 1);
    // After "ai_" comes a random UUID: the third group starts with 4 for the version, the fourth
    // with 8, 9, a or b for the variant.
    EXPECT_TRUE(QRegularExpression(u"^ai_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"_s).match(ids[0]).hasMatch())
        << ids[0].toStdString();
    const Recipe recipe = recipeRow(ids[0]);
    EXPECT_EQ(recipe.title(), u"Soup"_s);
    EXPECT_EQ(recipe.description(), std::nullopt);
    EXPECT_EQ(recipe.servings(), u"4"_s);
    EXPECT_EQ(recipe.prepTimeMinutes(), std::nullopt);
    EXPECT_EQ(recipe.cookTimeMinutes(), 25);
    EXPECT_EQ(recipe.rating(), std::nullopt);
    EXPECT_EQ(recipe.courseId(), u"side"_s);
    // "noodles" and "Italian" add no second id beside "pasta".
    EXPECT_EQ(recipe.categoryId(), u"pasta"_s);
    EXPECT_EQ(recipe.notes(), u"Good."_s);
    EXPECT_TRUE(recipe.lastViewedAt().has_value());

    const QList<Ingredient> rows = ingredients(ids[0]);
    ASSERT_EQ(rows.size(), 2);
    // Row ids are the recipe id plus a zero-based position. Header rows count too, so "water" is
    // _ing_1 and "Boil." is _step_1.
    EXPECT_EQ(rows[0].id(), ids[0] + u"_ing_0"_s);
    EXPECT_EQ(rows[0].notes(), u"__header__"_s);
    EXPECT_EQ(rows[1].amount(), u"2"_s);
    EXPECT_EQ(rows[1].unit(), u"cups"_s);
    const QList<Step> stepRows = steps(ids[0]);
    ASSERT_EQ(stepRows.size(), 3);
    EXPECT_EQ(stepRows[1].id(), ids[0] + u"_step_1"_s);
    EXPECT_EQ(stepRows[1].instruction(), u"Boil."_s);
    EXPECT_EQ(stepRows[1].durationMinutes(), 5);
    EXPECT_EQ(stepRows[2].durationMinutes(), std::nullopt);
}

TEST_F(AiAnswerImport, MapsCourseAndCategoryWordsToBuiltInIds)
{
    struct Case
    {
        QString course;
        QString category;
        std::optional<QString> courseId;
        std::optional<QString> categoryId;
    };
    // Words without a built-in match are left out: "Stuff" vanishes, and "Second breakfast" gives
    // no course at all. Several categories are stored in one text, joined by a comma without a
    // space, while "beans" and "legumes" meet in the single id "bean". The slashes in
    // "Chicken/Steak/Meat" belong to one category.
    const QList<Case> cases = {
        { u"Main Dish"_s, u"Chicken/Steak/Meat"_s, u"main"_s, u"chicken-steak-meat"_s },
        { u"Second breakfast"_s, u"Soup, Fish, Stuff"_s, std::nullopt, u"soup,fish"_s },
        { u"  "_s, u"beans, legumes"_s, std::nullopt, u"bean"_s },
    };
    for (const Case &c : cases) {
        const QStringList ids = import(recipeJson(u"x"_s, u"\"course\": \"%1\", \"category\": \"%2\""_s.arg(c.course, c.category)));
        ASSERT_EQ(ids.size(), 1);
        EXPECT_EQ(recipeRow(ids[0]).courseId(), c.courseId) << c.course.toStdString();
        EXPECT_EQ(recipeRow(ids[0]).categoryId(), c.categoryId) << c.category.toStdString();
    }
}

TEST_F(AiAnswerImport, MarksOnlyASingleRecipeViewed)
{
    // Both recipes are chosen in one import, so neither gets a viewed time; the test above shows
    // that a lone recipe does.
    const QStringList ids = import(u"["_s + recipeJson(u"a"_s) + u","_s + recipeJson(u"b"_s) + u"]"_s, { 0, 1 });
    ASSERT_EQ(ids.size(), 2);
    EXPECT_FALSE(recipeRow(ids[0]).lastViewedAt().has_value());
    EXPECT_FALSE(recipeRow(ids[1]).lastViewedAt().has_value());
}

TEST_F(AiAnswerImport, FindsOrCreatesTags)
{
    const QString tagsOf = u"SELECT tag_id FROM recipe_tags WHERE recipe_id = ? ORDER BY rowid"_s;
    // "quick" and "easy" both lead to the existing tag_quick, and the recipe is linked to it once.
    QStringList ids = import(recipeJson(u"a"_s, u"\"tags\": [\"quick\", \"easy\"]"_s));
    EXPECT_EQ(texts(tagsOf, { ids[0] }), QStringList { u"tag_quick"_s });

    // Marks the shared tag as deleted, so that the next import can no longer match it and has to
    // create "Quick" and "Easy" separately.
    execute(u"UPDATE tags SET deleted_at = '2024-01-01T00:00:00' WHERE id = 'tag_quick'"_s);
    // Taken after the deletion and before the import, since new tags are numbered upwards from the
    // highest live sort_order.
    const qint64 highest = count(u"SELECT MAX(sort_order) FROM tags WHERE deleted_at IS NULL"_s);
    // The second recipe writes "Date-Night!" for the tag that the first has just created. It must
    // find that tag within the same import, which the count of 1 below confirms. "weeknight"
    // resolves to "Weeknight Dinner".
    ids = import(u"["_s + recipeJson(u"a"_s, u"\"tags\": [\"quick\", \"easy\", \"date night\"]"_s) + u","_s
            + recipeJson(u"b"_s, u"\"tags\": [\"Date-Night!\", \"weeknight\", \"comfort food\"]"_s) + u"]"_s,
        { 0, 1 });
    ASSERT_EQ(ids.size(), 2);
    const QString namesOf = u"SELECT t.name FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id WHERE rt.recipe_id = ? ORDER BY rt.rowid"_s;
    EXPECT_EQ(texts(namesOf, { ids[0] }), QStringList({ u"Quick"_s, u"Easy"_s, u"Date Night"_s }));
    EXPECT_EQ(texts(namesOf, { ids[1] }), QStringList({ u"Date Night"_s, u"Weeknight Dinner"_s, u"Comfort Food"_s }));
    EXPECT_EQ(count(u"SELECT sort_order FROM tags WHERE name = 'Quick'"_s), highest + 1);
    EXPECT_EQ(count(u"SELECT sort_order FROM tags WHERE name = 'Easy'"_s), highest + 2);
    EXPECT_EQ(count(u"SELECT sort_order FROM tags WHERE name = 'Date Night'"_s), highest + 3);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tags WHERE name = 'Date Night'"_s), 1);
    EXPECT_TRUE(texts(u"SELECT id FROM tags WHERE name = 'Quick'"_s).first().startsWith(u"tag_"_s));
}

TEST_F(AiAnswerImport, FitsLongIngredientNames)
{
    // A name may have 200 characters: 199 plus the ellipsis. Each of the four is longer and
    // shortened differently. The unbroken one is cut and its full text put before the note; the
    // next is split at its comma and the third at its bracket, with the remainder moved to the
    // notes. The heading is just cut, because its note must stay exactly "__header__" to mark it
    // as one.
    const QString plain(250, u'a');
    const QString list = u"Mixed herbs, "_s + QString(230, u'b');
    const QString bracket = u"Tomatoes (ripe "_s + QString(230, u'c') + u")"_s;
    const QString heading = QString(230, u'H');
    const QString answer = recipeJson(u"x"_s,
        {},
        u"[{\"name\": \"%1\", \"notes\": \"fresh\"}, {\"name\": \"%2\", \"notes\": \"chopped\"}, {\"name\": \"%3\"}, {\"name\": \"%4\", \"notes\": \"__header__\"}]"_s
            .arg(plain, list, bracket, heading));
    const QStringList ids = import(answer);
    ASSERT_EQ(ids.size(), 1);
    const QList<Ingredient> rows = ingredients(ids[0]);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].name(), QString(199, u'a') + u'…');
    EXPECT_EQ(rows[0].notes(), plain + u"; fresh"_s);
    EXPECT_EQ(rows[1].name(), u"Mixed herbs"_s);
    EXPECT_EQ(rows[1].notes(), QString(230, u'b') + u"; chopped"_s);
    EXPECT_EQ(rows[2].name(), u"Tomatoes"_s);
    EXPECT_EQ(rows[2].notes(), u"(ripe "_s + QString(230, u'c') + u")"_s);
    EXPECT_EQ(rows[3].name(), QString(199, u'H') + u'…');
    EXPECT_EQ(rows[3].notes(), u"__header__"_s);
}

TEST_F(AiAnswerImport, LinksTheSubRecipesOfALinkedSet)
{
    // One of the three entries survives. "crust" and "CRUST" match regardless of case, "Pie" would
    // link the recipe to itself, and "Filling" names nothing in the set.
    const QString answer = uR"({"recipes": [
        {"title": "Pie", "ingredients": [{"name": "For the pie", "notes": "__header__"}, {"name": "Crust"}, {"name": "Pie"}], "steps": [{"instruction": "Bake."}]},
        {"title": "Crust", "ingredients": [{"name": "flour"}], "steps": [{"instruction": "Mix."}]}],
      "links": {"crust": ["CRUST"], "Pie": ["Pie"], "Filling": ["Crust"]}})"_s;
    const QStringList ids = import(answer, { 0, 1 });
    ASSERT_EQ(ids.size(), 2);
    const QList<RecipeLink> written = links(ids[0]);
    ASSERT_EQ(written.size(), 1);
    // The header row takes position 0, so the ingredient "Crust" is _ing_1.
    EXPECT_EQ(written[0].ingredientId(), ids[0] + u"_ing_1"_s);
    EXPECT_EQ(written[0].linkedRecipeId(), ids[1]);

    // Imports Crust again without Pie. There is then no ingredient to hang a link on, so the count
    // stays at the 1 from the first import.
    const QStringList withoutMain = import(answer, { 1 });
    ASSERT_EQ(withoutMain.size(), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipe_links"_s), 1);
}

TEST_F(AiAnswerImport, FillsTheVideoLinkWhereARecipeHasNone)
{
    // The link passed in is trimmed and fills the gap in the first recipe; the second keeps the
    // address from its own JSON.
    const QStringList ids = import(u"["_s + recipeJson(u"a"_s) + u","_s + recipeJson(u"b"_s, u"\"sourceUrl\": \"https://own.example\""_s) + u"]"_s,
        { 0, 1 },
        u"starter"_s,
        u" https://video.example/v "_s);
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(recipeRow(ids[0]).sourceUrl(), u"https://video.example/v"_s);
    EXPECT_EQ(recipeRow(ids[1]).sourceUrl(), u"https://own.example"_s);
}

TEST_F(AiAnswerImport, WritesNothingOnAFailure)
{
    const qint64 before = recipeCount();
    const std::optional<AiImportArgumentError> noCookbook = test::exceptionAs<AiImportArgumentError>(importFailure(recipeJson(u"a"_s), u"gone"_s));
    ASSERT_TRUE(noCookbook.has_value());
    EXPECT_EQ(noCookbook->name(), u"cookbookId"_s);
    EXPECT_EQ(noCookbook->message(), u"No such cookbook"_s);

    // Position 0 is chosen, so the faulty second recipe does not stop the import. This call
    // succeeds and writes one recipe.
    const std::optional<fileimport::FormatError> unchecked
        = test::exceptionAs<fileimport::FormatError>(importFailure(u"["_s + recipeJson(u"a"_s) + u","_s + uR"({"title": "b", "ingredients": []})"_s + u"]"_s));
    EXPECT_FALSE(unchecked.has_value()) << "only the first recipe was chosen, so the second is not checked";

    const std::optional<fileimport::FormatError> noName
        = test::exceptionAs<fileimport::FormatError>(importFailure(recipeJson(u"a"_s, {}, u"[{\"amount\": \"1\"}]"_s)));
    ASSERT_TRUE(noName.has_value());
    EXPECT_EQ(noName->message(), u"Recipe #1: Ingredient #1 is missing a \"name\" field."_s);

    // Position 3 does not exist in an answer with one recipe, which leaves nothing chosen and
    // counts as a failure, not as an empty success.
    const std::optional<fileimport::FormatError> nothing = test::exceptionAs<fileimport::FormatError>(
        test::outcomeOf(AiImportService::importAllFromJson(recipeJson(u"a"_s), database, u"starter"_s, { 3 })).failure);
    ASSERT_TRUE(nothing.has_value());
    EXPECT_EQ(nothing->message(), u"No recipes found in JSON"_s);

    // The one added recipe comes from the successful import above; the three failing ones must
    // leave no row behind.
    EXPECT_EQ(recipeCount(), before + 1);
}

} // namespace
} // namespace bw
