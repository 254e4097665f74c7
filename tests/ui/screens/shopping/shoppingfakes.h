/*
 * Stands in for the services around the shopping screen, holding everything in memory behind the
 * same interfaces. Tests set plain public fields to choose the answers and read counters and lists
 * to see what was called. The coroutines await nothing, so they have their result without a trip
 * through the event loop. Signals are sent only by the helpers a test calls itself.
 */
#pragma once

#include "app/lifecycle/neighbourservices.h"
#include "app/services/family/familyservice.h"
#include "app/utils/json.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Recording stand-ins of the shopping screen's neighbours: permissions, shares and their revocation
// as a test sets them, and every call counted.
namespace bw::test {

// A list is shared exactly when it has an entry here, so a list that was never given a permission
// counts as a private one.
class FakeCollab final : public neighbours::CollabService
{
public:
    QHash<QString, QString> permissions;
    int syncs = 0;
    // Counts the full pulls among the syncs, so a full one raises both counters.
    int fullSyncs = 0;

    void setDatabase(AppDatabase &) override
    {
    }
    QCoro::Task<> load() override
    {
        co_return;
    }
    bool isCollab(const QString &listId) const override
    {
        return permissions.contains(listId);
    }
    std::optional<QString> permissionFor(const QString &listId) const override
    {
        const auto found = permissions.constFind(listId);
        // No entry gives no value instead of an empty string, which keeps "not shared" apart from
        // any permission text.
        return found == permissions.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    void syncNow(bool fullPull) override
    {
        ++syncs;
        fullSyncs += fullPull ? 1 : 0;
    }
    // The entry is stored before the signal goes out, so a listener that asks for the permission
    // at once gets the new one. Writing to the map directly changes the answer but tells nobody.
    void setPermission(const QString &listId, const QString &permission)
    {
        permissions.insert(listId, permission);
        Q_EMIT revisionChanged();
    }
};

class FakeSync final : public neighbours::SyncService
{
public:
    void setDatabase(AppDatabase &) override
    {
    }
    // Lets a test play the part of a sync that gives a record a new id. It only sends the signal;
    // no stored row is touched.
    void rekey(const QString &collection, const QString &oldId, const QString &newId)
    {
        Q_EMIT rekeyed(collection, oldId, newId);
    }
};

class FakeFamily final : public family::FamilyService
{
public:
    // List id to the number of people it is shared with; each grant's id is "<list>#<n>".
    QHash<QString, int> shares;
    // Grants whose withdrawal fails.
    QSet<QString> failingRevocations;
    // Holds the withdrawals that succeeded, in the order of the calls; a failed one is not listed.
    QStringList revoked;

    QCoro::Task<family::AllShares> getAllShares() override
    {
        family::AllShares all;
        for (auto list = shares.cbegin(); list != shares.cend(); ++list) {
            all.granted.append(grantsOf(list.key()));
        }
        co_return all;
    }
    QCoro::Task<QList<family::FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) override
    {
        // Any other type of resource has no grants here.
        co_return resourceType == u"shopping_list" ? grantsOf(resourceId) : QList<family::FamilyShareInfo>();
    }
    // A failing id is turned away before anything changes, so count and record stay as they were.
    // Otherwise the list id is the part before the "#": "a#1" takes one from the count of "a". At
    // zero the entry is removed. For an unknown list the count starts at 0, falls to -1 and is
    // removed too, so no stray entry stays behind.
    QCoro::Task<bool> revokeShare(QString shareId) override
    {
        if (failingRevocations.contains(shareId)) {
            co_return false;
        }
        revoked.append(shareId);
        const QString listId = shareId.section(u'#', 0, 0);
        if (--shares[listId] <= 0) {
            shares.remove(listId);
        }
        co_return true;
    }
    QCoro::Task<std::optional<family::ShareLinkInfo>> createShareLink(QString, QString, std::optional<Json>, std::chrono::milliseconds) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> updateSharePermission(QString, QString) override
    {
        co_return false;
    }
    QCoro::Task<std::optional<family::ShareLinkInfo>> createCollabLink(QString, QString, QString, std::optional<Json>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<family::JoinShareResult> joinShareLink(QString) override
    {
        // Joining fails with a network error each time, so only that path can be tested with this
        // fake.
        co_return family::JoinShareResult { .error = family::InviteError { .kind = family::InviteErrorKind::Network } };
    }
    QCoro::Task<family::ShareRead> readShare(QString) override
    {
        co_return family::ShareRead {};
    }
    std::optional<QUrl> sharePhotoAddress(const QString &, const QString &) const override
    {
        return std::nullopt;
    }
    QCoro::Task<std::optional<int>> probeShareCode(QString) override
    {
        co_return std::nullopt;
    }
    // The shopping screens share no cookbook content.
    QCoro::Task<std::optional<Json>> collabCookbookPush(QList<Json>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Json>> getSharedContent(std::optional<QDateTime>) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> leaveSharedResource(QString) override
    {
        co_return false;
    }

private:
    // Builds the grants from the count at each call: a count of 2 for "a" gives "a#0" and "a#1".
    // An unknown list reads as 0 and gives none.
    QList<family::FamilyShareInfo> grantsOf(const QString &listId) const
    {
        QList<family::FamilyShareInfo> grants;
        for (int i = 0; i < shares.value(listId); ++i) {
            grants.append({ .id = listId + u'#' + QString::number(i), .resourceType = QStringLiteral("shopping_list"), .resourceId = listId });
        }
        return grants;
    }
};

// Refreshes done directly and those only scheduled are counted apart, so a test can tell which way
// the code under test took.
class RecordingHomeWidgets final : public neighbours::HomeWidgetService
{
public:
    int refreshes = 0;
    int scheduled = 0;

    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    void scheduleRefresh() override
    {
        ++scheduled;
    }
    void stop() override
    {
    }
};

} // namespace bw::test
