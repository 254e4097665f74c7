/*
 * Feeds the cookbook grid: it mirrors the shared, watched cookbook list into rows, filters them by
 * the query and runs the actions of a tile's menu. Changes arrive through the connections made in
 * attach, and each signal either rebuilds the rows or marks a single role as changed. No action
 * edits the rows itself; a merge or deletion shows up when the watched list changes. The slow
 * actions are coroutines that may outlive the model, so after a wait they test a guard before
 * touching a member. Until services are set there are no rows and the status is Loading.
 */
#include "app/ui/screens/cookbooks/cookbooksscreenmodel.h"

#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/uncaught.h"
#include "app/lifecycle/uncaughttask.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/services/family/sharedmembers.h"
#include "app/ui/screens/cookbooks/cookbookgrid.h"
#include "app/ui/screens/cookbooks/cookbookmerge.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/sharing/avatarstack.h"
#include "app/utils/diagnostics.h"

#include <QCoro/QCoroSignal>

#include <algorithm>
#include <chrono>
#include <tuple>

using namespace Qt::StringLiterals;

namespace bw {

bool cookbookMatches(const QString &name, const QString &query)
{
    // An empty query keeps every cookbook. Spaces in the query count: " pie" finds "Apple Pies"
    // but not "Pies".
    return query.isEmpty() || name.toLower().contains(query.toLower());
}

CookbooksScreenModel::CookbooksScreenModel(QObject *parent) : QAbstractListModel(parent)
{
    // Every rebuild is a model reset, so this one link keeps the count property current.
    connect(this, &QAbstractItemModel::modelReset, this, &CookbooksScreenModel::rowsChanged);
}

CookbooksScreenModel::~CookbooksScreenModel()
{
    // These lambdas read members of this class, so they are cut off before those members are
    // destroyed; QObject's own destructor would disconnect them only afterwards.
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
}

CookbookScreens *CookbooksScreenModel::services() const
{
    return m_services;
}

// Moves the model to other services, or to none with null. The language connection is kept apart
// from m_connections because attach drops and remakes only the latter.
void CookbooksScreenModel::setServices(CookbookScreens *services)
{
    if (m_services == services) {
        return;
    }
    m_services = services;
    // Harmless on the first call, when the connection is still default-constructed; later it stops
    // the former catalogue from reaching this model.
    disconnect(m_languageConnection);
    if (m_services) {
        m_languageConnection = connect(&m_services->options().catalogue, &Catalogue::languageChanged, this, [this] {
            Q_EMIT languageChanged();
            // Only these two roles hold translated text, the members through the label for a
            // person without a name. With no rows there is no valid range to announce.
            if (rowCount() > 0) {
                Q_EMIT dataChanged(index(0), index(rowCount() - 1), { RecipeCountTextRole, MembersRole });
            }
        });
    }
    // Other services may bring another catalogue, so the texts count as changed too.
    Q_EMIT languageChanged();
    attach();
    Q_EMIT servicesChanged();
}

QString CookbooksScreenModel::query() const
{
    return m_query;
}

void CookbooksScreenModel::setQuery(const QString &query)
{
    if (m_query == query) {
        return;
    }
    m_query = query;
    // Sent before the rows are filtered again, so a handler that needs the new rows must wait for
    // rowsChanged.
    Q_EMIT queryChanged();
    rebuild();
}

int CookbooksScreenModel::status() const
{
    if (!m_services) {
        return Loading;
    }
    switch (m_services->options().selection.cookbooks().status()) {
    case ObservableStateBase::Status::Loading:
        // A reload that still holds the former list counts as ready, so the status does not fall
        // back to Loading during a refresh.
        return m_services->options().selection.cookbooks().value() ? Ready : Loading;
    case ObservableStateBase::Status::Data:
        return Ready;
    case ObservableStateBase::Status::Error:
        return Failed;
    }
    return Loading;
}

QString CookbooksScreenModel::errorText() const
{
    if (!m_services) {
        return {};
    }
    if (status() != Failed) {
        return {};
    }
    return texts().errorGeneric() + u": "_s + m_services->options().selection.cookbooks().errorText();
}

QString CookbooksScreenModel::countText() const
{
    if (!m_services) {
        return {};
    }
    if (status() != Ready) {
        return {};
    }
    // Counts m_all, not the filtered rows: with five cookbooks and a query that leaves two, the
    // text speaks of five while rowCount gives 2.
    return texts().cookbooksCount(int(m_all.size()));
}

int CookbooksScreenModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a valid parent, which is itself a row, has no children.
    return parent.isValid() ? 0 : int(m_shown.size());
}

