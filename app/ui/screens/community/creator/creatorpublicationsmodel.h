#pragma once

#include "app/services/community/communityrecords.h"

#include <QAbstractListModel>
#include <QList>

namespace bw {

// A creator's publications in the profile's order, for the profile's grid. Filled once, when the
// profile is read: the grid keeps what the first load showed. Delegates read "item" (the
// CommunityListItem) and "itemId".
class CreatorPublicationsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole };

    using QAbstractListModel::QAbstractListModel;

    // The rows of the profile; a second fill replaces the first.
    void fill(QList<community::CommunityListItem> publications);

    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    [[nodiscard]] const community::CommunityListItem *at(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<community::CommunityListItem> m_rows;
};

} // namespace bw
