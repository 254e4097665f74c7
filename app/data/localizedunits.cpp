/*
 * Turns unit words and shopping aisle ids into display text taken from AppLocalizations, and
 * supplies the built-in aisles with their emoji and order. Constant tables pair lower-case unit
 * keys and aisle ids with pointers to AppLocalizations methods; the two lookup methods load them
 * into hashes on first use and call the method found on their own m_localizations. A unit or aisle
 * that no table knows comes back as it was passed in, so text typed by a user survives. The
 * remaining instance methods fetch one fixed message each, while the aisle list and emoji lookups
 * need no localizations at all.
 */
#include "app/data/localizedunits.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/ingredient/trimming.h"

#include <QHash>

#include <algorithm>

namespace bw {

namespace {

using Message = QString (AppLocalizations::*)() const;

// One spelling of a unit with its two messages. Each spelling needs its own row, because
// localizeUnit compares whole keys and does not derive "cups" from "cup" or "lbs" from "lb".
struct UnitNames
{
    // Must be in lower case without surrounding spaces, since localizeUnit lowers and trims its
    // input before the lookup; a key such as "Cup" would never be found. Keys must also be unique,
    // as a later row replaces an earlier one with the same key.
    QStringView key; // lower case
    // Used only when the amount is exactly 1. Rows keyed by a plural word name the plural message
    // here too, so "cups" stays plural even for an amount of 1.
    Message singular;
    // Used for every amount other than 1, including 0 and fractions such as 0.5.
    Message plural;
};

// A unit without a plural form names the same message twice.
const UnitNames unitNames[] = {
    { u"cup", &AppLocalizations::unitCup, &AppLocalizations::unitCups },
    { u"cups", &AppLocalizations::unitCups, &AppLocalizations::unitCups },
    { u"tablespoon", &AppLocalizations::unitTablespoonAbbrev, &AppLocalizations::unitTablespoonAbbrev },
    { u"tbsp", &AppLocalizations::unitTablespoonAbbrev, &AppLocalizations::unitTablespoonAbbrev },
    { u"teaspoon", &AppLocalizations::unitTeaspoonAbbrev, &AppLocalizations::unitTeaspoonAbbrev },
    { u"tsp", &AppLocalizations::unitTeaspoonAbbrev, &AppLocalizations::unitTeaspoonAbbrev },
    { u"fluid ounce", &AppLocalizations::unitFluidOunceAbbrev, &AppLocalizations::unitFluidOunceAbbrev },
    { u"fl oz", &AppLocalizations::unitFluidOunceAbbrev, &AppLocalizations::unitFluidOunceAbbrev },
    { u"pint", &AppLocalizations::unitPint, &AppLocalizations::unitPint },
    { u"pt", &AppLocalizations::unitPint, &AppLocalizations::unitPint },
    { u"quart", &AppLocalizations::unitQuart, &AppLocalizations::unitQuart },
    { u"qt", &AppLocalizations::unitQuart, &AppLocalizations::unitQuart },
    { u"gallon", &AppLocalizations::unitGallon, &AppLocalizations::unitGallon },
    { u"gal", &AppLocalizations::unitGallon, &AppLocalizations::unitGallon },
    { u"milliliter", &AppLocalizations::unitMilliliterAbbrev, &AppLocalizations::unitMilliliterAbbrev },
    { u"ml", &AppLocalizations::unitMilliliterAbbrev, &AppLocalizations::unitMilliliterAbbrev },
    { u"liter", &AppLocalizations::unitLiterAbbrev, &AppLocalizations::unitLiterAbbrev },
    { u"l", &AppLocalizations::unitLiterAbbrev, &AppLocalizations::unitLiterAbbrev },
    { u"ounce", &AppLocalizations::unitOunceAbbrev, &AppLocalizations::unitOunceAbbrev },
    { u"oz", &AppLocalizations::unitOunceAbbrev, &AppLocalizations::unitOunceAbbrev },
    { u"pound", &AppLocalizations::unitPoundAbbrev, &AppLocalizations::unitPoundAbbrev },
    { u"lb", &AppLocalizations::unitPoundAbbrev, &AppLocalizations::unitPoundAbbrev },
    { u"lbs", &AppLocalizations::unitPoundAbbrev, &AppLocalizations::unitPoundAbbrev },
    { u"gram", &AppLocalizations::unitGramAbbrev, &AppLocalizations::unitGramAbbrev },
    { u"g", &AppLocalizations::unitGramAbbrev, &AppLocalizations::unitGramAbbrev },
    { u"kilogram", &AppLocalizations::unitKilogramAbbrev, &AppLocalizations::unitKilogramAbbrev },
    { u"kg", &AppLocalizations::unitKilogramAbbrev, &AppLocalizations::unitKilogramAbbrev },
    { u"inch", &AppLocalizations::unitInch, &AppLocalizations::unitInches },
    { u"in", &AppLocalizations::unitInch, &AppLocalizations::unitInches },
    { u"inches", &AppLocalizations::unitInches, &AppLocalizations::unitInches },
    { u"centimeter", &AppLocalizations::unitCentimeterAbbrev, &AppLocalizations::unitCentimeterAbbrev },
    { u"cm", &AppLocalizations::unitCentimeterAbbrev, &AppLocalizations::unitCentimeterAbbrev },
    { u"millimeter", &AppLocalizations::unitMillimeterAbbrev, &AppLocalizations::unitMillimeterAbbrev },
    { u"mm", &AppLocalizations::unitMillimeterAbbrev, &AppLocalizations::unitMillimeterAbbrev },
    { u"pinch", &AppLocalizations::unitPinch, &AppLocalizations::unitPinch },
    { u"dash", &AppLocalizations::unitDash, &AppLocalizations::unitDash },
    { u"clove", &AppLocalizations::unitClove, &AppLocalizations::unitCloves },
    { u"cloves", &AppLocalizations::unitCloves, &AppLocalizations::unitCloves },
    { u"head", &AppLocalizations::unitHead, &AppLocalizations::unitHead },
    { u"bunch", &AppLocalizations::unitBunch, &AppLocalizations::unitBunch },
    { u"can", &AppLocalizations::unitCan, &AppLocalizations::unitCan },
    { u"package", &AppLocalizations::unitPackage, &AppLocalizations::unitPackage },
    { u"pkg", &AppLocalizations::unitPackage, &AppLocalizations::unitPackage },
    { u"slice", &AppLocalizations::unitSlice, &AppLocalizations::unitSlices },
    { u"slices", &AppLocalizations::unitSlices, &AppLocalizations::unitSlices },
    { u"piece", &AppLocalizations::unitPiece, &AppLocalizations::unitPieces },
    { u"pieces", &AppLocalizations::unitPieces, &AppLocalizations::unitPieces },
    { u"whole", &AppLocalizations::unitWhole, &AppLocalizations::unitWhole },
    { u"large", &AppLocalizations::unitLarge, &AppLocalizations::unitLarge },
    { u"medium", &AppLocalizations::unitMedium, &AppLocalizations::unitMedium },
    { u"small", &AppLocalizations::unitSmall, &AppLocalizations::unitSmall },
};

// The built-in aisles; their sort order, not their place in this list, decides where each is listed.
constexpr ShoppingCategoryData builtInAisles[] = {
    { u"produce", u"🥬", 1 },
    { u"bakery", u"🍞", 2 },
    { u"deli", u"🥓", 3 },
    { u"dairy", u"🥛", 4 },
    { u"meat", u"🥩", 5 },
    { u"seafood", u"🐟", 6 },
    { u"frozen", u"🧊", 7 },
    { u"breakfastCereal", u"🥣", 8 },
    { u"grainsAndPasta", u"🌾", 9 },
    { u"cannedGoods", u"🥫", 10 },
    { u"condiments", u"🍯", 11 },
    { u"spices", u"🧂", 12 },
    { u"cookingAndBaking", u"🧁", 13 },
    { u"snacks", u"🍿", 14 },
    { u"beverages", u"🥤", 15 },
    { u"beerWineSpirits", u"🍷", 16 },
    { u"international", u"🌍", 17 },
    { u"baby", u"👶", 18 },
    { u"pet", u"🐕", 19 },
    { u"household", u"🧹", 20 },
    { u"personalCare", u"🧴", 21 },
    { u"pantry", u"🥫", 22 },
    { u"other", u"📦", 99 },
};

// Links an aisle id to the method that yields its display name. It is kept apart from
// builtInAisles, so a new aisle needs a row in both tables.
struct AisleName
{
    // Must equal the id in builtInAisles letter for letter, capitals included, because aisle ids
    // are compared without lowering or trimming.
    QStringView id;
    Message name;
};

// The order of these rows has no effect, as they are only read into a hash. An aisle that is
// listed in builtInAisles but not here would be shown under its raw id, for example "cannedGoods".
const AisleName aisleNames[] = {
    { u"produce", &AppLocalizations::shoppingProduce },
    { u"dairy", &AppLocalizations::shoppingDairy },
    { u"meat", &AppLocalizations::shoppingMeat },
    { u"seafood", &AppLocalizations::shoppingSeafood },
    { u"deli", &AppLocalizations::shoppingDeli },
    { u"bakery", &AppLocalizations::shoppingBakery },
    { u"frozen", &AppLocalizations::shoppingFrozen },
    { u"pantry", &AppLocalizations::shoppingPantry },
    { u"cannedGoods", &AppLocalizations::shoppingCannedGoods },
    { u"condiments", &AppLocalizations::shoppingCondiments },
    { u"spices", &AppLocalizations::shoppingSpices },
    { u"grainsAndPasta", &AppLocalizations::shoppingGrainsAndPasta },
    { u"cookingAndBaking", &AppLocalizations::shoppingCookingAndBaking },
    { u"breakfastCereal", &AppLocalizations::shoppingBreakfastCereal },
    { u"snacks", &AppLocalizations::shoppingSnacks },
    { u"beverages", &AppLocalizations::shoppingBeverages },
    { u"beerWineSpirits", &AppLocalizations::shoppingBeerWineSpirits },
    { u"international", &AppLocalizations::shoppingInternational },
    { u"baby", &AppLocalizations::shoppingBaby },
    { u"pet", &AppLocalizations::shoppingPet },
    { u"household", &AppLocalizations::shoppingHousehold },
    { u"personalCare", &AppLocalizations::shoppingPersonalCare },
    { u"other", &AppLocalizations::shoppingOther },
};

} // namespace

LocalizedUnits::LocalizedUnits(const AppLocalizations &localizations) : m_localizations(localizations)
{
}

// Finds the unit's row and picks a message by amount. " Cup " with 2 becomes "cup", finds the row
// of unitCup and unitCups, and returns the text of unitCups; with 1 it returns that of unitCup.
// The amount only selects the form and is not part of the returned text.
QString LocalizedUnits::localizeUnit(const QString &unit, double amount) const
{
    // Built once, on the first call, and shared by all instances. That works for any language
    // because the table holds method pointers, not translated texts; storing texts here would
    // freeze the language of the first caller.
    static const QHash<QString, UnitNames> units = [] {
        QHash<QString, UnitNames> units;
        for (const UnitNames &names : unitNames)
            units.insert(names.key.toString(), names);
        return units;
    }();
    // toString() makes an owned key within this one expression, while the lowered temporary still
    // exists. QString::toLower ignores the system locale, so "INCH" becomes "inch" under Turkish
    // settings as well.
    const auto names = units.constFind(detail::trimmed(unit.toLower()).toString());
    // The fallback is the caller's own string, with its capitals and spaces, not the lowered and
    // trimmed key.
    if (names == units.constEnd())
        return unit;
    // The comparison is exact, so 0.999 or 1.5 takes the plural. There are just two forms to
    // choose from, whatever the language.
    const Message message = amount == 1.0 ? names->singular : names->plural;
    return (m_localizations.*message)();
}

// This and the other unit accessors below bypass the table and take no amount, so the caller has
// to choose between singular and plural.
QString LocalizedUnits::unitCup() const
{
    return m_localizations.unitCup();
}

QString LocalizedUnits::unitCups() const
{
    return m_localizations.unitCups();
}

// Units with a single message have a single accessor; localizeUnit returns this same text for
// "tablespoon" and "tbsp" at any amount.
QString LocalizedUnits::unitTablespoonAbbrev() const
{
    return m_localizations.unitTablespoonAbbrev();
}

QString LocalizedUnits::unitTeaspoonAbbrev() const
{
    return m_localizations.unitTeaspoonAbbrev();
}

QString LocalizedUnits::unitFluidOunceAbbrev() const
{
    return m_localizations.unitFluidOunceAbbrev();
}

QString LocalizedUnits::unitPint() const
{
    return m_localizations.unitPint();
}

QString LocalizedUnits::unitQuart() const
{
    return m_localizations.unitQuart();
}

QString LocalizedUnits::unitGallon() const
{
    return m_localizations.unitGallon();
}

QString LocalizedUnits::unitMilliliterAbbrev() const
{
    return m_localizations.unitMilliliterAbbrev();
}

QString LocalizedUnits::unitLiterAbbrev() const
{
    return m_localizations.unitLiterAbbrev();
}

QString LocalizedUnits::unitOunceAbbrev() const
{
    return m_localizations.unitOunceAbbrev();
}

QString LocalizedUnits::unitPoundAbbrev() const
{
    return m_localizations.unitPoundAbbrev();
}

QString LocalizedUnits::unitGramAbbrev() const
{
    return m_localizations.unitGramAbbrev();
}

QString LocalizedUnits::unitKilogramAbbrev() const
{
    return m_localizations.unitKilogramAbbrev();
}

// Singular of a pair with unitInches; localizeUnit chooses between the two for "inch" and "in".
QString LocalizedUnits::unitInch() const
{
    return m_localizations.unitInch();
}

QString LocalizedUnits::unitInches() const
{
    return m_localizations.unitInches();
}

QString LocalizedUnits::unitCentimeterAbbrev() const
{
    return m_localizations.unitCentimeterAbbrev();
}

QString LocalizedUnits::unitMillimeterAbbrev() const
{
    return m_localizations.unitMillimeterAbbrev();
}

QString LocalizedUnits::unitPinch() const
{
    return m_localizations.unitPinch();
}

QString LocalizedUnits::unitDash() const
{
    return m_localizations.unitDash();
}

// Singular of a pair with unitCloves: "clove" with 1 gives this text, with 3 the other.
QString LocalizedUnits::unitClove() const
{
    return m_localizations.unitClove();
}

QString LocalizedUnits::unitCloves() const
{
    return m_localizations.unitCloves();
}

QString LocalizedUnits::unitHead() const
{
    return m_localizations.unitHead();
}

QString LocalizedUnits::unitBunch() const
{
    return m_localizations.unitBunch();
}

QString LocalizedUnits::unitCan() const
{
    return m_localizations.unitCan();
}

QString LocalizedUnits::unitPackage() const
{
    return m_localizations.unitPackage();
}

QString LocalizedUnits::unitSlice() const
{
    return m_localizations.unitSlice();
}

QString LocalizedUnits::unitSlices() const
{
    return m_localizations.unitSlices();
}

QString LocalizedUnits::unitPiece() const
{
    return m_localizations.unitPiece();
}

QString LocalizedUnits::unitPieces() const
{
    return m_localizations.unitPieces();
}

// Whole, large, medium and small are treated as units like the rest, so an ingredient's size word
// can pass through localizeUnit too.
QString LocalizedUnits::unitWhole() const
{
    return m_localizations.unitWhole();
}

QString LocalizedUnits::unitLarge() const
{
    return m_localizations.unitLarge();
}

QString LocalizedUnits::unitMedium() const
{
    return m_localizations.unitMedium();
}

QString LocalizedUnits::unitSmall() const
{
    return m_localizations.unitSmall();
}

// The texts from here to convertResetToOriginal are labels about unit conversion; they have no row
// in unitNames, and no amount is converted here.
QString LocalizedUnits::convertUnitsTitle() const
{
    return m_localizations.convertUnitsTitle();
}

QString LocalizedUnits::convertMetricToImperial() const
{
    return m_localizations.convertMetricToImperial();
}

QString LocalizedUnits::convertMetricToImperialDesc() const
{
    return m_localizations.convertMetricToImperialDesc();
}

QString LocalizedUnits::convertImperialToMetric() const
{
    return m_localizations.convertImperialToMetric();
}

QString LocalizedUnits::convertImperialToMetricDesc() const
{
    return m_localizations.convertImperialToMetricDesc();
}

QString LocalizedUnits::convertResetToOriginal() const
{
    return m_localizations.convertResetToOriginal();
}

LocalizedDefaults::LocalizedDefaults(const AppLocalizations &localizations) : m_localizations(localizations)
{
}

// Expects the exact aisle id: "dairy" gives the translated name, while "Dairy" or an aisle of the
// user's own comes back unchanged.
QString LocalizedDefaults::getShoppingCategoryDisplayName(const QString &key) const
{
    // Filled once and shared across instances and languages, again because it stores method
    // pointers.
    static const QHash<QString, Message> names = [] {
        QHash<QString, Message> names;
        for (const AisleName &aisle : aisleNames)
            names.insert(aisle.id.toString(), aisle.name);
        return names;
    }();
    // For an unknown key value() returns a default Message, which is a null pointer, so it has to
    // be tested before the call below.
    const Message name = names.value(key);
    return name ? (m_localizations.*name)() : key;
}

// Returns a fresh list on each call, which the caller may change without touching the built-in
// table.
QList<ShoppingCategoryData> LocalizedDefaults::sortedShoppingCategories()
{
    QList<ShoppingCategoryData> aisles(std::begin(builtInAisles), std::end(builtInAisles));
    // Ascending by sortOrder, so "other" with 99 comes last and an aisle given 23 would land
    // between "pantry" and it. Aisles with equal numbers would keep their table order, as the sort
    // is stable.
    std::stable_sort(aisles.begin(), aisles.end(), [](const ShoppingCategoryData &a, const ShoppingCategoryData &b) { return a.sortOrder < b.sortOrder; });
    return aisles;
}

// An empty optional tells the caller that the key is not a built-in aisle. The emoji does not
// identify an aisle in return: "cannedGoods" and "pantry" share one.
std::optional<QString> LocalizedDefaults::builtInShoppingCategoryEmoji(const QString &key)
{
    for (const ShoppingCategoryData &aisle : builtInAisles) {
        if (aisle.id == key) {
            return aisle.emoji.toString();
        }
    }
    return std::nullopt;
}

} // namespace bw