QVariant CookbooksScreenModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown.size()) {
        return {};
    }
    const Cookbook &cookbook = m_shown.at(index.row());
    switch (role) {
    case IdRole:
        return cookbook.id();
    case NameRole:
        return cookbook.name();
    case ImagePathRole:
        return cookbook.imagePath().value_or(QString());
    case SelectedRole:
        return m_services && m_services->options().selection.selectedId() == cookbook.id();
    case HasUpdateRole:
        return cookbook.communityUpdateVersion().has_value();
    case RecipeCountTextRole: {
        // No count line before the first count, or when counting failed from the start.
        const std::optional<QHash<QString, qint64>> &counts = m_services ? m_services->options().databases.recipeCountsByCookbook().value() : std::nullopt;
        // A cookbook missing from the counted hash is read as 0 recipes, which still gives a text.
        return counts ? texts().countRecipes(int(counts->value(cookbook.id(), 0))) : QString();
    }
    case MembersRole: {
        family::SharedMembers *members = m_services ? m_services->options().members : nullptr;
        return members ? memberRows(members->members(family::cookbookResource, cookbook.id()), texts().sharedMemberNameless()) : QVariantList();
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> CookbooksScreenModel::roleNames() const
{
    // QML delegates address the roles by these names, so a rename here has to be made there too.
    return {
        { IdRole, "cookbookId" },
        { NameRole, "name" },
        { ImagePathRole, "imagePath" },
        { SelectedRole, "selected" },
        { HasUpdateRole, "hasUpdate" },
        { RecipeCountTextRole, "recipeCountText" },
        { MembersRole, "members" },
    };
}

// The reference leads into the catalogue, whose language may change, so code that waits asks again
// afterwards instead of keeping it.
const AppLocalizations &CookbooksScreenModel::texts() const
{
    return m_services->options().catalogue.texts();
}

recipeview::RecipeNeighbours *CookbooksScreenModel::neighbours() const
{
    return m_services ? m_services->options().neighbours : nullptr;
}

// Searches m_all, so a cookbook hidden by the query is still found. It returns a copy, which stays
// valid when rebuild replaces the lists during a running action.
std::optional<Cookbook> CookbooksScreenModel::cookbookOf(const QString &cookbookId) const
{
    for (const Cookbook &cookbook : m_all) {
        if (cookbook.id() == cookbookId) {
            return cookbook;
        }
    }
    return std::nullopt;
}

// Drops the connections to the former services before making new ones, so a signal is never
// handled twice. Without services it only empties the rows.
void CookbooksScreenModel::attach()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
        disconnect(connection);
    }
    m_connections.clear();
    if (!m_services) {
        rebuild();
        return;
    }
    CookbookSelection &selection = m_services->options().selection;
    m_connections.append(connect(&selection.cookbooks(), &ObservableStateBase::changed, this, [this] {
        // The rows come first because countText reads m_all: a reader of statusChanged must find
        // the new list there.
        rebuild();
        Q_EMIT statusChanged();
    }));
    // The counts are watched, so they are right after every added, moved, trashed or restored recipe.
    m_connections.append(connect(&m_services->options().databases.recipeCountsByCookbook(), &ObservableStateBase::changed, this, [this] {
        // One role is marked as changed instead of resetting the model, which would make the view
        // build its delegates anew. With no rows the last index would be -1, hence the test.
        if (!m_shown.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), { RecipeCountTextRole });
        }
    }));
    m_connections.append(connect(&selection, &CookbookSelection::selectedIdChanged, this, [this] {
        if (!m_shown.isEmpty()) {
            Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), { SelectedRole });
        }
    }));
    // The signals report only later changes, so a list that is already held is taken over here.
    rebuild();
    Q_EMIT statusChanged();
    if (family::SharedMembers *members = m_services->options().members) {
        m_connections.append(connect(members, &family::SharedMembers::changed, this, [this] {
            if (!m_shown.isEmpty()) {
                Q_EMIT dataChanged(index(0), index(int(m_shown.size()) - 1), { MembersRole });
            }
        }));
    }
    // Comes after the connection to the members' changed signal, so an answer given at once is not
    // missed.
    refreshMembers();
}

