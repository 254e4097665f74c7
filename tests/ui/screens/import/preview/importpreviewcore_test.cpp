/*
 * Checks the free functions that decide what the import preview shows: which recipes are kept,
 * which are flagged, how lines, times and errors read, and which banner closes a run. They are
 * called directly with hand-built values, so no database, page or event loop is involved. Larger
 * sets of cases sit in tables whose names are printed on a failure. Recipe and error rules come
 * first, and the banner test then combines counts and error texts into the final message.
 */
#include "app/ui/screens/import/preview/importpreviewcore.h"

#include "app/database/databaseerror.h"
#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::importpreview {
namespace {

struct ContentCase
{
    const char *name;
    ImportedRecipe recipe;
    bool hasContent;
};

// A line counts when it adds something to the title: "lemon-tart!" has the same letters as "Lemon
// Tart" and does not, "3 lemons" does. Headings and symbols add nothing either. Without a real
// title the bar is higher, and a single step needs a digit, as in "Bake for 20 minutes". A photo
// alone is enough only when a source program is named.
TEST(ImportPreviewContent, KeepsOnlyRecipesWithSomethingInThem)
{
    const QList<ContentCase> cases = {
        { "a line that only repeats the title", ImportedRecipe(u"Lemon Tart"_s, { u"lemon-tart!"_s }, {}), false },
        { "an ingredient", ImportedRecipe(u"Lemon Tart"_s, { u"3 lemons"_s }, {}), true },
        { "headings alone", ImportedRecipe(u"Tart"_s, { u"For the crust:"_s }, { u"Filling:"_s }), false },
        { "nothing at all", ImportedRecipe(u"Tart"_s, {}, {}), false },
        { "an untitled recipe with one step without a digit", ImportedRecipe(u"Untitled recipe"_s, {}, { u"Mix everything well"_s }), false },
        { "an untitled recipe with one step with a digit", ImportedRecipe(u"Untitled recipe"_s, {}, { u"Bake for 20 minutes"_s }), true },
        { "an untitled recipe with two steps", ImportedRecipe(u" "_s, {}, { u"Mix"_s, u"Serve"_s }), true },
        { "a file recipe with only a photo",
            ImportedRecipe(u"Tart"_s, {}, {}, { .imageUrl = u"https://example.com/t.jpg"_s, .sourceApp = u"paprika"_s }),
            true },
        { "the same photo without a program", ImportedRecipe(u"Tart"_s, {}, {}, { .imageUrl = u"https://example.com/t.jpg"_s }), false },
        { "nutrition alone", ImportedRecipe(u"Tart"_s, {}, {}, { .nutritionJson = u"{\"calories\":1}"_s }), true },
        { "a long line of symbols", ImportedRecipe(u"T"_s, { u"— — — — — — — — — —"_s }, {}), false },
    };
    for (const ContentCase &c : cases) {
        EXPECT_EQ(hasRecipeContent(c.recipe), c.hasContent) << c.name;
    }
}

TEST(ImportPreviewContent, TheReviewNoteNeedsAConfidence)
{
    // The constructor call leaves the confidence unset, so the helper sets it afterwards and can
    // also pass none.
    const auto withConfidence = [](QStringList ingredients, QStringList steps, std::optional<double> confidence) {
        ImportedRecipe recipe(u"Soup"_s, std::move(ingredients), std::move(steps));
        recipe.setConfidence(confidence);
        return needsReview(recipe);
    };
    // The limit is strict: 0.49 is flagged and 0.5 is not.
    EXPECT_TRUE(withConfidence({ u"1 leek"_s }, { u"Cook"_s }, 0.49));
    EXPECT_FALSE(withConfidence({ u"1 leek"_s }, { u"Cook"_s }, 0.5));
    // Missing steps flag a recipe even at 0.9, but the same gap goes unflagged when there is no
    // confidence at all.
    EXPECT_TRUE(withConfidence({ u"1 leek"_s }, {}, 0.9));
    EXPECT_FALSE(withConfidence({ u"1 leek"_s }, {}, std::nullopt));
}

TEST(ImportPreviewTexts, TimesAndProgramNames)
{
    // Both times are added before they are split: 45 + 30 = 75 minutes, shown as 1h 15m.
    EXPECT_EQ(formatTime(45, 30), u"1h 15m"_s);
    EXPECT_EQ(formatTime(20, std::nullopt), u"20m"_s);
    // A full hour keeps its zero minutes, while a total of zero gives an empty text.
    EXPECT_EQ(formatTime(60, 0), u"1h 0m"_s);
    EXPECT_EQ(formatTime(0, std::nullopt), u""_s);
    EXPECT_EQ(appDisplayName(u"copymeThat"_s), u"CopyMeThat"_s);
    EXPECT_EQ(appDisplayName(u"samsungfood"_s), u"Samsung Food"_s);
    // A program without a display name of its own comes back unchanged.
    EXPECT_EQ(appDisplayName(u"mela"_s), u"mela"_s);
}

TEST(ImportPreviewTexts, LinesKnowTheirHeadings)
{
    // Headings are recognised by a closing colon or by surrounding dashes, and lose those marks.
    // The blank line is kept as an ordinary line, yet itemCount skips it along with the heading,
    // which leaves one item out of three lines.
    ImportedRecipe recipe(u"Cake"_s, { u"For the crust:"_s, u"200 g flour"_s, u" "_s }, { u"— Icing —"_s, u"Whisk"_s });
    EXPECT_EQ(ingredientLines(recipe), (QList<PreviewLine> { { true, u"For the crust"_s }, { false, u"200 g flour"_s }, { false, u" "_s } }));
    EXPECT_EQ(itemCount(ingredientLines(recipe)), 1);
    EXPECT_EQ(stepLines(recipe), (QList<PreviewLine> { { true, u"Icing"_s }, { false, u"Whisk"_s } }));
}

TEST(ImportPreviewErrors, AreCutAtTheirKindAndShortened)
{
    // The prefix follows the exception's type: a logic_error reads "Bad state", a runtime_error
    // "Exception".
    const QString database = describeError(std::make_exception_ptr(DatabaseError(DatabaseError::Kind::Engine, u"UNIQUE constraint failed"_s)));
    EXPECT_EQ(database, u"DatabaseError: UNIQUE constraint failed"_s);
    EXPECT_EQ(describeError(std::make_exception_ptr(std::logic_error("no library"))), u"Bad state: no library"_s);
    EXPECT_EQ(describeError(std::make_exception_ptr(std::runtime_error("disk full"))), u"Exception: disk full"_s);
    // Text in front of the error's kind is dropped.
    EXPECT_EQ(sanitizeError(u"while saving: DatabaseError: locked"_s), u"DatabaseError: locked"_s);

    // The prefix has 15 characters, so 115 more make 130. The shortened text keeps 117 and adds
    // three dots, 120 in all; a text of exactly 120 is left whole.
    const QString long130 = u"DatabaseError: "_s + QString(115, u'x');
    ASSERT_EQ(long130.size(), 130);
    const QString shown = sanitizeError(long130);
    EXPECT_EQ(shown.size(), 120);
    EXPECT_EQ(shown, long130.first(117) + u"..."_s);
    EXPECT_EQ(sanitizeError(QString(120, u'y')), QString(120, u'y'));
}

// An empty banner means that the run ends without any message.
struct BannerCase
{
    const char *name;
    RunResult result;
    int selected;
    std::optional<ResultBanner> banner;
};

TEST(ImportPreviewBanner, OneBannerSaysWhatHappened)
{
    using Kind = ResultBanner::Kind;
    const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    // The rows pair up near neighbours. With nothing saved, a stop without errors stays silent,
    // but a run that was not stopped reports a failure. After a stop the text measures against the
    // selection, "4 of 7"; otherwise it gives the saved and failed counts. Failures make the
    // banner an error even when some recipes were saved, and lost images or links are added in
    // brackets.
    const QList<BannerCase> cases = {
        { "a stop before anything", { .stopped = true }, 7, std::nullopt },
        { "nothing saved with an error",
            { .errors = { u"Tart: DatabaseError: x"_s } },
            1,
            ResultBanner { Kind::Error, u"Failed to import: Tart: DatabaseError: x"_s } },
        { "nothing saved", {}, 2, ResultBanner { Kind::Error, u"Import failed: nothing was saved. Please try again."_s } },
        { "stopped with failures",
            { .savedCount = 4, .stopped = true, .errors = { u"a"_s } },
            7,
            ResultBanner { Kind::Error, u"4 of 7 recipes imported, 1 failed"_s } },
        { "some failed, notes",
            { .savedCount = 2, .imagesNotSaved = 1, .linksNotSaved = true, .errors = { u"a"_s } },
            3,
            ResultBanner { Kind::Error, u"2 imported, 1 failed (1 image could not be saved, links between recipes could not be saved)"_s } },
        { "stopped", { .savedCount = 5, .stopped = true }, 7, ResultBanner { Kind::Info, u"5 of 7 recipes imported"_s } },
        { "one recipe", { .savedCount = 1, .lastSavedId = u"recipe_1"_s }, 1, ResultBanner { Kind::SuccessWithAction, u"1 recipe imported"_s, u"recipe_1"_s } },
        { "several",
            { .savedCount = 3, .imagesNotSaved = 2, .lastSavedId = u"r"_s },
            3,
            ResultBanner { Kind::Success, u"3 recipes imported (2 images could not be saved)"_s } },
    };
    for (const BannerCase &c : cases) {
        EXPECT_EQ(resultBanner(c.result, c.selected, true, *english), c.banner) << c.name;
    }
    // With the third argument false, the same single recipe gives a plain success that carries no
    // recipe id, and so no action.
    EXPECT_EQ(resultBanner({ .savedCount = 1, .lastSavedId = u"r"_s }, 1, false, *english), (ResultBanner { Kind::Success, u"1 recipe imported"_s }));
}

} // namespace
} // namespace bw::importpreview
