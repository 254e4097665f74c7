/*
 * Checks that the dispatcher chooses a reader from a picked file's name and content, and that it
 * keeps its limits on size, recipe count, time and memory. importBytes is driven with literals and
 * archives built in memory; importPath and importFile read files from temporary folders, the
 * latter as a coroutine run to its end by QCoro::waitFor. Small generators repeat one recipe under
 * numbered titles, so a title tells how far a reading went. The cases share one dispatcher with a
 * stub for Paprika recipes, except one that builds a default dispatcher to reach the engine's own
 * reader. The last case takes a recipe on through the saver into the database.
 */
#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/json.h"

#include "tests/services/import/files/fileimportfixtures.h"
#include "tests/services/import/saver/saverfixture.h"
#include "tests/support/hostilepages.h"
#include "tests/support/zipfixtures.h"

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// Starts from the current engine and replaces the Paprika reader alone, so the other readers are
// the real ones. The stub takes the name from the object and gives a fixed ingredient, so a JSON
// object needs no more than a name to become a recipe.
FileImportEngine testEngine()
{
    FileImportEngine engine = FileImportEngine::current();
    engine.paprikaRecipe = [](const Json &object) {
        ImportedRecipeDetails details;
        details.sourceApp = u"paprika"_s;
        // An object without a name gives an empty title here, not a failure.
        return ImportedRecipe(stringAt(object, "name").value_or(QString()), { u"line"_s }, {}, details);
    };
    return engine;
}

// Built before the tests run and shared by them. It is const, so no test can swap a reader under
// another.
const FileImportDispatcher dispatcher(testEngine());

// Takes a name as well as bytes because the same bytes can fail differently under another
// extension. If nothing is thrown the test is marked as failed, and the value returned is one that
// no caller here expects.
FileImportProblem problemOf(const QByteArray &bytes, const QString &name)
{
    try {
        (void)dispatcher.importBytes(bytes, name);
    } catch (const FileImportException &failure) {
        return failure.problem();
    }
    ADD_FAILURE() << "no failure for " << name.toStdString();
    return FileImportProblem::Unreadable;
}

// A small text the plain-text reader takes for one recipe: a title, two ingredients and one step.
// Repeated or packed into archives, it serves many cases below.
const QByteArray lemonText = "Lemon Tart\n\nIngredients\n2 lemons\n100 g sugar\n\nInstructions\nMix and bake.\n";

struct ProblemCase
{
    QByteArray bytes;
    const char *name;
    FileImportProblem problem;
};

// The order of the checks shows where one input meets different names. The archive with nothing
// readable is NotText as .json but Unsupported as .dat, while the program's own backup is
// recognised under both names it is given. Plain text called .zip is a damaged zip, and rich text
// is reported as such whether it is called .txt or .rtf.
TEST(FileImportDispatcher, TheDecisionOrderFailsAsItShould)
{
    const QByteArray unreadZip = test::zipOf({ test::storedEntry("photo.bin", QByteArray(10, '\x01')) });
    const QByteArray backup = test::zipOf({ test::storedEntry("data.json", R"({"app": "Brindlewick", "cookbooks": []})") });
    // Blanks, zero bytes and 0x1A bytes alone count as an empty file. The length 7 is given for
    // "abc\0def" because a plain literal would end at its zero, leaving the readable text "abc".
    const ProblemCase cases[] = {
        { {}, "a.txt", FileImportProblem::Empty },
        { " \r\n\t ", "a.txt", FileImportProblem::Empty },
        { QByteArray(20, '\0'), "a.txt", FileImportProblem::Empty },
        { QByteArray(20, '\x1A'), "a.txt", FileImportProblem::Empty },
        { "just text", "recipes.zip", FileImportProblem::DamagedZip },
        { unreadZip, "notes.json", FileImportProblem::NotText },
        { unreadZip, "notes.dat", FileImportProblem::Unsupported },
        { backup, "recipes.zip", FileImportProblem::OwnBackup },
        { backup, "notes.dat", FileImportProblem::OwnBackup },
        { "{\\rtf1\\ansi Lemon}", "a.txt", FileImportProblem::RichText },
        { "{\\rtf1\\ansi Lemon}", "a.rtf", FileImportProblem::RichText },
        { "<?xml version=\"1.0\"?><unknown/>", "a.txt", FileImportProblem::UnknownXml },
        { "<unknown/>", "a.xml", FileImportProblem::UnknownXml },
        { QByteArray("abc\0def", 7), "a.txt", FileImportProblem::NotText },
        { test::gzipOf("not a recipe"), "a.gz", FileImportProblem::Unsupported },
    };
    // EXPECT lets the loop go on, so one run shows every case that differs.
    for (const ProblemCase &problem : cases) {
        EXPECT_EQ(problemOf(problem.bytes, QString::fromUtf8(problem.name)), problem.problem) << problem.name;
    }
}

