/*
 * Feeds small documents to the Living Cookbook importer and checks the recipes and skipped records
 * that come back. The plain document tests mostly wrap recipe markup through readFdx and take the
 * single result through one; the archive tests build a zip in memory and call importFdxz. Between
 * them they cover recipes written as attributes and as child elements, the order in which pictures
 * are looked for, the limit on recipes and the ways a file can fail.
 */
#include "app/services/import/files/readers/fileimporterror.h"
#include "app/services/import/files/readers/livingcookbookimporter.h"

#include "tests/support/zipfixtures.h"

#include <gtest/gtest.h>

namespace bw::fileimport {
namespace {

using namespace Qt::StringLiterals;

// The markup is inserted as it is, so callers escape it themselves. Chapter 7 is declared for
// recipes that point to it with CookbookChapterID, which turns "Desserts" into a tag and a course.
FileRecipes readFdx(const QString &recipes)
{
    return LivingCookbookImporter::importFdx(u"<fdx><CookbookChapters><CookbookChapter ID=\"7\" Name=\"Desserts\"/></CookbookChapters>"
                                             "<Recipes>"_s
            + recipes + u"</Recipes></fdx>"_s,
        u"book.fdx"_s);
}

// Expects exactly one recipe, so it also shows that nothing extra was read. A function that
// returns a value cannot use ASSERT_EQ, so the check goes on after a failure and value() supplies
// an empty recipe instead of reading past the end.
ImportedRecipe one(const QString &recipe)
{
    const FileRecipes read = readFdx(recipe);
    EXPECT_EQ(read.recipes.size(), 1);
    return read.recipes.value(0, ImportedRecipe({}, {}, {}));
}

struct TimeCase
{
    // Written as it stands into the start tag of a recipe.
    const char *attributes;
    // Here and in cook, nullopt means the recipe must have no such time.
    std::optional<int> prep;
    std::optional<int> cook;
};

TEST(LivingCookbook, TimesInEveryForm)
{
    // Without a cooking time, it is the ready-in time less the preparation: 60 - 15 = 45. With 20
    // - 30 the result would be negative, so no cooking time is set. Hexadecimal is read, 0x1E
    // being 30. Zero, negative and too large values give nothing, and an hour count that is too
    // large discards the whole text instead of leaving its 5 minutes.
    const TimeCase cases[] = {
        { R"(PreparationTime="0:15" ReadyInTime="1:00")", 15, 45 },
        { R"(CookingTime="PT1H30M")", std::nullopt, 90 },
        { R"(CookingTime="1 hour 20 minutes")", std::nullopt, 80 },
        { R"(CookingTime="2 hrs")", std::nullopt, 120 },
        { R"(PreparationTime="0" CookingTime="-5")", std::nullopt, std::nullopt },
        { R"(PreparationTime="0x1E")", 30, std::nullopt },
        { R"(CookingTime="600000")", std::nullopt, std::nullopt },
        { R"(CookingTime="99999999999999999999 hours")", std::nullopt, std::nullopt },
        { R"(CookingTime="99999999999 hr 5 min")", std::nullopt, std::nullopt },
        { R"(PreparationTime="30" ReadyInTime="20")", 30, std::nullopt },
    };
    for (const TimeCase &time : cases) {
        const ImportedRecipe recipe = one(u"<Recipe Name=\"A\" "_s + QString::fromUtf8(time.attributes) + u"/>"_s);
        EXPECT_EQ(recipe.prepTimeMinutes(), time.prep) << time.attributes;
        EXPECT_EQ(recipe.cookTimeMinutes(), time.cook) << time.attributes;
    }
}

TEST(LivingCookbook, TheAttributeShape)
{
    const ImportedRecipe recipe
        = one(u"<Recipe Name=\"Trifle\" Comments=\"Layered.\" Servings=\"6\" Yield=\"1 bowl\" Author=\"Ann\" Copyright=\"2001\" "
              "RecipeTypes=\"Party , party,Cold\" CookbookChapterID=\"7\" Source=\"Big Book\" SourcePageNumber=\"12\" WebPage=\"https://example.org/t\">"
              "<RecipeIngredient Heading=\"y\" Ingredient=\"Base\"/><RecipeIngredient Heading=\"Y\" Ingredient=\"Top:\"/>"
              "<RecipeIngredient Heading=\"Y\"/><RecipeIngredient Quantity=\"2\" Unit=\"cups\" Ingredient=\"custard\"/>"
              "<RecipeIngredient Ingredient=\"jam\"/><RecipeIngredient/>"
              "<RecipeProcedure Heading=\"Y\"><ProcedureText>Layers</ProcedureText></RecipeProcedure>"
              "<RecipeProcedure><ProcedureText> </ProcedureText></RecipeProcedure><RecipeProcedure><ProcedureText>Chill.</ProcedureText></RecipeProcedure>"
              "<RecipeAuthorNote>Mum's.</RecipeAuthorNote><RecipeTip>Use sherry.</RecipeTip></Recipe>"_s);
    // Heading counts in either case. A heading gets one colon, so "Base" gains it and "Top:" keeps
    // its own. The heading without text and the empty ingredient leave no line.
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"Base:"_s, u"Top:"_s, u"2 cups custard"_s, u"jam"_s }));
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Layers:"_s, u"Chill."_s }));
    EXPECT_EQ(recipe.description(), u"Layered."_s);
    EXPECT_EQ(recipe.servings(), u"6"_s);
    EXPECT_EQ(recipe.sourceUrl(), u"https://example.org/t"_s);
    // The web page took the source and Servings took the servings, so the book with its page and
    // the yield are kept here instead of being lost. The author's note and the tip come first,
    // each as its own paragraph.
    EXPECT_EQ(recipe.notes(), u"Mum's.\n\nUse sherry.\n\nRecipe by Ann\nSource: Big Book, p. 12\nCopyright: 2001\nYield: 1 bowl"_s);
    // The types are split at commas and trimmed, and "party" is dropped as a repeat of "Party".
    // The chapter's name comes last and stays a tag although it also chose the course.
    EXPECT_EQ(recipe.tags(), (QStringList { u"Party"_s, u"Cold"_s, u"Desserts"_s }));
    EXPECT_EQ(recipe.suggestedCourse(), u"dessert"_s);
    EXPECT_EQ(recipe.sourceApp(), u"livingcookbook"_s);
}

