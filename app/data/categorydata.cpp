/*
 * Serves the two fixed tables of recipe categories and courses, and turns stored ids or English
 * names into localized ones. A lookup by id scans a table and compares exactly. Translation takes
 * a path of its own: it reduces the value to a bare lower-case key, finds a catalogue method under
 * that key in a hash and calls it. The two paths share no data, so a new table entry is translated
 * only once its key stands in the matching key list too.
 */
#include "app/data/categorydata.h"

#include "app/l10n/applocalizations.h"

#include <QHash>

#include <algorithm>

namespace bw {

namespace {

// categories() spans this array as it stands, so the order here, alphabetical by id, is the order
// callers see. The views point at literals that live as long as the program, so a copied entry
// stays valid.
constexpr BuiltInCategory builtInCategories[] = {
    { u"bean", u"Bean", u"🫘", 0xFFD7CCC8 },
    { u"beverage", u"Beverage", u"🥤", 0xFFE1F5FE },
    { u"bread", u"Bread", u"🍞", 0xFFFFE0B2 },
    { u"burrito-taco", u"Burrito/Taco", u"🌮", 0xFFFFF9C4 },
    { u"casserole", u"Casserole", u"🍲", 0xFFFFCCBC },
    { u"chicken-steak-meat", u"Chicken/Steak/Meat", u"🥩", 0xFFFFCDD2 },
    { u"dessert", u"Dessert", u"🧁", 0xFFF8BBD9 },
    { u"fish", u"Fish", u"🐟", 0xFFB3E5FC },
    { u"fruit", u"Fruit", u"🍎", 0xFFC8E6C9 },
    { u"muffin", u"Muffin", u"🧁", 0xFFFFE0B2 },
    { u"pasta", u"Pasta", u"🍝", 0xFFFFF9C4 },
    { u"rice", u"Rice", u"🍚", 0xFFFFFDE7 },
    { u"salad", u"Salad", u"🥗", 0xFFC8E6C9 },
    { u"sandwich", u"Sandwich", u"🥪", 0xFFFFE0B2 },
    { u"sauce", u"Sauce", u"🫗", 0xFFFFCCBC },
    { u"soup", u"Soup", u"🍜", 0xFFFFE0B2 },
    { u"vegetable", u"Vegetable", u"🥦", 0xFFC8E6C9 },
};

// "beverage", "dessert" and "sauce" are ids in both tables, with a different emoji or color in
// each, so an id means something only together with its table.
constexpr Course builtInCourses[] = {
    { u"appetizer", u"Appetizer", u"🥟", 0xFFE0F2F1 },
    { u"beverage", u"Beverage", u"🍹", 0xFFE1F5FE },
    { u"breakfast", u"Breakfast", u"🍳", 0xFFFFF8E1 },
    { u"brunch", u"Brunch", u"🥞", 0xFFFFF3E0 },
    { u"dessert", u"Dessert", u"🍰", 0xFFFCE4EC },
    { u"main", u"Main Dish", u"🍖", 0xFFFFEBEE },
    { u"sauce", u"Sauce", u"🫗", 0xFFFFE0B2 },
    { u"side", u"Side Dish", u"🥗", 0xFFE8F5E9 },
    { u"snack", u"Snack", u"🍿", 0xFFFFFDE7 },
};

// Takes a span because template deduction does not turn a plain array into one; callers therefore
// pass categories() or courses().
template<typename Entry>
std::optional<Entry> findById(std::span<const Entry> entries, QStringView id)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [id](const Entry &entry) { return entry.id == id; });
    // The explicit optional gives both branches one type; a bare *found and std::nullopt have none
    // in common.
    return found == entries.end() ? std::nullopt : std::optional<Entry>(*found);
}

using Message = QString (AppLocalizations::*)() const;

// A lookup key, in lower case without the ignored characters, and the message it is named by.
struct KeyedMessage
{
    QStringView key;
    Message message;
};

