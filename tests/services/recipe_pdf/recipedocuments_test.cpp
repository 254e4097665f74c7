/*
 * Builds small recipes in code, lays them out as the shared A4 document or the Letter printout,
 * and checks the result from two sides: the layout report gives lines, positions and kept blocks,
 * and the written PDF is read back by outside tools for text, fonts, page size and pixels. The
 * fixture picks the font theme from the text that a document will show before it lays the document
 * out, and written() puts the file on disk for the helpers that read it. Positions are in points
 * from the page's top left corner; pages are rendered at 72 dpi, so a pixel is a point. The last
 * tests run the print service with a printer that records its jobs.
 */
#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/platform/printer.h"
#include "app/services/recipe_pdf/pdftext.h"
#include "app/services/recipe_pdf/recipepdfdocument.h"
#include "app/services/recipe_pdf/recipeprintout.h"
#include "app/services/recipe_pdf/recipeprintservice.h"
#include "tests/support/pdftools.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::pdf {
namespace {

namespace tools = bw::test::pdf;

Recipe recipe(Recipe::Fields fields)
{
    // The id is filled in when the caller gave none, so linked recipes can carry their own. The
    // cookbook is overwritten in any case.
    fields.id = fields.id.isEmpty() ? u"soup"_s : fields.id;
    fields.cookbookId = u"book"_s;
    return Recipe(std::move(fields));
}

Ingredient ingredient(std::optional<QString> amount, std::optional<QString> unit, const QString &name, std::optional<QString> notes = std::nullopt)
{
    // The counter runs on over the tests of a process, so ids are distinct but depend on which
    // tests ran before; do not compare them with fixed values. The initialisers are evaluated in
    // the order written, so sortOrder reads the counter after the id has raised it.
    static int order = 0;
    return Ingredient(Ingredient::Fields {
        .id = u"i"_s + QString::number(++order), .recipeId = u"soup"_s, .sortOrder = order, .amount = amount, .unit = unit, .name = name, .notes = notes });
}

Ingredient heading(const QString &name)
{
    // The marker in the notes is what makes a row a heading; its name is the heading's text.
    return ingredient(std::nullopt, std::nullopt, name, u"__header__"_s);
}

Step step(const QString &instruction)
{
    // Counts apart from the ingredients, whose ids begin with another letter.
    static int order = 0;
    return Step(Step::Fields { .id = u"s"_s + QString::number(++order), .recipeId = u"soup"_s, .sortOrder = order, .instruction = instruction });
}

QList<Step> numberedSteps(int count, const QString &prefix = u"Stir the pot"_s)
{
    QList<Step> steps;
    for (int index = 1; index <= count; ++index) {
        // The number in the sentence makes each step a text of its own, so a test can look for the
        // last one: "Stir the pot 30 and let it rest a little before the next step."
        steps.append(step(prefix + u' ' + QString::number(index) + u" and let it rest a little before the next step."_s));
    }
    return steps;
}

QStringList lineTexts(const LayoutReport &report)
{
    // Keeps the order of the report; pageLines is the one that sorts by position.
    QStringList texts;
    for (const LaidLine &line : report.lines) {
        texts.append(line.text);
    }
    return texts;
}

// The page's lines from top to bottom and left to right, the running header and footer among them.
QList<LaidLine> pageLines(const LayoutReport &report, int page = 0)
{
    QList<LaidLine> lines;
    for (const LaidLine &line : report.lines) {
        if (line.page == page) {
            lines.append(line);
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const LaidLine &a, const LaidLine &b) {
        // Lines of one row may differ a hair in height, so tops within half a point count as the
        // same row and sort by their left edge: 100.0 and 100.3 are one row, 100.0 and 101.0 are
        // two.
        return a.rect.top() + 0.5 < b.rect.top() || (std::abs(a.rect.top() - b.rect.top()) <= 0.5 && a.rect.left() < b.rect.left());
    });
    return lines;
}

QStringList pageTexts(const LayoutReport &report, int page = 0)
{
    QStringList texts;
    for (const LaidLine &line : pageLines(report, page)) {
        texts.append(line.text);
    }
    return texts;
}

// Compares whole lines and gives the first match, so a text that wraps is not found. The line is
// copied out and stays valid after its document is gone.
std::optional<LaidLine> lineOf(const LayoutReport &report, const QString &text)
{
    for (const LaidLine &line : report.lines) {
        if (line.text == text) {
            return line;
        }
    }
    return std::nullopt;
}

int keptCount(const LayoutReport &report, const QString &tag)
{
    return int(std::count_if(report.kept.cbegin(), report.kept.cend(), [&tag](const LaidKeptBlock &block) { return block.tag == tag; }));
}

bool near(qreal value, qreal expected, qreal tolerance = 0.5)
{
    return std::abs(value - expected) <= tolerance;
}

bool sameColour(QRgb pixel, QRgb expected, int tolerance = 12)
{
    const QColor a(pixel);
    const QColor b(expected);
    // Compares the channels one by one and leaves alpha out, so an expected colour can be written
    // as 0x9C27B0. The default tolerance allows for smoothed edges, but is too wide to tell pale
    // grey from white.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance && std::abs(a.blue() - b.blue()) <= tolerance;
}

// The pixels of a page rendered at 72 dpi that are not paper within 40 points of its edges.
int inkInMargins(const QImage &page)
{
    int inked = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // On a Letter page, 612 pixels wide, the columns 0 to 39 and 572 to 611 are margin. A
            // pixel counts as ink once a channel differs from white by more than 4, so a faint
            // edge is noticed too.
            const bool margin = x < 40 || x >= page.width() - 40 || y < 40 || y >= page.height() - 40;
            inked += margin && !sameColour(page.pixel(x, y), 0xFFFFFF, 4) ? 1 : 0;
        }
    }
    return inked;
}

// Googletest makes a new fixture object for each test, so m_folders belongs to one test, while
// fonts() and english() are shared by the whole run.
class RecipeDocumentsTest : public ::testing::Test
{
protected:
    static PdfFonts &fonts()
    {
        // Built on first use and then kept until the process ends.
        static PdfFonts shared;
        return shared;
    }

    FontTheme theme(const QString &text, const std::optional<QString> &language = std::nullopt)
    {
        return fonts().themeFor(text, language);
    }

