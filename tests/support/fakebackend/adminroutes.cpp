/*
 * Plays the moderation side of the backend with two lists in memory, one of publications and one
 * of reports and flags. Tests fill them through the add methods; the GET routes filter them by
 * status, and the POST routes change a status in place, so a decided entry leaves its pending
 * queue but stays in the list. Every route is wrapped so that its handler runs only for an account
 * with the admin role. Upholding a flag or a report also marks the publications it concerns as
 * removed.
 */
#include "tests/support/fakebackend/adminroutes.h"

#include "app/utils/json.h"

#include <QStringBuilder>
#include <QUrl>

#include <functional>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

using Kind = FakeModerationItem::Kind;

// Each prefix ends in a slash, so what follows it starts with the id. The same constants register
// the routes and cut the path in idAndVerb, which keeps the two in step.
constexpr QStringView adminPublicationsPrefix = u"/v1/admin/publications/";
constexpr QStringView adminFlagsPrefix = u"/v1/admin/flags/";
constexpr QStringView adminReportsPrefix = u"/v1/admin/reports/";
constexpr QStringView adminAccountReportsPrefix = u"/v1/admin/account-reports/";

Json decided()
{
    return Json { { "success", true } };
}

// Converted to UTC first, so the text ends in "Z" whatever zone the time was given in.
QString utcIsoTime(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// A missing text becomes an explicit null, so the member is still there for the client to read.
Json nullableText(const std::optional<QString> &text)
{
    return text ? jsonString(*text) : Json(nullptr);
}

// The id and the verb of "<prefix><encoded id>/<verb>", read from the path as it was sent, so that an
// encoded "/" stays in the id; nothing when the path has another shape.
std::optional<std::pair<QString, QString>> idAndVerb(const FakeRequest &request, QStringView prefix)
{
    QByteArray path = request.log.target;
    // The target still has its query, which would otherwise end up in the verb.
    if (const qsizetype query = path.indexOf('?'); query >= 0) {
        path.truncate(query);
    }
    // Split first and decoded after: "a%2Fb/approve" gives the two segments "a%2Fb" and "approve",
    // and the id then becomes "a/b". Decoding first would give three segments and no match.
    const QStringList segments = QString::fromLatin1(path).mid(prefix.size()).split(u'/');
    if (segments.size() != 2 || segments.at(0).isEmpty()) {
        return std::nullopt;
    }
    return std::pair { QUrl::fromPercentEncoding(segments.at(0).toLatin1()), segments.at(1) };
}

// The handler, for a moderator's token only.
FakeBackend::Handler moderatorsOnly(std::function<Response(FakeRequest &)> handler)
{
    // The account is read without a test, so a handler wrapped here has to be registered with
    // Access::Account.
    return [handler = std::move(handler)](FakeRequest &request) {
        if (request.account->role != u"admin"_s) {
            return FakeBackend::errorAnswer(403, u"Forbidden"_s);
        }
        return handler(request);
    };
}

} // namespace

AdminRoutes::AdminRoutes(FakeBackend &backend) : m_backend(backend)
{
    const auto get = [&](QStringView path, std::function<Response(FakeRequest &)> handler) {
        backend.route("GET", path, moderatorsOnly(std::move(handler)), FakeBackend::Access::Account);
    };
    // The id of a decision is inside its path, so these routes match by prefix and the handler
    // reads the rest.
    const auto post = [&](QStringView prefix, std::function<Response(FakeRequest &)> handler) {
        backend.route("POST", prefix, moderatorsOnly(std::move(handler)), FakeBackend::Access::Account, FakeBackend::PathMatch::Prefix);
    };
    get(u"/v1/admin/stats", [this](FakeRequest &) { return stats(); });
    get(u"/v1/admin/publications", [this](FakeRequest &request) { return queue(request, std::nullopt, "publications"); });
    get(u"/v1/admin/reports", [this](FakeRequest &request) { return queue(request, Kind::Report, "reports"); });
    get(u"/v1/admin/flags", [this](FakeRequest &request) { return queue(request, Kind::Flag, "flags"); });
    get(u"/v1/admin/account-reports", [this](FakeRequest &request) { return queue(request, Kind::AccountReport, "reports"); });
    post(adminPublicationsPrefix, [this](FakeRequest &request) { return decidePublication(request); });
    post(adminFlagsPrefix, [this](FakeRequest &request) { return decideFlag(request); });
    post(adminReportsPrefix, [this](FakeRequest &request) { return decideReport(request, Kind::Report); });
    post(adminAccountReportsPrefix, [this](FakeRequest &request) { return decideReport(request, Kind::AccountReport); });
    // When an account goes, so do its publications, the reports it made and the reports against
    // it. Someone else's report on one of its publications stays, and itemJson then gives null for
    // the title. The connection lasts as long as the backend, so this object must too.
    QObject::connect(&backend, &FakeBackend::accountDeleted, &backend, [this](const QString &userId) {
        m_publications.removeIf([&](const FakePublication &publication) { return publication.publisherId == userId; });
        m_items.removeIf([&](const FakeModerationItem &item) { return item.reporterId == userId || item.reportedId == userId; });
    });
}