// Copies the watched list and filters it, in the list's order, within one model reset. A list
// without a value and missing services both give an empty grid. With "Desserts" and "Soups" and
// the query "SO", only "Soups" becomes a row.
void CookbooksScreenModel::rebuild()
{
    beginResetModel();
    m_all = m_services ? m_services->options().selection.cookbooks().value().value_or(QList<Cookbook>()) : QList<Cookbook>();
    m_shown.clear();
    for (const Cookbook &cookbook : std::as_const(m_all)) {
        if (cookbookMatches(cookbook.name(), m_query)) {
            m_shown.append(cookbook);
        }
    }
    endResetModel();
}

void CookbooksScreenModel::refreshMembers()
{
    if (family::SharedMembers *members = m_services ? m_services->options().members : nullptr) {
        members->watch();
    }
}

void CookbooksScreenModel::select(const QString &cookbookId)
{
    if (m_services && !cookbookId.isEmpty()) {
        m_services->options().selection.select(cookbookId);
    }
}

QVariantList CookbooksScreenModel::menuEntries(const QString &cookbookId, bool longPress) const
{
    const std::optional<Cookbook> cookbook = cookbookOf(cookbookId);
    if (!cookbook) {
        return {};
    }
    const auto entry = [](const QString &action, const QString &icon, const QString &label, bool destructive = false) {
        return QVariantMap { { u"action"_s, action }, { u"icon"_s, icon }, { u"label"_s, label }, { u"destructive"_s, destructive } };
    };
    QVariantList entries;
    if (!longPress) {
        entries.append(entry(u"view"_s, u"visibility"_s, texts().actionView()));
    }
    entries.append(entry(u"edit"_s, u"edit"_s, texts().actionEdit()));
    entries.append(entry(u"share"_s, u"share"_s, texts().shareCookbook()));
    entries.append(entry(u"merge"_s, u"merge_type"_s, texts().mergeCookbooksMenu()));
    recipeview::RecipeNeighbours *seams = neighbours();
    // Offered only when the service exists and accepts this cookbook; the order of the tests keeps
    // a null pointer from being followed.
    if (seams && seams->bulkNutrition && seams->bulkNutrition->canCalculateNutritionIn(*cookbook)) {
        entries.append(entry(u"nutrition"_s, u"calculate"_s, texts().bulkNutritionAction()));
    }
    // Leaving and deleting exclude each other: a cookbook that counts as shared gets the first
    // entry, any other gets the second.
    if (recipeview::isSharedInCookbook(*cookbook, seams ? seams->collaboration : nullptr)) {
        entries.append(entry(u"leave"_s, u"logout"_s, texts().cookbookLeave(), true));
    } else {
        entries.append(entry(u"delete"_s, u"delete_outline"_s, texts().actionDelete(), true));
    }
    return entries;
}

void CookbooksScreenModel::runAction(const QString &cookbookId, const QString &action, const QRectF &anchor)
{
    // Looked up again by id, since the list may have changed while the menu was open.
    const std::optional<Cookbook> cookbook = cookbookOf(cookbookId);
    if (!cookbook || !m_services) {
        return;
    }
    recipeview::RecipeNeighbours *seams = neighbours();
    if (action == u"share"_s) {
        m_services->shareCookbook(cookbook->id(), cookbook->name(), anchor);
    } else if (action == u"merge"_s) {
        // Counted in m_all, so a query that shows a single tile does not block a merge.
        if (m_all.size() < 2) {
            if (AppSnackbar *snackbar = m_services->options().snackbar) {
                snackbar->info(texts().mergeCookbooksNeedTwo());
            }
            return;
        }
        Q_EMIT mergeSheetRequested(cookbook->id());
    } else if (action == u"nutrition"_s && seams && seams->bulkNutrition) {
        // The service is part of the condition, so without it the action matches no branch and
        // nothing happens.
        seams->bulkNutrition->showBulkNutritionSheet(*cookbook);
    } else if (action == u"leave"_s) {
        reportingFailureAsUncaught(leaveNow(*cookbook), u"CookbooksScreenModel.leave"_s);
    } else if (action == u"delete"_s) {
        reportingFailureAsUncaught(deleteNow(*cookbook), u"CookbooksScreenModel.delete"_s);
    }
}

void CookbooksScreenModel::merge(const QStringList &cookbookIds, const QString &name)
{
    if (!m_services || cookbookIds.size() < 2) {
        return;
    }
    reportingFailureAsUncaught(mergeNow(cookbookIds, name), u"CookbooksScreenModel.merge"_s);
}

