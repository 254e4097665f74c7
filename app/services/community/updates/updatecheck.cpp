/*
 * Finds downloaded cookbooks whose publication has moved on and records that in the database. A
 * check lists the candidates, asks for the published versions in one call, then fetches and plans
 * a limited number of the ones that are behind. A plan with changes leaves an update mark; a plan
 * without any advances the recorded source version at once. Afterwards it retries failed photos
 * and counts the marks. Callers arriving during a check share its answer through a slot that the
 * running coroutines keep alive even when the object itself goes.
 */
#include "app/services/community/updates/cookbookupdates.h"

#include "app/database/appdatabase.h"
#include "app/database/databaseerror.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/services/community/communityservice.h"
#include "app/utils/diagnostics.h"

#include <QRegularExpression>
#include <QStringBuilder>

#include <coroutine>
#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::community {

// The check in flight and the callers that joined it.
struct CommunityCookbookUpdates::CheckSlot
{
    // Held by shared pointer on its own, because a joined caller still reads its result after the
    // slot has let go of it.
    struct Run
    {
        bool done = false;
        std::optional<int> result;
        // Suspended callers, resumed by runCheck once the result is stored.
        QList<std::coroutine_handle<>> waiting;
    };
    std::shared_ptr<Run> current;
    // Set by the destructor. Coroutines hold their own pointer to the slot, so they can still read
    // this flag when the object no longer exists.
    bool closed = false;
};

namespace {

void updatesLog(const QString &text)
{
    diag(u"CommunityUpdates", text);
}

// The pointer turns null when the database object is destroyed, which can happen during any
// suspension. Going through here before each use turns that into an exception, which check logs
// and answers with none.
AppDatabase &live(const QPointer<AppDatabase> &database)
{
    if (!database) {
        throw std::runtime_error("the library is closed");
    }
    return *database;
}

// An absent version becomes SQL NULL, which both clears a mark and, compared with IS, matches a
// cookbook that has no recorded source version.
SqlValue sqlOf(const std::optional<qint64> &value)
{
    return value ? SqlValue(*value) : SqlValue();
}

} // namespace

CommunityCookbookUpdates::CommunityCookbookUpdates(Dependencies deps) : m_deps(std::move(deps)), m_slot(std::make_shared<CheckSlot>())
{
}

CommunityCookbookUpdates::~CommunityCookbookUpdates()
{
    // Does not wait for a running check; the check notices the flag at its next stayOpen.
    m_slot->closed = true;
}

// Static and given the slot, since after a suspension the object may be gone and its members must
// not be read. Callers copy m_slot before their first await and call this before touching m_deps
// again.
void CommunityCookbookUpdates::stayOpen(const std::shared_ptr<CheckSlot> &slot)
{
    if (slot->closed) {
        throw std::runtime_error("the community updates were closed");
    }
}

bool CommunityCookbookUpdates::checking() const
{
    return m_slot->current != nullptr;
}

QStringList CommunityCookbookUpdates::ownSources() const
{
    return m_deps.ownPublicationSources ? m_deps.ownPublicationSources() : m_deps.community.publishSourceCookbookIds();
}

CommunityPhotoPlan::Options CommunityCookbookUpdates::photoOptions(const QString &publicationId, QHash<QString, QString> onDevice) const
{
    CommunityService &community = m_deps.community;
    // The URL function captures the service and the id but not this object, so it stays usable
    // without it as long as the service lives.
    return { .filePrefix = std::nullopt,
        .onDevice = std::move(onDevice),
        .urlFor = [&community, publicationId](const QString &path) { return community.communityImageUrl(publicationId, path); },
        .uuids = m_deps.uuids };
}

