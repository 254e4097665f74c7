#include "app/services/sync/serverdataapply.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/platform/clock.h"
#include "app/services/sync/rowwriters.h"
#include "app/services/sync/synctime.h"

#include <QStringBuilder>

using namespace Qt::StringLiterals;

namespace bw::sync {
namespace {

// The collections without an update time of their own, whose local edits the journal's touched
// times tell.
constexpr QStringView smallCollections[] = { u"categories", u"customCategories", u"customCourses", u"tags", u"shoppingCategories" };

// Applies what was read of the page on the worker; every member is owned, so the job may be copied.
struct PageJob
{
    Json page;
    apply::ApplyContext context;
    ApplyOptions options;

    int operator()(Executor &executor)
    {
        for (QStringView collection : smallCollections) {
            context.touched.insert(collection.toString(), SyncJournal::touched(executor, collection));
        }
        return executor.transaction([this](Executor &inside) { return writeAll(inside); });
    }

    [[nodiscard]] const Json &collection(const char *name) const
    {
        static const Json none;
        const auto found = page.find(name);
        return found == page.end() ? none : *found;
    }

    int writeAll(Executor &executor)
    {
        std::optional<QSet<QString>> sharedCookbooks;
        if (options.sharedOwners) {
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
        return count;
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
