/*
 * Checks how links from an ingredient to another recipe are written once a batch of recipes has
 * been saved. The recipes of a batch are saved with one shared ImportLibrary, which gathers their
 * pending links, and a closing saveLinks call resolves them by title or by id against the batch
 * and the stored recipes. The link table is then read back and compared as plain values. Stored
 * recipes that are to be matched by title are inserted before the library is loaded.
 */
#include "tests/services/import/saver/saverfixture.h"

#include "app/database/tables/recipelinks.h"

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::SaverTest;

class SubLinksTest : public SaverTest
{
protected:
    // Holds just the compared columns of a link row, so a whole table can be checked with one ==
    // against a literal list.
    struct Link
    {
        QString source;
        QString ingredient;
        QString target;
        // Compared exactly: the scales used here, such as 0.5, 1.5 and 3.0, have exact binary
        // forms.
        double scale;
        // Counts within one ingredient and starts again at 0 for the next.
        qint64 order;

        friend bool operator==(const Link &, const Link &) = default;
    };

    QList<Link> links()
    {
        return run([](Executor &executor) {
            QList<Link> found;
            // Row order is the order of writing. The sort order couldn't serve here, as several
            // ingredients have a link numbered 0.
            for (const RecipeLink &link : RecipeLinksTable::select(executor, u"ORDER BY rowid"_s)) {
                found.append({ link.sourceRecipeId(), link.ingredientId(), link.linkedRecipeId(), link.scale(), link.sortOrder() });
            }
            return found;
        });
    }

    // Ends a batch. It has to follow the last save, since a link may point to a recipe saved later
    // than its source.
    void saveLinks(ImportLibrary &library)
    {
        QCoro::waitFor(ImportedRecipeSaver::saveLinks(database, library));
    }

    QString insertLibraryRecipe(const QString &id, const QString &title, bool trashed = false)
    {
        // A null deleted_at makes a live recipe, a time puts it in the trash. The cookbook is the
        // one the fixture's save() uses by default.
        execute(u"INSERT INTO recipes (id, cookbook_id, title, deleted_at) VALUES (?, 'starter', ?, ?)"_s,
            { id, title, trashed ? SqlValue(qint64(1700000000)) : SqlValue() });
        return id;
    }

    // The keys of linked are zero-based positions in lines, so { 0, "Pie Crust" } belongs to the
    // first ingredient.
    static ImportedRecipe linking(const QString &title, const QStringList &lines, const QMap<int, QString> &linked)
    {
        return ImportedRecipe(title, lines, {}, { .linkedTitles = linked });
    }
};

TEST_F(SubLinksTest, ALinkToALaterRecipeOfTheBatchIsWrittenWithItsScale)
{
    ImportLibrary library = loadLibrary();
    // The pie goes first, while none of its three targets exists yet.
    const QString pie = save(linking(u"Apple Pie"_s,
                                 { u"2 batches pie crust"_s, u"1/2 recipe sauce"_s, u"200 g dough"_s },
                                 { { 0, u"Pie Crust"_s }, { 1, u"Caramel Sauce"_s }, { 2, u"Dough"_s } }),
        &library);
    const QString crust = save(ImportedRecipe(u"Pie Crust"_s, {}, {}), &library);
    // The doubled space has to be ignored for the link to "Caramel Sauce" to find this title.
    const QString sauce = save(ImportedRecipe(u"Caramel  Sauce"_s, {}, {}), &library);
    const QString dough = save(ImportedRecipe(u"Dough"_s, {}, {}), &library);
    // Moves the time on between saving and linking, so that updatedAt tells which recipes the link
    // step touched.
    clock.advanceMillis(300000);
    saveLinks(library);
    const QList<Ingredient> rows = ingredients(pie);
    ASSERT_EQ(rows.size(), 3);
    // "2 batches" gives 2.0 and "1/2 recipe" gives 0.5, while "200 g" is a weight and no count of
    // recipes, so its scale stays 1.0.
    EXPECT_EQ(links(), (QList<Link> { { pie, rows[0].id(), crust, 2.0, 0 }, { pie, rows[1].id(), sauce, 0.5, 0 }, { pie, rows[2].id(), dough, 1.0, 0 } }));
    EXPECT_EQ(recipeRow(pie).updatedAt(), clock.nowLocal());
    EXPECT_NE(recipeRow(crust).updatedAt(), clock.nowLocal());
    // The links left the library with the first call.
    saveLinks(library);
    EXPECT_EQ(links().size(), 3);
}

