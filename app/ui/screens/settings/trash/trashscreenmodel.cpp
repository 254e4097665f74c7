/*
 * Turns the watched trash query into list rows and runs the actions that restore or delete
 * recipes. watch() subscribes, show() takes a new list and showFailure() a read error; a row keeps
 * only its deletion time, and data() works out the day texts from it against m_now. The actions go
 * through run(), which hands a job to the database and reports a failure. They leave m_rows alone:
 * what they changed arrives with a later watched list. The model may be gone after a co_await, so
 * a QPointer guard is tested before it is used again.
 */
#include "app/ui/screens/settings/trash/trashscreenmodel.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/watchedquery.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/platform/clock.h"
#include "app/providers/observablestate.h"
#include "app/router/routepaths.h"
#include "app/services/imageservice/photoreference.h"
#include "app/ui/screens/settings/trash/trashrules.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"
#include "app/utils/files/fileexistscache.h"
#include "app/utils/files/libraryphotofiles.h"

#include <QSet>

#include <algorithm>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The identity publishCounted is given for a row: the id stays the same when the title or the
// photo changes.
QString rowKey(const TrashRow &row)
{
    return row.id;
}

// What the thumbnail draws: a web address from the web, a local file only while it is there; a server
// photo path has no file here.
QString shownPhoto(const std::optional<QString> &reference)
{
    // The null test has to come first, since the other two dereference the reference.
    if (!reference || reference->isEmpty() || images::isServerPath(*reference)) {
        return {};
    }
    return FileExistsCache::shared().exists(*reference) ? *reference : QString();
}

} // namespace

TrashScreenModel::TrashScreenModel(QObject *parent) : CountedListModel(parent)
{
    connect(&m_selection, &IdSelection::changed, this, &TrashScreenModel::selectionTouched);
    // The title holds the number of rows, so it changes with the count.
    connect(this, &TrashScreenModel::countChanged, this, &TrashScreenModel::titleChanged);
}

TrashScreenModel::~TrashScreenModel() = default;

TrashScreenServices *TrashScreenModel::services() const
{
    return m_services;
}

void TrashScreenModel::setServices(TrashScreenServices *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        // Done while m_services still points to the old object; otherwise a language change in the
        // old catalogue would go on refreshing this model.
        disconnect(&m_services->parts().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        // No text is stored in the rows, so a new language only needs the views to read the two
        // text roles again. The number of days and the warning do not depend on it.
        connect(&m_services->parts().catalogue, &Catalogue::languageChanged, this, [this] {
            if (!m_rows.isEmpty()) {
                Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { DeletedTextRole, DaysLeftTextRole });
            }
            Q_EMIT titleChanged();
            Q_EMIT stateChanged();
        });
    }
    watch();
    Q_EMIT servicesChanged();
}

const AppLocalizations &TrashScreenModel::l10n() const
{
    // Without services there is still a set of texts, so callers need no null test.
    return m_services ? m_services->parts().catalogue.texts() : Catalogue::unconnected();
}

QDateTime TrashScreenModel::now() const
{
    // m_now is invalid until the first list arrives. From then on it stays fixed between lists, so
    // the number of days, its text and the warning of one row cannot disagree.
    return m_now.isValid() ? m_now : (m_services ? m_services->parts().clock.nowLocal() : QDateTime::currentDateTime());
}

void TrashScreenModel::watch()
{
    // m_watch is a QPointer, so the delete also sets it to null, and the return below leaves no
    // dangling pointer. Deleting null does nothing.
    delete m_watch;
    m_loaded = false;
    m_failure.clear();
    // Sent before listening starts, so the loading state is announced ahead of any list.
    Q_EMIT stateChanged();
    if (!m_services) {
        return;
    }
    m_watch = RecipeDao::watchTrash(m_services->parts().database)
                  .listen(
                      this, [this](const QList<TrashedRecipe> &recipes) { show(recipes); }, [this](std::exception_ptr failure) { showFailure(failure); });
}

