#pragma once

#include "app/database/tables/shoppinglists.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The rules of adding items to a shopping list by hand: the lines a pasted text gives, the part of a
// suggestion that matches what was typed, a suggestion's emoji, and how the lines of a bulk add are
// merged with each other and with the list. Pure functions, so the add models only call them.
namespace bw::shopping {

// The usable lines of a pasted list: split at line breaks, each trimmed and freed of one leading
// bullet, then one leading number ("1." or "1)"), then one leading check box, in that order; lines
// shorter than two characters are dropped. Order and duplicates stay.
[[nodiscard]] QStringList pastedLines(const QString &text);

// A typed text without its leading amount, unit and "of": "2 cups of chick" gives "chick".
[[nodiscard]] QString withoutLeadingAmount(const QString &typed);
// The leading amount, unit and "of" of a typed text as typed ("2 cups of "), empty when it has none.
[[nodiscard]] QString leadingAmount(const QString &typed);

// The query a suggestion's name is highlighted with: the typed text trimmed and lower-cased, and,
// once the suggestions are loaded, without its leading amount.
[[nodiscard]] QString highlightQuery(const QString &typed, bool suggestionsLoaded);

struct HighlightParts
{
    QString before;
    QString match;
    QString after;
};

// The name cut at the first place the query occurs in it, ignoring case; nothing for an empty query or
// a name without it. The places are found in the name itself, so a letter whose lower case is longer
// ("İ") cannot move the cut.
[[nodiscard]] std::optional<HighlightParts> highlightParts(const QString &name, const QString &query);

// The inline field's options: the trimmed text first, then the suggestions' names that differ from it
// other than in case, in their order; none for a blank text.
[[nodiscard]] QStringList inlineOptions(const QString &typed, const QList<IngredientResult> &suggestions);

// The emoji of a suggestion from the words of its name, then of its food category; "🛒" otherwise.
[[nodiscard]] QString suggestionEmoji(const QString &foodCategory, const QString &name);

// One distinct entry of a bulk add: lines of one ingredient whose amounts could be added.
struct BulkEntry
{
    // The longest ingredient name seen among its lines.
    QString name;
    // normalizeIngredientName of the name: the key under which the aisle is learned.
    QString key;
    double quantity = 1;
    // After normalizeUnit(); none for a count.
    std::optional<QString> unit;
};

// The lines grouped into entries in the order their ingredients first appear. A line without an amount
// counts 1. A line joins an entry of its ingredient only when their amounts can be added (the same
// unit or none, both volumes or both weights); otherwise it starts an entry of its own, so no amount
// is lost.
[[nodiscard]] QList<BulkEntry> groupBulkLines(const QStringList &lines);

// "3 cup flour", "4 milk", "½ onion", "milk": an amount of exactly 1 without a unit is not written.
[[nodiscard]] QString bulkItemName(double quantity, const std::optional<QString> &unit, const QString &name);

// What a bulk add does for one entry.
struct BulkWrite
{
    // The item the entry is added onto; none for a new item.
    std::optional<QString> itemId;
    QString name;
    QString categoryId;
    // The key whose aisle is learned, empty when the user has chosen one for it already.
    QString learnKey;
};

// The writes of a bulk add onto the list's items. An entry is added onto the latest open item of its
// ingredient whose amount it can be added to; checked items and items made from recipes (their name is
// rebuilt from their sources on the next merge) are never added onto. Entries that land on the same
// item add up there.
[[nodiscard]] QList<BulkWrite> planBulkAdd(const QList<BulkEntry> &entries, const QList<ShoppingListItem> &items, const QHash<QString, QString> &userMappings);

// The aisle of a text added by hand, and the key it is learned under: the ingredient's name without
// amount and unit, so that "2 cups flour" teaches the aisle of "flour".
[[nodiscard]] QString addedItemCategory(const QString &text, const QHash<QString, QString> &userMappings);
[[nodiscard]] QString addedItemLearnKey(const QString &text, const QHash<QString, QString> &userMappings);

} // namespace bw::shopping
