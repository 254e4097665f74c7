#pragma once

#include "app/services/sync/synctypes.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace bw {
class Preferences;
}

// The sync engine's preference keys, per account: the base key, "_" and the user id; the plain base
// key when no account is signed in.
namespace bw::sync {

struct SyncKeys
{
    static constexpr QStringView lastSyncAt = u"sync_last_sync_at";
    static constexpr QStringView pushMark = u"sync_push_mark";
    // The push mark on the server's clock: the mark moved by the skew the server took for the
    // exchange's last request. Against the skew a later request shows, it tells how far this
    // device's clock jumped since.
    static constexpr QStringView pushMarkServerTime = u"sync_push_mark_server_time";
    static constexpr QStringView protocolV2 = u"sync_protocol_v2";
    // Plain: a request that the next exchange push every row.
    static constexpr QStringView pushAll = u"sync_push_all";
    // A request that the next exchange pull from nothing instead of the cursor.
    static constexpr QStringView pullAll = u"sync_pull_all";
    static constexpr QStringView familyCursor = u"sync_family_cursor";
    static constexpr QStringView collabCookbookMark = u"sync_collab_cookbook_mark";
    static constexpr QStringView foreignIds = u"sync_foreign_ids";
    // The latest server time of an answer the exchange took: an answer stamped no later is one given
    // before.
    static constexpr QStringView serverTime = u"sync_server_time";
    // This device's time when it took that answer.
    static constexpr QStringView serverTimeTakenAt = u"sync_server_time_taken_at";
};

// The per-account marks of the sync, over the typed preferences. signedInUser answers the signed-in
// account's id, empty when signed out.
class SyncSettings
{
public:
    SyncSettings(Preferences &preferences, std::function<QString()> signedInUser);

    [[nodiscard]] Preferences &preferences() const
    {
        return m_preferences;
    }

    // base + "_" + the user id (the signed-in account's when none is given); the base alone without one.
    [[nodiscard]] QString key(QStringView base, const std::optional<QString> &userId = std::nullopt) const;
    // The stored text read as a time (parseTime); nothing when absent or unreadable.
    [[nodiscard]] std::optional<QDateTime> readDate(QStringView base, const std::optional<QString> &userId) const;
    // Stores the time as isoUtc text.
    void saveDate(QStringView base, const std::optional<QString> &userId, const QDateTime &time);
    // Collection name to the ids of local rows of other accounts; empty when absent or unreadable.
    [[nodiscard]] IdsByCollection foreignIds(const std::optional<QString> &userId) const;
    // Stores the map as a JSON object of collection name to an array of ids.
    void saveForeignIds(const std::optional<QString> &userId, const IdsByCollection &ids);

    // The last successful exchange's cursor; a plain "sync_last_sync_at" left from before accounts is
    // moved to the account's key on the first read.
    [[nodiscard]] std::optional<QDateTime> lastSyncAt(const std::optional<QString> &userId = std::nullopt);
    // The per-account "sync_protocol_v2" flag.
    [[nodiscard]] bool protocolV2(const QString &userId) const;
    // Removes the nine per-account keys of the signed-in account (the plain ones when none is) and the
    // plain "sync_last_sync_at".
    void forgetPosition();
    // Stores now under the plain "sync_push_all".
    void requestPushAll(const QDateTime &now);

private:
    Preferences &m_preferences;
    std::function<QString()> m_signedInUser;
};

} // namespace bw::sync
