#include "app/services/sync/serverdataapply.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/resultrow.h"
#include "app/database/syncjournal.h"
#include "app/platform/clock.h"
#include "app/services/sync/rowwriters.h"
#include "app/services/sync/synctime.h"
#include "app/services/sync/syncwire.h"
#include "app/utils/diagnostics.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

// The collections without an update time of their own, whose local edits the journal's touched
// times tell.
constexpr QStringView smallCollections[] = { u"categories", u"customCategories", u"customCourses", u"tags", u"shoppingCategories" };

// Whether the local row of the query exists (the query's one parameter is the id).
bool present(Executor &executor, const QString &sql, const QString &id)
{
    return executor.selectFirst(sql, { id }).has_value();
}

void leftAlone(QStringView collection, const QString &id)
{
    // Most often a row of the account's own under a colliding id; also a row of no shared cookbook or list.
    diag(u"Sync", u"Family content left alone: "_s % collection % u" \""_s % id % u"\" is not another account's content shared here"_s);
}

struct SmallTable
{
    const char *member;
    QStringView collection;
    QStringView table;
};
// The custom entries belong to a cookbook; the other small tables to no one in particular.
constexpr SmallTable customTables[]
    = { { "customCategories", u"customCategories", u"custom_categories" }, { "customCourses", u"customCourses", u"custom_courses" } };
constexpr SmallTable plainTables[]
    = { { "categories", u"categories", u"categories" }, { "tags", u"tags", u"tags" }, { "shoppingCategories", u"shoppingCategories", u"shopping_categories" } };