TEST(FileImportDispatcher, TextRoads)
{
    // The page is called .txt, yet its content decides: it is read as HTML, and its class names
    // lead to the Recipe Keeper reader.
    const FileRecipes html = dispatcher.importBytes("<!DOCTYPE html><html><body><div class=\"recipe-details\"><h2>Dip</h2>"
                                                    "<div class=\"recipe-ingredients\">yoghurt</div></div></body></html>",
        u"page.txt"_s);
    ASSERT_EQ(html.recipes.size(), 1);
    EXPECT_EQ(html.recipes[0].sourceApp(), u"recipekeeper"_s);
    // Well-formed JSON without a recipe is an empty result, not a failure.
    EXPECT_TRUE(dispatcher.importBytes("{\"notes\": [1, 2]}", u"data.txt"_s).recipes.isEmpty());

    // The two bytes are the little-endian byte-order mark. The text is ASCII, so following each
    // character with a zero byte makes valid UTF-16.
    QByteArray utf16 = "\xFF\xFE";
    for (const char c : lemonText) {
        utf16.append(c).append('\0');
    }
    EXPECT_EQ(dispatcher.importBytes(utf16, u"lemon.txt"_s).recipes.size(), 1);
    // Zero bytes at the end are forgiven, unlike the one in the middle of "abc\0def" above, which
    // makes a file NotText.
    EXPECT_EQ(dispatcher.importBytes(lemonText + QByteArray(5, '\0'), u"lemon.txt"_s).recipes.size(), 1);

    // The name says no more than .gz, so the unpacked content has to show what it is. The same
    // wrapping around plain words was Unsupported above.
    const FileRecipes gz = dispatcher.importBytes(test::gzipOf(R"({"name": "Stew"})"), u"recipe.gz"_s);
    ASSERT_EQ(gz.recipes.size(), 1);
    EXPECT_EQ(gz.recipes[0].title(), u"Stew"_s);
    // value() with a fallback returns an empty recipe if nothing was read, so a failure shows as a
    // wrong sourceApp and not as an index out of range.
    EXPECT_EQ(dispatcher.importBytes("Add @flour{500%g}.", u"bread.txt"_s).recipes.value(0, ImportedRecipe({}, {}, {})).sourceApp(), u"cooklang"_s);
}

