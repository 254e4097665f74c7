/*
 * Mirrors the tags table as list rows and writes the user's changes back to it. Rows change only
 * through show(), which is fed by the watched query, by a drop that shows its order early, and by
 * the reread after a drop that failed. Each change starts a coroutine that hands its job to
 * write(), which runs it in one transaction and answers with a bool. A finished write does not
 * touch the rows itself: the watch brings them. Services must be set before anything is read or
 * written.
 */
#include "app/ui/screens/settings/taxonomy/managetagsmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/tagsdao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/database/watchedquery.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/settings/droporder.h"
#include "app/ui/screens/settings/taxonomy/taxonomyservices.h"
#include "app/ui/widgets/pickers/tagpicker.h"
#include "app/utils/diagnostics.h"

#include <QRegularExpression>
#include <QStringBuilder>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The identity publishCounted is given for a row. An edit or a move keeps the id, while the name
// and the sort order may change.
QString tagKey(const Tag &tag)
{
    return tag.id();
}

} // namespace

const QStringList &tagSwatchColors()
{
    static const QStringList colors { u"#F44336"_s,
        u"#E91E63"_s,
        u"#9C27B0"_s,
        u"#673AB7"_s,
        u"#3F51B5"_s,
        u"#2196F3"_s,
        u"#03A9F4"_s,
        u"#00BCD4"_s,
        u"#009688"_s,
        u"#4CAF50"_s,
        u"#8BC34A"_s,
        u"#CDDC39"_s,
        u"#FFC107"_s,
        u"#FF9800"_s,
        u"#FF5722"_s,
        u"#795548"_s };
    return colors;
}

// Also the third entry of tagSwatchColors(), so a dialog starting with it has a swatch to match;
// change the two together.
QString defaultTagSwatch()
{
    return u"#9C27B0"_s;
}

std::optional<QString> tagCardColor(const std::optional<QString> &stored)
{
    // readTagColor also reads "#FFF" or "#80FF0000" somehow; only the form the dialog writes is drawn in
    // its own colour, the rest like no colour, and the stored text is kept as it is.
    static const QRegularExpression sixDigits(u"^#[0-9A-Fa-f]{6}$"_s);
    if (!stored || !sixDigits.match(*stored).hasMatch()) {
        return std::nullopt;
    }
    const std::optional<QColor> color = pickers::readTagColor(stored);
    if (!color) {
        return std::nullopt;
    }
    // HexArgb puts the alpha first, so "#9C27B0" comes out as "#ff9c27b0", while "#FFF" has
    // already been turned away by the pattern.
    return color->name(QColor::HexArgb);
}

ManageTagsModel::ManageTagsModel(QObject *parent) : CountedListModel(parent)
{
}

ManageTagsModel::~ManageTagsModel() = default;

TaxonomyServices *ManageTagsModel::services() const
{
    return m_services;
}

// Setting the same object again returns early and leaves the running watch alone. Null is allowed:
// it ends the watch, and the rows shown last stay.
void ManageTagsModel::setServices(TaxonomyServices *services)
{
    if (services == m_services) {
        return;
    }
    m_services = services;
    Q_EMIT servicesChanged();
    watch();
}

bool ManageTagsModel::loading() const
{
    return m_loading;
}

bool ManageTagsModel::reordering() const
{
    return m_reordering;
}

QStringList ManageTagsModel::swatches() const
{
    return tagSwatchColors();
}

void ManageTagsModel::watch()
{
    // The old watch goes first, or the previous library's tags could still arrive. The QPointer
    // gives null when the watch is already gone, and deleting null does nothing.
    delete m_watch.data();
    if (!m_services) {
        return;
    }
    m_watch = TagsDao::watchAllTags(m_services->dependencies().database())
                  .listen(
                      this,
                      [this](const QList<Tag> &tags) {
                          // The rows are published before loading is cleared, so whoever reacts to
                          // loadingChanged() finds them in place. Nothing sets loading back to
                          // true, so the signal comes at most once; a failed read is logged and
                          // leaves the flag as it was.
                          show(tags);
                          if (m_loading) {
                              m_loading = false;
                              Q_EMIT loadingChanged();
                          }
                      },
                      [](std::exception_ptr failure) { diag(u"Taxonomy", u"Reading the tags failed: " % failureMessage(failure)); });
}

void ManageTagsModel::show(const QList<Tag> &tags)
{
    publishCounted(m_rows, tags, tagKey);
}

void ManageTagsModel::setReordering(bool reordering)
{
    if (reordering != m_reordering) {
        m_reordering = reordering;
        Q_EMIT reorderingChanged();
    }
}

int ManageTagsModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent asks for the children of a row, and there are none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ManageTagsModel::data(const QModelIndex &index, int role) const
{
    const Tag *tag = rowAt(m_rows, index);
    if (!tag) {
        return {};
    }
    switch (role) {
    case IdRole:
        return tag->id();
    case NameRole:
        return tag->name();
    case IconRole:
        // A missing icon or colour is given out as "", so the view gets a string for these roles
        // in either case.
        return tag->icon().value_or(QString());
    case ColorTextRole:
        return tag->color().value_or(QString());
    case CardColorRole:
        return tagCardColor(tag->color()).value_or(QString());
    case SortOrderRole:
        return tag->sortOrder();
    default:
        return {};
    }
}

QHash<int, QByteArray> ManageTagsModel::roleNames() const
{
    return {
        { IdRole, "tagId" },
        { NameRole, "name" },
        { IconRole, "icon" },
        { ColorTextRole, "colorText" },
        { CardColorRole, "cardColor" },
        { SortOrderRole, "sortOrder" },
    };
}

// The pointer leads into m_rows and holds only until the next show(), so it must not be kept
// across a co_await. Null for an unknown id.
const Tag *ManageTagsModel::find(const QString &tagId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&tagId](const Tag &tag) { return tag.id() == tagId; });
    return found == m_rows.cend() ? nullptr : &*found;
}

int ManageTagsModel::running() const
{
    return m_running;
}

// Runs a job in a transaction and tells whether it was committed. The arguments are taken by value
// because the coroutine outlives the call that started it.
QCoro::Task<bool> ManageTagsModel::write(QString what, std::function<void(Executor &)> job)
{
    // The model can be destroyed while the job runs; after the wait no member may be touched
    // before this guard is checked.
    QPointer<ManageTagsModel> guard(this);
    ++m_running;
    // The exception is kept instead of passed on: the public methods drop the task they start, so
    // nobody there could catch it, and the count below must go down in either case.
    std::exception_ptr failure;
    try {
        QCoro::Task<> written = m_services->dependencies().database().run([job](Executor &executor) { job(executor); }, JobOptions { .transaction = true });
        co_await std::move(written);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    --m_running;
    if (failure) {
        diag(u"Taxonomy", what % u" failed: " % failureMessage(failure));
        co_return false;
    }
    co_return true;
}

void ManageTagsModel::loadDefaults()
{
    if (m_services) {
        runLoadDefaults();
    }
}

QCoro::Task<> ManageTagsModel::runLoadDefaults()
{
    QCoro::Task<bool> written = write(u"Loading the built-in tags"_s, [](Executor &executor) { TagsDao(executor).seedDefaultTags(); });
    // The result is not needed: write() has logged a failure, and the inserted tags arrive by the
    // watch.
    co_await std::move(written);
}

// True means the write was started, not that it succeeded. "  Quick " is saved as "Quick"; "   "
// trims to nothing and is refused before any job runs.
bool ManageTagsModel::save(const QString &tagId, const QString &name, const QString &icon, const QString &color)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !m_services) {
        return false;
    }
    const QString trimmedIcon = icon.trimmed();
    const std::optional<QString> iconValue = trimmedIcon.isEmpty() ? std::nullopt : std::optional(trimmedIcon);
    const std::optional<QString> colorValue = color.isEmpty() ? std::nullopt : std::optional(color);
    if (tagId.isEmpty()) {
        runAdd(trimmed, iconValue, colorValue);
    } else {
        runEdit(tagId, trimmed, iconValue, colorValue);
    }
    return true;
}

QCoro::Task<> ManageTagsModel::runAdd(QString name, std::optional<QString> icon, std::optional<QString> color)
{
    QPointer<ManageTagsModel> guard(this);
    // Made before the job, so the id that is inserted is also the one saved() reports.
    const QString id = newTimeId(u"tag_", m_services->dependencies().clock);
    // The number is read and the tag inserted in one job, so a tag the sync inserts meanwhile cannot
    // take the same number first.
    QCoro::Task<bool> written = write(u"Adding a tag"_s, [id, name, icon, color](Executor &executor) {
        TagsDao dao(executor);
        const QList<Tag> tags = dao.getAllTags();
        // An empty table starts at 0. Otherwise the largest number counts, not the number of tags:
        // with 0, 1 and 5 stored, the new tag gets 6 and still sorts last.
        qint64 sortOrder = 0;
        if (!tags.isEmpty()) {
            const auto largest = std::max_element(tags.cbegin(), tags.cend(), [](const Tag &a, const Tag &b) { return a.sortOrder() < b.sortOrder(); });
            sortOrder = largest->sortOrder() + 1;
        }
        dao.insertTag({ .id = id, .name = name, .color = color, .icon = icon, .sortOrder = sortOrder, .isBuiltIn = false });
    });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT saved(id);
    }
}