TEST(LivingCookbook, SourcePagesYieldsAndProcedureFallback)
{
    const ImportedRecipe recipe = one(u"<Recipe Name=\"B\" Source=\"Big Book\" SourcePageNumber=\"12\" Yield=\"2 loaves\">"
                                      "<ProcedureText>Knead.</ProcedureText><ProcedureText>Bake.</ProcedureText></Recipe>"_s);
    // With no web page the book and page become the source, and with no servings the yield takes
    // their place. Nothing is left over for the notes, which are therefore unset and not empty.
    EXPECT_EQ(recipe.sourceUrl(), u"Big Book, p. 12"_s);
    EXPECT_EQ(recipe.servings(), u"2 loaves"_s);
    EXPECT_EQ(recipe.notes(), std::nullopt);
    // ProcedureText directly under the recipe is read as steps when no RecipeProcedure surrounds
    // it.
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Knead."_s, u"Bake."_s }));
}

TEST(LivingCookbook, InlinePicturesNeedMoreThan1024BytesOfCleanBase64)
{
    // Four base64 characters hold three bytes, so 1368 characters are 1026 bytes, just enough. The
    // 1366 used below are 1024 bytes, which is not more than 1024.
    const QString longPicture = QString(1368, u'A');
    // Line breaks and indentation inside the element are allowed and are gone from the stored
    // picture.
    const QString wrapped = longPicture.first(700) + u"\n  "_s + longPicture.sliced(700);
    EXPECT_EQ(one(u"<Recipe Name=\"A\"><RecipeImage>"_s + wrapped + u"</RecipeImage></Recipe>"_s).imageData(), longPicture);
    EXPECT_EQ(one(u"<Recipe Name=\"A\"><RecipeImage FileName=\"a.jpg\">"_s + QString(1366, u'A') + u"</RecipeImage></Recipe>"_s).imageData(), std::nullopt);

    // FF D8 FF is how a JPEG starts. The inline picture is too small to use, so the one its
    // FileName names must be taken from the archive. With data.xml present, other.fdx is not read.
    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, 'p');
    const QByteArray fdxz = test::zipOf({ test::storedEntry("images/a.jpg", picture),
        test::storedEntry("data.xml",
            ("<fdx><Recipes><Recipe Name=\"A\"><RecipeImage FileName=\"a.jpg\">" + QByteArray(1366, 'A') + "</RecipeImage></Recipe></Recipes></fdx>")),
        test::storedEntry("other.fdx", "<fdx><Recipes><Recipe Name=\"Not read\"/></Recipes></fdx>") });
    const FileRecipes read = LivingCookbookImporter::importFdxz(fdxz, u"book.fdxz"_s);
    ASSERT_EQ(read.recipes.size(), 1);
    EXPECT_EQ(read.recipes[0].title(), u"A"_s);
    EXPECT_EQ(read.recipes[0].imageData(), QString::fromLatin1(picture.toBase64()));
}