void TrashScreenModel::show(const QList<TrashedRecipe> &recipes)
{
    // The texts of every row are read against one now per list.
    m_now = m_services ? m_services->parts().clock.nowLocal() : QDateTime::currentDateTime();
    QList<TrashRow> rows;
    rows.reserve(recipes.size());
    QSet<QString> ids;
    ids.reserve(recipes.size());
    for (const TrashedRecipe &recipe : recipes) {
        rows.append({ .id = recipe.id, .title = recipe.title, .photo = shownPhoto(recipe.imagePath), .deletedAt = recipe.deletedAt });
        ids.insert(recipe.id);
    }
    // Read before the flags change further down. Only when a list was already showing can rows
    // have stayed whose texts are out of date: their deletedAt is unchanged, so they compare
    // equal, while a new m_now can turn 12 days left into 11.
    const bool wasShown = m_loaded && m_failure.isEmpty();
    publishCounted(m_rows, rows, rowKey);
    if (wasShown && !m_rows.isEmpty()) {
        // The clock moved on since the last list: the texts of rows that stayed may differ.
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { DeletedTextRole, DaysLeftRole, DaysLeftTextRole, WarningRole });
    }
    // Recipes restored or deleted elsewhere leave the selection; select mode stays.
    m_selection.keepOnly(ids);
    // The first list, or the first after a failure, ends that state. Later lists skip this, and
    // their new count reaches the title through countChanged.
    if (!m_loaded || !m_failure.isEmpty()) {
        m_loaded = true;
        m_failure.clear();
        Q_EMIT stateChanged();
        Q_EMIT titleChanged();
    }
    // Sent even when the selection kept all its ids, because allSelected() also depends on the
    // rows: with 3 of 3 selected, a fourth recipe arriving makes it false.
    Q_EMIT selectionChanged();
}

void TrashScreenModel::showFailure(std::exception_ptr failure)
{
    // A non-empty m_failure is what marks the failed state, and it ends loading() too, even if no
    // list ever came. The rows and the selection are kept as they were.
    m_failure = failureMessage(failure);
    diag(u"Trash", u"The trash could not be read: "_s + m_failure);
    Q_EMIT stateChanged();
    Q_EMIT titleChanged();
    Q_EMIT selectionChanged();
}

int TrashScreenModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant TrashScreenModel::data(const QModelIndex &index, int role) const
{
    const TrashRow *row = rowAt(m_rows, index);
    if (!row) {
        return {};
    }
    switch (role) {
    case IdRole:
        return row->id;
    case TitleRole:
        return row->title;
    case PhotoRole:
        return row->photo;
    // The day roles are computed at each read. A recipe deleted 25 days and 2 hours ago has 4 days
    // and 22 hours left, so it gives 4 days and the warning, and its deletion shows as a month and
    // day.
    case DeletedTextRole:
        return trash::deletedText(row->deletedAt, now(), l10n());
    case DaysLeftRole:
        return trash::daysLeft(row->deletedAt, now());
    case DaysLeftTextRole:
        return trash::daysLeftText(trash::daysLeft(row->deletedAt, now()), l10n());
    case WarningRole:
        return trash::daysLeftWarns(trash::daysLeft(row->deletedAt, now()));
    case SelectedRole:
        return m_selection.contains(row->id);
    default:
        return {};
    }
}

QHash<int, QByteArray> TrashScreenModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here means renaming it there.
    return {
        { IdRole, "recipeId" },
        { TitleRole, "title" },
        { PhotoRole, "photo" },
        { DeletedTextRole, "deletedText" },
        { DaysLeftRole, "daysLeft" },
        { DaysLeftTextRole, "daysLeftText" },
        { WarningRole, "warning" },
        { SelectedRole, "selected" },
    };
}

bool TrashScreenModel::loading() const
{
    return !m_loaded && m_failure.isEmpty();
}

bool TrashScreenModel::failed() const
{
    return !m_failure.isEmpty();
}

QString TrashScreenModel::errorText() const
{
    return m_failure.isEmpty() ? QString() : l10n().errorGeneric() + u": "_s + m_failure;
}

QString TrashScreenModel::title() const
{
    // Tested before the rows, because m_rows can still hold an earlier list after a failure or a
    // restarted watch, and its count must not show.
    if (loading() || failed()) {
        return l10n().trashTitle();
    }
    if (m_selectMode) {
        return l10n().trashSelectedCount(m_selection.count());
    }
    return m_rows.isEmpty() ? l10n().trashTitle() : l10n().trashTitle() + u" ("_s + QString::number(m_rows.size()) + u')';
}

bool TrashScreenModel::selectMode() const
{
    return m_selectMode;
}

int TrashScreenModel::selectedCount() const
{
    return m_selection.count();
}

bool TrashScreenModel::allSelected() const
{
    // Comparing counts is enough while the selection holds only listed ids, which show() restores
    // with each list. An empty list with an empty selection gives true.
    return m_selection.count() == m_rows.size();
}

IdSelection *TrashScreenModel::selection()
{
    return &m_selection;
}

void TrashScreenModel::selectionTouched()
{
    // The signal does not say which recipe changed, so the whole list reads its selected role
    // again. The emptiness test avoids asking for row -1.
    if (!m_rows.isEmpty()) {
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), { SelectedRole });
    }
    Q_EMIT selectionChanged();
    Q_EMIT titleChanged();
}

