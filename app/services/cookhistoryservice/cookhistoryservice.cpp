/*
 * Keeps the time each recipe was last cooked as one JSON text in the preferences. Reading and
 * recording both go through decode, and recordCooked then rewrites the whole text, so members that
 * decode leaves out vanish from the store at the next recorded cook.
 */
#include "app/services/cookhistoryservice/cookhistoryservice.h"

#include "app/platform/clock.h"
#include "app/platform/preferences.h"
#include "app/utils/json.h"

#include <QList>

#include <algorithm>
#include <utility>

namespace bw {

namespace {

// The range of times that ECMAScript's Date and Dart's DateTime can represent.
constexpr qint64 maxRepresentableMillis = 8'640'000'000'000'000;

} // namespace

CookHistory CookHistoryService::decode(const std::optional<QString> &stored)
{
    CookHistory history;
    if (!stored || stored->isEmpty()) {
        return history;
    }
    const JsonParseResult parsed = parseJson(QStringView(*stored));
    if (!parsed.value || !parsed.value->is_object()) {
        return history;
    }
    for (const auto &[key, value] : parsed.value->items()) {
        qint64 millis = 0;
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                // Checked before the signed read, which would wrap a large value:
                // 18446744073709551615 would become -1 and pass the range check below.
                if (value.get<quint64>() > quint64(maxRepresentableMillis)) {
                    continue;
                }
            }
            millis = value.get<qint64>();
        } else {
            continue;
        }
        // Covers negative numbers, which are times before 1970 and valid down to the same
        // distance.
        if (millis > maxRepresentableMillis || millis < -maxRepresentableMillis) {
            continue;
        }
        history.insert(QString::fromStdString(key), QDateTime::fromMSecsSinceEpoch(millis));
    }
    return history;
}

CookHistory CookHistoryService::lastCooked(const Preferences &preferences)
{
    return decode(preferences.string(preferenceKey.toString()));
}

void CookHistoryService::recordCooked(Preferences &preferences, const Clock &clock, const QString &recipeId)
{
    const QString key = preferenceKey.toString();
    CookHistory history = decode(preferences.string(key));
    // insert replaces an existing time, so a recipe cooked again takes up one entry, not two.
    history.insert(recipeId, QDateTime::fromMSecsSinceEpoch(clock.nowMillis()));

    QList<std::pair<QString, qint64>> entries;
    entries.reserve(history.size());
    for (auto entry = history.cbegin(); entry != history.cend(); ++entry) {
        entries.append({ entry.key(), entry.value().toMSecsSinceEpoch() });
    }
    // Ties keep a fixed order (by id), so the same history is always written the same way.
    std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    // The list is sorted newest first, so cutting the end drops the oldest: of 601 entries the
    // last one goes.
    if (entries.size() > maxEntries) {
        entries.resize(maxEntries);
    }
    Json object = Json::object();
    for (const auto &[id, millis] : std::as_const(entries)) {
        object[id.toStdString()] = millis;
    }
    preferences.setString(key, toJsonText(object));
}

} // namespace bw