// The archives of the program's versions 3 and 4: a hixz document, the pictures in Images/ named by the
// recipe's images, else by the image of its source. (tests/fixtures/files/livingcookbook-hixz.fdxz is
// the whole shape.)
TEST(LivingCookbook, HixzArchivesAndTheirPictureNames)
{
    // The two pictures differ only in their fill, which tells below which one a recipe received.
    const QByteArray first = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, '1');
    const QByteArray second = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(2000, '2');
    const QByteArray fdxz = test::zipOf({ test::storedEntry("Images/ImageFile1.JPG", first),
        test::storedEntry("Images/ImageFile2.JPG", second),
        test::storedEntry("Data.xml",
            "<?xml version=\"1.0\"?><hixz><Recipes>"
            "<Recipe Name=\"Own\"><RecipeImages><RecipeImage FileName=\"missing.jpg\"/><RecipeImage>Images\\ImageFile1.JPG</RecipeImage>"
            "</RecipeImages><SourceImage FileName=\"ImageFile2.JPG\"/></Recipe>"
            "<Recipe Name=\"Source\"><RecipeImages/><SourceImage FileName=\"imagefile2.jpg\"/></Recipe>"
            "<Recipe Name=\"None\"><RecipeImage>not a picture name</RecipeImage></Recipe>"
            "</Recipes></hixz>") });
    const FileRecipes read = LivingCookbookImporter::importFdxz(fdxz, u"book.fdxz"_s);
    ASSERT_EQ(read.recipes.size(), 3);
    // The first image names no entry, so the search goes on to the second, named by its text with
    // a backslash path. The recipe's own images come before the source's, so ImageFile2 is not
    // used.
    EXPECT_EQ(read.recipes[0].imageData(), QString::fromLatin1(first.toBase64()));
    // An empty RecipeImages leaves the source's image, found although its name is in lower case.
    EXPECT_EQ(read.recipes[1].imageData(), QString::fromLatin1(second.toBase64()));
    EXPECT_EQ(read.recipes[2].imageData(), std::nullopt);
    EXPECT_TRUE(LivingCookbookImporter::looksLikeFdx(u"<?xml version=\"1.0\"?>\n<HIXZ Source=\"Living Cookbook\">"_s));
    // The root's name must match as a whole, not just begin with hixz.
    EXPECT_FALSE(LivingCookbookImporter::looksLikeFdx(u"<hixzy>"_s));
}

