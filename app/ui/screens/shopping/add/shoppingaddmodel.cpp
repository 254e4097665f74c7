/*
 * Turns typed or pasted text into shopping list writes and keeps the rows that QML shows in step
 * with them. A new query, suggestion limit or services object rebuilds the suggestions at once
 * through search(). The writes run as coroutines that hand a job to the database and resume when
 * it is done. Meanwhile the model may have gone, so they hold a QPointer to it and touch its
 * members after the await only if it is still set. m_running counts the writes under way, and
 * m_recent links the entries shown to the item ids written.
 */
#include "app/ui/screens/shopping/add/shoppingaddmodel.h"

#include "app/data/ingredientimages.h"
#include "app/database/appdatabase.h"
#include "app/database/daos/shoppingdao.h"
#include "app/database/daos/useringredientmappingsdao.h"
#include "app/database/executor.h"
#include "app/database/rowids.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/providers/databaseproviders.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/ui/screens/shopping/add/shoppingaddrules.h"
#include "app/ui/screens/shopping/shoppingservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>
#include <QVariantMap>

#include <exception>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// One add is written whole or not at all: the item and, when the user has none for its ingredient,
// the aisle it was filed under.
struct Learned
{
    // Empty when there is nothing to learn; runAdd() then writes the item alone.
    QString key;
    QString categoryId;
};

// Both branches fill the same keys, so a delegate can join before, match and after without testing
// for them. With no highlight, "Milk" gives "Milk", "" and "".
QVariantMap suggestionRow(const IngredientResult &result, const QString &highlight)
{
    QVariantMap row {
        { u"name"_s, result.name }, { u"category"_s, result.foodCategory }, { u"emoji"_s, shopping::suggestionEmoji(result.foodCategory, result.name) }
    };
    if (const std::optional<shopping::HighlightParts> parts = shopping::highlightParts(result.name, highlight)) {
        row.insert(u"before"_s, parts->before);
        row.insert(u"match"_s, parts->match);
        row.insert(u"after"_s, parts->after);
    } else {
        row.insert(u"before"_s, result.name);
        row.insert(u"match"_s, QString());
        row.insert(u"after"_s, QString());
    }
    return row;
}

} // namespace

ShoppingAddModel::ShoppingAddModel(QObject *parent) : QObject(parent)
{
}

ShoppingAddModel::~ShoppingAddModel() = default;

ShoppingServices *ShoppingAddModel::services() const
{
    return m_services;
}

void ShoppingAddModel::setServices(ShoppingServices *services)
{
    if (services == m_services) {
        return;
    }
    // Without this, the former services' collaboration and catalogue signals would go on reaching
    // the model after the switch.
    if (m_services) {
        disconnect(&m_services->dependencies().collab, nullptr, this, nullptr);
        disconnect(&m_services->dependencies().catalogue, nullptr, this, nullptr);
    }
    m_services = services;
    Q_EMIT servicesChanged();
    if (services) {
        connect(&services->dependencies().collab, &neighbours::CollabService::revisionChanged, this, &ShoppingAddModel::permissionChanged);
        // Texts are built in C++, so a new language has to be announced for bindings to read them
        // again. The option labels are stored in m_options, which is why search() must rebuild
        // them as well.
        connect(&services->dependencies().catalogue, &Catalogue::languageChanged, this, [this] {
            Q_EMIT servicesChanged();
            Q_EMIT recentChanged();
            Q_EMIT readyChanged();
            search();
        });
        loadSuggestions();
    }
    // Also emitted when the services are cleared, as canEdit() is then false.
    Q_EMIT permissionChanged();
    search();
}

const AppLocalizations &ShoppingAddModel::l10n() const
{
    // Without services the texts come from the unconnected catalogue, so the text properties can
    // be read before setServices().
    return m_services ? m_services->dependencies().catalogue.texts() : Catalogue::unconnected();
}

