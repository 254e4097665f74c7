/*
 * Runs ImportedRecipeSaver from its small text helpers up to whole saves into a database. The
 * helpers are checked against tables of inputs and expected results and need no fixture. The
 * SaverTest cases store a recipe through the fixture's save and read its rows back by the returned
 * id. Passing one ImportLibrary to several saves lets the later ones find tags that the earlier
 * ones created. Two tests make a save fail part way and compare row counts from before and after.
 */
#include "tests/services/import/saver/saverfixture.h"

#include "app/database/databaseerror.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::outcomeOf;
using test::SaverTest;
using test::TaskOutcome;

// One line with the two switches handed to headingTitle. A null heading means the line must stay
// an ordinary row; otherwise it is the title left once dashes, colon and outer spaces are gone.
struct HeadingCase
{
    QString line;
    bool dashed;
    bool strict;
    std::optional<QString> heading;
};

TEST(ImportHeadings, TellSectionTitlesFromLines)
{
    // Both switches have the same value in each row, so a difference between two rows comes from
    // the pair, not from one of them. With both on, a title of seven words passes ("Mix the dry
    // goods for the base") and one of eight does not. A number word alone does no harm, as in "Two
    // Sauces", but a quantity with a unit, as in "Two Cups", marks an ingredient. The row of 49
    // letters shows that length counts even for a single word.
    const QList<HeadingCase> cases = {
        { u"Sauce:"_s, false, false, u"Sauce"_s },
        { u"  For the filling :  "_s, true, true, u"For the filling"_s },
        { u"Für den Teig："_s, true, true, u"Für den Teig"_s },
        { u"- Topping:"_s, true, true, u"Topping"_s },
        { u"— For the dough —"_s, true, true, u"For the dough"_s },
        { u"— For the dough —"_s, false, false, std::nullopt },
        { u"— 2 cups flour —"_s, true, true, std::nullopt },
        { u"-----"_s, true, true, std::nullopt },
        { u"Salt, pepper and oil:"_s, false, false, u"Salt, pepper and oil"_s },
        { u"Salt, pepper and oil:"_s, true, true, std::nullopt },
        { u"Mix the dry goods for the base:"_s, true, true, u"Mix the dry goods for the base"_s },
        { u"Uno dos tres cuatro cinco seis siete ocho:"_s, true, true, std::nullopt },
        { u"Uno dos tres cuatro cinco seis siete ocho:"_s, false, false, u"Uno dos tres cuatro cinco seis siete ocho"_s },
        { u"2 cups flour:"_s, true, true, std::nullopt },
        { u"a pinch of salt:"_s, true, true, std::nullopt },
        { u"Two Sauces:"_s, true, true, u"Two Sauces"_s },
        { u"Two Cups:"_s, true, true, std::nullopt },
        { u"Serve warm. Enjoy:"_s, true, true, std::nullopt },
        { u":"_s, true, true, std::nullopt },
        { QString(49, u'x') + u':', true, true, std::nullopt },
        { u"Sauce"_s, true, true, std::nullopt },
    };
    for (const HeadingCase &c : cases) {
        EXPECT_EQ(ImportedRecipeSaver::headingTitle(c.line, c.dashed, c.strict), c.heading) << c.line.toStdString();
    }
}

TEST(ImportNames, ACutKeepsSurrogatePairsWhole)
{
    EXPECT_EQ(ImportedRecipeSaver::fitName(QString(200, u'a')), QString(200, u'a'));
    const QString cut = ImportedRecipeSaver::fitName(QString(250, u'a'));
    // The ellipsis counts towards the limit of 200 UTF-16 units: 199 letters and the mark.
    EXPECT_EQ(cut, QString(199, u'a') + u'…');
    // An emoji whose halves would sit at 198 and 199 is left out whole.
    const QString emoji = QString(198, u'a') + u"\U0001F600"_s + u"bbbb"_s;
    // The input has 198 + 2 + 4 = 204 units. Keeping 199 would take the first half of the pair
    // alone, which is not valid text, so the cut moves back to 198 and the result is 199 units
    // long.
    EXPECT_EQ(ImportedRecipeSaver::fitName(emoji), QString(198, u'a') + u'…');
}