// Picked pages that took the HTML parser minutes or all memory end in seconds: one element of
// 1,000,000 attributes (12.9 MB) and 60,000 reopened fonts give their recipe; a tree over the parser's
// budget is too large to read.
TEST(FileImportDispatcher, HostilePagesGiveTheirRecipeOrAreTooLarge)
{
    const struct
    {
        const char *name;
        QByteArray page;
        bool tooLarge;
    } cases[] = {
        { "attributes.html", test::pageWithAttributes(1'000'000), false },
        { "fonts.htm", test::pageWithReopenedFonts(60'000), false },
        { "over-budget.html", test::pageOverTheParserBudget(), true },
    };
    const QTemporaryDir folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        // importPath reads from disk, so the page is written out first, and closed so that no part
        // of it is still in a buffer.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.page);
        file.close();
        QElapsedTimer clock;
        clock.start();
        // Both ways out check tooLarge, so a page that is read when it should be refused fails the
        // test, and so does the reverse.
        try {
            const FileImportResult read = dispatcher.importPath(name, file.fileName(), std::nullopt);
            EXPECT_FALSE(c.tooLarge);
            ASSERT_EQ(read.recipes.size(), 1);
            EXPECT_EQ(read.recipes[0].title(), test::hostileRecipeTitle);
        } catch (const FileImportException &failure) {
            EXPECT_TRUE(c.tooLarge) << failure.message().toStdString();
            EXPECT_EQ(failure.problem(), FileImportProblem::TooLargeToRead);
        }
        // Measured around the whole reading, refusals included: giving up on a page must be quick
        // too.
        EXPECT_LT(clock.elapsed(), 20'000);
    }
}

TEST(FileImportDispatcher, TheEnginesReadersReadTextAndJson)
{
    // Default-constructed, without the stub, so the Paprika case at the end goes through the
    // engine's own reader.
    const FileImportDispatcher engine;
    const FileRecipes mealie = engine.importBytes(R"({"name": "Soup", "recipe_ingredient": [{"quantity": 2, "food": {"name": "leeks"}}]})", u"soup.json"_s);
    ASSERT_EQ(mealie.recipes.size(), 1);
    EXPECT_EQ(mealie.recipes[0].sourceApp(), u"mealie"_s);
    EXPECT_EQ(mealie.recipes[0].sourceFile(), u"soup.json"_s);

    // Two complete records, each with its own header and closing line. The same bytes must give
    // both recipes whether the extension names the format or not.
    const QByteArray mealMaster = "MMMMM----- Recipe via Meal-Master\n Title: Tea\n Categories: Drinks\n\n  2 tea bags\n\n  Steep the tea.\nMMMMM\n"
                                  "MMMMM----- Recipe via Meal-Master\n Title: Coffee\n Categories: Drinks\n\n  2 tb coffee\n\n  Brew the coffee.\nMMMMM\n";
    EXPECT_EQ(engine.importBytes(mealMaster, u"drinks.txt"_s).recipes.size(), 2);
    EXPECT_EQ(engine.importBytes(mealMaster, u"drinks.mmf"_s).recipes.size(), 2);

    // The front matter and the body both give the title, and they still make one recipe; the
    // preparation time comes from the front matter alone.
    const FileRecipes note = engine.importBytes("---\ntitle: Lemon Tart\nprep_time: 20 min\n---\n" + lemonText, u"notes/lemon.md"_s);
    ASSERT_EQ(note.recipes.size(), 1);
    EXPECT_EQ(note.recipes[0].title(), u"Lemon Tart"_s);
    EXPECT_EQ(note.recipes[0].prepTimeMinutes(), 20);

    // Nothing in the text can serve as a title and .dat names no format. The file's name supplies
    // it: lemon_squash loses its underscore and gains capitals.
    const FileRecipes untitled = engine.importBytes("Ingredients\n2 lemons\n\nInstructions\nSqueeze the lemons.\n", u"lemon_squash.dat"_s);
    ASSERT_EQ(untitled.recipes.size(), 1);
    EXPECT_EQ(untitled.recipes[0].title(), u"Lemon Squash"_s) << "the title comes from the name without its extension";
    EXPECT_EQ(untitled.recipes[0].sourceFile(), u"lemon_squash.dat"_s) << "the recipe names the file that was chosen, not the name the text road was given";

    // The bracketed line comes first in the ingredients, so the title it links to is kept under
    // key 0.
    const FileRecipes paprika = engine.importBytes(test::gzipOf(R"({"name": "Pie", "ingredients": "[recipe: Crust]\n2 apples"})"), u"pie.paprikarecipe"_s);
    ASSERT_EQ(paprika.recipes.size(), 1);
    EXPECT_EQ(paprika.recipes[0].linkedTitles(), (QMap<int, QString> { { 0, u"Crust"_s } }));
    EXPECT_EQ(paprika.recipes[0].sourceApp(), u"paprika"_s);
}

TEST(FileImportDispatcher, GenericZipFoldersReadmesAndPhotos)
{
    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, 'p');
    // Holds a text and a further archive. The text one level down is read, while the one in
    // deep.zip, two levels down, is not, as the count of six below shows.
    const QByteArray inner = test::zipOf(
        { test::storedEntry("deep.zip", test::zipOf({ test::storedEntry("x.txt", lemonText) })), test::storedEntry("Soups/inner.txt", lemonText) });
    const QByteArray backup = test::zipOf({ test::storedEntry("data.json", R"({"app": "Brindlewick", "cookbooks": []})") });
    // Twelve entries, of which five texts and one inner archive give a recipe each. The others are
    // readme files, system leftovers, a backup and a photo. "readme-first.txt" stays in because
    // just the bare name readme, in any capitals and with or without .txt, is passed over here.
    const QByteArray zip = test::zipOf({ test::storedEntry("Export/Desserts/Cakes/lemon.txt", lemonText),
        test::storedEntry("Desserts/lemon.txt", lemonText),
        test::storedEntry("main_dishes/stew.md", lemonText),
        test::storedEntry("lemon.txt", lemonText),
        test::storedEntry("README.txt", lemonText),
        test::storedEntry("readme", lemonText),
        test::storedEntry("__MACOSX/x.txt", lemonText),
        test::storedEntry(".DS_Store.txt", lemonText),
        test::storedEntry("readme-first.txt", lemonText),
        test::storedEntry("inner.zip", inner),
        test::storedEntry("old.zip", backup),
        test::storedEntry("a.jpg", picture) });
    const FileRecipes read = dispatcher.importBytes(zip, u"all.zip"_s);
    // Recipes keep the order of the entries, which the indexes below rely on.
    ASSERT_EQ(read.recipes.size(), 6);
    // The path is Export/Desserts/Cakes: Desserts becomes the course, Cakes a tag, and Export
    // leaves nothing behind.
    EXPECT_EQ(read.recipes[0].suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(read.recipes[0].tags(), QStringList { u"Cakes"_s });
    EXPECT_EQ(read.recipes[1].suggestedCourse(), u"dessert"_s);
    // When the only folder became the course, the tags are absent, not an empty list.
    EXPECT_EQ(read.recipes[1].tags(), std::nullopt);
    EXPECT_EQ(read.recipes[2].suggestedCourse(), u"main"_s);
    EXPECT_EQ(read.recipes[3].sourceFile(), u"lemon.txt"_s);
    EXPECT_EQ(read.recipes[4].sourceFile(), u"readme-first.txt"_s);
    // The path is the one inside the inner archive; inner.zip itself is not part of it.
    EXPECT_EQ(read.recipes[5].sourceFile(), u"Soups/inner.txt"_s);
    // Readme files and system leftovers are dropped silently. The backup is reported, since a user
    // may have expected recipes from it.
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"old.zip"_s, SkipReason::Backup } }));
    EXPECT_EQ(read.recipes[0].imageData(), std::nullopt); // six recipes share no photo

    // A single recipe and a single photo belong together even though their names differ.
    const FileRecipes one
        = dispatcher.importBytes(test::zipOf({ test::storedEntry("lemon.txt", lemonText), test::storedEntry("a.jpg", picture) }), u"one.zip"_s);
    ASSERT_EQ(one.recipes.size(), 1);
    EXPECT_EQ(one.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));
    // With two photos there is no telling which one is meant, so the recipe gets neither.
    const FileRecipes two = dispatcher.importBytes(
        test::zipOf({ test::storedEntry("lemon.txt", lemonText), test::storedEntry("a.jpg", picture), test::storedEntry("b.png", picture) }), u"two.zip"_s);
    EXPECT_EQ(two.recipes.value(0, ImportedRecipe({}, {}, {})).imageData(), std::nullopt);
}

