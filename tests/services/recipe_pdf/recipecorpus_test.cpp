/*
 * Imports the recipe samples of the corpus folder and checks them, then the documents laid out
 * from them. The first two tests look at the imported rows alone; the others build the shared A4
 * document and the Letter printout, and read them back through the layout report or from the
 * written PDF. The expected texts are worked out again from the rows, and white space is dropped
 * on both sides, so that line wrapping makes no difference. The counts are tied to the samples, so
 * adding or removing one means changing them here.
 */
#include "bench/recipepdfcorpus.h"

#include "app/services/recipe_pdf/pdftext.h"
#include "tests/support/pdftools.h"
#include "tests/support/testfolders.h"

#include <QFile>

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace bw::bench {
namespace {

// The build defines the folder as a string literal macro; without it this does not compile.
const QString corpusFolder = QStringLiteral(BRINDLEWICK_RECIPE_CORPUS_DIR);

int headings(const QList<Ingredient> &rows)
{
    // A heading is stored as an ingredient row whose notes are exactly this marker, so the size of
    // an ingredient list counts headings too.
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const Ingredient &row) { return row.notes() == u"__header__"; }));
}

QList<CorpusRecipe> recipesOf(const QString &file)
{
    QString failure;
    QList<CorpusRecipe> recipes = corpusRecipesOfFile(QDir(corpusFolder).filePath(file), failure);
    // Googletest's ASSERT macros return without a value and cannot be used in this function. The
    // check here lets the test run on, so callers assert the size again before they call first().
    EXPECT_EQ(recipes.size(), 1) << qPrintable(file) << ": " << qPrintable(failure);
    return recipes;
}

TEST(RecipeCorpusTest, EveryFileImportsWithItsIngredientsAndSteps)
{
    QStringList leftOut;
    const QList<CorpusRecipe> recipes = corpusRecipes(corpusFolder, leftOut);
    // One sample that could not be imported fails the test, and the message lists what was left
    // out.
    EXPECT_TRUE(leftOut.isEmpty()) << qPrintable(leftOut.join(u'\n'));
    std::map<QString, int> perLanguage;
    for (const CorpusRecipe &recipe : recipes) {
        EXPECT_FALSE(recipe.rows.recipe.title().isEmpty()) << qPrintable(recipe.file);
        EXPECT_GE(recipe.rows.ingredients.size(), 4) << qPrintable(recipe.file);
        EXPECT_GE(recipe.rows.steps.size(), 3) << qPrintable(recipe.file);
        EXPECT_TRUE(recipe.rows.recipe.description()) << qPrintable(recipe.file);
        // One amount is enough: heading rows have none, and neither need a row such as salt.
        const bool someAmount
            = std::any_of(recipe.rows.ingredients.cbegin(), recipe.rows.ingredients.cend(), [](const Ingredient &row) { return row.amount().has_value(); });
        EXPECT_TRUE(someAmount) << qPrintable(recipe.file);
        ++perLanguage[recipe.language];
    }
    // The map's operator[] adds a missing language with a count of 0, so a language without
    // samples shows up as 0 against 2.
    for (const char *language : { "de", "es", "fr", "it", "ja", "ko", "nl", "pl", "pt", "ru", "zh" })
        EXPECT_EQ(perLanguage[QString::fromLatin1(language)], 2) << language;
    // English: its two samples, the four long or odd ones and the saved web page.
    EXPECT_EQ(perLanguage[u"en"_s], 7);
}

