/*
 * Decides whether an ingredient counts as having no calories, and for which reason.
 * zeroCalorieReasonOf lowers the texts and runs its tests in a fixed order, from bones, water and
 * things not eaten to seasonings, and the first that holds gives the reason. The tests compare the
 * name with word tables, some as a whole name and others as runs of neighbouring tokens; these are
 * prepared on first use and then kept. Where a name may also hold a real food, the built-in
 * nutrition table is asked, so that the food still counts.
 */
#include "app/services/nutrition/zerocalorie.h"

#include "app/data/foodwords.h"
#include "app/data/nutritiondatabase.h"
#include "app/utils/ecmaregexp.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace bw::nutrition {

namespace {

using namespace Qt::StringLiterals;
using Words = std::u16string_view;

// clang-format off
constexpr std::array<Words, 62> waterVocabulary {
    u"water", u"ice", u"cube", u"crushed", u"block", u"large", u"of", u"cold", u"hot", u"warm", u"boiling", u"iced", u"filtered", u"tap",
    u"lukewarm", u"room", u"temperature", u"sparkling", u"soda", u"club", u"mineral", u"still", u"seltzer", u"chilled", u"very", u"plain",
    u"divided", u"reserved", u"pasta", u"cooking", u"rinsing", u"rice", u"or", u"more", u"as", u"needed", u"extra", u"a", u"the", u"for",
    u"bath", u"unflavored", u"tepid", u"salted", u"lightly", u"fresh", u"cool", u"bottled", u"spring", u"to", u"cover", u"about", u"up", u"top",
    u"cup", u"splash", u"just", u"boiled", u"freshly", u"cracked", u"per", u"portion"
};

// Things that name a tool, a wrapping or a container; the food beside them is eaten.
constexpr std::array<Words, 27> notEatenTools {
    u"oxygen absorber", u"mylar", u"toothpick", u"skewer", u"parchment", u"twine", u"cheesecloth", u"foil", u"wood chip", u"charcoal",
    u"banana leaf", u"corn husk", u"bamboo leaf", u"zip top", u"ziplock", u"paper towel", u"cocktail pick", u"cupcake liner", u"kitchen string",
    u"butcher string", u"plank", u"wood chunk", u"oak wood", u"label", u"marker", u"sterilized", u"umbrella"
};

// Things that are not eaten, or too little of them to count, whatever stands beside them.
constexpr std::array<Words, 21> notEatenAlways {
    u"coloring", u"colouring", u"food color", u"gold leaf", u"silver leaf", u"luster dust", u"edible glitter", u"edible flower",
    u"cooking spray", u"nonstick spray", u"non stick spray", u"bouquet garni", u"rose water", u"orange blossom water", u"orange flower water",
    u"liquid smoke", u"dry ice", u"pickling lime", u"rosewater", u"beeswax", u"calcium hydroxide"
};

// Compared with the whole name.
constexpr std::array<Words, 14> toTasteNames {
    u"salt", u"sea salt", u"kosher salt", u"table salt", u"flaky salt", u"pepper", u"black pepper", u"white pepper", u"ground pepper",
    u"cracked pepper", u"peppercorn", u"peppercorns", u"msg", u"monosodium glutamate"
};

// Looked for as whole words inside the name.
constexpr std::array<Words, 49> spiceAndHerbNames {
    u"cumin", u"paprika", u"cayenne", u"chili powder", u"chile powder", u"chili flake", u"red pepper flake", u"crushed red pepper", u"oregano",
    u"thyme", u"basil", u"rosemary", u"sage", u"parsley", u"dill", u"tarragon", u"marjoram", u"bay leaf", u"bay leaves", u"cinnamon", u"nutmeg",
    u"allspice", u"clove", u"cardamom", u"coriander", u"turmeric", u"ginger powder", u"ground ginger", u"garlic powder", u"onion powder",
    u"smoked paprika", u"curry powder", u"garam masala", u"five spice", u"za'atar", u"sumac", u"saffron", u"fennel seed", u"celery seed",
    u"mustard seed", u"caraway", u"anise", u"star anise", u"fenugreek", u"seasoning", u"spice blend", u"herb", u"salt", u"pepper"
};

// Compared with the whole name once its qualifiers are cut off, so "salted butter" is not taken
// for salt.
constexpr std::array<Words, 14> saltNames {
    u"salt", u"sea salt", u"kosher salt", u"table salt", u"flaky salt", u"fine salt", u"coarse salt", u"fine sea salt", u"flaky sea salt",
    u"coarse sea salt", u"flake salt", u"salt flakes", u"diamond crystal kosher salt", u"morton kosher salt"
};

constexpr std::array<Words, 11> pepperNames {
    u"pepper", u"black pepper", u"white pepper", u"ground pepper", u"cracked pepper", u"peppercorn", u"peppercorns",
    u"freshly ground black pepper", u"ground black pepper", u"freshly ground pepper", u"cracked black pepper"
};

// Compared with the unit, where "to taste" may stand in place of a measure.
constexpr std::array<Words, 6> pinchUnits {
    u"pinch", u"pinches", u"dash", u"dashes", u"to taste", u"smidgen"
};
// clang-format on

template<std::size_t N>
QSet<QString> textSet(const std::array<Words, N> &words)
{
    QSet<QString> set;
    for (const Words word : words) {
        set.insert(food::tableText(word));
    }
    return set;
}

// The table's phrases go through the same tokenizer as the ingredient names, so both sides have
// the same form when they are compared.
template<std::size_t N>
std::vector<QStringList> tokenRuns(const std::array<Words, N> &groups)
{
    std::vector<QStringList> runs;
    runs.reserve(N);
    for (const Words group : groups) {
        runs.push_back(food::foodTokens(food::tableText(group)));
    }
    return runs;
}

// Where the run first occurs in the tokens as consecutive tokens, or -1.
qsizetype indexOfRun(const QStringList &tokens, const QStringList &run)
{
    // The bound keeps the comparison inside the tokens, and a run longer than the name gives -1.
    // In "red bell pepper" the run "bell pepper" is found at 1.
    for (qsizetype start = 0; start + run.size() <= tokens.size(); ++start) {
        if (std::equal(run.begin(), run.end(), tokens.begin() + start)) {
            return start;
        }
    }
    return -1;
}

bool containsAny(const QString &text, std::initializer_list<QStringView> parts)
{
    return std::any_of(parts.begin(), parts.end(), [&text](QStringView part) { return text.contains(part); });
}

bool isBones(const QString &t)
{
    // "T-bone" names the cut.
    static const EcmaRegExp tBone(u"\\bt[- ]bones?\\b");
    // The lookahead leaves out "bone-in", which describes a cut of meat.
    static const EcmaRegExp bone(u"\\bbones?\\b(?!-in)");
    // Decided before the exclusions below, so "chicken carcass for stock" counts as bones although
    // it holds "stock".
    if (t.contains(u"carcass")) {
        return true;
    }
    // The cut's name is blanked first, so "t-bone steak" has no bone left, while other bones named
    // beside it are still found. "beef bone broth" is refused because of "broth".
    return bone.test(tBone.replaceAll(t, u" "_s)) && !containsAny(t, { u"boneless", u"bone-in", u"broth", u"stock" });
}

bool isWaterOrIce(const QStringList &tokens)
{
    static const food::FoodWordSet vocabulary(waterVocabulary);
    if (tokens.isEmpty()) {
        return false;
    }
    // "soda" alone does not name water; it needs "club" beside it.
    const bool water = food::hasAnyToken(tokens, { u"water", u"ice", u"seltzer" }) || (food::hasToken(tokens, u"club") && food::hasToken(tokens, u"soda"));
    // Every word must be in the vocabulary, not just one: "cold water" passes, while "coconut
    // water" and "ice cream" fail on "coconut" and "cream".
    return water && std::all_of(tokens.begin(), tokens.end(), [](const QString &token) { return vocabulary.contains(token); });
}

// Whether the built-in table knows a food among the tokens.
bool namesAFood(const QStringList &tokens)
{
    return !tokens.isEmpty() && food::NutritionDatabase::findMatch(tokens.join(u' ')).has_value();
}

bool isNotEaten(const QStringList &tokens)
{
    static const std::vector<QStringList> always = tokenRuns(notEatenAlways);
    static const std::vector<QStringList> tools = tokenRuns(notEatenTools);
    if (std::any_of(always.begin(), always.end(), [&tokens](const QStringList &run) { return indexOfRun(tokens, run) >= 0; })) {
        return true;
    }
    for (const QStringList &run : tools) {
        const qsizetype at = indexOfRun(tokens, run);
        if (at < 0) {
            continue;
        }
        // The tool's words are taken out and the rest is looked up. "skewer" alone leaves nothing
        // and is not eaten; "chicken skewer" leaves "chicken", and the row counts if the table
        // finds a food for it.
        QStringList others = tokens;
        others.remove(at, run.size());
        if (!namesAFood(others)) {
            return true;
        }
    }
    return false;
}

// Whether a food word is one of the words of the seasoning names.
bool isSeasoningWord(const QString &word)
{
    // Phrases are split into their single words, so each part of "garlic powder" counts by itself.
    // This suits the test of one head word, not of a whole name.
    static const QSet<QString> words = [] {
        QSet<QString> all;
        for (const auto &runs : { tokenRuns(spiceAndHerbNames), tokenRuns(saltNames), tokenRuns(pepperNames), tokenRuns(toTasteNames) }) {
            for (const QStringList &run : runs) {
                all.unite(QSet<QString>(run.begin(), run.end()));
            }
        }
        return all;
    }();
    return words.contains(word);
}

bool isToTasteSeasoning(const QString &t, const QString &englishName)
{
    static const QSet<QString> names = textSet(toTasteNames);
    static const std::vector<QStringList> spices = tokenRuns(spiceAndHerbNames);
    if (names.contains(t)) {
        return true;
    }
    const QStringList tokens = food::foodTokens(t);
    // A seasoning must be named somewhere before the head word is looked at; without one, "to
    // taste" alone is not enough.
    if (std::none_of(spices.begin(), spices.end(), [&tokens](const QStringList &run) { return indexOfRun(tokens, run) >= 0; })) {
        return false;
    }
    // "cinnamon sugar" is sugar and "pepper jack cheese" cheese; "ground cumin" and "garlic salt" stay
    // seasonings.
    const QStringList phrase = food::foodTokens(food::foodNamePhrases(englishName).value(0));
    const qsizetype head = food::foodHeadIndex(phrase);
    // Without a head word there is nothing to speak against the seasoning already found.
    if (head < 0 || isSeasoningWord(phrase[head])) {
        return true;
    }
    const auto match = food::NutritionDatabase::findMatch(phrase[head]);
    // The head speaks against a seasoning only when it is itself an entry of the table. If it is
    // merely matched to an entry with a longer or different name, the seasoning stands.
    return !match || food::foodTokens(match->key) != QStringList { phrase[head] };
}

bool isNegligibleSeasoning(const QString &t, const QString &notes, const std::optional<QString> &amount, const QString &unit)
{
    static const EcmaRegExp pinchPhrase(u"^(?:a\\s+)?(pinch|dash)(?:es)?\\s+(?:of\\s+)?");
    static const std::array<EcmaRegExp, 4> qualifiers {
        EcmaRegExp(u",?\\s+for\\s+.+$"), EcmaRegExp(u"\\s*\\(.*\\)"), EcmaRegExp(u",.*$"), EcmaRegExp(u",?\\s+-\\s+.+$")
    };
    static const EcmaRegExp saltUses(u"\\b(water|brine|brining|boiling|crust|rim|rimming|the pot)\\b");
    static const QSet<QString> salts = textSet(saltNames);
    static const QSet<QString> peppers = textSet(pepperNames);
    static const QSet<QString> pinches = textSet(pinchUnits);

    QString s = t;
    QString u = unit;
    std::optional<QString> a = amount;
    // "a pinch of salt" becomes the name "salt" with the unit "pinch" and, when the row has no
    // amount, the amount 1. The unit in the name replaces the row's own, but a given amount is
    // kept.
    if (const auto pinch = pinchPhrase.match(s); pinch.hasMatch()) {
        s = s.mid(pinch.capturedLength());
        u = pinch.captured(1);
        if (!a) {
            a = u"1"_s;
        }
    }
    QString b = s;
    // Applied in order: "kosher salt (fine), plus more for the pot" loses " for the pot", then "
    // (fine)", then ", plus more", and "kosher salt" is left to compare.
    for (const EcmaRegExp &qualifier : qualifiers) {
        b = qualifier.replace(b, QString());
    }
    b = b.trimmed();

    const bool pepper = peppers.contains(s) || peppers.contains(b);
    const bool salt = salts.contains(s) || salts.contains(b);
    if (!salt && !pepper) {
        return false;
    }
    // Reached only for a salt or a pepper; without an amount it is taken as too little to count.
    if (!a || a->trimmed().isEmpty()) {
        return true;
    }
    const QString pinchUnit = u.trimmed().toLower();
    // The ending also takes in units such as "big pinch", which the table does not list.
    if (pinches.contains(pinchUnit) || pinchUnit.endsWith(u"pinch")) {
        return true;
    }
    if (pepper) {
        // Pepper with a number but no unit is negligible, while a teaspoon of it is counted.
        return u.isEmpty();
    }
    // Measured salt is left out only when its use shows that little of it is eaten: 2 tbsp with
    // the note "for the pasta water" is, 1 tsp without a note is not. The uncut name is searched
    // because the cut one has lost such words: "salt for the brine" is just "salt" there.
    return saltUses.test(s + u' ' + notes);
}

} // namespace

