#pragma once

#include "app/services/pantry/insertionordered.h"
#include "app/utils/jsonfwd.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// The pantry's outside forms: the document that sync, backup and device transfer exchange, and the
// texts it keeps in the preferences. Every reader here is a pure function, linear in its input, that
// takes what comes from another device, a backup file or an older version as untrusted.
namespace bw::pantry {

// The longest name the pantry keeps, in UTF-16 units: any document it writes it can read again.
inline constexpr qsizetype maxPantryNameLength = 200;
// The most items, and the most basics, that a document may hold; a larger one is refused whole.
inline constexpr qsizetype maxPantryDocumentEntries = 50'000;
// The range of times, in milliseconds either side of 1970, that an added time is clamped into.
inline constexpr qint64 maxPantryTime = 8'640'000'000'000'000;

// A name as the pantry keeps and compares it: lower-cased (the same in every locale), trimmed of white
// space and byte-order marks, and cut to maxPantryNameLength units without parting a surrogate pair.
// Inner spaces, punctuation and plurals stay. Empty for a name of only blanks.
[[nodiscard]] QString normalizePantryName(QStringView name);

// A number read as an added time: clamped into ±maxPantryTime (a value that is not a number at all
// gives 0), then truncated to whole milliseconds.
[[nodiscard]] qint64 pantryTimeOf(double milliseconds);

struct PantryItemDetails
{
    // Milliseconds since 1970 (UTC): when the item was added, last kept, frozen or thawed.
    qint64 added = 0;
    bool frozen = false;

    friend bool operator==(const PantryItemDetails &, const PantryItemDetails &) = default;
};

// Item name to its details, in the order the names first came.
using PantryItemInfo = InsertionOrderedMap<PantryItemDetails>;

// A document as read: its items in document order (a name given twice keeps the later details in the
// place of the first) and its basics.
struct PantryDocument
{
    PantryItemInfo items;
    InsertionOrderedSet basics;
};

enum class PantryDocumentCheck {
    // Malformed parts count as empty: "items" or "basics" missing or not a list gives none of them.
    Lenient,
    // The document must say what it holds: "items" and "basics" must both be lists.
    Whole,
};

struct PantryDocumentReading
{
    // Nothing when the document is refused.
    std::optional<PantryDocument> document;
    // Why it was refused, for a diagnostic line.
    QString fault;
};

// Reads a document. A value that is not an object, one with more than maxPantryDocumentEntries items
// or basics, and under Whole one whose "items" or "basics" is missing or not a list, is refused. Inside
// a document read, an item that is not an object or whose "name" is not text is skipped, as are names
// and basics that are empty once normalised; an "added" that is not a number reads as 0, and an item is
// frozen only when "frozen" is true.
[[nodiscard]] PantryDocumentReading readPantryDocument(const Json &document, PantryDocumentCheck check);

// The document of a pantry: "items", one object per item sorted by name in UTF-16 code-unit order with
// "name", "added" and, only for a frozen item, "frozen": true; then "basics", sorted the same way.
[[nodiscard]] Json pantryDocument(const PantryItemInfo &items, const QStringList &basics);

// The stored list of names ("pantry_items", "pantry_basics"): a JSON list of texts, each normalised,
// empty ones dropped. Nothing when there is no text or it is not such a list.
[[nodiscard]] std::optional<InsertionOrderedSet> decodePantryNames(const std::optional<QString> &stored);
// The names as stored: a compact JSON list sorted in code-unit order.
[[nodiscard]] QString encodePantryNames(QStringList names);

// The stored details ("pantry_item_info"): an object of name to {"a": added, "f": 1 when frozen}, names
// taken as stored. Nothing when there is no text or anything in it is malformed.
[[nodiscard]] std::optional<PantryItemInfo> decodePantryItemInfo(const std::optional<QString> &stored);
// The details as stored, compact, in their order.
[[nodiscard]] QString encodePantryItemInfo(const PantryItemInfo &info);

} // namespace bw::pantry
