/*
 * Turns typed or pasted shopping text into display pieces and planned list writes; nothing is kept
 * between calls but constant expressions and tables. In a bulk add, pastedLines cuts the text,
 * groupBulkLines parses the lines and merges equal ingredients, and planBulkAdd matches the
 * entries against the list's items and returns the writes for the caller to carry out. Both
 * merging steps compare normalized names and units, so entries and items must be prepared the same
 * way to meet.
 */
#include "app/ui/screens/shopping/add/shoppingaddrules.h"

#include "app/database/shoppingsourcetracker.h"
#include "app/ui/screens/shopping/shoppinggrouping.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/amount.h"
#include "app/utils/ingredient/amountscaling.h"
#include "app/utils/ingredient/ingredientline.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QSet>
#include <QStringBuilder>

#include <array>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace bw::shopping {

namespace {

// A leading amount with its unit word and "of", as the add page strips it from what was typed.
constexpr QStringView amountPattern
    = u"^((?:[½¼¾⅓⅔⅛⅜⅝⅞]|\\d+\\s*[½¼¾⅓⅔⅛⅜⅝⅞]?|\\d+\\s+\\d+/\\d+|\\d+\\.\\d+|\\d+/\\d+|\\d+)\\s*(?:cups?|tbsp|tsp|tablespoons?|teaspoons?|oz|ounces?|lbs?|"
      u"pounds?|kg|g|grams?|ml|liters?|l|quarts?|qt|pints?|pt|gallons?|gal|pinch(?:es)?|bunch(?:es)?|cloves?|cans?|sticks?|slices?|pieces?|heads?|"
      u"stalks?|sprigs?|handfuls?|dashes?|drops?|packages?|pkgs?|bags?|boxes?|bottles?|jars?|containers?)?\\s*(?:of\\s+)?)";

const EcmaRegExp &amountExpression()
{
    // Built on the first call and shared by withoutLeadingAmount and leadingAmount, so both agree
    // on where the amount ends. The number is required, the unit and "of" are not: "4 eggs"
    // matches "4 ", "flour" does not match.
    static const EcmaRegExp expression(amountPattern, EcmaFlag::IgnoreCase);
    return expression;
}

std::optional<QString> normalizedUnit(const std::optional<QString> &unit)
{
    // A blank unit becomes none, so that "no unit" has one form when areUnitsCompatible compares
    // two amounts.
    if (!unit || unit->trimmed().isEmpty()) {
        return std::nullopt;
    }
    return normalizeUnit(unit->trimmed());
}

// Case-sensitive substring search, so callers pass lower-cased text. An empty word list gives
// false, which is why a NameRule without exceptions is never held back.
bool containsAny(const QString &text, std::initializer_list<QStringView> words)
{
    for (QStringView word : words) {
        if (text.contains(word)) {
            return true;
        }
    }
    return false;
}

// Applies when a name has one of the words and none of the exceptions. The lists only refer to
// their backing arrays, so rules are brace-initialized in place in a static table; one filled from
// a temporary list would dangle.
struct NameRule
{
    std::initializer_list<QStringView> words;
    std::initializer_list<QStringView> except;
    QStringView emoji;
};

struct CategoryRule
{
    std::initializer_list<QStringView> words;
    QStringView emoji;
};

} // namespace

QStringList pastedLines(const QString &text)
{
    static const EcmaRegExp breaks(u"[\\n\\r]+");
    static const EcmaRegExp bullet(u"^[\\-\\•\\*\\→\\>]\\s*");
    static const EcmaRegExp number(u"^\\d+[\\.\\)]\\s*");
    static const EcmaRegExp checkBox(u"^[☐☑✓✔]\\s*");
    QStringList lines;
    const QList<QRegularExpressionMatch> matches = breaks.matchAll(text);
    qsizetype start = 0;
    QStringList pieces;
    for (const QRegularExpressionMatch &match : matches) {
        pieces.append(text.mid(start, match.capturedStart() - start));
        start = match.capturedEnd();
    }
    pieces.append(text.mid(start));
    for (const QString &piece : std::as_const(pieces)) {
        // The marker expressions are anchored, so outer spaces go first. Each runs once, in this
        // order: "- 1. milk" becomes "1. milk", then "milk", but "1. - milk" keeps its dash
        // because bullets were looked for before the number.
        QString line = piece.trimmed();
        line = bullet.replace(line, QString());
        line = number.replace(line, QString());
        line = checkBox.replace(line, QString());
        line = line.trimmed();
        // The size counts UTF-16 units, so a lone emoji made of a surrogate pair is kept while a
        // single letter is dropped.
        if (line.size() >= 2) {
            lines.append(line);
        }
    }
    return lines;
}

