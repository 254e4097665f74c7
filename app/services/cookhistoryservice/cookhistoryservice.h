#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

class Clock;
class Preferences;

// Recipe id to the local time it was last cooked to the end in cooking mode.
using CookHistory = QHash<QString, QDateTime>;

// The cook history in the preferences: one JSON object of recipe id to milliseconds since 1970 (UTC),
// newest first, at most maxEntries recipes. The store's own failures reach the caller.
class CookHistoryService
{
public:
    static constexpr QStringView preferenceKey = u"cook_history_v1";
    static constexpr int maxEntries = 600;

    // Stores now as the recipe's last cook, in place of an older one; the oldest beyond maxEntries go.
    static void recordCooked(Preferences &preferences, const Clock &clock, const QString &recipeId);
    [[nodiscard]] static CookHistory lastCooked(const Preferences &preferences);

    // The stored text read back. No text, an empty one, one that is not JSON or not an object: an empty
    // history. A member that is not a whole number of milliseconds within the range of times
    // (±8,640,000,000,000,000) is left out and the others kept, so one bad member never costs the rest.
    [[nodiscard]] static CookHistory decode(const std::optional<QString> &stored);
};

} // namespace bw