QCoro::Task<std::optional<int>> CommunityCookbookUpdates::checkAll(QPointer<AppDatabase> database, bool force)
{
    // A joining call's own database and force are ignored: a forced call that meets an unforced
    // check gets the unforced answer, which may be none.
    if (const std::shared_ptr<CheckSlot::Run> running = m_slot->current) {
        struct Awaiter
        {
            std::shared_ptr<CheckSlot::Run> run;
            [[nodiscard]] bool await_ready() const noexcept
            {
                return run->done;
            }
            void await_suspend(std::coroutine_handle<> waiting) const
            {
                run->waiting.append(waiting);
            }
            void await_resume() const noexcept
            {
            }
        };
        co_await Awaiter { running };
        // Read from the run held here, because the slot's current run is already reset when this
        // caller is resumed.
        co_return running->result;
    }
    co_return co_await runCheck(std::move(database), force);
}

QCoro::Task<std::optional<int>> CommunityCookbookUpdates::runCheck(QPointer<AppDatabase> database, bool force)
{
    const std::shared_ptr<CheckSlot> slot = m_slot;
    const auto run = std::make_shared<CheckSlot::Run>();
    // Set before the check starts, so a call made at its first suspension joins it instead of
    // starting a second one.
    slot->current = run;
    // check turns its failures into none rather than throwing, so the steps below are reached and
    // the waiting callers do not stay suspended.
    std::optional<int> result = co_await check(std::move(database), force);
    run->result = result;
    run->done = true;
    // Cleared before the callers are resumed: one that calls checkAll again straight away then
    // starts a new check instead of joining the finished one.
    if (slot->current == run) {
        slot->current.reset();
    }
    // Resuming runs each caller's code right here, so the list is moved out of the run before it
    // is walked.
    const QList<std::coroutine_handle<>> waiting = std::exchange(run->waiting, {});
    for (const std::coroutine_handle<> caller : waiting) {
        caller.resume();
    }
    co_return result;
}

