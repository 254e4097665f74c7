#pragma once

#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <map>
#include <optional>

namespace bw::test {

// One entry a test scripts into a push answer's "rejected" or "deletedElsewhere".
struct SyncEntry
{
    QString entity;
    QString id;

    friend bool operator==(const SyncEntry &, const SyncEntry &) = default;
};

// A row as the fake backend holds it.
struct StoredSyncRow
{
    QString collection;
    // The row object exactly as it was pushed (a recipe with its child lists).
    Json row;
    // Its "updatedAt" (else "createdAt", else 1970) moved onto the server clock by the push's skew.
    QDateTime updatedAt;
    // The server time of the row's last write; strictly increasing over all writes.
    QDateTime writtenAt;
};

// A deletion the server keeps, and sends in the pages of later pulls.
struct SyncTombstone
{
    QString entity;
    QString id;
    // The server time of the deletion, which is also its place in the change feed.
    QDateTime deletedAt;
    // What the deletion covers: its "deletedAt" moved onto the server clock by the push's skew (the
    // server time of the deletion when it came without one), or the moved update time of the row it
    // removed when that is later. A pushed update of the id that is not later than this is answered as
    // deleted elsewhere.
    QDateTime covers;

    friend bool operator==(const SyncTombstone &, const SyncTombstone &) = default;
};

// One write the server accepted, of a row or a deletion, in the account's history.
struct SyncHistoryEntry
{
    enum class Kind { Row, Deletion };

    Kind kind = Kind::Row;
    QString collection;
    QString id;
    // A row's update time, a deletion's "deletedAt", moved onto the server clock by the push's skew.
    QDateTime correctedAt;
    // The server time of the write; strictly increasing over all writes.
    QDateTime writtenAt;
    // The row as it was pushed; null for a deletion.
    Json row;
};

// The own-data exchange of the fake backend, per account:
//   POST /v1/sync/push   {lastSyncAt, clientTime, pull, <collections>..., deletions} -> 200 {conflicts,
//                        stale, rejected, deletedElsewhere} and, with "pull": true, the first pull page
//   GET  /v1/sync/pull?pageToken=<form-encoded token>  -> 200 the next page; 400 for a token it never gave
//                        this account
//
// A pushed row is taken when its update time, moved by the request's skew (the server clock at receipt
// minus "clientTime"), is later than the stored row's moved update time, or nothing is stored; else its
// id goes to "stale". An id of a global collection (cookbooks, recipes, shopping lists and their items,
// meal plans) that another account holds goes to "conflicts" instead; the small tables are kept per
// account and never collide. A deletion entry removes the account's own row (never another account's)
// and leaves a tombstone. A pushed row of a deleted id is answered in "deletedElsewhere" (with the
// deletion's time) and not stored when its moved update time is not later than what the tombstone
// covers, so an older copy of a deleted row never comes back; a later one is a new write and drops the
// tombstone. The answer always carries the four
// members, "conflicts" and "stale" as objects of the collections that have ids. A body that is not an
// object, a time that is none, a collection that is no array, a row without a text id or a deletion
// of an unknown entity answers 400 {"error": ...} and changes nothing.
//
// Every write, of a row or a tombstone, gets the next server time, at least 1 ms after the one before
// (the server clock may stand still in a test), so a time names one place in an account's change feed.
// A page holds the feed's next entries after the request's "lastSyncAt" (all of it when null, the
// tombstones included), at most pageSize of them, rows and deletions counted alike, in the order they
// were written, and its "cursor" is the time of its last entry (of an empty page, a time after every
// write so far): a pull from any page's cursor continues right after that page. Its "pageToken" does the same for the GET, and stays valid, so a page fetched
// again answers as before (with what was written since).
//
// Reordered pages: once asked, the next page that has another page after it answers with that later
// page's entries and the later page's own cursor, and its token leads to the page it passed over (with
// that page's cursor), whose token in turn leads on after both; a pull that follows the tokens gets
// every entry, two of its pages in the other order.
//
// The test's scripts of "rejected" and "deletedElsewhere" are answered by the account's next push only
// (and gone then), as a server answers a refusal once; a rejected row of that push is not taken.
// "deletedElsewhere" is the answer alone: it changes nothing stored.
class SyncRoutes
{
public:
    static constexpr int DefaultPageSize = 500;

    explicit SyncRoutes(FakeBackend &backend);

    // The most entries of a page, from the next page on.
    void setPageSize(int entries);
    void scriptRejected(const QString &userId, QList<SyncEntry> entries);
    void scriptDeletedElsewhere(const QString &userId, QList<SyncEntry> entries);
    // The next page tokens handed out, in turn, before the fake's own again (which hold blanks and
    // "+" as well).
    void scriptPageTokens(QStringList tokens);
    // True: the next page that has another after it is answered after that other (see above); once,
    // until asked again. False takes back a request not yet used.
    void reorderNextPages(bool reorder = true);