    // Writes the document's file; checks that it is sound and every face is embedded.
    QString written(const LaidOutDocument &document, const QString &name)
    {
        const QString path = m_folders.path(name + u".pdf"_s);
        QFile file(path);
        // These checks do not end the test, because the function has to return a path. WriteOnly
        // empties an existing file, so a test may write the same document twice under one name, as
        // text() and rendered() do.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(document.pdf());
        file.close();
        const tools::ToolRun check = tools::qpdfCheck(path);
        EXPECT_TRUE(check.ok) << check.failure.toStdString();
        const auto faces = tools::pdfFonts(path);
        EXPECT_TRUE(faces.has_value());
        for (const tools::EmbeddedFont &face : faces.value_or(QList<tools::EmbeddedFont>())) {
            EXPECT_TRUE(face.embedded) << face.name.toStdString();
        }
        return path;
    }

    QString text(const LaidOutDocument &document, const QString &name, bool layout = false)
    {
        // A tool that gives no text ends in an empty string, so the caller's checks for a text
        // fail instead of reading an empty optional.
        return tools::pdfText(written(document, name), layout).value_or(QString());
    }

    // Pages count from 1 here, as in the PDF tools, but from 0 in the lines of a layout report.
    QImage rendered(const LaidOutDocument &document, const QString &name, int page = 1)
    {
        const auto png = tools::renderPage(written(document, name), page, m_folders.path(name));
        EXPECT_TRUE(png.has_value());
        return QImage(png.value_or(QString()));
    }

    std::shared_ptr<const LaidOutDocument> shared(const Recipe &shown,
        const QList<Ingredient> &ingredients = {},
        const QList<Step> &steps = {},
        const QList<LinkedRecipeData> &linked = {},
        const AppLocalizations &catalogue = english())
    {
        const SharedDocumentTexts texts = SharedDocumentTexts::from(catalogue);
        // The font text is made from the same recipe, rows and linked recipes that are laid out,
        // because the theme is chosen from it before the layout. Leaving one out could pick faces
        // without regard to its script. The catalogue's language comes along for recipes whose own
        // text does not settle the script.
        return createRecipePdf(shown, ingredients, steps, texts, linked, theme(sharedDocumentFontText(shown, ingredients, steps, linked), texts.languageCode));
    }

    std::shared_ptr<const LaidOutDocument> printout(const PrintableRecipe &shown, std::optional<QImage> photo = std::nullopt)
    {
        // The theme follows from the printed text alone; no language is passed, unlike for the
        // shared document.
        return createRecipePrintout(shown, theme(printoutFontText(shown)), std::move(photo));
    }

    static PrintableRecipe printable(const Recipe &shown, QList<Ingredient> ingredients = {}, QList<Step> steps = {})
    {
        // Scale and columns keep their defaults; tests that need others set them on the request
        // before laying it out.
        return { .recipe = shown, .ingredients = std::move(ingredients), .steps = std::move(steps), .labels = printLabels(english()) };
    }

    static const AppLocalizations &english()
    {
        // The static pointer owns the catalogue until the process ends, so the returned reference
        // may be kept.
        static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
        return *catalogue;
    }

    // Nothing of the document lies outside the content area, no kept block is split that fits on a page.
    static void expectWithinRules(const LaidOutDocument &document)
    {
        EXPECT_EQ(document.report().linesOutsideContent(), 0);
        EXPECT_EQ(document.report().avoidableSplits(), 0);
    }

    bw::test::TestFolders m_folders;
};

// --- The shared A4 document -------------------------------------------------------------------------

TEST_F(RecipeDocumentsTest, EmptyRecipeIsOneA4PageWithTitleAndClosingLineOnly)
{
    // With just a title given, whatever else appears in the report comes from the layout itself.
    const auto document = shared(recipe({ .title = u"Plain water"_s }));
    const QString path = written(*document, u"empty"_s);
    const auto info = tools::pdfInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 1);
    // A4 is 210 by 297 mm: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89 points.
    EXPECT_NEAR(info->pageSize.width(), 595.28, 0.01);
    EXPECT_NEAR(info->pageSize.height(), 841.89, 0.01);

    const LayoutReport &report = document->report();
    EXPECT_TRUE(near(report.contentArea.left(), 40, 0.01) && near(report.contentArea.top(), 40, 0.01));
    EXPECT_TRUE(near(report.contentArea.right(), 595.28 - 40, 0.01) && near(report.contentArea.bottom(), 841.89 - 40, 0.01));
    // No header above the title and nothing but the closing line below the (empty) meta row.
    EXPECT_EQ(lineTexts(report), (QStringList { u"Plain water"_s, u"Shared from Brindlewick"_s }));
    // The title starts right at the 40 point margin, which leaves no room for a running header.
    EXPECT_NEAR(report.lines.first().rect.top(), 40, 0.5);
    expectWithinRules(*document);
}

TEST_F(RecipeDocumentsTest, MetaChipsAndHeadingsInEveryLanguage)
{
    const Recipe shown = recipe({ .title = u"Soup"_s, .servings = u"4-6"_s, .prepTimeMinutes = 15, .cookTimeMinutes = 30, .notes = u"Keeps for a week."_s });
    for (const QString &language : supportedLocales()) {
        SCOPED_TRACE(language.toStdString());
        const auto catalogue = lookupAppLocalizations(language);
        const auto document = shared(shown, { ingredient(u"1"_s, u"l"_s, u"stock"_s) }, { step(u"Boil."_s) }, {}, *catalogue);
        const QStringList lines = lineTexts(document->report());
        // The three chips are expected in English words for every language; the headings, the
        // notes label and the closing line come from the catalogue.
        for (const QString &expected : { u"4-6 servings"_s,
                 u"15 min prep"_s,
                 u"30 min cook"_s,
                 catalogue->ingredientsTitle(),
                 catalogue->tabInstructions(),
                 catalogue->printLabelNotes(),
                 catalogue->shareFromApp() }) {
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
        }
        // The catalogue's language picks the face of its script for a recipe written in Latin letters, so
        // that its headings copy out.
        if (cjkScriptForLanguage(language)) {
            // Besides reading the text, this call writes the file that pdfFonts opens below, so it
            // has to come first.
            EXPECT_TRUE(text(*document, language).contains(catalogue->ingredientsTitle())) << catalogue->ingredientsTitle().toStdString();
            const QStringList families = theme(QString(), language).families;
            ASSERT_GE(families.size(), 2);
            // Font names in a PDF have no blanks, so the family name loses its own. An embedded
            // subset has a prefix before its name, so the face is looked for inside the name.
            const QString face = QString(families.at(1)).remove(u' ');
            const auto embedded = tools::pdfFonts(m_folders.path(language + u".pdf"_s)).value_or(QList<tools::EmbeddedFont>());
            EXPECT_TRUE(std::any_of(embedded.cbegin(), embedded.cend(), [&face](const tools::EmbeddedFont &font) { return font.name.contains(face); }))
                << face.toStdString();
        }
    }
}

