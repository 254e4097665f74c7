/*
 * Turns the fetched publications and the set of changed ids into list rows, and answers a view's
 * reads from those rows. A rebuild first prepares the whole target list, reusing record objects
 * whose content is still equal, then hands it to the keyed diff, which pairs rows by id and
 * compares them by mark and record. Reads never fail on a bad position: they give null, false or
 * an empty value.
 */
#include "app/ui/screens/community/publications/mypublicationsmodel.h"

#include "app/platform/clock.h"
#include "app/ui/screens/community/communitytime.h"

namespace bw {

void MyPublicationsModel::show(const QList<community::MyPublication> &publications, const QSet<QString> &changed)
{
    // A row that stays keeps its record object while the record is the same, so that a rebuild for one
    // mark compares pointers, not records.
    QHash<QString, std::shared_ptr<const community::MyPublication>> shown;
    shown.reserve(m_rows.size());
    for (const Row &row : std::as_const(m_rows)) {
        shown.insert(row.publication->id, row.publication);
    }
    QList<Row> target;
    target.reserve(publications.size());
    for (const community::MyPublication &publication : publications) {
        std::shared_ptr<const community::MyPublication> shared = shown.value(publication.id);
        // An id not shown before gives a null pointer here, so new and altered publications both
        // get a fresh record; an equal one keeps its old object.
        if (!shared || *shared != publication) {
            shared = std::make_shared<const community::MyPublication>(publication);
        }
        target.append({ std::move(shared), changed.contains(publication.id) });
    }
    // Taken before the diff runs, because the diff brings m_rows to the target and count() reads
    // m_rows.
    const int before = count();
    publish(
        m_rows,
        target,
        [](const Row &row) { return row.publication->id; },
        [](const Row &a, const Row &b) { return a.changed == b.changed && (a.publication == b.publication || *a.publication == *b.publication); });
    if (before != count()) {
        Q_EMIT countChanged();
    }
}

// Null outside 0 to count() - 1. The record belongs to its row, so the pointer must not be kept
// across a later show().
const community::MyPublication *MyPublicationsModel::at(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).publication.get() : nullptr;
}

bool MyPublicationsModel::changedAt(int row) const
{
    return row >= 0 && row < count() && m_rows.at(row).changed;
}

int MyPublicationsModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QVariant MyPublicationsModel::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    const community::MyPublication &publication = *row->publication;
    switch (Role(role)) {
    case PublicationIdRole:
        return publication.id;
    case TitleRole:
        return publication.title;
    case DescriptionRole:
        return publication.description.value_or(QString());
    case ImagePathRole:
        return publication.imagePath.value_or(QString());
    case KindRole:
        return publication.kind;
    case IsSingleRecipeRole:
        return publication.isSingleRecipe();
    case StatusRole:
        return publication.status;
    case UpdatedAgoRole:
        // Counted from createdAt at the moment of the read; the passing of time alone sends no
        // change to the view.
        return m_clock ? communityfeed::communityRelativeTime(publication.createdAt, m_clock->nowLocal()) : QString();
    case RecipeCountRole:
        return publication.recipeCount;
    case DownloadCountRole:
        return publication.downloadCount;
    case AverageRatingRole:
        return publication.averageRating;
    case RatingCountRole:
        return publication.ratingCount;
    case TagsRole:
        return publication.tags.value_or(QString());
    case TagListRole:
        return publication.tagList();
    case ChangedRole:
        return row->changed;
    }
    // Reached by roles outside the enum, such as Qt::DisplayRole.
    return {};
}

QHash<int, QByteArray> MyPublicationsModel::roleNames() const
{
    return {
        { PublicationIdRole, "publicationId" },
        { TitleRole, "title" },
        { DescriptionRole, "description" },
        { ImagePathRole, "imagePath" },
        { KindRole, "kind" },
        { IsSingleRecipeRole, "isSingleRecipe" },
        { StatusRole, "status" },
        { UpdatedAgoRole, "updatedAgo" },
        { RecipeCountRole, "recipeCount" },
        { DownloadCountRole, "downloadCount" },
        { AverageRatingRole, "averageRating" },
        { RatingCountRole, "ratingCount" },
        { TagsRole, "tags" },
        { TagListRole, "tagList" },
        { ChangedRole, "changed" },
    };
}

} // namespace bw