TEST(ImportLinkScale, CountsOnlyBatchesRecipesAndPortions)
{
    // The amount becomes a scale only when it counts whole recipes: "1/2 recipe" gives 0.5, while
    // "200 g" is a weight and leaves 1.0. A count of zero also gives 1.0, since a scale of 0 would
    // reduce the linked recipe to nothing.
    const QList<std::pair<QString, double>> cases = {
        { u"2 batches pie crust"_s, 2.0 },
        { u"1/2 recipe sauce"_s, 0.5 },
        { u"3 x dough"_s, 3.0 },
        { u"200 g dough"_s, 1.0 },
        { u"pie crust"_s, 1.0 },
        { u"0 batches crust"_s, 1.0 },
    };
    for (const auto &[line, scale] : cases) {
        EXPECT_DOUBLE_EQ(ImportedRecipeSaver::linkScale(parseIngredient(line, { .ranges = true })), scale) << line.toStdString();
    }
}

// An ingredient cut down to the parts these tests compare, so that whole lists can be written out
// and checked in one EXPECT_EQ. Notes are not compared, apart from the heading marker.
struct Row
{
    QString name;
    std::optional<QString> amount;
    std::optional<QString> unit;
    bool heading = false;

    friend bool operator==(const Row &, const Row &) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Row's namespace;
// without it a failed comparison prints raw bytes. A missing amount or unit is shown as "-".
void PrintTo(const Row &row, std::ostream *out)
{
    *out << row.name.toStdString() << " | " << row.amount.value_or(u"-"_s).toStdString() << " | " << row.unit.value_or(u"-"_s).toStdString()
         << (row.heading ? " (heading)" : "");
}

QList<Row> rowsOf(const QList<Ingredient> &ingredients)
{
    QList<Row> rows;
    for (const Ingredient &ingredient : ingredients) {
        // A heading is stored as an ordinary ingredient row whose notes hold this marker. Changing
        // the marker in the saver alone would make each heading compare as a plain row here.
        rows.append({ ingredient.name(), ingredient.amount(), ingredient.unit(), ingredient.notes() == u"__header__"_s });
    }
    return rows;
}

TEST_F(SaverTest, PlainLinesBecomeHeadingsOrSplitOnlyWhereSafe)
{
    const QString longLine = QString(250, u'x');
    const ImportedRecipe recipe(u"Bread"_s,
        { u""_s,
            u""_s,
            u"Sauce:"_s,
            u"— For the dough —"_s,
            u"— 2 cups flour —"_s,
            u"-----"_s,
            u"1.000 g Mehl"_s,
            u"1 000 g Mehl"_s,
            u"g Mehl"_s,
            u"0 salt"_s,
            longLine },
        {});
    // Eleven lines give nine rows, as the two blank ones are dropped. "— 2 cups flour —" has the
    // dashes of a heading but holds a quantity, so it is split, and its unit is stored in the
    // singular. "1.000 g Mehl" and "1 000 g Mehl" stay whole because the number can be read in two
    // ways: a wrong split would store 1 g for 1000 g. "0 salt" keeps the name and loses the zero.
    const QString id = save(recipe, nullptr, { .dashedHeadings = true });
    const QList<Ingredient> saved = ingredients(id);
    const QList<Row> expected = {
        { u"Sauce"_s, std::nullopt, std::nullopt, true },
        { u"For the dough"_s, std::nullopt, std::nullopt, true },
        { u"flour"_s, u"2"_s, u"cup"_s },
        { u"-----"_s, std::nullopt, std::nullopt },
        { u"1.000 g Mehl"_s, std::nullopt, std::nullopt },
        { u"1 000 g Mehl"_s, std::nullopt, std::nullopt },
        { u"g Mehl"_s, std::nullopt, std::nullopt },
        { u"salt"_s, std::nullopt, std::nullopt },
        { QString(199, u'x') + u'…', std::nullopt, std::nullopt },
    };
    EXPECT_EQ(rowsOf(saved), expected);
    // Positions are counted over the stored rows, not the input lines, so dropped blanks leave no
    // gaps: "Sauce:" is the third line but has order 0.
    for (qsizetype position = 0; position < saved.size(); ++position) {
        EXPECT_EQ(saved[position].sortOrder(), position);
        EXPECT_TRUE(saved[position].id().startsWith(u"ing_"_s));
    }
}

TEST_F(SaverTest, ABlankLineBeforeASingleHeadingLeavesOneRow)
{
    const QString id = save(ImportedRecipe(u"X"_s, { u""_s, u""_s, u"Sauce:"_s }, {}), nullptr, { .dashedHeadings = true });
    EXPECT_EQ(rowsOf(ingredients(id)), (QList<Row> { { u"Sauce"_s, std::nullopt, std::nullopt, true } }));
}

TEST_F(SaverTest, TheRecipeRowKeepsOnlyValuesInRange)
{
    // A time or rating of 0 means that nothing is known and is stored as null, while 25 minutes
    // are kept. A title of spaces alone gets the placeholder title.
    const QString blank = save(ImportedRecipe(u"   "_s, {}, {}, { .prepTimeMinutes = 0, .cookTimeMinutes = 25, .rating = 0 }));
    const Recipe untitled = recipeRow(blank);
    EXPECT_EQ(untitled.title(), u"Untitled recipe"_s);
    EXPECT_EQ(untitled.prepTimeMinutes(), std::nullopt);
    EXPECT_EQ(untitled.cookTimeMinutes(), 25);
    EXPECT_EQ(untitled.rating(), std::nullopt);
    EXPECT_FALSE(untitled.isFavorite());
    EXPECT_EQ(untitled.lastViewedAt(), std::nullopt);
    EXPECT_TRUE(untitled.id().startsWith(u"recipe_"_s));

    // The rating of 6 lies above the range and becomes null instead of being lowered to 5; the
    // last check of this test shows that 5 itself is kept. Text is trimmed first, so a description
    // of two spaces ends up null, not empty.
    const QString rated
        = save(ImportedRecipe(u" Soup "_s,
                   {},
                   {},
                   { .description = u"  "_s, .servings = u" 4 people "_s, .sourceUrl = u"https://example.com/soup"_s, .rating = 6, .isFavorite = true }),
            nullptr,
            { .markViewed = true });
    const Recipe soup = recipeRow(rated);
    EXPECT_EQ(soup.title(), u"Soup"_s);
    EXPECT_EQ(soup.rating(), std::nullopt);
    EXPECT_EQ(soup.description(), std::nullopt);
    EXPECT_EQ(soup.servings(), u"4 people"_s);
    EXPECT_TRUE(soup.isFavorite());
    // Set because of markViewed; the first recipe, saved without it, has no such time. Both time
    // checks read the fixture's clock again after the save, so they hold only while that clock
    // stands still.
    EXPECT_EQ(soup.lastViewedAt(), clock.nowLocal());
    EXPECT_EQ(soup.createdAt(), clock.nowLocal());
    EXPECT_EQ(soup.cookbookId(), u"starter"_s);

    EXPECT_EQ(recipeRow(save(ImportedRecipe(u"Pie"_s, {}, {}, { .rating = 5 }))).rating(), 5);
}

TEST_F(SaverTest, StructuredRowsSkipEmptyNamesAndKeepPhotoOnlySteps)
{
    ImportedRecipeDetails details;
    // The heading loses its amount of 9, and the row with a blank name is skipped although it has
    // an amount. Values that are kept are trimmed, so " 2 " becomes "2". The unit stays "cups"
    // here, whereas a parsed plain line is stored with "cup".
    details.ingredientRows = QList<ImportedIngredient> {
        { .name = u"Dough"_s, .amount = u"9"_s, .isHeader = true },
        { .name = u"  "_s, .amount = u"1"_s },
        { .name = u"flour"_s, .amount = u" 2 "_s, .unit = u"cups"_s, .notes = u" "_s },
    };
    details.stepRows = QList<ImportedStep> {
        { .instruction = u"Mix"_s, .durationMinutes = 0 },
        { .instruction = u"Bake"_s, .isHeader = true },
        { .instruction = u"  "_s },
        { .instruction = u""_s },
        { .instruction = u"Cool"_s, .durationMinutes = 10 },
    };
    // Photo paths belong to steps by their index in the input, before any row is dropped. Index 1
    // is a heading, so its photo is ignored; index 2 has neither text nor photo and goes; index 3
    // has no text but stays for its photo. The list may be shorter than the steps: "Cool" at index
    // 4 simply has no photo.
    const QString id = save(ImportedRecipe(u"Cake"_s, {}, {}, details),
        nullptr,
        { .stepImagePaths = { std::nullopt, u"/photos/header.jpg"_s, std::nullopt, u" /photos/only.jpg "_s } });
    EXPECT_EQ(rowsOf(ingredients(id)), (QList<Row> { { u"Dough"_s, std::nullopt, std::nullopt, true }, { u"flour"_s, u"2"_s, u"cups"_s } }));
    const QList<Step> rows = steps(id);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].durationMinutes(), std::nullopt);
    EXPECT_EQ(rows[1].instruction(), u"Bake"_s);
    EXPECT_EQ(rows[1].notes(), u"__header__"_s);
    EXPECT_EQ(rows[1].imagePath(), std::nullopt);
    EXPECT_EQ(rows[2].instruction(), u""_s);
    EXPECT_EQ(rows[2].imagePath(), u"/photos/only.jpg"_s);
    EXPECT_EQ(rows[3].durationMinutes(), 10);
    // "Cool" is fifth in the input but gets order 3, because the dropped step takes up no
    // position.
    EXPECT_EQ(rows[3].sortOrder(), 3);
}

