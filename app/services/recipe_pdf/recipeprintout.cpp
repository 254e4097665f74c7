/*
 * Lays a recipe out for printing on Letter pages, with its title and tags at the head of every
 * page and a numbered line at the foot. The labels are collected first and travel inside the
 * printable recipe; the text for choosing the faces is then read from that recipe, labels
 * included; the chosen theme and an optional photo go last into createRecipePrintout. There a
 * local builder makes the blocks of head and body, while the foot comes from a callback that takes
 * the page numbers. A photo that cannot be read is simply left out.
 */
#include "app/services/recipe_pdf/recipeprintout.h"

#include "app/data/categorydata.h"
#include "app/l10n/applocalizations.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/photoreference.h"
#include "app/services/recipe_pdf/pdftext.h"
#include "app/services/recipe_pdf/recipedocumentparts.h"

#include <QFile>
#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace bw::pdf {

namespace {

const QColor tagGrey(QRgb(0xEEEEEE));
const QColor badgeBlue(QRgb(0xBBDEFB));
const QColor dotGrey(QRgb(0x757575));
const QColor blue(QRgb(0x2196F3));
const QColor descriptionGrey(QRgb(0x616161));
const QColor notesYellow(QRgb(0xFFF8E1));
const QColor notesAmber(QRgb(0xFFE082));
const QColor footerGrey(QRgb(0x9E9E9E));

// Two cells share a line of the 532-point content width.
constexpr qreal cellWidth = 240;
// Letter is 612 points wide, less 40 at each side makes 532. Two cells and the gap take 240 + 16 +
// 240 = 496 of it, while a third cell would need 752.
constexpr qreal cellSpacing = 16;
// Used in the columnar form only. The names then start 4 + 8 + 55 + 4 = 71 points into the cell,
// which leaves them 169 of its 240 points.
constexpr qreal amountColumn = 55;

// The printed text of a role, or its English text when the labels leave it out.
QString label(const QList<std::pair<QString, QString>> &labels, QStringView key)
{
    // The first entry of a role wins, and its text is returned even when empty: only a role absent
    // from the list falls through to the English table.
    for (const auto &[role, text] : labels) {
        if (role == key) {
            return text;
        }
    }
    // Built once, on the first call that needs it. The views point at string literals, which live
    // as long as the program, so the table may hold them without copies.
    static const QList<std::pair<QStringView, QStringView>> english {
        { u"ingredients", u"Ingredients" },
        { u"instructions", u"Instructions" },
        { u"notes", u"Notes" },
        { u"prep", u"Prep" },
        { u"cook", u"Cook" },
        { u"footer", u"Printed from Brindlewick" },
        { u"page", u"Page" },
        { u"of", u"of" },
    };
    for (const auto &[role, text] : english) {
        if (role == key) {
            return text.toString();
        }
    }
    // A role that neither list knows prints as nothing.
    return {};
}

// "<footer> • <page> N <of> M" at the foot of every page, right-aligned.
Block footer(const QList<std::pair<QString, QString>> &labels, const FontTheme &theme, int page, int pageCount)
{
    // With the English texts, page 2 of 5 ends in "• Page 2 of 5". Each word is looked up on its
    // own, so a list holding only some of the roles mixes with English ones.
    const QString line = label(labels, u"footer") + u" • "_s + label(labels, u"page") + u' ' + QString::number(page) + u' ' + label(labels, u"of") + u' '
        + QString::number(pageCount);
    return stack({ space(8), text(line, TextStyle { theme.font(8), footerGrey, Qt::AlignRight }) });
}

// Makes the blocks of the page head and of the body. It refers to the recipe and the theme without
// copying them, so it must not outlive either; whatever has to last longer, like the footer
// callback, needs copies of its own.
class PrintoutBuilder
{
public:
    PrintoutBuilder(const PrintableRecipe &recipe, const FontTheme &theme) : m_recipe(recipe), m_theme(theme)
    {
    }

    Block text(const QString &content, qreal size, bool bold = false, QColor color = Qt::black, Qt::Alignment alignment = Qt::AlignLeft) const
    {
        return bw::pdf::text(content, TextStyle { m_theme.font(size, bold), color, alignment });
    }