// Fills in what the test left out: an empty id becomes "pub-" with the next number, and an invalid
// time becomes the server's.
QString AdminRoutes::addPublication(FakePublication publication)
{
    if (publication.id.isEmpty()) {
        publication.id = u"pub-"_s + QString::number(++m_lastId);
    }
    if (!publication.createdAt.isValid()) {
        publication.createdAt = m_backend.serverTime();
    }
    // An id that is already kept is replaced, not doubled, and the new entry goes to the end of
    // the queue.
    m_publications.removeIf([&](const FakePublication &kept) { return kept.id == publication.id; });
    m_publications.append(publication);
    return publication.id;
}

// Overwrites any id and time the caller set. The counter is shared with addPublication, so a flag
// added right after "pub-1" becomes "flag-2".
QString AdminRoutes::addItem(FakeModerationItem item)
{
    const QString prefix = item.kind == Kind::Flag ? u"flag-"_s : item.kind == Kind::Report ? u"report-"_s : u"account-report-"_s;
    item.id = prefix + QString::number(++m_lastId);
    item.createdAt = m_backend.serverTime();
    m_items.append(item);
    return item.id;
}

QString AdminRoutes::addReport(const QString &publicationId, const QString &reporterId, const QString &reason, std::optional<QString> details)
{
    return addItem({ .kind = Kind::Report, .publicationId = publicationId, .reporterId = reporterId, .reason = reason, .details = std::move(details) });
}

// Takes no reporter, as itemJson leaves that member out for a flag.
QString AdminRoutes::addFlag(const QString &publicationId, const QString &reason, std::optional<QString> details)
{
    return addItem({ .kind = Kind::Flag, .publicationId = publicationId, .reason = reason, .details = std::move(details) });
}

QString AdminRoutes::addAccountReport(const QString &reportedId, const QString &reporterId, const QString &reason, std::optional<QString> details)
{
    return addItem({ .kind = Kind::AccountReport, .reportedId = reportedId, .reporterId = reporterId, .reason = reason, .details = std::move(details) });
}

// Returns a copy, which keeps the state of that moment; a test has to ask again after a decision.
std::optional<FakePublication> AdminRoutes::publication(const QString &id) const
{
    for (const FakePublication &publication : m_publications) {
        if (publication.id == id) {
            return publication;
        }
    }
    return std::nullopt;
}

std::optional<FakeModerationItem> AdminRoutes::item(const QString &id) const
{
    for (const FakeModerationItem &item : m_items) {
        if (item.id == id) {
            return item;
        }
    }
    return std::nullopt;
}

// Points into the list so that a decision can change the entry in place. The pointer holds only
// until the list is next added to or removed from.
FakePublication *AdminRoutes::findPublication(const QString &id)
{
    for (FakePublication &publication : m_publications) {
        if (publication.id == id) {
            return &publication;
        }
    }
    return nullptr;
}

