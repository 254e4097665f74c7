#include "app/services/community/publish/publishrecords.h"

#include "app/platform/preferences.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::community {

namespace {

constexpr QStringView sentEverything = u"*";

void logRecordFailure(QStringView operation, const QString &error)
{
    diag(u"Community", operation % u": "_s % error);
}

// Hears the end of a write the records do not wait for: a store whose file could not be saved puts the
// old values back, and the operation's line says so.
QCoro::Task<> reportFailedWrite(QCoro::Task<> storing, QString operation)
{
    try {
        co_await std::move(storing);
    } catch (...) {
        logRecordFailure(operation, exceptionText(std::current_exception()));
    }
}

void storeRecords(Preferences &preferences, QList<PreferenceWrite> writes, QStringView operation)
{
    // The values are in the store when setValues returns; only the file's save comes later.
    reportFailedWrite(preferences.setValues(std::move(writes)), operation.toString());
}

void storeMap(Preferences &preferences, const QString &key, const Json &map, QStringView operation)
{
    storeRecords(preferences, { PreferenceWrite { key, toJsonText(map) } }, operation);
}

// What is wrong with a stored value that should be a JSON object, or nothing when it is one (or
// absent: then the map is empty).
struct StoredObject
{
    Json map = Json::object();
    std::optional<QString> fault;
    std::optional<PreferenceValue> raw;
};

StoredObject readStored(const Preferences &preferences, const QString &key)
{
    StoredObject stored;
    stored.raw = preferences.value(key);
    if (!stored.raw) {
        return stored;
    }
    const QString *text = std::get_if<QString>(&*stored.raw);
    if (!text) {
        stored.fault = key % u" is not text"_s;
        return stored;
    }
    JsonParseResult parsed = parseJson(QStringView(*text));
    if (!parsed.value) {
        stored.fault = key % u" is no JSON: "_s % parsed.error;
    } else if (!parsed.value->is_object()) {
        stored.fault = key % u" is no JSON object"_s;
    } else {
        stored.map = std::move(*parsed.value);
    }
    return stored;
}

// The map a read answers from: none when the stored value cannot be read, with the operation's line.
std::optional<Json> readMap(const Preferences &preferences, const QString &key, QStringView operation)
{
    StoredObject stored = readStored(preferences, key);
    if (stored.fault) {
        logRecordFailure(operation, *stored.fault);
        return std::nullopt;
    }
    return std::move(stored.map);
}

// The map a change starts from. A stored value that cannot be read is set aside under the key with
// ".damaged" appended, unless an earlier one already is, and the change starts from an empty map: one
// damaged value must not stop every later record. The writes that set it aside go into `writes`, to
// be stored in one step with the new map.
Json mapToChange(const Preferences &preferences, const QString &key, QStringView operation, QList<PreferenceWrite> &writes)
{
    StoredObject stored = readStored(preferences, key);
    if (!stored.fault) {
        return std::move(stored.map);
    }
    const QString aside = key + u".damaged"_s;
    if (preferences.contains(aside)) {
        logRecordFailure(operation, *stored.fault % u"; starting afresh, "_s % aside % u" already holds an earlier value"_s);
    } else {
        logRecordFailure(operation, *stored.fault % u"; its value is kept under "_s % aside % u" and the map starts afresh"_s);
        writes.append(PreferenceWrite { aside, std::move(*stored.raw) });
    }
    return Json::object();
}

void changeMap(Preferences &preferences, const QString &key, QStringView operation, const std::function<void(Json &)> &change)
{
    QList<PreferenceWrite> writes;
    Json map = mapToChange(preferences, key, operation, writes);
    change(map);
    writes.append(PreferenceWrite { key, toJsonText(map) });
    storeRecords(preferences, std::move(writes), operation);
}

std::optional<QString> nonEmptyTextAt(const Json &object, const QString &key)
{
    std::optional<QString> text = stringAt(object, key.toStdString());
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    return text;
}

QStringList textElements(const Json &value)
{
    QStringList texts;
    if (value.is_array()) {
        for (const Json &item : value) {
            if (item.is_string()) {
                texts.append(toQString(item));
            }
        }
    }
    return texts;
}

Json textArray(const QStringList &texts)
{
    Json array = Json::array();
    for (const QString &text : texts) {
        array.push_back(jsonString(text));
    }
    return array;
}

// A number as whole units, cut toward zero and held within qint64.
qint64 wholeUnits(const Json &number)
{
    if (number.is_number_integer()) {
        return number.is_number_unsigned() ? qint64(std::min<quint64>(number.get<quint64>(), quint64(std::numeric_limits<qint64>::max())))
                                           : number.get<qint64>();
    }
    const double value = std::trunc(number.get<double>());
    if (!std::isfinite(value)) {
        return 0;
    }
    return qint64(std::clamp(value, double(std::numeric_limits<qint64>::min()), 9.2e18));
}

const char *jsonKindName(const Json &value)
{
    return value.type_name();
}

} // namespace