    Block tag(QStringView name) const
    {
        return rows::labelBox(name.toString(), TextStyle { m_theme.font(9) }, BoxStyle { .padding = Edges::symmetric(8, 2), .fill = tagGrey, .radius = 12 });
    }

    // The title, the built-in course and category as tags, and the divider: on every page.
    Block header() const
    {
        const Recipe &recipe = m_recipe.recipe;
        QList<Block> parts { text(stripEmoji(recipe.title()), 24, true) };
        QList<Block> tags;
        if (recipe.courseId()) {
            // An id that the built-in data does not know gives no tag, and the header goes on
            // without it.
            if (const auto course = CourseData::getById(*recipe.courseId())) {
                tags.append(tag(course->name));
            }
        }
        // A recipe of several categories keeps them as a comma list, which names no one category.
        if (recipe.categoryId()) {
            if (const auto category = CategoryData::getById(*recipe.categoryId())) {
                tags.append(tag(category->name));
            }
        }
        // Without tags the 4-point gap is left out too, so the divider follows the title directly
        // after its own space.
        if (!tags.isEmpty()) {
            parts.append({ space(4), wrap(tags, 8, 4) });
        }
        parts.append({ space(8), rule(16, 1, Qt::black), space(8) });
        return stack(parts);
    }

    // Returns nothing when there is no item to show, so that the caller adds no empty row.
    std::optional<Block> metaRow() const
    {
        const Recipe &recipe = m_recipe.recipe;
        QList<Block> items;
        // An absent time counts as 0 in the sum: 20 minutes of preparation and 55 of cooking give
        // 75, printed as "1 hr 15 min". A sum of 0 is not shown.
        const qint64 total = recipe.prepTimeMinutes().value_or(0) + recipe.cookTimeMinutes().value_or(0);
        if (total > 0) {
            items.append(text(formatTime(int(total)), 10));
        }
        if (recipe.servings()) {
            items.append(text(u"Serves "_s + *recipe.servings(), 10));
        }
        // Tested for presence only, unlike the total: a stored 0 prints as 0 min. The minutes stay
        // unconverted, so 90 prints as "90 min" here and as "1 hr 30 min" in the total.
        if (recipe.prepTimeMinutes()) {
            items.append(text(label(m_recipe.labels, u"prep") + u": "_s + QString::number(*recipe.prepTimeMinutes()) + u" min"_s, 10));
        }
        if (recipe.cookTimeMinutes()) {
            items.append(text(label(m_recipe.labels, u"cook") + u": "_s + QString::number(*recipe.cookTimeMinutes()) + u" min"_s, 10));
        }
        if (items.isEmpty()) {
            return std::nullopt;
        }
        return wrap(items, 16, 4);
    }

    // The amount is scaled, the unit printed as stored. Trimming removes the joining blank when
    // one of them is absent: no amount and the unit "pinch" give "pinch", and neither gives an
    // empty text, which ingredientCell tests for.
    QString amountText(const Ingredient &row) const
    {
        const QString amount = scaleAmount(row.amount(), m_recipe.scale).value_or(QString());
        return QString(amount + u' ' + row.unit().value_or(QString())).trimmed();
    }

    // A 240-point cell: the grey dot, then the amount and the name, columnar or inline.
    Block ingredientCell(const Ingredient &row) const
    {
        // The space has no height, so the dot's 4 points come from the padding alone, 2 above and
        // 2 below.
        const Block dot = box(space(0), BoxStyle { .padding = Edges::all(2), .fill = dotGrey }, 4);
        QList<RowCell> cells { RowCell { .block = dot, .sizing = RowCell::Sizing::Fixed, .width = 4, .gapAfter = 8, .top = 5 } };
        const QString amount = amountText(row);
        if (m_recipe.columnar) {
            // Kept even when empty, so that the names stand in one column.
            cells.append(RowCell { .block = text(amount, 10, true), .sizing = RowCell::Sizing::Fixed, .width = amountColumn, .gapAfter = 4 });
        } else if (!amount.isEmpty()) {
            // The inline form adds no cell for an empty amount, so the name then starts right
            // after the dot, 4 + 8 = 12 points in.
            cells.append(RowCell { .block = text(amount, 10, true), .sizing = RowCell::Sizing::Natural, .gapAfter = 6 });
        }
        cells.append(RowCell { .block = text(stripEmoji(row.name()), 10), .sizing = RowCell::Sizing::Fill });
        // The unstyled box is there for its width: cells of equal width are what lets the names
        // and dots of two cells line up from one line to the next.
        return box(bw::pdf::row(cells), BoxStyle {}, cellWidth);
    }