TEST_F(RecipeDocumentsTest, SharedDocumentListsRowsUnscaledAndNumbersSteps)
{
    const Recipe shown = recipe({ .title = u"Pancakes"_s, .description = u"Fluffy and quick."_s, .notes = u"Rest the batter."_s });
    // The third row is a heading, so the list holds a group without a heading and one with it.
    const QList<Ingredient> rows { ingredient(u"1 1/2"_s, u"cup"_s, u"flour"_s),
        ingredient(std::nullopt, std::nullopt, u"salt"_s),
        heading(u"For the topping"_s),
        ingredient(u"2"_s, std::nullopt, u"bananas"_s) };
    const auto document = shared(shown, rows, { step(u"Whisk everything."_s), step(u"Fry in butter."_s) });
    const QString copied = text(*document, u"pancakes"_s);
    const QStringList lines = lineTexts(document->report());

    for (const QString &expected : { u"1 1/2 cup flour"_s, u"salt"_s, u"For the topping"_s, u"2 bananas"_s }) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
        // The bullet is no part of the laid line, so it shows in the copied text alone, and white
        // space may stand between it and the row. The row is escaped so that its characters are
        // not read as a pattern.
        EXPECT_TRUE(copied.contains(QRegularExpression(u"•\\s*"_s + QRegularExpression::escape(expected)))) << expected.toStdString();
    }
    // Rows before the first heading, then the heading with its rows.
    EXPECT_EQ(keptCount(document->report(), u"ingredient-group"_s), 2);
    EXPECT_EQ(keptCount(document->report(), u"step"_s), 2);
    EXPECT_LT(copied.indexOf(u"Whisk everything."_s), copied.indexOf(u"Fry in butter."_s));
    EXPECT_LT(copied.indexOf(u"Fluffy and quick."_s), copied.indexOf(u"Ingredients"_s));
    EXPECT_LT(copied.indexOf(u"Instructions"_s), copied.indexOf(u"Notes"_s));
    EXPECT_LT(copied.indexOf(u"Rest the batter."_s), copied.indexOf(u"Shared from Brindlewick"_s));

    // The step numbers in purple circles beside their instructions; the notes on their grey box.
    const QImage page = rendered(*document, u"pancakes"_s);
    const auto second = lineOf(document->report(), u"Fry in butter."_s);
    // The number of a step is a line of its own here, "2", while the cards of linked recipes write
    // it into the text, as in "2. Season."
    const auto number = lineOf(document->report(), u"2"_s);
    ASSERT_TRUE(second && number);
    EXPECT_LT(number->rect.right(), second->rect.left());
    // Three pixels left of the digit lies inside the circle but off the digit's own white or
    // smoothed edge.
    EXPECT_TRUE(sameColour(page.pixel(int(number->rect.left()) - 3, int(number->rect.center().y())), 0x9C27B0));
    const auto notes = lineOf(document->report(), u"Rest the batter."_s);
    ASSERT_TRUE(notes.has_value());
    // Six pixels left of the text is the padding of the box. The narrow tolerance matters: 0xF5 is
    // just 10 below 0xFF, so the default of 12 would accept plain paper as the box.
    EXPECT_TRUE(sameColour(page.pixel(int(notes->rect.left()) - 6, int(notes->rect.center().y())), 0xF5F5F5, 3));
    expectWithinRules(*document);
}

TEST_F(RecipeDocumentsTest, LinkedRecipesAreCardsWithoutTimesNotesOrPhotos)
{
    // The time, servings, note and picture are there to be left out: 99, "Secret" and "servings"
    // would show up in the lines if a card printed them.
    const LinkedRecipeData sauce { recipe({ .id = u"sauce"_s,
                                       .title = u"Tomato sauce"_s,
                                       .description = u"A quick sauce."_s,
                                       .servings = u"2"_s,
                                       .prepTimeMinutes = 99,
                                       .imagePath = u"/nowhere/sauce.jpg"_s,
                                       .notes = u"Secret note"_s }),
        { ingredient(u"400"_s, u"g"_s, u"tomatoes"_s) },
        { step(u"Simmer."_s), step(u"Season."_s) } };
    // No ingredients here, so a card also has to work with steps alone.
    const LinkedRecipeData dough { recipe({ .id = u"dough"_s, .title = u"Pizza dough"_s }), {}, { step(u"Knead."_s) } };
    const auto document = shared(recipe({ .title = u"Pizza"_s, .prepTimeMinutes = 5 }), { ingredient(u"1"_s, std::nullopt, u"sauce"_s) }, {}, { sauce, dough });
    const QStringList lines = lineTexts(document->report());

    for (const QString &expected : { u"Linked Recipes"_s,
             u"Tomato sauce"_s,
             u"A quick sauce."_s,
             u"400 g tomatoes"_s,
             u"1. Simmer."_s,
             u"2. Season."_s,
             u"Pizza dough"_s,
             u"1. Knead."_s }) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    }
    for (const QString &line : lines) {
        // The shared recipe has no servings of its own and takes 5 minutes, so any of these texts
        // could come from a card alone.
        EXPECT_FALSE(line.contains(u"99"_s) || line.contains(u"Secret"_s) || line.contains(u"servings"_s)) << line.toStdString();
    }
    EXPECT_EQ(keptCount(document->report(), u"card"_s), 2);
    EXPECT_LT(lines.indexOf(u"Pizza dough"_s), lines.indexOf(u"Shared from Brindlewick"_s));
    expectWithinRules(*document);
    // The cards' borders, the dividers and the chips all keep off the margins.
    EXPECT_EQ(inkInMargins(rendered(*document, u"pizza"_s)), 0);
}

