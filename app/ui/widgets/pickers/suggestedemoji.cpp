/*
 * Picks an emoji for a name by looking it up in a fixed keyword table, in two passes over the
 * lower-cased, trimmed name. The first accepts only an exact match, the second also a keyword
 * within the name or the name within a keyword, and a name that matches in neither gets a default
 * emoji. Table order matters to the second pass, where the first hit wins.
 */
#include "app/ui/widgets/pickers/suggestedemoji.h"

#include <QStringView>

using namespace Qt::StringLiterals;

namespace bw::pickers {
namespace {

// Both views point at string literals, which live as long as the program, so the table allocates
// nothing and can be constexpr.
struct Keyword
{
    // Has to be in lower case, as it is compared case-sensitively with a lower-cased name.
    QStringView word;
    // Can be several code points, such as a flag's two or a base character followed by U+FE0F, so
    // it is a string and not one character.
    QStringView emoji;
};

// Food, cuisines, meals and styles; the order decides between several keywords that match.
constexpr Keyword keywords[] = {
    { u"chicken", u"\U0001F357" },
    { u"beef", u"\U0001F969" },
    { u"pork", u"\U0001F953" },
    { u"fish", u"\U0001F41F" },
    { u"seafood", u"\U0001F990" },
    { u"shrimp", u"\U0001F990" },
    { u"lamb", u"\U0001F356" },
    { u"turkey", u"\U0001F983" },
    { u"egg", u"\U0001F95A" },
    { u"tofu", u"\U0001F9C8" },
    { u"italian", u"\U0001F1EE\U0001F1F9" },
    { u"mexican", u"\U0001F32E" },
    { u"chinese", u"\U0001F961" },
    { u"japanese", u"\U0001F371" },
    { u"indian", u"\U0001F35B" },
    { u"thai", u"\U0001F35C" },
    { u"french", u"\U0001F950" },
    { u"american", u"\U0001F354" },
    { u"korean", u"\U0001F962" },
    { u"greek", u"\U0001FAD2" },
    { u"mediterranean", u"\U0001FAD2" },
    { u"breakfast", u"\U0001F373" },
    { u"brunch", u"\U0001F95E" },
    { u"lunch", u"\U0001F96A" },
    { u"dinner", u"\U0001F37D\U0000FE0F" },
    { u"snack", u"\U0001F37F" },
    { u"dessert", u"\U0001F370" },
    { u"appetizer", u"\U0001F957" },
    { u"starter", u"\U0001F957" },
    { u"main", u"\U0001F372" },
    { u"side", u"\U0001F957" },
    { u"drink", u"\U0001F964" },
    { u"beverage", u"\U00002615" },
    { u"cocktail", u"\U0001F378" },
    { u"pasta", u"\U0001F35D" },
    { u"pizza", u"\U0001F355" },
    { u"soup", u"\U0001F372" },
    { u"salad", u"\U0001F957" },
    { u"sandwich", u"\U0001F96A" },
    { u"burger", u"\U0001F354" },
    { u"taco", u"\U0001F32E" },
    { u"curry", u"\U0001F35B" },
    { u"stir fry", u"\U0001F958" },
    { u"grill", u"\U0001F525" },
    { u"bbq", u"\U0001F525" },
    { u"bake", u"\U0001F967" },
    { u"roast", u"\U0001F356" },
    { u"fry", u"\U0001F373" },
    { u"steam", u"\U00002668\U0000FE0F" },
    { u"vegetable", u"\U0001F96C" },
    { u"vegetarian", u"\U0001F96C" },
    { u"vegan", u"\U0001F331" },
    { u"potato", u"\U0001F954" },
    { u"carrot", u"\U0001F955" },
    { u"tomato", u"\U0001F345" },
    { u"corn", u"\U0001F33D" },
    { u"mushroom", u"\U0001F344" },
    { u"broccoli", u"\U0001F966" },
    { u"pepper", u"\U0001F336\U0000FE0F" },
    { u"onion", u"\U0001F9C5" },
    { u"garlic", u"\U0001F9C4" },
    { u"fruit", u"\U0001F34E" },
    { u"apple", u"\U0001F34E" },
    { u"banana", u"\U0001F34C" },
    { u"orange", u"\U0001F34A" },
    { u"lemon", u"\U0001F34B" },
    { u"berry", u"\U0001FAD0" },
    { u"strawberry", u"\U0001F353" },
    { u"bread", u"\U0001F35E" },
    { u"rice", u"\U0001F35A" },
    { u"noodle", u"\U0001F35C" },
    { u"grain", u"\U0001F33E" },
    { u"cheese", u"\U0001F9C0" },
    { u"milk", u"\U0001F95B" },
    { u"dairy", u"\U0001F9C8" },
    { u"cake", u"\U0001F382" },
    { u"cookie", u"\U0001F36A" },
    { u"ice cream", u"\U0001F366" },
    { u"chocolate", u"\U0001F36B" },
    { u"candy", u"\U0001F36C" },
    { u"sweet", u"\U0001F36D" },
    { u"pie", u"\U0001F967" },
    { u"quick", u"\U000026A1" },
    { u"easy", u"\U00002728" },
    { u"healthy", u"\U0001F49A" },
    { u"comfort", u"\U0001F3E0" },
    { u"holiday", u"\U0001F389" },
    { u"party", u"\U0001F38A" },
    { u"special", u"\U00002B50" },
    { u"favorite", u"\U00002764\U0000FE0F" },
    { u"family", u"\U0001F468\U0000200D\U0001F469\U0000200D\U0001F467\U0000200D\U0001F466" },
    { u"kids", u"\U0001F476" },
    { u"spicy", u"\U0001F336\U0000FE0F" },
    { u"hot", u"\U0001F525" },
    { u"cold", u"\U00002744\U0000FE0F" },
    { u"fresh", u"\U0001F33F" },
    { u"homemade", u"\U0001F3E0" },
    { u"instant", u"\U000023F1\U0000FE0F" },
    { u"slow cooker", u"\U0001F372" },
    { u"pressure cooker", u"\U0001FAD5" },
    { u"air fryer", u"\U0001F300" },
    { u"microwave", u"\U0001F4FB" },
    { u"no cook", u"\U00002744\U0000FE0F" },
    { u"raw", u"\U0001F96C" },
};

} // namespace

QString suggestedEmoji(const QString &name)
{
    // Blanks inside the name stay, so "stir fry" matches exactly only with its single space.
    const QString text = name.toLower().trimmed();
    // Without this pass an earlier, shorter keyword would win over the exact one: "strawberry"
    // contains "berry", which stands before it in the table, and "air fryer" contains "fry".
    for (const Keyword &keyword : keywords) {
        if (text == keyword.word) {
            // toString() copies the characters, so the caller's string does not depend on the
            // table.
            return keyword.emoji.toString();
        }
    }
    for (const Keyword &keyword : keywords) {
        // Works both ways: "Chicken soup" contains "chicken", which comes before "soup" and wins,
        // while the unfinished "choc" lies within "chocolate". Word bounds play no part, so
        // "pineapple" gets the emoji of "apple".
        if (text.contains(keyword.word) || keyword.word.contains(text)) {
            return keyword.emoji.toString();
        }
    }
    return u"\U0001F3F7\uFE0F"_s;
}

} // namespace bw::pickers