    // Stores the row for the account as another device's push would with no clock skew, whatever is
    // stored already (another account's row of a global id included: it becomes this account's).
    void putRow(const QString &userId, QStringView collection, const Json &row);
    // Removes the account's row and records the tombstone, as another device's deletion would; it
    // covers the removed row and, when given, the deletion time (with no clock skew).
    void putDeletion(const QString &userId, QStringView collection, const QString &id, const std::optional<QDateTime> &deletedAt = std::nullopt);

    [[nodiscard]] std::optional<StoredSyncRow> row(const QString &userId, QStringView collection, const QString &id) const;
    // The account's rows of the collection, in the order they were written.
    [[nodiscard]] QList<StoredSyncRow> rows(const QString &userId, QStringView collection) const;
    // The account's tombstones, in the order they were written.
    [[nodiscard]] QList<SyncTombstone> tombstones(const QString &userId) const;
    // Pull pages served so far, those in push answers included.
    [[nodiscard]] int pagesServed() const;
    // Pages answered in another order so far (a later page served before the one it passed over).
    [[nodiscard]] int pagesReordered() const;
    // Every write of the account the server accepted, rows and deletions, putRow() and putDeletion()
    // included, in the order they were written (nothing is ever taken out: a row written again is
    // there twice). For the checks of what a device must hold after it has synced.
    [[nodiscard]] QList<SyncHistoryEntry> history(const QString &userId) const;
    // False: the history keeps from now on no rows, only what was written when, for long runs.
    void keepHistoryRows(bool keep);

private:
    // One place of an account's change feed.
    struct FeedEntry
    {
        bool tombstone = false;
        QString collection;
        QString id;
    };
    // A row kept as its compressed JSON text, a small part of the parsed tree's size, so that the first
    // push of a large library stays small in a process that measures its own memory.
    struct HeldRow
    {
        QByteArray json;
        QDateTime updatedAt;
        QDateTime writtenAt;
    };
    struct HeldHistory
    {
        SyncHistoryEntry::Kind kind;
        QString collection;
        QString id;
        QDateTime correctedAt;
        QDateTime writtenAt;
        // Compressed JSON text, empty for a deletion.
        QByteArray row;
    };
    struct Account
    {
        // Collection -> id -> row.
        QHash<QString, QHash<QString, HeldRow>> rows;
        // Collection -> id -> tombstone.
        QHash<QString, QHash<QString, SyncTombstone>> tombstones;
        // Write time in milliseconds since 1970 -> what was written then.
        std::map<qint64, FeedEntry> feed;
        QList<SyncEntry> rejected;
        QList<SyncEntry> deletedElsewhere;
        QList<HeldHistory> history;
    };
    struct PageToken
    {
        QString userId;
        qint64 afterMs = 0;
        // A page passed over by a reorder: it ends at its own last entry, and the next page starts
        // after resumeMs, the end of the page served in its place.
        std::optional<qint64> untilMs;
        std::optional<qint64> resumeMs;
    };

    [[nodiscard]] Response push(const FakeRequest &request);
    [[nodiscard]] Response pull(const FakeRequest &request);
    // The page of the feed after the time (the whole feed without one), with its members appended to
    // the object in the order of the wire format.
    void appendPage(Json &answer, const QString &userId, std::optional<qint64> afterMs, const QDateTime &now, const PageToken *passedOver = nullptr);
    [[nodiscard]] QString nextToken(const QString &userId);

    [[nodiscard]] qint64 nextWriteTime(const QDateTime &now);
    void writeRow(const QString &userId, const QString &collection, const QString &id, const Json &row, const QDateTime &updatedAt, qint64 writtenMs);
    void writeDeletion(const QString &userId, const QString &collection, const QString &id, const QDateTime &deletedAt, qint64 writtenMs);
    [[nodiscard]] static StoredSyncRow stored(const QString &collection, const HeldRow &row);
    // Takes the row's or the tombstone's place out of the feed, before a new write of it.
    static void forgetPlace(Account &account, const QString &collection, const QString &id);
    void forget(const QString &userId);

    FakeBackend &m_backend;
    int m_pageSize = DefaultPageSize;
    QHash<QString, Account> m_accounts;
    // Global collection -> id -> the account that holds it.
    QHash<QString, QHash<QString, QString>> m_owners;
    QHash<QString, PageToken> m_tokens;
    QStringList m_scriptedTokens;
    // The latest time handed out, as a write time or a cursor; every later write comes after it.
    qint64 m_lastTimeMs = 0;
    // The "serverTime" of the last page given.
    qint64 m_lastServerTimeMs = 0;
    int m_pagesServed = 0;
    quint64 m_tokensMade = 0;
    bool m_keepsHistoryRows = true;
    bool m_reorderNextPages = false;
    int m_pagesReordered = 0;
};

} // namespace bw::test
