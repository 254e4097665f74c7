// The food list the program ships, read by its two readers: the ingredient suggestions, and the
// nutrition calculator's copy into its food table, which refuses the whole list for one element that
// lacks a key it needs or holds one of the wrong type.

#include "app/data/supplementaryingredients.h"
#include "app/platform/assets.h"
#include "app/services/ingredientsuggestionservice/ingredientsuggestionservice.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/ingredient/trimming.h"
#include "app/utils/json.h"
#include "tests/support/diagnosticcapture.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QSet>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The path within the program's assets, shared by the tests that read the raw list.
constexpr QStringView foodListAsset = u"assets/data/common_ingredients.json";

// What is wrong with one element for the food table, or an empty text. Keys other than these are
// ignored there.
QString foodTableProblem(const Json &food)
{
    // These may be absent or null, but a value of another type makes the element unreadable. The
    // remaining keys have rules of their own below.
    constexpr std::array<std::string_view, 5> textsOrNull = { "dataType", "servingSizeUnit", "householdServing", "foodCategory", "searchKeywords" };
    if (!food.is_object()) {
        return u"not an object"_s;
    }
    // A number written as text, such as "1", and a fraction such as 1.5 both count as no integer
    // here.
    if (!integerAt(food, "fdcId")) {
        return u"fdcId is not an integer"_s;
    }
    // The text is trimmed for the check, so a description of spaces alone is refused as well.
    if (!stringAt(food, "description") || stringAt(food, "description")->trimmed().isEmpty()) {
        return u"description is not a text, or blank"_s;
    }
    for (std::string_view key : textsOrNull) {
        const auto member = food.find(key);
        if (member != food.end() && !member->is_null() && !member->is_string()) {
            return QString::fromLatin1(key) + u" is neither a text nor null"_s;
        }
    }
    if (const auto size = food.find("servingSize"); size != food.end() && !size->is_null() && !size->is_number()) {
        return u"servingSize is neither a number nor null"_s;
    }
    // Nutrients are optional, and leaving here ends the function. A check for another key has to
    // stand above this point, or it would be skipped for foods without nutrients.
    const auto nutrients = food.find("nutrients");
    if (nutrients == food.end() || nutrients->is_null()) {
        return {};
    }
    if (!nutrients->is_object()) {
        return u"nutrients is not an object"_s;
    }
    for (const auto &[id, amount] : nutrients->items()) {
        bool isNumber = false;
        const int nutrientId = QString::fromStdString(id).toInt(&isNumber);
        // The conversion alone would accept a sign, as in "+1008", so the characters are checked
        // too. The digits alone would accept a number too large for an int, which the conversion
        // refuses. "1008" passes both; "energy" and "0" do not pass.
        const bool decimal = !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
        if (!decimal || !isNumber || nutrientId <= 0) {
            return u"nutrient id \"%1\" is not a decimal id"_s.arg(QString::fromStdString(id));
        }
        if (!amount.is_number()) {
            return u"nutrient %1 is not a number"_s.arg(nutrientId);
        }
    }
    return {};
}

// The cleaning of a description step by step as the suggestions define it, every expression tried on
// every text, where the service skips those that cannot match.
QString cleanedStepByStep(const QString &description)
{
    // Ends at the first closing bracket, so nested brackets leave a rest: "Rice (long (raw)
    // grain)" becomes "Rice grain)". The expressions are static and compiled once, because this
    // runs for each food in the list.
    static const EcmaRegExp parenthesised(uR"(\s*\([^)]*\))");
    static const EcmaRegExp broilersOrFryers(uR"(,\s*broilers or fryers,?\s*)", EcmaFlag::IgnoreCase);
    static const EcmaRegExp whitespace(uR"(\s+)");
    // Keeps the order of the shared patterns, since each one works on what those before it have
    // left.
    static const std::vector<EcmaRegExp> clauses = [] {
        std::vector<EcmaRegExp> compiled;
        for (QStringView pattern : trailingClausePatterns()) {
            compiled.emplace_back(pattern, EcmaFlag::IgnoreCase);
        }
        return compiled;
    }();
    QString text = parenthesised.replaceAll(description, QString());
    // Removing one clause can expose text for a pattern that has already had its turn, so the list
    // is run again, up to four times. A pass that changes nothing ends the loop early.
    for (int pass = 0; pass < 4; ++pass) {
        const QString before = text;
        for (const EcmaRegExp &clause : clauses) {
            text = clause.replaceAll(text, QString());
        }
        if (text == before) {
            break;
        }
    }
    // Has to come before the split, because it takes the commas with it: "Chicken, broilers or
    // fryers, breast" becomes "Chicken breast", a single part.
    text = broilersOrFryers.replaceAll(text, u" "_s);
    QStringList parts;
    // Empty parts vanish, so "Salt, , table" has two. A text of nothing but commas has none and is
    // left as it is by the branches below.
    for (QStringView part : QStringView(text).split(u',')) {
        if (!detail::trimmed(part).isEmpty()) {
            parts.append(detail::trimmed(part).toString());
        }
    }
    if (parts.size() == 1) {
        text = parts.first();
    } else if (parts.size() > 1) {
        const QString first = parts.first().toLower();
        // The comparison is made in lower case, while the result keeps the original spelling. If
        // "spices" is in the list, "Spices, pepper, black" becomes "pepper Spices": the second
        // part moves to the front and any further parts are dropped. Other texts keep all their
        // parts.
        const bool headWordFirst = std::ranges::find(leadingHeadWords(), QStringView(first)) != leadingHeadWords().end();
        text = headWordFirst ? parts.at(1) + u' ' + parts.first() : parts.join(u", ");
    }
    text = detail::trimmed(whitespace.replaceAll(text, u" "_s)).toString();
    // An empty text has no first character to take, so it is returned unchanged.
    return text.isEmpty() ? text : text.first(1).toUpper() + text.sliced(1);
}