// The amount must stand at the very start: " 2 cups milk" loses only its leading space. A text
// that is just an amount, such as "2 cups", gives an empty result.
QString withoutLeadingAmount(const QString &typed)
{
    return amountExpression().replace(typed, QString()).trimmed();
}

QString leadingAmount(const QString &typed)
{
    const QRegularExpressionMatch match = amountExpression().match(typed);
    return match.hasMatch() ? match.captured(0) : QString();
}

QString highlightQuery(const QString &typed, bool suggestionsLoaded)
{
    // Trimmed before the amount is removed, since the amount expression does not skip leading
    // spaces.
    const QString query = typed.trimmed().toLower();
    return suggestionsLoaded ? withoutLeadingAmount(query) : query;
}

std::optional<HighlightParts> highlightParts(const QString &name, const QString &query)
{
    if (query.isEmpty()) {
        return std::nullopt;
    }
    const qsizetype at = name.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0) {
        return std::nullopt;
    }
    // The middle part is cut from the name and keeps its capitals: "Chicken broth" with "chick"
    // gives "", "Chick" and "en broth".
    return HighlightParts { name.left(at), name.mid(at, query.size()), name.mid(at + query.size()) };
}

QStringList inlineOptions(const QString &typed, const QList<IngredientResult> &suggestions)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty()) {
        return {};
    }
    QStringList options { trimmed };
    const QString lowerTyped = trimmed.toLower();
    for (const IngredientResult &suggestion : suggestions) {
        // Suggestions are compared with the typed text only, not with each other, so two equal
        // suggestions both stay.
        if (suggestion.name.toLower() != lowerTyped) {
            options.append(suggestion.name);
        }
    }
    return options;
}