// Works in two database calls, a count for the loading banner and then the merge, and ends by
// selecting the new cookbook. The parameters are values because the coroutine outlives the
// caller's references. A QCoro task starts at once, so the services tested in merge are still
// there up to the first co_await.
QCoro::Task<> CookbooksScreenModel::mergeNow(QStringList cookbookIds, QString name)
{
    // The work goes on when the screen goes; its banners and the new selection then do not show.
    QPointer<CookbooksScreenModel> guard(this);
    QPointer<CookbookScreens> services(m_services);
    QPointer<AppSnackbar> snackbar(m_services->options().snackbar);
    AppDatabase &database = m_services->options().databases.database();
    const QString trimmed = name.trimmed();
    const QString cookbookName = trimmed.isEmpty() ? texts().mergeCookbooksDefaultName() : trimmed;
    // The program's catalogue, which outlives the screen; its language may change meanwhile.
    QPointer<Catalogue> catalogue(&m_services->options().catalogue);

    // Remembers whether this merge put up a loading banner, so that it dismisses one only after
    // having shown it.
    bool loading = false;
    try {
        QCoro::Task<int> counting = database.run([cookbookIds](Executor &executor) { return countRecipesToMerge(executor, cookbookIds); });
        const int count = co_await std::move(counting);
        if (count == 0) {
            if (guard && snackbar && catalogue) {
                snackbar->info(catalogue->texts().mergeCookbooksNoRecipes());
            }
            co_return;
        }
        if (guard && snackbar && catalogue) {
            snackbar->loading(catalogue->texts().mergeCookbooksMerging(count));
            loading = true;
        }
        QCoro::Task<CookbookMergeResult> merging
            = database.run([cookbookIds, cookbookName](Executor &executor) { return mergeCookbooks(executor, cookbookIds, cookbookName); });
        const CookbookMergeResult result = co_await std::move(merging);
        // Done before the guard is tested, because the loading banner must go even when the screen
        // has gone.
        if (loading && snackbar) {
            snackbar->dismissCurrent();
        }
        if (!guard || !services) {
            co_return;
        }
        // The count and the merge are separate database calls, so the recipes can have gone in
        // between and the result is tested again.
        if (result.recipeCount == 0) {
            if (snackbar && catalogue) {
                snackbar->info(catalogue->texts().mergeCookbooksNoRecipes());
            }
            co_return;
        }
        if (snackbar && catalogue) {
            snackbar->success(catalogue->texts().mergeCookbooksCreated(cookbookName, result.recipeCount));
        }
        // A cookbook is selected once the watched list holds it: selected sooner, it would count as
        // vanished and the selection would move on to another.
        CookbookSelection &selection = services->options().selection;
        const auto listed = [&selection, id = result.cookbookId] {
            const std::optional<QList<Cookbook>> &all = selection.cookbooks().value();
            return all && std::any_of(all->cbegin(), all->cend(), [&id](const Cookbook &cookbook) { return cookbook.id() == id; });
        };
        // Each round ends at the next change or after 500 ms, so ten rounds wait about 5 seconds
        // at most. A change that does not bring the new cookbook uses up a round.
        for (int wait = 0; wait < 10 && !listed(); ++wait) {
            QCoro::Task<std::optional<std::tuple<>>> changed = qCoro(&selection.cookbooks(), &ObservableStateBase::changed, std::chrono::milliseconds(500));
            co_await std::move(changed);
            if (!guard || !services) {
                co_return;
            }
        }
        // If the list has not caught up by then, the selection stays as it was, though the merge
        // has succeeded.
        if (listed()) {
            selection.select(result.cookbookId);
        }
    } catch (...) {
        const QString error = currentExceptionText();
        if (loading && snackbar) {
            snackbar->dismissCurrent();
        }
        if (guard && snackbar && catalogue) {
            snackbar->error(catalogue->texts().mergeCookbooksFailed(error));
        }
    }
}

QVariantMap CookbooksScreenModel::gridGeometry(double width, bool expandedSidebar, bool compact) const
{
    // QML reads the map's keys as properties, so a new field of the struct has to be added here to
    // reach it.
    const CookbookGridGeometry grid = cookbookGridGeometry(width, expandedSidebar, compact);
    return { { u"columns"_s, grid.columns },
        { u"tileWidth"_s, grid.tileWidth },
        { u"tileHeight"_s, grid.tileHeight },
        { u"rowGap"_s, grid.rowGap },
        { u"columnGap"_s, grid.columnGap },
        { u"left"_s, grid.left },
        { u"top"_s, grid.top },
        { u"right"_s, grid.right },
        { u"bottom"_s, grid.bottom } };
}

