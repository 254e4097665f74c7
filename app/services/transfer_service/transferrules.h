#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// The pure rules of the merge of a transfer bundle: how its values are read, which ids may be stored,
// how an added recipe is named beside the local ones, and which side of a row wins.
namespace bw::transfer {

// A time of the bundle: ISO-8601 text, or whole epoch milliseconds. Anything else (an unreadable text,
// a real, null) gives none.
[[nodiscard]] std::optional<QDateTime> parseDate(const Json &value);

// The integer part (toward zero) of a number; none for any other value.
[[nodiscard]] std::optional<qint64> truncatedInteger(const Json &value);

// A non-empty text without "/", "\" or "..": an id that can name a file or a request path of ours
// without leaving its folder.
[[nodiscard]] bool isPlainId(const Json &value);

// Whether a recipe entry can be planned at all: a text title, plain id and cookbook id, and each
// ingredient and step object with a text id naming it plainly.
[[nodiscard]] bool canBeStored(const Json &entry);

// The id a recipe had before any transfer renamed it: every "_transferred" ending (with or without
// "_" and a counter) taken off, as long as something stays in front of it.
[[nodiscard]] QString originalId(const QString &id);

// The id an added recipe gets: its own when free, else its base id with "_transferred", else with
// "_transferred_2", "_transferred_3" and so on. Taken are the local ids and those the merge claimed.
[[nodiscard]] QString placeBeside(const QString &id, const QSet<QString> &localIds, const QSet<QString> &claimed);

// The id of a child row (ingredient, step) of a recipe written under writtenId: unchanged when the
// recipe keeps its incoming id, else the new id, "_" and the child id without its old recipe prefix.
[[nodiscard]] QString childRowId(const QString &childId, const QString &incomingRecipeId, const QString &writtenId);

// The value when it is a photo path on the account server ("folder/name.jpg" of safe characters, no
// ".."), else none.
[[nodiscard]] std::optional<QString> cloudPhotoPath(const Json &value);

// When a row was made and last changed.
struct Stamps
{
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Never changed, or changed at most 5 seconds from its creation.
    [[nodiscard]] bool untouched() const;
};

// Whether an incoming row replaces the local row of its id: a default never replaces anything, a
// local default is always replaced, a changed row beats an untouched one, of two untouched rows the
// one made strictly earlier wins and of two changed rows the one changed strictly later.
[[nodiscard]] bool takesOver(const Stamps &local, const Stamps &incoming, bool localIsSeed, bool incomingIsSeed);

} // namespace bw::transfer