TEST(ShippedFoodListTest, FoodTableRefusesWhatItCannotRead)
{
    // Each sample breaks one rule and keeps the others, so a check that is lost shows up in the
    // sample written for it. The raw strings hold one JSON text each.
    const char *const foods[] = {
        R"([1])",
        R"({"description": "No id"})",
        R"({"fdcId": "1", "description": "Id as text"})",
        R"({"fdcId": 1.5, "description": "Id not whole"})",
        R"({"fdcId": 1, "description": 7})",
        R"({"fdcId": 1, "description": "Category as a number", "foodCategory": 3})",
        R"({"fdcId": 1, "description": "Serving as text", "servingSize": "100"})",
        R"({"fdcId": 1, "description": "Nutrients as a list", "nutrients": [717]})",
        R"({"fdcId": 1, "description": "Nutrient by name", "nutrients": {"energy": 717}})",
        R"({"fdcId": 1, "description": "Amount as text", "nutrients": {"1008": "717"}})",
    };
    for (const char *food : foods) {
        const JsonParseResult parsed = parseJson(QByteArrayView(food));
        ASSERT_TRUE(parsed.value) << food;
        // The first sample is an array around the number 1. Its element is what gets checked,
        // which makes it the case of a food that is not an object.
        const Json &element = parsed.value->is_array() ? parsed.value->at(0) : *parsed.value;
        EXPECT_FALSE(foodTableProblem(element).isEmpty()) << food;
    }
    const JsonParseResult readable = parseJson(QByteArrayView(
        R"({"fdcId": 1, "description": "Water", "dataType": null, "servingSize": 250.0, "nutrients": {"1008": 0, "1051": 99.9}, "extra": [1]})"));
    // Shows what is tolerated: a null text, absent optional keys, a fractional serving size, an
    // amount of zero and an unknown key of any type.
    EXPECT_EQ(foodTableProblem(*readable.value), QString());
}

TEST(ShippedFoodListTest, EveryFoodHasTheKeysOfTheFoodTable)
{
    const std::optional<QByteArray> bytes = assets::readBytes(foodListAsset);
    ASSERT_TRUE(bytes) << "the program carries no food list";
    const JsonParseResult parsed = parseJson(QByteArrayView(*bytes));
    ASSERT_TRUE(parsed.value) << parsed.error.toStdString();
    const Json &foods = *parsed.value;
    ASSERT_TRUE(foods.is_array());
    EXPECT_EQ(foods.size(), 7793U) << "all of USDA SR Legacy";

    QStringList problems;
    QSet<qint64> ids;
    // Points into the parsed list, which stays alive and unchanged to the end of the test.
    const Json *butter = nullptr;
    for (std::size_t i = 0; i < foods.size(); ++i) {
        const Json &food = foods[i];
        if (const QString problem = foodTableProblem(food); !problem.isEmpty()) {
            problems.append(u"element %1: %2"_s.arg(i).arg(problem));
            // Skipping is necessary, not just tidy: the id is dereferenced next, and an element
            // with a problem may have none.
            continue;
        }
        const qint64 id = *integerAt(food, "fdcId");
        if (ids.contains(id)) {
            // A repeated id is reported at the later element; the first one with that id is
            // accepted.
            problems.append(u"element %1: fdcId %2 again"_s.arg(i).arg(id));
        }
        ids.insert(id);
        if (stringAt(food, "description") == u"Butter, salted") {
            butter = &food;
        }
    }
    // Problems are collected rather than failing at the first, and the message shows at most
    // twenty so that a broken list stays readable.
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 20).join(u'\n').toStdString();

    // Stops here if the food was renamed, removed or refused above, since the next lines read
    // through the pointer.
    ASSERT_NE(butter, nullptr);
    EXPECT_EQ(integerAt(*butter, "fdcId"), 173410);
    EXPECT_EQ(numberAt(butter->at("nutrients"), "1008"), 717.0) << "kcal per 100 g";
}

