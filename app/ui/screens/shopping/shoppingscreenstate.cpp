/*
 * Holds what the shopping screen shows of one current list and turns the watched tables,
 * selection, permissions and language into finished rows. setServices follows those sources; their
 * changes run rebuildLists, rebuildCategories and rebuild, which replace whole models and then
 * emit the signals the header repeats. The coroutines compare m_listGeneration after waiting, so a
 * late answer never replaces a list chosen meanwhile. m_pending and m_checkTimers hold check-offs
 * still in their grace period and belong to the current list only.
 */
#include "app/ui/screens/shopping/shoppingscreenstate.h"

#include "app/data/ingredientimages.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/rowids.h"
#include "app/database/shoppingsourcetracker.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/providers/databaseproviders.h"
#include "app/services/family/familyservice.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QStringBuilder>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// These two keys name values kept between runs; with another key the user's last list and group
// mode would not be found again.
const QString lastListKey = u"shoppingLastListId"_s;
const QString groupModeKey = u"shoppingGroupMode"_s;
// The list shown until the stored one is read, and the second choice of switchToFallback.
const QString seededListId = u"list_default"_s;
const QString shareResourceType = u"shopping_list"_s;

} // namespace

// No services exist yet, so nothing is read here. The id and name only stand in until setServices
// has run and a list was found.
ShoppingScreenState::ShoppingScreenState(QObject *parent) : QObject(parent), m_currentListId(seededListId), m_currentListName(u"Shopping List"_s)
{
}

// The poll, the grace periods and the swipe's bar are waits with this object as their context: once
// it is gone they do nothing, so no pending item moves after the screen closed.
ShoppingScreenState::~ShoppingScreenState() = default;

ShoppingServices *ShoppingScreenState::services() const
{
    return m_services;
}

// Setting the same services again changes nothing, so the start-up below runs once for each new
// object.
void ShoppingScreenState::setServices(ShoppingServices *services)
{
    if (services == m_services) {
        return;
    }
    // The connections start at objects of the services, which others may listen to as well;
    // dropping them by handle ends only this screen's. The item and title watches are not among
    // them, since their connections end with the watch objects themselves.
    for (const QMetaObject::Connection &connection : std::as_const(m_followed)) {
        disconnect(connection);
    }
    m_followed.clear();
    // Set before the signal, so whoever reacts to servicesChanged already reads the new services.
    m_services = services;
    Q_EMIT servicesChanged();
    if (!services) {
        return;
    }
    const ShoppingServices::Dependencies &deps = services->dependencies();
    DatabaseProviders &databases = deps.databases;
    // Each row carries its own selected flag, so a changed selection needs new rows and not only a
    // new title.
    m_followed.append(connect(services->selection(), &IdSelection::changed, this, [this] {
        Q_EMIT selectionChanged();
        rebuild();
    }));
    for (ObservableStateBase *state : std::initializer_list<ObservableStateBase *> { &databases.shoppingListCounts(), &databases.userIngredientMappings() }) {
        m_followed.append(connect(state, &ObservableStateBase::changed, this, &ShoppingScreenState::rebuild));
    }
    m_followed.append(connect(&databases.shoppingLists(), &ObservableStateBase::changed, this, [this] {
        rebuildLists();
        rebuild();
    }));
    // The group headings take their names from the categories, so the rows follow the choices.
    m_followed.append(connect(&databases.shoppingCategories(), &ObservableStateBase::changed, this, [this] {
        rebuildCategories();
        rebuild();
    }));
    // The row above the checked items carries canEdit, so a changed permission has to reach the
    // rows too.
    m_followed.append(connect(&deps.collab, &neighbours::CollabService::revisionChanged, this, [this] {
        Q_EMIT permissionsChanged();
        rebuild();
    }));
    // Rows, subtitles and choices hold finished text, not keys, so a new language means building
    // all of them again. selectionChanged is there for the selection's title.
    m_followed.append(connect(&deps.catalogue, &Catalogue::languageChanged, this, [this] {
        Q_EMIT textsChanged();
        Q_EMIT selectionChanged();
        rebuildLists();
        rebuildCategories();
        rebuild();
    }));
    m_followed.append(
        connect(&deps.sync, &neighbours::SyncService::rekeyed, this, [this](const QString &collection, const QString &oldId, const QString &newId) {
            // When the sync gives the current list a new id, the screen moves to it under the same
            // name. Otherwise it would go on watching an id that no longer names the list. Rekeyed
            // lists other than the current one need nothing here.
            if (collection == u"shoppingLists"_s && oldId == m_currentListId) {
                showCurrent(newId, m_currentListName);
            }
        }));

    // Start-up: the stored list and mode, the share counts, a sync, then the poll.
    restoreCurrentList();
    // Read before the first rebuild below, so the rows are grouped in the stored mode from the
    // start.
    m_groupMode = shopping::groupModeFromText(deps.preferences.string(groupModeKey));
    Q_EMIT groupModeChanged();
    loadShareCounts();
    deps.collab.syncNow(false);
    schedulePoll();

    // restoreCurrentList waits for the database, so its answer may come after this point. Until
    // then the list already set is watched and shown, and showCurrent replaces the watch if
    // another one is found.
    watchItems();
    rebuildLists();
    rebuildCategories();
    rebuild();
    Q_EMIT permissionsChanged();
    Q_EMIT selectionChanged();
    Q_EMIT textsChanged();
}