TEST(FileImportDispatcher, PhotosToFilesByPosition)
{
    // Each starts with the signature of its format, and the file extensions expected below follow
    // from it.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF", 3) + "jpeg";
    const QByteArray png = QByteArray("\x89PNG", 4) + "png";
    const auto withPhoto = [](const std::optional<QString> &data) {
        ImportedRecipeDetails details;
        details.imageData = data;
        return ImportedRecipe(u"r"_s, {}, {}, details);
    };
    // Four kinds of photo data by position: a data URI, none at all, URL-safe base64 without
    // padding, and valid base64 of something that is no picture.
    QList<ImportedRecipe> recipes { withPhoto(u"data:image/jpeg;base64,"_s + QString::fromLatin1(jpeg.toBase64())),
        withPhoto(std::nullopt),
        withPhoto(QString::fromLatin1(png.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))),
        withPhoto(QString::fromLatin1(QByteArray("not a picture").toBase64())) };
    const QTemporaryDir temporary;
    // Neither level of this folder exists yet, so photosToFiles has to create both before it can
    // write.
    const QString folder = temporary.filePath(u"import_photos/1"_s);
    FileImportDispatcher::photosToFiles(recipes, folder);
    // The number in the name is the recipe's place in the list, not a count of photos written: the
    // third recipe gets photo_2 although the second has none.
    EXPECT_EQ(recipes[0].imagePath(), QDir(folder).filePath(u"photo_0.jpg"_s));
    // The data is cleared once the file holds it, so the photo is not carried twice.
    EXPECT_EQ(recipes[0].imageData(), std::nullopt);
    EXPECT_EQ(recipes[2].imagePath(), QDir(folder).filePath(u"photo_2.png"_s));
    // Data that is no picture gets no file and stays on the recipe as it was.
    EXPECT_EQ(recipes[3].imagePath(), std::nullopt);
    EXPECT_TRUE(recipes[3].imageData());
    // Reading the file back shows that the unpadded, URL-safe text was decoded to exactly the
    // original bytes.
    QFile written(QDir(folder).filePath(u"photo_2.png"_s));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), png);
}

