/*
 * Reads the backend's moderation counts and queues and posts decisions on single items, through
 * the AuthService that AdminService holds by reference. The reads pass their response through
 * readAdminAnswer, which sorts it into a JSON object, a refusal or an error text; getPendingCounts
 * then picks numbers out of the object and readQueue a list. The decisions go through decide,
 * which looks at the status alone. Exceptions are caught inside the coroutines, so a caller sees a
 * failure just as zeros, no queue or false.
 */
#include "app/services/community/adminservice.h"

#include "app/services/account/authservice.h"
#include "app/utils/diagnostics.h"
#include "app/utils/uricomponent.h"

#include <QStringBuilder>

#include <exception>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

void adminLog(const QString &operation, const QString &error)
{
    diag(u"Admin", operation % u": "_s % error);
}

// What came of a read: the decoded answer of a 200, a refusing status (not logged), or an error.
struct AdminAnswer
{
    std::optional<Json> value;
    bool refused = false;
    QString error;
};

// The order of the checks matters: a response that never arrived has no meaningful status, and a
// body is parsed only after a 200. A 204 or 403 therefore counts as refused. A refusal leaves both
// value and error empty, so callers test refused first; otherwise they would log an empty error.
AdminAnswer readAdminAnswer(const http::Response &response)
{
    if (!response.ok()) {
        return { .error = response.errorText.isEmpty() ? u"the request failed"_s : response.errorText };
    }
    if (response.status != 200) {
        return { .refused = true };
    }
    JsonParseResult parsed = parseJson(QByteArrayView(response.body));
    if (!parsed.value) {
        return { .error = u"the answer is not JSON ("_s % parsed.error % u')' };
    }
    if (!parsed.value->is_object()) {
        return { .error = u"the answer is not an object"_s };
    }
    return { .value = std::move(parsed.value) };
}

// The JSON library's type_name says "number" for whole and real numbers alike. Naming the real
// ones apart keeps a count of 2.5 from being reported as "expected a whole number, found number".
QString adminKindOf(const Json &value)
{
    if (value.is_number_float()) {
        return u"a fraction"_s;
    }
    return QString::fromUtf8(value.type_name());
}

// A count of the stats answer: absent or null is 0; anything but a whole number in 64 bits is an error.
std::optional<qint64> readPendingCount(const Json &answer, std::string_view key, QString &error)
{
    const Json &value = memberOrNull(answer, key);
    if (value.is_null()) {
        return 0;
    }
    // This test comes before is_number_integer, which is true for unsigned values as well. Without
    // the range check 9223372036854775808 would turn negative in the cast; 9223372036854775807 is
    // the largest count accepted. Negative integers reach the branch below and are returned
    // unchanged.
    if (value.is_number_unsigned()) {
        if (value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
            error = QString::fromUtf8(key.data(), qsizetype(key.size())) % u": the number is too large"_s;
            return std::nullopt;
        }
        return qint64(value.get<quint64>());
    }
    if (value.is_number_integer()) {
        return value.get<qint64>();
    }
    error = QString::fromUtf8(key.data(), qsizetype(key.size())) % u": expected a whole number, found "_s % adminKindOf(value);
    return std::nullopt;
}

// Holds the same four keys as a successful read, so a caller finds every count whether or not the
// request worked.
PendingCounts zeroPendingCounts()
{
    return { { u"pendingReview"_s, 0 }, { u"pendingFlags"_s, 0 }, { u"pendingReports"_s, 0 }, { u"pendingAccountReports"_s, 0 } };
}

// An id that would be no segment of its own, or would step out of its collection once the path is
// normalised on the way.
bool isIdSegment(const QString &id)
{
    // Compares the whole id only: "..a" and "a/b" pass here and are left to encodeUriComponent in
    // decide. Percent-encoding does not change dots, which is why "." and ".." must be stopped
    // beforehand.
    return !id.isEmpty() && id != u"."_s && id != u".."_s;
}

} // namespace

AdminService::AdminService(account::AuthService &auth) : m_auth(auth)
{
}

// Gives false when nobody is signed in. The role is compared exactly, so "Admin" would not match.
bool AdminService::isAdmin() const
{
    const std::optional<account::AuthUser> user = m_auth.currentUser();
    return user && user->role == u"admin"_s;
}

QCoro::Task<PendingCounts> AdminService::getPendingCounts()
{
    // Declared outside the try block so that the catch block can still name the operation.
    const QString logName = u"getPendingCounts"_s;
    try {
        const http::Response response = co_await m_auth.get(u"/v1/admin/stats"_s, std::nullopt, bodyCap);
        const AdminAnswer answer = readAdminAnswer(response);
        if (answer.refused) {
            co_return zeroPendingCounts();
        }
        if (!answer.value) {
            adminLog(logName, answer.error);
            co_return zeroPendingCounts();
        }
        // The answer's key for publications waiting for review differs from the map's.
        const struct
        {
            const char *mapKey;
            std::string_view answerKey;
        } keys[] = {
            { "pendingReview", "pendingReviewCount" },
            { "pendingFlags", "pendingFlags" },
            { "pendingReports", "pendingReports" },
            { "pendingAccountReports", "pendingAccountReports" },
        };
        // Filled completely or not returned at all: one unreadable count discards those already
        // read. With pendingFlags at 2.5, "pendingFlags: expected a whole number, found a
        // fraction" is logged and all four counts are 0, pendingReview included.
        PendingCounts counts;
        for (const auto &key : keys) {
            QString error;
            const std::optional<qint64> count = readPendingCount(*answer.value, key.answerKey, error);
            if (!count) {
                adminLog(logName, error);
                co_return zeroPendingCounts();
            }
            counts.insert(QString::fromLatin1(key.mapKey), *count);
        }
        co_return counts;
    } catch (...) {
        adminLog(logName, exceptionText(std::current_exception()));
    }
    co_return zeroPendingCounts();
}