// Without services the catalogue's unconnected texts serve, so the getters can be called before
// setServices.
const AppLocalizations &ShoppingScreenState::l10n() const
{
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

QString ShoppingScreenState::currentListId() const
{
    return m_currentListId;
}

QString ShoppingScreenState::currentListName() const
{
    return m_currentListName;
}

QString ShoppingScreenState::groupMode() const
{
    return shopping::groupModeText(m_groupMode);
}

// Without services nothing may be edited or checked.
bool ShoppingScreenState::canEdit() const
{
    return m_services && m_services->dependencies().collab.canEdit(m_currentListId);
}

bool ShoppingScreenState::canCheck() const
{
    return m_services && m_services->dependencies().collab.canCheck(m_currentListId);
}

bool ShoppingScreenState::isEmpty() const
{
    return m_empty;
}

QString ShoppingScreenState::otherListsBadge() const
{
    return m_badge;
}

ShoppingScreenHeader *ShoppingScreenState::header()
{
    return &m_header;
}

ShoppingScreenActions *ShoppingScreenState::actions()
{
    return &m_actions;
}

int ShoppingScreenState::openCount() const
{
    return m_openCount;
}

const QList<ShoppingChoice> &ShoppingScreenState::categoryChoiceList() const
{
    return m_categoryChoices;
}

const QList<ShoppingListItem> &ShoppingScreenState::swipedItems() const
{
    return m_swiped;
}

ShoppingRowsModel *ShoppingScreenState::rows()
{
    return &m_rows;
}

ShoppingListsModel *ShoppingScreenState::lists()
{
    return &m_lists;
}

bool ShoppingScreenState::selecting() const
{
    return m_services && !m_services->selection()->isEmpty();
}

int ShoppingScreenState::selectionCount() const
{
    return m_services ? m_services->selection()->count() : 0;
}

const QSet<QString> &ShoppingScreenState::pendingChecks() const
{
    return m_pending;
}

int ShoppingScreenState::runningCheckTimers() const
{
    return int(m_checkTimers.size());
}

const QHash<QString, int> &ShoppingScreenState::shareCounts() const
{
    return m_shareCounts;
}

// ---- Lists ----

void ShoppingScreenState::showCurrent(const QString &listId, const QString &name)
{
    // Compared before the id is overwritten. The same id means at most a new name: the watch, the
    // pending checks and the generation then stay as they are.
    const bool otherList = listId != m_currentListId;
    m_currentListId = listId;
    m_currentListName = name;
    if (otherList) {
        // Makes answers still on their way stale. If restoreCurrentList noted generation 0 and the
        // user picks a list meanwhile, it finds 1 on return and leaves the choice alone.
        ++m_listGeneration;
        // Check-offs still in their grace period are of the old list; they are given up here
        // together with their timers.
        m_pending.clear();
        m_checkTimers.clear();
        // Needs the new m_currentListId, which it reads to choose the items to watch.
        watchItems();
    }
    Q_EMIT currentListChanged();
    Q_EMIT permissionsChanged();
    rebuildLists();
    // The new watch may have no value yet; rebuild then clears the rows, so the old list's items
    // do not stand under the new name.
    rebuild();
}

// The text is turned into a mode first, and the mode's own text is stored, so the preference holds
// one of the known spellings whatever was passed. It is written even when the mode stays the same.
void ShoppingScreenState::setGroupMode(const QString &mode)
{
    const shopping::GroupMode chosen = shopping::groupModeFromText(mode);
    if (chosen != m_groupMode) {
        m_groupMode = chosen;
        Q_EMIT groupModeChanged();
        rebuild();
    }
    if (m_services) {
        m_services->dependencies().preferences.setString(groupModeKey, shopping::groupModeText(chosen));
    }
}

// The user's choice of a list. Unlike showCurrent alone, which also serves the start-up, the
// fallback and a new id, it clears the selection and remembers the list for the next start.
void ShoppingScreenState::setCurrentList(const QString &listId, const QString &name)
{
    if (!m_services) {
        return;
    }
    // Selected ids belong to items of the list being left; kept, they would hold the selection bar
    // open over a list that has none of them.
    m_services->selection()->clear();
    showCurrent(listId, name);
    m_services->dependencies().preferences.setString(lastListKey, listId);
    m_services->dependencies().homeWidgets.scheduleRefresh();
}

QCoro::Task<> ShoppingScreenState::restoreCurrentList()
{
    // The object may be deleted while the coroutine waits; the guard is what tells afterwards
    // whether its members may still be touched.
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const quint64 generation = m_listGeneration;
    const std::optional<QString> stored = services->dependencies().preferences.string(lastListKey);
    std::optional<ShoppingList> found;
    if (stored) {
        // A failed read is logged and then treated like a list that is gone, so the screen still
        // gets a list to show.
        try {
            QCoro::Task<std::optional<ShoppingList>> job
                = services->dependencies().databases.shoppingDao().run([id = *stored](ShoppingDao &dao) { return dao.getListById(id); });
            found = co_await std::move(job);
        } catch (...) {
            diag(u"Shopping", u"Reading the last list failed: " % failureMessage(std::current_exception()));
        }
    }
    // The guard comes first, because m_listGeneration is a member and may be read only while the
    // object exists.
    if (!guard || generation != m_listGeneration) {
        co_return;
    }
    if (found) {
        showCurrent(found->id(), found->name());
        co_return;
    }
    // Reached with nothing stored, with a stored id that no longer has a list, and after a failed
    // read.
    QCoro::Task<> fallback = switchToFallback(QString());
    co_await std::move(fallback);
}

// Shows the default list, else the seeded one, else the first by name, else a new default list; the
// list excluded (one being deleted) is never chosen.
QCoro::Task<> ShoppingScreenState::switchToFallback(QString excluding)
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const quint64 generation = m_listGeneration;
    const Clock *clock = &services->dependencies().clock;
    // Taken before the job starts, since the job must not reach back into the screen; it gets
    // copies of the strings and a plain pointer to the clock, which has to outlive it.
    const QString newName = guard ? l10n().defaultShoppingListName() : u"Shopping List"_s;
    std::optional<ShoppingList> chosen;
    try {
        QCoro::Task<std::optional<ShoppingList>> job = services->dependencies().databases.shoppingDao().run(
            [excluding, clock, newName](ShoppingDao &dao) -> std::optional<ShoppingList> {
                // If the excluded list is itself the default, the search goes on. Deleting a
                // default "list_default" passes this check and the next, and ends at the first
                // other list or at a new one.
                if (std::optional<ShoppingList> list = dao.getDefaultList(); list && list->id() != excluding) {
                    return list;
                }
                if (std::optional<ShoppingList> list = dao.getListById(seededListId); list && list->id() != excluding) {
                    return list;
                }
                for (const ShoppingList &list : dao.getAllLists()) {
                    if (list.id() != excluding) {
                        return list;
                    }
                }
                // The id is taken only when the list is made.
                const QString newId = newTimeId(u"list_", *clock);
                // Made the default, so the next search finds it in its first step and makes no
                // further list.
                dao.insertList({ .id = newId, .name = newName, .isDefault = true });
                // Read back so that the caller gets the row as the database holds it.
                return dao.getListById(newId);
            },
            JobOptions { .transaction = true });
        // The search and the insert share one transaction, so a failure leaves no half-made list
        // behind.
        chosen = co_await std::move(job);
    } catch (...) {
        diag(u"Shopping", u"Finding a list to show failed: " % failureMessage(std::current_exception()));
    }
    // If no list could be found or made, the screen stays on the one it has.
    if (!guard || generation != m_listGeneration || !chosen) {
        co_return;
    }
    showCurrent(chosen->id(), chosen->name());
}