QString ShoppingAddModel::listId() const
{
    return m_listId;
}

void ShoppingAddModel::setListId(const QString &listId)
{
    if (listId == m_listId) {
        return;
    }
    // What was added belongs to the list it went to.
    m_listId = listId;
    m_recent.clear();
    Q_EMIT listIdChanged();
    Q_EMIT recentChanged();
    // canEdit() is worked out for the current list, so another list can change its answer.
    Q_EMIT permissionChanged();
}

int ShoppingAddModel::suggestionLimit() const
{
    return m_suggestionLimit;
}

void ShoppingAddModel::setSuggestionLimit(int limit)
{
    // Zero and negative limits are ignored and leave the former limit in force.
    if (limit != m_suggestionLimit && limit > 0) {
        m_suggestionLimit = limit;
        search();
    }
}

int ShoppingAddModel::recentLimit() const
{
    return m_recentLimit;
}

void ShoppingAddModel::setRecentLimit(int limit)
{
    if (limit != m_recentLimit && limit > 0) {
        // Lowering the limit trims nothing by itself. With 30 entries and a new limit of 10, the
        // next single add makes 31 and drops one, so 30 remain.
        m_recentLimit = limit;
        Q_EMIT recentChanged();
    }
}

QString ShoppingAddModel::query() const
{
    return m_query;
}

void ShoppingAddModel::setQuery(const QString &query)
{
    if (query == m_query) {
        return;
    }
    m_query = query;
    // No signal is raised here, because search() ends by emitting queryChanged for the query and
    // its results together.
    search();
}

QVariantList ShoppingAddModel::suggestions() const
{
    return m_suggestions;
}

QVariantList ShoppingAddModel::options() const
{
    return m_options;
}

QVariantList ShoppingAddModel::recent() const
{
    QVariantList rows;
    rows.reserve(m_recent.size());
    for (const Entry &entry : m_recent) {
        // The emoji is looked up from the name at every read, so a renamed entry gets the one for
        // its new name.
        rows.append(QVariantMap { { u"id"_s, entry.id }, { u"name"_s, entry.name }, { u"emoji"_s, IngredientImages::getEmoji(entry.name) } });
    }
    return rows;
}

int ShoppingAddModel::recentCount() const
{
    return int(m_recent.size());
}

bool ShoppingAddModel::canEdit() const
{
    // False without services or a list id. The answer isn't stored; permissionChanged tells
    // bindings to ask again when the list, the services or the collaboration revision changes.
    return m_services && !m_listId.isEmpty() && m_services->dependencies().collab.canEdit(m_listId);
}

bool ShoppingAddModel::ready() const
{
    return m_ready;
}

int ShoppingAddModel::availableCount() const
{
    const IngredientSuggestionService *suggestions = m_services ? m_services->dependencies().suggestions : nullptr;
    return suggestions ? int(suggestions->entryCount()) : 0;
}

QString ShoppingAddModel::addedPill() const
{
    return l10n().shoppingCountAdded(int(m_recent.size()));
}

QString ShoppingAddModel::availableText() const
{
    return l10n().shoppingIngredientsAvailable(availableCount());
}

QString ShoppingAddModel::addNamedText(const QString &name) const
{
    return l10n().shoppingAddNamed(name);
}

int ShoppingAddModel::runningWrites() const
{
    return m_running;
}