TEST(RecipeCorpusTest, TheLongRecipesHaveTheirShape)
{
    const QList<CorpusRecipe> dinners = recipesOf(u"holiday-dinner-100-steps.json"_s);
    ASSERT_EQ(dinners.size(), 1);
    const CorpusRecipe &dinner = dinners.first();
    EXPECT_EQ(dinner.rows.steps.size(), 100);
    EXPECT_EQ(dinner.linked.size(), 6);
    for (const pdf::LinkedRecipeData &linked : dinner.linked) {
        EXPECT_FALSE(linked.ingredients.isEmpty()) << qPrintable(linked.recipe.title());
        EXPECT_FALSE(linked.steps.isEmpty()) << qPrintable(linked.recipe.title());
    }

    const QList<CorpusRecipe> currys = recipesOf(u"curry-night-40-ingredients.json"_s);
    ASSERT_EQ(currys.size(), 1);
    const CorpusRecipe &curry = currys.first();
    EXPECT_EQ(headings(curry.rows.ingredients), 8);
    // 8 headings and 40 ingredients make 48 rows in the list.
    EXPECT_EQ(curry.rows.ingredients.size() - headings(curry.rows.ingredients), 40);
    EXPECT_EQ(curry.rows.ingredients.first().name(), u"For the chicken"_s);

    const QList<CorpusRecipe> ribss = recipesOf(u"braised-short-ribs-long-linked.json"_s);
    ASSERT_EQ(ribss.size(), 1);
    const CorpusRecipe &ribs = ribss.first();
    ASSERT_EQ(ribs.linked.size(), 1);
    EXPECT_EQ(ribs.linked.first().steps.size(), 80);

    const QList<CorpusRecipe> pages = recipesOf(u"saved-page-lemon-tart.html"_s);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().rows.recipe.title(), u"Sharp Lemon Tart"_s);
    EXPECT_EQ(pages.first().rows.ingredients.size(), 8);

    const QList<CorpusRecipe> partys = recipesOf(u"emoji-party-cupcakes.json"_s);
    ASSERT_EQ(partys.size(), 1);
    const CorpusRecipe &party = partys.first();
    EXPECT_TRUE(party.rows.recipe.title().contains(u"\U0001F9C1"_s));
    // The title must change when stripped; a sample without emoji in its title would leave that
    // path untested.
    EXPECT_NE(pdf::stripEmoji(party.rows.recipe.title()), party.rows.recipe.title());
}

// The texts of the recipe that both documents print, emoji removed, in the order they print them.
QStringList printedTexts(const pdf::LinkedRecipeData &rows)
{
    // A missing description or missing notes become an empty text, which outOfOrder skips.
    QStringList texts { rows.recipe.title(), rows.recipe.description().value_or(QString()) };
    // A missing amount or unit leaves extra blanks in front of the name, such as two before
    // "salt"; stripEmoji trims them below.
    for (const Ingredient &row : rows.ingredients)
        texts << row.amount().value_or(QString()) + u' ' + row.unit().value_or(QString()) + u' ' + row.name();
    for (const Step &step : rows.steps)
        texts << step.instruction();
    texts << rows.recipe.notes().value_or(QString());
    // An accent may be stored as one character or as a letter with a combining mark. The copied
    // text is brought to the same composed form, so both spellings compare equal.
    for (QString &text : texts)
        text = pdf::stripEmoji(text).normalized(QString::NormalizationForm_C);
    return texts;
}

QString withoutWhiteSpace(const QString &text)
{
    QString kept;
    // Going by single UTF-16 units is enough here: no half of a surrogate pair is white space, so
    // pairs stay together.
    for (const QChar c : text) {
        if (!c.isSpace())
            kept.append(c);
    }
    return kept;
}

// The share of the expected characters (white space aside) found among the copied ones, each copied
// character counting once.
double sharedCharacters(const QString &expected, const QString &copied)
{
    std::map<char32_t, int> available;
    // Counting by code point makes an ideograph outside the basic plane one character instead of
    // two halves.
    const QList<uint> copiedPoints = withoutWhiteSpace(copied).toUcs4();
    for (const uint c : copiedPoints)
        ++available[c];
    const QList<uint> expectedPoints = withoutWhiteSpace(expected).toUcs4();
    qsizetype found = 0;
    for (const uint c : expectedPoints) {
        // Taking a match out of the stock keeps one copied character from serving twice: "aab"
        // against a copied "ab" finds 2 of 3.
        if (int &left = available[c]; left > 0) {
            --left;
            ++found;
        }
    }
    // With nothing expected nothing is lost, and the division by zero is avoided.
    return expectedPoints.isEmpty() ? 1.0 : double(found) / double(expectedPoints.size());
}

