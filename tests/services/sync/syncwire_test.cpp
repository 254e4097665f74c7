/*
 * Pins the JSON that sync rows are written as, and the rules by which received rows are read. The
 * row tests build library objects, serialize them into one array and compare its bytes with a
 * golden file, then assert a few rules directly so that a failure names the rule. For tags,
 * categories and custom taxonomy a stamps function first decides the created and updated times,
 * which are then handed to the serializer. The reader tests parse small pieces of JSON and expect
 * malformed parts to be skipped or replaced by a fallback. The last test feeds a serialized recipe
 * to the readers.
 */
#include "app/services/sync/syncwire.h"

#include "app/database/seededdefaults.h"
#include "app/utils/json.h"
#include "tests/support/goldenfiles.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace bw::sync::wire {
namespace {

// The directory is a macro that must expand to a string literal, since QStringLiteral accepts
// nothing else. The tests append names that begin with a slash.
const QString syncFixtures = QStringLiteral(BRINDLEWICK_SYNC_FIXTURES_DIR);

// Times are fixed, in March 2026 and in UTC, so the golden bytes depend on neither the clock nor
// the time zone of the machine.
QDateTime at(int day, int hour, int minute = 0, int second = 0, int millis = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute, second, millis), Qt::UTC);
}

// Rows as a library holds them: database times are whole seconds, the journal's milliseconds.
Cookbook cookbook(Cookbook::Fields fields)
{
    return Cookbook(std::move(fields));
}

// Has neither photo nor deletion time, so whatever a test adds through the with... calls is the
// one thing that sets its row apart.
Recipe plainRecipe(const QString &id)
{
    return Recipe({ .id = id, .cookbookId = u"starter"_s, .title = u"Plain toast"_s, .createdAt = at(2, 8), .updatedAt = at(2, 8) });
}

// The content has to equal the built-in default, because tagStamps compares it: a changed colour
// alone makes the row stop counting as a seed. The creation time is deliberately not the epoch, so
// the tests can tell which of the two was sent.
Tag seededVegan()
{
    return Tag(
        { .id = u"tag_vegan"_s, .name = u"Vegan"_s, .color = u"#4CAF50"_s, .icon = u"\U0001F331"_s, .sortOrder = 0, .isBuiltIn = true, .createdAt = at(1, 9) });
}

// The comparison is byte for byte, so the indent of two and the final line break are part of the
// golden format, as is the order of members.
QByteArray goldenBytes(const Json &rows)
{
    return toJsonBytes(rows, 2) + '\n';
}

Json array(std::initializer_list<Json> rows)
{
    // Starts as an explicit empty array and takes the rows one by one, so a single row still gives
    // a list of one and no row is merged into its neighbour.
    Json list = Json::array();
    for (const Json &row : rows) {
        list.push_back(row);
    }
    return list;
}