    QList<Block> ingredientsSection() const
    {
        QList<Block> heading { text(label(m_recipe.labels, u"ingredients"), 16, true) };
        // The same test against exactly 1 that scaleAmount makes, so the badge appears just when
        // the amounts go through scaling. A factor that is no number differs from 1 as well and
        // gets its badge, "NaNx".
        if (m_recipe.scale != 1) {
            const Block badge = rows::labelBox(scaleBadge(m_recipe.scale),
                TextStyle { m_theme.font(10, true) },
                BoxStyle { .padding = Edges::symmetric(6, 2), .fill = badgeBlue, .radius = 8 });
            // The label block is read out of the old list while the new one is being built; only
            // then does the assignment replace the list.
            heading = { bw::pdf::row({ RowCell { .block = heading.first(), .sizing = RowCell::Sizing::Natural, .gapAfter = 8 },
                // The badge's middle level with the label's.
                RowCell { .block = badge, .sizing = RowCell::Sizing::Natural, .top = 2 } }) };
        }
        heading.append(space(8));

        QList<Block> groups;
        for (const QList<Ingredient> &group : rows::ingredientGroups(m_recipe.ingredients)) {
            QList<Block> cells;
            for (const Ingredient &row : group) {
                cells.append(ingredientCell(row));
            }
            // Each group its own wrap of cells, so that a heading starts a new line and a group can be
            // kept on one page.
            if (!groups.isEmpty()) {
                // The gap stands between groups, not before the first, because headed takes the
                // first part to join it to the heading. It equals the 4 points given to the wrap.
                groups.append(space(4));
            }
            groups.append(keepTogether(u"ingredient-group"_s, { wrap(cells, cellSpacing, 4) }));
        }
        return rows::headed(heading, groups);
    }

    QList<Block> instructionsSection() const
    {
        QList<Block> stepRows;
        for (qsizetype index = 0; index < m_recipe.steps.size(); ++index) {
            const Block circle = bw::pdf::circle(QString::number(index + 1), 20, blue, TextStyle { m_theme.font(10, true), Qt::white });
            const Block instruction = text(stripEmoji(m_recipe.steps.at(index).instruction()), 11);
            // The text column starts 20 + 12 = 32 points in, and the 12 points below stay with
            // their step.
            stepRows.append(keepTogether(u"step"_s,
                { bw::pdf::row({ RowCell { .block = circle, .sizing = RowCell::Sizing::Fixed, .width = 20, .gapAfter = 12 },
                      RowCell { .block = instruction, .sizing = RowCell::Sizing::Fill, .top = 2.5 } }),
                    space(12) }));
        }
        return rows::headed({ text(label(m_recipe.labels, u"instructions"), 16, true), space(8) }, stepRows);
    }

    // Expects text already passed through rows::shownText, since it prints the notes as given. The
    // label sits inside the frame, so the section needs no heading outside it.
    Block notesBox(const QString &notes) const
    {
        const BoxStyle style { .padding = Edges::all(12), .fill = notesYellow, .border = notesAmber, .borderWidth = 1, .radius = 8 };
        return box(stack({ text(label(m_recipe.labels, u"notes"), 12, true), space(4), text(notes, 10) }), style);
    }

private:
    const PrintableRecipe &m_recipe;
    const FontTheme &m_theme;
};

} // namespace

QList<std::pair<QString, QString>> printLabels(const AppLocalizations &catalogue)
{
    // The keys must match the ones label() is asked for, letter by letter: a key that differs is
    // never found, and that text prints in English.
    return {
        { u"ingredients"_s, catalogue.ingredientsTitle() },
        { u"instructions"_s, catalogue.tabInstructions() },
        { u"notes"_s, catalogue.printLabelNotes() },
        { u"prep"_s, catalogue.printLabelPrep() },
        { u"cook"_s, catalogue.printLabelCook() },
        { u"footer"_s, catalogue.printLabelFooter() },
        { u"page"_s, catalogue.printLabelPage() },
        { u"of"_s, catalogue.printLabelOf() },
    };
}

