/*
 * Turns a recipe and the recipes linked to it into one list of blocks and has that list laid out
 * on A4 pages. createRecipePdf appends the sections in the order they stand on paper, while a
 * builder local to that call makes their blocks from the rows, the texts and the theme's fonts.
 * Two functions prepare its arguments: one reads the texts from the catalogue, the other joins the
 * text by which the faces are chosen. That choice has to come first, because chip widths are
 * measured in the theme's fonts while the blocks are being built.
 */
#include "app/services/recipe_pdf/recipepdfdocument.h"

#include "app/l10n/applocalizations.h"
#include "app/services/recipe_pdf/pdftext.h"
#include "app/services/recipe_pdf/recipedocumentparts.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::pdf {

namespace {

// Points in a millimetre: 72 points to the inch over 25.4 millimetres to the inch, about 2.83, so
// a gap of 5 mm is about 14.17 points.
constexpr qreal millimetre = 72.0 / 25.4;

// QColor takes a bare QRgb as opaque whatever its top byte holds, so six hex digits are enough
// here.
const QColor grey(QRgb(0x616161));
const QColor chipGrey(QRgb(0xF5F5F5));
const QColor purple(QRgb(0x9C27B0));
const QColor dividerGrey(QRgb(0xBDBDBD));
const QColor lightGrey(QRgb(0xE0E0E0));
const QColor closingGrey(QRgb(0x9E9E9E));

// A text that is present and, once the emoji are gone, not empty.

// Amount, unit and name joined by single blanks, an absent amount or unit left out.
QString ingredientLine(const Ingredient &row)
{
    QStringList parts;
    if (row.amount()) {
        parts.append(*row.amount());
    }
    if (row.unit()) {
        parts.append(*row.unit());
    }
    // The name is the only part that goes through stripEmoji; "2", "cups" and "flour" give "2 cups
    // flour".
    parts.append(stripEmoji(row.name()));
    return parts.join(u' ');
}

// Keeps references to the texts and the theme, not copies, so both must outlive it;
// createRecipePdf holds it as a local. Its methods are const and return new blocks, so they can be
// called in any order and the caller alone decides what stands where.
class SharedDocumentBuilder
{
public:
    SharedDocumentBuilder(const SharedDocumentTexts &texts, const FontTheme &theme) : m_texts(texts), m_theme(theme)
    {
    }

    Block text(const QString &content, qreal size, bool bold = false, QColor color = Qt::black, Qt::Alignment alignment = Qt::AlignLeft) const
    {
        // The qualified name is needed: inside the class a plain text(...) finds this method,
        // which hides the function of the namespace.
        return bw::pdf::text(content, TextStyle { m_theme.font(size, bold), color, alignment });
    }

    // The title over a black rule of 1 point, 1 mm above the rule and 5 mm below.
    QList<Block> titleHeading(const QString &title) const
    {
        return { text(title, 28, true), space(millimetre), rule(1, 1, Qt::black), space(5 * millimetre) };
    }

    // 3 mm above, the text in bold 18, a rule of 0.2 point under it and 5 mm below.
    QList<Block> sectionHeading(const QString &title) const
    {
        return { space(3 * millimetre), text(title, 18, true), space(millimetre), rule(0.2, 0.2, Qt::black), space(5 * millimetre) };
    }

    Block chip(const QString &label) const
    {
        // labelBox measures the label in this very font, so the font must be set before the box is
        // made: a label 50 points wide gets 51 points plus the left and right padding.
        return rows::labelBox(label, TextStyle { m_theme.font(10) }, BoxStyle { .padding = Edges::symmetric(8, 4), .fill = chipGrey, .radius = 4 });
    }

    // A chip depends on its value being present, not on its size, so a stored 0 prints as "0 min
    // prep". Minutes are not turned into hours: 90 prints as "90 min cook".
    Block metaRow(const Recipe &recipe) const
    {
        QList<Block> chips;
        if (recipe.servings()) {
            chips.append(chip(*recipe.servings() + u" servings"_s));
        }
        if (recipe.prepTimeMinutes()) {
            chips.append(chip(QString::number(*recipe.prepTimeMinutes()) + u" min prep"_s));
        }
        if (recipe.cookTimeMinutes()) {
            chips.append(chip(QString::number(*recipe.cookTimeMinutes()) + u" min cook"_s));
        }
        return wrap(chips, 16, 4);
    }