// Empty for an unknown id and also while the lists are not read yet.
QString ShoppingScreenState::listName(const QString &listId) const
{
    if (!m_services) {
        return {};
    }
    for (const ShoppingList &list : m_services->dependencies().databases.shoppingLists().value().value_or(QList<ShoppingList>())) {
        if (list.id() == listId) {
            return list.name();
        }
    }
    return {};
}

// A list with 2 shares gets the question that gives their number; with none it gets the one that
// gives the list's name. Until loadShareCounts has answered, each list counts as unshared.
QString ShoppingScreenState::deleteQuestion(const QString &listId) const
{
    const int shares = m_shareCounts.value(listId);
    return shares > 0 ? l10n().shoppingDeleteSharedListConfirm(shares) : l10n().shoppingDeleteListConfirm(listName(listId));
}

bool ShoppingScreenState::isShared(const QString &listId) const
{
    return m_shareCounts.value(listId) > 0;
}

QCoro::Task<> ShoppingScreenState::loadShareCounts()
{
    QPointer<ShoppingScreenState> guard(this);
    QPointer<ShoppingServices> services = m_services;
    QCoro::Task<family::AllShares> job = services->dependencies().family.getAllShares();
    const family::AllShares shares = co_await std::move(job);
    // A failed request keeps the counts from before instead of making shared lists look private.
    if (!guard || shares.failed) {
        co_return;
    }
    m_shareCounts.clear();
    // One is added for each grant, so a list shared with two people ends at 2. Grants of other
    // kinds of resources are skipped, as their ids are not list ids.
    for (const family::FamilyShareInfo &share : shares.granted) {
        if (share.resourceType == shareResourceType) {
            ++m_shareCounts[share.resourceId];
        }
    }
    rebuildLists();
    Q_EMIT m_actions.actionFinished();
}

