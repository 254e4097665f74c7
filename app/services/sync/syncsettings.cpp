/*
 * Keeps the sync engine's marks in the preferences, for the per-account ones under names built by
 * key(). When the caller names no account, key() asks the sign-in callback, so the same call
 * reaches other marks after a change of account. Times are stored through isoUtc and read through
 * parseTime, foreign ids as JSON. No value is cached here, so each read goes to the preferences.
 */
#include "app/services/sync/syncsettings.h"

#include "app/platform/preferences.h"
#include "app/services/sync/synctime.h"
#include "app/utils/json.h"

#include <algorithm>

namespace bw::sync {

SyncSettings::SyncSettings(Preferences &preferences, std::function<QString()> signedInUser)
    : m_preferences(preferences), m_signedInUser(std::move(signedInUser))
{
}

QString SyncSettings::key(QStringView base, const std::optional<QString> &userId) const
{
    // An id passed in wins over the signed-in account, even an empty one, which gives the plain
    // key just as being signed out does. Base "sync_push_mark" with id "u1" gives
    // "sync_push_mark_u1".
    const QString id = userId ? *userId : (m_signedInUser ? m_signedInUser() : QString());
    if (id.isEmpty()) {
        return base.toString();
    }
    return base + u'_' + id;
}

std::optional<QDateTime> SyncSettings::readDate(QStringView base, const std::optional<QString> &userId) const
{
    const std::optional<QString> stored = m_preferences.string(key(base, userId));
    if (!stored) {
        return std::nullopt;
    }
    return parseTime(*stored);
}

void SyncSettings::saveDate(QStringView base, const std::optional<QString> &userId, const QDateTime &time)
{
    // An invalid time becomes empty text in isoUtc, which parseTime reads back as no time.
    m_preferences.setString(key(base, userId), isoUtc(time));
}

IdsByCollection SyncSettings::foreignIds(const std::optional<QString> &userId) const
{
    IdsByCollection ids;
    const std::optional<QString> stored = m_preferences.string(key(SyncKeys::foreignIds, userId));
    if (!stored) {
        return ids;
    }
    const JsonParseResult parsed = parseJson(QStringView(*stored));
    if (!parsed.value || !parsed.value->is_object()) {
        return ids;
    }
    for (const auto &[collection, members] : parsed.value->items()) {
        if (!members.is_array()) {
            continue;
        }
        // The set is created before its members are looked at, so a collection stored with an
        // empty array comes back as an empty set. A member that is no string is dropped without
        // losing the others.
        QSet<QString> &set = ids[QString::fromStdString(collection)];
        for (const Json &member : members) {
            if (member.is_string()) {
                set.insert(toQString(member));
            }
        }
    }
    return ids;
}

void SyncSettings::saveForeignIds(const std::optional<QString> &userId, const IdsByCollection &ids)
{
    // Sorted, so the same map is always stored as the same text.
    QStringList collections = ids.keys();
    std::sort(collections.begin(), collections.end());
    Json object = Json::object();
    for (const QString &collection : collections) {
        QStringList members(ids.value(collection).cbegin(), ids.value(collection).cend());
        std::sort(members.begin(), members.end());
        Json array = Json::array();
        for (const QString &member : members) {
            array.push_back(jsonString(member));
        }
        object[collection.toStdString()] = std::move(array);
    }
    m_preferences.setString(key(SyncKeys::foreignIds, userId), toJsonText(object));
}

std::optional<QDateTime> SyncSettings::lastSyncAt(const std::optional<QString> &userId)
{
    const QString plain = SyncKeys::lastSyncAt.toString();
    const QString own = key(SyncKeys::lastSyncAt, userId);
    std::optional<QString> stored = m_preferences.string(own);
    // Without an account both names are equal, and the move below would write the key and then
    // remove it, losing the mark.
    if (!stored && own != plain) {
        // A device that synchronised before marks were kept per account still holds the plain key:
        // it becomes this account's.
        stored = m_preferences.string(plain);
        if (stored) {
            // The first account to ask takes the plain mark; an account that asks later finds
            // none.
            m_preferences.setString(own, *stored);
            m_preferences.remove(plain);
        }
    }
    if (!stored) {
        return std::nullopt;
    }
    return parseTime(*stored);
}

bool SyncSettings::protocolV2(const QString &userId) const
{
    return m_preferences.boolean(key(SyncKeys::protocolV2, userId)).value_or(false);
}

void SyncSettings::forgetPosition()
{
    // The foreign ids and the plain push-all request are not in this list, so they survive.
    for (const QStringView base : { SyncKeys::lastSyncAt,
             SyncKeys::pushMark,
             SyncKeys::pushMarkServerTime,
             SyncKeys::familyCursor,
             SyncKeys::protocolV2,
             SyncKeys::collabCookbookMark,
             SyncKeys::serverTime,
             SyncKeys::serverTimeTakenAt,
             SyncKeys::pullAll }) {
        m_preferences.remove(key(base));
    }
    // If the plain mark stayed, the next lastSyncAt would move it to the account and bring the
    // forgotten position back.
    m_preferences.remove(SyncKeys::lastSyncAt.toString());
}

void SyncSettings::requestPushAll(const QDateTime &now)
{
    m_preferences.setString(SyncKeys::pushAll.toString(), isoUtc(now));
}

} // namespace bw::sync
