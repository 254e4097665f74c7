#pragma once

#include "app/models/keyedlistmodel.h"
#include "app/services/community/communityrecords.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace bw {

// The recipe feed as a list model: a first page replaces the rows through the keyed list diff, so the
// view keeps the cards of recipes that stay; a further page adds only the recipes not listed yet, found
// through a set of the listed ids, so its cost follows the page and not the list. A recipe without id
// cannot be told from another and is always added. Delegates read "item" (the feed record), "itemId"
// and "saved".
class CommunityRecipeFeedModel : public KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole, SavedRole };

    using KeyedListModel::KeyedListModel;

    void replace(const QList<community::CommunityRecipeFeedItem> &recipes);
    // Answers how many rows were added.
    int append(const QList<community::CommunityRecipeFeedItem> &recipes);
    void clear();
    // The recipe with the id was saved from this screen: its card shows as saved.
    void markSaved(const QString &id);
    [[nodiscard]] bool isSaved(const QString &id) const
    {
        return m_saved.contains(id);
    }

    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    [[nodiscard]] const community::CommunityRecipeFeedItem *at(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void rebuildIds();

    // Shared rows, so that the list grows by moving pointers, not records.
    QList<std::shared_ptr<const community::CommunityRecipeFeedItem>> m_rows;
    QSet<QString> m_ids;
    QSet<QString> m_saved;
};

// The publication feed as a list model, with the same first-page and further-page rules; a
// single-recipe publication (kind "recipe") never enters it. Delegates read "item" and "itemId".
class CommunityPublicationFeedModel : public KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role { ItemRole = Qt::UserRole + 1, IdRole };

    using KeyedListModel::KeyedListModel;

    void replace(const QList<community::CommunityListItem> &publications);
    int append(const QList<community::CommunityListItem> &publications);
    void clear();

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
    QList<std::shared_ptr<const community::CommunityListItem>> m_rows;
    QSet<QString> m_ids;
};

} // namespace bw
