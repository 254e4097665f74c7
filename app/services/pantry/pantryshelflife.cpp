/*
 * Estimates how long a food keeps from its name, and turns an item's added time into a due test
 * and an age line. A name is lowered and trimmed, swapped for its English pack name where it has
 * one, then tried against the word tables in order and last against its shopping aisle. The due
 * test builds on that estimate and counts milliseconds, while the age counts local dates, so the
 * two can step at different moments.
 */
#include "app/services/pantry/pantryshelflife.h"

#include "app/data/ingredientpacks.h"
#include "app/l10n/applocalizations.h"
#include "app/services/pantry/pantryentry.h"
#include "app/utils/ingredient/ingredientmatching.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <span>
#include <string_view>

namespace bw::pantry {

namespace {

constexpr int frozenDays = 180;
// 64-bit, so that days times this is not computed in int: 180 days are 15,552,000,000 ms, past the
// 32-bit range.
constexpr qint64 dayMillis = 86'400'000;

// The word tables, each in its order; an entry with a space matches as a part of the name, any other
// as one of its words.
constexpr std::array<std::u16string_view, 49> longLife {
    u"dried",
    u"dry",
    u"powder",
    u"powdered",
    u"canned",
    u"can",
    u"tinned",
    u"jarred",
    u"evaporated",
    u"condensed",
    u"shelf",
    u"uht",
    u"jerky",
    u"flakes",
    u"seeds",
    u"extract",
    u"paste",
    u"sauce",
    u"broth",
    u"stock",
    u"bouillon",
    u"oil",
    u"vinegar",
    u"syrup",
    u"jam",
    u"pickled",
    u"pickles",
    u"crackers",
    u"chips",
    u"cereal",
    u"rice",
    u"pasta",
    u"noodles",
    u"flour",
    u"sugar",
    u"peanut butter",
    u"almond butter",
    u"nut butter",
    u"coconut milk",
    u"ground ginger",
    u"breadcrumbs",
    u"panko",
    u"black beans",
    u"kidney beans",
    u"pinto beans",
    u"chickpeas",
    u"lentils",
    u"quinoa",
    u"oats",
};

// Words are compared whole and as written, so singular and plural each need an entry: "strawberry"
// alone would not match "strawberries".
constexpr std::array<std::u16string_view, 32> fourDays {
    u"cilantro",
    u"coriander",
    u"parsley",
    u"dill",
    u"mint",
    u"chives",
    u"tarragon",
    u"lettuce",
    u"spinach",
    u"arugula",
    u"rocket",
    u"watercress",
    u"sprouts",
    u"microgreens",
    u"berries",
    u"strawberries",
    u"strawberry",
    u"raspberries",
    u"raspberry",
    u"blueberries",
    u"blueberry",
    u"blackberries",
    u"blackberry",
    u"mushroom",
    u"mushrooms",
    u"avocado",
    u"avocados",
    u"banana",
    u"bananas",
    u"fresh mozzarella",
    u"ricotta",
    u"buttermilk",
};

constexpr std::array<std::u16string_view, 11> eggsAndHardCheese {
    u"egg",
    u"eggs",
    u"cheddar",
    u"parmesan",
    u"parmigiano",
    u"pecorino",
    u"gruyere",
    u"gouda",
    u"swiss cheese",
    u"manchego",
    u"emmental",
};

// Reached only after the long-life table, which takes "peanut butter" first; "buttermilk" is a
// word of its own and does not match "butter".
constexpr std::array<std::u16string_view, 3> fats {
    u"butter",
    u"margarine",
    u"ghee",
};

constexpr std::array<std::u16string_view, 30> keepingProduce {
    u"potato",
    u"potatoes",
    u"sweet potato",
    u"sweet potatoes",
    u"onion",
    u"onions",
    u"shallot",
    u"shallots",
    u"garlic",
    u"ginger",
    u"carrot",
    u"carrots",
    u"cabbage",
    u"squash",
    u"pumpkin",
    u"beet",
    u"beets",
    u"apple",
    u"apples",
    u"orange",
    u"oranges",
    u"lemon",
    u"lemons",
    u"lime",
    u"limes",
    u"grapefruit",
    u"turnip",
    u"turnips",
    u"parsnip",
    u"parsnips",
};

struct WordTable
{
    std::span<const std::u16string_view> entries;
    // Nothing: never due.
    std::optional<int> days;
};

// Checked in this order; the first that names the food decides.
const std::array<WordTable, 5> wordTables {
    WordTable { longLife, std::nullopt },
    WordTable { fourDays, 4 },
    WordTable { eggsAndHardCheese, 28 },
    WordTable { fats, 60 },
    WordTable { keepingProduce, 21 },
};

struct AisleDays
{
    std::u16string_view category;
    int days;
};

constexpr std::array<AisleDays, 7> aisleDays {
    AisleDays { u"seafood", 2 },
    AisleDays { u"meat", 3 },
    AisleDays { u"deli", 5 },
    AisleDays { u"bakery", 5 },
    AisleDays { u"produce", 7 },
    AisleDays { u"dairy", 10 },
    AisleDays { u"frozen", frozenDays },
};

// The pieces of the text between runs of characters that are not letters (whole code points, so a
// letter outside the first plane stays one letter).
QSet<QStringView> wordsOf(QStringView text)
{
    // The words are views into the text, so the characters behind it must outlive the set.
    QSet<QStringView> words;
    qsizetype start = -1;
    qsizetype at = 0;
    while (at < text.size()) {
        char32_t point = text.at(at).unicode();
        qsizetype width = 1;
        // An unpaired surrogate keeps width 1 and, being no letter, ends a word.
        if (text.at(at).isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            point = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            width = 2;
        }
        if (QChar::isLetter(point)) {
            if (start < 0) {
                start = at;
            }
        } else if (start >= 0) {
            words.insert(text.sliced(start, at - start));
            start = -1;
        }
        at += width;
    }
    // A word that runs to the end of the text meets no separator, so it is added here.
    if (start >= 0) {
        words.insert(text.sliced(start));
    }
    return words;
}

bool names(const WordTable &table, QStringView text, const QSet<QStringView> &words)
{
    // Whole words keep "can" from matching "pecan"; a phrase is a plain substring, so its words
    // must stand next to each other with one space between.
    return std::any_of(table.entries.begin(), table.entries.end(), [&](std::u16string_view entry) {
        const QStringView word(entry);
        return word.contains(u' ') ? text.contains(word) : words.contains(word);
    });
}

} // namespace

std::optional<int> pantryShelfLifeDays(QStringView name, bool frozen)
{
    if (frozen) {
        return frozenDays;
    }
    const QString lowered = name.toString().toLower().trimmed();
    if (lowered.isEmpty()) {
        return std::nullopt;
    }
    // Held in a variable because the set of words keeps views into it.
    const QString text = commonIngredientEnglishName(lowered).value_or(lowered);
    const QSet<QStringView> words = wordsOf(text);
    // A match ends the search even when its days are nothing: "dried parsley" stops at "dried" in
    // the long-life table and gets neither the 4 days of "parsley" nor those of an aisle.
    for (const WordTable &table : wordTables) {
        if (names(table, text, words)) {
            return table.days;
        }
    }
    const QString category = getShoppingCategory(text);
    for (const AisleDays &aisle : aisleDays) {
        if (QStringView(aisle.category) == category) {
            return aisle.days;
        }
    }
    return std::nullopt;
}

bool pantryItemIsDue(QStringView name, const QDateTime &added, bool frozen, const QDateTime &now)
{
    const std::optional<int> days = pantryShelfLifeDays(name, frozen);
    // A food without a shelf life is not due. 4 days add 345,600,000 ms, and the item is due from
    // that very millisecond.
    return days && now.toMSecsSinceEpoch() >= added.toMSecsSinceEpoch() + *days * dayMillis;
}

int pantryAgeInDays(const QDateTime &added, const QDateTime &now)
{
    const qint64 days = added.toLocalTime().date().daysTo(now.toLocalTime().date());
    // Clamped while still 64-bit, so the narrowing to int cannot overflow.
    return int(std::clamp<qint64>(days, 0, maxPantryAgeDays));
}

QString pantryAgeLabel(const AppLocalizations &texts, const PantryEntry &entry, const QDateTime &now)
{
    const int days = entry.ageInDays(now);
    if (days < 14) {
        return entry.frozen ? texts.pantryFrozenAgo(days) : texts.pantryAddedAgo(days);
    }
    // Whole weeks, rounded down: 20 days give 2, and as 14 is the least that gets here, the count
    // is at least 2.
    const int weeks = days / 7;
    return entry.frozen ? texts.pantryFrozenWeeks(weeks) : texts.pantryAddedWeeksAgo(weeks);
}

} // namespace bw::pantry