void CookbooksScreenModel::checkForUpdates()
{
    reportingFailureAsUncaught(checkNow(), u"CookbooksScreenModel.updates"_s);
}

// A failed check is logged, not shown. updatesChecked follows success, failure and missing
// services alike, as long as the model lives, so a screen waiting for it is not left hanging.
QCoro::Task<> CookbooksScreenModel::checkNow()
{
    QPointer<CookbooksScreenModel> guard(this);
    if (m_services) {
        QCoro::Task<> checking = m_services->checkForUpdates();
        try {
            co_await std::move(checking);
        } catch (...) {
            diag(u"Cookbooks", u"update check failed: "_s + currentExceptionText());
        }
    }
    if (guard) {
        Q_EMIT updatesChecked();
    }
}

QCoro::Task<> CookbooksScreenModel::leaveNow(Cookbook cookbook)
{
    recipeview::RecipeNeighbours *seams = neighbours();
    if (!seams || !seams->family) {
        co_return;
    }
    // The answer is not used, as nothing remains to be done here: a changed list comes back
    // through the connection made in attach.
    QCoro::Task<bool> leaving = seams->family->confirmLeaveCookbook(std::move(cookbook));
    co_await std::move(leaving);
}

// The first half of a deletion: it counts, remembers the id and asks. Nothing is deleted until
// answerDelete is called with true.
QCoro::Task<> CookbooksScreenModel::deleteNow(Cookbook cookbook)
{
    QPointer<CookbooksScreenModel> guard(this);
    const QString &id = cookbook.id();
    struct Counts
    {
        qsizetype cookbooks = 0;
        qint64 recipes = 0;
    };
    // The cookbooks are counted in the database rather than in m_all, which can lag behind it.
    QCoro::Task<Counts> counting = m_services->options().databases.database().run([id](Executor &executor) {
        return Counts { CookbookDao(executor).getAllCookbooks().size(), RecipeDao(executor).getRecipeCountForCookbook(id) };
    });
    std::optional<Counts> counts;
    try {
        counts = co_await std::move(counting);
    } catch (...) {
        const QString error = currentExceptionText();
        // The guard is tested first because m_services is itself a member of a model that may be
        // gone by now.
        if (guard && m_services && m_services->options().snackbar) {
            m_services->options().snackbar->info(texts().errorGeneric() + u": "_s + error);
        }
        co_return;
    }
    if (!guard || !m_services) {
        co_return;
    }
    // The last cookbook has to stay: with one the warning ends the attempt, with two the question
    // follows.
    if (counts->cookbooks <= 1) {
        if (AppSnackbar *snackbar = m_services->options().snackbar) {
            snackbar->warning(texts().cookbookCannotDelete());
        }
        co_return;
    }
    // Stored before the signal, since a directly connected handler may call answerDelete before
    // the emit returns.
    m_pendingDelete = id;
    Q_EMIT deleteConfirmationRequested(texts().cookbookDelete(), texts().cookbookDeleteConfirm());
}

void CookbooksScreenModel::answerDelete(bool confirmed)
{
    // Taken out and cleared in one step whatever the answer, so a second answer finds nothing to
    // delete.
    const std::optional<QString> id = std::exchange(m_pendingDelete, std::nullopt);
    if (!confirmed || !id || !m_services) {
        return;
    }
    reportingFailureAsUncaught(deleteConfirmed(*id), u"CookbooksScreenModel.delete"_s);
}

// Reports only a failure, and only while the model and its services are there. After a success the
// rows follow the watched list.
QCoro::Task<> CookbooksScreenModel::deleteConfirmed(QString cookbookId)
{
    QPointer<CookbooksScreenModel> guard(this);
    QCoro::Task<> deleting = deleteCookbookAndMoveOn(m_services->options().selection, cookbookId);
    try {
        co_await std::move(deleting);
    } catch (...) {
        const QString error = currentExceptionText();
        if (guard && m_services && m_services->options().snackbar) {
            m_services->options().snackbar->error(texts().errorDetail(error));
        }
    }
}

void CookbooksScreenModel::joinWithLink()
{
    recipeview::RecipeNeighbours *seams = neighbours();
    if (seams && seams->family) {
        seams->family->showJoinWithLinkDialog();
    }
}

} // namespace bw

#include "moc_cookbooksscreenmodel.cpp"
