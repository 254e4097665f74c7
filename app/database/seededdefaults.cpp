/*
 * Builds the fixed default rows of five tables and compares stored rows with them. The row
 * functions fill one shared map each, partly through small helpers; the seeding code writes new
 * rows from these maps, while untouched() in the header finds a seed by its id and hands the
 * columns of both sides to sameColumns. The same records therefore decide both what a new library
 * gets and what later counts as an unedited default. Changing a value here affects both uses.
 */
#include "app/database/seededdefaults.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The id stands beside the record and not in it, so a row stored under a derived id such as
// "tag_vegan~account" can still equal the seed "tag_vegan".
SeedRow<TagsCompanion> tag(const QString &id, const QString &name, const QString &color, const QString &icon, qint64 sortOrder)
{
    return { id, { .name = name, .color = color, .icon = icon, .sortOrder = sortOrder } };
}

// The hidden flag belongs to the compared content, so a default category that the user hides stops
// counting as untouched. seedCategories does not write the flag; a fresh row matches only while
// the column's own default is "not hidden".
SeedRow<CategoriesCompanion> category(const QString &id, const QString &name, qint64 sortOrder)
{
    return { id, { .name = name, .sortOrder = sortOrder, .isHidden = false } };
}

// seedAisles writes neither the icon nor the hidden flag, so the column defaults must agree with
// the values given here.
SeedRow<ShoppingCategoriesCompanion> aisle(const QString &id, const QString &name, qint64 sortOrder)
{
    return { id, { .name = name, .iconName = std::nullopt, .sortOrder = sortOrder, .isHidden = false } };
}

} // namespace

QDateTime SeededDefaults::epoch()
{
    // The UTC argument decides only how the time reads; the instant, zero milliseconds, is the
    // same in any zone.
    return QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
}

// Seeding ignores ids that exist, so a new name here does not reach files that already hold the
// row; their old name would then count as an edit.
const SeedMap<CookbooksCompanion> &SeededDefaults::cookbookRows()
{
    // The language makes the first initialisation of a local static thread-safe, and the map is
    // const afterwards, so callers may keep the reference.
    static const SeedMap<CookbooksCompanion> rows({
        { u"starter"_s, { .name = u"My Recipes"_s, .description = std::nullopt, .imagePath = std::nullopt } },
    });
    return rows;
}

const SeedMap<ShoppingListsCompanion> &SeededDefaults::shoppingListRows()
{
    static const SeedMap<ShoppingListsCompanion> rows({
        { u"list_default"_s, { .name = u"Shopping List"_s, .color = std::nullopt } },
    });
    return rows;
}

// The position is compared like the name, colour and icon. Closing the gaps would make the tags in
// existing files look edited.
const SeedMap<TagsCompanion> &SeededDefaults::tagRows()
{
    // The positions leave gaps (8, 9 and 16 to 19), and three icons carry the variation selector U+FE0F.
    static const SeedMap<TagsCompanion> rows({
        tag(u"tag_vegan"_s, u"Vegan"_s, u"#4CAF50"_s, u"\U0001F331"_s, 0),
        tag(u"tag_vegetarian"_s, u"Vegetarian"_s, u"#8BC34A"_s, u"\U0001F96C"_s, 1),
        tag(u"tag_gluten_free"_s, u"Gluten-Free"_s, u"#FF9800"_s, u"\U0001F33E"_s, 2),
        tag(u"tag_dairy_free"_s, u"Dairy-Free"_s, u"#2196F3"_s, u"\U0001F95B"_s, 3),
        tag(u"tag_keto"_s, u"Keto"_s, u"#9C27B0"_s, u"\U0001F951"_s, 4),
        tag(u"tag_paleo"_s, u"Paleo"_s, u"#795548"_s, u"\U0001F969"_s, 5),
        tag(u"tag_low_carb"_s, u"Low Carb"_s, u"#00BCD4"_s, u"\U0001F4C9"_s, 6),
        tag(u"tag_nut_free"_s, u"Nut-Free"_s, u"#FF5722"_s, u"\U0001F95C"_s, 7),
        tag(u"tag_quick"_s, u"Quick & Easy"_s, u"#4CAF50"_s, u"\u26A1"_s, 10),
        tag(u"tag_meal_prep"_s, u"Meal Prep"_s, u"#3F51B5"_s, u"\U0001F4E6"_s, 11),
        tag(u"tag_weeknight"_s, u"Weeknight Dinner"_s, u"#607D8B"_s, u"\U0001F319"_s, 12),
        tag(u"tag_weekend"_s, u"Weekend Project"_s, u"#FFC107"_s, u"\u2600\uFE0F"_s, 13),
        tag(u"tag_comfort"_s, u"Comfort Food"_s, u"#FF5722"_s, u"\U0001F525"_s, 14),
        tag(u"tag_healthy"_s, u"Healthy"_s, u"#4CAF50"_s, u"\U0001F4AA"_s, 15),
        tag(u"tag_family"_s, u"Family Favorite"_s, u"#E91E63"_s, u"\u2764\uFE0F"_s, 20),
        tag(u"tag_crowd"_s, u"Crowd Pleaser"_s, u"#9C27B0"_s, u"\U0001F389"_s, 21),
        tag(u"tag_budget"_s, u"Budget Friendly"_s, u"#4CAF50"_s, u"\U0001F4B0"_s, 22),
        tag(u"tag_kid"_s, u"Kid Friendly"_s, u"#FF9800"_s, u"\U0001F476"_s, 23),
        tag(u"tag_spicy"_s, u"Spicy"_s, u"#F44336"_s, u"\U0001F336\uFE0F"_s, 24),
        tag(u"tag_one_pot"_s, u"One Pot"_s, u"#795548"_s, u"\U0001F372"_s, 25),
    });
    return rows;
}