Json PublishSnapshot::toJson() const
{
    Json object = Json::object();
    object["h"] = jsonString(contentHash);
    if (sourceName) {
        object["n"] = jsonString(*sourceName);
    }
    object["img"] = includePhotos;
    if (includeNotes) {
        object["nt"] = true;
    }
    if (!offeredSubRecipeIds.isEmpty()) {
        object["o"] = textArray(offeredSubRecipeIds);
    }
    if (!includedSubRecipeIds.isEmpty()) {
        object["x"] = textArray(includedSubRecipeIds);
    }
    object["t"] = savedAt;
    return object;
}

std::optional<PublishSnapshot> PublishSnapshot::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    const std::optional<QString> hash = stringAt(value, "h");
    if (!hash || hash->isEmpty()) {
        return std::nullopt;
    }
    PublishSnapshot snapshot;
    snapshot.contentHash = *hash;
    if (const Json &name = memberOrNull(value, "n"); !name.is_null()) {
        if (!name.is_string()) {
            throw CommunityReadError(std::string("n: expected text, found ") + jsonKindName(name));
        }
        snapshot.sourceName = toQString(name);
    }
    if (const Json &photos = memberOrNull(value, "img"); !photos.is_null()) {
        if (!photos.is_boolean()) {
            throw CommunityReadError(std::string("img: expected a boolean, found ") + jsonKindName(photos));
        }
        snapshot.includePhotos = photos.get<bool>();
    }
    snapshot.includeNotes = memberOrNull(value, "nt") == Json(true);
    snapshot.offeredSubRecipeIds = textElements(memberOrNull(value, "o"));
    snapshot.includedSubRecipeIds = textElements(memberOrNull(value, "x"));
    if (const Json &saved = memberOrNull(value, "t"); !saved.is_null()) {
        if (!saved.is_number()) {
            throw CommunityReadError(std::string("t: expected a number, found ") + jsonKindName(saved));
        }
        snapshot.savedAt = wholeUnits(saved);
    }
    return snapshot;
}

PublishRecords::PublishRecords(Preferences &preferences, UuidSource uuids) : m_preferences(preferences), m_uuids(std::move(uuids))
{
}

void PublishRecords::saveSnapshot(const QString &publicationId, const PublishSnapshot &snapshot)
{
    if (publicationId.isEmpty()) {
        return;
    }
    changeMap(
        m_preferences, QString::fromLatin1(snapshotsKey), u"PublishSnapshot.save", [&](Json &map) { map[publicationId.toStdString()] = snapshot.toJson(); });
}