// The sort order is not passed along, so saving the dialog cannot undo a move made meanwhile.
QCoro::Task<> ManageTagsModel::runEdit(QString tagId, QString name, std::optional<QString> icon, std::optional<QString> color)
{
    QPointer<ManageTagsModel> guard(this);
    QCoro::Task<bool> written
        = write(u"Editing a tag"_s, [tagId, name, icon, color](Executor &executor) { TagsDao(executor).updateTagDetails(tagId, name, icon, color); });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT saved(tagId);
    }
}

void ManageTagsModel::remove(const QString &tagId)
{
    // An id that is no longer among the shown rows starts no write, and removed() does not follow.
    if (!m_services || !find(tagId)) {
        return;
    }
    runRemove(tagId);
}

QCoro::Task<> ManageTagsModel::runRemove(QString tagId)
{
    QPointer<ManageTagsModel> guard(this);
    QCoro::Task<bool> written = write(u"Deleting a tag"_s, [tagId](Executor &executor) { TagsDao(executor).deleteTag(tagId); });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT removed(tagId);
    }
}

int ManageTagsModel::dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle) const
{
    return droporder::dropIndex(rowMiddles, from, draggedMiddle);
}

void ManageTagsModel::move(int from, int dropIndex)
{
    // With A, B, C, D, dragging A (from 0) to dropIndex 3 lands it at 2 and gives B, C, A, D. A
    // dropIndex of 1 lands it at 0 again, which the check below ignores.
    const std::optional<int> to = droporder::landing(m_rows.size(), from, dropIndex);
    // A card put back where it was moves nothing and writes nothing.
    if (!m_services || !to || *to == from || m_reordering) {
        return;
    }
    // The change is made on a copy, since show() must still find the old order in m_rows to
    // compare with.
    QList<Tag> order = m_rows;
    order.move(from, *to);
    QStringList ids;
    ids.reserve(order.size());
    for (const Tag &tag : order) {
        ids.append(tag.id());
    }
    // Shown at once; the watched table puts the list right after the write, or should it fail.
    show(order);
    runMove(ids);
}

QCoro::Task<> ManageTagsModel::runMove(QStringList order)
{
    QPointer<ManageTagsModel> guard(this);
    setReordering(true);
    QCoro::Task<bool> written = write(u"Reordering the tags"_s, [order](Executor &executor) {
        TagsDao dao(executor);
        // The numbers are read inside the transaction, so the new order is compared with what the
        // table holds now, not with the rows on screen. If A, B, C, D hold their positions and A
        // moves behind C, those three are renumbered and D is left alone.
        QHash<QString, qint64> stored;
        for (const Tag &tag : dao.getAllTags()) {
            stored.insert(tag.id(), tag.sortOrder());
        }
        for (const auto &[id, position] : droporder::renumbering(order, stored)) {
            dao.updateTagSortOrder(id, position);
        }
    });
    const bool done = co_await std::move(written);
    if (!guard) {
        co_return;
    }
    if (!done) {
        // Nothing was written, so nothing makes the table emit: show the stored order again.
        QCoro::Task<QList<Tag>> reread = m_services->dependencies().database().run([](Executor &executor) { return TagsDao(executor).getAllTags(); });
        try {
            const QList<Tag> tags = co_await std::move(reread);
            if (guard) {
                show(tags);
            }
        } catch (...) {
        }
    }
    // Checked again because the reread was another wait. The flag is cleared only after it, so no
    // new drag starts from an order that was not stored.
    if (guard) {
        setReordering(false);
    }
}

QString ManageTagsModel::nameOf(const QString &tagId) const
{
    const Tag *tag = find(tagId);
    return tag ? tag->name() : QString();
}

QString ManageTagsModel::iconOf(const QString &tagId) const
{
    const Tag *tag = find(tagId);
    return tag ? tag->icon().value_or(QString()) : QString();
}

// Gives the stored text unchanged, even where the card cannot use it: a tag stored with "#FFF"
// opens the dialog with "#FFF", though its card is drawn like one without a colour.
QString ManageTagsModel::initialColor(const QString &tagId) const
{
    const Tag *tag = find(tagId);
    return tag && tag->color() ? *tag->color() : defaultTagSwatch();
}

// Asks the catalogue at each call, so the question is in the current language. An unknown id puts
// an empty name into it.
QString ManageTagsModel::deleteQuestion(const QString &tagId) const
{
    if (!m_services) {
        return {};
    }
    return m_services->dependencies().catalogue.texts().tagsDeleteConfirm(nameOf(tagId));
}

} // namespace bw

#include "moc_managetagsmodel.cpp"