const SeedMap<CategoriesCompanion> &SeededDefaults::categoryRows()
{
    // The accented letter is the single code point U+00E9. Texts are compared code unit by code
    // unit, so a stored "e" followed by a combining accent would not be equal.
    static const SeedMap<CategoriesCompanion> rows({
        category(u"cat_appetizer"_s, u"Appetizer"_s, 0),
        category(u"cat_beverage"_s, u"Beverages"_s, 1),
        category(u"cat_dessert"_s, u"Desserts"_s, 2),
        category(u"cat_entree"_s, u"Entr\u00E9e"_s, 3),
        category(u"cat_side"_s, u"Sides"_s, 4),
        category(u"cat_sauce"_s, u"Sauces"_s, 5),
    });
    return rows;
}

// Positions 23 to 98 are free, so an aisle can be added before "other" without renumbering rows
// that files already hold.
const SeedMap<ShoppingCategoriesCompanion> &SeededDefaults::shoppingCategoryRows()
{
    // The positions start at 1; "other" comes last at 99.
    static const SeedMap<ShoppingCategoriesCompanion> rows({
        aisle(u"produce"_s, u"Produce"_s, 1),
        aisle(u"bakery"_s, u"Bakery"_s, 2),
        aisle(u"deli"_s, u"Deli"_s, 3),
        aisle(u"dairy"_s, u"Dairy & Eggs"_s, 4),
        aisle(u"meat"_s, u"Meat & Poultry"_s, 5),
        aisle(u"seafood"_s, u"Seafood"_s, 6),
        aisle(u"frozen"_s, u"Frozen"_s, 7),
        aisle(u"breakfastCereal"_s, u"Breakfast & Cereal"_s, 8),
        aisle(u"grainsAndPasta"_s, u"Grains, Pasta & Rice"_s, 9),
        aisle(u"cannedGoods"_s, u"Canned Goods"_s, 10),
        aisle(u"condiments"_s, u"Condiments & Sauces"_s, 11),
        aisle(u"spices"_s, u"Spices & Seasonings"_s, 12),
        aisle(u"cookingAndBaking"_s, u"Cooking & Baking"_s, 13),
        aisle(u"snacks"_s, u"Snacks"_s, 14),
        aisle(u"beverages"_s, u"Beverages"_s, 15),
        aisle(u"beerWineSpirits"_s, u"Beer, Wine & Spirits"_s, 16),
        aisle(u"international"_s, u"International"_s, 17),
        aisle(u"baby"_s, u"Baby"_s, 18),
        aisle(u"pet"_s, u"Pet Supplies"_s, 19),
        aisle(u"household"_s, u"Household"_s, 20),
        aisle(u"personalCare"_s, u"Personal Care"_s, 21),
        aisle(u"pantry"_s, u"Pantry"_s, 22),
        aisle(u"other"_s, u"Other"_s, 99),
    });
    return rows;
}

// Only the first "~" counts: "starter~a~b" gives "starter". An id that begins with "~" gives an
// empty text, which matches no seed.
QString SeededDefaults::seedIdOf(QStringView id)
{
    const qsizetype separator = id.indexOf(u'~');
    return (separator < 0 ? id : id.left(separator)).toString();
}

// The check goes one way: it walks the seed's columns and ignores whatever else the row has. A
// category with the seed's name and position 5 matches "Sauces" whatever its other columns hold,
// while position 6 fails.
bool SeededDefaults::sameColumns(const ColumnValues &seed, const ColumnValues &row)
{
    for (const ColumnValue &expected : seed) {
        // The starter cookbook and the shopping list are seeded without a creation time from here,
        // so their stamps cannot be expected to agree between files.
        const QStringView column = expected.column->name;
        if (column == u"created_at" || column == u"updated_at") {
            continue;
        }
        // A column missing from the row is read as NULL, so it matches a seed value of NULL and
        // nothing else. The stored type counts too: integer 1 differs from real 1.0.
        const ColumnValue *actual = findColumnValue(row, column);
        // Stored values are compared: date-times as whole seconds, booleans as 0 or 1.
        if ((actual ? actual->value : SqlValue()) != expected.value) {
            return false;
        }
    }
    return true;
}

} // namespace bw