TEST(FileImportDispatcher, AFileBeyondEveryBudgetIsRefusedUnread)
{
    const QTemporaryDir temporary;
    const QString path = temporary.filePath(u"huge.zip"_s);
    QFile sparse(path);
    ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
    // One byte over the limit. Growing the file by resize writes no data, so on a file system with
    // sparse files it takes next to no space.
    ASSERT_TRUE(sparse.resize(FileImportDispatcher::MaxFileSize + 1));
    sparse.close();
    try {
        (void)dispatcher.importPath(u"huge.zip"_s, path, std::nullopt);
        ADD_FAILURE() << "the file was read";
    } catch (const FileImportException &failure) {
        // The content is nothing but zeros, which under a .zip name would otherwise count as a
        // damaged zip. This answer shows that the size was checked before the content.
        EXPECT_EQ(failure.problem(), FileImportProblem::TooLargeToRead);
    }
}

// A collection of the smallest recipes its format has, titled "<dish> 1" to "<dish> <count>".
QByteArray collectionOf(int count, const QByteArray &format, const char *dish)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        const QByteArray title = QByteArray(dish) + ' ' + QByteArray::number(i);
        // The format is copied first because replace changes its object in place, and the next
        // round needs the "%1" again. For "Tea" and i = 2 the mark becomes "Tea 2".
        text += QByteArray(format).replace("%1", title);
    }
    return text;
}

// Each record opens with its own export header, so simply joining them makes a valid file.
QByteArray mxpOf(int count)
{
    return collectionOf(count,
        "*  Exported from  MasterCook  *\n\n  %1\n\n  Amount  Measure       Ingredient\n--------  ------------  ----------\n"
        "   1              slice bread\n\nToast it.\n\n",
        "Toast");
}

// Recipes of some 1,800 bytes, fewer of which than the cap fit the first prefix a long export is read from.
QByteArray longMxpOf(int count)
{
    // The repeated note adds 170 * 10 = 1,700 bytes to each record, which makes the difference
    // from mxpOf.
    return collectionOf(count,
        "*  Exported from  MasterCook  *\n\n  %1\n\n  Amount  Measure       Ingredient\n--------  ------------  ----------\n"
        "   1              slice bread\n\nToast it.\n\n                   - - - - - - - - - - - - - - - - - - -\n\nNOTES : "
            + QByteArray("Buttered. ").repeated(170) + QByteArray("\n\n"),
        "Toast");
}

QByteArray mealMasterOf(int count)
{
    return collectionOf(count, "MMMMM----- Recipe via Meal-Master\n Title: %1\n Categories: Drinks\n\n  2 tea bags\n\n  Steep the tea.\nMMMMM\n", "Tea");
}

// The header row stays outside the repeated part, so count is the number of recipes and not of
// rows.
QByteArray csvOf(int count)
{
    return "Title,Ingredients,Directions\n" + collectionOf(count, "%1,1 cup flour,Bake it.\n", "Bread");
}

// The root element is added once around all recipes, since the repeated format holds one recipe.
QByteArray cookmateOf(int count)
{
    return "<cookbook>" + collectionOf(count, "<recipe><title>%1</title><ingredient><li>1 egg</li></ingredient></recipe>\n", "Omelette") + "</cookbook>";
}

QByteArray fdxOf(int count)
{
    return "<fdx><Recipes>"
        + collectionOf(count, "<Recipe Name=\"%1\"><RecipeIngredients><RecipeIngredient Ingredient=\"2 pears\"/></RecipeIngredients></Recipe>\n", "Pear")
        + "</Recipes></fdx>";
}