bool TrashScreenModel::tap(const QString &recipeId)
{
    if (!m_selectMode) {
        return true;
    }
    toggleSelect(recipeId);
    return false;
}

void TrashScreenModel::longPress(const QString &recipeId)
{
    if (m_selectMode) {
        return;
    }
    // Set before the selection changes, because the change is announced at once and the view then
    // reads selectMode() and title().
    m_selectMode = true;
    // The selection object is open to QML and may already hold this id. The mode has changed all
    // the same, so that is announced directly.
    if (m_selection.contains(recipeId)) {
        selectionTouched();
    } else {
        m_selection.add(recipeId);
    }
}

void TrashScreenModel::toggleSelect(const QString &recipeId)
{
    if (m_selection.contains(recipeId)) {
        // Taking out the last recipe also ends select mode, so it goes through deselectAll(),
        // which drops the mode before the selection announces that it is empty.
        if (m_selection.count() == 1) {
            deselectAll();
            return;
        }
        m_selection.toggle(recipeId);
        return;
    }
    m_selection.add(recipeId);
}

void TrashScreenModel::selectAll()
{
    // Only adds ids; it does not turn select mode on.
    for (const TrashRow &row : std::as_const(m_rows)) {
        m_selection.add(row.id);
    }
}

void TrashScreenModel::deselectAll()
{
    const bool wasSelecting = m_selectMode;
    m_selectMode = false;
    // Clearing a filled selection announces itself through selectionTouched(). Select mode can
    // also be on with nothing selected, after show() has pruned the last selected recipe; then the
    // end of the mode is announced here.
    if (!m_selection.isEmpty()) {
        m_selection.clear();
    } else if (wasSelecting) {
        selectionTouched();
    }
}

QString TrashScreenModel::titleOf(const QString &recipeId) const
{
    const auto found = std::find_if(m_rows.cbegin(), m_rows.cend(), [&recipeId](const TrashRow &row) { return row.id == recipeId; });
    return found == m_rows.cend() ? QString() : found->title;
}

QString TrashScreenModel::bulkDeleteQuestion() const
{
    return l10n().trashBulkDeleteConfirm(m_selection.count());
}

void TrashScreenModel::viewRecipe(const QString &recipeId) const
{
    // The open function may be empty, and calling an empty std::function throws.
    if (m_services && m_services->parts().open) {
        m_services->parts().open(routepaths::recipe(recipeId));
    }
}

QCoro::Task<std::optional<int>> TrashScreenModel::run(std::function<int(Executor &, const QString &documents)> job)
{
    QPointer<TrashScreenModel> guard(this);
    // The services outlive every screen; the model may not outlive its job.
    const QPointer<TrashScreenServices> services = m_services;
    // No job starts without services, and so no actionFinished() follows.
    if (!services) {
        co_return std::nullopt;
    }
    std::exception_ptr failure;
    int count = 0;
    try {
        // The lambda owns the job and its own copy of the folder path, so it needs neither the
        // model nor the services while it runs.
        count = co_await services->parts().database.run(
            [job = std::move(job), documents = services->parts().documentsFolder](Executor &executor) { return job(executor, documents); });
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The failure is logged even if the screen has been closed; the banner and the signal need
        // the model to be still there.
        const QString text = failureMessage(failure);
        diag(u"Trash", u"A trash action failed: "_s + text);
        if (guard && services && services->parts().snackbar) {
            services->parts().snackbar->error(services->parts().catalogue.texts().errorDetail(text));
        }
        if (guard) {
            // On failure the signal is sent here and the callers return without sending it. On
            // success it is left to them, so that it follows their own message. An action thus
            // sends it no more than once.
            Q_EMIT guard->actionFinished();
        }
        co_return std::nullopt;
    }
    co_return count;
}

namespace {

// Deletes the files of the photos the deleted recipes took with them.
RecipeDao::UnusedPhotos photoRemover(const QString &documents)
{
    // The path is captured by value, so the remover does not depend on the caller's string.
    return [documents](const QStringList &unused) { removeLibraryPhotos(unused, documents); };
}

} // namespace

