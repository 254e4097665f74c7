/*
 * Gives QML the texts of the recipe cards, a memory of scroll positions and the cells of the
 * recipe grid. The text calls turn QML's loose values into optional ones and leave the wording to
 * shared functions, while the grid passes its inputs through one setter that works out the cells
 * again.
 */
#include "app/ui/widgets/recipecards/recipecardsqml.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/l10n.h"
#include "app/ui/widgets/recipecards/recipecardtexts.h"
#include "app/ui/widgets/recipecards/recipegridmetrics.h"
#include "app/utils/text/textutils.h"
#include "app/utils/variantvalues.h"

namespace bw {

RecipeCardFormat::RecipeCardFormat(Catalogue &catalogue, QObject *parent) : QObject(parent), m_catalogue(&catalogue)
{
    connect(m_catalogue, &Catalogue::languageChanged, this, &RecipeCardFormat::languageChanged);
}

RecipeCardFormat::~RecipeCardFormat() = default;

RecipeCardFormat *RecipeCardFormat::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // Made without a parent, because the QML engine owns the singleton that its factory returns.
    return new RecipeCardFormat(L10n::shownIn(qmlEngine));
}

RecipeCardFormat *RecipeCardFormat::texts()
{
    return this;
}

const AppLocalizations &RecipeCardFormat::catalogue() const
{
    // The pointer clears itself when the catalogue is destroyed; a binding that still runs then
    // gets the unconnected texts instead of following a null pointer.
    return m_catalogue ? m_catalogue->texts() : Catalogue::unconnected();
}

QString RecipeCardFormat::metaLine(const QVariant &prepTimeMinutes, const QVariant &cookTimeMinutes, const QVariant &servings) const
{
    return recipeMetaLine(
        catalogue(), { .prepTimeMinutes = optionalInt(prepTimeMinutes), .cookTimeMinutes = optionalInt(cookTimeMinutes), .servings = optionalText(servings) });
}

QString RecipeCardFormat::servingsLabel(const QVariant &servings) const
{
    // The bw:: is needed: inside the class the plain name finds this method and hides the free
    // function.
    return bw::servingsLabel(catalogue(), optionalText(servings)).value_or(QString());
}

QString RecipeCardFormat::displayTitle(const QString &title) const
{
    return normalizeTitle(title).title;
}

void ScrollPositions::remember(const QString &key, double contentY)
{
    // An empty key means the list has no name of its own. Nothing is stored under it, so recall()
    // gives -1 for it, which differs from 0, the top of a list.
    if (!key.isEmpty()) {
        m_positions.insert(key, contentY);
    }
}

double ScrollPositions::recall(const QString &key) const
{
    return m_positions.value(key, -1);
}

double RecipeGridLayout::width() const
{
    return m_width;
}

void RecipeGridLayout::setWidth(double width)
{
    set(m_width, width);
}

double RecipeGridLayout::leftMargin() const
{
    return m_leftMargin;
}

void RecipeGridLayout::setLeftMargin(double margin)
{
    set(m_leftMargin, margin);
}

double RecipeGridLayout::rightMargin() const
{
    return m_rightMargin;
}

void RecipeGridLayout::setRightMargin(double margin)
{
    set(m_rightMargin, margin);
}

double RecipeGridLayout::maxCardWidth() const
{
    return m_maxCardWidth;
}

void RecipeGridLayout::setMaxCardWidth(double width)
{
    set(m_maxCardWidth, width);
}

double RecipeGridLayout::spacing() const
{
    return m_spacing;
}

void RecipeGridLayout::setSpacing(double spacing)
{
    set(m_spacing, spacing);
}

int RecipeGridLayout::columns() const
{
    return m_cells.columns;
}

double RecipeGridLayout::cellWidth() const
{
    return m_cells.cellWidth;
}

double RecipeGridLayout::cellHeight() const
{
    return m_cells.cellHeight;
}

double RecipeGridLayout::columnSpacing() const
{
    return m_cells.columnSpacing;
}

double RecipeGridLayout::rowSpacing() const
{
    return m_cells.rowSpacing;
}

// The field is a reference to one of the input members, so it must be written before the cells are
// worked out from those members. An unchanged value returns early and emits nothing.
void RecipeGridLayout::set(double &field, double value)
{
    if (field == value) {
        return;
    }
    field = value;
    // The margins come off the width first: 520 with margins of 10 and 10 leaves 500 for the
    // cells.
    const RecipeGridCells cells = recipeGridCells(m_width - m_leftMargin - m_rightMargin, m_maxCardWidth, m_spacing);
    Q_EMIT inputChanged();
    if (cells != m_cells) {
        m_cells = cells;
        Q_EMIT cellsChanged();
    }
}

} // namespace bw

#include "moc_recipecardsqml.cpp"