// Several keys may lead to one message, as "noodle" and "pasta" do. "pizza", "pork" and "seafood"
// have a name here without being built-in categories.
const KeyedMessage categoryKeys[] = {
    { u"bean", &AppLocalizations::categoryBean },
    { u"beans", &AppLocalizations::categoryBean },
    { u"bread", &AppLocalizations::categoryBread },
    { u"burrito", &AppLocalizations::categoryBurritoTaco },
    { u"taco", &AppLocalizations::categoryBurritoTaco },
    { u"burritotaco", &AppLocalizations::categoryBurritoTaco },
    { u"casserole", &AppLocalizations::categoryCasserole },
    { u"chicken", &AppLocalizations::categoryChickenSteakMeat },
    { u"steak", &AppLocalizations::categoryChickenSteakMeat },
    { u"meat", &AppLocalizations::categoryChickenSteakMeat },
    { u"chickensteakmeat", &AppLocalizations::categoryChickenSteakMeat },
    { u"dessert", &AppLocalizations::categoryDessert },
    { u"fish", &AppLocalizations::categoryFish },
    { u"fruit", &AppLocalizations::categoryFruit },
    { u"pasta", &AppLocalizations::categoryPasta },
    { u"noodle", &AppLocalizations::categoryPasta },
    { u"noodles", &AppLocalizations::categoryPasta },
    { u"pizza", &AppLocalizations::categoryPizza },
    { u"pork", &AppLocalizations::categoryPork },
    { u"rice", &AppLocalizations::categoryRice },
    { u"sandwich", &AppLocalizations::categorySandwich },
    { u"salad", &AppLocalizations::categorySalad },
    { u"sauce", &AppLocalizations::courseSauce },
    { u"seafood", &AppLocalizations::categorySeafood },
    { u"soup", &AppLocalizations::categorySoup },
    { u"vegetable", &AppLocalizations::categoryVegetable },
    { u"vegetables", &AppLocalizations::categoryVegetable },
    { u"veggie", &AppLocalizations::categoryVegetable },
    { u"beverage", &AppLocalizations::courseBeverage },
};

// A key must be written as lookupKey() leaves a value: "maindish" is found for "Main Dish", while
// a key "main dish" would never match.
const KeyedMessage courseKeys[] = {
    { u"breakfast", &AppLocalizations::courseBreakfast },
    { u"brunch", &AppLocalizations::courseBrunch },
    { u"lunch", &AppLocalizations::courseLunch },
    { u"dinner", &AppLocalizations::courseDinner },
    { u"appetizer", &AppLocalizations::courseAppetizer },
    { u"soup", &AppLocalizations::courseSoup },
    { u"salad", &AppLocalizations::categorySalad },
    { u"main", &AppLocalizations::courseMainDish },
    { u"maindish", &AppLocalizations::courseMainDish },
    { u"mainmeal", &AppLocalizations::courseMainDish },
    { u"side", &AppLocalizations::courseSideDish },
    { u"sidedish", &AppLocalizations::courseSideDish },
    { u"dessert", &AppLocalizations::courseDessert },
    { u"snack", &AppLocalizations::courseSnack },
    { u"beverage", &AppLocalizations::courseBeverage },
    { u"drink", &AppLocalizations::courseBeverage },
    { u"sauce", &AppLocalizations::courseSauce },
    { u"bread", &AppLocalizations::courseBread },
};

QHash<QString, Message> messageMap(std::span<const KeyedMessage> keys)
{
    QHash<QString, Message> map;
    // insert() replaces an earlier entry with the same key, so of two equal keys the later one
    // would win.
    for (const KeyedMessage &entry : keys)
        map.insert(entry.key.toString(), entry.message);
    return map;
}

// The value in lower case without the characters the lookup ignores.
QString lookupKey(const QString &value, QStringView ignored)
{
    // toLower() does not depend on the system's locale, so "DRINK" becomes "drink" under Turkish
    // settings too.
    QString key = value.toLower();
    key.removeIf([ignored](QChar c) { return ignored.contains(c); });
    return key;
}

} // namespace

std::span<const BuiltInCategory> CategoryData::categories()
{
    return builtInCategories;
}

std::optional<BuiltInCategory> CategoryData::getById(QStringView id)
{
    return findById(categories(), id);
}

std::span<const Course> CourseData::courses()
{
    return builtInCourses;
}

std::optional<Course> CourseData::getById(QStringView id)
{
    return findById(courses(), id);
}

TaxonomyTranslator::TaxonomyTranslator(const AppLocalizations &localizations) : m_localizations(localizations)
{
}

QString TaxonomyTranslator::translateCategory(const QString &value) const
{
    // Built once, at the first call. It holds pointers to methods and no text, so translators for
    // different languages can share it.
    static const QHash<QString, Message> messages = messageMap(categoryKeys);
    // For an unknown key value() gives a null method pointer, which the next line tests before
    // calling.
    const Message message = messages.value(lookupKey(value, u" -/"));
    return message ? (m_localizations.*message)() : value;
}

QString TaxonomyTranslator::translateCourse(const QString &value) const
{
    static const QHash<QString, Message> messages = messageMap(courseKeys);
    // "/" is not ignored here, so "Main/Dish" finds no key and comes back unchanged.
    const Message message = messages.value(lookupKey(value, u" -"));
    return message ? (m_localizations.*message)() : value;
}

} // namespace bw