void TrashScreenModel::restore(const QString &recipeId)
{
    // The title is looked up before the job, because the restored recipe leaves the list and
    // titleOf() would then find nothing. The returned task is dropped: a QCoro task starts at once
    // and runs on without an owner.
    runRestore(recipeId, titleOf(recipeId));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's string could dangle after the first suspension. The other coroutines here do the same.
QCoro::Task<> TrashScreenModel::runRestore(QString recipeId, QString title)
{
    QPointer<TrashScreenModel> guard(this);
    const std::optional<int> count = co_await run([recipeId](Executor &executor, const QString &) { return RecipeDao(executor).restoreRecipes({ recipeId }); });
    if (!guard || !count) {
        co_return;
    }
    // A count of 0 means the job restored nothing, so there is no message, but the action still
    // counts as finished.
    if (*count > 0) {
        Q_EMIT restored(recipeId, l10n().trashRestoredMessage(title));
    }
    Q_EMIT actionFinished();
}

void TrashScreenModel::deletePermanently(const QString &recipeId)
{
    runDelete(recipeId);
}

QCoro::Task<> TrashScreenModel::runDelete(QString recipeId)
{
    QPointer<TrashScreenModel> guard(this);
    const std::optional<int> deleted = co_await run([recipeId](Executor &executor, const QString &documents) {
        return RecipeDao(executor).permanentlyDeleteTrashed({ recipeId }, photoRemover(documents));
    });
    if (!guard || !deleted) {
        co_return;
    }
    // The services are tested again, since they may have gone while the job ran.
    if (*deleted > 0 && m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->info(l10n().successDeleted());
    }
    Q_EMIT actionFinished();
}

void TrashScreenModel::emptyTrash()
{
    runEmpty();
}

QCoro::Task<> TrashScreenModel::runEmpty()
{
    QPointer<TrashScreenModel> guard(this);
    // Tested here as well as in run(), because the loading banner needs the services before the
    // job starts.
    if (!m_services) {
        co_return;
    }
    // Stays empty when there is no snackbar; the job runs either way.
    std::optional<LoadingBanner> loading;
    if (m_services->parts().snackbar) {
        loading.emplace(m_services->parts().snackbar->loadingUntilDone(l10n().trashDeletingAllRecipes()));
    }
    // Whatever is in the trash when the job runs, also what arrived after the dialog opened.
    const std::optional<int> deleted
        = co_await run([](Executor &executor, const QString &documents) { return RecipeDao(executor).emptyTrash(photoRemover(documents)); });
    // Comes before the guard test, and the banner belongs to the coroutine and not to the model,
    // so it ends even if the screen was closed meanwhile.
    loading.reset();
    if (!guard || !deleted) {
        co_return;
    }
    // Does not look at the count: a trash that was already empty is also reported as emptied.
    if (m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->info(l10n().trashEmptied());
    }
    Q_EMIT actionFinished();
}

void TrashScreenModel::bulkRestore()
{
    // Copied first, because deselectAll() clears the selection. With nothing selected, select mode
    // still ends but no job starts.
    const QStringList ids = m_selection.ids();
    deselectAll();
    if (!ids.isEmpty()) {
        runBulkRestore(ids);
    }
}

QCoro::Task<> TrashScreenModel::runBulkRestore(QStringList ids)
{
    QPointer<TrashScreenModel> guard(this);
    const std::optional<int> restored = co_await run([ids](Executor &executor, const QString &) { return RecipeDao(executor).restoreRecipes(ids); });
    if (!guard || !restored) {
        co_return;
    }
    // Only what this job restored: one restored elsewhere meanwhile is not counted, and none at all
    // shows nothing.
    if (*restored > 0 && m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->success(l10n().trashBulkRestored(*restored));
    }
    Q_EMIT actionFinished();
}

void TrashScreenModel::bulkDelete()
{
    const QStringList ids = m_selection.ids();
    deselectAll();
    if (!ids.isEmpty()) {
        runBulkDelete(ids);
    }
}

QCoro::Task<> TrashScreenModel::runBulkDelete(QStringList ids)
{
    QPointer<TrashScreenModel> guard(this);
    if (!m_services) {
        co_return;
    }
    std::optional<LoadingBanner> loading;
    if (m_services->parts().snackbar) {
        // Names the number asked for, while the closing message names the number deleted: 5
        // selected with 4 deleted shows 5 here and 4 at the end.
        loading.emplace(m_services->parts().snackbar->loadingUntilDone(l10n().trashDeletingCount(int(ids.size()))));
    }
    const std::optional<int> deleted = co_await run(
        [ids](Executor &executor, const QString &documents) { return RecipeDao(executor).permanentlyDeleteTrashed(ids, photoRemover(documents)); });
    loading.reset();
    if (!guard || !deleted) {
        co_return;
    }
    if (*deleted > 0 && m_services && m_services->parts().snackbar) {
        m_services->parts().snackbar->info(l10n().trashBulkDeleted(*deleted));
    }
    Q_EMIT actionFinished();
}

} // namespace bw

#include "moc_trashscreenmodel.cpp"
