/*
 * Builds a product record from the JSON of either database without relying on the types it finds
 * there. A value is fetched with member, which gives null when it is absent, and then passes
 * through text, number, tags or a helper built on them, which turn null, a wrong type or a blank
 * text into none or an empty list. A malformed member thus costs its own field and leaves the
 * others filled. Where two keys can hold the same thing, the second is read when the first gives
 * none.
 */
#include "app/services/barcode/productinfo.h"

#include "app/services/barcode/productcodes.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"
#include "app/utils/numbertext.h"

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The pointer leads into object, so it must not be used after the JSON is changed or destroyed.
const Json *member(const Json &object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json *member(const Json &object, const QString &key)
{
    // The temporary string lives until the end of this statement, long enough for the search. The
    // pointer returned leads into object and not into the key.
    return member(object, std::string_view(key.toStdString()));
}

// The whole part of an outside number as an Integer, none when it is not finite or lies outside the
// type: converting such a double is undefined behaviour.
template<typename Integer>
std::optional<Integer> wholePart(std::optional<double> value)
{
    if (!value || !std::isfinite(*value)) {
        return std::nullopt;
    }
    // Cutting off the fraction before the range test lets 2147483647.9 through as the int
    // 2147483647.
    const double whole = std::trunc(*value);
    // The limits as doubles: the lowest is a power of two and exact, the highest plus one as well.
    const double lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    // For int this is -2 * -1,073,741,824 = 2,147,483,648, the first value too large. For qint64
    // the maximum itself has no exact double and would be rounded up to 2^63, so a test against it
    // with ">" would let 2^63 through to the cast.
    const double beyond = -2 * static_cast<double>(std::numeric_limits<Integer>::lowest() / 2);
    if (whole < lowest || whole >= beyond) {
        return std::nullopt;
    }
    return static_cast<Integer>(whole);
}

std::optional<QDateTime> localTime(std::optional<qint64> secondsSince1970)
{
    if (!secondsSince1970) {
        return std::nullopt;
    }
    const QDateTime time = QDateTime::fromSecsSinceEpoch(*secondsSince1970);
    // An invalid time becomes none, so whoever finds a value here need not test isValid again.
    return time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<QStringList> ingredientsOf(const std::optional<QString> &text)
{
    if (!text) {
        return std::nullopt;
    }
    QStringList ingredients;
    // Blank pieces are dropped: "water,, salt," gives "water" and "salt". A text of commas alone
    // gives an empty list, which is distinct from the none of a missing text.
    for (const QString &piece : text->split(u',')) {
        const QString ingredient = piece.trimmed();
        if (!ingredient.isEmpty()) {
            ingredients.append(ingredient);
        }
    }
    return ingredients;
}

std::optional<NutritionPer100g> nutritionOf(const Json *nutriments)
{
    if (nutriments == nullptr || !nutriments->is_object()) {
        return std::nullopt;
    }
    const auto value = [&](std::string_view key) { return ProductInfo::number(member(*nutriments, key)); };
    // An object with none of the known keys still gives a record, with its values empty; none is
    // returned just when there is no object at all.
    NutritionPer100g nutrition;
    nutrition.calories = value("energy-kcal_100g");
    nutrition.protein = value("proteins_100g");
    nutrition.carbs = value("carbohydrates_100g");
    nutrition.fat = value("fat_100g");
    nutrition.fiber = value("fiber_100g");
    nutrition.sugar = value("sugars_100g");
    nutrition.saturatedFat = value("saturated-fat_100g");
    // Grams in the database, milligrams here.
    if (const std::optional<double> sodium = value("sodium_100g")) {
        // 0.4 becomes 400, and a missing value stays none instead of turning into 0.
        nutrition.sodium = *sodium * 1000;
    }
    return nutrition;
}

} // namespace

bool ProductInfo::hasValidNutriScore() const
{
    if (!nutriScoreGrade) {
        return false;
    }
    // The grade is stored as the database sent it, so "B" is valid here as well as "b", while a
    // word such as "unknown" fails the length test.
    const QString grade = nutriScoreGrade->toLower();
    return grade.size() == 1 && grade[0] >= u'a' && grade[0] <= u'e';
}

QUrl ProductInfo::openFoodFactsUrl(const QUrl &pageBase, const QString &lookedUpCode) const
{
    // The record's own barcode can be empty or something other than a code, since it is whatever
    // text the database sent. The code that was looked up takes its place then.
    return addressUnder(pageBase, u"/product/"_s + pathSegment(isProductCode(barcode) ? barcode : lookedUpCode));
}

ProductInfo ProductInfo::fromOpenFoodFacts(const Json &product, const QString &languageCode)
{
    const auto at = [&](std::string_view key) { return member(product, key); };
    ProductInfo info;
    info.barcode = text(at("code")).value_or(QString());
    info.name = nameOf(product, languageCode);
    info.brand = firstOf(at("brands"), false);
    info.category = firstOf(at("categories"), true);
    info.imageUrl = text(at("image_url"));
    // text gives none for a blank value as well as for a missing one, so an empty "image_url" also
    // falls back to the front image.
    if (!info.imageUrl) {
        info.imageUrl = text(at("image_front_url"));
    }
    info.nutritionPer100g = nutritionOf(at("nutriments"));
    info.ingredients = ingredientsOf(text(at("ingredients_text")));
    info.servingSize = text(at("serving_size"));
    // number accepts texts too, so 4, 4.0 and "4" all give group 4.
    info.novaGroup = wholePart<int>(number(at("nova_group")));
    info.nutriScoreGrade = text(at("nutriscore_grade"));
    if (!info.nutriScoreGrade) {
        info.nutriScoreGrade = text(at("nutrition_grades"));
    }
    info.additiveTags = tags(at("additives_tags"));
    info.lastModified = localTime(wholePart<qint64>(number(at("last_modified_t"))));
    info.completeness = number(at("completeness"));
    return info;
}

ProductInfo ProductInfo::fromUpcDatabase(const Json &item)
{
    const auto at = [&](std::string_view key) { return member(item, key); };
    ProductInfo info;
    std::optional<QString> code = text(at("upc"));
    if (!code) {
        code = text(at("ean"));
    }
    info.barcode = code.value_or(QString());
    info.name = text(at("title"));
    info.brand = text(at("brand"));
    info.category = text(at("category"));
    // front() on an empty list is undefined behaviour, hence the test for emptiness before it.
    if (const Json *images = at("images"); images != nullptr && images->is_array() && !images->empty()) {
        info.imageUrl = text(&images->front());
    }
    return info;
}

std::optional<QString> ProductInfo::text(const Json *value)
{
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    QString trimmed = toQString(*value).trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    return trimmed;
}

std::optional<double> ProductInfo::number(const Json *value)
{
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (value->is_string()) {
        return numbertext::parseReal(toQString(*value).trimmed());
    }
    return std::nullopt;
}

QStringList ProductInfo::tags(const Json *value)
{
    QStringList result;
    if (value == nullptr || !value->is_array()) {
        return result;
    }
    for (const Json &element : *value) {
        if (element.is_string()) {
            // Tags are kept in their order and exactly as sent, without the trimming that text
            // does; elements that are no text are skipped.
            result.append(toQString(element));
        }
    }
    return result;
}

std::optional<QString> ProductInfo::firstOf(const Json *value, bool languageTagged)
{
    static const EcmaRegExp languageTag(u"^\\s*[a-z]{2,3}:"_s);
    const std::optional<QString> whole = text(value);
    if (!whole) {
        return std::nullopt;
    }
    for (const QString &piece : whole->split(u',')) {
        // The tag is removed from the piece before the test for emptiness, so "en:, fr:Biscuits"
        // skips the bare "en:" and gives "Biscuits". Brands are read without this step, because a
        // colon may belong to the name.
        const QString kept = (languageTagged ? languageTag.replace(piece, QString()) : piece).trimmed();
        if (!kept.isEmpty()) {
            return kept;
        }
    }
    return std::nullopt;
}

std::optional<QString> ProductInfo::nameOf(const Json &product, const QString &languageCode)
{
    if (!product.is_object()) {
        return std::nullopt;
    }
    // All forms of "product_name" come before any of "generic_name", so a product name in a
    // foreign language wins over a generic name in the language asked. Within a base, the order is
    // the plain key, the language asked, English, then the rest.
    for (const QString &base : { u"product_name"_s, u"generic_name"_s }) {
        for (const QString &key : { base, QString(base + u'_' + languageCode), QString(base + u"_en"_s) }) {
            if (std::optional<QString> name = text(member(product, key))) {
                return name;
            }
        }
        // Any language with a two-letter code, in the answer's own order.
        const std::string prefix = QString(base + u'_').toStdString();
        for (const auto &[key, value] : product.items()) {
            // The three extra characters are "_" and the two letters: "product_name" has 12, so
            // "product_name_fr" with 15 passes, while longer keys that merely begin the same way
            // are left out.
            if (key.starts_with(prefix) && QString::fromStdString(key).size() == base.size() + 3) {
                if (std::optional<QString> name = text(&value)) {
                    return name;
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace bw
