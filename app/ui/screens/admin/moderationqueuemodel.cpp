/*
 * Serves the moderation cards to a QML list, one row per card and one role per shown value. Rows
 * are read from a single list that only replace changes, and always as a whole.
 */
#include "app/ui/screens/admin/moderationqueuemodel.h"

namespace bw {

ModerationQueueModel::ModerationQueueModel(QObject *parent) : QAbstractListModel(parent)
{
}

int ModerationQueueModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, being a row itself, has no children.
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ModerationQueueModel::data(const QModelIndex &index, int role) const
{
    // Rejects a row past the end, which keeps the lookup below in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const moderation::ModerationCard &card = m_cards.at(index.row());
    switch (Role(role)) {
    case ItemIdRole:
        return card.id;
    case TitleRole:
        return card.title;
    case PublicationIdRole:
        return card.publicationId;
    case LinkedRole:
        // Worked out from the id, so the two roles cannot disagree.
        return !card.publicationId.isEmpty();
    case ByLineRole:
        return card.byLine;
    case ReportedByRole:
        return card.reportedBy;
    case ReasonRole:
        return card.reason;
    case DetailsRole:
        return card.details;
    case EmailRole:
        return card.email;
    case DateLineRole:
        return card.dateLine;
    }
    return {};
}

QHash<int, QByteArray> ModerationQueueModel::roleNames() const
{
    return {
        { ItemIdRole, "itemId" },
        { TitleRole, "title" },
        { PublicationIdRole, "publicationId" },
        { LinkedRole, "linked" },
        { ByLineRole, "byLine" },
        { ReportedByRole, "reportedBy" },
        { ReasonRole, "reason" },
        { DetailsRole, "details" },
        { EmailRole, "email" },
        { DateLineRole, "dateLine" },
    };
}

void ModerationQueueModel::replace(QList<moderation::ModerationCard> cards)
{
    // Compared before the move below overwrites the old list.
    const bool counted = cards.size() != m_cards.size();
    beginResetModel();
    m_cards = std::move(cards);
    endResetModel();
    // Sent after the reset, so listeners read the new size; swapping three cards for three others
    // resets the rows without this signal.
    if (counted) {
        Q_EMIT countChanged();
    }
}

} // namespace bw