// ---- Items ----

void ShoppingScreenState::watchItems()
{
    if (!m_services) {
        return;
    }
    // Replacing the watch destroys the old one and with it its connection to rebuild, so later
    // changes in the list left behind no longer reach this screen.
    m_items = std::make_unique<WatchedState<QList<ShoppingListItem>>>(
        ShoppingDao::watchItemsInList(m_services->dependencies().databases.database(), m_currentListId));
    connect(m_items.get(), &ObservableStateBase::changed, this, &ShoppingScreenState::rebuild);
}

// Gives a copy, which stays valid when the watch delivers a new list. Nothing is found while the
// items are still being read.
std::optional<ShoppingListItem> ShoppingScreenState::itemById(const QString &itemId) const
{
    if (!m_items || !m_items->value()) {
        return std::nullopt;
    }
    for (const ShoppingListItem &item : *m_items->value()) {
        if (item.id() == itemId) {
            return item;
        }
    }
    return std::nullopt;
}

// The selected items of the current list, in sort order; ids of other lists or gone items are dropped.
QList<ShoppingListItem> ShoppingScreenState::selectedItems() const
{
    QList<ShoppingListItem> items;
    if (!m_services || !m_items || !m_items->value()) {
        return items;
    }
    const QStringList &selected = m_services->selection()->ids();
    for (const ShoppingListItem &item : *m_items->value()) {
        if (selected.contains(item.id())) {
            items.append(item);
        }
    }
    // Stable, so items with the same sort order keep the order in which the watch delivered them.
    std::stable_sort(items.begin(), items.end(), [](const ShoppingListItem &a, const ShoppingListItem &b) { return a.sortOrder() < b.sortOrder(); });
    return items;
}