TEST_F(SaverTest, PlainStepLinesMayBeHeadings)
{
    // Plain step lines go through the same heading rules as ingredient lines: the blank one gives
    // no row, and the title carries the marker in its notes.
    const QString id = save(ImportedRecipe(u"Cake"_s, {}, { u" "_s, u"For the icing:"_s, u"Whisk it."_s }), nullptr, { .dashedHeadings = true });
    const QList<Step> rows = steps(id);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].instruction(), u"For the icing"_s);
    EXPECT_EQ(rows[0].notes(), u"__header__"_s);
    EXPECT_EQ(rows[1].instruction(), u"Whisk it."_s);
    EXPECT_EQ(rows[1].notes(), std::nullopt);
}

TEST_F(SaverTest, AFailureInsideTheSaveLeavesNoRowAndTheLibraryUnchanged)
{
    // The library outlives the save, so its own state must be unchanged as well. If a failed save
    // left its new tag or recipe recorded there, the next recipe of the import would refer to rows
    // that were rolled back.
    ImportLibrary library = loadLibrary();
    const qint64 order = library.nextTagOrder();
    const qint64 recipesBefore = count(u"SELECT COUNT(*) FROM recipes"_s);
    const qint64 tagsBefore = count(u"SELECT COUNT(*) FROM tags"_s);
    // The last write of the save, the recipe's tag rows, is refused.
    execute(u"CREATE TRIGGER refuse_tags BEFORE INSERT ON recipe_tags BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    const ImportedRecipe recipe(
        u"Tart"_s, { u"2 eggs"_s }, { u"Bake"_s }, { .tags = QStringList { u"Brand New"_s }, .exportId = u"e1"_s, .sourceApp = u"paprika"_s });
    // When the trigger fires, the recipe, its ingredient, its step and the new tag have already
    // been written, so the counts below show that all of it is one transaction.
    EXPECT_TRUE(saveFailure(recipe, &library));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), recipesBefore);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM ingredients WHERE name = 'eggs'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM steps WHERE instruction = 'Bake'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tags"_s), tagsBefore);
    EXPECT_EQ(library.nextTagOrder(), order);
    EXPECT_TRUE(library.saved().isEmpty());
    EXPECT_TRUE(library.takeLinks().isEmpty());
}