QString suggestionEmoji(const QString &foodCategory, const QString &name)
{
    // The first row that applies wins, so the order matters: "cream cheese" gets the cheese emoji
    // because that row stands before the one with "cream". An exception skips only its own row:
    // "pineapple juice" passes the apple row and stops at juice. The array size must follow the
    // rows, as missing ones become empty rules that match nothing.
    static const std::array<NameRule, 43> nameRules { {
        { { u"egg" }, {}, u"🥚" },
        { { u"butter" }, { u"peanut", u"almond", u"butternut" }, u"🧈" },
        { { u"cheese", u"cheddar", u"mozzarella", u"parmesan", u"gouda", u"brie", u"feta", u"ricotta", u"gruyere" }, {}, u"🧀" },
        { { u"yogurt", u"kefir" }, {}, u"🫙" },
        { { u"milk", u"cream", u"half and half", u"whey" }, {}, u"🥛" },
        { { u"chicken", u"poultry" }, {}, u"🍗" },
        { { u"beef", u"steak" }, {}, u"🥩" },
        { { u"pork", u"bacon", u"ham" }, {}, u"🥓" },
        { { u"fish", u"salmon", u"tuna", u"cod", u"tilapia" }, {}, u"🐟" },
        { { u"shrimp", u"prawn" }, {}, u"🦐" },
        { { u"rice" }, {}, u"🍚" },
        { { u"pasta", u"spaghetti", u"noodle" }, {}, u"🍝" },
        { { u"bread", u"toast", u"tortilla" }, {}, u"🍞" },
        { { u"flour", u"wheat", u"oat" }, {}, u"🌾" },
        { { u"tomato" }, {}, u"🍅" },
        { { u"onion", u"shallot" }, {}, u"🧅" },
        { { u"garlic" }, {}, u"🧄" },
        { { u"pepper" }, { u"peppercorn" }, u"🌶\uFE0F" },
        { { u"carrot" }, {}, u"🥕" },
        { { u"potato" }, { u"sweet potato" }, u"🥔" },
        { { u"lettuce", u"spinach", u"kale" }, {}, u"🥬" },
        { { u"apple" }, { u"pineapple" }, u"🍎" },
        { { u"banana" }, {}, u"🍌" },
        { { u"lemon", u"lime" }, {}, u"🍋" },
        { { u"orange" }, {}, u"🍊" },
        { { u"avocado" }, {}, u"🥑" },
        { { u"mushroom" }, {}, u"🍄" },
        { { u"corn" }, { u"corned" }, u"🌽" },
        { { u"broccoli" }, {}, u"🥦" },
        { { u"cucumber" }, {}, u"🥒" },
        { { u"salt" }, {}, u"🧂" },
        { { u"oil" }, { u"foil" }, u"🫒" },
        { { u"sugar", u"honey" }, {}, u"🍯" },
        { { u"sauce", u"soy", u"vinegar" }, {}, u"🫗" },
        { { u"spice", u"cumin", u"paprika", u"cinnamon" }, {}, u"✨" },
        { { u"herb", u"basil", u"cilantro", u"parsley" }, {}, u"🌿" },
        { { u"chocolate", u"cocoa" }, {}, u"🍫" },
        { { u"coffee" }, {}, u"☕" },
        { { u"tea" }, {}, u"🍵" },
        { { u"water", u"seltzer" }, {}, u"💧" },
        { { u"juice" }, {}, u"🧃" },
        { { u"wine" }, {}, u"🍷" },
        { { u"beer" }, {}, u"🍺" },
    } };
    static const std::array<CategoryRule, 15> categoryRules { {
        { { u"fruit" }, u"🍎" },
        { { u"vegetable", u"legume" }, u"🥬" },
        { { u"dairy", u"egg" }, u"🥛" },
        { { u"beef", u"pork", u"lamb" }, u"🥩" },
        { { u"poultry" }, u"🍗" },
        { { u"finfish", u"shellfish" }, u"🐟" },
        { { u"cereal", u"baked" }, u"🌾" },
        { { u"nut", u"seed" }, u"🌰" },
        { { u"fat", u"oil" }, u"🫒" },
        { { u"spice", u"herb" }, u"✨" },
        { { u"soup", u"sauce" }, u"🫗" },
        { { u"beverage" }, u"🥤" },
        { { u"sweet", u"candy" }, u"🍬" },
        { { u"snack" }, u"🍿" },
        { { u"sausage", u"lunch" }, u"🌭" },
    } };
    const QString lowerName = name.toLower();
    for (const NameRule &rule : nameRules) {
        if (containsAny(lowerName, rule.words) && !containsAny(lowerName, rule.except)) {
            return rule.emoji.toString();
        }
    }
    // Reached only when no name rule applied: "peanut butter" is excepted from the butter row, and
    // the category "Legumes" then gives "🥬".
    const QString lowerCategory = foodCategory.toLower();
    for (const CategoryRule &rule : categoryRules) {
        if (containsAny(lowerCategory, rule.words)) {
            return rule.emoji.toString();
        }
    }
    return u"🛒"_s;
}

QList<BulkEntry> groupBulkLines(const QStringList &lines)
{
    QList<BulkEntry> entries;
    for (const QString &line : lines) {
        const ParsedIngredient parsed = parseIngredient(line);
        // A line in which the parser finds no ingredient name is kept whole as the name.
        const QString name = parsed.ingredientName.trimmed().isEmpty() ? line.trimmed() : parsed.ingredientName.trimmed();
        const QString key = normalizeIngredientName(name);
        const double quantity = parsed.quantity.value_or(1);
        const std::optional<QString> unit = normalizedUnit(parsed.unit);
        BulkEntry *joined = nullptr;
        // One key can have several entries whose amounts cannot be added, so key and unit are both
        // tested and the first fit is taken.
        for (BulkEntry &entry : entries) {
            if (entry.key == key && areUnitsCompatible(entry.unit, unit)) {
                joined = &entry;
                break;
            }
        }
        if (!joined) {
            entries.append({ name, key, quantity, unit });
            continue;
        }
        // The pointer is still valid, as nothing was appended since the search. The sum's unit is
        // stored with its amount because later lines are compared with and added to that pair.
        const UnitAmount sum = combineAmounts(joined->unit, unit, joined->quantity, quantity);
        joined->quantity = sum.amount;
        joined->unit = sum.unit;
        if (name.size() > joined->name.size()) {
            joined->name = name;
        }
    }
    return entries;
}