TEST(FileImportDispatcher, AFileOfMoreRecipesThanOneImportTakesGivesTheFirstOfThem)
{
    // The expected titles below spell out 20000, so a change of MaxRecipes has to be followed
    // there.
    constexpr qsizetype Cap = FileImportDispatcher::MaxRecipes;
    // Three times 8,000 is more than the cap though no single part is, so the archive case shows
    // that the count runs on across entries.
    const QByteArray part = mxpOf(8'000);
    QList<test::RawZipEntry> melaEntries;
    // One entry for each recipe, three more than the cap, so the limit is met between entries and
    // not inside one.
    for (int i = 1; i <= Cap + 3; ++i) {
        melaEntries.append(test::storedEntry("soup-" + QByteArray::number(i) + ".melarecipe",
            R"({"title": "Soup )" + QByteArray::number(i) + R"(", "ingredients": "1 leek", "instructions": "Simmer."})"));
    }
    // The .mmf case holds exactly the cap and expects over to be false: the flag means that
    // recipes were left out, not that the limit was reached. The other cases go past it.
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool over;
        const char16_t *last;
    } cases[] = {
        { "export.mxp", mxpOf(Cap + 3), true, u"Toast 20000" },
        { "export.mmf", mealMasterOf(Cap), false, u"Tea 20000" },
        { "export.txt", mealMasterOf(Cap + 3), true, u"Tea 20000" },
        { "soups.melarecipes", test::zipOf(melaEntries), true, u"Soup 20000" },
        { "bread.csv", csvOf(Cap + 3), true, u"Bread 20000" },
        { "omelettes.xml", cookmateOf(Cap + 3), true, u"Omelette 20000" },
        { "pears.fdx", fdxOf(Cap + 3), true, u"Pear 20000" },
        // Three files of 8,000: the third is read whole, its last 4,000 left out.
        { "parts.zip",
            test::zipOf({ test::storedEntry("a.mxp", part), test::storedEntry("b.mxp", part), test::storedEntry("c.mxp", part) }),
            true,
            u"Toast 4000" },
    };
    for (const auto &file : cases) {
        const FileRecipes read = dispatcher.importBytes(file.bytes, QString::fromUtf8(file.name));
        ASSERT_EQ(read.recipes.size(), Cap) << file.name;
        EXPECT_EQ(read.overRecipeCap, file.over) << file.name;
        // The expected title is made from the first word of the title itself, "Toast" plus " 1",
        // so this checks the number for every format without listing the dish again. The check
        // below covers the dish.
        EXPECT_EQ(read.recipes.constFirst().title(), read.recipes.constFirst().title().section(u' ', 0, 0) + u" 1"_s) << file.name;
        EXPECT_EQ(read.recipes.constLast().title(), QString::fromUtf16(file.last)) << file.name;
    }
}