// The kind has to match as well as the id, so a flag's id sent to the reports' path finds nothing
// and is answered with 404.
FakeModerationItem *AdminRoutes::findItem(Kind kind, const QString &id)
{
    for (FakeModerationItem &item : m_items) {
        if (item.kind == kind && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

// An account the backend does not know still gets a summary, with its id and nulls, so an entry
// that names it can be listed.
Json AdminRoutes::accountSummary(const QString &userId, bool withEmail) const
{
    const std::optional<FakeAccount> account = m_backend.account(userId);
    Json summary { { "id", jsonString(userId) }, { "name", account ? nullableText(account->name) : Json(nullptr) } };
    if (withEmail) {
        summary["email"] = account ? jsonString(account->email) : Json(nullptr);
    }
    return summary;
}

Json AdminRoutes::publicationJson(const FakePublication &publication) const
{
    return Json {
        { "id", jsonString(publication.id) },
        { "title", jsonString(publication.title) },
        { "description", jsonString(publication.description) },
        { "publisher", accountSummary(publication.publisherId, false) },
        { "recipeCount", publication.recipeCount },
        { "status", jsonString(publication.status) },
        { "createdAt", jsonString(utcIsoTime(publication.createdAt)) },
    };
}

// The shape follows the kind: an account report names the reported account with its email, the
// other two name the publication, and a flag has no reporter.
Json AdminRoutes::itemJson(const FakeModerationItem &item) const
{
    Json object { { "id", jsonString(item.id) } };
    if (item.kind == Kind::AccountReport) {
        object["reported"] = accountSummary(item.reportedId, true);
    } else {
        const std::optional<FakePublication> reported = publication(item.publicationId);
        object["publication"] = Json { { "id", jsonString(item.publicationId) }, { "title", reported ? jsonString(reported->title) : Json(nullptr) } };
    }
    if (item.kind != Kind::Flag) {
        object["reporter"] = accountSummary(item.reporterId, false);
    }
    object["reason"] = jsonString(item.reason);
    object["details"] = nullableText(item.details);
    object["status"] = jsonString(item.status);
    object["createdAt"] = jsonString(utcIsoTime(item.createdAt));
    return object;
}

Response AdminRoutes::stats() const
{
    qint64 review = 0;
    for (const FakePublication &publication : m_publications) {
        review += publication.status == u"pending_review"_s ? 1 : 0;
    }
    // Indexed by the number behind each Kind, so those have to stay within 0 to 2; a further kind
    // needs a larger array.
    qint64 counts[3] = {};
    for (const FakeModerationItem &item : m_items) {
        if (item.status == u"pending"_s) {
            ++counts[int(item.kind)];
        }
    }
    return FakeBackend::jsonAnswer(Json {
        { "pendingReviewCount", review },
        { "pendingReports", counts[int(Kind::Report)] },
        { "pendingFlags", counts[int(Kind::Flag)] },
        { "pendingAccountReports", counts[int(Kind::AccountReport)] },
    });
}

// Lists publications when no kind is given and otherwise the items of that kind, in the order they
// were added.
Response AdminRoutes::queue(const FakeRequest &request, std::optional<Kind> kind, const char *listKey) const
{
    // Only a null value takes the default, which is the status still waiting for a decision:
    // "pending_review" for publications, "pending" for items.
    const QString status = request.formValue(u"status").isNull() ? (kind ? u"pending"_s : u"pending_review"_s) : request.formValue(u"status");
    int limit = 50;
    if (const QString asked = request.formValue(u"limit"); !asked.isNull()) {
        bool ok = false;
        limit = asked.toInt(&ok);
        // A limit of 0, 51 or "many" is refused, not brought into range.
        if (!ok || limit < 1 || limit > 50) {
            return FakeBackend::errorAnswer(400, u"limit must be 1 to 50"_s);
        }
    }
    Json list = Json::array();
    if (!kind) {
        for (const FakePublication &publication : m_publications) {
            // The limit counts matches and not entries looked at: with a limit of 2, entries that
            // are published, removed, published and published give the first and the third when
            // "published" is asked for.
            if (publication.status == status && qsizetype(list.size()) < limit) {
                list.push_back(publicationJson(publication));
            }
        }
    } else {
        for (const FakeModerationItem &item : m_items) {
            if (item.kind == *kind && item.status == status && qsizetype(list.size()) < limit) {
                list.push_back(itemJson(item));
            }
        }
    }
    return FakeBackend::jsonAnswer(Json { { listKey, std::move(list) } });
}

Response AdminRoutes::decidePublication(const FakeRequest &request)
{
    const auto asked = idAndVerb(request, adminPublicationsPrefix);
    if (!asked || (asked->second != u"approve"_s && asked->second != u"remove"_s)) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    FakePublication *publication = findPublication(asked->first);
    if (!publication) {
        return FakeBackend::errorAnswer(404, u"Publication not found"_s);
    }
    const bool approve = asked->second == u"approve"_s;
    // Removal is final, but a published entry can still be removed. From "pending_review", approve
    // and then remove both succeed, while remove and then approve ends in 409.
    if (publication->status == u"removed"_s || (approve && publication->status != u"pending_review"_s)) {
        return FakeBackend::errorAnswer(409, u"Publication already decided"_s);
    }
    publication->status = approve ? u"published"_s : u"removed"_s;
    return FakeBackend::jsonAnswer(decided());
}

Response AdminRoutes::decideFlag(const FakeRequest &request)
{
    const auto asked = idAndVerb(request, adminFlagsPrefix);
    if (!asked || (asked->second != u"approve"_s && asked->second != u"reject"_s)) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    FakeModerationItem *flag = findItem(Kind::Flag, asked->first);
    if (!flag) {
        return FakeBackend::errorAnswer(404, u"Flag not found"_s);
    }
    // A flag is decided once; repeating even the same verb gives 409.
    if (flag->status != u"pending"_s) {
        return FakeBackend::errorAnswer(409, u"Flag already decided"_s);
    }
    // Approving a flag upholds the complaint, so the publication is removed, not published. The
    // flag is settled even when its publication is no longer in the list; rejecting it leaves the
    // publication alone.
    if (asked->second == u"approve"_s) {
        flag->status = u"approved"_s;
        if (FakePublication *flagged = findPublication(flag->publicationId)) {
            flagged->status = u"removed"_s;
        }
    } else {
        flag->status = u"rejected"_s;
    }
    return FakeBackend::jsonAnswer(decided());
}

// Serves both kinds of report. The path's verb is "resolve" for each, and the body's action says
// whether the report is upheld or dismissed.
Response AdminRoutes::decideReport(const FakeRequest &request, Kind kind)
{
    const auto asked = idAndVerb(request, kind == Kind::Report ? adminReportsPrefix : adminAccountReportsPrefix);
    if (!asked || asked->second != u"resolve"_s) {
        return FakeBackend::errorAnswer(404, u"Not found"_s);
    }
    FakeModerationItem *report = findItem(kind, asked->first);
    if (!report) {
        return FakeBackend::errorAnswer(404, u"Report not found"_s);
    }
    const std::optional<QString> action = request.json ? stringAt(*request.json, "action") : std::nullopt;
    // The word for upholding depends on the kind, so "remove" sent for an account report gets 400.
    const QString removing = kind == Kind::Report ? u"remove"_s : u"resolve"_s;
    if (!action || (*action != removing && *action != u"dismiss"_s)) {
        return FakeBackend::errorAnswer(400, u"action must be \""_s % removing % u"\" or \"dismiss\""_s);
    }
    // Tested after the action, so a wrong action on a decided report is answered with 400 and not
    // 409.
    if (report->status != u"pending"_s) {
        return FakeBackend::errorAnswer(409, u"Report already decided"_s);
    }
    if (*action == u"dismiss"_s) {
        report->status = u"dismissed"_s;
        return FakeBackend::jsonAnswer(decided());
    }
    report->status = u"resolved"_s;
    // A publication's report matches one entry at most, as addPublication keeps ids unique. An
    // account's report takes down everything that account published, whatever its status. Other
    // reports on the same publications stay pending.
    for (FakePublication &publication : m_publications) {
        const bool reported = kind == Kind::Report ? publication.id == report->publicationId : publication.publisherId == report->reportedId;
        if (reported) {
            publication.status = u"removed"_s;
        }
    }
    return FakeBackend::jsonAnswer(decided());
}

} // namespace bw::test