TEST_F(RecipeDocumentsTest, EmojiLeaveRecipeTextsButStayInAmountsAndUnits)
{
    // The step has one blank before the emoji and two after it; once the emoji is gone, those
    // three collapse into one: "Boil water."
    const auto document = shared(recipe({ .title = u"Pasta 🍝 night"_s, .description = u"🍅"_s }),
        { ingredient(u"2🍋"_s, u"cup🥄"_s, u"lemon 🍋 juice"_s) },
        { step(u"Boil 🔥  water."_s) });
    const QStringList lines = lineTexts(document->report());
    EXPECT_EQ(lines.first(), u"Pasta night"_s);
    // Amount and unit go in as they are, while the name beside them in the same line is stripped.
    EXPECT_TRUE(lines.contains(u"2🍋 cup🥄 lemon juice"_s)) << lines.join(u" | "_s).toStdString();
    EXPECT_TRUE(lines.contains(u"Boil water."_s));
    // A description of emoji alone is no description.
    EXPECT_FALSE(lines.contains(QString()));
}

TEST_F(RecipeDocumentsTest, FacesFollowTheScriptThatComesFirstByKindOfText)
{
    // Titles, descriptions and notes of every recipe come before any ingredient name, and names before any
    // instruction, so a linked recipe's Korean can outweigh the shared recipe's own Japanese.
    const LinkedRecipeData korean {
        recipe({ .id = u"kimchi"_s, .title = u"Kimchi"_s, .notes = u"김치"_s }), { ingredient(u"1"_s, std::nullopt, u"배추"_s) }, {}
    };
    struct Case
    {
        const char *name;
        QList<Ingredient> ingredients;
        QList<Step> steps;
    };
    for (const Case &order : { Case { "kana in a name after a linked recipe's notes", { ingredient(u"1"_s, std::nullopt, u"みそ"_s) }, {} },
             Case { "kana in an instruction after a linked recipe's names", {}, { step(u"まぜる"_s) } } }) {
        SCOPED_TRACE(order.name);
        // The answer is the script met first in the joined text. In both cases kana stands in the
        // shared recipe, but the linked recipe's Korean notes come earlier in that text, so the
        // result is Korean instead of Japanese. Reordering the kinds of text would change which
        // faces are used.
        EXPECT_EQ(cjkScriptOf(sharedDocumentFontText(recipe({ .title = u"Miso"_s }), order.ingredients, order.steps, { korean })), CjkScript::Korean);
    }
}

// --- The Letter printout ----------------------------------------------------------------------------

TEST_F(RecipeDocumentsTest, TwoPagePrintoutRepeatsHeaderAndNumbersPagesRightAligned)
{
    const Recipe shown = recipe({ .title = u"Long stew"_s, .courseId = u"main"_s });
    const auto document = printout(printable(shown, {}, numberedSteps(30)));
    const QString path = written(*document, u"stew"_s);
    const auto info = tools::pdfInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->pages, 2);
    // Letter is 8.5 by 11 inches: 8.5 * 72 = 612 and 11 * 72 = 792 points.
    EXPECT_NEAR(info->pageSize.width(), 612, 0.01);
    EXPECT_NEAR(info->pageSize.height(), 792, 0.01);

    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QString footer = u"Printed from Brindlewick • Page "_s + QString::number(page) + u" of 2"_s;
        // Reads one page at a time, from page to page, so that the header and footer are proved
        // for both pages and not just somewhere in the file.
        const QString copied = tools::pdfText(path, true, page, page).value_or(QString());
        const QStringList printedLines = copied.split(u'\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(printedLines.isEmpty());
        EXPECT_TRUE(printedLines.first().trimmed().startsWith(u"Long stew"_s));
        // The course id "main" appears as the tag "Main" in the repeated header, on the second
        // page too.
        EXPECT_TRUE(copied.contains(u"Main"_s));
        // Right-aligned: the line stands far right of where the title begins.
        const auto footerLine = std::find_if(printedLines.cbegin(), printedLines.cend(), [&footer](const QString &line) { return line.contains(footer); });
        ASSERT_NE(footerLine, printedLines.cend());
        EXPECT_GT(footerLine->indexOf(footer), 20);
        const auto laid = std::find_if(document->report().lines.cbegin(), document->report().lines.cend(), [&](const LaidLine &line) {
            // The report counts pages from 0 and the footer text from 1, hence the page - 1.
            return line.page == page - 1 && line.text == footer;
        });
        ASSERT_NE(laid, document->report().lines.cend());
        // The right edge is the page width less the margin: 612 - 40 = 572.
        EXPECT_TRUE(near(laid->rect.right(), 612 - 40, 1)) << laid->rect.right();
        // The content ends at 792 - 40 = 752, and the footer's lower edge may be at most 20 points
        // above that.
        EXPECT_GE(laid->rect.bottom(), 792 - 40 - 20);
    }
    expectWithinRules(*document);
}

TEST_F(RecipeDocumentsTest, PrintoutLabelsComeFromTheCatalogueWithEnglishForMissingOnes)
{
    const auto german = lookupAppLocalizations(u"de");
    const Recipe shown = recipe({ .title = u"Eintopf"_s, .prepTimeMinutes = 15, .cookTimeMinutes = 20, .notes = u"Lecker."_s });
    PrintableRecipe request = printable(shown, { ingredient(u"1"_s, u"kg"_s, u"Kartoffeln"_s) }, { step(u"Kochen."_s) });
    request.labels = printLabels(*german);
    // The document is released at the end of this statement; that works because lineTexts returns
    // copies of the texts.
    const QStringList lines = lineTexts(printout(request)->report());
    for (const QString &expected :
        { u"Zutaten"_s, u"Anleitung"_s, u"Notizen"_s, u"Vorbereitung: 15 min"_s, u"Kochen: 20 min"_s, u"Gedruckt aus Brindlewick • Seite 1 von 1"_s }) {
        EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
    }

    // Labels are pairs of key and text, and each missing one falls back on its own. Without
    // "footer" the line is mixed: the English "Printed from Brindlewick" before the German "Seite
    // 1 von 1".
    request.labels.removeIf([](const auto &label) { return label.first == u"footer"; });
    EXPECT_TRUE(lineTexts(printout(request)->report()).contains(u"Printed from Brindlewick • Seite 1 von 1"_s));
    request.labels.clear();
    const QStringList english = lineTexts(printout(request)->report());
    for (const QString &expected :
        { u"Ingredients"_s, u"Instructions"_s, u"Notes"_s, u"Prep: 15 min"_s, u"Cook: 20 min"_s, u"Printed from Brindlewick • Page 1 of 1"_s }) {
        EXPECT_TRUE(english.contains(expected)) << expected.toStdString();
    }
}

