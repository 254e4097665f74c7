/*
 * Checks the reading layer that wraps the page and text parsers with a length limit, a failure
 * code and cancellation. The same small page and text go through the direct parsers and the
 * background readers, whose results must agree. Oversized input must be refused with one
 * diagnostic line, and a stop token must end a reading whether it fires before or after the start.
 */
#include "app/services/import/engine/importreading.h"
#include "app/services/import/engine/web/pagemarkup.h"
#include "app/services/import/limits/importlimits.h"

#include "app/models/importedrecipejson.h"

#include "tests/support/diagnosticcapture.h"
#include "tests/support/hostilepages.h"

#include <gtest/gtest.h>

#include <QString>

#include <stop_token>

namespace bw::recipeimport {
namespace {

using namespace Qt::StringLiterals;

const QString smallPage = uR"(<html><body><article><h1>Soup</h1><h2>Ingredients</h2><ul><li>2 cups stock</li><li>1 onion, chopped</li></ul>
<h2>Method</h2><ol><li>Soften the onion in a little oil for five minutes.</li><li>Add the stock and simmer for twenty minutes.</li></ol></article></body></html>)"_s;
const QString smallText = u"Soup\n\nIngredients\n2 cups stock\n1 onion, chopped\n\nMethod\nSimmer the onion in the stock."_s;

// The piece repeated until the text is at least length units long.
QString repeatedTo(const QString &piece, qsizetype length)
{
    // Rounds up so that the result is not shorter than length. The 15-unit piece "<li>1 cup flour"
    // with a length of 4,194,304 is repeated 279,621 times, giving 4,194,315 units. The piece must
    // not be empty, since its size is the divisor.
    return piece.repeated((length + piece.size() - 1) / piece.size());
}

TEST(ImportReadingLimit, InputOverTheLimitIsRefusedByNameAndInputAtItIsRead)
{
    struct Case
    {
        const char *name;
        qsizetype length;
        bool page;
        ReadFailure failure;
    };
    const Case cases[] = {
        { "page at the limit", maxImportTextLength, true, ReadFailure::None },
        { "page one over", maxImportTextLength + 1, true, ReadFailure::TooLarge },
        { "text at the limit", maxImportTextLength, false, ReadFailure::None },
        { "text one over", maxImportTextLength + 1, false, ReadFailure::TooLarge },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Blanks: the readers pass over them quickly, so the case measures the limit, not a reader.
        const QString input(c.length, u' ');
        // Created inside the loop and before the reading, so the lines counted below belong to
        // this case and not to an earlier one.
        const test::DiagnosticCapture capture;
        const ReadFailure failure = c.page ? readPage(input).failure : readText(input).failure;
        EXPECT_EQ(failure, c.failure);
        const QStringList lines = capture.linesOf(u"Import");
        if (c.failure == ReadFailure::TooLarge) {
            // A refusal logs a single line that names the kind of input, its actual length and the
            // limit. Input exactly at the limit logs nothing.
            ASSERT_EQ(lines.size(), 1);
            EXPECT_TRUE(lines[0].contains(c.page ? u"page"_s : u"text"_s)) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(QString::number(c.length))) << lines[0].toStdString();
            EXPECT_TRUE(lines[0].contains(QString::number(maxImportTextLength))) << lines[0].toStdString();
        } else {
            EXPECT_TRUE(lines.isEmpty());
        }
    }
}

TEST(ImportReadingLimit, PageReaderCalledDirectlyReadsNothingOverTheLimit)
{
    // A valid recipe stands at the front, so an empty result shows that the page was refused, not
    // that it held no recipe.
    const QString page = smallPage + QString(maxImportTextLength, u' ');
    const test::DiagnosticCapture capture;
    EXPECT_TRUE(webimport::parseFromHtml(page).isEmpty());
    EXPECT_EQ(capture.linesOf(u"Import").size(), 1);
}

TEST(ImportReadingLimit, APageWhoseTreeIsOverTheParsersBudgetIsTooLarge)
{
    // The same failure code also covers a page whose parsed tree grows too big, which is a
    // different check from the one on text length.
    const PageReading page = readPage(QString::fromUtf8(test::pageOverTheParserBudget()));
    EXPECT_EQ(page.failure, ReadFailure::TooLarge);
    EXPECT_TRUE(page.recipes.isEmpty());
}

TEST(ImportReadingInBackground, ReadsWhatTheReadersReadOnTheCallingThread)
{
    const PageReading page = readPageInBackground(smallPage, u"https://example.com/soup"_s).result();
    ASSERT_EQ(page.failure, ReadFailure::None);
    // The direct parser supplies the expected value. Both calls get the same address, because a
    // difference there could show up in the recipe.
    const QList<ImportedRecipe> expected = webimport::parseFromHtml(smallPage, u"https://example.com/soup"_s);
    ASSERT_EQ(page.recipes.size(), 1);
    ASSERT_EQ(expected.size(), 1);
    // Comparing the JSON forms covers the whole serialised recipe, where comparing titles would
    // miss a difference in the steps.
    EXPECT_EQ(importedRecipeToJson(page.recipes[0]), importedRecipeToJson(expected[0]));

    const TextReading text = readTextInBackground(smallText).result();
    ASSERT_EQ(text.failure, ReadFailure::None);
    ASSERT_TRUE(text.recipe);
    EXPECT_EQ(importedRecipeToJson(*text.recipe), importedRecipeToJson(recipetext::parseStructuredText(smallText)));
    EXPECT_EQ(text.recipe->ingredients(), (QStringList { u"2 cups stock"_s, u"1 onion, chopped"_s }));
}

TEST(ImportReadingCancel, StopRequestedBeforeTheReadingStartsReadsNothing)
{
    std::stop_source stop;
    // Requested before either reading is launched, so the outcome does not depend on thread
    // timing.
    stop.request_stop();

    const PageReading page = readPageInBackground(smallPage, std::nullopt, stop.get_token()).result();
    EXPECT_EQ(page.failure, ReadFailure::Cancelled);
    EXPECT_TRUE(page.recipes.isEmpty());

    const TextReading text = readTextInBackground(smallText, { .stop = stop.get_token() }).result();
    EXPECT_EQ(text.failure, ReadFailure::Cancelled);
    EXPECT_FALSE(text.recipe);
}

// Inputs that take the readers seconds: the stop, requested as soon as they start, ends them early.
TEST(ImportReadingCancel, StopRequestedDuringTheReadingEndsIt)
{
    {
        std::stop_source stop;
        QFuture<PageReading> page = readPageInBackground(repeatedTo(u"<li>1 cup flour"_s, 4 << 20), std::nullopt, stop.get_token());
        // The stop may arrive before the worker has begun or in the middle of its work, and both
        // must end as Cancelled. The call to result() then blocks until the worker has finished.
        stop.request_stop();
        EXPECT_EQ(page.result().failure, ReadFailure::Cancelled);
    }
    {
        std::stop_source stop;
        QFuture<TextReading> text = readTextInBackground(u"Ingredients\n"_s + repeatedTo(u"1 cup flour\n"_s, 8 << 20), { .stop = stop.get_token() });
        stop.request_stop();
        EXPECT_EQ(text.result().failure, ReadFailure::Cancelled);
    }
}

} // namespace
} // namespace bw::recipeimport
