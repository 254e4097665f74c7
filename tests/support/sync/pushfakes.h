#pragma once

#include "app/services/sync/synccollaboration.h"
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

// Recording fakes of the steps the own-data exchange asks of the rest of the engine, and a
// collaboration the test sets, for the tests of the push.
namespace bw::test {

// Records every page with the run start and the skip map it came with; answers the number of rows
// the page carries in the ten collections (as an apply that took every row would).
class RecordingPageApplier final : public sync::PageApplier
{
public:
    struct Applied
    {
        Json page;
        QDateTime runStart;
        sync::IdsByCollection skip;
    };

    [[nodiscard]] QCoro::Task<int> apply(Json page, QDateTime runStart, sync::IdsByCollection skip) override
    {
        int rows = 0;
        for (const QStringView collection : sync::collectionNames) {
            const auto found = page.find(collection.toString().toStdString());
            if (found != page.end() && found->is_array()) {
                rows += int(found->size());
            }
        }
        applied.append({ std::move(page), std::move(runStart), std::move(skip) });
        co_return rows;
    }

    QList<Applied> applied;
};

// Records the entries deleted elsewhere.
class RecordingDeletions final : public sync::RemoteDeletions
{
public:
    [[nodiscard]] QCoro::Task<> apply(QList<Json> entries) override
    {
        calls.append(std::move(entries));
        co_return;
    }

    QList<QList<Json>> calls;
};

// Records each conflict map and answers the next scripted count (0 when the script is done); an
// action given runs before it answers, as a re-keying changes the library.
class RecordingRekeying final : public sync::Rekeying
{
public:
    [[nodiscard]] QCoro::Task<int> resolve(QString userId, sync::IdsByCollection conflicts) override
    {
        calls.append({ std::move(userId), std::move(conflicts) });
        if (action) {
            action();
        }
        co_return counts.isEmpty() ? 0 : counts.takeFirst();
    }

    struct Call
    {
        QString userId;
        sync::IdsByCollection conflicts;
    };
    QList<Call> calls;
    QList<int> counts;
    std::function<void()> action;
};

// Answers whether photos are left, and counts its runs.
class ScriptedPhotoBackfill final : public sync::PhotoBackfill
{
public:
    [[nodiscard]] QCoro::Task<bool> run(QString) override
    {
        ++runs;
        co_return photosLeft;
    }

    bool photosLeft = false;
    int runs = 0;
};

// What others share with the account, as the test sets it.
class SetCollaboration final : public sync::SyncCollaboration
{
public:
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return cookbooks.contains(cookbookId);
    }
    [[nodiscard]] QSet<QString> collabCookbookIds() const override
    {
        return cookbooks;
    }
    [[nodiscard]] QSet<QString> collabListIds() const override
    {
        return QSet<QString>(listPermissions.keyBegin(), listPermissions.keyEnd());
    }
    [[nodiscard]] std::optional<QString> permissionFor(const QString &listId) const override
    {
        const auto found = listPermissions.constFind(listId);
        return found == listPermissions.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    [[nodiscard]] std::optional<QDateTime> deletionsSentUntil() const override
    {
        return sentUntil;
    }

    QSet<QString> cookbooks;
    QHash<QString, QString> listPermissions;
    std::optional<QDateTime> sentUntil;
};

} // namespace bw::test
