#pragma once

#include "app/models/keyedlistmodel.h"
#include "app/services/community/communityrecords.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace bw {

class Clock;

// The own publications as a list model, one row per publication in the backend's order, each with
// whether its source changed. Every rebuild goes through the keyed list diff, so a change mark that
// comes or goes reaches its card as one row change and the view keeps the other cards and its scroll
// position. The time since publishing is read from the clock when asked, so it never counts as a change
// of the row.
class MyPublicationsModel : public KeyedListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        PublicationIdRole = Qt::UserRole + 1,
        TitleRole,
        DescriptionRole,
        ImagePathRole,
        KindRole,
        IsSingleRecipeRole,
        StatusRole,
        UpdatedAgoRole,
        RecipeCountRole,
        DownloadCountRole,
        AverageRatingRole,
        RatingCountRole,
        TagsRole,
        TagListRole,
        ChangedRole,
    };

    using KeyedListModel::KeyedListModel;

    // The clock the "updated" time is counted on; none reads no time.
    void setClock(const Clock *clock)
    {
        m_clock = clock;
    }
    // Shows the publications, those whose id is in changed with the mark.
    void show(const QList<community::MyPublication> &publications, const QSet<QString> &changed);

    [[nodiscard]] int count() const
    {
        return int(m_rows.size());
    }
    [[nodiscard]] const community::MyPublication *at(int row) const;
    [[nodiscard]] bool changedAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    struct Row
    {
        // Shared, so that a rebuild for one mark copies pointers, not records.
        std::shared_ptr<const community::MyPublication> publication;
        bool changed = false;
    };

    QList<Row> m_rows;
    const Clock *m_clock = nullptr;
};

} // namespace bw