QString bulkItemName(double quantity, const std::optional<QString> &unit, const QString &name)
{
    // With a unit even an amount of 1 is written; amount and unit both come from the formatter's
    // result, so they belong together.
    if (unit && !unit->isEmpty()) {
        const AmountWithUnit shown = formatScaledWithUnit(quantity, *unit);
        return shown.amount % u' ' % shown.unit % u' ' % name;
    }
    if (quantity != 1) {
        return formatAmount(quantity) % u' ' % name;
    }
    return name;
}

QList<BulkWrite> planBulkAdd(const QList<BulkEntry> &entries, const QList<ShoppingListItem> &items, const QHash<QString, QString> &userMappings)
{
    // The open hand-made items an entry may be added onto, with their amounts as their names say.
    struct Target
    {
        QString id;
        QString key;
        QString name;
        double quantity = 1;
        std::optional<QString> unit;
        // The write of this item among the results, once an entry was added onto it.
        qsizetype write = -1;
    };
    QList<Target> targets;
    for (const ShoppingListItem &item : items) {
        // A BulkWrite carries a name but no amount columns. An item with either column filled is
        // passed over, or a sum in its name would stand beside the old column value.
        const bool hasAmountColumns = !item.quantity().value_or(QString()).trimmed().isEmpty() || !item.unit().value_or(QString()).trimmed().isEmpty();
        if (item.isChecked() || hasAmountColumns || !ShoppingSourceTracker::parseSources(item.note()).isEmpty()) {
            continue;
        }
        const ParsedIngredient parsed = parseIngredient(item.name());
        const QString name = parsed.ingredientName.trimmed().isEmpty() ? item.name().trimmed() : parsed.ingredientName.trimmed();
        targets.append({ item.id(), normalizeIngredientName(name), name, parsed.quantity.value_or(1), normalizedUnit(parsed.unit) });
    }

    QList<BulkWrite> writes;
    QSet<QString> learned;
    for (const BulkEntry &entry : entries) {
        const QString category = getShoppingCategory(entry.name, userMappings);
        QString learnKey;
        // A key is handed out once per bulk add: a second entry of the same ingredient, kept apart
        // by its unit, gets an empty learnKey.
        if (!entry.key.isEmpty() && !userMappings.contains(entry.key) && !learned.contains(entry.key)) {
            learnKey = entry.key;
            learned.insert(entry.key);
        }
        Target *target = nullptr;
        // Searched from the end, so the last of several fitting items is taken.
        for (qsizetype index = targets.size() - 1; index >= 0; --index) {
            if (targets[index].key == entry.key && areUnitsCompatible(targets[index].unit, entry.unit)) {
                target = &targets[index];
                break;
            }
        }
        // The new item does not become a target, so a later entry cannot join it.
        if (!target) {
            writes.append({ std::nullopt, bulkItemName(entry.quantity, entry.unit, entry.name), category, learnKey });
            continue;
        }
        // The target keeps the running sum for further entries: an item "1 cup flour" and an entry
        // of 2 cups give "3 cup flour".
        const UnitAmount sum = combineAmounts(target->unit, entry.unit, target->quantity, entry.quantity);
        target->quantity = sum.amount;
        target->unit = sum.unit;
        const QString name = bulkItemName(target->quantity, target->unit, target->name);
        // An item is written once; a further entry changes that write, found by index because the
        // list may move its elements as it grows.
        if (target->write >= 0) {
            writes[target->write].name = name;
            writes[target->write].categoryId = category;
            // An empty key must not erase one that an earlier entry brought.
            if (!learnKey.isEmpty()) {
                writes[target->write].learnKey = learnKey;
            }
        } else {
            target->write = writes.size();
            writes.append({ target->id, name, category, learnKey });
        }
    }
    return writes;
}

QString addedItemCategory(const QString &text, const QHash<QString, QString> &userMappings)
{
    return aisleOfName(text, userMappings);
}

QString addedItemLearnKey(const QString &text, const QHash<QString, QString> &userMappings)
{
    const QString key = aisleLearningKey(text);
    // Empty means there is nothing to learn: the text gave no key, or the user's mappings already
    // hold it.
    return key.isEmpty() || userMappings.contains(key) ? QString() : key;
}

} // namespace bw::shopping
