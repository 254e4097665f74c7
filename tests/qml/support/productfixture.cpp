/*
 * Builds a ProductInfo from a QML map and returns it wrapped in a QVariant. Keys are checked for
 * presence before most fields are set, so that a test can tell a missing value from an empty or
 * zero one.
 */
#include "tests/qml/support/productfixture.h"

#include "app/services/barcode/productinfo.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

// A key holding "" gives an empty text, while a missing key gives no value at all.
std::optional<QString> textOf(const QVariantMap &fields, const QString &key)
{
    return fields.contains(key) ? std::optional(fields.value(key).toString()) : std::nullopt;
}

} // namespace

QVariant ProductFixture::product(const QVariantMap &fields) const
{
    ProductInfo product;
    // The barcode has no absent state here: without the key it is an empty string, as the additive
    // tags are an empty list.
    product.barcode = fields.value(u"barcode"_s).toString();
    product.name = textOf(fields, u"name"_s);
    product.brand = textOf(fields, u"brand"_s);
    product.category = textOf(fields, u"category"_s);
    product.imageUrl = textOf(fields, u"imageUrl"_s);
    product.servingSize = textOf(fields, u"servingSize"_s);
    product.nutriScoreGrade = textOf(fields, u"nutriScoreGrade"_s);
    // Without the check, a missing group would be read as 0.
    if (fields.contains(u"novaGroup"_s)) {
        product.novaGroup = fields.value(u"novaGroup"_s).toInt();
    }
    product.additiveTags = fields.value(u"additiveTags"_s).toStringList();
    if (fields.contains(u"lastModified"_s)) {
        // Text that is not an ISO date gives an invalid QDateTime.
        product.lastModified = QDateTime::fromString(fields.value(u"lastModified"_s).toString(), Qt::ISODate);
    }
    if (fields.contains(u"completeness"_s)) {
        product.completeness = fields.value(u"completeness"_s).toDouble();
    }
    // An empty nutrition map still gives the product a nutrition record, one with no values filled
    // in from the map.
    if (fields.contains(u"nutrition"_s)) {
        // Pairs each key with the member it fills. For example, { calories: 402, salt: 1 } sets
        // calories to 402, ignores the unknown salt and leaves the other seven members as they
        // were constructed.
        static const std::array<std::pair<QStringView, NutritionPer100g::Field>, 8> keys { {
            { u"calories", &NutritionPer100g::calories },
            { u"protein", &NutritionPer100g::protein },
            { u"carbs", &NutritionPer100g::carbs },
            { u"fat", &NutritionPer100g::fat },
            { u"fiber", &NutritionPer100g::fiber },
            { u"sugar", &NutritionPer100g::sugar },
            { u"saturatedFat", &NutritionPer100g::saturatedFat },
            { u"sodium", &NutritionPer100g::sodium },
        } };
        const QVariantMap values = fields.value(u"nutrition"_s).toMap();
        NutritionPer100g nutrition;
        for (const auto &[key, field] : keys) {
            if (values.contains(key.toString())) {
                nutrition.*field = values.value(key.toString()).toDouble();
            }
        }
        product.nutritionPer100g = nutrition;
    }
    return QVariant::fromValue(product);
}

} // namespace bw::test
