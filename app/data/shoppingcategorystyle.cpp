/*
 * Derives an emoji, a colour and a readable name for a store section from one string, either a
 * built-in key or free text. The emoji and the name ask LocalizedDefaults for an exact key first
 * and fall back to the text; the colour goes by word rules alone. Both rule tables are constant
 * and read from top to bottom, so moving a rule can change the result for a text that fits
 * several.
 */
#include "app/data/shoppingcategorystyle.h"

#include "app/data/localizedunits.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

struct SectionEmojiRule
{
    // Words must be in lower case, since they are sought, case-sensitively, in lower-cased text.
    // The lists stay valid because the rules are static aggregates, which keep the arrays behind
    // them alive.
    std::initializer_list<QStringView> words;
    QStringView emoji;
};

// Tried in this order: the first rule with a word inside the text wins.
const SectionEmojiRule sectionEmojiRules[] = {
    { { u"produce", u"vegetable", u"fruit" }, u"🥬" },
    { { u"dairy", u"egg" }, u"🥛" },
    { { u"meat", u"poultry" }, u"🥩" },
    { { u"seafood", u"fish" }, u"🐟" },
    { { u"bakery", u"bread" }, u"🍞" },
    { { u"deli" }, u"🥓" },
    { { u"frozen" }, u"🧊" },
    { { u"beverage", u"drink" }, u"🥤" },
    { { u"beer", u"wine", u"spirit" }, u"🍷" },
    { { u"pantry", u"canned" }, u"🥫" },
    { { u"condiment", u"sauce" }, u"🍯" },
    { { u"spice", u"seasoning" }, u"🧂" },
    { { u"grain", u"pasta", u"rice" }, u"🌾" },
    { { u"cooking", u"baking" }, u"🧈" },
    { { u"breakfast", u"cereal" }, u"🥣" },
    { { u"snack", u"candy" }, u"🍿" },
    { { u"international" }, u"🌍" },
    { { u"baby" }, u"👶" },
    { { u"pet" }, u"🐕" },
    { { u"household" }, u"🧹" },
    { { u"personal", u"care" }, u"🧴" },
};

// The colour rules have fewer words than the emoji rules, so the two can disagree: "Frozen fish"
// gets the fish emoji through "fish" but the light blue of "frozen".
struct SectionColorRule
{
    std::initializer_list<QStringView> words;
    // Alpha is the top byte, FF (opaque) in every rule.
    quint32 argb;
};

// Material Design palette colours, tried in this order.
const SectionColorRule sectionColorRules[] = {
    { { u"produce" }, 0xFF4CAF50 }, // green 500
    { { u"dairy" }, 0xFF2196F3 }, // blue 500
    { { u"meat" }, 0xFFF44336 }, // red 500
    { { u"seafood" }, 0xFF00BCD4 }, // cyan 500
    { { u"bakery" }, 0xFFFF9800 }, // orange 500
    { { u"deli" }, 0xFFFF5722 }, // deep orange 500
    { { u"frozen" }, 0xFF03A9F4 }, // light blue 500
    { { u"beverage" }, 0xFF9C27B0 }, // purple 500
    { { u"beer", u"wine" }, 0xFF673AB7 }, // deep purple 500
    { { u"pantry", u"canned" }, 0xFF795548 }, // brown 500
    { { u"condiment" }, 0xFFFFA000 }, // amber 700
    { { u"spice", u"seasoning" }, 0xFFFFC107 }, // amber 500
    { { u"grain", u"pasta" }, 0xFFAFB42B }, // lime 700
    { { u"cooking", u"baking" }, 0xFFEF6C00 }, // orange 800
    { { u"breakfast", u"cereal" }, 0xFFF9A825 }, // yellow 800
    { { u"snack" }, 0xFFE91E63 }, // pink 500
    { { u"international" }, 0xFF009688 }, // teal 500
    { { u"baby" }, 0xFFF48FB1 }, // pink 200
    { { u"pet" }, 0xFF8D6E63 }, // brown 400
    { { u"household" }, 0xFF607D8B }, // blue grey 500
    { { u"personal", u"care" }, 0xFF3F51B5 }, // indigo 500
};
constexpr quint32 unmatchedSectionColor = 0xFF9E9E9E; // grey 500

bool containsAnyOf(const QString &text, std::initializer_list<QStringView> words)
{
    return std::any_of(words.begin(), words.end(), [&text](QStringView word) { return text.contains(word); });
}

// Only a to z count, so an accented letter before a capital does not start a new word in
// spacedCamelHumps.
bool isAsciiLower(QChar character)
{
    return character >= u'a' && character <= u'z';
}

bool isAsciiUpper(QChar character)
{
    return character >= u'A' && character <= u'Z';
}

QString capitalisedWord(const QString &word)
{
    // The empty check is needed because first(1) requires a character, and splitting "a__b" yields
    // an empty word.
    return word.isEmpty() ? word : word.first(1).toUpper() + word.mid(1).toLower();
}

} // namespace

QString getCategoryEmoji(const QString &idOrName)
{
    // Asked with the text as given: keys such as "cannedGoods" hold capitals and would be missed
    // once lower-cased.
    if (std::optional<QString> emoji = LocalizedDefaults::builtInShoppingCategoryEmoji(idOrName)) {
        return *std::move(emoji);
    }
    const QString lower = idOrName.toLower();
    for (const SectionEmojiRule &rule : sectionEmojiRules) {
        if (containsAnyOf(lower, rule.words)) {
            return rule.emoji.toString();
        }
    }
    return u"📦"_s;
}

quint32 getCategoryColor(const QString &idOrName)
{
    // Built-in keys take this path too: "cannedGoods" becomes "cannedgoods" and gets its brown
    // from "canned".
    const QString lower = idOrName.toLower();
    for (const SectionColorRule &rule : sectionColorRules) {
        if (containsAnyOf(lower, rule.words)) {
            return rule.argb;
        }
    }
    return unmatchedSectionColor;
}

QString spacedCamelHumps(const QString &text)
{
    QString spaced;
    spaced.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A run of capitals stays together, so "BBQSauce" comes back unchanged.
        if (i > 0 && isAsciiLower(text[i - 1]) && isAsciiUpper(text[i])) {
            spaced.append(u' ');
        }
        spaced.append(text[i]);
    }
    return spaced;
}

QString formatCategoryDisplayName(const QString &idOrName, const AppLocalizations &localizations)
{
    const QString localized = LocalizedDefaults(localizations).getShoppingCategoryDisplayName(idOrName);
    // An unchanged text is the sign that no built-in name was found; a catalogue name spelled
    // exactly like its key is humanised as well.
    if (localized != idOrName) {
        return localized;
    }
    // Humps are split while the capitals still stand, before capitalisedWord lowers them:
    // "fresh_herbsAndSpices" gives "fresh", "herbs", "And", "Spices".
    QStringList words = spacedCamelHumps(idOrName).replace(u'_', u' ').split(u' ');
    for (QString &word : words) {
        word = capitalisedWord(word);
    }
    // Replacing after the capitalising also catches a lower-case "and": "fruits_and_veg" reads
    // "Fruits & Veg". The blanks on both sides protect words that merely begin with "And".
    return words.join(u' ').replace(u" And "_s, u" & "_s);
}

} // namespace bw
