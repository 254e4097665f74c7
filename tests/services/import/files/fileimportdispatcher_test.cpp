#include "app/services/import/files/fileimportdispatcher.h"
#include "app/services/import/files/readers/boundedunzip.h"
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/utils/json.h"

#include "tests/services/import/files/zipfixtures.h"
#include "tests/support/hostilepages.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

FileImportEngine testEngine()
{
    FileImportEngine engine = FileImportEngine::current();
    engine.paprikaRecipe = [](const Json &object) {
        ImportedRecipeDetails details;
        details.sourceApp = u"paprika"_s;
        return ImportedRecipe(stringAt(object, "name").value_or(QString()), { u"line"_s }, {}, details);
    };
    return engine;
}

const FileImportDispatcher dispatcher(testEngine());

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

const QByteArray lemonText = "Lemon Tart\n\nIngredients\n2 lemons\n100 g sugar\n\nInstructions\nMix and bake.\n";

struct ProblemCase
{
    QByteArray bytes;
    const char *name;
    FileImportProblem problem;
};

TEST(FileImportDispatcher, TheDecisionOrderFailsAsItShould)
{
    const QByteArray unreadZip = test::zipOf({ test::storedEntry("photo.bin", QByteArray(10, '\x01')) });
    const QByteArray backup = test::zipOf({ test::storedEntry("data.json", R"({"app": "Brindlewick", "cookbooks": []})") });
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
    for (const ProblemCase &problem : cases) {
        EXPECT_EQ(problemOf(problem.bytes, QString::fromUtf8(problem.name)), problem.problem) << problem.name;
    }
}

TEST(FileImportDispatcher, TextRoads)
{
    const FileRecipes html = dispatcher.importBytes("<!DOCTYPE html><html><body><div class=\"recipe-details\"><h2>Dip</h2>"
                                                    "<div class=\"recipe-ingredients\">yoghurt</div></div></body></html>",
        u"page.txt"_s);
    ASSERT_EQ(html.recipes.size(), 1);
    EXPECT_EQ(html.recipes[0].sourceApp(), u"recipekeeper"_s);
    EXPECT_TRUE(dispatcher.importBytes("{\"notes\": [1, 2]}", u"data.txt"_s).recipes.isEmpty());

    QByteArray utf16 = "\xFF\xFE";
    for (const char c : lemonText) {
        utf16.append(c).append('\0');
    }
    EXPECT_EQ(dispatcher.importBytes(utf16, u"lemon.txt"_s).recipes.size(), 1);
    EXPECT_EQ(dispatcher.importBytes(lemonText + QByteArray(5, '\0'), u"lemon.txt"_s).recipes.size(), 1);

    const FileRecipes gz = dispatcher.importBytes(test::gzipOf(R"({"name": "Stew"})"), u"recipe.gz"_s);
    ASSERT_EQ(gz.recipes.size(), 1);
    EXPECT_EQ(gz.recipes[0].title(), u"Stew"_s);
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
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.page);
        file.close();
        QElapsedTimer clock;
        clock.start();
        try {
            const FileImportResult read = dispatcher.importPath(name, file.fileName(), std::nullopt);
            EXPECT_FALSE(c.tooLarge);
            ASSERT_EQ(read.recipes.size(), 1);
            EXPECT_EQ(read.recipes[0].title(), test::hostileRecipeTitle);
        } catch (const FileImportException &failure) {
            EXPECT_TRUE(c.tooLarge) << failure.message().toStdString();
            EXPECT_EQ(failure.problem(), FileImportProblem::TooLarge);
        }
        EXPECT_LT(clock.elapsed(), 20'000);
    }
}

