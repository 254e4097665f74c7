/*
 * Pins down when a recipe coming from a backup counts as the same as the local one, and when a
 * built-in starter counts as still unchanged. Most tests run a table: each row starts from a fresh
 * matching baseline, a small function alters it, and the verdict of the function under test is
 * compared with the row's expected one. Rows share no state, so their order does not matter. One
 * test takes the long way instead: it seeds a real database, reads the rows back, exports them and
 * feeds both sides to the same functions. The last test covers the rewriting of recipe ids inside
 * ingredient notes.
 */
#include "app/services/export_import_service/recipecomparison.h"

#include "app/data/defaultrecipedata.h"
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipetags.h"
#include "app/services/export_import_service/exportimportservice.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/scopedtimezone.h"
#include "tests/support/testfolders.h"

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::backup {
namespace {

// Times are offsets from one fixed base, so a test can speak of "3 s after creation" as at(3)
// against at(0). Negative offsets work too and give a moment before the recipe was made.
QDateTime at(qint64 seconds)
{
    // The result is in local time, so its date and hour follow the machine's zone, while the
    // distance between two such times remains the plain difference in seconds.
    return QDateTime::fromSecsSinceEpoch(1740816000 + seconds, Qt::LocalTime);
}

// The source recipe and ingredient are always those of Pair's recipe, even where a test adds the
// link to a starter's rows. Only the linked recipe and the creation time vary.
RecipeLink linkTo(const QString &linked, qint64 createdSeconds = 0)
{
    return RecipeLink({ .sourceRecipeId = u"r1"_s, .ingredientId = u"r1_ing_0"_s, .linkedRecipeId = linked, .scale = 1.0, .createdAt = at(createdSeconds) });
}

// A local recipe with two ingredients, two steps (the second with a photo), two tags and a link, and
// the incoming entry that matches it exactly.
struct Pair
{
    // The fields left empty matter as much as the filled ones: with no rating, cook time, category
    // or photo here, a case can add one to the entry alone and see whether "given there, none
    // here" is noticed.
    Recipe recipe = Recipe({ .id = u"r1"_s,
        .cookbookId = u"cb"_s,
        .title = u"Tomato Soup"_s,
        .description = u"Smooth"_s,
        .servings = u"4"_s,
        .prepTimeMinutes = 10,
        .cookTimeMinutes = std::nullopt,
        .sourceUrl = std::nullopt,
        .rating = std::nullopt,
        .isFavorite = true,
        .createdAt = at(0),
        .updatedAt = at(0) });
    RecipeRows rows;
    Json entry;
    // Names the photo files the backup really contains. An imagePath in the entry counts as an
    // incoming photo only if it is in this set, which is why r1_cover.jpg makes a difference in
    // the cases and other.jpg does not.
    QSet<QString> incomingPhotos { u"images/recipes/r1_cover.jpg"_s };

    Pair()
    {
        rows.ingredients = {
            Ingredient({ .id = u"r1_ing_0"_s, .recipeId = u"r1"_s, .sortOrder = 0, .name = u"Soup"_s, .notes = u"__header__"_s }),
            Ingredient({ .id = u"r1_ing_1"_s, .recipeId = u"r1"_s, .sortOrder = 1, .amount = u"2"_s, .unit = u"cups"_s, .name = u"tomatoes"_s }),
        };
        // The second step has a photo here and Base64 data in the entry. The two contents are
        // unrelated, so the baseline already relies on a photo on both sides being enough for a
        // match.
        rows.steps = {
            Step({ .id = u"r1_step_0"_s, .recipeId = u"r1"_s, .sortOrder = 0, .instruction = u"Chop."_s }),
            Step({ .id = u"r1_step_1"_s, .recipeId = u"r1"_s, .sortOrder = 1, .instruction = u"Simmer."_s, .durationMinutes = 20, .imagePath = u"/p.jpg"_s }),
        };
        // A set, while the entry lists the same tags as tag_b, tag_a, so even the unchanged pair
        // shows that tag order is ignored.
        rows.tagIds = { u"tag_a"_s, u"tag_b"_s };
        // Goes through addLink rather than appending to the list, because addLink also updates
        // linkedIds and newestLinkAt.
        rows.addLink(linkTo(u"r_stock"_s));
        // Keys are deliberately uneven: the first step has no notes key and the second has a null
        // one. A missing key means "nothing said" and is skipped, whereas null means "empty" and
        // is compared with the local value. Cases that erase a key or set it to null depend on
        // that difference.
        entry = Json::parse(R"({
            "id": "r1", "title": "Tomato Soup", "description": "Smooth", "servings": "4", "prepTimeMinutes": 10,
            "cookTimeMinutes": null, "sourceUrl": null, "categoryId": null, "courseId": null, "isFavorite": true, "isPinned": false,
            "rating": null, "notes": null, "imagePath": null, "tagIds": ["tag_b", "tag_a"],
            "ingredients": [{"amount": null, "unit": null, "name": "Soup", "notes": "__header__"},
                            {"amount": "2", "unit": "cups", "name": "tomatoes", "notes": null}],
            "steps": [{"instruction": "Chop.", "durationMinutes": null, "imagePath": null},
                      {"instruction": "Simmer.", "durationMinutes": 20, "notes": null, "imageBase64": "AAAA"}],
            "recipeLinks": [{"linkedRecipeId": "r_stock"}]
        })");
    }
};

// An old or partial backup may lack keys, and that alone must not make a recipe look changed. So
// an erased title still matches, while a null title does not.
TEST(RecipeComparisonTest, SameAsLocalComparesOnlyWhatTheEntryCarries)
{
    struct Case
    {
        const char *name;
        std::function<void(Pair &)> change;
        bool same;
    };
    // Numbers must be JSON integers: 10.0 or "10" does not match a local 10. Rating is looser
    // about emptiness, as null, 0 and no local rating are equal. A flag that is not a boolean is
    // passed over like a missing key, so "no" for isFavorite still matches a local favourite.
    const Case cases[] = {
        { "as it is", [](Pair &) {}, true },
        { "without a title key", [](Pair &p) { p.entry.erase("title"); }, true },
        { "title null", [](Pair &p) { p.entry["title"] = nullptr; }, false },
        { "another title", [](Pair &p) { p.entry["title"] = "Tomato soup"; }, false },
        { "without a description key", [](Pair &p) { p.entry.erase("description"); }, true },
        { "description null against text", [](Pair &p) { p.entry["description"] = nullptr; }, false },
        { "minutes as a real", [](Pair &p) { p.entry["prepTimeMinutes"] = 10.0; }, false },
        { "minutes as text", [](Pair &p) { p.entry["prepTimeMinutes"] = "10"; }, false },
        { "minutes given where none are", [](Pair &p) { p.entry["cookTimeMinutes"] = 0; }, false },
        { "category differs", [](Pair &p) { p.entry["categoryId"] = "soups"; }, false },
        { "rating null, local 0", [](Pair &p) { p.recipe = p.recipe.withRating(0); }, true },
        { "rating 0, local none", [](Pair &p) { p.entry["rating"] = 0; }, true },
        { "rating 3, local none", [](Pair &p) { p.entry["rating"] = 3; }, false },
        { "rating as a real",
            [](Pair &p) {
                // The local rating is set to 4 as well, so the values agree and only the number's
                // type can cause the mismatch.
                p.entry["rating"] = 4.0;
                p.recipe = p.recipe.withRating(4);
            },
            false },
        { "favourite differs", [](Pair &p) { p.entry["isFavorite"] = false; }, false },
        { "favourite not a boolean", [](Pair &p) { p.entry["isFavorite"] = "no"; }, true },
        { "pinned differs", [](Pair &p) { p.entry["isPinned"] = true; }, false },
        { "incoming Base64 photo, none here", [](Pair &p) { p.entry["imageBase64"] = "AAAA"; }, false },
        { "incoming photo file, none here", [](Pair &p) { p.entry["imagePath"] = "images/recipes/r1_cover.jpg"; }, false },
        { "a photo path the backup does not carry", [](Pair &p) { p.entry["imagePath"] = "images/recipes/other.jpg"; }, true },
        { "empty Base64 text", [](Pair &p) { p.entry["imageBase64"] = ""; }, true },
        { "incoming photo, another here",
            [](Pair &p) {
                // Photos are compared by presence, not by content or path. A backup photo makes a
                // difference only where the local recipe has none, and a local photo the backup
                // lacks is no difference either.
                p.entry["imageBase64"] = "AAAA";
                p.recipe = p.recipe.withImagePath(u"/elsewhere.jpg"_s);
            },
            true },
        { "incoming photo, the server's here",
            [](Pair &p) {
                // The local recipe has no file path here, only a server path, and that alone
                // counts as having a photo.
                p.entry["imageBase64"] = "AAAA";
                p.recipe = p.recipe.withImageServerPath(u"user/r1.jpg"_s);
            },
            true },
        { "a photo here, none incoming", [](Pair &p) { p.recipe = p.recipe.withImagePath(u"/p.jpg"_s); }, true },
        { "without ingredients",
            [](Pair &p) {
                // The local list is shortened as well, so the lists would differ if they were
                // compared. The match shows that a missing key skips the list altogether, unlike
                // the next case, where a shorter list is present and must fail.
                p.entry.erase("ingredients");
                p.rows.ingredients.removeLast();
            },
            true },
        { "one ingredient fewer", [](Pair &p) { p.entry["ingredients"].erase(1); }, false },
        { "ingredients swapped", [](Pair &p) { std::swap(p.entry["ingredients"][0], p.entry["ingredients"][1]); }, false },
        { "ingredient notes differ", [](Pair &p) { p.entry["ingredients"][1]["notes"] = "ripe"; }, false },
        { "ingredient unit differs", [](Pair &p) { p.entry["ingredients"][1]["unit"] = "cup"; }, false },
        { "step without a notes key", [](Pair &p) { p.entry["steps"][1].erase("notes"); }, true },
        { "step duration differs", [](Pair &p) { p.entry["steps"][1]["durationMinutes"] = 25; }, false },
        { "step photo, none here", [](Pair &p) { p.entry["steps"][0]["imageBase64"] = "AAAA"; }, false },
        { "step photo file, none here", [](Pair &p) { p.entry["steps"][0]["imagePath"] = "images/recipes/r1_cover.jpg"; }, false },
        { "one step more",
            [](Pair &p) {
                p.entry["steps"].push_back({ { "instruction", "Serve." } });
            },
            false },
        { "tags in another order",
            [](Pair &p) {
                p.entry["tagIds"] = { "tag_a", "tag_b" };
            },
            true },
        { "a tag fewer", [](Pair &p) { p.entry["tagIds"] = { "tag_a" }; }, false },
        { "a tag swapped for another",
            [](Pair &p) {
                p.entry["tagIds"] = { "tag_a", "tag_c" };
            },
            false },
        { "a tag twice for two",
            [](Pair &p) {
                // Both sides have two elements, so comparing the counts and then checking that
                // each incoming tag exists locally would wrongly match. The missing tag_b has to
                // be noticed.
                p.entry["tagIds"] = { "tag_a", "tag_a" };
            },
            false },
        { "tags absent", [](Pair &p) { p.entry.erase("tagIds"); }, true },
        { "the same link twice",
            [](Pair &p) {
                // Links are compared as a set of linked recipes, so a repeated one adds nothing,
                // although the entry now holds two links and the local rows one.
                p.entry["recipeLinks"].push_back({ { "linkedRecipeId", "r_stock" } });
            },
            true },
        { "another link", [](Pair &p) { p.entry["recipeLinks"][0]["linkedRecipeId"] = "r_broth"; }, false },
        { "no links incoming", [](Pair &p) { p.entry["recipeLinks"] = Json::array(); }, false },
        { "the bundle's link list is not read", [](Pair &p) { p.entry["sourceLinks"] = Json::array(); }, true },
    };
    for (const Case &c : cases) {
        // A new Pair for each case, since the change function alters the entry, the recipe and the
        // rows in place and would otherwise leak into the next case.
        Pair pair;
        c.change(pair);
        EXPECT_EQ(sameAsLocal(pair.entry, pair.recipe, pair.incomingPhotos, pair.rows), c.same) << c.name;
    }
}

// An update stamp up to 2 s after the starting point is taken as part of making the recipe; from 3
// s on it is an edit. The starting point moves to the newest link when that is later than the
// creation: with a link at 10 s, an update at 12 s is no change and one at 13 s is.
TEST(RecipeComparisonTest, ChangedSinceMadeCountsFromTheNewestLink)
{
    struct Case
    {
        const char *name;
        qint64 updated;
        std::optional<qint64> newestLink;
        bool changed;
    };
    const Case cases[] = {
        { "updated 2 s after creation", 2, std::nullopt, false },
        { "updated 3 s after creation", 3, std::nullopt, true },
        { "a link 10 s later, updated at 12 s", 12, 10, false },
        { "a link 10 s later, updated at 13 s", 13, 10, true },
        { "a link older than the recipe", 3, -60, true },
    };
    for (const Case &c : cases) {
        const std::optional<QDateTime> link = c.newestLink ? std::optional(at(*c.newestLink)) : std::nullopt;
        EXPECT_EQ(changedSinceMade(at(0), at(c.updated), link), c.changed) << c.name;
    }

    RecipeRows rows;
    // The newest time comes first and older ones follow, so newestLinkAt must keep the maximum and
    // not the last one added. The repeated "a" collapses in linkedIds, which holds two ids, but
    // stays in links, which holds three.
    rows.addLink(linkTo(u"a"_s, 10));
    rows.addLink(linkTo(u"b"_s, 4));
    rows.addLink(linkTo(u"a"_s, 7));
    EXPECT_EQ(rows.newestLinkAt, at(10));
    EXPECT_EQ(rows.linkedIds, (QSet<QString> { u"a"_s, u"b"_s }));
    EXPECT_EQ(rows.links.size(), 3);
}

// The first shipped starter that has a heading, as a recipe entry exactly as shipped.
const DefaultRecipeData &starterWithHeading()
{
    // The reference points into the list that defaultRecipes() gives and is valid only as long as
    // that list lives.
    for (const DefaultRecipeData &starter : defaultRecipes()) {
        for (const DefaultIngredient &line : starter.ingredients) {
            if (line.isHeading) {
                return starter;
            }
        }
    }
    // Stops the test at once if the shipped data loses its last heading. Otherwise the search for
    // a heading index would yield -1 and the heading cases would have nothing to alter.
    throw std::logic_error("no starter has a heading");
}

// Minutes stay integers, because an entry with the same minutes as a real is expected to be
// refused. The keys from rating to recipeLinks carry empty values; apart from those, the content
// must equal the starter's text exactly.
Json shippedEntry(const DefaultRecipeData &starter)
{
    Json entry = { { "id", starter.id.toStdString() },
        { "title", starter.title.toStdString() },
        { "description", starter.description.toStdString() },
        { "servings", starter.servings.toStdString() },
        { "prepTimeMinutes", starter.prepMinutes },
        { "cookTimeMinutes", starter.cookMinutes },
        { "notes", starter.notes.toStdString() },
        { "rating", nullptr },
        { "isFavorite", false },
        { "isPinned", false },
        { "sourceUrl", nullptr },
        { "tagIds", Json::array() },
        { "recipeLinks", Json::array() } };
    Json ingredients = Json::array();
    for (const DefaultIngredient &line : starter.ingredients) {
        // A default Json is null, so a missing amount or unit is written as null and not as an
        // empty string. A heading is an ordinary ingredient whose notes are the mark "__header__";
        // a plain line has null notes.
        ingredients.push_back({ { "amount", line.amount ? Json(line.amount->toStdString()) : Json() },
            { "unit", line.unit ? Json(line.unit->toStdString()) : Json() },
            { "name", line.name.toStdString() },
            { "notes", line.isHeading ? Json("__header__") : Json() } });
    }
    entry["ingredients"] = ingredients;
    Json steps = Json::array();
    for (const QString &step : starter.steps) {
        steps.push_back({ { "instruction", step.toStdString() }, { "durationMinutes", nullptr } });
    }
    entry["steps"] = steps;
    return entry;
}

// Gives -1 if the starter has no such line. The caller casts the result to size_t, where -1 would
// become the largest index, so the chosen starter needs both a heading and a plain ingredient.
qsizetype firstIndex(const DefaultRecipeData &starter, bool heading)
{
    for (qsizetype i = 0; i < starter.ingredients.size(); ++i) {
        if (starter.ingredients[i].isHeading == heading) {
            return i;
        }
    }
    return -1;
}

// Recognition is strict on content and lenient on absence: a missing optional key, a rating of 0
// or a blank text passes, but a trace of the user's own work, such as a tag, a photo or a step
// note, does not.
TEST(RecipeComparisonTest, AShippedStarterIsRecognisedOnlyExactlyAsShipped)
{
    const DefaultRecipeData &starter = starterWithHeading();
    const size_t heading = size_t(firstIndex(starter, true));
    const size_t plain = size_t(firstIndex(starter, false));
    const QString otherStarter = defaultRecipes().constLast().id;
    struct Case
    {
        const char *name;
        std::function<void(Json &)> change;
        bool shipped;
    };
    const Case cases[] = {
        { "as shipped", [](Json &) {}, true },
        { "without the optional keys",
            [](Json &e) {
                for (const char *key : { "rating", "isFavorite", "isPinned", "sourceUrl", "tagIds", "recipeLinks" }) {
                    e.erase(key);
                }
            },
            true },
        { "rated 0", [](Json &e) { e["rating"] = 0; }, true },
        { "blank source and photo texts",
            [](Json &e) {
                e["sourceUrl"] = "";
                e["imageBase64"] = "";
                e["imagePath"] = nullptr;
            },
            true },
        { "linking another starter",
            [&](Json &e) {
                // Three levels of braces make an array holding one object; two would make just the
                // object. The linked id must belong to a starter, since a link to a user's recipe
                // means the user added it.
                e["recipeLinks"] = { { { "linkedRecipeId", otherStarter.toStdString() } } };
            },
            true },
        { "an id that is no starter's", [](Json &e) { e["id"] = "default_nothing"; }, false },
        { "no id", [](Json &e) { e.erase("id"); }, false },
        { "favourite", [](Json &e) { e["isFavorite"] = true; }, false },
        { "pinned", [](Json &e) { e["isPinned"] = true; }, false },
        { "rated", [](Json &e) { e["rating"] = 3; }, false },
        { "tagged", [](Json &e) { e["tagIds"] = { "tag_quick" }; }, false },
        { "tagged in a bundle",
            [](Json &e) {
                // In a bundle, tags come as objects under recipeTags and not as plain ids under
                // tagIds, so both places have to be looked at.
                e["recipeTags"] = { { { "tagId", "tag_quick" } } };
            },
            false },
        { "given a photo", [](Json &e) { e["imageBase64"] = "AAAA"; }, false },
        { "given a photo file", [](Json &e) { e["imagePath"] = "images/recipes/x_cover.jpg"; }, false },
        { "given a source", [](Json &e) { e["sourceUrl"] = "https://example.com/"; }, false },
        { "linking a recipe of the user",
            [](Json &e) {
                e["recipeLinks"] = { { { "linkedRecipeId", "recipe_1" } } };
            },
            false },
        { "a bundle link to a recipe of the user",
            [](Json &e) {
                // The links under sourceLinks are judged here too, while sameAsLocal ignores that
                // key.
                e["sourceLinks"] = { { { "linkedRecipeId", "recipe_1" } } };
            },
            false },
        { "a link that is no object", [](Json &e) { e["recipeLinks"] = { "default_x" }; }, false },
        { "retitled", [](Json &e) { e["title"] = "My version"; }, false },
        { "minutes as a real", [&](Json &e) { e["prepTimeMinutes"] = double(starter.prepMinutes); }, false },
        { "notes cleared", [](Json &e) { e["notes"] = nullptr; }, false },
        { "a heading with other notes", [&](Json &e) { e["ingredients"][heading]["notes"] = "Sauce"; }, false },
        { "a heading without its mark", [&](Json &e) { e["ingredients"][heading]["notes"] = nullptr; }, false },
        { "a plain ingredient with notes", [&](Json &e) { e["ingredients"][plain]["notes"] = "diced"; }, false },
        { "a plain ingredient marked a heading", [&](Json &e) { e["ingredients"][plain]["notes"] = "__header__"; }, false },
        { "an ingredient fewer", [](Json &e) { e["ingredients"].erase(0); }, false },
        { "no ingredient list", [](Json &e) { e.erase("ingredients"); }, false },
        { "a step with a duration", [](Json &e) { e["steps"][0]["durationMinutes"] = 5; }, false },
        { "a step with notes", [](Json &e) { e["steps"][0]["notes"] = "Careful"; }, false },
        { "a step with a photo", [](Json &e) { e["steps"][0]["imageBase64"] = "AAAA"; }, false },
        { "a step fewer", [](Json &e) { e["steps"].erase(0); }, false },
    };
    for (const Case &c : cases) {
        Json entry = shippedEntry(starter);
        c.change(entry);
        EXPECT_EQ(isShippedStarter(entry), c.shipped) << c.name;
    }
    EXPECT_TRUE(isStarterId(starter.id));
    EXPECT_FALSE(isStarterId(u"recipe_1"_s));
}

TEST(RecipeComparisonTest, ALocalStarterIsUntouchedUntilTheUserLeavesAMark)
{
    const DefaultRecipeData &starter = starterWithHeading();
    // Updated 1 s after creation, within the 2 s allowed, as seeding may stamp the two a moment
    // apart. Category and course are filled in although a case changes both and still expects
    // "untouched": they do not count as a user's mark.
    const Recipe shipped({ .id = starter.id,
        .cookbookId = u"starter"_s,
        .title = starter.title,
        .description = starter.description,
        .servings = starter.servings,
        .prepTimeMinutes = starter.prepMinutes,
        .cookTimeMinutes = starter.cookMinutes,
        .courseId = u"main"_s,
        .categoryId = u"soups"_s,
        .notes = starter.notes,
        .nutritionJson = u"{}"_s,
        .createdAt = at(0),
        .updatedAt = at(1) });
    RecipeRows rows;
    for (qsizetype i = 0; i < starter.ingredients.size(); ++i) {
        const DefaultIngredient &line = starter.ingredients[i];
        // The ingredients repeat the starter's lines in order, with the heading mark in the notes,
        // because the rows are checked against the shipped content and not just against the update
        // time.
        rows.ingredients.append(Ingredient({ .id = starter.id + u"_ing_"_s + QString::number(i),
            .recipeId = starter.id,
            .sortOrder = i,
            .amount = line.amount,
            .unit = line.unit,
            .name = line.name,
            .notes = line.isHeading ? std::optional(u"__header__"_s) : std::nullopt }));
    }
    for (qsizetype i = 0; i < starter.steps.size(); ++i) {
        rows.steps.append(
            Step({ .id = starter.id + u"_step_"_s + QString::number(i), .recipeId = starter.id, .sortOrder = i, .instruction = starter.steps[i] }));
    }
    struct Case
    {
        const char *name;
        std::function<void(Recipe &, RecipeRows &)> change;
        bool untouched;
    };
    // Apart from the case edited at 3 s, the failing cases leave the update time alone, so the
    // mark itself must give the user away and not the clock.
    const Case cases[] = {
        { "as written", [](Recipe &, RecipeRows &) {}, true },
        { "another category and course", [](Recipe &r, RecipeRows &) { r = r.withCategoryId(u"desserts"_s).withCourseId(std::nullopt); }, true },
        { "linking a starter, stamped with the link",
            [](Recipe &r, RecipeRows &rows) {
                // The stamp at 31 s would be an edit if counted from the creation at 0 s, but it
                // is only 1 s after the link made at 30 s, so the starter remains untouched.
                // Without the link's time, linking starters to each other would make them look
                // edited.
                rows.addLink(linkTo(defaultRecipes().constFirst().id, 30));
                r = r.withUpdatedAt(at(31));
            },
            true },
        { "edited 3 s after it was made", [](Recipe &r, RecipeRows &) { r = r.withUpdatedAt(at(3)); }, false },
        { "favourite", [](Recipe &r, RecipeRows &) { r = r.withIsFavorite(true); }, false },
        { "pinned", [](Recipe &r, RecipeRows &) { r = r.withIsPinned(true); }, false },
        { "rated", [](Recipe &r, RecipeRows &) { r = r.withRating(5); }, false },
        { "tagged", [](Recipe &, RecipeRows &rows) { rows.tagIds.insert(u"tag_quick"_s); }, false },
        { "given a photo", [](Recipe &r, RecipeRows &) { r = r.withImagePath(u"/docs/images/recipe_1.jpg"_s); }, false },
        { "given a photo the server keeps", [](Recipe &r, RecipeRows &) { r = r.withImageServerPath(u"user/recipe_1.jpg"_s); }, false },
        { "a step photo", [](Recipe &, RecipeRows &rows) { rows.steps[0] = rows.steps[0].withImagePath(u"/docs/images/steps/a.jpg"_s); }, false },
        { "given a source link", [](Recipe &r, RecipeRows &) { r = r.withSourceUrl(u"https://example.com/"_s); }, false },
        { "linking a recipe of the user", [](Recipe &, RecipeRows &rows) { rows.addLink(linkTo(u"recipe_1"_s, 0)); }, false },
        { "an ingredient renamed", [](Recipe &, RecipeRows &rows) { rows.ingredients.last() = rows.ingredients.last().withName(u"other"_s); }, false },
        { "not a starter's id", [](Recipe &r, RecipeRows &) { r = r.withId(u"recipe_1"_s); }, false },
    };
    for (const Case &c : cases) {
        // Both are copied, since the change function may write into either and the originals serve
        // the next case.
        Recipe recipe = shipped;
        RecipeRows changed = rows;
        c.change(recipe, changed);
        EXPECT_EQ(untouchedStarter(recipe, changed), c.untouched) << c.name;
    }
}

// The starters as the first-run book writes them, and as a backup of them carries them.
TEST(RecipeComparisonTest, StartersAsWrittenAndAsBackedUpAreRecognised)
{
    // Set before the database and the clock are created, and released after them, as locals are
    // destroyed in reverse order. Seeding, reading and exporting therefore run under one time zone
    // that does not depend on the machine.
    test::ScopedTimeZone zone("Europe/Berlin");
    test::TestFolders folders;
    FakeClock clock(1741947330000);
    AppDatabase database(folders.folders(), clock);
    const StarterSeedResult seeded = QCoro::waitFor(OnboardingService::seedDefaultRecipes(&database));
    ASSERT_EQ(seeded.inserted, defaultRecipes().size());

    struct Local
    {
        Recipe recipe;
        RecipeRows rows;
    };
    const QList<Local> locals = QCoro::waitFor(database.run([](Executor &executor) {
        QList<Local> found;
        // In LIKE the underscore stands for one arbitrary character, so this takes ids that start
        // with "default" and have at least one more character. The size check after the job would
        // show a row too many or too few.
        for (const Recipe &recipe : RecipesTable::select(executor, u"WHERE id LIKE 'default_%' ORDER BY rowid"_s)) {
            Local local { recipe, {} };
            // Sorted by sort_order because ingredients and steps are compared position by
            // position; without it SQLite could return them in another order.
            local.rows.ingredients = IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order"_s, { recipe.id() });
            local.rows.steps = StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY sort_order"_s, { recipe.id() });
            for (const RecipeLink &link : RecipeLinksTable::select(executor, u"WHERE source_recipe_id = ?"_s, { recipe.id() })) {
                // addLink also records the newest link time, which untouchedStarter needs to tell
                // a starter stamped by linking from an edited one. Tags are not loaded, so tagIds
                // stays empty for these recipes.
                local.rows.addLink(link);
            }
            found.append(local);
        }
        return found;
    }));
    ASSERT_EQ(locals.size(), defaultRecipes().size());
    bool anyLinked = false;
    for (const Local &local : locals) {
        anyLinked = anyLinked || !local.rows.links.isEmpty();
        EXPECT_TRUE(untouchedStarter(local.recipe, local.rows)) << local.recipe.id().toStdString();
    }
    // Makes sure the seeded starters include at least one with a link, so the loop above has
    // really tested the linked case.
    EXPECT_TRUE(anyLinked);

    ExportImportService service({ .database = &database, .clock = &clock, .documentsFolder = folders.folders().documents });
    // The flags start as false and only the cookbooks are switched on, so recognition has to work
    // from the recipe entries inside the cookbooks.
    ExportOptions cookbooksOnly { false, false, false, false, false, false };
    cookbooksOnly.includeCookbooks = true;
    const Json backup = QCoro::waitFor(service.exportSelective(cookbooksOnly));
    // Counted because the nested loops would pass without a single check on an empty backup. The
    // final comparison demands as many entries as there are starters.
    qsizetype recognised = 0;
    for (const Json &cookbook : backup.at("cookbooks")) {
        for (const Json &entry : cookbook.at("recipes")) {
            EXPECT_TRUE(isShippedStarter(entry)) << entry.at("id");
            ++recognised;
            const auto local = std::ranges::find_if(locals, [&](const Local &l) { return l.recipe.id() == toQString(entry.at("id")); });
            // Has to stop the test before the next line, which would otherwise dereference the end
            // iterator.
            ASSERT_NE(local, locals.end());
            // The photo set is empty, so an imagePath in an entry could not count as an incoming
            // photo.
            EXPECT_TRUE(sameAsLocal(entry, local->recipe, {}, local->rows)) << entry.at("id");
        }
    }
    EXPECT_EQ(recognised, defaultRecipes().size());
}

TEST(RecipeComparisonTest, RenameSourcesRewritesOnlyWhatItRenames)
{
    // The second id maps to itself, so finding an id in the map is not enough to rewrite a note: a
    // note naming only r_same must come back byte for byte.
    const QHash<QString, QString> ids { { u"r_old"_s, u"r_new"_s }, { u"r_same"_s, u"r_same"_s } };
    struct Case
    {
        const char *name;
        std::optional<QString> note;
        std::optional<QString> expected;
    };
    // Spacing, member order and a number written as a number: kept byte for byte when nothing changes.
    const QString untouched = uR"( [ {"recipeId": "r_other", "amount": 2, "recipeName": "Stew"} ,{"recipeId":"r_same"}])"_s;
    // Once one id is renamed, the whole list is written anew with its values as text: 2 becomes
    // "2", null becomes "" and true becomes "true". Text that is no JSON list, or a list without
    // objects, is returned as it was, and no note stays distinct from an empty one.
    const Case cases[] = {
        { "no note", std::nullopt, std::nullopt },
        { "an empty note", u""_s, u""_s },
        { "a plain text note", u"the ripe ones"_s, u"the ripe ones"_s },
        { "text that starts like a list", u"[not json"_s, u"[not json"_s },
        { "a list holding no objects", uR"(["r_old"])"_s, uR"(["r_old"])"_s },
        { "no id of the list in the map", untouched, untouched },
        { "one renamed id, every value as text",
            uR"([{"recipeId":"r_old","recipeName":"Käsekuchen","amount":2,"unit":null,"done":true},{"recipeId":"r_other","amount":"1"}])"_s,
            uR"([{"recipeId":"r_new","recipeName":"Käsekuchen","amount":"2","unit":"","done":"true"},{"recipeId":"r_other","amount":"1"}])"_s },
        { "a source without a recipe id", uR"([{"amount":"1"},{"recipeId":"r_old"}])"_s, uR"([{"amount":"1"},{"recipeId":"r_new"}])"_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(renameSources(c.note, ids), c.expected) << c.name;
    }
    // With an empty map there is nothing to rename, so the spacing and the bare number must
    // survive here as well.
    EXPECT_EQ(renameSources(untouched, {}), untouched);
}

} // namespace
} // namespace bw::backup