// Empty until the mappings are read; their arrival triggers a rebuild, which then files the items
// by them.
QHash<QString, QString> ShoppingScreenState::userMappings() const
{
    return m_services ? m_services->dependencies().databases.userIngredientMappings().value().value_or(QHash<QString, QString>()) : QHash<QString, QString>();
}

// No value means the titles are still being read, while an empty hash means that none is known.
// Needs the services, which rebuild checks before calling.
std::optional<QHash<QString, QString>> ShoppingScreenState::recipeTitles(const QList<ShoppingListItem> &items)
{
    QStringList ids;
    for (const ShoppingListItem &item : items) {
        if (item.recipeId()) {
            ids.append(*item.recipeId());
        }
    }
    // Sorted and without duplicates, so that only a different set of recipes starts a new watch.
    // Items naming b, a, b give a, b, and moving the items around changes nothing.
    ids.sort();
    ids.removeDuplicates();
    // Only the titles of the recipes the list names, never every title of the library.
    if (!m_titles || ids != m_titledIds) {
        m_titledIds = ids;
        m_titles
            = std::make_unique<WatchedState<QList<RecipeTitle>>>(RecipeDao::watchLiveRecipeTitlesAmong(m_services->dependencies().databases.database(), ids));
        // When the titles arrive this runs rebuild again, which completes the one that stopped for
        // want of them.
        connect(m_titles.get(), &ObservableStateBase::changed, this, &ShoppingScreenState::rebuild);
    }
    // A failed read names no recipe: the items show as added by hand.
    if (m_titles->status() == ObservableStateBase::Status::Loading && !m_titles->value()) {
        return std::nullopt;
    }
    QHash<QString, QString> titles;
    for (const RecipeTitle &recipe : m_titles->value().value_or(QList<RecipeTitle>())) {
        titles.insert(recipe.id, recipe.title);
    }
    return titles;
}

// The same question as canEdit, but for a list that need not be the current one, such as the
// target of a move.
bool ShoppingScreenState::editableList(const QString &listId) const
{
    return m_services && m_services->dependencies().collab.canEdit(listId);
}

// Removes the timer only; the item stays in m_pending until the caller takes it out.
void ShoppingScreenState::cancelCheckTimer(const QString &itemId)
{
    m_checkTimers.remove(itemId);
}

void ShoppingScreenState::dropPendingChecks()
{
    m_checkTimers.clear();
    m_pending.clear();
}

// An unknown or vanished item gives an empty form.
ShoppingItemEditorForm ShoppingScreenState::editorOf(const QString &itemId) const
{
    const std::optional<ShoppingListItem> item = itemById(itemId);
    if (!item) {
        return {};
    }
    // Without a stored aisle the dropdown shows where the list files the item; an empty stored id
    // stays empty and shows the hint.
    const QString value = item->shoppingCategoryId() ? *item->shoppingCategoryId() : shopping::aisleOfName(item->name(), userMappings());
    QList<ShoppingChoice> choices;
    // "other" counts as known from the start, whatever the choices hold.
    QSet<QString> known = { u"other"_s };
    for (const ShoppingChoice &choice : std::as_const(m_categoryChoices)) {
        known.insert(choice.id);
    }
    QString hint = l10n().shoppingSelectCategory();
    // An aisle that is none of the choices, such as one removed since, is put in front of them and
    // its name becomes the hint, so the editor can still show where the item is filed.
    if (!value.isEmpty() && !known.contains(value)) {
        hint = shopping::formatCategoryName(value);
        choices.append(ShoppingChoice { .id = value, .label = hint, .emoji = shopping::categoryEmoji(value) });
    }
    choices.append(m_categoryChoices);
    int index = -1;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        // The known check keeps the index at -1 for an aisle added above, so its name appears as
        // the hint. With the choices produce, dairy, other, the value "dairy" gives 1; an unknown
        // aisle gives -1 although it stands at position 0.
        if (!value.isEmpty() && choices[i].id == value && known.contains(value)) {
            index = int(i);
        }
    }
    return { .id = item->id(), .name = item->name(), .category = value, .choices = choices, .index = index, .hint = hint };
}