TEST(SyncWireRows, CookbooksKeepTheirMemberOrderAndSendOnlyShareableCovers)
{
    const Json rows = array({
        serializeCookbook(cookbook({ .id = u"book_full"_s,
            .name = u"Weeknights"_s,
            .description = u"Fast dinners"_s,
            .imagePath = u"/home/cook/covers/week.jpg"_s,
            .imageServerPath = u"covers/week.jpg"_s,
            .createdAt = at(1, 9),
            .updatedAt = at(5, 18, 30, 1),
            .deletedAt = at(6, 7) })),
        // Without an update time, the creation time stands in.
        serializeCookbook(cookbook({ .id = u"book_bare"_s, .name = u"Bare"_s, .createdAt = at(1, 9) })),
        serializeCookbook(cookbook({ .id = u"book_web"_s, .name = u"From the web"_s, .imagePath = u"https://example.com/c.jpg"_s, .createdAt = at(1, 9) })),
        serializeCookbook(cookbook({ .id = u"book_local"_s, .name = u"Local cover"_s, .imagePath = u"/home/cook/c.jpg"_s, .createdAt = at(1, 9) })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(rows), syncFixtures + u"/cookbooks.json"_s));
    // A cover on the web can be opened by other devices, so its address is sent; the local path in
    // the next row means nothing elsewhere and becomes null.
    EXPECT_EQ(rows[2]["imagePath"], "https://example.com/c.jpg");
    EXPECT_TRUE(rows[3]["imagePath"].is_null());
}

TEST(SyncWireRows, RecipesCarryTheirChildrenAndNeverALocalOrWebPhoto)
{
    // Sets both a local photo and a server path. The server path is the one that may travel, as
    // the photo table further down spells out.
    const Recipe full({ .id = u"recipe_full"_s,
        .cookbookId = u"book_full"_s,
        .title = u"Crème brûlée"_s,
        .description = u"Silky"_s,
        .servings = u"4 ramekins"_s,
        .prepTimeMinutes = 20,
        .cookTimeMinutes = 45,
        .sourceUrl = u"https://example.com/creme"_s,
        .imagePath = u"/home/cook/photos/creme.jpg"_s,
        .imageServerPath = u"recipes/creme.jpg"_s,
        .courseId = u"dessert"_s,
        .categoryId = u"cat_dessert,cat_sauce"_s,
        .rating = 5,
        .notes = u"Torch just before serving"_s,
        .nutritionJson = u"{\"calories\":310}"_s,
        .isFavorite = true,
        .isPinned = true,
        .lastViewedAt = at(4, 20),
        .createdAt = at(1, 9),
        .updatedAt = at(3, 10, 15, 30) });
    const QList<Ingredient> ingredients {
        Ingredient({ .id = u"ing_head"_s, .recipeId = u"recipe_full"_s, .sortOrder = 0, .name = u"Custard"_s, .notes = u"__header__"_s }),
        Ingredient({ .id = u"ing_cream"_s, .recipeId = u"recipe_full"_s, .sortOrder = 1, .amount = u"500"_s, .unit = u"ml"_s, .name = u"cream"_s }),
        Ingredient({ .id = u"ing_sauce"_s, .recipeId = u"recipe_full"_s, .sortOrder = 2, .amount = u"1"_s, .name = u"caramel sauce"_s }),
    };
    const QList<Step> steps {
        Step({ .id = u"step_bake"_s, .recipeId = u"recipe_full"_s, .sortOrder = 0, .instruction = u"Bake in a water bath."_s, .durationMinutes = 40 }),
        Step({ .id = u"step_torch"_s,
            .recipeId = u"recipe_full"_s,
            .sortOrder = 1,
            .instruction = u"Torch the sugar."_s,
            .imagePath = u"/home/cook/photos/torch.jpg"_s,
            .imageServerPath = u"steps/torch.jpg"_s,
            .notes = u"Careful"_s }),
    };
    // The link hangs on one ingredient of the list above: ing_sauce stands for the recipe
    // recipe_caramel. Renaming one id without the other would leave the fixture inconsistent.
    const QList<RecipeLink> links {
        RecipeLink({ .sourceRecipeId = u"recipe_full"_s,
            .ingredientId = u"ing_sauce"_s,
            .linkedRecipeId = u"recipe_caramel"_s,
            .scale = 1.0,
            .sortOrder = 0,
            .createdAt = at(2, 11) }),
    };
    const Json rows = array({
        serializeRecipeWithChildren(full, ingredients, steps, { u"tag_quick"_s, u"tag_family"_s }, links),
        serializeRecipe(plainRecipe(u"recipe_local_photo"_s).withImagePath(u"/home/cook/photos/toast.jpg"_s)),
        serializeRecipe(plainRecipe(u"recipe_web_photo"_s).withImagePath(u"https://example.com/toast.jpg"_s)),
        serializeRecipe(plainRecipe(u"recipe_trashed"_s).withDeletedAt(at(7, 12, 0, 5))),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(rows), syncFixtures + u"/recipes.json"_s));
    // Unlike a cookbook cover, a recipe photo is dropped both when it is a local path and when it
    // is a web address.
    EXPECT_TRUE(rows[1]["imagePath"].is_null());
    EXPECT_TRUE(rows[2]["imagePath"].is_null());
    EXPECT_EQ(rows[3]["deletedAt"], "2026-03-07T12:00:05.000Z");
    // The scale stays a real number on the wire.
    EXPECT_TRUE(rows[0]["recipeLinks"][0]["scale"].is_number_float());
}

TEST(SyncWireRows, ChildRowsOfRecipesHaveTheirOwnForms)
{
    // Here the child rows are serialized on their own instead of inside a recipe, so each kind has
    // a golden file of its own. The second ingredient leaves out amount, unit and notes to cover
    // the optional members.
    const Json ingredients = array({
        serializeIngredient(Ingredient(
            { .id = u"ing_1"_s, .recipeId = u"r1"_s, .sortOrder = 3, .amount = u"2"_s, .unit = u"cups"_s, .name = u"flour"_s, .notes = u"sifted"_s })),
        serializeIngredient(Ingredient({ .id = u"ing_2"_s, .recipeId = u"r1"_s, .sortOrder = 4, .name = u"salt"_s })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(ingredients), syncFixtures + u"/ingredients.json"_s));

    // None of these steps has a server path, so the photo alone decides: the relative
    // steps/mix.jpg counts as a path on the server, while the absolute path and the web address do
    // not.
    const Json steps = array({
        serializeStep(Step({ .id = u"step_server"_s, .recipeId = u"r1"_s, .sortOrder = 0, .instruction = u"Mix."_s, .imagePath = u"steps/mix.jpg"_s })),
        serializeStep(Step({ .id = u"step_local"_s, .recipeId = u"r1"_s, .sortOrder = 1, .instruction = u"Knead."_s, .imagePath = u"/tmp/knead.jpg"_s })),
        serializeStep(
            Step({ .id = u"step_web"_s, .recipeId = u"r1"_s, .sortOrder = 2, .instruction = u"Rest."_s, .imagePath = u"http://example.com/rest.jpg"_s })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(steps), syncFixtures + u"/steps.json"_s));

    const Json links = array({
        serializeRecipeLink(RecipeLink(
            { .sourceRecipeId = u"r1"_s, .ingredientId = u"ing_1"_s, .linkedRecipeId = u"r2"_s, .scale = 0.5, .sortOrder = 2, .createdAt = at(2, 11, 0, 7) })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(links), syncFixtures + u"/recipeLinks.json"_s));
}

// Which photo each row shares, by its photo and its server path.
TEST(SyncWireRows, PhotosTravelOnlyAsServerPaths)
{
    // A non-empty server path wins for all three kinds of row: /home/cook/a.jpg with recipes/b.jpg
    // sends recipes/b.jpg. Without one, the photo itself is sent if it is a relative path such as
    // recipes/a.jpg. Absolute paths, including those with a drive letter, give null. An http or
    // https address is where the two expected columns differ: a cookbook cover keeps it, a recipe
    // or step does not.
    struct Case
    {
        std::optional<QString> photo;
        std::optional<QString> serverPath;
        // Recipes and steps share one column because they follow the same rule; nullptr stands for
        // JSON null.
        Json recipeOrStep;
        Json cookbookCover;
    };
    const Case cases[] = {
        { std::nullopt, std::nullopt, nullptr, nullptr },
        { u"/home/cook/a.jpg"_s, std::nullopt, nullptr, nullptr },
        { u"C:\\photos\\a.jpg"_s, std::nullopt, nullptr, nullptr },
        { u"https://example.com/a.jpg"_s, std::nullopt, nullptr, "https://example.com/a.jpg" },
        { u"http://example.com/a.jpg"_s, std::nullopt, nullptr, "http://example.com/a.jpg" },
        { u"recipes/a.jpg"_s, std::nullopt, "recipes/a.jpg", "recipes/a.jpg" },
        { u"/home/cook/a.jpg"_s, u"recipes/b.jpg"_s, "recipes/b.jpg", "recipes/b.jpg" },
        { u"https://example.com/a.jpg"_s, u"recipes/b.jpg"_s, "recipes/b.jpg", "recipes/b.jpg" },
        // An empty server path is no server path.
        { u"recipes/a.jpg"_s, u""_s, "recipes/a.jpg", "recipes/a.jpg" },
        { u""_s, std::nullopt, nullptr, nullptr },
    };
    for (const Case &row : cases) {
        // Rows have no name, so both inputs go into the trace; otherwise a failure would not tell
        // which combination broke.
        SCOPED_TRACE(row.photo.value_or(u"(none)"_s).toStdString() + " / " + row.serverPath.value_or(u"(none)"_s).toStdString());
        const Recipe recipe = plainRecipe(u"r"_s).withImagePath(row.photo).withImageServerPath(row.serverPath);
        EXPECT_EQ(serializeRecipe(recipe)["imagePath"], row.recipeOrStep);
        const Step step({ .id = u"s"_s, .recipeId = u"r"_s, .instruction = u"Go."_s, .imagePath = row.photo, .imageServerPath = row.serverPath });
        EXPECT_EQ(serializeStep(step)["imagePath"], row.recipeOrStep);
        const Cookbook book({ .id = u"b"_s, .name = u"B"_s, .imagePath = row.photo, .imageServerPath = row.serverPath, .createdAt = at(1, 9) });
        EXPECT_EQ(serializeCookbook(book)["imagePath"], row.cookbookCover);
        // sharedCover has to agree with the serialized row: it holds a value exactly when the
        // cover sent is not null.
        EXPECT_EQ(sharedCover(book).has_value(), !row.cookbookCover.is_null());
    }
}

TEST(SyncWireRows, SeededSmallRowsSendTheEpochUntilTheyAreEdited)
{
    // Carries 456 ms on purpose. Library times are whole seconds, so these milliseconds show that
    // the touched time was passed on unrounded.
    const QDateTime renamedAt = at(8, 14, 2, 3, 456);
    const Tag vegan = seededVegan();
    // Matches no built-in default, so it keeps its real times even without a touched time.
    const Tag ownTag({ .id = u"tag_own"_s, .name = u"Mine"_s, .sortOrder = 30, .createdAt = at(3, 9), .deletedAt = at(4, 9) });
    // Each call computes the stamps from the same variant of the tag that it serializes. Stamps
    // taken from the unchanged tag would hide an edit, because the seed check looks at the
    // content. A touched time, or content that differs from the default, each suffices to end the
    // epoch rule.
    const Json tags = array({
        serializeTag(vegan, tagStamps(vegan, std::nullopt)),
        serializeTag(vegan.withName(u"Plant-based"_s), tagStamps(vegan.withName(u"Plant-based"_s), renamedAt)),
        // A seeded row another account re-keyed is still that seed.
        serializeTag(vegan.withId(u"tag_vegan~u1"_s), tagStamps(vegan.withId(u"tag_vegan~u1"_s), std::nullopt)),
        // Changed content without a journal entry (an older library) is no longer the seed.
        serializeTag(vegan.withColor(u"#000000"_s), tagStamps(vegan.withColor(u"#000000"_s), std::nullopt)),
        serializeTag(ownTag, tagStamps(ownTag, std::nullopt)),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(tags), syncFixtures + u"/tags.json"_s));
    // The epoch lies before any real edit, so an untouched default cannot look newer than a copy
    // that somebody changed.
    EXPECT_EQ(tags[0]["createdAt"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(tags[0]["updatedAt"], "1970-01-01T00:00:00.000Z");
    // Once edited, the row goes back to its own creation time and takes the touched time as its
    // update time.
    EXPECT_EQ(tags[1]["createdAt"], "2026-03-01T09:00:00.000Z");
    EXPECT_EQ(tags[1]["updatedAt"], "2026-03-08T14:02:03.456Z");
    // A touched row is no default any more, even when its content went back to the seed's.
    EXPECT_EQ(tagStamps(vegan, renamedAt).createdAt, at(1, 9));

    const Category appetizer({ .id = u"cat_appetizer"_s, .name = u"Appetizer"_s, .sortOrder = 0, .isDefault = true, .createdAt = at(1, 9) });
    // Hiding a default counts as an edit like renaming does, so this row is stamped with a touched
    // time below.
    const Category hidden = appetizer.withIsHidden(true);
    const Category brunch({ .id = u"cat_own"_s, .name = u"Brunch"_s, .sortOrder = 9, .createdAt = at(2, 9) });
    const Json categories = array({
        serializeCategory(appetizer, categoryStamps(appetizer, std::nullopt)),
        serializeCategory(hidden, categoryStamps(hidden, renamedAt)),
        serializeCategory(brunch, categoryStamps(brunch, std::nullopt)),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(categories), syncFixtures + u"/categories.json"_s));
    EXPECT_EQ(categories[0]["updatedAt"], "1970-01-01T00:00:00.000Z");

    // Aisles follow the same seed rule through their own stamps function: the untouched default
    // sends the epoch, the renamed one its touched time.
    const ShoppingCategory produce({ .id = u"produce"_s, .name = u"Produce"_s, .sortOrder = 1, .isDefault = true, .createdAt = at(1, 9) });
    const ShoppingCategory renamed = produce.withName(u"Fruit & Veg"_s).withIconName(u"leaf"_s);
    const Json aisles = array({
        serializeShoppingCategory(produce, shoppingCategoryStamps(produce, std::nullopt)),
        serializeShoppingCategory(renamed, shoppingCategoryStamps(renamed, renamedAt)),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(aisles), syncFixtures + u"/shoppingCategories.json"_s));
    EXPECT_EQ(aisles[0]["createdAt"], "1970-01-01T00:00:00.000Z");
}

TEST(SyncWireRows, CustomTaxonomyTakesItsTouchedTimeWithoutTheSeedRule)
{
    // Custom entries have seed-like ids in no map, and never the epoch.
    const CustomCategory category(
        { .id = u"cat_appetizer"_s, .cookbookId = u"starter"_s, .name = u"Snacks"_s, .emoji = u"\U0001F37F"_s, .sortOrder = 2, .createdAt = at(2, 9) });
    // Belongs to a different cookbook than the category above and has no explicit sort order,
    // which leaves that member at its default.
    const CustomCourse course(
        { .id = u"course_own"_s, .cookbookId = u"book_full"_s, .name = u"Second breakfast"_s, .emoji = u"\U0001F37D\uFE0F"_s, .createdAt = at(2, 9) });
    // The category shares its id with the built-in appetizer, yet plainStamps receives just a
    // creation time and an optional touched time, so it has no id or content by which to apply the
    // seed rule. The same category is sent twice, without and with a touched time, to pin both
    // results.
    const Json categories = array({ serializeCustomCategory(category, plainStamps(category.createdAt(), std::nullopt)),
        serializeCustomCategory(category, plainStamps(category.createdAt(), at(9, 10, 0, 0, 250))) });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(categories), syncFixtures + u"/customCategories.json"_s));
    const Json courses = array({ serializeCustomCourse(course, plainStamps(course.createdAt(), std::nullopt)) });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(courses), syncFixtures + u"/customCourses.json"_s));
}

TEST(SyncWireRows, PlansListsItemsAndDeletions)
{
    // The date is midnight of the day and the time a full moment on that same day, not a bare
    // clock time. The second plan leaves the optional members unset, so the golden file covers
    // their empty form too.
    const Json plans = array({
        serializeMealPlan(MealPlan({ .id = u"plan_full"_s,
            .date = at(10, 0),
            .time = at(10, 18, 30),
            .name = u"Date night"_s,
            .mealType = u"Dinner"_s,
            .customMeal = u"Takeaway"_s,
            .recipeId = u"recipe_full"_s,
            .notes = u"Candles"_s,
            .cardColor = u"#FF0000"_s,
            .servings = 2,
            .alertEnabled = true,
            .alertSent = false,
            .createdAt = at(1, 9),
            .updatedAt = at(2, 9) })),
        serializeMealPlan(MealPlan({ .id = u"plan_bare"_s, .date = at(11, 0), .mealType = u"Lunch"_s, .createdAt = at(1, 9), .updatedAt = at(1, 9) })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(plans), syncFixtures + u"/mealPlans.json"_s));

    const Json lists = array({
        serializeShoppingList(
            ShoppingList({ .id = u"list_default"_s, .name = u"Shopping List"_s, .isDefault = true, .createdAt = at(1, 9), .updatedAt = at(1, 9) })),
        serializeShoppingList(ShoppingList({ .id = u"list_party"_s, .name = u"Party"_s, .color = u"#123456"_s, .createdAt = at(1, 9), .updatedAt = at(3, 9) })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(lists), syncFixtures + u"/shoppingLists.json"_s));

    // One item with its optional members filled and one with the bare minimum; between them they
    // pin the set and the unset form of each.
    const Json items = array({
        serializeShoppingListItem(ShoppingListItem({ .id = u"item_full"_s,
            .listId = u"list_party"_s,
            .name = u"Limes"_s,
            .quantity = u"6"_s,
            .unit = u"pcs"_s,
            .shoppingCategoryId = u"produce"_s,
            .isChecked = true,
            .isFavorite = true,
            .useCount = 3,
            .note = u"{\"sources\":[\"recipe_full\"]}"_s,
            .sortOrder = 4,
            .recipeId = u"recipe_full"_s,
            .createdAt = at(1, 9),
            .updatedAt = at(2, 9) })),
        serializeShoppingListItem(
            ShoppingListItem({ .id = u"item_bare"_s, .listId = u"list_default"_s, .name = u"Salt"_s, .createdAt = at(1, 9), .updatedAt = at(1, 9) })),
    });
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(items), syncFixtures + u"/shoppingListItems.json"_s));

    // A removed row goes as an entry with the journal's milliseconds; its list id stays home.
    const Json deletions = array({
        serializeDeletion({ .entity = u"recipes"_s, .entityId = u"recipe_gone"_s, .deletedAt = at(12, 8, 1, 2, 345) }),
        serializeDeletion(
            { .entity = u"shoppingListItems"_s, .entityId = u"item_gone"_s, .deletedAt = at(12, 8, 1, 3).toLocalTime(), .parentId = u"list_party"_s }),
    });
    // The second deletion time was converted to local time beforehand. It is still the same
    // instant, so the bytes match in any time zone only if the serializer converts it back to UTC.
    EXPECT_TRUE(test::matchesGoldenBytes(goldenBytes(deletions), syncFixtures + u"/deletions.json"_s));
}

// Form encoding turns a space into "+", so a real plus sign has to become %2B or it would be read
// back as a space: "a b+c" gives a+b%2Bc. Letters, digits and - _ . ~ stay as they are; other
// characters are escaped per UTF-8 byte, which makes é two escapes, %C3%A9. An empty token still
// yields the parameter name.
TEST(SyncWirePageToken, IsFormEncodedByHand)
{
    const std::pair<QString, QString> cases[] = {
        { u"a b+c"_s, u"pageToken=a+b%2Bc"_s },
        { u"abc-_.~XYZ09"_s, u"pageToken=abc-_.~XYZ09"_s },
        { u""_s, u"pageToken="_s },
        { u"a=b&c/d?e#f%"_s, u"pageToken=a%3Db%26c%2Fd%3Fe%23f%25"_s },
        { u"é"_s, u"pageToken=%C3%A9"_s },
        { u"  "_s, u"pageToken=++"_s },
    };
    for (const auto &[token, query] : cases) {
        EXPECT_EQ(pageTokenQuery(token), query) << token.toStdString();
    }
}

TEST(SyncWireReaders, RowsAreTheObjectsOfAnArrayMember)
{
    // Of the six entries in "recipes" just the two objects count, and they keep their order. An
    // object, a null or a missing member in place of the array gives an empty list, so callers
    // need no check of their own.
    const Json page = Json::parse(R"({"recipes": [{"id": "r1"}, 3, "x", null, [], {"id": "r2"}], "tags": {"id": "t"}, "cookbooks": null})");
    const QList<Json> recipes = rows(page, "recipes");
    // Asserted rather than expected, because the lines below index into the list and must not run
    // if it is shorter.
    ASSERT_EQ(recipes.size(), 2);
    EXPECT_EQ(recipes[0]["id"], "r1");
    EXPECT_EQ(recipes[1]["id"], "r2");
    EXPECT_TRUE(rows(page, "tags").isEmpty());
    EXPECT_TRUE(rows(page, "cookbooks").isEmpty());
    EXPECT_TRUE(rows(page, "mealPlans").isEmpty());
    // The page itself may be of the wrong type: an array has no members, so this too gives an
    // empty list instead of an error.
    EXPECT_TRUE(rows(Json::array({ Json::object() }), "recipes").isEmpty());
}

TEST(SyncWireReaders, TimesFallBackWhenMissingOrUnreadable)
{
    // The members cover the two readable forms, text and integer milliseconds, and the unreadable
    // ones. 1.5 is among the latter since a real number is not accepted as a time.
    const Json row = Json::parse(R"({"text": "2026-03-04T05:06:07.089Z", "millis": 0, "null": null, "junk": "soon", "real": 1.5})");
    const QDateTime fallback = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    EXPECT_EQ(timeAt(row, "text", fallback), at(4, 5, 6, 7, 89));
    // Zero is a valid time, the epoch, and must not be mistaken for a missing one. The fallback
    // passed here is a different day, so returning it would show.
    EXPECT_EQ(timeAt(row, "millis", at(1, 1)), fallback);
    // The two readers treat bad members alike and differ just in the result: timeAt gives the
    // caller's fallback, optionalTimeAt gives nullopt.
    for (const char *member : { "null", "junk", "real", "absent" }) {
        EXPECT_EQ(timeAt(row, member, at(1, 1)), at(1, 1)) << member;
        EXPECT_EQ(optionalTimeAt(row, member), std::nullopt) << member;
    }
    EXPECT_EQ(optionalTimeAt(row, "text"), at(4, 5, 6, 7, 89));
    EXPECT_EQ(optionalTimeAt(Json("x"), "text"), std::nullopt);
}

// Everything up to the last colon is cut, so nested owners go in one step: u1:u2:tag_vegan becomes
// tag_vegan. An id without a colon is returned unchanged, and "u1:" leaves an empty id, which
// callers have to expect. The "~u1" ending of a re-keyed row is no owner prefix and stays.
TEST(SyncWireReaders, TheOwnerIsCutAfterTheLastColon)
{
    const std::pair<QString, QString> cases[] = {
        { u"u1:tag_vegan"_s, u"tag_vegan"_s },
        { u"u1:u2:tag_vegan"_s, u"tag_vegan"_s },
        { u"tag_vegan"_s, u"tag_vegan"_s },
        { u"u1:"_s, u""_s },
        { u":produce"_s, u"produce"_s },
        { u"tag_vegan~u1"_s, u"tag_vegan~u1"_s },
    };
    for (const auto &[id, expected] : cases) {
        EXPECT_EQ(withoutOwner(id), expected) << id.toStdString();
    }
}

// "recipeTags" is used when it is present and not null, otherwise "tags"; the two are not merged.
// An entry may be plain text or an object with a text "tagId", and anything else is skipped. Owner
// prefixes are kept, as u1:tag_a shows, so cutting them is left to the caller.
TEST(SyncWireReaders, RecipeTagsAreReadFromTheirAliasFirst)
{
    struct Case
    {
        const char *recipe;
        // An empty list means the row states that there are no tags; nullopt means it holds no
        // readable list. Merging the two would make a row that says nothing about tags look like
        // one that clears them.
        std::optional<QStringList> expected;
    };
    const Case cases[] = {
        { R"({"recipeTags": [{"tagId": "u1:tag_a"}, "tag_b"], "tags": ["tag_c"]})", QStringList { u"u1:tag_a"_s, u"tag_b"_s } },
        { R"({"tags": ["tag_c", 4, {"tagId": "tag_d"}, {"id": "tag_e"}, {"tagId": 5}]})", QStringList { u"tag_c"_s, u"tag_d"_s } },
        { R"({"recipeTags": null, "tags": ["tag_c"]})", QStringList { u"tag_c"_s } },
        { R"({"recipeTags": [], "tags": ["tag_c"]})", QStringList {} },
        // The alias is present but no list: it is taken, and it holds nothing to read.
        { R"({"recipeTags": "tag_a", "tags": ["tag_c"]})", std::nullopt },
        { R"({"tags": {"tag_c": true}})", std::nullopt },
        { R"({})", std::nullopt },
    };
    for (const Case &row : cases) {
        EXPECT_EQ(recipeTagIds(Json::parse(row.recipe)), row.expected) << row.recipe;
    }
}

TEST(SyncWireReaders, RecipeLinksAreReadFromTheirAliasFirst)
{
    // Reduces the link rows to their target ids for short comparisons, and passes nullopt through
    // so that "no list" stays distinct from an empty one.
    const auto linked = [](const char *recipe) -> std::optional<QStringList> {
        const std::optional<QList<Json>> links = recipeLinkRows(Json::parse(recipe));
        if (!links) {
            return std::nullopt;
        }
        QStringList ids;
        for (const Json &link : *links) {
            // The link is const, and indexing a const JSON object requires the member to exist, so
            // every link object in the samples below needs a linkedRecipeId.
            ids.append(toQString(link["linkedRecipeId"]));
        }
        return ids;
    };
    // Both lists are present and just the first is read. As with tags, a null "sourceLinks" gives
    // way to "recipeLinks", and entries that are no objects are dropped.
    EXPECT_EQ(linked(R"({"sourceLinks": [{"linkedRecipeId": "a"}], "recipeLinks": [{"linkedRecipeId": "b"}]})"), QStringList { u"a"_s });
    EXPECT_EQ(linked(R"({"recipeLinks": [{"linkedRecipeId": "b"}, "c", 1]})"), QStringList { u"b"_s });
    EXPECT_EQ(linked(R"({"sourceLinks": null, "recipeLinks": [{"linkedRecipeId": "b"}]})"), QStringList { u"b"_s });
    EXPECT_EQ(linked(R"({"recipeLinks": []})"), QStringList {});
    EXPECT_EQ(linked(R"({"recipeLinks": {"linkedRecipeId": "b"}})"), std::nullopt);
    EXPECT_EQ(linked(R"({})"), std::nullopt);
}

// Guards the agreement between the two halves: a member renamed in the serializer but not in the
// readers, or the other way round, fails here even if the golden files were updated.
TEST(SyncWireReaders, WhatThePushWritesReadsBack)
{
    // Times are whole seconds in UTC, so they survive the text form unchanged and can be compared
    // exactly.
    const Recipe recipe = plainRecipe(u"r1"_s).withDeletedAt(at(7, 12, 0, 5)).withLastViewedAt(at(6, 1));
    const Json row = serializeRecipeWithChildren(recipe,
        {},
        {},
        { u"tag_a"_s },
        { RecipeLink({ .sourceRecipeId = u"r1"_s, .ingredientId = u"i"_s, .linkedRecipeId = u"r2"_s, .scale = 2.0, .createdAt = at(1, 1) }) });
    // The fallback is an invalid time, so a missing member could not pass for the creation time by
    // accident.
    EXPECT_EQ(timeAt(row, "createdAt", QDateTime()), recipe.createdAt());
    EXPECT_EQ(optionalTimeAt(row, "deletedAt"), recipe.deletedAt());
    EXPECT_EQ(optionalTimeAt(row, "lastViewedAt"), recipe.lastViewedAt());
    // The recipe has no source address, so there is nothing here to read as a time.
    EXPECT_EQ(optionalTimeAt(row, "sourceUrl"), std::nullopt);
    EXPECT_EQ(recipeTagIds(row), QStringList { u"tag_a"_s });
    // Has to stop the test on failure, since the next line dereferences the optional.
    ASSERT_TRUE(recipeLinkRows(row).has_value());
    EXPECT_EQ(recipeLinkRows(row)->size(), 1);
}

} // namespace
} // namespace bw::sync::wire