// The texts that do not come out whole and in order; each may wrap over lines.
QStringList outOfOrder(const QStringList &texts, const QString &copied)
{
    const QString flat = withoutWhiteSpace(copied);
    QStringList missing;
    // The search goes on behind the last text found, so a text that occurs twice must be copied
    // twice. A text that is not found leaves the position alone, so the next ones are still looked
    // for. With "ab", "cd", "ef" against "abefcd", "cd" is found at 4 and "ef" is then reported.
    qsizetype from = 0;
    for (const QString &text : texts) {
        const QString wanted = withoutWhiteSpace(text);
        if (wanted.isEmpty())
            continue;
        const qsizetype at = flat.indexOf(wanted, from);
        if (at < 0) {
            missing << text;
            continue;
        }
        from = at + wanted.size();
    }
    return missing;
}

TEST(RecipeCorpusTest, EachLanguageCopiesOutOfBothDocuments)
{
    test::TestFolders folders;
    pdf::PdfFonts fonts;
    QStringList leftOut;
    const QList<CorpusRecipe> recipes = corpusRecipes(corpusFolder, leftOut);
    int checked = 0;
    for (const CorpusRecipe &recipe : recipes) {
        // Takes the files named by a two-letter language and a dash.
        // "holiday-dinner-100-steps.json" does not match, as its third character is no dash.
        if (!QRegularExpression(u"^[a-z]{2}-"_s).match(recipe.file).hasMatch())
            continue;
        const std::unique_ptr<AppLocalizations> catalogue = catalogueFor(recipe.language);
        // A catalogue in another language would put the wrong headings around the recipe.
        // Comparing two letters leaves a region in the locale name out of account.
        ASSERT_EQ(catalogue->localeName().left(2), recipe.language) << qPrintable(recipe.file);
        const QStringList texts = printedTexts(recipe.rows);
        for (const bool letter : { false, true }) {
            const std::shared_ptr<const pdf::LaidOutDocument> document
                = letter ? printout(recipe, *catalogue, fonts) : sharedDocument(recipe, *catalogue, fonts);
            const QString name = QFileInfo(recipe.file).completeBaseName() + (letter ? u"-letter.pdf"_s : u"-a4.pdf"_s);
            const QString path = folders.path(name);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(document->pdf());
            // QFile buffers what is written, so the file has to be closed before the tools open it
            // by its path.
            file.close();

            const std::optional<QString> copied = test::pdf::pdfText(path);
            ASSERT_TRUE(copied) << qPrintable(name);
            const QString normalized = copied->normalized(QString::NormalizationForm_C);
            // If outOfOrder finds nothing missing, this share is 1 as well. On a failure it tells
            // the two causes apart: lost characters lower the share, a changed order does not.
            EXPECT_GE(sharedCharacters(texts.join(u'\n'), normalized), 0.99) << qPrintable(name) << "\n" << qPrintable(normalized);
            EXPECT_EQ(outOfOrder(texts, normalized), QStringList()) << qPrintable(name) << "\n" << qPrintable(normalized);
            const test::pdf::ToolRun check = test::pdf::qpdfCheck(path);
            EXPECT_TRUE(check.ok) << qPrintable(name) << ": " << qPrintable(check.failure);
            const std::optional<QList<test::pdf::EmbeddedFont>> embedded = test::pdf::pdfFonts(path);
            ASSERT_TRUE(embedded) << qPrintable(name);
            for (const test::pdf::EmbeddedFont &font : *embedded)
                EXPECT_TRUE(font.embedded && font.subset) << qPrintable(name) << ": " << qPrintable(font.name);
            ++checked;
        }
    }
    // Twelve languages with two samples in two documents: 12 * 2 * 2 = 48. The count also notices
    // when the name filter above lets too few files through.
    EXPECT_EQ(checked, 48);
}