// Rebuilds suggestions and options from m_query. The service is asked with the trimmed text, while
// the highlight and the options are worked out from the text as typed.
void ShoppingAddModel::search()
{
    m_suggestions.clear();
    m_options.clear();
    const QString trimmed = m_query.trimmed();
    const IngredientSuggestionService *service = m_services ? m_services->dependencies().suggestions : nullptr;
    // A blank query leaves both lists empty. Without a suggestion service the results are empty,
    // but the options are still worked out from what was typed.
    if (!trimmed.isEmpty()) {
        const QList<IngredientResult> results = service ? service->search(trimmed, m_suggestionLimit) : QList<IngredientResult>();
        const QString highlight = shopping::highlightQuery(m_query, m_ready);
        for (const IngredientResult &result : results) {
            m_suggestions.append(suggestionRow(result, highlight));
        }
        const QStringList options = shopping::inlineOptions(m_query, results);
        for (qsizetype index = 0; index < options.size(); ++index) {
            const QString &option = options[index];
            // Index 0 is the typed text, so its label gets the "Add" wording and "typed" is true;
            // the later ones are labelled with their own text. "text" stays the bare name in both
            // cases.
            m_options.append(QVariantMap { { u"text"_s, option },
                { u"label"_s, index == 0 ? l10n().shoppingAddNamed(option) : option },
                { u"emoji"_s, IngredientImages::getEmoji(option) },
                { u"typed"_s, index == 0 } });
        }
    }
    // Reached on the blank path too, so that views drop the rows of the former query.
    Q_EMIT queryChanged();
}

// Entries go to the front one by one, so the last of them ends up first: A and B put before X give
// B, A, X, and a limit of 2 leaves B, A.
void ShoppingAddModel::prepend(const QList<Entry> &entries, int limit)
{
    for (const Entry &entry : entries) {
        m_recent.prepend(entry);
    }
    while (m_recent.size() > limit) {
        m_recent.removeLast();
    }
    Q_EMIT recentChanged();
}

bool ShoppingAddModel::add(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || !canEdit()) {
        return false;
    }
    // Dropping the returned task doesn't cancel it: a QCoro coroutine starts at once and runs on
    // to its end by itself. True therefore means that the add was started, not that it was
    // written.
    runAdd(name);
    return true;
}

bool ShoppingAddModel::addSuggestion(const QString &name)
{
    // With "2 cups of mi" typed, picking "Milk" adds "2 cups of Milk". Going through add() applies
    // the same trimming and permission check.
    return add(shopping::leadingAmount(m_query) + name);
}