// The program ends while a save reads the library: the database closes under it, and the save fails as
// one into a closed database, writing nothing through it.
TEST_F(SaverTest, ADatabaseClosedWhileTheLibraryIsReadFailsTheSave)
{
    const qint64 recipesBefore = count(u"SELECT COUNT(*) FROM recipes"_s);
    // A second database object on the same file. Only this one is closed, so the fixture's own
    // database can still count the rows afterwards.
    auto closing = std::make_unique<AppDatabase>(database.filePath(), clock);
    const ImportedRecipe recipe(u"Tart"_s, { u"2 eggs"_s }, { u"Bake"_s }, { .tags = QStringList { u"Brand New"_s } });

    // A QCoro task starts at once and runs to its first suspension, so the save is already under
    // way when the next line closes the database. Waiting for the task before the reset would let
    // the save finish normally.
    QCoro::Task<QString> saving = ImportedRecipeSaver::save(closing.get(), u"starter"_s, std::nullopt, recipe);
    closing.reset();
    const TaskOutcome<QString> outcome = outcomeOf(std::move(saving));

    ASSERT_FALSE(outcome.value.has_value());
    const std::optional<DatabaseError> failure = outcome.failureAs<DatabaseError>();
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->kind(), DatabaseError::Kind::Closed);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipes"_s), recipesBefore);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tags WHERE name = 'Brand New'"_s), 0);
}

