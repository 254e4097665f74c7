/*
 * Answers nutrition lookups from constant tables and cleans ingredient names into search queries.
 * findMatch walks the phrases of a name and takes the first indexed key whose food the phrase's
 * head word does not change. forState then works on that key, its main-table values and the row's
 * tokens, and swaps in dry or raw values where they apply. The lookup tables are function-local
 * statics, built on first use and only read afterwards, so no set-up call is needed.
 * stripCookingModifiers takes no part in that lookup and works on text alone.
 */
#include "app/data/nutritiondatabase.h"

#include "app/data/foodwords.h"
#include "app/data/generated/foodtables.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace bw::food {

namespace {

BasicNutrients nutrientsOf(const foodtables::Nutrients &v)
{
    // The columns are taken by position, so their order must stay that of the BasicNutrients
    // fields; every field is a double, so a swapped pair would still compile.
    return { v[0], v[1], v[2], v[3], v[4], v[5], v[6] };
}

using MainIndex = FoodKeyIndex<foodtables::Nutrients>;

const MainIndex &mainIndex()
{
    static const MainIndex index = [] {
        MainIndex::Table table;
        table.reserve(qsizetype(foodtables::mainRows.size()));
        for (const auto &row : foodtables::mainRows) {
            table.append({ tableText(row.key), row.values });
        }
        return MainIndex(table, { u"pepper"_s, u"cheese"_s });
    }();
    return index;
}

using StateTable = QHash<QString, BasicNutrients>;

StateTable stateTable(std::span<const foodtables::StateRow> rows)
{
    StateTable table;
    table.reserve(qsizetype(rows.size()));
    for (const auto &row : rows) {
        table.insert(tableText(row.key), nutrientsOf(row.values));
    }
    return table;
}

const StateTable &dryGrainsAndPasta()
{
    static const StateTable table = stateTable(foodtables::dryGrainsAndPasta);
    return table;
}

const StateTable &driedBeans()
{
    static const StateTable table = stateTable(foodtables::driedBeans);
    return table;
}

const StateTable &rawPoultry()
{
    static const StateTable table = stateTable(foodtables::rawPoultry);
    return table;
}

const FoodWordSet &cookedStateWords()
{
    static const FoodWordSet words(foodtables::cookedStateWords);
    return words;
}

const FoodWordSet &foodChangingWords()
{
    static const FoodWordSet words(foodtables::foodChangingWords);
    return words;
}

// Head word (canonical, as tokens carry it) -> the keys, in token form, that still stand for their food
// when that word follows them.
const QHash<QString, QSet<QString>> &foodChangingExceptions()
{
    static const QHash<QString, QSet<QString>> exceptions = [] {
        QHash<QString, QSet<QString>> table;
        for (const auto &row : foodtables::foodChangingExceptions) {
            // The head goes through canonicalFoodWord because changesTheFood looks it up by a
            // token; rows that share a head add to one set.
            QSet<QString> &keys = table[canonicalFoodWord(tableText(row.head))];
            for (const auto key : row.keys) {
                keys.insert(foodTokens(tableText(key)).join(u' '));
            }
        }
        return table;
    }();
    return exceptions;
}

// Whether the text's head word turns the key's food into another one: "garlic" for "garlic powder".
bool changesTheFood(const QStringList &tokens, const FoodKeyMatch<foodtables::Nutrients> &match)
{
    const qsizetype head = foodHeadIndex(tokens);
    if (head < 0) {
        return false;
    }
    const QString &word = tokens[head];
    // A head word that belongs to the key itself changes nothing: "powder" counts against the key
    // "garlic" but not against "garlic powder".
    if (!foodChangingWords().contains(word) || match.tokens.contains(word)) {
        return false;
    }
    const auto &exceptions = foodChangingExceptions();
    const auto found = exceptions.constFind(word);
    return found == exceptions.constEnd() || !found->contains(match.key);
}

const QHash<char16_t, QChar> &cookingModifierFold()
{
    static const QHash<char16_t, QChar> fold = [] {
        QHash<char16_t, QChar> table;
        for (const auto &row : foodtables::cookingModifierFold) {
            // One code unit maps to one code unit, which lets stripCookingModifiers overwrite
            // characters in place.
            Q_ASSERT(row.word.size() == 1 && row.text.size() == 1);
            table.insert(row.word.front(), QChar(row.text.front()));
        }
        return table;
    }();
    return fold;
}

// The last word of the cleaned text made singular, by the first rule that applies.
QString singularEnd(QString text)
{
    // This ending is tested first: "berries" gives "berry", where the "es" rule would leave
    // "berri".
    if (text.endsWith(u"ies")) {
        text.chop(3);
        text.append(u'y');
    } else if (text.endsWith(u"oes")) {
        text.chop(2);
    } else if (text.endsWith(u"es") && !text.endsWith(u"ses") && !text.endsWith(u"ches") && !text.endsWith(u"shes")) {
        // Words in "ss" or "us" are left whole, so "asparagus" keeps its end while "onions" loses
        // its "s".
        text.chop(2);
    } else if (text.endsWith(u's') && !text.endsWith(u"ss") && !text.endsWith(u"us")) {
        text.chop(1);
    }
    return text;
}

} // namespace