QStringView nameOf(ZeroCalorieReason reason)
{
    // No default case, so that a compiler can warn when a new reason is not handled; a value
    // outside the enum falls through to the empty text.
    switch (reason) {
    case ZeroCalorieReason::Bones:
        return u"bones";
    case ZeroCalorieReason::Water:
        return u"water";
    case ZeroCalorieReason::NotEaten:
        return u"notEaten";
    case ZeroCalorieReason::ToTaste:
        return u"toTaste";
    case ZeroCalorieReason::Seasoning:
        return u"seasoning";
    }
    return {};
}

QString descriptionOf(ZeroCalorieReason reason)
{
    switch (reason) {
    case ZeroCalorieReason::Bones:
        return u"Bones for stock, not eaten"_s;
    case ZeroCalorieReason::Water:
        return u"Water, no calories"_s;
    case ZeroCalorieReason::NotEaten:
        return u"Not eaten, no calories"_s;
    case ZeroCalorieReason::ToTaste:
        return u"To taste, too little to count"_s;
    case ZeroCalorieReason::Seasoning:
        return u"A pinch, too little to count"_s;
    }
    return {};
}

std::optional<ZeroCalorieReason> zeroCalorieReasonOf(const ZeroCalorieRow &row, const QString &englishName)
{
    static const EcmaRegExp brackets(u"\\([^)]*\\)");
    const QString t = englishName.toLower().trimmed();
    const QString notes = row.notes.toLower();
    const QString unit = row.unit.toLower();

    if (isBones(t)) {
        return ZeroCalorieReason::Bones;
    }
    // Only the first phrase of the name is tested, and value(0) gives an empty text when there is
    // none.
    if (isWaterOrIce(food::foodTokens(food::foodNamePhrases(englishName).value(0)))) {
        return ZeroCalorieReason::Water;
    }
    // Bracketed remarks are dropped for this test only, so a tool named just in brackets does not
    // make the food beside it uneaten.
    if (isNotEaten(food::foodTokens(brackets.replaceAll(t, u" "_s)))) {
        return ZeroCalorieReason::NotEaten;
    }
    // The words may stand in the notes, the name or the unit. Without them a spice such as cumin
    // goes on to the last test, which knows only salt and pepper, and so is counted.
    const bool toTaste = notes.contains(u"to taste") || t.contains(u"to taste") || unit.contains(u"to taste");
    if (toTaste && isToTasteSeasoning(t, englishName)) {
        return ZeroCalorieReason::ToTaste;
    }
    if (isNegligibleSeasoning(t, notes, row.amount, unit)) {
        return ZeroCalorieReason::Seasoning;
    }
    return std::nullopt;
}

} // namespace bw::nutrition