    // A bullet at the size, the line wrapping in its own column beside it.
    Block bulletLine(const Ingredient &row, qreal size, qreal above) const
    {
        // The same space goes above and below, so neighbouring lines lie twice the value apart: 4
        // points for the 2 of the main list, 2 points for the 1 of a card.
        return stack({ space(above),
            bw::pdf::row({ RowCell { .block = text(u"• "_s, size), .sizing = RowCell::Sizing::Natural },
                RowCell { .block = text(ingredientLine(row), size), .sizing = RowCell::Sizing::Fill } }),
            space(above) });
    }

    QList<Block> ingredientGroups(const QList<Ingredient> &ingredients, qreal size, qreal above) const
    {
        QList<Block> groups;
        for (const QList<Ingredient> &group : rows::ingredientGroups(ingredients)) {
            QList<Block> lines;
            for (const Ingredient &row : group) {
                lines.append(bulletLine(row, size, above));
            }
            // rows::ingredientGroups returns no empty group, so each kept block holds at least one
            // line.
            groups.append(keepTogether(u"ingredient-group"_s, lines));
        }
        return groups;
    }

    // The purple numbered circle with the instruction wrapping beside it.
    Block stepRow(int number, const Step &step) const
    {
        const Block circle = bw::pdf::circle(QString::number(number), 24, purple, TextStyle { m_theme.font(10, true), Qt::white });
        // The first line's middle level with the circle's centre.
        const Block instruction = text(stripEmoji(step.instruction()), 12);
        // The text column starts 24 + 12 = 36 points in. The closing 12 points belong to the kept
        // block, so the gap after a step travels with it.
        return keepTogether(u"step"_s,
            { bw::pdf::row({ RowCell { .block = circle, .sizing = RowCell::Sizing::Fixed, .width = 24, .gapAfter = 12 },
                  RowCell { .block = instruction, .sizing = RowCell::Sizing::Fill, .top = 4 } }),
                space(12) });
    }

    // A smaller form of the main document inside one frame: the ingredients are grouped by the
    // same method, but the steps are numbered in plain text instead of circles. An empty list of
    // rows leaves out its heading as well.
    Block linkedCard(const LinkedRecipeData &linked) const
    {
        QList<Block> content { text(stripEmoji(linked.recipe.title()), 16, true) };
        if (const auto description = rows::shownText(linked.recipe.description())) {
            content.append({ space(4), text(*description, 10, false, grey) });
        }
        if (!linked.ingredients.isEmpty()) {
            content.append(rows::headed({ space(12), text(m_texts.ingredientsTitle, 13, true), space(4) }, ingredientGroups(linked.ingredients, 10, 1)));
        }
        if (!linked.steps.isEmpty()) {
            QList<Block> steps;
            for (qsizetype index = 0; index < linked.steps.size(); ++index) {
                const QString line = QString::number(index + 1) + u". "_s + stripEmoji(linked.steps.at(index).instruction());
                steps.append(keepTogether(u"step"_s, { space(2), text(line, 10), space(2) }));
            }
            content.append(rows::headed({ space(12), text(m_texts.stepsTitle, 13, true), space(4) }, steps));
        }
        const BoxStyle frame { .padding = Edges::all(12), .border = lightGrey, .borderWidth = 1, .radius = 8 };
        // The 16 points lie outside the frame but inside the kept block, parting the card from
        // whatever follows.
        return keepTogether(u"card"_s, { box(stack(content), frame), space(16) });
    }

private:
    const SharedDocumentTexts &m_texts;
    const FontTheme &m_theme;
};

} // namespace

SharedDocumentTexts SharedDocumentTexts::from(const AppLocalizations &catalogue)
{
    // The locale name is only a hint for the faces: PdfFonts::themeFor turns to it when the text
    // shows no script, and cuts it at the first "_" or "-", so "ja_JP" counts as "ja".
    return {
        .ingredientsTitle = catalogue.ingredientsTitle(),
        .stepsTitle = catalogue.tabInstructions(),
        .notesTitle = catalogue.printLabelNotes(),
        .linkedRecipes = catalogue.pdfLinkedRecipes(),
        .sharedFrom = catalogue.shareFromApp(),
        .languageCode = catalogue.localeName(),
    };
}