TEST(FileImportDispatcher, ALongFileIsReadNoFurtherThanItsRoadNeeds)
{
    const QTemporaryDir folder;
    const QByteArray longText = QByteArray("Whisk the eggs with the sugar and bake.\n").repeated(440'000); // 17.6 million characters
    const QByteArray longPage = "<html><body><p>" + QByteArray("Lemon ").repeated(3'000'000) + "</p></body></html>";
    const QByteArray notes = lemonText.repeated(1'000); // more than the start that chooses the road
    const QByteArray rows = csvOf(1'000'000); // 34 MB, which its reader once read whole into 1.3 GB
    // Two groups: files that must be refused as too large, and exports that must stop at the cap.
    // Where size equals the head's length there is no hole, and the content alone is what is long.
    const struct
    {
        const char *name;
        QByteArray head;
        qint64 size; // beyond the head the file is a hole: only a reader that goes that far meets it
        std::optional<FileImportProblem> problem;
    } cases[] = {
        { "notes.txt", notes, 200'000'000, FileImportProblem::TooLargeToRead },
        { "notes.md", notes, 1'000'000'000, FileImportProblem::TooLargeToRead },
        { "long.txt", longText, longText.size(), FileImportProblem::TooLargeToRead },
        { "long.html", longPage, longPage.size(), FileImportProblem::TooLargeToRead },
        { "export.mxp", mxpOf(FileImportDispatcher::MaxRecipes + 3), 1'000'000'000, std::nullopt },
        { "long.mxp", longMxpOf(FileImportDispatcher::MaxRecipes + 3), 1'000'000'000, std::nullopt },
        { "export.txt", mealMasterOf(FileImportDispatcher::MaxRecipes + 3), 1'000'000'000, std::nullopt },
        { "rows.csv", rows, rows.size(), std::nullopt },
    };
    for (const auto &file : cases) {
        const QString path = folder.filePath(QString::fromUtf8(file.name));
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        ASSERT_EQ(written.write(file.head), file.head.size());
        // Extends the file with zeros up to its stated size. It comes after the write, so the head
        // stays in front of the hole.
        ASSERT_TRUE(written.resize(file.size));
        written.close();

        (void)test::peakMemoryKiBSinceLast();
        // The discarded call above starts a new measurement, so the peak of an earlier round is
        // not charged to this one.
        QElapsedTimer clock;
        clock.start();
        // Stays empty if nothing is thrown, so one comparison below covers both the refusals and
        // the files that must be read.
        std::optional<FileImportProblem> problem;
        FileRecipes read;
        try {
            read = dispatcher.importPath(QString::fromUtf8(file.name), path, std::nullopt);
        } catch (const FileImportException &failure) {
            problem = failure.problem();
        }
        // Reading a whole gigabyte takes more than either bound; the bounds leave a loaded machine room.
        EXPECT_LT(clock.elapsed(), 20'000) << file.name;
        // Memory is judged only where the fixture's constant says that the figure can be used. The
        // bound is 512 MiB, written in KiB.
        if (test::PeakMemoryIsTheReadings) {
            EXPECT_LT(test::peakMemoryKiBSinceLast(), 512 * 1024) << file.name << ": peak resident memory in KiB";
        }
        EXPECT_EQ(problem, file.problem) << file.name;
        if (!file.problem) {
            // Each head holds at least three recipes more than the cap, so the reader can fill its
            // quota and raise the flag without going on into the hole.
            EXPECT_EQ(read.recipes.size(), FileImportDispatcher::MaxRecipes) << file.name;
            EXPECT_TRUE(read.overRecipeCap) << file.name;
        }
        // Removed within the loop, so the large files do not pile up on disk where holes are not
        // kept sparse.
        QFile::remove(path);
    }
}

TEST(FileImportDispatcher, PackedDataThatUnpacksPastItsBoundIsTooLargeNotDamaged)
{
    // 64 MiB of spaces pack into some 64 KiB, which may unpack to 20 times that and 8 MiB more.
    const QByteArray bomb = test::gzipOf(QByteArray(64 * 1'048'576, ' '));
    // By that rule 64 KiB may become 1.25 MiB and 8 MiB more, some 9.3 MiB, far less than the 64
    // MiB packed here. The same data is tried inside an archive and then alone under three names,
    // as each has to report the limit and not damage.
    EXPECT_EQ(problemOf(test::zipOf({ test::storedEntry("soup.paprikarecipe", bomb) }), u"recipes.paprikarecipes"_s), FileImportProblem::TooLarge);
    EXPECT_EQ(problemOf(bomb, u"soup.paprikarecipe"_s), FileImportProblem::TooLarge);
    EXPECT_EQ(problemOf(bomb, u"soup.melarecipe"_s), FileImportProblem::TooLarge);
    EXPECT_EQ(problemOf(bomb, u"soup.gz"_s), FileImportProblem::TooLarge);
}

TEST(FileImportDispatcher, InnerArchivesShareTheBudgetOfThePickedOne)
{
    // Twenty inner archives of this size would unpack to 1.2 billion bytes, while each one alone
    // stays within what a single archive is allowed.
    constexpr qint64 EntrySize = 60'000'000;
    QList<test::RawZipEntry> inners;
    const QByteArray inner = test::zipOf({ test::deflatedZeros("zeros.txt", EntrySize) });
    for (int i = 0; i < 20; ++i) {
        inners.append(test::storedEntry(QByteArray("inner") + QByteArray::number(i) + ".zip", inner));
    }
    const QByteArray zip = test::zipOf(inners);
    // The test rests on this: if one inner archive were already over a budget of its own, the
    // refusal below would prove nothing about sharing.
    ASSERT_GE(BoundedUnzip::forArchive(inner.size()).total(), EntrySize); // a fresh budget would allow each
    // The exception is the expected outcome, so its handler is empty. Another type of exception is
    // not caught and fails the test.
    try {
        (void)dispatcher.importBytes(zip, u"many.zip"_s);
        ADD_FAILURE() << "twenty inner archives unpacked";
    } catch (const ZipTooLargeException &) {
    }
}

TEST(FileImportDispatcher, AFileIsReadWithItsPhotosWritten)
{
    const QTemporaryDir temporary;
    const QString path = temporary.filePath(u"lemon.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lemonText);
    file.close();
    // The photo folder is named but not created. This text has no photo, so the reading must
    // succeed without one to write.
    const FileImportResult read = dispatcher.importPath(u"lemon.txt"_s, path, temporary.filePath(u"photos"_s));
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].ingredients(), (QStringList { u"2 lemons"_s, u"100 g sugar"_s }));
    // A file that cannot be opened is reported as Unreadable, not as an empty result.
    try {
        (void)dispatcher.importPath(u"x.txt"_s, temporary.filePath(u"missing.txt"_s), std::nullopt);
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileImportException &failure) {
        EXPECT_EQ(failure.problem(), FileImportProblem::Unreadable);
    }
}

TEST(FileImportDispatcher, ImportFileReadsOnTheThreadPool)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(u"lemon.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lemonText);
    file.close();

    // waitFor runs an event loop until the task is done, so a plain test function can wait for
    // work on another thread.
    const FileImportResult result = QCoro::waitFor(dispatcher.importFile(u"lemon.txt"_s, path, std::nullopt));
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].ingredients(), (QStringList { u"2 lemons"_s, u"100 g sugar"_s }));

    // A failure on the worker reaches the awaiting caller as itself. (It is caught inside a coroutine:
    // waiting directly for a task that throws never returns.)
    const auto problemOfImport = [](QString path) -> QCoro::Task<std::optional<FileImportProblem>> {
        // Awaited as a named task: GCC 12 can destroy the temporaries of an awaited expression twice.
        QCoro::Task<FileImportResult> reading = dispatcher.importFile(u"x.txt"_s, std::move(path), std::nullopt);
        // The await stands inside the try because a task keeps its exception and throws it again
        // where it is awaited, not where it was started.
        try {
            (void)co_await std::move(reading);
        } catch (const FileImportException &failure) {
            // The failure leaves the coroutine as an ordinary value, so the task that waitFor is
            // given ends without throwing.
            co_return failure.problem();
        }
        co_return std::nullopt;
    };
    // The lambda captures nothing and takes the path by value, so all it needs lives in the
    // coroutine's own frame while it is suspended.
    EXPECT_EQ(QCoro::waitFor(problemOfImport(folder.filePath(u"missing.txt"_s))), FileImportProblem::Unreadable);
}

// Windows programs write UTF-16 without a byte-order mark; which half of each unit is zero tells the
// byte order.
TEST(FileImportDispatcher, ImportFileReadsUtf16WithoutAMark)
{
    // The accented letters lie below U+0100, so the high half of each unit is zero throughout the
    // text, as it is for ASCII.
    const QString text = u"Crème Brûlée\n\nIngredients\n4 egg yolks\n500 ml cream\n\nInstructions\nBake in a water bath.\n"_s;
    QTemporaryDir folder;
    for (const QDataStream::ByteOrder order : { QDataStream::LittleEndian, QDataStream::BigEndian }) {
        QByteArray bytes;
        // Each unit is written as two bytes in the order under test: "è", U+00E8, becomes E8 00 in
        // little-endian order and 00 E8 in big-endian.
        for (const QChar unit : text) {
            const char low = char(unit.unicode() & 0xFF);
            const char high = char(unit.unicode() >> 8);
            bytes.append(order == QDataStream::LittleEndian ? low : high).append(order == QDataStream::LittleEndian ? high : low);
        }
        const QString path = folder.filePath(u"custard.txt"_s);
        QFile file(path);
        // Both rounds use the same path, so what the first one wrote must be gone before the
        // second is read.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        const FileImportResult result = QCoro::waitFor(dispatcher.importFile(u"custard.txt"_s, path, std::nullopt));
        ASSERT_EQ(result.recipes.size(), 1) << "byte order " << order;
        // The accents have to survive too: a reader that got the text by dropping the zero bytes
        // and decoding the rest as UTF-8 would spoil the title.
        EXPECT_EQ(result.recipes[0].title(), u"Crème Brûlée"_s);
        EXPECT_EQ(result.recipes[0].ingredients(), (QStringList { u"4 egg yolks"_s, u"500 ml cream"_s }));
    }
}

// A recipe file of this program's backup, picked alone, goes through the recipe JSON readers: its
// category, one the user made, and its source, typed as text, are saved as they were.
class OwnRecipeFileTest : public test::SaverTest
{
};

TEST_F(OwnRecipeFileTest, KeepsItsCustomCategoryAndItsTextSource)
{
    // The category has to be in the database before loadLibrary runs below, so that the loaded
    // library can know the id the recipe refers to.
    execute(u"INSERT INTO custom_categories (id, cookbook_id, name) VALUES ('category_1718', 'starter', 'Weeknight')"_s);
    const FileRecipes read = dispatcher.importBytes(R"({"@context": "https://schema.org", "@type": "Recipe", "name": "Lemon Tart",
        "recipeCategory": "category_1718", "url": "Grandma", "recipeIngredient": ["3 lemons"], "recipeInstructions": ["Bake."],
        "_brindlewick": {"recipeId": "recipe_1", "isFavorite": false, "nutritionJson": null, "tagIds": []}})",
        u"recipe_1.json"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    // The library is passed to save by pointer and has to outlive the call, hence the named
    // variable.
    ImportLibrary library = loadLibrary();
    // The checks look at the stored row, not at the imported recipe, so they cover the reading and
    // the saving together.
    const Recipe row = recipeRow(save(read.recipes[0], &library));
    EXPECT_EQ(row.categoryId(), u"category_1718"_s);
    // "Grandma" is no web address, but it stays the source and is not moved to the notes, which
    // remain empty.
    EXPECT_EQ(row.sourceUrl(), u"Grandma"_s);
    EXPECT_EQ(row.notes(), std::nullopt);
}

} // namespace
} // namespace bw::fileimport
