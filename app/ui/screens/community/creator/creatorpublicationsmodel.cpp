/*
 * Keeps a flat list of publications that fill replaces whole, as one removal followed by one
 * insertion, while data reads rows through at, whose bounds check turns a row outside the list
 * into an empty value.
 */
#include "app/ui/screens/community/creator/creatorpublicationsmodel.h"

namespace bw {

void CreatorPublicationsModel::fill(QList<community::CommunityListItem> publications)
{
    // Qt's begin calls take an inclusive last row, so an empty list would give the range 0 to -1;
    // each half is therefore skipped when it has no rows.
    if (!m_rows.isEmpty()) {
        beginRemoveRows({}, 0, int(m_rows.size()) - 1);
        m_rows.clear();
        endRemoveRows();
    }
    if (!publications.isEmpty()) {
        beginInsertRows({}, 0, int(publications.size()) - 1);
        m_rows = std::move(publications);
        endInsertRows();
    }
    Q_EMIT countChanged();
}

// The pointer leads into m_rows, so it holds only until the next fill.
const community::CommunityListItem *CreatorPublicationsModel::at(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

int CreatorPublicationsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CreatorPublicationsModel::data(const QModelIndex &index, int role) const
{
    const community::CommunityListItem *item = index.isValid() ? at(index.row()) : nullptr;
    if (!item) {
        return {};
    }
    switch (role) {
    case ItemRole:
        return QVariant::fromValue(*item);
    case IdRole:
        return item->id;
    default:
        return {};
    }
}

QHash<int, QByteArray> CreatorPublicationsModel::roleNames() const
{
    return { { ItemRole, "item" }, { IdRole, "itemId" } };
}

} // namespace bw

#include "moc_creatorpublicationsmodel.cpp"
