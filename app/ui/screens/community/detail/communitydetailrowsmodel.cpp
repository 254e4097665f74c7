/*
 * Turns a publication's recipes into keyed list rows and tells views only about what differs. A
 * rebuild computes the order, captions and ticks afresh and hands them to publishRows, which
 * compares them with the rows on show; clear takes the same path with no rows. A change of ticks
 * alone goes through setSelected, which edits the rows in place. Each row shares ownership of its
 * publication, and data reads the recipe through it.
 */
#include "app/ui/screens/community/detail/communitydetailrowsmodel.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {

// Without a publication the new list stays empty, so the existing rows go. The numbers in selected
// are positions in the publication, not row numbers: if the rows show positions 0, 2, 1, then
// selecting 2 ticks the second row.
void CommunityDetailRowsModel::rebuild(
    const AppLocalizations &catalogue, const std::shared_ptr<const community::CommunityDetail> &detail, const QList<int> &selected)
{
    QList<Row> rows;
    if (detail) {
        const QSet<int> ticked(selected.cbegin(), selected.cend());
        const QList<communitydetail::CommunityRecipeRow> lines = communitydetail::communityRecipeRows(detail->recipes);
        rows.reserve(lines.size());
        for (const communitydetail::CommunityRecipeRow &line : lines) {
            const community::CommunityRecipe &recipe = detail->recipes.at(line.index);
            // A recipe is known by its id; one without by its place, which is all that tells it apart.
            QString key = recipe.id ? u"id:"_s + *recipe.id : u"at:"_s + QString::number(line.index);
            // The shared pointer keeps the publication alive for as long as the row exists, which
            // recipe() relies on when it returns a reference into it.
            rows.append({ .line = line,
                .key = std::move(key),
                .caption = communitydetail::recipeCardCaption(catalogue, recipe, line).value_or(QString()),
                .selected = ticked.contains(line.index),
                .detail = detail });
        }
    }
    publishRows(std::move(rows));
}

void CommunityDetailRowsModel::setSelected(const QList<int> &selected)
{
    const QSet<int> ticked(selected.cbegin(), selected.cend());
    for (qsizetype row = 0; row < m_rows.size(); ++row) {
        Row &each = m_rows[row];
        const bool now = ticked.contains(each.line.index);
        if (each.selected != now) {
            each.selected = now;
            // Only rows whose tick flipped are announced, and only for SelectedRole, so bindings
            // to the other roles need not be read again.
            const QModelIndex at = index(int(row));
            Q_EMIT dataChanged(at, at, { SelectedRole });
        }
    }
}

void CommunityDetailRowsModel::clear()
{
    publishRows({});
}

void CommunityDetailRowsModel::publishRows(QList<Row> rows)
{
    // The count is taken before the diff because m_rows is changed by it; countChanged then fires
    // only when the number of rows differs, not when rows merely move or change.
    const int before = count();
    const auto keyOf = [](const Row &row) { return row.key; };
    // A row of a reloaded publication changes only when what it shows does.
    const auto same = [](const Row &a, const Row &b) {
        // The pointer comparison is a shortcut: with equal lines and the same publication both
        // rows name the same recipe, so the full recipe comparison runs only between two
        // separately loaded publications.
        return a.line == b.line && a.caption == b.caption && a.selected == b.selected && (a.detail == b.detail || a.recipe() == b.recipe());
    };
    publish(m_rows, rows, keyOf, same);
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

// A row outside the list gives a default line, whose index 0 is also a real position, so the
// result alone does not tell the two apart.
communitydetail::CommunityRecipeRow CommunityDetailRowsModel::rowAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).line : communitydetail::CommunityRecipeRow {};
}

QString CommunityDetailRowsModel::captionAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).caption : QString();
}

int CommunityDetailRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CommunityDetailRowsModel::data(const QModelIndex &index, int role) const
{
    // The base class must be named here, since this class's own rowAt(int) hides the inherited
    // one.
    const Row *row = KeyedListModel::rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const community::CommunityRecipe &recipe = row->recipe();
    switch (role) {
    case RecipeRole:
        return QVariant::fromValue(recipe);
    case PositionRole:
        return row->line.index;
    case DepthRole:
        return row->line.depth;
    case IndentRole:
        return communitydetail::rowIndent(row->line.depth);
    case UsedInRole:
        return row->line.usedIn;
    case HasChildrenRole:
        return row->line.hasChildren;
    case SelectedRole:
        return row->selected;
    case TitleRole:
        return recipe.title;
    case CaptionRole:
        return row->caption;
    case RatingRole:
        return recipe.rating.value_or(0);
    case ImagePathRole:
        return recipe.imagePath.value_or(QString());
    default:
        return {};
    }
}

QHash<int, QByteArray> CommunityDetailRowsModel::roleNames() const
{
    return {
        { RecipeRole, "recipe" },
        { PositionRole, "position" },
        { DepthRole, "depth" },
        { IndentRole, "indent" },
        { UsedInRole, "usedIn" },
        { HasChildrenRole, "hasChildren" },
        { SelectedRole, "selected" },
        { TitleRole, "title" },
        { CaptionRole, "caption" },
        { RatingRole, "rating" },
        { ImagePathRole, "imagePath" },
    };
}

} // namespace bw

#include "moc_communitydetailrowsmodel.cpp"