TEST_F(SubLinksTest, AmbiguousTrashedAndSelfLinksLinkNothing)
{
    // Two live titles that differ only in case make the link to "Pesto" ambiguous.
    insertLibraryRecipe(u"lib_1"_s, u"Pesto"_s);
    insertLibraryRecipe(u"lib_2"_s, u"pesto"_s);
    insertLibraryRecipe(u"lib_3"_s, u"Old Stock"_s, true);
    const QString unique = insertLibraryRecipe(u"lib_4"_s, u"Crème Fraîche"_s);
    ImportLibrary library = loadLibrary();
    const QString soup = save(linking(u"Soup"_s,
                                  { u"pesto"_s, u"stock"_s, u"soup"_s, u"cream"_s },
                                  { { 0, u"Pesto"_s }, { 1, u"Old Stock"_s }, { 2, u"Soup"_s }, { 3, u"creme fraiche"_s } }),
        &library);
    saveLinks(library);
    // Only the fourth line is linked: "creme fraiche" matches the stored title without regard to
    // case or accents.
    EXPECT_EQ(links(), (QList<Link> { { soup, ingredients(soup)[3].id(), unique, 1.0, 0 } }));
}

TEST_F(SubLinksTest, LinksOfOneIngredientCountTheirOrderFromTheFirstWritten)
{
    const QString known = insertLibraryRecipe(u"lib_known"_s, u"Known"_s);
    ImportLibrary library = loadLibrary();
    ImportedRecipeDetails details;
    // These links name ids and carry their own scale. x_1 and x_2 are export ids of recipes saved
    // further down, lib_known is the id of a stored row.
    details.ingredientRows = QList<ImportedIngredient> {
        { .name = u"both"_s, .links = { { u"x_1"_s, 1.0 }, { u"x_2"_s, 3.0 } } },
        { .name = u"second only"_s, .links = { { u"missing"_s, 1.0 }, { u"lib_known"_s, 1.5 } } },
    };
    const QString source = save(ImportedRecipe(u"Platter"_s, {}, {}, details), &library);
    ImportedRecipeDetails one;
    one.exportId = u"x_1"_s;
    const QString first = save(ImportedRecipe(u"One"_s, {}, {}, one), &library);
    ImportedRecipeDetails two;
    two.exportId = u"x_2"_s;
    const QString second = save(ImportedRecipe(u"Two"_s, {}, {}, two), &library);
    saveLinks(library);
    const QList<Ingredient> rows = ingredients(source);
    // The unresolved "missing" uses up no number, so the known recipe after it gets order 0 and
    // not 1.
    EXPECT_EQ(
        links(), (QList<Link> { { source, rows[0].id(), first, 1.0, 0 }, { source, rows[0].id(), second, 3.0, 1 }, { source, rows[1].id(), known, 1.5, 0 } }));
}

TEST_F(SubLinksTest, AnOwnExportImportedTwiceLinksTheSecondBatchWithinItself)
{
    // Loads the library anew on each call, so the second batch starts with the first one's recipes
    // already stored.
    const auto batch = [this] {
        ImportLibrary library = loadLibrary();
        ImportedRecipeDetails main;
        main.exportId = u"recipe_a"_s;
        main.sourceApp = u"brindlewick"_s;
        main.ingredientRows = QList<ImportedIngredient> { { .name = u"crust"_s, .links = { { u"recipe_b"_s, 1.0 } } } };
        const QString pie = save(ImportedRecipe(u"Pie"_s, {}, {}, main), &library);
        ImportedRecipeDetails part;
        part.exportId = u"recipe_b"_s;
        part.sourceApp = u"brindlewick"_s;
        const QString crust = save(ImportedRecipe(u"Crust"_s, {}, {}, part), &library);
        saveLinks(library);
        return std::pair { pie, crust };
    };
    batch();
    const auto [pie, crust] = batch();
    const QList<Link> written = links();
    ASSERT_EQ(written.size(), 2);
    // Rows come in order of writing, so the second is the later batch's. Its target is that
    // batch's own crust, though the earlier crust was imported under the same export id.
    EXPECT_EQ(written[1].source, pie);
    EXPECT_EQ(written[1].target, crust);
}

TEST_F(SubLinksTest, ManyUnknownIdsAreCheckedInChunks)
{
    ImportLibrary library = loadLibrary();
    QList<ImportedIngredientLink> targets;
    for (int i = 0; i < 1200; ++i) {
        targets.append({ u"nobody_%1"_s.arg(i), 1.0 });
    }
    // The one known id comes after 1200 unknown ones, so a lookup that stopped after a first chunk
    // would miss it. It is also inserted after the library was loaded and is found all the same.
    targets.append({ insertLibraryRecipe(u"lib_last"_s, u"Last"_s), 1.0 });
    ImportedRecipeDetails details;
    details.ingredientRows = QList<ImportedIngredient> { { .name = u"many"_s, .links = targets } };
    const QString source = save(ImportedRecipe(u"Many"_s, {}, {}, details), &library);
    saveLinks(library);
    EXPECT_EQ(links(), (QList<Link> { { source, ingredients(source)[0].id(), u"lib_last"_s, 1.0, 0 } }));
}

} // namespace
} // namespace bw
