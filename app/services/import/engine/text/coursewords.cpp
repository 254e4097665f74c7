/*
 * Maps free text to one of the built-in course ids in up to three passes: the whole text as an id,
 * the whole text as a synonym, then an id at the start of the text. The first pass that matches
 * decides. The text is trimmed and lower-cased once for all passes, so ids and synonym words must
 * be stored in lower case.
 */
#include "app/services/import/engine/text/coursewords.h"

#include "app/services/import/engine/text/parservocabulary.h"
#include "app/utils/ecmaregexp.h"

#include <QHash>

#include <array>

using namespace Qt::StringLiterals;

namespace bw::recipetext {
namespace {

// The built-in course ids, in the order in which a text is tried against them as a prefix.
constexpr std::array<QStringView, 9> courseIds = { u"appetizer", u"beverage", u"breakfast", u"brunch", u"dessert", u"main", u"sauce", u"side", u"snack" };

struct CourseSynonyms
{
    QStringView courseId;
    QStringView words; // separated by ", "
};

// Turns the table around on the first call, from one row per course to one entry per word, and
// keeps the result. A word put in two rows would get the later row's course, because insert
// replaces.
const QHash<QString, QString> &courseSynonyms()
{
    static const QHash<QString, QString> synonyms = [] {
        const CourseSynonyms table[] = {
            { u"main",
                u"main dish, main dishes, main course, main courses, entrée, entrées, entree, entrees, dinner, dinners, lunch, "
                u"supper, soup, soups, fish, seafood, burger, burgers, chicken, beef, pork, pasta, stew, stews, curry, curries, "
                u"casserole, casseroles" },
            { u"side", u"side dish, salad, salads" },
            { u"appetizer", u"starter, starters, appetiser, appetisers, hors d'oeuvres, dip, dips" },
            { u"beverage", u"drink, drinks, cocktail, cocktails, mocktail, smoothie, smoothies" },
            { u"snack", u"bread, breads" },
            { u"dessert", u"cake, cakes, pastry, pastries, candy, cookies, sweets" },
            { u"sauce", u"sauces, dressing, dressings, condiment, condiments, marinade, marinades" },
        };
        QHash<QString, QString> byWord;
        for (const CourseSynonyms &row : table) {
            for (QStringView word : row.words.split(u", "_s)) {
                byWord.insert(word.toString(), row.courseId.toString());
            }
        }
        return byWord;
    }();
    return synonyms;
}

} // namespace

std::optional<QString> mapToCourseId(const QString &text)
{
    // An optional plural ending that no further lower-case letter follows, right behind the id.
    static const EcmaRegExp courseWordEnd(u"^(?:e?s)?(?![a-z])");

    const QString lower = trimmed(text.toLower());
    for (QStringView id : courseIds) {
        if (lower == id) {
            return id.toString();
        }
    }
    // Synonyms count as the whole text only: "dinner" gives main, but "dinner party" gives
    // nothing, as it starts with no id either.
    if (const auto synonym = courseSynonyms().constFind(lower); synonym != courseSynonyms().cend()) {
        return *synonym;
    }
    // "mains & sides" leaves "s & sides" behind the id: the "s" is taken as plural, a blank
    // follows, and main is returned. "mainstay" leaves "stay", where a letter follows with or
    // without the "s", so it fails. No id begins with another, so at most one can match here. The
    // startsWith test must come first, as sliced needs the text to be at least as long as the id.
    for (QStringView id : courseIds) {
        if (lower.startsWith(id) && courseWordEnd.test(lower.sliced(id.size()))) {
            return id.toString();
        }
    }
    return std::nullopt;
}

} // namespace bw::recipetext
