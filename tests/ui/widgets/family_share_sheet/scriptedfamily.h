/*
 * Answers from public fields that a test sets beforehand, while the calls for grants,
 * collaboration links, updates and revokes append their arguments to public lists that it reads
 * afterwards. The two sides are not connected: a revoke or an update is recorded and answered, but
 * the grants stay as they were until the test changes them. The remaining overrides ignore their
 * arguments and give an empty, null or false result.
 */
#pragma once

#include "app/services/family/familyservice.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace bw::test {

// A family client that answers from what the test set and records what the sheet asked of it.
class ScriptedFamily final : public family::FamilyService
{
public:
    // Keyed by resource id alone, so two resource types with the same id share one entry. An id
    // without an entry reads as an empty list.
    QHash<QString, QList<family::FamilyShareInfo>> grants;
    // While this is empty, createCollabLink answers nullopt but still records the request.
    std::optional<family::ShareLinkInfo> link;
    bool revokeAnswer = true;
    bool updateAnswer = true;
    // Awaited by a reading of grants before it answers; none answers at once.
    std::function<QCoro::Task<>()> holdRead;

    QStringList reads;
    struct LinkRequest
    {
        QString type;
        QString id;
        QString permission;
        std::optional<Json> snapshot;
    };
    QList<LinkRequest> linkRequests;
    QList<std::pair<QString, QString>> updates;
    QStringList revokes;

    QCoro::Task<family::AllShares> getAllShares() override
    {
        co_return {};
    }
    QCoro::Task<QList<family::FamilyShareInfo>> getSharesForResource(QString resourceType, QString resourceId) override
    {
        // Recorded before the wait, so a test can see that a reading has begun while holdRead
        // still keeps it back. Type "x" with id "7" is logged as "x:7".
        reads.append(resourceType + u':' + resourceId);
        // The answer is what the backend held when asked, however late it arrives.
        QList<family::FamilyShareInfo> answer = grants.value(resourceId);
        if (holdRead) {
            // Called anew for each reading, so overlapping readings can be given separate waits
            // and released in another order than they were asked.
            QCoro::Task<> holding = holdRead();
            co_await std::move(holding);
        }
        co_return answer;
    }
    QCoro::Task<bool> revokeShare(QString shareId) override
    {
        revokes.append(shareId);
        co_return revokeAnswer;
    }
    QCoro::Task<std::optional<family::ShareLinkInfo>> createShareLink(QString, QString, std::optional<Json>, std::chrono::milliseconds) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<bool> updateSharePermission(QString shareId, QString permission) override
    {
        updates.append({ shareId, permission });
        co_return updateAnswer;
    }
    QCoro::Task<std::optional<family::ShareLinkInfo>> createCollabLink(
        QString resourceType, QString resourceId, QString permission, std::optional<Json> snapshot) override
    {
        linkRequests.append({ resourceType, resourceId, permission, std::move(snapshot) });
        co_return link;
    }
    QCoro::Task<family::JoinShareResult> joinShareLink(QString) override
    {
        co_return family::JoinShareResult {};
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
};

} // namespace bw::test