// The order matters because cjkScriptOf stops at the first kana or Hangul it meets: a title in
// Hangul settles on Korean even when a later instruction holds kana. Ideographs do not stop the
// walk, so kana further down still wins over them.
QString sharedDocumentFontText(
    const Recipe &recipe, const QList<Ingredient> &ingredients, const QList<Step> &steps, const QList<LinkedRecipeData> &linkedRecipes)
{
    QStringList parts;
    // An absent description or absent notes add an empty line, which shows no script and so
    // changes nothing.
    const auto addRecipe = [&parts](const Recipe &shown) {
        parts.append(shown.title());
        parts.append(shown.description().value_or(QString()));
        parts.append(shown.notes().value_or(QString()));
    };
    addRecipe(recipe);
    for (const LinkedRecipeData &linked : linkedRecipes) {
        addRecipe(linked.recipe);
    }
    const auto addNames = [&parts](const QList<Ingredient> &rows) {
        for (const Ingredient &row : rows) {
            parts.append(row.name());
        }
    };
    addNames(ingredients);
    for (const LinkedRecipeData &linked : linkedRecipes) {
        addNames(linked.ingredients);
    }
    const auto addInstructions = [&parts](const QList<Step> &rows) {
        for (const Step &row : rows) {
            parts.append(row.instruction());
        }
    };
    addInstructions(steps);
    for (const LinkedRecipeData &linked : linkedRecipes) {
        addInstructions(linked.steps);
    }
    return parts.join(u'\n');
}

std::shared_ptr<const LaidOutDocument> createRecipePdf(const Recipe &recipe,
    const QList<Ingredient> &ingredients,
    const QList<Step> &steps,
    const SharedDocumentTexts &texts,
    const QList<LinkedRecipeData> &linkedRecipes,
    const FontTheme &theme)
{
    const SharedDocumentBuilder build(texts, theme);
    // Used twice: as the heading on the page and as the title handed to the layout.
    const QString title = stripEmoji(recipe.title());

    QList<Block> body = build.titleHeading(title);
    if (const auto description = rows::shownText(recipe.description())) {
        // The gap is added together with the description, so a recipe without one, or with one
        // made of emoji alone, leaves no hole.
        body.append({ build.text(*description, 12, false, grey, Qt::AlignJustify), space(5 * millimetre) });
    }
    body.append({ space(16), build.metaRow(recipe), space(24) });

    if (!ingredients.isEmpty()) {
        body.append(rows::headed(build.sectionHeading(texts.ingredientsTitle), build.ingredientGroups(ingredients, 12, 2)));
        body.append(space(24));
    }
    if (!steps.isEmpty()) {
        QList<Block> stepRows;
        for (qsizetype index = 0; index < steps.size(); ++index) {
            stepRows.append(build.stepRow(int(index + 1), steps.at(index)));
        }
        // No space follows, because each step row already ends in its own 12 points.
        body.append(rows::headed(build.sectionHeading(texts.stepsTitle), stepRows));
    }
    if (const auto notes = rows::shownText(recipe.notes())) {
        const Block notesBox = box(build.text(*notes, 11), BoxStyle { .padding = Edges::all(12), .fill = chipGrey, .radius = 8 });
        body.append(space(24));
        // The box is the only part, so heading and box become one kept block with nothing after
        // it.
        body.append(rows::headed(build.sectionHeading(texts.notesTitle), { notesBox }));
    }
    if (!linkedRecipes.isEmpty()) {
        QList<Block> cards;
        for (const LinkedRecipeData &linked : linkedRecipes) {
            cards.append(build.linkedCard(linked));
        }
        // The gap and the divider count as part of the heading, so they stay with the first card
        // instead of being left behind on the page before.
        body.append(rows::headed({ space(32), rule(16, 2, dividerGrey), space(16), build.text(texts.linkedRecipes, 20, true), space(16) }, cards));
    }
    body.append(keepTogether(u"closing"_s, { space(32), rule(16, 1, lightGrey), space(8), build.text(texts.sharedFrom, 9, false, closingGrey) }));

    PageSetup setup { .pageSize = QPageSize(QPageSize::A4), .margins = rows::pageMargins, .header = std::nullopt, .footer = {} };
    return LaidOutDocument::layOut(std::move(setup), stack(body), title);
}

} // namespace bw::pdf