std::optional<PublishSnapshot> PublishRecords::lookupSnapshot(const QString &publicationId)
{
    constexpr QStringView operation = u"PublishSnapshot.lookup";
    const std::optional<Json> map = readMap(m_preferences, QString::fromLatin1(snapshotsKey), operation);
    if (!map) {
        return std::nullopt;
    }
    const auto entry = map->find(publicationId.toStdString());
    if (entry == map->end()) {
        return std::nullopt;
    }
    try {
        return PublishSnapshot::fromJson(*entry);
    } catch (const CommunityReadError &error) {
        logRecordFailure(operation, publicationId % u": "_s % QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void PublishRecords::removeSnapshot(const QString &publicationId)
{
    const QString key = QString::fromLatin1(snapshotsKey);
    std::optional<Json> map = readMap(m_preferences, key, u"PublishSnapshot.remove");
    if (map && map->erase(publicationId.toStdString()) > 0) {
        storeMap(m_preferences, key, *map, u"PublishSnapshot.remove");
    }
}

PublishKey PublishRecords::publishKeyForContent(const QString &sourceKey, const QString &sendHash)
{
    constexpr QStringView operation = u"publishKeyForContent";
    const QString keysName = QString::fromLatin1(keysKey);
    const QString sentName = QString::fromLatin1(keySentKey);
    QList<PreferenceWrite> writes;
    Json keys = mapToChange(m_preferences, keysName, operation, writes);
    Json sent = mapToChange(m_preferences, sentName, operation, writes);
    const std::string entry = sourceKey.toStdString();

    // The stored key wins; the one held here stands in when the store lost it (a write that failed).
    std::optional<QString> key = nonEmptyTextAt(keys, sourceKey);
    std::optional<QString> sentHash;
    bool keyStored = key.has_value();
    if (key) {
        sentHash = stringAt(sent, entry);
    } else if (const auto held = m_heldKeys.constFind(sourceKey); held != m_heldKeys.cend()) {
        key = held->key;
        sentHash = held->sentHash;
    }

    if (!key) {
        const QString made = m_uuids().toString(QUuid::WithoutBraces);
        m_heldKeys.insert(sourceKey, HeldKey { made, sendHash });
        keys[entry] = jsonString(made);
        sent[entry] = jsonString(sendHash);
        writes.append(PreferenceWrite { keysName, toJsonText(keys) });
        writes.append(PreferenceWrite { sentName, toJsonText(sent) });
        storeRecords(m_preferences, std::move(writes), operation);
        return { made, true };
    }

    const bool sameContent = sentHash == sendHash;
    const QString recorded = sameContent || sentHash == sentEverything ? sentHash.value_or(QString()) : sentEverything.toString();
    m_heldKeys.insert(sourceKey, HeldKey { *key, recorded });
    if (!keyStored) {
        keys[entry] = jsonString(*key);
        writes.append(PreferenceWrite { keysName, toJsonText(keys) });
    }
    if (!keyStored || recorded != sentHash) {
        sent[entry] = jsonString(recorded);
        writes.append(PreferenceWrite { sentName, toJsonText(sent) });
    }
    if (!writes.isEmpty()) {
        storeRecords(m_preferences, std::move(writes), operation);
    }
    return { *key, sameContent };
}

void PublishRecords::clearPublishKey(const QString &sourceKey)
{
    constexpr QStringView operation = u"clearPublishKey";
    m_heldKeys.remove(sourceKey);
    const QString keysName = QString::fromLatin1(keysKey);
    if (!m_preferences.contains(keysName)) {
        return;
    }
    for (const QString &name : { keysName, QString::fromLatin1(keySentKey) }) {
        std::optional<Json> map = readMap(m_preferences, name, operation);
        if (map && map->erase(sourceKey.toStdString()) > 0) {
            storeMap(m_preferences, name, *map, operation);
        }
    }
}

void PublishRecords::recordPublishSource(const QString &publicationId, const QString &kind, const QString &sourceId)
{
    if (publicationId.isEmpty() || sourceId.isEmpty()) {
        return;
    }
    changeMap(m_preferences, QString::fromLatin1(sourcesKey), u"recordPublishSource", [&](Json &map) {
        map[publicationId.toStdString()] = Json { { "kind", jsonString(kind) }, { "sourceId", jsonString(sourceId) } };
    });
}

std::optional<PublishSource> PublishRecords::lookupPublishSource(const QString &publicationId)
{
    const std::optional<Json> map = readMap(m_preferences, QString::fromLatin1(sourcesKey), u"lookupPublishSource");
    if (!map) {
        return std::nullopt;
    }
    const Json &entry = memberOrNull(*map, publicationId.toStdString());
    const std::optional<QString> kind = stringAt(entry, "kind");
    const std::optional<QString> sourceId = stringAt(entry, "sourceId");
    if (!kind || !sourceId || sourceId->isEmpty()) {
        return std::nullopt;
    }
    return PublishSource { *kind, *sourceId };
}

void PublishRecords::removePublishSource(const QString &publicationId)
{
    constexpr QStringView operation = u"removePublishSource";
    const QString key = QString::fromLatin1(sourcesKey);
    std::optional<Json> map = readMap(m_preferences, key, operation);
    if (map && map->erase(publicationId.toStdString()) > 0) {
        storeMap(m_preferences, key, *map, operation);
    }
    removeSnapshot(publicationId);
    removePublishedPhotos(publicationId);
}

QStringList PublishRecords::publishSourceCookbookIds()
{
    const std::optional<Json> map = readMap(m_preferences, QString::fromLatin1(sourcesKey), u"publishSourceCookbookIds");
    QStringList ids;
    if (!map) {
        return ids;
    }
    for (const auto &[publicationId, source] : map->items()) {
        const std::optional<QString> sourceId = stringAt(source, "sourceId");
        if (stringAt(source, "kind") == u"cookbook"_s && sourceId && !sourceId->isEmpty() && !ids.contains(*sourceId)) {
            ids.append(*sourceId);
        }
    }
    return ids;
}

PhotoRecords PublishRecords::loadPublishedPhotos(const QString &publicationId)
{
    constexpr QStringView operation = u"PublishedPhotos.load";
    PhotoRecords photos;
    const std::optional<Json> map = readMap(m_preferences, QString::fromLatin1(publishedPhotosPrefix) + publicationId, operation);
    if (!map) {
        return photos;
    }
    for (const auto &[uploadKey, record] : map->items()) {
        const std::optional<QString> serverPath = nonEmptyTextAt(record, u"p"_s);
        if (!record.is_object() || !serverPath) {
            continue;
        }
        qint64 bytes = 0;
        if (const Json &size = memberOrNull(record, "b"); !size.is_null()) {
            if (!size.is_number()) {
                // What follows is not trusted either: the entries read so far are the answer.
                logRecordFailure(operation, QString::fromStdString(uploadKey) % u": b: expected a number, found "_s % QString::fromLatin1(jsonKindName(size)));
                break;
            }
            bytes = wholeUnits(size);
        }
        photos.insert(QString::fromStdString(uploadKey), PhotoRecord { bytes, *serverPath });
    }
    return photos;
}

void PublishRecords::savePublishedPhotos(const QString &publicationId, const PhotoRecords &photos)
{
    if (publicationId.isEmpty()) {
        return;
    }
    const QString key = QString::fromLatin1(publishedPhotosPrefix) + publicationId;
    if (photos.isEmpty()) {
        m_preferences.remove(key);
        return;
    }
    // In key order, so the same photos always give the same text.
    QStringList uploadKeys = photos.keys();
    std::sort(uploadKeys.begin(), uploadKeys.end());
    Json map = Json::object();
    for (const QString &uploadKey : std::as_const(uploadKeys)) {
        const PhotoRecord &record = photos[uploadKey];
        map[uploadKey.toStdString()] = Json { { "p", jsonString(record.serverPath) }, { "b", record.bytes } };
    }
    storeMap(m_preferences, key, map, u"PublishedPhotos.save");
}

void PublishRecords::removePublishedPhotos(const QString &publicationId)
{
    m_preferences.remove(QString::fromLatin1(publishedPhotosPrefix) + publicationId);
}

} // namespace bw::community