QVariantList ShoppingScreenState::moveTargets() const
{
    QVariantList targets;
    if (!m_services) {
        return targets;
    }
    // Only lists the user may edit can take an item, and the current one is no target. An empty
    // result means there is nowhere to move to.
    for (const ShoppingList &list : m_services->dependencies().databases.shoppingLists().value().value_or(QList<ShoppingList>())) {
        if (list.id() != m_currentListId && editableList(list.id())) {
            targets.append(QVariant::fromValue(ShoppingChoice { .id = list.id(), .label = list.name() }));
        }
    }
    return targets;
}

// ---- Selection ----

void ShoppingScreenState::clearSelection()
{
    if (m_services) {
        m_services->selection()->clear();
    }
}

// Tells the caller what to do with the bar: 1 publishes it, also again after the count changed, -1
// takes it away and 0 leaves it. Selecting one item gives 1, a second item gives 1 again, a
// repeated call gives 0, and clearing the selection with the bar up gives -1.
int ShoppingScreenState::selectionBarStep(bool barPublished)
{
    if (selecting() && (!barPublished || m_publishedCount != selectionCount())) {
        m_publishedCount = selectionCount();
        return 1;
    }
    if (!selecting() && barPublished) {
        // Forgets the count, so the next selection starts from nothing published.
        m_publishedCount = 0;
        return -1;
    }
    return 0;
}

void ShoppingScreenState::schedulePoll()
{
    if (!m_services) {
        return;
    }
    // The timer fires once, so each run plans the next one. The services are checked again at that
    // time, and without them the chain ends.
    m_services->dependencies().timers.after(pollInterval, this, [this] {
        if (m_services) {
            m_services->dependencies().collab.syncNow(false);
            schedulePoll();
        }
    });
}

void ShoppingScreenState::refresh()
{
    if (m_services) {
        m_services->dependencies().collab.syncNow(true);
    }
}

// ---- Rows ----

void ShoppingScreenState::rebuildLists()
{
    QList<ShoppingListRow> rows;
    if (m_services) {
        DatabaseProviders &databases = m_services->dependencies().databases;
        // A list missing from the counts has no entry and is shown with 0 items.
        const QHash<QString, int> counts = databases.shoppingListCounts().value().value_or(QHash<QString, int>());
        for (const ShoppingList &list : databases.shoppingLists().value().value_or(QList<ShoppingList>())) {
            // The parts are joined by a dot: a shared default list with 3 items shows the count,
            // the default label and the shared label, a plain one just the count.
            QStringList subtitle = { l10n().shoppingItemCount(counts.value(list.id())) };
            if (list.isDefault()) {
                subtitle.append(l10n().defaultLabel());
            }
            // Being in the hash is enough, since loadShareCounts enters only lists with at least
            // one grant.
            if (m_shareCounts.contains(list.id())) {
                subtitle.append(l10n().shoppingSharedLabel());
            }
            rows.append(ShoppingListRow { .id = list.id(),
                .name = list.name(),
                .subtitle = subtitle.join(u"  ·  "_s),
                .current = list.id() == m_currentListId,
                .isDefault = list.isDefault() });
        }
    }
    m_lists.setRows(rows);
}

void ShoppingScreenState::rebuildCategories()
{
    QList<ShoppingChoice> choices;
    if (m_services) {
        for (const ShoppingCategory &category : m_services->dependencies().databases.shoppingCategories().value().value_or(QList<ShoppingCategory>())) {
            // A stored "other" is skipped and added by hand below, so it appears exactly once,
            // stands last and has its name in the current language. It is also there before the
            // categories are read.
            if (category.id() != u"other"_s) {
                choices.append(ShoppingChoice { .id = category.id(), .label = category.name(), .emoji = shopping::categoryEmoji(category.id()) });
            }
        }
    }
    choices.append(ShoppingChoice { .id = u"other"_s, .label = l10n().shoppingOther(), .emoji = u"📦"_s });
    m_categoryChoices = choices;
    Q_EMIT categoriesChanged();
}

