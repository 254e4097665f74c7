#pragma once

#include "app/services/collab/collabservice.h"
#include "app/services/sync/syncsteps.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace bw {
class AppDatabase;
class Clock;
namespace account {
class AccountRequests;
}
namespace family {
class FamilyService;
}
} // namespace bw

// The two side steps of a run that deal with what other accounts of the family share with this one:
// the push of the recipes edited here in cookbooks shared with edit rights, and the pull of the shared
// content with the cookbook access and the foreign list ids it brings.
namespace bw::sync {

class ServerDataApply;
class SyncService;

// Shared cookbook id to its owner's account id, for the grants that name both.
[[nodiscard]] QHash<QString, QString> extractSharedCookbookOwners(const Json &answer);
// The cookbook grants of a family answer as the collaboration records them, in answer order; a grant
// without a permission grants "read".
[[nodiscard]] QList<collab::CookbookShare> extractCookbookShares(const Json &answer);

struct FamilySharedDependencies
{
    SyncService &service;
    account::AccountRequests &requests;
    collab::CollabService &collab;
    family::FamilyService &family;
    const Clock &clock;
    // The library and the apply of pages into it; none until start-up attaches the library.
    std::function<AppDatabase *()> database;
    std::function<ServerDataApply *()> apply;
};

// Sends the edited recipes of shared cookbooks whose access allows editing: those marked dirty, and
// those of such cookbooks changed since the last push's mark (less 3 s). A recipe is confirmed only
// when it did not change again while the push was under way; one whose access fell to "read" is
// dropped unsent. Answers false only when a push was sent and got no answer, which changes nothing.
class SharedCookbookPushStep final : public SharedCookbookPush
{
public:
    explicit SharedCookbookPushStep(FamilySharedDependencies dependencies);

    [[nodiscard]] QCoro::Task<bool> run(QString userId, QDateTime stepTime) override;

private:
    FamilySharedDependencies m_deps;
};

// Fetches what the family shares since the last answer's server time less 120 s (everything on a
// full pull or the first one), applies it without overwriting the shared recipes that still wait to
// be sent, and records the cookbook access, the foreign lists and the cursor (only while the same
// account is signed in). Answers the number of entities applied, or none without an answer.
class FamilySharedPull final : public FamilyPull
{
public:
    explicit FamilySharedPull(FamilySharedDependencies dependencies);

    [[nodiscard]] QCoro::Task<std::optional<int>> run(QString userId, bool full, QDateTime stepTime) override;

private:
    FamilySharedDependencies m_deps;
};

} // namespace bw::sync
