#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tablestatements.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace bw {

// One pending deletion as handed to the sync.
struct JournalEntry
{
    QString entity;
    QString entityId;
    // When the row was removed, as a local time (the journal keeps milliseconds).
    QDateTime deletedAt;
    // For a removed shopping-list item, the id of its list.
    std::optional<QString> parentId;

    friend bool operator==(const JournalEntry &, const JournalEntry &) = default;
};

// The entity names under which the journal records rows: the sync's collection names.
struct JournalEntity
{
    static constexpr QStringView recipes = u"recipes";
    static constexpr QStringView cookbooks = u"cookbooks";
    static constexpr QStringView customCategories = u"customCategories";
    static constexpr QStringView customCourses = u"customCourses";
    static constexpr QStringView tags = u"tags";
    static constexpr QStringView shoppingCategories = u"shoppingCategories";
    static constexpr QStringView shoppingLists = u"shoppingLists";
    static constexpr QStringView shoppingListItems = u"shoppingListItems";
    static constexpr QStringView mealPlans = u"mealPlans";
    // The tag set of one recipe, keyed by recipe id.
    static constexpr QStringView recipeTags = u"recipeTags";
};

// The exchanges that send this library's changes, under the names their marks are kept by.
struct SentMark
{
    // The account's own sync: every synchronised collection.
    static constexpr QStringView ownRows = u"ownRows";
    // The exchange of collaborative shopping lists: lists, their items and the items' removals.
    static constexpr QStringView sharedLists = u"sharedLists";
};

// What the row timestamps cannot tell the cloud sync: rows removed on this device (tombstones) and
// rows of tables without an update time that changed (touched rows). Two plain tables beside the
// typed ones, in milliseconds. Data access code writes to the journal in the same job (and
// transaction) as its change; inside the remote-apply scope of a job nothing is journaled, so a
// change the sync applies from the server is never sent back as a local one.
class SyncJournal
{
public:
    SyncJournal() = delete;

    // Creates both tables when missing and drops tombstones older than 180 days (every open runs it).
    static void ensureTables(Executor &executor);

    // Records the removal of the rows; all ids of one call get the same time, and a removed row is no
    // longer reported as touched. parents gives the list id of removed shopping-list items.
    static void recordDeletions(Executor &executor, QStringView entity, const QStringList &ids, const QHash<QString, QString> &parents = {});
    static void recordDeletion(Executor &executor, QStringView entity, const QString &id, const std::optional<QString> &parentId = std::nullopt);
    // Takes back the tombstones of rows that an undo brought back, so the sync does not remove them on
    // the server. Inside the remote-apply scope it does nothing, as the recording does.
    static void withdrawDeletions(Executor &executor, QStringView entity, const QStringList &ids);

    // Records that the row changed now.
    static void touch(Executor &executor, QStringView entity, const QString &id);
    // Records that the rows changed now, inside the remote-apply scope too: for a change the apply
    // makes on this device's behalf, which the next push sends as this device's own.
    static void touchAsOwnEdit(Executor &executor, QStringView entity, const QStringList &ids);
    // The touched rows of the entity: row id to the time of its last change.
    [[nodiscard]] static QHash<QString, QDateTime> touched(Executor &executor, QStringView entity);
    // Forgets the touched tag sets of the recipes that were not touched after upTo (now when absent).
    static void untouch(Executor &executor, const QStringList &recipeIds, const std::optional<QDateTime> &upTo = std::nullopt);

    // Whether the row's removal here waits to be sent.
    [[nodiscard]] static bool hasDeletion(Executor &executor, QStringView entity, const QString &id);
    // Every tombstone, in no particular order.
    [[nodiscard]] static QList<JournalEntry> pendingDeletions(Executor &executor);

    // The marks a send read, as it read them.
    struct SentMarks
    {
        QList<JournalEntry> deletions;
        // Entity to id to its touched time.
        QHash<QString, QHash<QString, QDateTime>> touched;
    };

    // After a send up to cutoff: drops the tombstones before it, except those of items of the kept
    // lists that are newer than keepAfter (all of them when keepAfter is absent); drops the touched
    // rows before it, except the recipes' tag sets, which only untouch removes. A mark stamped in the
    // cutoff's own millisecond goes only when sent holds it as it stands: one made while the send ran,
    // on a clock that has not moved since it began, carries that time too and stays for the next.
    static void acknowledge(Executor &executor,
        const QDateTime &cutoff,
        const QSet<QString> &keptLists = {},
        const std::optional<QDateTime> &keepAfter = std::nullopt,
        const SentMarks &sent = {});

    // Moves the entity's tombstone and touched row from the old id to the new one, replacing any
    // that the new id had.
    static void rekey(Executor &executor, QStringView entity, const QString &oldId, const QString &newId);

    // Records that the exchange has sent every change stamped before upTo, as its push mark says; a
    // later call replaces the time, an earlier one too (a clock set back was settled by the exchange).
    static void markSent(Executor &executor, QStringView exchange, const QDateTime &upTo);
    // The time the exchange last recorded with markSent; none before its first.
    [[nodiscard]] static std::optional<QDateTime> sentMark(Executor &executor, QStringView exchange);
    // The earliest time, in milliseconds, at which a change made now to a row of the entity is still
    // sent: just after the latest mark of an exchange that sends the entity; none without a mark. A
    // clock set back after a send and forward again before the next would otherwise stamp an edit
    // made meanwhile before the mark, where no exchange looks for it.
    [[nodiscard]] static std::optional<qint64> stampFloor(Executor &executor, QStringView entity);
    // Moves the update time the values give a row of the table to the entity's stamp floor, when it
    // is the clock's present time and before the floor. Outside the remote-apply scope only: a row
    // written from the server keeps the stamp it was given.
    static void keepStampAfterSent(Executor &executor, const TableInfo &table, ColumnValues &values);

    // Empties the tables, the marks too.
    static void clear(Executor &executor);

    // Runs action(executor) inside the remote-apply scope of this job only.
    template<typename Action>
    static std::invoke_result_t<Action &, Executor &> applyingRemote(Executor &executor, Action &&action)
    {
        return executor.withApplyingRemote(std::forward<Action>(action));
    }

    // Runs action(executor) as a job of its own inside the remote-apply scope: a job that runs
    // beside it (a deletion the user makes meanwhile) is journaled as usual.
    template<typename Action>
    static auto applyingRemote(AppDatabase &database, Action action)
    {
        return database.run(std::move(action), JobOptions { .applyingRemote = true });
    }

    // Runs action(executor) as a job of its own (or one transaction) of the sync's bookkeeping: its
    // writes are journaled as ever, but none of them is a local change (see JobContext), so a run's
    // new stamps, moved ids and server paths never start another run.
    template<typename Action>
    static auto keepingBooks(AppDatabase &database, Action action)
    {
        return database.run(std::move(action), JobOptions { .syncBookkeeping = true });
    }
    template<typename Action>
    static auto keepingBooksInTransaction(AppDatabase &database, Action action)
    {
        return database.run(std::move(action), JobOptions { .transaction = true, .syncBookkeeping = true });
    }
};

} // namespace bw

Q_DECLARE_TYPEINFO(bw::JournalEntry, Q_RELOCATABLE_TYPE);