ShoppingRow ShoppingScreenState::itemRow(const ShoppingListItem &item, bool showSources, bool inChecked, const QHash<QString, QString> &titles) const
{
    // A pending item is still open in the database but already drawn as ticked, so the user sees
    // the tap at once while it can still be taken back.
    const bool pending = !inChecked && m_pending.contains(item.id());
    const bool checked = item.isChecked() || pending;
    const ParsedIngredient parsed = parseIngredient(item.name());
    const QList<SourceBreakdown> breakdown = ShoppingSourceTracker::getSourceBreakdown(item.note());
    QList<ShoppingRowSource> sources;
    QString sourceKind = u"none"_s;
    // Asks the item and not the drawn state, so a pending item keeps its sources until it is
    // really checked off.
    if (showSources && !item.isChecked()) {
        const auto sourceRow = [](const QString &name, const QString &detail, const QString &recipeId) {
            // A source "Soup" with the detail "200 g" reads "Soup (200 g)". Without a recipe id
            // the route stays empty and the source leads nowhere.
            return ShoppingRowSource { .name = name,
                .detail = detail,
                .text = detail.isEmpty() ? name : name % u" (" % detail % u')',
                .route = recipeId.isEmpty() ? QString() : shopping::recipeRoute(recipeId) };
        };
        // Two or more sources in the note are all listed with their details. A single one goes
        // without its detail, and a note with none falls back to the item's own recipe, if its
        // title is known.
        if (breakdown.size() >= 2) {
            sourceKind = u"multi"_s;
            for (const SourceBreakdown &entry : breakdown) {
                sources.append(sourceRow(entry.recipeName, entry.detail, entry.recipeId));
            }
        } else if (breakdown.size() == 1) {
            sourceKind = u"single"_s;
            sources.append(sourceRow(breakdown.first().recipeName, QString(), breakdown.first().recipeId));
        } else if (item.recipeId() && titles.contains(*item.recipeId())) {
            sourceKind = u"single"_s;
            sources.append(sourceRow(titles.value(*item.recipeId()), QString(), *item.recipeId()));
        }
    }
    const bool selected = m_services && m_services->selection()->contains(item.id());
    // The item's id is the row's key, so the row keeps its identity when it moves to another group
    // or to the checked ones.
    return ShoppingRow { .key = item.id(),
        .kind = u"item"_s,
        .emoji = IngredientImages::getEmoji(parsed.ingredientName, parsed.quantity, parsed.unit ? std::optional<QStringView>(*parsed.unit) : std::nullopt),
        .id = item.id(),
        .name = item.name(),
        .checked = checked,
        .pending = pending,
        .sourceKind = sourceKind,
        .sources = sources,
        .sourceCount = breakdown.size() >= 2 ? int(breakdown.size()) : 0,
        .selected = selected,
        .checkLabel = checked ? l10n().shoppingUncheck() : l10n().shoppingMarkBought(),
        .inChecked = inChecked };
}