TEST(RecipeCorpusTest, EveryDocumentKeepsItsGroupsAndStepsWholeAndItsLinesInside)
{
    test::TestFolders folders;
    pdf::PdfFonts fonts;
    QStringList leftOut;
    const QList<CorpusRecipe> recipes = corpusRecipes(corpusFolder, leftOut);
    // Without recipes the loop would not run and the test would pass with nothing checked.
    ASSERT_FALSE(recipes.isEmpty());
    for (const CorpusRecipe &recipe : recipes) {
        const std::unique_ptr<AppLocalizations> catalogue = catalogueFor(recipe.language);
        for (const bool letter : { false, true }) {
            const std::shared_ptr<const pdf::LaidOutDocument> document
                = letter ? printout(recipe, *catalogue, fonts) : sharedDocument(recipe, *catalogue, fonts);
            const QString name = QFileInfo(recipe.file).completeBaseName() + (letter ? u"-letter.pdf"_s : u"-a4.pdf"_s);
            const pdf::LayoutReport &report = document->report();
            // A group or step taller than a page has to be split, so just the splits that could
            // have been avoided are counted.
            EXPECT_EQ(report.avoidableSplits(u"ingredient-group"_s), 0) << qPrintable(name);
            EXPECT_EQ(report.avoidableSplits(u"step"_s), 0) << qPrintable(name);
            EXPECT_EQ(report.linesOutsideContent(), 0) << qPrintable(name);

            const QString path = folders.path(name);
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(document->pdf());
            file.close();
            const test::pdf::ToolRun check = test::pdf::qpdfCheck(path);
            EXPECT_TRUE(check.ok) << qPrintable(name) << ": " << qPrintable(check.failure);
        }
    }
}

TEST(RecipeCorpusTest, LongLinkedRecipesLayOutCompletely)
{
    pdf::PdfFonts fonts;
    const std::unique_ptr<AppLocalizations> catalogue = catalogueFor(u"en"_s);
    const auto cardsOf = [](const pdf::LayoutReport &report) {
        QList<pdf::LaidKeptBlock> cards;
        for (const pdf::LaidKeptBlock &block : report.kept) {
            if (block.tag == u"card")
                cards << block;
        }
        return cards;
    };
    // An instruction that wraps is several lines in the report; joined without white space they
    // can be searched as one text.
    const auto flatText = [](const pdf::LayoutReport &report) {
        QString text;
        for (const pdf::LaidLine &line : report.lines)
            text += withoutWhiteSpace(line.text);
        return text;
    };

    // Every one of the hundred steps and the six cards are laid out, the last step after the 99th.
    const QList<CorpusRecipe> dinners = recipesOf(u"holiday-dinner-100-steps.json"_s);
    ASSERT_EQ(dinners.size(), 1);
    const auto dinner = sharedDocument(dinners.first(), *catalogue, fonts);
    EXPECT_EQ(cardsOf(dinner->report()).size(), 6);
    const QString dinnerText = flatText(dinner->report());
    qsizetype from = 0;
    for (const Step &step : dinners.first().rows.steps) {
        const qsizetype at = dinnerText.indexOf(withoutWhiteSpace(step.instruction()), from);
        EXPECT_GE(at, 0) << qPrintable(step.instruction());
        // A step that is not found gives -1. Passed on as the start, that would make indexOf begin
        // at the last character and fail the steps after it too, so the position stays where it
        // was.
        from = std::max(from, at);
    }

    // The card of a linked recipe longer than a page goes on over the pages with all its steps.
    const QList<CorpusRecipe> ribs = recipesOf(u"braised-short-ribs-long-linked.json"_s);
    ASSERT_EQ(ribs.size(), 1);
    const auto document = sharedDocument(ribs.first(), *catalogue, fonts);
    const QList<pdf::LaidKeptBlock> cards = cardsOf(document->report());
    ASSERT_EQ(cards.size(), 1);
    // The first check makes sure that the sample still is longer than a page; otherwise the page
    // comparison below would not be about a card that has to continue.
    EXPECT_FALSE(cards.first().fitsOnAPage);
    EXPECT_GT(cards.first().lastPage, cards.first().firstPage);
    const QString ribsText = flatText(document->report());
    // A card may print a number before the instruction, so the text is looked for anywhere in the
    // joined lines.
    for (const Step &step : ribs.first().linked.first().steps)
        EXPECT_TRUE(ribsText.contains(withoutWhiteSpace(step.instruction()))) << qPrintable(step.instruction());
}

} // namespace
} // namespace bw::bench