TEST_F(SaverTest, ANewTagOfFiveRecipesIsCreatedOnceAndNewTagsTakeConsecutiveOrders)
{
    ImportLibrary library = loadLibrary();
    // The next order is the highest one in the table plus one, and the library must agree with the
    // table before any tag is added.
    const qint64 firstOrder = count(u"SELECT MAX(sort_order) + 1 FROM tags"_s);
    EXPECT_EQ(library.nextTagOrder(), firstOrder);
    QStringList ids;
    for (int i = 0; i < 5; ++i) {
        // The shared library makes the second to fifth save find the tag of the first: one tag
        // row, five recipe_tags rows. The source app matters too, as a recipe without one only
        // attaches to tags that exist.
        ids.append(save(ImportedRecipe(u"Bake %1"_s.arg(i), {}, {}, { .tags = QStringList { u"Weeknight Bakes"_s }, .sourceApp = u"paprika"_s }), &library));
    }
    save(ImportedRecipe(u"Other"_s, {}, {}, { .tags = QStringList { u"Sunday"_s }, .sourceApp = u"paprika"_s }), &library);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM tags WHERE name = 'Weeknight Bakes'"_s), 1);
    EXPECT_EQ(count(u"SELECT sort_order FROM tags WHERE name = 'Weeknight Bakes'"_s), firstOrder);
    EXPECT_EQ(count(u"SELECT sort_order FROM tags WHERE name = 'Sunday'"_s), firstOrder + 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM recipe_tags rt JOIN tags t ON t.id = rt.tag_id WHERE t.name = 'Weeknight Bakes'"_s), 5);
    EXPECT_TRUE(run([](Executor &executor) { return TagsTable::select(executor, u"WHERE name = 'Sunday'"_s).first().id(); }).startsWith(u"tag_"_s));
}

TEST_F(SaverTest, WithoutTheSeededRowsASaveStillWorks)
{
    execute(u"DELETE FROM tags"_s);
    execute(u"DELETE FROM cookbooks"_s);
    // The cookbook id is stored as given although the cookbooks table is empty, and both tags are
    // new because none are left to match.
    const QString id
        = save(ImportedRecipe(u"Tart"_s, {}, {}, { .tags = QStringList { u"Quick"_s, u"Lemon"_s }, .sourceApp = u"mela"_s }), nullptr, {}, u"book_2"_s);
    EXPECT_EQ(tagNames(id), (QStringList { u"Quick"_s, u"Lemon"_s }));
    // An empty table has no highest order to continue from, so numbering starts at 0.
    EXPECT_EQ(count(u"SELECT MIN(sort_order) FROM tags"_s), 0);
    EXPECT_EQ(recipeRow(id).cookbookId(), u"book_2"_s);
}

} // namespace
} // namespace bw