TEST(LivingCookbook, TheReadingEndsAtTheRecipesAskedFor)
{
    const QByteArray document = "<fdx><Recipes><Recipe Name=\"A\"/><Recipe Name=\"B\"/></Recipes></fdx>";
    const QByteArray fdxz = test::zipOf({ test::storedEntry("data.xml", document), test::storedEntry("Data/data.xml", document) });
    // Both data.xml entries are read, two recipes each. The limit counts across them, so three
    // recipes are A and B of the first and A of the second.
    const FileRecipes read = LivingCookbookImporter::importFdxz(fdxz, u"book.fdxz"_s, 3);
    ASSERT_EQ(read.recipes.size(), 3);
    EXPECT_EQ(read.recipes[2].title(), u"A"_s);
    EXPECT_EQ(LivingCookbookImporter::importFdx(QString::fromUtf8(document), u"book.fdx"_s, {}, 1).recipes.size(), 1);
}

TEST(LivingCookbook, TheElementShape)
{
    const ImportedRecipe recipe
        = one(u"<Recipe><RecipeName>Soup</RecipeName><Rating>7</Rating><Category>Soups; starters,soups</Category><PrepTime>10</PrepTime>"
              "<Ingredient><Quantity>2</Quantity><IngredientUnit>l</IngredientUnit><Item>water</Item><Preparation>cold</Preparation></Ingredient>"
              "<Directions>Boil.\n\n Serve. </Directions><Notes>Hot.</Notes></Recipe>"
              "<Recipe><Rating>5</Rating></Recipe>"_s);
    // The rating is passed on as written, not scaled. The second recipe has no name and nothing
    // but a rating, so it yields no recipe and one still sees a single result.
    EXPECT_EQ(recipe.rating(), 7);
    // Categories are split at semicolons and commas alike, and the repeated "soups" is dropped
    // whatever its case.
    EXPECT_EQ(recipe.tags(), (QStringList { u"Soups"_s, u"starters"_s }));
    EXPECT_EQ(recipe.ingredients(), QStringList { u"2 l water (cold)"_s });
    EXPECT_EQ(recipe.instructions(), (QStringList { u"Boil."_s, u"Serve."_s }));
    EXPECT_EQ(recipe.prepTimeMinutes(), 10);
    EXPECT_EQ(recipe.notes(), u"Hot."_s);
    // The number does not fit an int, so there is no rating rather than a wrapped one.
    EXPECT_EQ(one(u"<Recipe><Name>A</Name><Rating>99999999999</Rating></Recipe>"_s).rating(), std::nullopt);
}

TEST(LivingCookbook, CutOffRecipesAreNamedAndArchivesFailAsLivingCookbook)
{
    const FileRecipes read = LivingCookbookImporter::importFdx(u"<fdx><Recipes><Recipe Name=\"Cut\">"_s, u"a.fdx"_s);
    EXPECT_TRUE(read.recipes.isEmpty());
    // A recipe whose end tag never comes is reported by name as incomplete and not imported in
    // part.
    EXPECT_EQ(read.skipped, (QList<SkippedRecord> { { u"Cut"_s, SkipReason::Incomplete } }));

    // Returns the problem the import fails with. Unreadable stands for no exception at all, so it
    // must not be an expected value here: a missing exception then shows up as a wrong problem.
    const auto problemOf = [](const QByteArray &bytes) {
        try {
            (void)LivingCookbookImporter::importFdxz(bytes, u"a.fdxz"_s);
        } catch (const FileImportException &failure) {
            EXPECT_EQ(failure.appName(), u"Living Cookbook"_s);
            return failure.problem();
        }
        return FileImportProblem::Unreadable;
    };
    EXPECT_EQ(problemOf(test::zipOf({ test::storedEntry("readme.txt", "hello") })), FileImportProblem::NoRecipes);
    test::RawZipEntry broken = test::storedEntry("data.xml", "<fdx></fdx>");
    // One flipped bit in the stored checksum makes the entry damaged while its data stays intact.
    broken.crc ^= 1;
    EXPECT_EQ(problemOf(test::zipOf({ broken })), FileImportProblem::Damaged);
    // Bytes that are no archive are read as the document itself, and a Recipe is found without a
    // Recipes element around it.
    EXPECT_EQ(LivingCookbookImporter::importFdxz("<fdx><Recipe Name=\"Plain\"/></fdx>", u"a.fdxz"_s).recipes.size(), 1);
}

} // namespace
} // namespace bw::fileimport
