/*
 * Lists the store sections held in the database as rows for QML and writes the user's changes
 * back. A change passes a checking entry point, then a coroutine that hands a database job to
 * write(); write() awaits the job and re-reads the list through runLoad() before any outcome
 * signal is sent. Rows are replaced in show() alone, both after a read and for a drag shown ahead
 * of its write. The model can be destroyed while a job is pending, so a coroutine that uses
 * members after waiting holds a QPointer and tests it first.
 */
#include "app/ui/screens/settings/shoppingcategoriesmodel.h"

#include "app/data/shoppingcategorystyle.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/observablestate.h"
#include "app/ui/screens/settings/droporder.h"
#include "app/ui/screens/settings/sectioncolors.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/utils/diagnostics.h"

#include <QPointer>
#include <QStringBuilder>
#include <QStringList>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The key handed to publishCounted() with the old and new rows; a rename leaves it unchanged,
// since only the name differs then.
QString sectionKey(const ShoppingCategoryRow &row)
{
    return row.id;
}

// Colour and emoji follow the id; a section stored without one is known by its name.
QString styleKey(const ShoppingCategoryRow &row)
{
    return row.id.isEmpty() ? row.name : row.id;
}

} // namespace

ShoppingCategoriesModel::ShoppingCategoriesModel(QObject *parent) : ShoppingSettingsModel(parent)
{
}

ShoppingCategoriesModel::~ShoppingCategoriesModel() = default;

void ShoppingCategoriesModel::servicesReplaced()
{
    // With the services set to null, reload() does nothing and the rows on show stay.
    reload();
}

void ShoppingCategoriesModel::languageReplaced()
{
    // Only these two roles take their text from the catalogue. An empty list has no last row to
    // name: its range would end at -1.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { DisplayNameRole, PriorityRole });
    }
}

int ShoppingCategoriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant ShoppingCategoriesModel::data(const QModelIndex &index, int role) const
{
    const ShoppingCategoryRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case IdRole:
        return row->id;
    case NameRole:
        return row->name;
    case DisplayNameRole:
        // Until a catalogue is set the stored name stands in, because l10n() may not be called
        // without one.
        return catalogue() ? formatCategoryDisplayName(row->name, l10n()) : row->name;
    case EmojiRole:
        return getCategoryEmoji(styleKey(*row));
    case ColorRole:
        return sectionColorName(getCategoryColor(styleKey(*row)));
    case PriorityRole:
        // The row index counts from 0 and the priority from 1, so the third row, index 2, shows 3.
        // The stored sort order plays no part.
        return catalogue() ? l10n().shoppingPriority(index.row() + 1) : QString();
    case DeletableRole:
        return !row->isDefault;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShoppingCategoriesModel::roleNames() const
{
    return {
        { IdRole, "categoryId" },
        { NameRole, "name" },
        { DisplayNameRole, "displayName" },
        { EmojiRole, "emoji" },
        { ColorRole, "sectionColor" },
        { PriorityRole, "priority" },
        { DeletableRole, "deletable" },
    };
}

// Returns a pointer into m_rows, or null for an unknown id. Use it at once: replacing the rows, as
// every finished read may do, can leave it dangling.
const ShoppingCategoryRow *ShoppingCategoriesModel::find(const QString &categoryId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&categoryId](const ShoppingCategoryRow &row) { return row.id == categoryId; });
    return found == m_rows.cend() ? nullptr : &*found;
}

void ShoppingCategoriesModel::show(const QList<ShoppingCategoryRow> &sections)
{
    if (publishCounted(m_rows, sections, sectionKey) && !sections.isEmpty()) {
        // The priority is the position, which a move or an insertion changes for the rows after it.
        Q_EMIT dataChanged(index(0), index(int(sections.size()) - 1), { PriorityRole });
    }
}

void ShoppingCategoriesModel::reload()
{
    if (services()) {
        runLoad();
    }
}

QCoro::Task<> ShoppingCategoriesModel::runLoad()
{
    QPointer<ShoppingCategoriesModel> guard(this);
    // Numbers this read so that a later one can overrule it: if read 2 starts while read 1 is
    // waiting, m_reads is 2 when read 1 resumes, and read 1 leaves without showing its rows.
    const int read = ++m_reads;
    jobStarted();
    QList<ShoppingCategory> stored;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<ShoppingCategory>> job
            = services()->dependencies().databases.database().run([](Executor &executor) { return ShoppingDao(executor).getAllShoppingCategories(); });
        stored = co_await std::move(job);
    } catch (...) {
        // Keeping the exception lets success and failure share the checks below, so the running
        // count is lowered either way.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    jobEnded();
    // Comes after jobEnded(), so an overtaken read is still counted as finished; ending the
    // loading state is left to the newest read.
    if (read != m_reads) {
        co_return;
    }
    if (failure) {
        diag(u"Shopping", u"Reading the shopping categories failed: " % failureMessage(failure));
    } else {
        QList<ShoppingCategoryRow> sections;
        sections.reserve(stored.size());
        for (const ShoppingCategory &category : stored) {
            sections.append({ category.id(), category.name(), category.sortOrder(), category.isDefault() });
        }
        // Sections with equal sort orders keep the order in which the database returned them.
        std::stable_sort(
            sections.begin(), sections.end(), [](const ShoppingCategoryRow &a, const ShoppingCategoryRow &b) { return a.sortOrder < b.sortOrder; });
        show(sections);
    }
    // Reached after a failed read too: the old rows stay, but the screen does not go on loading.
    markLoaded();
}