TEST_F(RecipeDocumentsTest, PrintoutScalesAmountsAndShowsTheBadge)
{
    struct Case
    {
        double scale;
        QString badge;
        QStringList amounts;
    };
    // The row for 1.5 lists no amounts, so there just the badge is checked. At a scale of 1 the
    // amounts stay as stored and no badge may appear.
    const QList<Case> cases {
        { 1, {}, { u"1 1/2 cup"_s, u"2-3"_s } },
        { 2, u"2.0x"_s, { u"3 cup"_s, u"4-6"_s } },
        { 1.5, u"1.5x"_s, {} },
    };
    for (const Case &scaled : cases) {
        SCOPED_TRACE(scaled.scale);
        PrintableRecipe request
            = printable(recipe({ .title = u"Rice"_s }), { ingredient(u"1 1/2"_s, u"cup"_s, u"rice"_s), ingredient(u"2-3"_s, std::nullopt, u"eggs"_s) });
        request.scale = scaled.scale;
        const QStringList lines = lineTexts(printout(request)->report());
        for (const QString &amount : scaled.amounts) {
            EXPECT_TRUE(lines.contains(amount)) << amount.toStdString() << " in " << lines.join(u" | "_s).toStdString();
        }
        // Looks for anything that reads like a badge, so that a wrong one is noticed at a scale of
        // 1 too. The test for the last character comes first because front() must not be called on
        // an empty line.
        const bool badged = std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.endsWith(u'x') && line.front().isDigit(); });
        EXPECT_EQ(badged, !scaled.badge.isEmpty());
        if (!scaled.badge.isEmpty()) {
            EXPECT_TRUE(lines.contains(scaled.badge)) << lines.join(u" | "_s).toStdString();
        }
    }
}

TEST_F(RecipeDocumentsTest, PrintoutMetaRowItems)
{
    struct Case
    {
        std::optional<qint64> prep;
        std::optional<qint64> cook;
        std::optional<QString> servings;
        QStringList items;
    };
    // The total comes first, then servings, then the single times. The total is written in hours,
    // 30 + 45 = 75 giving "1 hr 15 min", while preparation and cooking stay in minutes: "Cook: 120
    // min" beside a total of "2 hr". A missing time adds nothing to the total and has no item.
    const QList<Case> cases {
        { 45, std::nullopt, std::nullopt, { u"45 min"_s, u"Prep: 45 min"_s } },
        { 30, 45, std::nullopt, { u"1 hr 15 min"_s, u"Prep: 30 min"_s, u"Cook: 45 min"_s } },
        { std::nullopt, 120, std::nullopt, { u"2 hr"_s, u"Cook: 120 min"_s } },
        { 15, 120, u"4"_s, { u"2 hr 15 min"_s, u"Serves 4"_s, u"Prep: 15 min"_s, u"Cook: 120 min"_s } },
        { std::nullopt, std::nullopt, std::nullopt, {} },
    };
    for (const Case &meta : cases) {
        SCOPED_TRACE(meta.items.join(u", "_s).toStdString());
        const auto document
            = printout(printable(recipe({ .title = u"Bread"_s, .servings = meta.servings, .prepTimeMinutes = meta.prep, .cookTimeMinutes = meta.cook })));
        // Sorted by position, because the check is about what the reader sees from left to right
        // and not about the order of the report.
        const QStringList lines = pageTexts(document->report());
        // The items in order, right after the header's title.
        const qsizetype first = lines.indexOf(u"Bread"_s) + 1;
        // Also catches a missing title: indexOf would give -1 and first would be 0.
        ASSERT_EQ(first, 1);
        EXPECT_EQ(lines.mid(first, meta.items.size()), meta.items);
        // With the heading directly behind the expected items, no further item can have slipped
        // in. It is printed although the recipe has no ingredients.
        EXPECT_EQ(lines.at(first + meta.items.size()), u"Ingredients"_s);
    }
}

TEST_F(RecipeDocumentsTest, PrintoutTagsAreBuiltInCourseAndCategory)
{
    const BuiltInCategory category = CategoryData::categories().front();
    const auto tagged = printout(printable(recipe({ .title = u"Curry"_s, .courseId = u"main"_s, .categoryId = category.id.toString() })));
    const QStringList lines = pageTexts(tagged->report());
    // Behind the title at index 0 come the course and then the category.
    EXPECT_EQ(lines.mid(1, 2), (QStringList { CourseData::getById(u"main")->name.toString(), category.name.toString() }));
    // A comma list of categories and a course of the user's own name no built-in tag.
    const auto untagged = printout(
        printable(recipe({ .title = u"Curry"_s, .courseId = u"Main"_s, .categoryId = category.id + u","_s + CategoryData::categories().back().id })));
    EXPECT_EQ(pageTexts(untagged->report()).at(1), u"Ingredients"_s);
}

// A box as wide as its text once wrapped the text where rounding made it a hair wider than itself.
TEST_F(RecipeDocumentsTest, TagsAndBadgesStayOnOneLine)
{
    for (const Course &course : CourseData::courses()) {
        const auto document = printout(printable(recipe({ .title = u"Dish"_s, .courseId = course.id.toString() })));
        // A name that wrapped would be two lines in the report, and the whole name would not be
        // found as one line.
        EXPECT_TRUE(lineTexts(document->report()).contains(course.name.toString())) << course.name.toString().toStdString();
    }
    for (const BuiltInCategory &category : CategoryData::categories()) {
        const auto document = printout(printable(recipe({ .title = u"Dish"_s, .categoryId = category.id.toString() })));
        EXPECT_TRUE(lineTexts(document->report()).contains(category.name.toString())) << category.name.toString().toStdString();
    }
    // A third gives the longest badge, "0.3333333333333333x". The expected text comes from
    // scaleBadge itself, so this checks the box and not the wording.
    for (const double scale : { 0.25, 0.5, 1.5, 2.0, 3.0, 4.0, 1.0 / 3 }) {
        PrintableRecipe request = printable(recipe({ .title = u"Dish"_s }), { ingredient(u"1"_s, std::nullopt, u"egg"_s) });
        request.scale = scale;
        EXPECT_TRUE(lineTexts(printout(request)->report()).contains(scaleBadge(scale))) << scaleBadge(scale).toStdString();
    }
}

