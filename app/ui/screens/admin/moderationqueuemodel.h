#pragma once

#include "app/ui/screens/admin/moderationcards.h"

#include <QAbstractListModel>
#include <QList>

namespace bw {

// One review queue as the moderation screen's cards read it: a row per item, its texts made once when
// the queue is loaded (moderationcards.h), under named roles.
class ModerationQueueModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role {
        ItemIdRole = Qt::UserRole + 1,
        TitleRole,
        PublicationIdRole,
        // The title opens the publication: the item names one.
        LinkedRole,
        ByLineRole,
        ReportedByRole,
        ReasonRole,
        DetailsRole,
        EmailRole,
        DateLineRole,
    };

    explicit ModerationQueueModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] int count() const
    {
        return int(m_cards.size());
    }
    [[nodiscard]] const QList<moderation::ModerationCard> &cards() const
    {
        return m_cards;
    }
    // The queue as loaded now, in the backend's order.
    void replace(QList<moderation::ModerationCard> cards);

Q_SIGNALS:
    void countChanged();

private:
    QList<moderation::ModerationCard> m_cards;
};

} // namespace bw