// The text and the job are taken by value, so they live in the coroutine's own frame while it
// waits; references to a caller's temporaries would not. The job runs inside one transaction.
QCoro::Task<bool> ShoppingCategoriesModel::write(QString what, std::function<void(Executor &)> job)
{
    QPointer<ShoppingCategoriesModel> guard(this);
    jobStarted();
    std::exception_ptr failure;
    try {
        QCoro::Task<> written
            = services()->dependencies().databases.database().run([job](Executor &executor) { job(executor); }, JobOptions { .transaction = true });
        co_await std::move(written);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return false;
    }
    jobEnded();
    if (failure) {
        diag(u"Shopping", what % u" failed: " % failureMessage(failure));
    }
    // Runs after a failed write as well, which is what takes back an order that move() has already
    // shown.
    QCoro::Task<> load = runLoad();
    co_await std::move(load);
    // The model may have gone during the read, so the guard is tested again; the answer is then
    // false even though the write went through.
    co_return !failure && guard;
}

bool ShoppingCategoriesModel::add(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !services()) {
        return false;
    }
    // The coroutine runs on by itself, so true means only that the name was accepted: "  Bulk " is
    // written as "Bulk", while "   " has already been turned away.
    runAdd(trimmed);
    return true;
}

QCoro::Task<> ShoppingCategoriesModel::runAdd(QString name)
{
    QPointer<ShoppingCategoriesModel> guard(this);
    const QString id = newTimeId(u"shop_", services()->dependencies().clock);
    // Listed positions count from 0, so with five sections numbered 0 to 4 the new one gets 5 and
    // sorts last.
    const qint64 sortOrder = count();
    QCoro::Task<bool> written = write(u"Adding a shopping category"_s, [id, name, sortOrder](Executor &executor) {
        ShoppingDao(executor).insertShoppingCategory({ .id = id, .name = name, .sortOrder = sortOrder, .isDefault = false });
    });
    const bool done = co_await std::move(written);
    if (guard && done) {
        // Sent after write() has finished its re-read, not straight after the insert.
        Q_EMIT added(id);
    }
}

bool ShoppingCategoriesModel::rename(const QString &categoryId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || !services()) {
        return false;
    }
    runRename(categoryId, trimmed);
    return true;
}

QCoro::Task<> ShoppingCategoriesModel::runRename(QString categoryId, QString name)
{
    QPointer<ShoppingCategoriesModel> guard(this);
    QCoro::Task<bool> written = write(
        u"Renaming a shopping category"_s, [categoryId, name](Executor &executor) { ShoppingDao(executor).updateShoppingCategoryName(categoryId, name); });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT renamed(categoryId);
    }
}

void ShoppingCategoriesModel::remove(const QString &categoryId)
{
    const ShoppingCategoryRow *row = find(categoryId);
    // The seeded sections are protected here; the job below passes on nothing but the id.
    if (!row || row->isDefault || !services()) {
        return;
    }
    runRemove(categoryId);
}

QCoro::Task<> ShoppingCategoriesModel::runRemove(QString categoryId)
{
    QPointer<ShoppingCategoriesModel> guard(this);
    QCoro::Task<bool> written
        = write(u"Deleting a shopping category"_s, [categoryId](Executor &executor) { ShoppingDao(executor).deleteShoppingCategory(categoryId); });
    const bool done = co_await std::move(written);
    if (guard && done) {
        Q_EMIT removed(categoryId);
    }
}

int ShoppingCategoriesModel::dropIndex(const QVariantList &rowMiddles, int from, double draggedMiddle) const
{
    return droporder::dropIndex(rowMiddles, from, draggedMiddle);
}

void ShoppingCategoriesModel::move(int from, int dropIndex)
{
    // Counted with the row still in place: in A B C D, dragging B (1) to drop index 3 lands it at
    // 2 and gives A C B D. Without a landing place nothing is shown or written.
    const std::optional<int> to = droporder::landing(m_rows.size(), from, dropIndex);
    if (!services() || !to) {
        return;
    }
    QList<ShoppingCategoryRow> order = m_rows;
    order.move(from, *to);
    // Shown at once; the read after the write puts the list right should it fail.
    show(order);
    // The copies in this list still carry their old sort orders; only their sequence tells
    // runMove() what to store.
    runMove(order);
}

// Uses no member after its wait, so it needs no guard, and it sends no signal: the re-read in
// write() is the only follow-up.
QCoro::Task<> ShoppingCategoriesModel::runMove(QList<ShoppingCategoryRow> order)
{
    QStringList ids;
    for (const ShoppingCategoryRow &row : order) {
        ids.append(row.id);
    }
    QCoro::Task<bool> written = write(u"Reordering the shopping categories"_s, [ids](Executor &executor) {
        ShoppingDao dao(executor);
        // The sort orders are read again inside the transaction, so the comparison is with what is
        // stored now, not with the rows on screen. If C moves to the front of A 0, B 1, C 2, the
        // new values are C 0, A 1, B 2; a section already at its position is not written.
        QHash<QString, qint64> stored;
        for (const ShoppingCategory &category : dao.getAllShoppingCategories()) {
            stored.insert(category.id(), category.sortOrder());
        }
        for (const auto &[id, position] : droporder::renumbering(ids, stored)) {
            dao.updateShoppingCategorySortOrder(id, position);
        }
    });
    co_await std::move(written);
}

QString ShoppingCategoriesModel::deleteQuestion(const QString &categoryId) const
{
    if (!catalogue()) {
        return {};
    }
    const ShoppingCategoryRow *row = find(categoryId);
    // An id no longer listed gives the question with an empty name.
    return l10n().shoppingDeleteCategoryMessage(row ? row->name : QString());
}

QString ShoppingCategoriesModel::nameOf(const QString &categoryId) const
{
    const ShoppingCategoryRow *row = find(categoryId);
    return row ? row->name : QString();
}

} // namespace bw

#include "moc_shoppingcategoriesmodel.cpp"