// The labels are included because they are printed in the same faces: an English recipe with
// labels in kana still needs the Japanese face. They come last, so kana or Hangul in the recipe
// itself decides first; a recipe in ideographs alone leaves the choice open to them.
QString printoutFontText(const PrintableRecipe &recipe)
{
    QStringList parts { recipe.recipe.title(), recipe.recipe.description().value_or(QString()), recipe.recipe.notes().value_or(QString()) };
    for (const Ingredient &row : recipe.ingredients) {
        parts.append(row.name());
    }
    for (const Step &step : recipe.steps) {
        parts.append(step.instruction());
    }
    for (const auto &[role, text] : recipe.labels) {
        parts.append(text);
    }
    return parts.join(u'\n');
}

// Each failure on the way, from an absent path to bytes that do not decode, ends in nothing rather
// than an error. The file is read and decoded within the call, so it returns only when the picture
// is ready.
std::optional<QImage> loadPrintPhoto(const Recipe &recipe)
{
    const QString path = recipe.imagePath().value_or(QString());
    // A server photo path or a web address is never a file here.
    if (path.isEmpty() || images::isServerPath(path) || path.startsWith(u"http://"_s, Qt::CaseInsensitive)
        || path.startsWith(u"https://"_s, Qt::CaseInsensitive)) {
        return std::nullopt;
    }
    // A local file may be written as an address, as the image service's copies are.
    QFile file(path.startsWith(u"file:"_s) ? QUrl(path).toLocalFile() : path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) {
        return std::nullopt;
    }
    // The photo codec's road: by content, upright by its orientation, on white, bounded in size.
    const images::EncodeResult decoded = images::decodeFitJpegNow(bytes, 92, QSize(images::maxPhotoSide, images::maxPhotoSide));
    if (!decoded.jpeg) {
        return std::nullopt;
    }
    // The codec hands back JPEG bytes whatever the file held, so the format is named here instead
    // of being detected.
    QImage picture = QImage::fromData(*decoded.jpeg, "JPEG");
    if (picture.isNull()) {
        return std::nullopt;
    }
    return picture;
}

std::shared_ptr<const LaidOutDocument> createRecipePrintout(const PrintableRecipe &recipe, const FontTheme &theme, std::optional<QImage> photo)
{
    const PrintoutBuilder build(recipe, theme);

    QList<Block> body;
    // A photo can be present and still be a null image; both cases skip the picture and the gap
    // under it.
    if (photo && !photo->isNull()) {
        body.append({ image(std::move(*photo), 200, 8), space(16) });
    }
    if (const auto meta = build.metaRow()) {
        body.append(*meta);
    }
    body.append(space(8));
    if (const auto description = rows::shownText(recipe.recipe.description())) {
        body.append({ build.text(*description, 11, false, descriptionGrey), space(16) });
    }
    // Both sections are added even when their lists are empty; headed then returns the heading
    // alone.
    body.append(build.ingredientsSection());
    body.append(space(20));
    body.append(build.instructionsSection());
    if (const auto notes = rows::shownText(recipe.recipe.notes())) {
        // Moved whole to the next page when it fits on one, rather than leaving its label alone at a page end.
        body.append(keepTogether(u"notes"_s, { space(20), build.notesBox(*notes) }));
    }

    // The header is one finished block, but the footer has to be a function, since its text
    // differs from page to page. It captures the labels and the theme by value, so it does not
    // depend on this call's arguments still existing when it runs.
    PageSetup setup {
        .pageSize = QPageSize(QPageSize::Letter),
        .margins = rows::pageMargins,
        .header = build.header(),
        .footer = [labels = recipe.labels, theme](int page, int pageCount) { return footer(labels, theme, page, pageCount); },
    };
    return LaidOutDocument::layOut(std::move(setup), stack(body), stripEmoji(recipe.recipe.title()));
}

} // namespace bw::pdf