TEST_F(RecipeDocumentsTest, PrintPhotoOnlyFromALocalFileTheCodecReads)
{
    // A picture of 400 by 300 does not have the proportions of the photo's place, 532 by 200, so
    // the size measured below is that of the place and not of the file.
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString photoPath = m_folders.path(u"photo.png"_s);
    ASSERT_TRUE(red.save(photoPath));
    const QString garbagePath = m_folders.path(u"garbage.jpg"_s);
    QFile garbage(garbagePath);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The name ends in .jpg but the bytes are no picture, so a check of the extension alone would
    // not do.
    garbage.write("not a picture at all");
    garbage.close();

    struct Case
    {
        std::optional<QString> imagePath;
        bool photo;
    };
    // A plain path and a file URL of the same picture both work. A relative path, a web address, a
    // missing file, an unreadable one and no path at all give no photo.
    for (const Case &reference : QList<Case> { { photoPath, true },
             { QUrl::fromLocalFile(photoPath).toString(), true },
             { u"recipes/abc.jpg"_s, false },
             { u"https://example.com/a.jpg"_s, false },
             { m_folders.path(u"missing.jpg"_s), false },
             { garbagePath, false },
             { std::nullopt, false } }) {
        SCOPED_TRACE(reference.imagePath.value_or(u"none"_s).toStdString());
        EXPECT_EQ(loadPrintPhoto(recipe({ .title = u"Tart"_s, .imagePath = reference.imagePath })).has_value(), reference.photo);
    }

    // 200 high across the full width, below the header.
    const Recipe shown = recipe({ .title = u"Tart"_s, .imagePath = photoPath });
    // The photo is loaded first and passed in; the path in the recipe is not enough for the
    // printout to show one.
    const auto document = printout(printable(shown), loadPrintPhoto(shown));
    const QImage page = rendered(*document, u"tart"_s);
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        // Column 306 is the middle of the 612 wide page, away from the rounded corners. The first
        // and last red rows give the height.
        if (sameColour(page.pixel(306, y), 0xFF0000, 40)) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    // Both rows belong to the photo, hence the + 1. The tolerance allows for edge pixels that are
    // blended with the paper.
    EXPECT_NEAR(bottom - top + 1, 200, 2);
    int left = -1;
    int right = -1;
    for (int x = 0; x < page.width(); ++x) {
        // Measured at half the photo's height, where the corners do not shorten the row.
        if (sameColour(page.pixel(x, (top + bottom) / 2), 0xFF0000, 40)) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    EXPECT_NEAR(left, 40, 1);
    // The photo fills the width between the margins: 612 - 40 = 572 is the first column after it.
    EXPECT_NEAR(right + 1, 572, 1);
    // Rounded corners: the very corner is paper.
    EXPECT_FALSE(sameColour(page.pixel(left, top), 0xFF0000, 40));
    const auto title = lineOf(document->report(), u"Tart"_s);
    ASSERT_TRUE(title.has_value());
    EXPECT_GT(top, title->rect.bottom());

    // The photo's edges and the footer included.
    EXPECT_EQ(inkInMargins(page), 0);
}

TEST_F(RecipeDocumentsTest, IngredientCellsAlignInColumnsOrInline)
{
    // Two cells to a line: flour and salt each begin a line.
    const QList<Ingredient> rows { ingredient(u"2"_s, u"cup"_s, u"flour"_s),
        ingredient(u"1"_s, std::nullopt, u"egg"_s),
        ingredient(std::nullopt, std::nullopt, u"salt"_s),
        ingredient(u"3"_s, u"tbsp"_s, u"butter"_s) };
    PrintableRecipe request = printable(recipe({ .title = u"Cake"_s }), rows);
    request.columnar = true;
    // The report is copied, because the document it belongs to is gone after this statement.
    const LayoutReport columnar = printout(request)->report();
    const auto flour = lineOf(columnar, u"flour"_s);
    const auto salt = lineOf(columnar, u"salt"_s);
    const auto egg = lineOf(columnar, u"egg"_s);
    const auto amount = lineOf(columnar, u"2 cup"_s);
    ASSERT_TRUE(flour && salt && egg && amount);
    // 40 + 4 + 8 = 52 is where a cell's text begins: the page margin and two insets.
    EXPECT_TRUE(near(amount->rect.left(), 40 + 4 + 8));
    // The amount column is 55 wide with a gap of 4, so names begin at 52 + 55 + 4 = 111.
    EXPECT_TRUE(near(flour->rect.left(), 40 + 4 + 8 + 55 + 4)) << flour->rect.left();
    // Salt has no amount, yet its name stays in the name column.
    EXPECT_TRUE(near(salt->rect.left(), flour->rect.left())) << salt->rect.left();
    // The second cell of a line starts 240 + 16 points further right: 111 + 256 = 367.
    EXPECT_TRUE(near(egg->rect.left(), flour->rect.left() + 240 + 16)) << egg->rect.left();
    EXPECT_GT(salt->rect.top(), flour->rect.bottom());

    request.columnar = false;
    const LayoutReport inlined = printout(request)->report();
    const auto inlineFlour = lineOf(inlined, u"flour"_s);
    const auto inlineAmount = lineOf(inlined, u"2 cup"_s);
    const auto inlineSalt = lineOf(inlined, u"salt"_s);
    ASSERT_TRUE(inlineFlour && inlineAmount && inlineSalt);
    // Without columns a row that has no amount starts at the cell's edge, 52 instead of 111.
    EXPECT_TRUE(near(inlineSalt->rect.left(), 40 + 4 + 8));
    // The name follows its amount at a gap of 6 points; half a point is allowed for rounding.
    EXPECT_GE(inlineFlour->rect.left(), inlineAmount->rect.right() + 6 - 0.5);
    EXPECT_LT(inlineFlour->rect.left(), flour->rect.left());
}

TEST_F(RecipeDocumentsTest, PrintoutTextRules)
{
    // The empty line is a run of two breaks and becomes one blank, so the first two sentences
    // share a line. The single break stays and starts a new one.
    const QString description = u"First part.\n\nSecond part.\nSame paragraph."_s;
    const auto emojiTitle = printout(printable(recipe({ .title = u"🍕🍕"_s, .description = description })));
    const auto wordTitle = printout(printable(recipe({ .title = u"Pizza"_s, .description = description })));
    // The title's line is there, empty, and takes the room of a title.
    const QList<LaidLine> lines = pageLines(emojiTitle->report());
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines.first().text.isEmpty());
    EXPECT_EQ(lines.at(1).text, u"First part. Second part."_s);
    // The same place in both documents shows that the empty title line is as high as one with a
    // word in it. If the line were missing, the default rectangle would make the comparison fail.
    EXPECT_EQ(lines.at(1).rect, lineOf(wordTitle->report(), u"First part. Second part."_s).value_or(LaidLine()).rect);
    EXPECT_TRUE(lineOf(emojiTitle->report(), u"Same paragraph."_s).has_value());
    EXPECT_EQ(emojiTitle->report().avoidableSplits(), 0);
    EXPECT_EQ(emojiTitle->report().linesOutsideContent(), 0) << "the empty title line lies inside the page";
}

