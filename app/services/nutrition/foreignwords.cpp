/*
 * Translates unit words and food names from German, Spanish and French by exact lookup in two
 * fixed tables. Both lookups trim and lower-case the text they are given and return nothing when
 * the table has no such entry. Units are looked up without regard to language, through a hash
 * built on the first call; foods are tied to a language code and found by walking their short
 * table.
 */
#include "app/services/nutrition/foreignwords.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::nutrition {

namespace {

// Both views point at string literals, which live as long as the program. The word must be written
// in lower case, since the lookup folds the text it is given and not the table.
struct Term
{
    QStringView word;
    QStringView english;
};

// Each maps to a unit that the grams already weigh: a small measure, a count unit or a size word.
constexpr std::array units {
    // German
    Term { u"prise", u"pinch" },
    Term { u"prisen", u"pinch" },
    Term { u"msp", u"pinch" },
    Term { u"messerspitze", u"pinch" },
    Term { u"spritzer", u"dash" },
    Term { u"zehe", u"clove" },
    Term { u"zehen", u"clove" },
    Term { u"bund", u"bunch" },
    Term { u"scheibe", u"slice" },
    Term { u"scheiben", u"slice" },
    Term { u"dose", u"can" },
    Term { u"dosen", u"can" },
    Term { u"stück", u"piece" },
    Term { u"stk", u"piece" },
    Term { u"kopf", u"head" },
    Term { u"köpfe", u"head" },
    Term { u"packung", u"package" },
    Term { u"packungen", u"package" },
    Term { u"päckchen", u"packet" },
    Term { u"ganz", u"whole" },
    Term { u"ganze", u"whole" },
    Term { u"ganzes", u"whole" },
    // Spanish
    Term { u"pizca", u"pinch" },
    Term { u"pizcas", u"pinch" },
    Term { u"diente", u"clove" },
    Term { u"dientes", u"clove" },
    Term { u"lata", u"can" },
    Term { u"latas", u"can" },
    Term { u"manojo", u"bunch" },
    Term { u"manojos", u"bunch" },
    Term { u"rebanada", u"slice" },
    Term { u"rebanadas", u"slice" },
    Term { u"cabeza", u"head" },
    Term { u"cabezas", u"head" },
    Term { u"paquete", u"package" },
    Term { u"paquetes", u"package" },
    Term { u"pieza", u"piece" },
    Term { u"piezas", u"piece" },
    Term { u"entero", u"whole" },
    Term { u"entera", u"whole" },
    // French
    Term { u"pincée", u"pinch" },
    Term { u"pincées", u"pinch" },
    Term { u"gousse", u"clove" },
    Term { u"gousses", u"clove" },
    Term { u"tranche", u"slice" },
    Term { u"tranches", u"slice" },
    Term { u"botte", u"bunch" },
    Term { u"boîte", u"can" },
    Term { u"boîtes", u"can" },
};

// The language is part of the key, so a word counts for the languages it is listed under: "cognac"
// has a row for "de" and one for "fr", while "rahm" is found for "de" alone.
struct FoodTerm
{
    QStringView language;
    QStringView word;
    QStringView english;
};

// Foods common in recipes of these languages, named as the built-in table or the food list name them.
constexpr std::array foods {
    FoodTerm { u"de", u"zitronensaft", u"lemon juice" },
    FoodTerm { u"de", u"limettensaft", u"lime juice" },
    FoodTerm { u"de", u"orangensaft", u"orange juice" },
    FoodTerm { u"de", u"muskat", u"nutmeg" },
    FoodTerm { u"de", u"rahm", u"cream" },
    FoodTerm { u"de", u"cognac", u"distilled alcoholic beverage 80 proof" },
    FoodTerm { u"de", u"weinbrand", u"distilled alcoholic beverage 80 proof" },
    FoodTerm { u"de", u"blätterteig", u"puff pastry" },
    FoodTerm { u"fr", u"lardons", u"bacon" },
    FoodTerm { u"fr", u"levure chimique", u"baking powder" },
    FoodTerm { u"fr", u"moutarde de dijon", u"dijon mustard" },
    FoodTerm { u"fr", u"jambon", u"ham" },
    FoodTerm { u"fr", u"cognac", u"distilled alcoholic beverage 80 proof" },
};

} // namespace

std::optional<QString> englishUnitOf(QStringView unit)
{
    // Built once, on the first call, and read without changes afterwards. A word entered twice
    // would keep its last meaning, so a word shared by two languages can have just one English
    // unit.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> all;
        for (const Term &term : units) {
            all.insert(term.word.toString(), term.english.toString());
        }
        return all;
    }();
    // The whole text must be the unit word: " Zehen " becomes "zehen" and gives "clove", but "2
    // Zehen" finds nothing.
    const auto found = table.constFind(unit.trimmed().toString().toLower());
    return found == table.constEnd() ? std::nullopt : std::optional(*found);
}

// The language code is compared exactly, so "DE" or "de-AT" finds nothing.
std::optional<QString> englishFoodNameOf(const QString &name, QStringView languageCode)
{
    QString text = name.trimmed().toLower();
    // Drops a preparation note before the lookup: "Lardons, fumés" becomes "lardons" and gives
    // "bacon". The second trim removes a blank left before the comma.
    if (const qsizetype comma = text.indexOf(u','); comma >= 0) {
        text = text.first(comma).trimmed();
    }
    for (const FoodTerm &term : foods) {
        // The remaining text must equal the entry, so "jambon" is found and "jambon cru" is not.
        if (term.language == languageCode && term.word == text) {
            return term.english.toString();
        }
    }
    return std::nullopt;
}

} // namespace bw::nutrition
