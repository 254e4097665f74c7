#pragma once

#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace bw::test {

// A publication of the community catalogue, as little of it as moderation needs; the catalogue's own
// paths add their fields here.
struct FakePublication
{
    // Made ("pub-<n>") when empty.
    QString id;
    QString title;
    QString description;
    QString publisherId;
    int recipeCount = 0;
    // "pending_review", "published", "unpublished" or "removed".
    QString status = QStringLiteral("pending_review");
    // Invalid: the server clock's time when it is added.
    QDateTime createdAt;
    // The last replacement of its recipes; invalid: never replaced (createdAt holds).
    QDateTime updatedAt;
    // The catalogue's fields (communityroutes.h).
    QString kind = QStringLiteral("cookbook");
    // Comma-separated tag names.
    QString tags;
    // The cover's photo path, empty when none.
    QString imagePath;
    int downloadCount = 0;
    int imageCount = 0;
    qint64 totalImageBytes = 0;
    qint64 version = 1;
    // The recipes as the catalogue answers them, each an object with at least "id" and "title"; the
    // links inside are positions in this list.
    Json recipes = Json::array();
};

// A report on a publication, a flag on one, or a report on an account, waiting or decided.
struct FakeModerationItem
{
    enum class Kind { Report, Flag, AccountReport };

    Kind kind = Kind::Report;
    QString id;
    // The publication reported or flagged (reports and flags).
    QString publicationId;
    // The account reported (account reports).
    QString reportedId;
    // Who reported (reports and account reports).
    QString reporterId;
    QString reason;
    std::optional<QString> details;
    // "pending"; decided: "resolved" or "dismissed" (reports), "approved" or "rejected" (flags).
    QString status = QStringLiteral("pending");
    QDateTime createdAt;
};

// The moderation paths of the fake backend. Every one needs a token whose account's role is "admin"
// (any other account is answered 403 {"error": "Forbidden"}):
//   GET  /v1/admin/stats                  -> {"pendingReviewCount", "pendingFlags", "pendingReports",
//                                            "pendingAccountReports"}
//   GET  /v1/admin/publications?status=pending_review&limit=50 -> {"publications": [...]}
//   GET  /v1/admin/reports?status=pending&limit=50             -> {"reports": [...]}
//   GET  /v1/admin/flags?status=pending&limit=50               -> {"flags": [...]}
//   GET  /v1/admin/account-reports?status=pending&limit=50     -> {"reports": [...]}
//        (the items of the status asked, oldest first, at most limit, which is 1 to 50)
//   POST /v1/admin/publications/<id>/approve | remove  -> "published" | "removed"
//   POST /v1/admin/flags/<id>/approve | reject         -> the flag "approved" and its publication
//                                                         "removed" | the flag "rejected"
//   POST /v1/admin/reports/<id>/resolve {"action": "remove" | "dismiss"}
//                                                      -> the publication "removed" and the report
//                                                         "resolved" | the report "dismissed"
//   POST /v1/admin/account-reports/<id>/resolve {"action": "resolve" | "dismiss"}
//                                                      -> the account's publications "removed" and
//                                                         the report "resolved" | "dismissed"
// A decision answers 200 {"success": true}; an unknown id 404, an item already decided 409, a
// missing or unknown action 400. The ids are one percent-encoded path segment each.
class AdminRoutes
{
public:
    explicit AdminRoutes(FakeBackend &backend);

    // The test's seeds; each answers the id it was kept under.
    QString addPublication(FakePublication publication);
    QString addReport(const QString &publicationId, const QString &reporterId, const QString &reason, std::optional<QString> details = std::nullopt);
    QString addFlag(const QString &publicationId, const QString &reason, std::optional<QString> details = std::nullopt);
    QString addAccountReport(const QString &reportedId, const QString &reporterId, const QString &reason, std::optional<QString> details = std::nullopt);

    [[nodiscard]] std::optional<FakePublication> publication(const QString &id) const;
    [[nodiscard]] std::optional<FakeModerationItem> item(const QString &id) const;
    [[nodiscard]] const QList<FakePublication> &publications() const
    {
        return m_publications;
    }
    // For the catalogue's own changes (an edit, an unpublish, a download's count); null when unknown.
    [[nodiscard]] FakePublication *editPublication(const QString &id)
    {
        return findPublication(id);
    }

private:
    [[nodiscard]] Json accountSummary(const QString &userId, bool withEmail) const;
    [[nodiscard]] Json publicationJson(const FakePublication &publication) const;
    [[nodiscard]] Json itemJson(const FakeModerationItem &item) const;
    [[nodiscard]] FakePublication *findPublication(const QString &id);
    [[nodiscard]] FakeModerationItem *findItem(FakeModerationItem::Kind kind, const QString &id);
    QString addItem(FakeModerationItem item);

    [[nodiscard]] Response stats() const;
    [[nodiscard]] Response queue(const FakeRequest &request, std::optional<FakeModerationItem::Kind> kind, const char *listKey) const;
    [[nodiscard]] Response decidePublication(const FakeRequest &request);
    [[nodiscard]] Response decideFlag(const FakeRequest &request);
    [[nodiscard]] Response decideReport(const FakeRequest &request, FakeModerationItem::Kind kind);

    FakeBackend &m_backend;
    QList<FakePublication> m_publications;
    QList<FakeModerationItem> m_items;
    int m_lastId = 0;
};

} // namespace bw::test