QCoro::Task<std::optional<int>> CommunityCookbookUpdates::check(QPointer<AppDatabase> database, bool force)
{
    const std::shared_ptr<CheckSlot> open = m_slot;
    try {
        Preferences &preferences = m_deps.preferences;
        // The start is what gets stored at the end, so the spacing is measured from start to start
        // however long a check takes.
        const qint64 started = m_deps.clock.nowMillis();
        const qint64 spacing = force ? 30'000 : 86'400'000;
        // With force and a stored time of 1,000,000, a call at 1,020,000 has 20,000 ms elapsed and
        // is held back; one at 1,030,000 goes ahead.
        if (const std::optional<qint64> checkedAt = preferences.integer(QString::fromLatin1(checkedAtKey))) {
            const qint64 elapsed = started - *checkedAt;
            // A time in the future (a clock put back) holds nothing back.
            if (elapsed >= 0 && elapsed < spacing) {
                co_return std::nullopt;
            }
        }
        const QList<Cookbook> found = co_await candidates(database);
        stayOpen(open);
        if (found.isEmpty()) {
            // Having nothing to check counts as a completed check, so the spacing applies to the
            // next one.
            preferences.setInteger(QString::fromLatin1(checkedAtKey), started);
            co_return 0;
        }
        QStringList ids;
        for (const Cookbook &cookbook : found) {
            ids.append(cookbook.communitySourceId().value_or(QString()));
        }
        const std::optional<QHash<QString, CommunityVersion>> versions = co_await m_deps.community.getVersions(ids);
        stayOpen(open);
        if (!versions) {
            // The check time is left alone, so this failure does not delay the next attempt.
            co_return std::nullopt;
        }
        const std::optional<QString> account = m_deps.accountId ? m_deps.accountId() : std::nullopt;

        QList<Cookbook> retrying;
        // Position among the candidates and the version answered, of each cookbook to fetch.
        struct Fetch
        {
            qsizetype position = 0;
            CommunityVersion version;
        };
        QList<Fetch> toFetch;
        for (qsizetype position = 0; position < found.size(); ++position) {
            const Cookbook &cookbook = found.at(position);
            const auto current = versions->constFind(cookbook.communitySourceId().value_or(QString()));
            // No version was answered for this publication, so a mark left from earlier would
            // offer an update that can't be confirmed; it is cleared.
            if (current == versions->cend()) {
                if (cookbook.communityUpdateVersion()) {
                    co_await setUpdateVersion(database, cookbook, std::nullopt);
                    stayOpen(open);
                }
                continue;
            }
            if (account && current->publisherId == account) {
                continue;
            }
            // Added before the version tests, so cookbooks that are up to date or already marked
            // still get their missing photos retried.
            retrying.append(cookbook);
            // A cookbook without a recorded source version never counts as up to date here and
            // goes on to the next test.
            if (cookbook.communitySourceVersion() && *cookbook.communitySourceVersion() >= current->version) {
                if (cookbook.communityUpdateVersion()) {
                    co_await setUpdateVersion(database, cookbook, std::nullopt);
                    stayOpen(open);
                }
                continue;
            }
            // Already marked for this version or a later one, so fetching it again would spend
            // budget for the same mark.
            if (cookbook.communityUpdateVersion() && *cookbook.communityUpdateVersion() >= current->version) {
                continue;
            }
            toFetch.append({ position, *current });
        }

        // A check cut short by the budget goes on after the last cookbook it fetched, so cookbooks
        // whose fetch keeps failing cannot hold the later ones back for ever; going round, the budget
        // left after the end serves the first ones again.
        qsizetype start = 0;
        // How many fetches bring this pass to the end of the list; it shrinks when the pass
        // resumes after a cursor.
        qsizetype passLength = toFetch.size();
        const std::optional<QString> cursor = preferences.string(QString::fromLatin1(cursorKey));
        if (cursor) {
            const auto at = std::find_if(found.cbegin(), found.cend(), [&cursor](const Cookbook &cookbook) { return cookbook.id() == *cursor; });
            if (at != found.cend()) {
                const qsizetype cursorPosition = at - found.cbegin();
                // The cursor's cookbook may no longer need fetching, so the search is by position
                // among all candidates: the first one to fetch that lies after it. If the cursor's
                // cookbook is no longer a candidate, the pass starts from the beginning.
                start = std::find_if(toFetch.cbegin(), toFetch.cend(), [cursorPosition](const Fetch &fetch) { return fetch.position > cursorPosition; })
                    - toFetch.cbegin();
                passLength = toFetch.size() - start;
                // Nothing is left after the cursor, so passLength is 0 and the pass already counts
                // as done; the budget goes to the list from its start.
                if (start == toFetch.size()) {
                    start = 0;
                }
            }
        }
        int fetched = 0;
        bool cutShort = false;
        QString lastFetched;
        for (qsizetype step = 0; step < toFetch.size(); ++step) {
            // Tested before the fetch, so exactly 20 cookbooks to fetch finish without being cut
            // short, while a 21st sets the flag.
            if (fetched == fetchBudget) {
                cutShort = true;
                break;
            }
            // With 25 to fetch and start 20, steps 0 to 4 take entries 20 to 24 and step 5 wraps
            // to entry 0.
            const Fetch &fetch = toFetch.at((start + step) % toFetch.size());
            const Cookbook &cookbook = found.at(fetch.position);
            // Counted before the outcome is known: a failed fetch uses budget and moves the cursor
            // past its cookbook too.
            ++fetched;
            lastFetched = cookbook.id();
            std::optional<CommunityDetail> publication = co_await m_deps.community.getPublication(*cookbook.communitySourceId());
            stayOpen(open);
            if (!publication) {
                continue;
            }
            // The fetched publication may be newer than the version list read earlier, so its own
            // version is preferred and the listed one is the fallback.
            const std::optional<qint64> target = publication->version ? publication->version : std::optional(fetch.version.version);
            CookbookUpdatePlan plan = co_await buildPlan(database, cookbook, std::move(*publication), target);
            stayOpen(open);
            if (plan.hasChanges()) {
                co_await setUpdateVersion(database, cookbook, plan.version ? plan.version : std::optional(fetch.version.version));
            } else {
                // Nothing for the user to decide, so the new version is recorded as the source
                // version and later checks find the cookbook up to date.
                co_await adopt(database, std::move(plan), cookbook);
            }
            stayOpen(open);
        }
        // In the example of 25 with start 20, passLength is 5, so 20 fetches complete the pass and
        // the check time is stored, even though the budget also cut the check short and a new
        // cursor is kept. A first pass over 25 stops at 20 and stores no time, so the next check
        // is free to continue soon.
        const bool passDone = fetched >= passLength;

        int photos = photoBudget;
        for (const Cookbook &cookbook : std::as_const(retrying)) {
            if (photos < 1) {
                break;
            }
            // One budget serves all cookbooks: if the first tries 15 photos, 5 remain for those
            // after it.
            photos -= co_await retryMissingPhotos(database, cookbook.id(), photos);
            stayOpen(open);
        }

        if (cutShort) {
            preferences.setString(QString::fromLatin1(cursorKey), lastFetched);
        } else if (cursor) {
            preferences.remove(QString::fromLatin1(cursorKey));
        }
        if (passDone) {
            preferences.setInteger(QString::fromLatin1(checkedAtKey), started);
        }
        // Counts marks in the whole table, including ones set by earlier checks, not just those
        // this check touched.
        const int marked = co_await live(database).run([](Executor &executor) {
            const std::optional<ResultRow> row
                = executor.selectFirst(u"SELECT COUNT(*) AS n FROM cookbooks WHERE community_update_version IS NOT NULL AND deleted_at IS NULL"_s);
            return row ? int(row->value(u"n").toInteger()) : 0;
        });
        co_return marked;
    } catch (...) {
        // Also reached when the object or the database closed midway. Marks written before the
        // failure stay, but the count is not answered.
        updatesLog(u"check failed: "_s % exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<QList<Cookbook>> CommunityCookbookUpdates::candidates(QPointer<AppDatabase> database)
{
    const std::shared_ptr<CheckSlot> open = m_slot;
    const QStringList own = ownSources();
    const QSet<QString> ownIds(own.cbegin(), own.cend());
    // The table's own order: which cookbooks come first when there are more than a check fetches.
    const QList<Cookbook> rows = co_await live(database).run(
        [](Executor &executor) { return CookbooksTable::select(executor, u"WHERE deleted_at IS NULL AND shared_owner_id IS NULL"_s); });
    QList<Cookbook> found;
    for (const Cookbook &cookbook : rows) {
        if (ownIds.contains(cookbook.id())) {
            continue;
        }
        if (cookbook.communitySourceId()) {
            found.append(cookbook);
            continue;
        }
        // Only ids with the first prefix and without the longer one are examined as old downloads;
        // other cookbooks without a source are left out.
        if (!cookbook.id().startsWith(u"community_"_s) || cookbook.id().startsWith(u"community_part_"_s)) {
            continue;
        }
        const std::optional<QString> publication = co_await legacyPublicationOf(database, cookbook.id());
        stayOpen(open);
        if (!publication) {
            continue;
        }
        // Only the source id: the cookbook's content, and so its update time, stays as it was.
        co_await live(database).run([id = cookbook.id(), publication = *publication](Executor &executor) {
            executor.execute(u"UPDATE cookbooks SET community_source_id = ? WHERE id = ?"_s, { publication, id });
        });
        // The row was read before the update, so the copy handed on needs the id set as well:
        // check looks up versions and fetches by it.
        Cookbook::Fields fields = cookbook.fields();
        fields.communitySourceId = *publication;
        found.append(Cookbook(std::move(fields)));
    }
    co_return found;
}

QCoro::Task<std::optional<QString>> CommunityCookbookUpdates::legacyPublicationOf(QPointer<AppDatabase> database, QString cookbookId)
{
    const QStringList references = co_await live(database).run([cookbookId](Executor &executor) {
        QStringList found;
        // Gathers recipe and step photos alike; ?1 is bound once and used in both halves. Repeated
        // names do no harm, as the ids end up in a set.
        for (const ResultRow &row : executor.select(u"SELECT image_path AS p FROM recipes WHERE cookbook_id = ?1 AND image_path IS NOT NULL "
                                                    u"UNION ALL SELECT s.image_path AS p FROM steps s JOIN recipes r ON r.id = s.recipe_id "
                                                    u"WHERE r.cookbook_id = ?1 AND s.image_path IS NOT NULL"_s,
                 { cookbookId })) {
            found.append(row.value(u"p").toText());
        }
        return found;
    });
    // A name such as "community_abc123_0a1b2c3d-4e5f-..." yields "abc123"; the hexadecimal groups
    // are the start of a UUID.
    static const QRegularExpression photoName(u"community_([A-Za-z0-9]{6,64})_[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-"_s);
    QSet<QString> ids;
    for (const QString &reference : references) {
        // Accepts both kinds of separator. With neither, the index is -1 and the whole reference
        // is taken as the name.
        const qsizetype slash = std::max(reference.lastIndexOf(u'/'), reference.lastIndexOf(u'\\'));
        const QString name = reference.mid(slash + 1);
        const QRegularExpressionMatch match = photoName.match(name);
        if (match.hasMatch() && name.startsWith(u"community_"_s)) {
            ids.insert(match.captured(1));
        }
    }
    // Photos naming two publications leave the origin ambiguous, and none give no evidence; either
    // way no source is recorded.
    co_return ids.size() == 1 ? std::optional(*ids.cbegin()) : std::nullopt;
}

QCoro::Task<bool> CommunityCookbookUpdates::setUpdateVersion(QPointer<AppDatabase> database, Cookbook cookbook, std::optional<qint64> version)
{
    // Guarded by the source version read with the cookbook (NULL matching NULL), so a mark never
    // lands on a cookbook an apply advanced meanwhile; nothing else of the row changes.
    const int changed = co_await live(database).run([id = cookbook.id(), seen = cookbook.communitySourceVersion(), version](Executor &executor) {
        return executor.execute(
            u"UPDATE cookbooks SET community_update_version = ? WHERE id = ? AND community_source_version IS ?"_s, { sqlOf(version), id, sqlOf(seen) });
    });
    // False when the guard matched no row, meaning the cookbook is gone or its source version has
    // changed since it was read.
    co_return changed > 0;
}

QCoro::Task<bool> CommunityCookbookUpdates::adopt(QPointer<AppDatabase> database, CookbookUpdatePlan plan, Cookbook cookbook)
{
    CommunitySourceManifest manifest {
        .title = plan.publication.title, .description = plan.publication.description, .photosWanted = plan.manifest ? plan.manifest->photosWanted : true
    };
    // Walking the publication's keys puts the entries in its order and drops kept entries whose
    // key it no longer has.
    for (const QString &key : std::as_const(plan.keys)) {
        if (const auto kept = plan.kept.constFind(key); kept != plan.kept.cend()) {
            manifest.recipes.append({ key, *kept });
        }
    }
    // Carried over unchanged, so photos still missing can be retried after the version advances.
    if (plan.manifest) {
        manifest.photosOnDevice = plan.manifest->photosOnDevice;
        manifest.missingPhotos = plan.manifest->missingPhotos;
    }
    const int changed = co_await live(database).run(
        [id = cookbook.id(), seen = cookbook.communitySourceVersion(), version = plan.version, text = manifest.encode()](Executor &executor) {
            // Version, mark and manifest change in one statement, so they cannot disagree. The
            // guard on the source version read earlier keeps this from overwriting what an apply
            // wrote in between.
            return executor.execute(u"UPDATE cookbooks SET community_source_version = ?, community_update_version = NULL, community_manifest = ? "
                                    u"WHERE id = ? AND community_source_version IS ?"_s,
                { sqlOf(version), text, id, sqlOf(seen) });
        });
    co_return changed > 0;
}

} // namespace bw::community