TEST(ShippedFoodListTest, EveryDescriptionCleansAsStepByStep)
{
    // A missing asset becomes empty bytes, which do not parse to an array, so the test fails at
    // the next line instead of passing without a comparison.
    const JsonParseResult parsed = parseJson(QByteArrayView(assets::readBytes(foodListAsset).value_or(QByteArray())));
    ASSERT_TRUE(parsed.value && parsed.value->is_array());
    QStringList differences;
    for (const Json &food : *parsed.value) {
        // A missing description is compared as an empty text, which both cleanings receive alike.
        const QString description = stringAt(food, "description").value_or(QString());
        const QString cleaned = cleanFoodDescription(description);
        // The slow version serves as the reference. A difference means that the service's
        // shortcuts skipped an expression that would have matched, or that the two definitions
        // have drifted apart.
        if (const QString expected = cleanedStepByStep(description); cleaned != expected) {
            differences.append(description + u": " + cleaned + u" instead of " + expected);
        }
    }
    EXPECT_TRUE(differences.isEmpty()) << differences.mid(0, 20).join(u'\n').toStdString();
}

TEST(ShippedFoodListTest, GivesTheSuggestionsTheirFoods)
{
    // Has to exist before the service loads, because the lines checked below are written during
    // loading.
    test::DiagnosticCapture diagnostics;
    IngredientSuggestionService service;
    QCoro::waitFor(service.load());

    EXPECT_TRUE(diagnostics.linesOf(u"Assets").isEmpty()) << diagnostics.lines().join(u'\n').toStdString();
    // The two sources add up to 3,079, which is 158 more than the total, so the total is not their
    // plain sum. Changing either list, or the filters, changes these numbers.
    EXPECT_EQ(diagnostics.linesOf(u"IngredientSuggestionService"),
        QStringList { u"[IngredientSuggestionService] Loaded 2921 ingredients (1888 USDA + 1191 supplementary)"_s });

    // Names from the built-in list may contain a restaurant's name; those from the shipped list
    // may not.
    QSet<QString> builtIn;
    for (const IngredientEntry &entry : supplementaryIngredientEntries()) {
        builtIn.insert(entry.name);
    }
    for (const IngredientEntry &entry : service.entries()) {
        // The length and comma limits apply to built-in names as well. "Chickpeas, mature seeds"
        // is within them with its one comma.
        EXPECT_TRUE(entry.name.size() >= 2 && entry.name.size() <= 60 && entry.name.count(u',') <= 1) << entry.name.toStdString();
        const QString lower = entry.name.toLower();
        // The entry is lowered and the restaurant names are used as they stand, so those must be
        // in lower case to match.
        const bool namesRestaurant = std::ranges::any_of(restaurantNames(), [&lower](QStringView restaurant) { return lower.contains(restaurant); });
        EXPECT_TRUE(!namesRestaurant || builtIn.contains(entry.name)) << entry.name.toStdString();
    }

    // The first name is the first suggestion.
    struct Case
    {
        QString query;
        QStringList offered;
    };
    // The cases cover beginnings of words, an amount and unit before the food, and a name that
    // shares no beginning with its suggestion. "chickp" also needs a second name, which may stand
    // anywhere in the results.
    const Case cases[] = {
        { u"butt"_s, { u"Butter"_s } },
        { u"chick"_s, { u"Chicken"_s } },
        { u"chickp"_s, { u"Chickpea Flour"_s, u"Chickpeas, mature seeds"_s } },
        { u"2 cups of flour"_s, { u"Flour"_s } },
        { u"aubergine"_s, { u"Eggplant"_s } },
    };
    for (const Case &row : cases) {
        QStringList names;
        for (const IngredientResult &result : service.search(row.query, 20)) {
            names.append(result.name);
        }
        const std::string offered = row.query.toStdString() + ": " + names.join(u", ").toStdString();
        // Guards the access to the first name, and prints the query with all that was offered.
        ASSERT_FALSE(names.isEmpty()) << offered;
        EXPECT_EQ(names.first(), row.offered.first()) << offered;
        for (const QString &name : row.offered) {
            EXPECT_TRUE(names.contains(name)) << offered;
        }
    }
}

} // namespace
} // namespace bw