// Takes the name by value, since the coroutine outlives the caller's string. The caller must have
// checked that services are set, as they are used here without a test.
QCoro::Task<> ShoppingAddModel::runAdd(QString name)
{
    QPointer<ShoppingAddModel> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const ShoppingServices::Dependencies &deps = services->dependencies();
    // When no mappings are available an empty table stands in, and the category is chosen without
    // any of the user's own.
    const QHash<QString, QString> mappings = deps.databases.userIngredientMappings().value().value_or(QHash<QString, QString>());
    const QString categoryId = shopping::addedItemCategory(name, mappings);
    const Learned learned { shopping::addedItemLearnKey(name, mappings), categoryId };
    // From the clock, unique within the process: two adds in one millisecond keep both items.
    const QString id = newTimeId(u"item_", deps.clock);
    // Copied before the await, so a setListId() during the write can't send the item to another
    // list.
    const QString listId = m_listId;
    ++m_running;
    std::exception_ptr failure;
    try {
        // The job captures copies and never the model, so it can finish after the model has gone.
        // The transaction keeps the item and its learned aisle together.
        QCoro::Task<> job = deps.databases.database().run(
            [id, listId, name, categoryId, learned](Executor &executor) {
                ShoppingDao(executor).insertItem({ .id = id, .listId = listId, .name = name, .shoppingCategoryId = categoryId, .sortOrder = 0 });
                if (!learned.key.isEmpty()) {
                    UserIngredientMappingsDao(executor).setMapping(learned.key, learned.categoryId);
                }
            },
            JobOptions { .transaction = true });
        co_await std::move(job);
    } catch (...) {
        // Kept for later, so that the check of the guard comes first on success and on failure
        // alike.
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    --m_running;
    if (failure) {
        diag(u"Shopping", u"Adding an item failed: " % failureMessage(failure));
        // m_query is left alone on this path, so the typed text is still there for another try.
        Q_EMIT addFailed(name);
        co_return;
    }
    // One entry leaves at most, so a list that a bulk add filled beyond the limit stays as long.
    m_recent.prepend({ id, name });
    if (m_recent.size() > m_recentLimit) {
        m_recent.removeLast();
    }
    Q_EMIT recentChanged();
    // Cleared directly and followed by one search(), which announces the empty query. added()
    // comes last, so its handlers find the field and the recent entries already up to date.
    m_query.clear();
    search();
    Q_EMIT added(id, name);
}

void ShoppingAddModel::remove(const QString &itemId)
{
    if (m_services && !itemId.isEmpty()) {
        runRemove(itemId);
    }
}

// Deletes in the database first and drops the entry only afterwards, the reverse of rename(),
// which changes the entry before its write.
QCoro::Task<> ShoppingAddModel::runRemove(QString itemId)
{
    QPointer<ShoppingAddModel> guard(this);
    QPointer<ShoppingServices> services = m_services;
    ++m_running;
    std::exception_ptr failure;
    try {
        QCoro::Task<> job = services->dependencies().databases.shoppingDao().run([itemId](ShoppingDao &dao) { dao.deleteItem(itemId); });
        co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    --m_running;
    if (failure) {
        // The entry stays, so the removal can be tried again.
        diag(u"Shopping", u"Removing an added item failed: " % failureMessage(failure));
        co_return;
    }
    // Removes every entry with the id, as there can be two: a bulk add that updates an item
    // already listed here adds a second entry for it.
    m_recent.removeIf([&itemId](const Entry &entry) { return entry.id == itemId; });
    Q_EMIT recentChanged();
    Q_EMIT removed(itemId);
}

void ShoppingAddModel::rename(const QString &itemId, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (!m_services || trimmed.isEmpty()) {
        return;
    }
    // The loop runs on after a match, because a bulk add can have listed the same item id twice
    // and both entries must show the new name.
    for (Entry &entry : m_recent) {
        if (entry.id == itemId) {
            entry.name = trimmed;
        }
    }
    Q_EMIT recentChanged();
    runRename(itemId, trimmed);
}

QCoro::Task<> ShoppingAddModel::runRename(QString itemId, QString name)
{
    QPointer<ShoppingAddModel> guard(this);
    QPointer<ShoppingServices> services = m_services;
    ++m_running;
    try {
        QCoro::Task<> job
            = services->dependencies().databases.shoppingDao().run([itemId, name](ShoppingDao &dao) { dao.updateItem(itemId, { .name = name }); });
        co_await std::move(job);
    } catch (...) {
        // Uses nothing of the model, so it may run before the guard is checked.
        diag(u"Shopping", u"Renaming an added item failed: " % failureMessage(std::current_exception()));
    }
    if (guard) {
        --m_running;
    }
}

QStringList ShoppingAddModel::pastedLines(const QString &text) const
{
    return shopping::pastedLines(text);
}

bool ShoppingAddModel::checkPastedText(const QString &text)
{
    if (!shopping::pastedLines(text).isEmpty()) {
        return true;
    }
    // The warning needs the services' snackbar; without services the answer is still false, only
    // silently.
    if (m_services) {
        m_services->dependencies().snackbar.warning(l10n().noItemsFoundInText());
    }
    return false;
}

void ShoppingAddModel::bulkAdd(const QStringList &lines)
{
    if (lines.isEmpty() || !canEdit()) {
        return;
    }
    runBulkAdd(lines);
}

// Merges the lines into the list: they are grouped first, then matched against the list's items
// and written inside one job. The model's entries change only once that job has succeeded.
QCoro::Task<> ShoppingAddModel::runBulkAdd(QStringList lines)
{
    QPointer<ShoppingAddModel> guard(this);
    QPointer<ShoppingServices> services = m_services;
    const ShoppingServices::Dependencies &deps = services->dependencies();
    const QHash<QString, QString> mappings = deps.databases.userIngredientMappings().value().value_or(QHash<QString, QString>());
    const QList<shopping::BulkEntry> entries = shopping::groupBulkLines(lines);
    // One stamp for the run; the counter keeps the ids apart and gives the new items their order.
    const QString stamp = newTimeId(u"item_", deps.clock);
    const QString listId = m_listId;
    ++m_running;
    std::exception_ptr failure;
    QList<Entry> written;
    try {
        QCoro::Task<QList<Entry>> job = deps.databases.database().run(
            [entries, listId, mappings, stamp](Executor &executor) {
                ShoppingDao shopping(executor);
                UserIngredientMappingsDao learned(executor);
                // The list is read inside the transaction that writes it, so the plan rests on the
                // same items that it updates.
                const QList<shopping::BulkWrite> writes = shopping::planBulkAdd(entries, shopping.getItemsForList(listId), mappings);
                QList<Entry> made;
                int inserted = 0;
                for (const shopping::BulkWrite &write : writes) {
                    QString id;
                    if (write.itemId) {
                        id = *write.itemId;
                        shopping.updateItem(id, { .name = write.name, .shoppingCategoryId = write.categoryId });
                    } else {
                        // Only inserts use up a number. For an insert, an update and an insert,
                        // the new items end in _0 and _1 with sort orders 0 and 1, while the
                        // updated one keeps its id.
                        id = stamp % u'_' % QString::number(inserted);
                        shopping.insertItem({ .id = id, .listId = listId, .name = write.name, .shoppingCategoryId = write.categoryId, .sortOrder = inserted });
                        ++inserted;
                    }
                    if (!write.learnKey.isEmpty()) {
                        learned.setMapping(write.learnKey, write.categoryId);
                    }
                    // Updated items are recorded as well as new ones, so both appear among the
                    // recent entries and can be renamed or removed there.
                    made.append({ id, write.name });
                }
                return made;
            },
            JobOptions { .transaction = true });
        written = co_await std::move(job);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard) {
        co_return;
    }
    --m_running;
    if (failure) {
        // One transaction: nothing of the run was written.
        diag(u"Shopping", u"Adding the pasted items failed: " % failureMessage(failure));
        deps.snackbar.error(l10n().errorGeneric());
        Q_EMIT bulkFailed();
        co_return;
    }
    // Keeps at least 30 even where the limit is 10. After 40 written entries the last 30 remain,
    // with the final one on top, and older entries fall out.
    prepend(written, std::max(30, m_recentLimit));
    // Counts the grouped entries, not the pasted lines or the rows inserted.
    deps.snackbar.info(l10n().shoppingItemsAddedCount(int(entries.size())));
    Q_EMIT bulkAdded(int(entries.size()));
}

QCoro::Task<> ShoppingAddModel::loadSuggestions()
{
    QPointer<ShoppingAddModel> guard(this);
    IngredientSuggestionService *service = m_services ? m_services->dependencies().suggestions : nullptr;
    if (!service) {
        co_return;
    }
    // The service can go away during the load just as the model can, so both are held weakly and
    // tested after the await.
    QPointer<IngredientSuggestionService> held(service);
    if (!service->isLoaded()) {
        // Connected before load() is called, so a signal raised during the call isn't missed. It
        // fires once, and making the model its context drops the connection when the model goes.
        connect(
            service,
            &IngredientSuggestionService::loadedChanged,
            this,
            [this] {
                m_ready = true;
                Q_EMIT readyChanged();
            },
            Qt::SingleShotConnection);
        QCoro::Task<> loading = service->load();
        co_await std::move(loading);
    }
    // Covers a service that was loaded from the start. When the handler above has already set
    // m_ready, the test keeps readyChanged from being emitted twice.
    if (guard && held && held->isLoaded() && !m_ready) {
        m_ready = true;
        Q_EMIT readyChanged();
    }
}

} // namespace bw

#include "moc_shoppingaddmodel.cpp"