// --- Breaking over pages -----------------------------------------------------------------------------

TEST_F(RecipeDocumentsTest, IngredientGroupsStayOnOnePageAndHeadingsStartALine)
{
    QList<Ingredient> rows;
    for (int group = 1; group <= 8; ++group) {
        rows.append(heading(u"Group "_s + QString::number(group)));
        for (int row = 1; row <= 4; ++row) {
            rows.append(ingredient(QString::number(row), u"g"_s, u"spice "_s + QString::number(group) + u'.' + QString::number(row)));
        }
    }
    const QList<Step> steps = numberedSteps(20);
    // With the long description above them, groups and steps run over the end of a page. The A4
    // recipe gets a longer one, 60 sentences against 40.
    const auto letter
        = printout(printable(recipe({ .title = u"Feast"_s, .description = QString(u"A long description of the feast. "_s).repeated(40) }), rows, steps));
    const auto a4 = shared(recipe({ .title = u"Feast"_s, .description = QString(u"A long description of the feast. "_s).repeated(60) }), rows, steps);
    for (const auto &document : { letter, a4 }) {
        EXPECT_GT(document->report().pageCount, 1);
        // Eight headings make eight groups, as no row stands before the first heading.
        EXPECT_EQ(keptCount(document->report(), u"ingredient-group"_s), 8);
        EXPECT_EQ(keptCount(document->report(), u"step"_s), 20);
        expectWithinRules(*document);
    }
    // Five cells to a group: each heading begins a line of its own although the group before ended half full.
    for (int group = 1; group <= 8; ++group) {
        // The heading and its four rows are five cells, two to a line, so a group ends with one
        // cell on its last line. The next heading still has to start at 40 + 4 + 8 = 52 and not
        // fill the free cell.
        const auto line = lineOf(letter->report(), u"Group "_s + QString::number(group));
        ASSERT_TRUE(line.has_value());
        EXPECT_TRUE(near(line->rect.left(), 40 + 4 + 8)) << group;
    }
}

TEST_F(RecipeDocumentsTest, BlocksTallerThanAPageContinueOverPages)
{
    QList<Ingredient> many;
    for (int row = 1; row <= 120; ++row) {
        many.append(ingredient(QString::number(row), u"g"_s, u"item "_s + QString::number(row)));
    }
    // 120 ingredients and 30 steps make the card taller than a page, so it cannot be kept whole.
    const LinkedRecipeData huge { recipe({ .id = u"huge"_s, .title = u"Huge linked recipe"_s }), many, numberedSteps(30) };
    QStringList noteLines;
    for (int line = 1; line <= 400; ++line) {
        noteLines.append(u"Note line "_s + QString::number(line));
    }
    // Single line breaks stay, so the notes are 400 lines.
    const Recipe shown = recipe({ .title = u"Party"_s, .notes = noteLines.join(u'\n') });

    const auto a4 = shared(shown, {}, {}, { huge });
    const auto letter = printout(printable(shown));
    for (const auto &document : { a4, letter }) {
        const LayoutReport &report = document->report();
        EXPECT_GT(report.pageCount, 4);
        EXPECT_TRUE(lineOf(report, u"Note line 400"_s).has_value());
        // A block that fits on no page may be split without counting as avoidable, so the rules
        // hold here too.
        expectWithinRules(*document);
        // Run for the checks inside written(): a document of many pages has to be a sound file
        // with its faces embedded.
        written(*document, u"party"_s + QString::number(report.pageCount));
    }
    const auto card = std::find_if(a4->report().kept.cbegin(), a4->report().kept.cend(), [](const LaidKeptBlock &block) { return block.tag == u"card"; });
    ASSERT_NE(card, a4->report().kept.cend());
    EXPECT_FALSE(card->fitsOnAPage);
    EXPECT_GT(card->lastPage, card->firstPage);
    // The last step of the linked recipe is there, so the card was continued to its end and not
    // cut off.
    EXPECT_TRUE(lineOf(a4->report(), u"30. Stir the pot 30 and let it rest a little before the next step."_s).has_value());
}