// Makes the full stats request for one number. A 0 may mean that nothing waits or that the read
// failed; the result does not tell them apart.
QCoro::Task<qint64> AdminService::getPendingCount()
{
    const PendingCounts counts = co_await getPendingCounts();
    co_return counts.value(u"pendingReview"_s, 0);
}

QCoro::Task<std::optional<ModerationQueue>> AdminService::getPendingPublications()
{
    return readQueue(u"/v1/admin/publications?status=pending_review&limit=50"_s, "publications", u"getPendingPublications"_s);
}

QCoro::Task<std::optional<ModerationQueue>> AdminService::getPendingReports()
{
    return readQueue(u"/v1/admin/reports?status=pending&limit=50"_s, "reports", u"getPendingReports"_s);
}

QCoro::Task<std::optional<ModerationQueue>> AdminService::getPendingFlags()
{
    return readQueue(u"/v1/admin/flags?status=pending&limit=50"_s, "flags", u"getPendingFlags"_s);
}

// The list key is "reports" here too, as in getPendingReports; the operation name is what
// separates the two in the log.
QCoro::Task<std::optional<ModerationQueue>> AdminService::getPendingAccountReports()
{
    return readQueue(u"/v1/admin/account-reports?status=pending&limit=50"_s, "reports", u"getPendingAccountReports"_s);
}

// The strings are taken by value so that they live in the coroutine across its suspension. listKey
// is a bare pointer used after the co_await, so it must point to text that outlasts the request,
// as the callers' string literals do.
QCoro::Task<std::optional<ModerationQueue>> AdminService::readQueue(QString path, const char *listKey, QString logName)
{
    try {
        const http::Response response = co_await m_auth.get(std::move(path), std::nullopt, bodyCap);
        AdminAnswer answer = readAdminAnswer(response);
        if (answer.refused) {
            co_return std::nullopt;
        }
        // Empty exactly when the answer was read as an object; from here on an empty error means
        // that no fault has been found.
        QString error = answer.error;
        if (answer.value) {
            const QString key = QString::fromLatin1(listKey);
            const auto list = answer.value->find(listKey);
            if (list == answer.value->end()) {
                error = u"the answer has no \""_s % key % u"\" list"_s;
            } else if (!list->is_array()) {
                // A null list ends up here as "found null" and fails the read, unlike a null
                // count, which is taken as 0.
                error = u"\""_s % key % u"\": expected a list, found "_s % adminKindOf(*list);
            } else {
                ModerationQueue items;
                items.reserve(qsizetype(list->size()));
                for (std::size_t i = 0; i < list->size(); ++i) {
                    Json &item = (*list)[i];
                    if (!item.is_object()) {
                        // One wrong item fails the whole queue, and the items gathered before it
                        // are dropped. A text at position 3 of "flags" logs "flags[3]: expected an
                        // object, found string".
                        error = key % u'[' % QString::number(i) % u"]: expected an object, found "_s % adminKindOf(item);
                        break;
                    }
                    // Moves the item out of the parsed answer instead of copying it, which is why
                    // answer is not const in this method.
                    items.append(std::move(item));
                }
                // An empty list also arrives here and gives an empty queue, which is distinct from
                // no queue.
                if (error.isEmpty()) {
                    co_return items;
                }
            }
        }
        adminLog(logName, error);
    } catch (...) {
        adminLog(logName, exceptionText(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> AdminService::approvePublication(QString id)
{
    // Json::object() makes the body {}; a default-constructed Json would be sent as null.
    return decide(u"publications"_s, std::move(id), u"approve"_s, Json::object());
}

QCoro::Task<bool> AdminService::removePublication(QString id)
{
    return decide(u"publications"_s, std::move(id), u"remove"_s, Json::object());
}

QCoro::Task<bool> AdminService::approveFlag(QString id)
{
    return decide(u"flags"_s, std::move(id), u"approve"_s, Json::object());
}

QCoro::Task<bool> AdminService::rejectFlag(QString id)
{
    return decide(u"flags"_s, std::move(id), u"reject"_s, Json::object());
}

QCoro::Task<bool> AdminService::resolveReport(QString id, QString action)
{
    // The JSON library reads a braced list of pairs that start with text as an object, so
    // "dismiss" gives {"action": "dismiss"}.
    return decide(u"reports"_s, std::move(id), u"resolve"_s, Json { { "action", jsonString(action) } });
}

QCoro::Task<bool> AdminService::resolveAccountReport(QString id, QString action)
{
    return decide(u"account-reports"_s, std::move(id), u"resolve"_s, Json { { "action", jsonString(action) } });
}

// Builds the path from its parts: "flags", "f1" and "approve" give "/v1/admin/flags/f1/approve".
// Only the id is encoded, so collection and verb must be plain segments, as the callers' constants
// are.
QCoro::Task<bool> AdminService::decide(QString collection, QString id, QString verb, Json body)
{
    if (!isIdSegment(id)) {
        co_return false;
    }
    try {
        const QString path = u"/v1/admin/"_s % collection % u'/' % encodeUriComponent(id) % u'/' % verb;
        const http::Response response = co_await m_auth.post(path, std::move(body), std::nullopt, bodyCap);
        // Success codes other than 200, such as 204, count as a failed decision.
        co_return response.ok() && response.status == 200;
    } catch (...) {
        // A decision that could not be sent is one the backend did not accept; the screen says so.
    }
    co_return false;
}

} // namespace bw::community