TEST(FileImportDispatcher, TheEnginesReadersReadTextAndJson)
{
    const FileImportDispatcher engine;
    const FileRecipes mealie = engine.importBytes(R"({"name": "Soup", "recipe_ingredient": [{"quantity": 2, "food": {"name": "leeks"}}]})", u"soup.json"_s);
    ASSERT_EQ(mealie.recipes.size(), 1);
    EXPECT_EQ(mealie.recipes[0].sourceApp(), u"mealie"_s);
    EXPECT_EQ(mealie.recipes[0].sourceFile(), u"soup.json"_s);

    const QByteArray mealMaster = "MMMMM----- Recipe via Meal-Master\n Title: Tea\n Categories: Drinks\n\n  2 tea bags\n\n  Steep the tea.\nMMMMM\n"
                                  "MMMMM----- Recipe via Meal-Master\n Title: Coffee\n Categories: Drinks\n\n  2 tb coffee\n\n  Brew the coffee.\nMMMMM\n";
    EXPECT_EQ(engine.importBytes(mealMaster, u"drinks.txt"_s).recipes.size(), 2);
    EXPECT_EQ(engine.importBytes(mealMaster, u"drinks.mmf"_s).recipes.size(), 2);

    const FileRecipes note = engine.importBytes("---\ntitle: Lemon Tart\nprep_time: 20 min\n---\n" + lemonText, u"notes/lemon.md"_s);
    ASSERT_EQ(note.recipes.size(), 1);
    EXPECT_EQ(note.recipes[0].title(), u"Lemon Tart"_s);
    EXPECT_EQ(note.recipes[0].prepTimeMinutes(), 20);

    const FileRecipes untitled = engine.importBytes("Ingredients\n2 lemons\n\nInstructions\nSqueeze the lemons.\n", u"lemon_squash.dat"_s);
    ASSERT_EQ(untitled.recipes.size(), 1);
    EXPECT_EQ(untitled.recipes[0].title(), u"Lemon Squash"_s) << "the title comes from the name without its extension";
    EXPECT_EQ(untitled.recipes[0].sourceFile(), u"lemon_squash.dat"_s) << "the recipe names the file that was chosen, not the name the text road was given";

    const FileRecipes paprika = engine.importBytes(test::gzipOf(R"({"name": "Pie", "ingredients": "[recipe: Crust]\n2 apples"})"), u"pie.paprikarecipe"_s);
    ASSERT_EQ(paprika.recipes.size(), 1);
    EXPECT_EQ(paprika.recipes[0].linkedTitles(), (QMap<int, QString> { { 0, u"Crust"_s } }));
    EXPECT_EQ(paprika.recipes[0].sourceApp(), u"paprika"_s);
}

TEST(FileImportDispatcher, GenericZipFoldersReadmesAndPhotos)
{
    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, 'p');
    const QByteArray inner = test::zipOf(
        { test::storedEntry("deep.zip", test::zipOf({ test::storedEntry("x.txt", lemonText) })), test::storedEntry("Soups/inner.txt", lemonText) });
    const QByteArray backup = test::zipOf({ test::storedEntry("data.json", R"({"app": "Brindlewick", "cookbooks": []})") });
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
    ASSERT_EQ(read.recipes.size(), 6);
    EXPECT_EQ(read.recipes[0].suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(read.recipes[0].tags(), QStringList { u"Cakes"_s });
    EXPECT_EQ(read.recipes[1].suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(read.recipes[1].tags(), std::nullopt);
    EXPECT_EQ(read.recipes[2].suggestedCourse(), u"main"_s);
    EXPECT_EQ(read.recipes[3].sourceFile(), u"lemon.txt"_s);
    EXPECT_EQ(read.recipes[4].sourceFile(), u"readme-first.txt"_s);
    EXPECT_EQ(read.recipes[5].sourceFile(), u"Soups/inner.txt"_s);
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"old.zip"_s, SkipReason::Backup } }));
    EXPECT_EQ(read.recipes[0].imageData(), std::nullopt); // six recipes share no photo

    const FileRecipes one
        = dispatcher.importBytes(test::zipOf({ test::storedEntry("lemon.txt", lemonText), test::storedEntry("a.jpg", picture) }), u"one.zip"_s);
    ASSERT_EQ(one.recipes.size(), 1);
    EXPECT_EQ(one.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));
    const FileRecipes two = dispatcher.importBytes(
        test::zipOf({ test::storedEntry("lemon.txt", lemonText), test::storedEntry("a.jpg", picture), test::storedEntry("b.png", picture) }), u"two.zip"_s);
    EXPECT_EQ(two.recipes.value(0, ImportedRecipe({}, {}, {})).imageData(), std::nullopt);
}