namespace NutritionDatabase {

std::optional<NutritionMatch> findMatch(const QString &text)
{
    const MainIndex &index = mainIndex();
    for (const QString &phrase : foodNamePhrases(text)) {
        // The head word is judged within this phrase, not within the whole name.
        const QStringList tokens = foodTokens(phrase);
        for (const auto &match : index.matches(tokens)) {
            // A rejected key does not end the search: the phrase's remaining matches follow, then
            // the next phrase.
            if (!changesTheFood(tokens, match)) {
                return NutritionMatch { match.key, nutrientsOf(match.value) };
            }
        }
    }
    return std::nullopt;
}

// The first table that holds the key decides, and a key in none of them keeps the values passed
// in. The lookups are exact, so the key must be spelled as findMatch returned it.
BasicNutrients forState(const QString &key, const BasicNutrients &values, const QStringList &tokens)
{
    const bool cooked = cookedStateWords().meets(tokens);
    if (const auto dry = dryGrainsAndPasta().constFind(key); dry != dryGrainsAndPasta().constEnd()) {
        // Grains and pasta count as dry unless the row says otherwise; "fresh" keeps the main
        // values just as a cooked word does.
        return !cooked && !tokens.contains(u"fresh"_s) ? *dry : values;
    }
    if (const auto dried = driedBeans().constFind(key); dried != driedBeans().constEnd()) {
        // Beans go the other way round: the dried values need an explicit "dried" or "dry", and a
        // cooked word still overrules it.
        const bool saysDried = tokens.contains(u"dried"_s) || tokens.contains(u"dry"_s);
        return saysDried && !cooked ? *dried : values;
    }
    if (const auto raw = rawPoultry().constFind(key); raw != rawPoultry().constEnd()) {
        if (cooked) {
            return values;
        }
        // The "skin" token selects the separate with-skin row for this one key, unless "skinless"
        // is there too.
        if (key == u"chicken thigh" && tokens.contains(u"skin"_s) && !tokens.contains(u"skinless"_s)) {
            return nutrientsOf(foodtables::rawChickenThighWithSkin.front().values);
        }
        return *raw;
    }
    return values;
}

// Judges the word alone, with the set that changesTheFood uses but without its exceptions for
// certain keys.
bool isFoodChangingWord(QStringView word)
{
    return foodChangingWords().contains(word);
}

} // namespace NutritionDatabase

QString stripCookingModifiers(const QString &text)
{
    static const EcmaRegExp brackets(u"\\([^)]*\\)");
    static const EcmaRegExp purpose(u"\\bfor\\s+[\\w\\s]+$");
    // A unit word counts only when a word ends there, so that "1 garlic clove" keeps its "g" and
    // "2 large eggs" its "l".
    static const EcmaRegExp leadingAmount(
        u"^\\d+[\\s/\\d]*\\s*(cups|cup|tbsp|tsp|tablespoon|teaspoon|oz|ounce|lb|pound|gram|g|kg|ml|liter|l|pint|quart|gallon)\\b\\s*");
    // The word boundaries matter: without them "raw" would be cut out of "strawberry".
    static const EcmaRegExp cookingModifiers(
        u"\\b(sliced|diced|minced|chopped|grated|shredded|crushed|mashed|julienned|cubed|peeled|deveined|deboned|trimmed|"
        u"halved|quartered|cooked|raw|fresh|frozen|canned|dried|smoked|roasted|grilled|baked|fried|sauteed|sautéed|steamed|"
        u"boiled|blanched|finely|roughly|thinly|thickly|freshly|small|medium|large|extra-large|whole|ground|crushed|cracked|"
        u"boneless|skinless|skin-on|bone-in|organic|free-range|grass-fed|packed|loosely|firmly|lightly|to taste|for garnish|"
        u"optional|room temperature|softened|melted|ripe|unripe|overripe|divided|plus more|as needed|warm|cold|hot|cool|"
        u"lukewarm|unsalted|salted|sweetened|unsweetened|low-fat|nonfat|full-fat|reduced-fat|store-bought|homemade|prepared|"
        u"heaping|scant|generous|level)\\b",
        EcmaFlag::IgnoreCase);
    // Whole words again, so "pears" does not lose its "ears"; "chicken breasts" is reduced to
    // "chicken".
    static const EcmaRegExp unitWords(u"\\b(cloves?|stalks?|heads?|bunche?s?|sprigs?|leaves|ears?|pieces?|strips?|sticks?|"
                                      u"fillets?|breasts?|thighs?|legs?|wings?|cans?|jars?|bottles?|packages?|bags?|"
                                      u"boxes?|bundles?)\\b",
        EcmaFlag::IgnoreCase);
    static const EcmaRegExp commas(u",+");
    static const EcmaRegExp blanks(u"\\s+");

    const auto &fold = cookingModifierFold();
    QString cleaned = text.toLower();
    for (QChar &c : cleaned) {
        if (const auto found = fold.constFind(c.unicode()); found != fold.constEnd()) {
            c = *found;
        }
    }
    // Brackets go first because the purpose pattern must reach the end of the text: "salt for the
    // water (optional)" becomes "salt for the water ", and then "salt ".
    cleaned = brackets.replaceAll(cleaned, QString());
    cleaned = purpose.replace(cleaned, QString());
    cleaned = leadingAmount.replace(cleaned, QString());
    cleaned = cookingModifiers.replaceAll(cleaned, QString());
    cleaned = unitWords.replaceAll(cleaned, QString());
    // The removals leave commas and gaps behind: "2 cups onions, finely chopped" is by now
    // "onions" with a comma and blanks, and becomes "onions". The trim must precede singularEnd,
    // which looks at the very last letters.
    cleaned = blanks.replaceAll(commas.replaceAll(cleaned, u" "_s), u" "_s).trimmed();
    // Cutting a lone final "s" can bare a blank, hence the second trim. The result is empty when
    // nothing but amount and cooking words was given, as in "1 cup chopped".
    return singularEnd(cleaned).trimmed();
}

} // namespace bw::food