void ShoppingScreenState::rebuild()
{
    // Nothing is known about the list yet, so it does not count as empty: an empty list must not
    // be announced while its items are still being read.
    if (!m_services || !m_items || !m_items->value()) {
        m_rows.setRows({});
        m_empty = false;
        m_openCount = 0;
        Q_EMIT rowsRebuilt();
        return;
    }
    const QList<ShoppingListItem> &items = *m_items->value();
    const shopping::ItemSplit split = shopping::splitItems(items, m_pending);
    const QHash<QString, QString> mappings = userMappings();
    // Asked before anything is changed, so a rebuild that has to wait leaves rows, counts and
    // badge together as they were.
    const std::optional<QHash<QString, QString>> knownTitles = recipeTitles(items);
    // The rows shown stay until the titles of a new set of recipes have arrived, so that no group
    // shows as added by hand for a moment.
    if (!knownTitles) {
        return;
    }
    const QHash<QString, QString> &titles = *knownTitles;
    QHash<QString, QString> categoryNames;
    for (const ShoppingCategory &category : m_services->dependencies().databases.shoppingCategories().value().value_or(QList<ShoppingCategory>())) {
        categoryNames.insert(category.id(), category.name());
    }

    QList<ShoppingRow> rows;
    // The prefix keeps a heading's key apart from the item ids and from the "checked" row.
    const auto appendGroup = [&rows](const QString &key, const QString &label, int count, const QString &route, const QString &emoji) {
        rows.append(ShoppingRow {
            .key = u"group:" % key, .kind = u"group"_s, .label = label.toUpper(), .plainLabel = label, .count = count, .route = route, .emoji = emoji });
    };
    const auto appendItems = [&](const QList<ShoppingListItem> &group, bool showSources, bool inChecked) {
        for (qsizetype i = 0; i < group.size(); ++i) {
            ShoppingRow row = itemRow(group[i], showSources, inChecked, titles);
            // Marks the ends of each group; a group of one item is both first and last.
            row.first = i == 0;
            row.last = i == group.size() - 1;
            rows.append(row);
        }
    };

    if (m_groupMode == shopping::GroupMode::Section) {
        for (const shopping::ItemGroup &group : shopping::groupBySection(split.open, mappings)) {
            // The name in the category table wins; the built-in name serves for keys the table
            // does not have or before it is read.
            const QString label = categoryNames.contains(group.key) ? categoryNames.value(group.key) : getShoppingCategoryDisplayName(group.key);
            appendGroup(group.key, label, int(group.items.size()), QString(), shopping::categoryEmoji(group.key));
            appendItems(group.items, true, false);
        }
    } else {
        int manual = 0;
        for (const shopping::ItemGroup &group : shopping::groupByRecipe(split.open)) {
            // False for items without a recipe and for recipes whose title was not found; both get
            // the heading for items added by hand and no route.
            const bool found = !group.key.isEmpty() && titles.contains(group.key);
            // Each missing recipe keeps a group of its own in its place, so its key stays apart.
            const QString key = group.key.isEmpty() ? u"manual"_s : (found ? group.key : QString(u"missing:" % QString::number(manual++) % u':' % group.key));
            // Two missing recipes r1 and r2 get the keys "missing:0:r1" and "missing:1:r2", while
            // items without a recipe are under "manual". All three share a label, so only the key
            // tells them apart.
            appendGroup(key,
                found ? titles.value(group.key) : l10n().shoppingAddedManually(),
                int(group.items.size()),
                found ? shopping::recipeRoute(group.key) : QString(),
                QString());
            // The heading already names the recipe, so the items do not repeat their sources here.
            appendItems(group.items, false, false);
        }
    }
    // The checked items follow the open groups in both modes, under a row that carries what its
    // actions need: the edit permission and whether there is a pantry to put the food in.
    if (!split.checked.isEmpty()) {
        rows.append(ShoppingRow { .key = u"checked"_s,
            .kind = u"checked"_s,
            .label = l10n().shoppingCheckedItemsCount(int(split.checked.size())).toUpper(),
            .plainLabel = l10n().shoppingCheckedItemsCount(int(split.checked.size())),
            .count = int(split.checked.size()),
            .canEdit = canEdit(),
            .canPutAway = m_services->dependencies().pantry != nullptr });
        appendItems(split.checked, true, true);
    }
    m_rows.setRows(rows);

    // Looks at all items, so a list with only checked ones is not empty although its open count is
    // 0.
    m_empty = items.isEmpty();
    m_openCount = int(split.open.size());
    int others = 0;
    const QHash<QString, int> counts = m_services->dependencies().databases.shoppingListCounts().value().value_or(QHash<QString, int>());
    // Adds up the other lists only: with 4 items here and 5 and 7 elsewhere the badge is made from
    // 12.
    for (auto count = counts.cbegin(); count != counts.cend(); ++count) {
        if (count.key() != m_currentListId) {
            others += count.value();
        }
    }
    m_badge = shopping::otherListsBadge(others);
    // Comes last, because the header reads the empty flag, the open count and the badge when it
    // hears this signal.
    Q_EMIT rowsRebuilt();
}

} // namespace bw

#include "moc_shoppingscreenstate.cpp"