TEST(FileImportDispatcher, PhotosToFilesByPosition)
{
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF", 3) + "jpeg";
    const QByteArray png = QByteArray("\x89PNG", 4) + "png";
    const auto withPhoto = [](const std::optional<QString> &data) {
        ImportedRecipeDetails details;
        details.imageData = data;
        return ImportedRecipe(u"r"_s, {}, {}, details);
    };
    QList<ImportedRecipe> recipes { withPhoto(u"data:image/jpeg;base64,"_s + QString::fromLatin1(jpeg.toBase64())),
        withPhoto(std::nullopt),
        withPhoto(QString::fromLatin1(png.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))),
        withPhoto(QString::fromLatin1(QByteArray("not a picture").toBase64())) };
    const QTemporaryDir temporary;
    const QString folder = temporary.filePath(u"import_photos/1"_s);
    FileImportDispatcher::photosToFiles(recipes, folder);
    EXPECT_EQ(recipes[0].imagePath(), QDir(folder).filePath(u"photo_0.jpg"_s));
    EXPECT_EQ(recipes[0].imageData(), std::nullopt);
    EXPECT_EQ(recipes[2].imagePath(), QDir(folder).filePath(u"photo_2.png"_s));
    EXPECT_EQ(recipes[3].imagePath(), std::nullopt);
    EXPECT_TRUE(recipes[3].imageData());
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
    ASSERT_TRUE(sparse.resize(FileImportDispatcher::MaxFileSize + 1));
    sparse.close();
    try {
        (void)dispatcher.importPath(u"huge.zip"_s, path, std::nullopt);
        ADD_FAILURE() << "the file was read";
    } catch (const FileImportException &failure) {
        EXPECT_EQ(failure.problem(), FileImportProblem::TooLarge);
    }
}

TEST(FileImportDispatcher, InnerArchivesShareTheBudgetOfThePickedOne)
{
    constexpr qint64 EntrySize = 60'000'000;
    QList<test::RawZipEntry> inners;
    const QByteArray inner = test::zipOf({ test::deflatedZeros("zeros.txt", EntrySize) });
    for (int i = 0; i < 20; ++i) {
        inners.append(test::storedEntry(QByteArray("inner") + QByteArray::number(i) + ".zip", inner));
    }
    const QByteArray zip = test::zipOf(inners);
    ASSERT_GE(BoundedUnzip::forArchive(inner.size()).total(), EntrySize); // a fresh budget would allow each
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
    const FileImportResult read = dispatcher.importPath(u"lemon.txt"_s, path, temporary.filePath(u"photos"_s));
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].ingredients(), (QStringList { u"2 lemons"_s, u"100 g sugar"_s }));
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

    const FileImportResult result = QCoro::waitFor(dispatcher.importFile(u"lemon.txt"_s, path, std::nullopt));
    ASSERT_EQ(result.recipes.size(), 1);
    EXPECT_EQ(result.recipes[0].ingredients(), (QStringList { u"2 lemons"_s, u"100 g sugar"_s }));

    // A failure on the worker reaches the awaiting caller as itself. (It is caught inside a coroutine:
    // waiting directly for a task that throws never returns.)
    const auto problemOfImport = [](QString path) -> QCoro::Task<std::optional<FileImportProblem>> {
        // Awaited as a named task: GCC 12 can destroy the temporaries of an awaited expression twice.
        QCoro::Task<FileImportResult> reading = dispatcher.importFile(u"x.txt"_s, std::move(path), std::nullopt);
        try {
            (void)co_await std::move(reading);
        } catch (const FileImportException &failure) {
            co_return failure.problem();
        }
        co_return std::nullopt;
    };
    EXPECT_EQ(QCoro::waitFor(problemOfImport(folder.filePath(u"missing.txt"_s))), FileImportProblem::Unreadable);
}

} // namespace
} // namespace bw::fileimport