// What a page of family-shared content may write: another account's content can name any id, and a
// colliding one (the seeded "starter" cookbook, a recipe, a tag) must not overwrite or delete what
// this account holds as its own.
class FamilyScope
{
public:
    FamilyScope(Executor &executor, const QHash<QString, QString> &owners, QSet<QString> foreignLists, IdsByCollection familyRows)
        : m_executor(executor), m_foreignLists(std::move(foreignLists)), m_familyRows(std::move(familyRows))
    {
        for (auto owner = owners.cbegin(); owner != owners.cend(); ++owner) {
            // A granted cookbook that is here without a shared owner is one of this account's own.
            if (!present(executor, u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NULL"_s, owner.key())) {
                m_sharedCookbooks.insert(owner.key());
            }
        }
    }

    // Drops from the page every row and deletion that names the account's own, logging each; answers
    // the small-table rows that the page may bring here for the first time, by collection and local id.
    IdsByCollection filter(Json &page) const
    {
        IdsByCollection arriving;
        keepRows(page, "cookbooks", u"cookbooks", [this](const Json &row) { return m_sharedCookbooks.contains(apply::requiredId(row)); });
        for (const SmallTable &small : customTables) {
            const auto &[member, collection, table] = small;
            const QString sql = u"SELECT cookbook_id FROM "_s % table % u" WHERE id = ?"_s;
            keepRows(page, member, collection, [this, sql](const Json &row) {
                const std::optional<QString> cookbookId = apply::textAt(row, "cookbookId");
                if (!cookbookId || !m_sharedCookbooks.contains(*cookbookId)) {
                    return false;
                }
                const std::optional<ResultRow> local = m_executor.selectFirst(sql, { wire::withoutOwner(apply::requiredId(row)) });
                return !local || sharedCookbook(local->values().at(0).toText());
            });
        }
        for (const SmallTable &small : plainTables) {
            const auto &[member, collection, table] = small;
            const QString sql = u"SELECT 1 FROM "_s % table % u" WHERE id = ?"_s;
            const QString name = collection.toString();
            QSet<QString> &fresh = arriving[name];
            keepRows(page, member, collection, [this, sql, name, &fresh](const Json &row) {
                const QString id = wire::withoutOwner(apply::requiredId(row));
                // A row shared before takes its owner's later changes; one present otherwise is the account's own.
                if (m_familyRows.value(name).contains(id)) {
                    return true;
                }
                if (present(m_executor, sql, id)) {
                    return false;
                }
                fresh.insert(id);
                return true;
            });
        }
        keepRows(page, "recipes", u"recipes", [this](const Json &row) {
            const std::optional<QString> cookbookId = apply::textAt(row, "cookbookId");
            return cookbookId && m_sharedCookbooks.contains(*cookbookId) && !ownRecipe(apply::requiredId(row));
        });
        keepRows(page, "mealPlans", u"mealPlans", [](const Json &) { return false; });
        keepRows(page, "shoppingLists", u"shoppingLists", [this](const Json &row) { return m_foreignLists.contains(apply::requiredId(row)); });
        keepRows(page, "shoppingListItems", u"shoppingListItems", [this](const Json &row) {
            const std::optional<QString> listId = apply::textAt(row, "listId");
            return listId && m_foreignLists.contains(*listId) && !ownItem(apply::requiredId(row));
        });
        const auto deletions = page.find("deletions");
        if (deletions == page.end() || !deletions->is_array()) {
            return arriving;
        }
        Json kept = Json::array();
        for (const Json &entry : *deletions) {
            const auto entity = entry.is_object() ? entry.find("entity") : entry.end();
            const auto id = entry.is_object() ? entry.find("id") : entry.end();
            // What is not a readable deletion goes on to fail the page as any other page's would.
            if (!entry.is_object() || entity == entry.end() || id == entry.end() || !entity->is_string() || !id->is_string()) {
                kept.push_back(entry);
                continue;
            }
            const QString entityName = toQString(*entity);
            const QString rowId = toQString(*id);
            if (const std::optional<QString> localId = deletable(entityName, rowId)) {
                Json carried = entry;
                carried["id"] = jsonString(*localId);
                kept.push_back(std::move(carried));
            } else {
                leftAlone(entityName, rowId);
            }
        }
        *deletions = std::move(kept);
        return arriving;
    }

private:
    template<typename Keep>
    void keepRows(Json &page, const char *member, QStringView collection, Keep &&keep) const
    {
        const auto rows = page.find(member);
        if (rows == page.end() || !rows->is_array()) {
            return;
        }
        Json kept = Json::array();
        for (const Json &row : *rows) {
            if (!row.is_object()) {
                kept.push_back(row);
            } else if (keep(row)) {
                kept.push_back(row);
            } else {
                leftAlone(collection, apply::textAt(row, "id").value_or(QString()));
            }
        }
        *rows = std::move(kept);
    }

    [[nodiscard]] bool sharedCookbook(const QString &cookbookId) const
    {
        return m_sharedCookbooks.contains(cookbookId)
            || present(m_executor, u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NOT NULL"_s, cookbookId);
    }

    // A recipe here whose cookbook is not shared with this account (or is missing) is its own.
    [[nodiscard]] bool ownRecipe(const QString &recipeId) const
    {
        const std::optional<ResultRow> local = m_executor.selectFirst(u"SELECT cookbook_id FROM recipes WHERE id = ?"_s, { recipeId });
        return local && !sharedCookbook(local->values().at(0).toText());
    }

    [[nodiscard]] bool ownItem(const QString &itemId) const
    {
        const std::optional<ResultRow> local = m_executor.selectFirst(u"SELECT list_id FROM shopping_list_items WHERE id = ?"_s, { itemId });
        return local && !m_foreignLists.contains(local->values().at(0).toText());
    }

    // The local id of the row that the deletion may remove, or none. The small tables hold other
    // accounts' rows under the id after the owner prefix.
    [[nodiscard]] std::optional<QString> deletable(const QString &entity, const QString &id) const
    {
        for (const SmallTable &small : customTables) {
            if (entity == small.collection) {
                const QString localId = wire::withoutOwner(id);
                const std::optional<ResultRow> local = m_executor.selectFirst(u"SELECT cookbook_id FROM "_s % small.table % u" WHERE id = ?"_s, { localId });
                return local && sharedCookbook(local->values().at(0).toText()) ? std::optional<QString>(localId) : std::nullopt;
            }
        }
        for (const SmallTable &small : plainTables) {
            if (entity == small.collection) {
                // A row present here that no shared content wrote is this account's own.
                const QString localId = wire::withoutOwner(id);
                return m_familyRows.value(entity).contains(localId) ? std::optional<QString>(localId) : std::nullopt;
            }
        }
        return mayDelete(entity, id) ? std::optional<QString>(id) : std::nullopt;
    }

    [[nodiscard]] bool mayDelete(const QString &entity, const QString &id) const
    {
        if (entity == u"cookbooks") {
            return present(m_executor, u"SELECT 1 FROM cookbooks WHERE id = ? AND shared_owner_id IS NOT NULL"_s, id);
        }
        if (entity == u"recipes") {
            return present(m_executor, u"SELECT 1 FROM recipes WHERE id = ?"_s, id) && !ownRecipe(id);
        }
        if (entity == u"shoppingLists") {
            return m_foreignLists.contains(id);
        }
        if (entity == u"shoppingListItems") {
            const std::optional<ResultRow> local = m_executor.selectFirst(u"SELECT list_id FROM shopping_list_items WHERE id = ?"_s, { id });
            return local && m_foreignLists.contains(local->values().at(0).toText());
        }
        // Meal plans are never shared.
        return false;
    }

    Executor &m_executor;
    QSet<QString> m_foreignLists;
    IdsByCollection m_familyRows;
    QSet<QString> m_sharedCookbooks;
};

// Applies what was read of the page on the worker; every member is owned, so the job may be copied.
struct PageJob
{
    Json page;
    apply::ApplyContext context;
    ApplyOptions options;

    FamilyApplied operator()(Executor &executor)
    {
        for (QStringView collection : smallCollections) {
            context.touched.insert(collection.toString(), SyncJournal::touched(executor, collection));
        }
        // A recipe this run put in the trash with its deleted cookbook keeps it against a later page.
        context.touched.insert(JournalEntity::recipes.toString(), SyncJournal::touched(executor, JournalEntity::recipes));
        return executor.transaction([this](Executor &inside) { return writeAll(inside); });
    }

    [[nodiscard]] const Json &collection(const char *name) const
    {
        static const Json none;
        const auto found = page.find(name);
        return found == page.end() ? none : *found;
    }

    FamilyApplied writeAll(Executor &executor)
    {
        std::optional<QSet<QString>> sharedCookbooks;
        IdsByCollection arriving;
        if (options.sharedOwners) {
            arriving = FamilyScope(executor, *options.sharedOwners, options.foreignListIds, options.familyRows).filter(page);
            const QList<QString> keys = options.sharedOwners->keys();
            sharedCookbooks = QSet<QString>(keys.cbegin(), keys.cend());
        }
        int count = apply::upsertCookbooks(executor, collection("cookbooks"), context, options.sharedOwners);
        count += apply::upsertCategories(executor, collection("categories"), context);
        count += apply::upsertCustomCategories(executor, collection("customCategories"), context);
        count += apply::upsertCustomCourses(executor, collection("customCourses"), context);
        count += apply::upsertTags(executor, collection("tags"), context);
        count += apply::upsertShoppingCategories(executor, collection("shoppingCategories"), context);
        count += apply::upsertRecipes(executor, collection("recipes"), context, options.skipRecipeIds, sharedCookbooks);
        count += apply::upsertMealPlans(executor, collection("mealPlans"), context);
        count += apply::upsertShoppingLists(executor, collection("shoppingLists"), context);
        count += apply::upsertShoppingListItems(executor, collection("shoppingListItems"), context);
        const Json &deletions = collection("deletions");
        if (deletions.is_array() && !deletions.empty()) {
            count += applyDeletionsInTransaction(executor, QList<Json>(deletions.cbegin(), deletions.cend()));
        }
        FamilyApplied applied { .count = count };
        for (const SmallTable &small : plainTables) {
            const QString sql = u"SELECT 1 FROM "_s % small.table % u" WHERE id = ?"_s;
            for (const QString &id : arriving.value(small.collection.toString())) {
                if (present(executor, sql, id)) {
                    applied.newFamilyRows[small.collection.toString()].insert(id);
                }
            }
        }
        return applied;
    }
};

std::optional<QString> entryMember(const Json &entry, const char *member)
{
    const auto found = entry.find(member);
    if (found == entry.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_string()) {
        throw apply::PageFormatError(QString(u"a deletion's \""_s % QString::fromLatin1(member) % u"\" is not a text"_s).toStdString());
    }
    return toQString(*found);
}

} // namespace

int applyDeletionsInTransaction(Executor &executor, const QList<Json> &entries)
{
    int count = 0;
    for (const Json &entry : entries) {
        if (!entry.is_object()) {
            throw apply::PageFormatError("a deletion entry is not an object");
        }
        const std::optional<QString> entity = entryMember(entry, "entity");
        const std::optional<QString> id = entryMember(entry, "id");
        if (!entity || !id) {
            continue;
        }
        if (apply::carryOutDeletion(executor, *entity, *id)) {
            ++count;
        }
    }
    return count;
}

ServerDataApply::ServerDataApply(Dependencies dependencies) : m_deps(std::move(dependencies))
{
}

QCoro::Task<int> ServerDataApply::applyServerData(Json page, QDateTime runStart, ApplyOptions options)
{
    co_return (co_await applyPage(std::move(page), std::move(runStart), std::move(options))).count;
}

QCoro::Task<FamilyApplied> ServerDataApply::applyFamilyContent(Json page, QDateTime runStart, ApplyOptions options)
{
    co_return co_await applyPage(std::move(page), std::move(runStart), std::move(options));
}

QCoro::Task<FamilyApplied> ServerDataApply::applyPage(Json page, QDateTime runStart, ApplyOptions options)
{
    // The skew is taken now, as the page's apply starts, so its time in transit counts in it.
    apply::ApplyContext context;
    if (const std::optional<QDateTime> serverTime = page.is_object() ? parseTime(toQString(page.value("serverTime", Json()))) : std::nullopt) {
        context.skewMillis = serverTime->toMSecsSinceEpoch() - m_deps.clock.nowMillis();
    }
    context.skip = std::move(options.skip);
    context.runStart = runStart;
    context.stampCap = runStart.addMSecs(-4000);
    options.skip = {};
    if (!page.is_object()) {
        page = Json::object();
    }
    // The hold ends when this frame does, after the job, committed or not; the window then lingers.
    QuietWindow::Hold hold = m_deps.holdRemoteAction ? m_deps.holdRemoteAction() : QuietWindow::Hold {};
    co_return co_await m_deps.database.run(PageJob { std::move(page), std::move(context), std::move(options) }, JobOptions { .applyingRemote = true });
}

QCoro::Task<int> ServerDataApply::apply(Json page, QDateTime runStart, IdsByCollection skip)
{
    co_return co_await applyServerData(std::move(page), std::move(runStart), ApplyOptions { .skip = std::move(skip) });
}

QCoro::Task<> ServerDataApply::apply(QList<Json> entries)
{
    co_await m_deps.database.run([entries = std::move(entries)](Executor &executor) { applyDeletionsInTransaction(executor, entries); },
        JobOptions { .transaction = true, .applyingRemote = true });
}

} // namespace bw::sync