TEST_F(RecipeDocumentsTest, HundredStepsWithSixLinkedRecipesLayOutCompletely)
{
    QList<LinkedRecipeData> linked;
    for (int index = 1; index <= 6; ++index) {
        linked.append({ recipe({ .id = u"linked"_s + QString::number(index), .title = u"Linked "_s + QString::number(index) }),
            { ingredient(u"1"_s, u"cup"_s, u"base "_s + QString::number(index)) },
            numberedSteps(5, u"Prepare"_s) });
    }
    const QList<Step> steps = numberedSteps(100);
    const auto a4 = shared(recipe({ .title = u"Banquet"_s }), { ingredient(u"1"_s, std::nullopt, u"everything"_s) }, steps, linked);
    const auto letter = printout(printable(recipe({ .title = u"Banquet"_s }), { ingredient(u"1"_s, std::nullopt, u"everything"_s) }, steps));
    // Steps inside the cards are kept blocks with the same tag: 100 + 6 * 5 = 130.
    EXPECT_EQ(keptCount(a4->report(), u"step"_s), 100 + 6 * 5);
    EXPECT_EQ(keptCount(a4->report(), u"card"_s), 6);
    EXPECT_EQ(keptCount(letter->report(), u"step"_s), 100);
    for (const auto &document : { a4, letter }) {
        // The number beside the last step is a line of its own, so finding "100" shows that the
        // numbering reached the end.
        EXPECT_TRUE(lineOf(document->report(), u"100"_s).has_value());
        expectWithinRules(*document);
    }
    EXPECT_EQ(lineTexts(a4->report()).last(), u"Shared from Brindlewick"_s);
    const QString copied = text(*a4, u"banquet"_s);
    EXPECT_TRUE(copied.contains(u"Linked 6"_s));
    // Compares the pages in the file with those the layout counted; drawing must not add or lose
    // one.
    EXPECT_EQ(tools::pdfInfo(written(*letter, u"banquet-letter"_s))->pages, letter->report().pageCount);
}

// --- The print service --------------------------------------------------------------------------------

class RecordingPrinter final : public Printer
{
public:
    enum class Answer { Print, Cancel, Fail };
    // Set by the test between calls; it decides how the next job ends.
    Answer answer = Answer::Print;
    QStringList jobs;
    QList<QByteArray> files;

    // This is a coroutine, so the exception does not leave the call itself but travels in the task
    // to whoever awaits it. A failing job is not recorded; a cancelled one is, and answers false.
    QCoro::Task<bool> print(QString jobName, std::shared_ptr<const PrintableDocument> document) override
    {
        if (answer == Answer::Fail) {
            throw PrintFailure("the printer is out of paper");
        }
        jobs.append(jobName);
        files.append(document->pdf());
        co_return answer == Answer::Print;
    }
};

TEST_F(RecipeDocumentsTest, PrintServiceHandsTheLetterDocumentToThePrinter)
{
    RecordingPrinter printer;
    // Written by the builder and read after outcomeOf has returned, when the job is done.
    QThread *builtOn = nullptr;
    // Passing a builder replaces the one the service uses by default, which lets the test see
    // where it runs. It still makes the real printout.
    RecipePrintService service(fonts(), printer, [&builtOn](const PrintableRecipe &shown, const FontTheme &faces, std::optional<QImage> photo) {
        builtOn = QThread::currentThread();
        return createRecipePrintout(shown, faces, std::move(photo));
    });
    const PrintableRecipe request = printable(recipe({ .title = u"Soup 🍲"_s }), { ingredient(u"1"_s, u"l"_s, u"water"_s) }, { step(u"Boil."_s) });

    const auto printed = bw::test::outcomeOf(service.printRecipe(request));
    ASSERT_FALSE(printed.failure) << bw::test::failureText(printed.failure);
    EXPECT_EQ(printed.value, true);
    // The layout is built on another thread than the caller's, so a builder must not rely on
    // running there.
    EXPECT_NE(builtOn, QThread::currentThread());
    // The job is named after the title with ".pdf" added, and the emoji stays in that name
    // although the printed title loses it.
    ASSERT_EQ(printer.jobs, QStringList { u"Soup 🍲.pdf"_s });
    const QString path = m_folders.path(u"handed.pdf"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(printer.files.first());
    file.close();
    const auto info = tools::pdfInfo(path);
    ASSERT_TRUE(info.has_value());
    EXPECT_NEAR(info->pageSize.width(), 612, 0.01);
    EXPECT_TRUE(tools::pdfText(path).value_or(QString()).contains(u"Boil."_s));

    // Cancelling is an ordinary outcome with the value false; a printer that fails reaches the
    // caller as an exception of its own type.
    printer.answer = RecordingPrinter::Answer::Cancel;
    EXPECT_EQ(bw::test::outcomeOf(service.printRecipe(request)).value, false);

    printer.answer = RecordingPrinter::Answer::Fail;
    const auto failed = bw::test::outcomeOf(service.printRecipe(request));
    ASSERT_TRUE(failed.failureAs<PrintFailure>().has_value());
    EXPECT_STREQ(failed.failureAs<PrintFailure>()->what(), "the printer is out of paper");
}

TEST_F(RecipeDocumentsTest, FailingBuildHandsNothingOver)
{
    RecordingPrinter printer;
    // The return type is spelled out because a lambda that just throws would be deduced as void
    // and would not fit the builder.
    RecipePrintService service(
        fonts(), printer, [](const PrintableRecipe &, const FontTheme &, std::optional<QImage>) -> std::shared_ptr<const LaidOutDocument> {
            throw std::length_error("no room on the page");
        });
    const auto failed = bw::test::outcomeOf(service.printRecipe(printable(recipe({ .title = u"Soup"_s }))));
    // The builder's exception reaches the caller with its type and message unchanged, and the
    // printer was not asked for anything.
    ASSERT_TRUE(failed.failureAs<std::length_error>().has_value());
    EXPECT_STREQ(failed.failureAs<std::length_error>()->what(), "no room on the page");
    EXPECT_TRUE(printer.jobs.isEmpty());
}

TEST_F(RecipeDocumentsTest, PrintServiceBuildsTheSharedDocumentInA4)
{
    RecordingPrinter printer;
    // Without a builder argument the service uses its own.
    RecipePrintService service(fonts(), printer);
    const auto built = bw::test::outcomeOf(service.buildSharedDocument(
        recipe({ .title = u"Salad"_s }), { ingredient(u"1"_s, std::nullopt, u"lettuce"_s) }, {}, SharedDocumentTexts::from(english()), {}));
    ASSERT_FALSE(built.failure) << bw::test::failureText(built.failure);
    // Two things can be empty: the outcome may hold no value, and the value is itself a pointer.
    ASSERT_TRUE(built.value && *built.value);
    EXPECT_EQ((*built.value)->pageSize().id(), QPageSize::A4);
    // The missing unit leaves no second blank between amount and name.
    EXPECT_TRUE(lineTexts((*built.value)->report()).contains(u"1 lettuce"_s));
    EXPECT_TRUE(printer.jobs.isEmpty());
}

} // namespace
} // namespace bw::pdf
