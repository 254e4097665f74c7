/*
 * Keeps the rows of the two community feeds as shared, constant records, with a set of the listed
 * ids beside them. Replacing goes through the base's keyed publish and then rebuilds the set;
 * appending consults and extends the set, then inserts the new rows at the end. The set must match
 * the rows after each change, or a later page would drop unlisted records or repeat listed ones.
 */
#include "app/ui/screens/community/communityfeedmodels.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

using community::CommunityListItem;
using community::CommunityRecipeFeedItem;

using RecipeRow = std::shared_ptr<const CommunityRecipeFeedItem>;
using PublicationRow = std::shared_ptr<const CommunityListItem>;

// Recipes without an id all get the same empty key.
QString recipeKey(const RecipeRow &row)
{
    return row->id.value_or(QString());
}

QString publicationKey(const PublicationRow &row)
{
    return row->id;
}

// A row that stays changes only when its record does.
constexpr auto sameRecord = [](const auto &a, const auto &b) { return *a == *b; };

// Copies each record once into shared ownership; after that, moving rows around moves only
// pointers.
template<typename Item>
QList<std::shared_ptr<const Item>> shared(const QList<Item> &items)
{
    QList<std::shared_ptr<const Item>> rows;
    rows.reserve(items.size());
    for (const Item &item : items) {
        rows.append(std::make_shared<const Item>(item));
    }
    return rows;
}

} // namespace

void CommunityRecipeFeedModel::replace(const QList<CommunityRecipeFeedItem> &recipes)
{
    // Taken before the diff, because countChanged is due only when the number differs: swapping 20
    // rows for 20 others stays silent.
    const int before = count();
    publish(m_rows, shared(recipes), recipeKey, sameRecord);
    rebuildIds();
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

// With 20 rows listed, a page of 10 that repeats 4 of them adds 6 as rows 20 to 25 and returns 6.
int CommunityRecipeFeedModel::append(const QList<CommunityRecipeFeedItem> &recipes)
{
    QList<RecipeRow> fresh;
    for (const CommunityRecipeFeedItem &recipe : recipes) {
        if (!recipe.id) {
            fresh.append(std::make_shared<const CommunityRecipeFeedItem>(recipe));
        } else if (!m_ids.contains(*recipe.id)) {
            // Entered while the page is still being read, so an id that occurs twice in one page
            // is added once.
            m_ids.insert(*recipe.id);
            fresh.append(std::make_shared<const CommunityRecipeFeedItem>(recipe));
        }
    }
    // The insert range includes its last row, so an empty page must leave before beginInsertRows,
    // where the last row would precede the first.
    if (fresh.isEmpty()) {
        return 0;
    }
    const int first = count();
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    m_rows.append(fresh);
    endInsertRows();
    Q_EMIT countChanged();
    return int(fresh.size());
}

// Empties the rows and their ids but not m_saved: a recipe that comes back still shows as saved.
void CommunityRecipeFeedModel::clear()
{
    replace({});
}

// The id is remembered even if no row has it, so a recipe listed later appears as saved at once.
// The loop does not stop at the first match, and a row without an id never matches.
void CommunityRecipeFeedModel::markSaved(const QString &id)
{
    if (id.isEmpty() || m_saved.contains(id)) {
        return;
    }
    m_saved.insert(id);
    for (int row = 0; row < count(); ++row) {
        if (m_rows.at(row)->id == id) {
            Q_EMIT dataChanged(index(row), index(row), { SavedRole });
        }
    }
}

// The pointer belongs to the model's row; do not hold it across a change of the list.
const CommunityRecipeFeedItem *CommunityRecipeFeedModel::at(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).get() : nullptr;
}

// Recipes without an id stay out of the set, in line with append(), which does not look them up.
void CommunityRecipeFeedModel::rebuildIds()
{
    m_ids.clear();
    m_ids.reserve(m_rows.size());
    for (const RecipeRow &recipe : std::as_const(m_rows)) {
        if (recipe->id) {
            m_ids.insert(*recipe->id);
        }
    }
}

// A flat list: rows have no children, so a valid parent has none.
int CommunityRecipeFeedModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CommunityRecipeFeedModel::data(const QModelIndex &index, int role) const
{
    const RecipeRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const CommunityRecipeFeedItem *recipe = row->get();
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(*recipe);
    case IdRole:
        return recipe->id.value_or(QString());
    // Worked out at each read from m_saved, not from the record, which is why markSaved has to
    // signal this role.
    case SavedRole:
        return recipe->id.has_value() && m_saved.contains(*recipe->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> CommunityRecipeFeedModel::roleNames() const
{
    return { { ItemRole, "item" }, { IdRole, "itemId" }, { SavedRole, "saved" } };
}

void CommunityPublicationFeedModel::replace(const QList<CommunityListItem> &publications)
{
    QList<PublicationRow> kept;
    kept.reserve(publications.size());
    for (const CommunityListItem &publication : publications) {
        // Filtered before the diff, so count() and row numbers refer to the rows shown, not to the
        // page received.
        if (!publication.isSingleRecipe()) {
            kept.append(std::make_shared<const CommunityListItem>(publication));
        }
    }
    const int before = count();
    publish(m_rows, kept, publicationKey, sameRecord);
    m_ids.clear();
    m_ids.reserve(m_rows.size());
    for (const PublicationRow &publication : std::as_const(m_rows)) {
        m_ids.insert(publication->id);
    }
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

// Returns the rows added, which can be fewer than the page holds: of 20 publications with 3 single
// recipes and 2 already listed, 15 are added. A return of 0 therefore does not mean that the page
// was empty.
int CommunityPublicationFeedModel::append(const QList<CommunityListItem> &publications)
{
    QList<PublicationRow> fresh;
    for (const CommunityListItem &publication : publications) {
        if (!publication.isSingleRecipe() && !m_ids.contains(publication.id)) {
            m_ids.insert(publication.id);
            fresh.append(std::make_shared<const CommunityListItem>(publication));
        }
    }
    if (fresh.isEmpty()) {
        return 0;
    }
    const int first = count();
    beginInsertRows({}, first, first + int(fresh.size()) - 1);
    m_rows.append(fresh);
    endInsertRows();
    Q_EMIT countChanged();
    return int(fresh.size());
}

void CommunityPublicationFeedModel::clear()
{
    replace({});
}

const CommunityListItem *CommunityPublicationFeedModel::at(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).get() : nullptr;
}

int CommunityPublicationFeedModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CommunityPublicationFeedModel::data(const QModelIndex &index, int role) const
{
    const PublicationRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const CommunityListItem *publication = row->get();
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(*publication);
    case IdRole:
        return publication->id;
    default:
        return {};
    }
}

QHash<int, QByteArray> CommunityPublicationFeedModel::roleNames() const
{
    return { { ItemRole, "item" }, { IdRole, "itemId" } };
}

} // namespace bw

#include "moc_communityfeedmodels.cpp"
