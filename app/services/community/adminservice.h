#pragma once

#include "app/utils/json.h"

#include <QList>
#include <QMap>
#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace bw::account {
class AuthService;
}

namespace bw::community {

// The numbers of items waiting for review, under exactly the keys "pendingReview", "pendingFlags",
// "pendingReports" and "pendingAccountReports".
using PendingCounts = QMap<QString, qint64>;

// One review queue: its items as the backend sent them, each a JSON object. The moderation screen
// reads "id" of every item for its decisions and the queue's own keys for its cards.
using ModerationQueue = QList<Json>;

// The backend's moderation API, for accounts with the moderator role, through the account's
// authenticated requests and their 15 s. The program has one, made by its root.
//
// Success is status 200 alone. No operation throws: a failed count read gives all counts 0; a queue
// read that fails gives none, so that the moderation screen can tell "could not load" from "nothing
// waiting"; a decision that fails gives false. Errors of the reads (no connection, a time-out, an
// answer past its 4 MiB cap, nested too deep or not JSON, a missing list, a count that is not a whole
// number) are logged as "[Admin] <operation>: <error>"; a refusing status and every decision are not.
//
// The backend decides from the token who may moderate: isAdmin only chooses whether the screens
// offer moderation at all, and nothing read here is kept.
class AdminService
{
public:
    explicit AdminService(account::AuthService &auth);

    // The cap on every answer's body; every answer of this API is far smaller.
    static constexpr qint64 bodyCap = 4 * 1024 * 1024;

    // An account is signed in and its role is "admin".
    [[nodiscard]] bool isAdmin() const;

    // GET "/v1/admin/stats": "pendingReview" from the answer's "pendingReviewCount", the other three
    // keys from the answer's keys of the same name; an absent or null count is 0.
    [[nodiscard]] QCoro::Task<PendingCounts> getPendingCounts();
    // The "pendingReview" count of getPendingCounts.
    [[nodiscard]] QCoro::Task<qint64> getPendingCount();

    // The four queues, at most 50 items each: publications waiting for approval ("publications"),
    // reports on publications ("reports"), flags on publications ("flags") and reports on accounts
    // ("reports").
    [[nodiscard]] QCoro::Task<std::optional<ModerationQueue>> getPendingPublications();
    [[nodiscard]] QCoro::Task<std::optional<ModerationQueue>> getPendingReports();
    [[nodiscard]] QCoro::Task<std::optional<ModerationQueue>> getPendingFlags();
    [[nodiscard]] QCoro::Task<std::optional<ModerationQueue>> getPendingAccountReports();

    // The decisions, each a POST of {} (or {"action": action}) to the item's path; true when the
    // backend answered 200. An id that cannot be one path segment (empty, "." or "..") sends nothing.
    [[nodiscard]] QCoro::Task<bool> approvePublication(QString id);
    [[nodiscard]] QCoro::Task<bool> removePublication(QString id);
    // Upholds the flag: the flagged publication is removed.
    [[nodiscard]] QCoro::Task<bool> approveFlag(QString id);
    // Rejects the flag: the publication stays.
    [[nodiscard]] QCoro::Task<bool> rejectFlag(QString id);
    // action: "remove" (the reported content goes) or "dismiss".
    [[nodiscard]] QCoro::Task<bool> resolveReport(QString id, QString action);
    // action: "resolve" (the account's content goes) or "dismiss".
    [[nodiscard]] QCoro::Task<bool> resolveAccountReport(QString id, QString action);

private:
    [[nodiscard]] QCoro::Task<std::optional<ModerationQueue>> readQueue(QString path, const char *listKey, QString logName);
    [[nodiscard]] QCoro::Task<bool> decide(QString collection, QString id, QString verb, Json body);

    account::AuthService &m_auth;
};

} // namespace bw::community
