#include "barcodeproduct.h"

#include "app/l10n/applocalizations.h"
#include "app/models/nutritiondata.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"
#include "app/utils/text/textutils.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> textIn(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

// A nutrient value that is a finite number, or a text that reads as one once trimmed.
std::optional<double> numberOf(const QVariant &value)
{
    double number = 0;
    bool ok = false;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        number = value.toDouble(&ok);
        break;
    case QMetaType::QString:
        number = fileimport::trimmed(value.toString()).toDouble(&ok);
        break;
    default:
        return std::nullopt;
    }
    if (!ok || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

ProductInfo ProductInfo::fromVariant(const QVariantMap &map)
{
    ProductInfo product;
    product.name = textIn(map, u"name"_s);
    product.brands = textIn(map, u"brands"_s);
    product.imageUrl = textIn(map, u"imageUrl"_s);
    product.servingSize = textIn(map, u"servingSize"_s);
    if (map.value(u"nutrients"_s).typeId() == QMetaType::QVariantMap) {
        product.nutrients = map.value(u"nutrients"_s).toMap();
    }
    const QVariant ingredients = map.value(u"ingredients"_s);
    if (ingredients.typeId() == QMetaType::QVariantList || ingredients.typeId() == QMetaType::QStringList) {
        product.ingredients = ingredients.toStringList();
    }
    return product;
}

namespace barcode {

std::optional<QString> brandOf(const ProductInfo &product)
{
    const QString brands = product.brands.value_or(QString());
    const QString first = fileimport::trimmed(QStringView(brands).first(brands.contains(u',') ? brands.indexOf(u',') : brands.size()));
    if (first.isEmpty()) {
        return std::nullopt;
    }
    return first;
}

QString plain(const QString &text)
{
    static const EcmaRegExp apostrophes(u"['’]"_s);
    static const EcmaRegExp notWord(u"[^\\p{L}\\p{N}\\s]"_s, EcmaFlag::Unicode);
    QString folded = apostrophes.replaceAll(foldAccents(text), QString());
    folded = notWord.replaceAll(folded, u" "_s);
    return fileimport::trimmed(folded);
}

std::optional<QString> productName(const ProductInfo &product)
{
    const QString name = fileimport::trimmed(product.name.value_or(QString()));
    const std::optional<QString> brand = brandOf(product);
    if (name.isEmpty()) {
        return brand;
    }
    if (!brand) {
        return name;
    }
    const QString plainName = plain(name);
    const QString plainBrand = plain(*brand);
    if (plainName.contains(plainBrand)) {
        return name;
    }
    const QString brandWord = plainBrand.section(u' ', 0, 0);
    if (!brandWord.isEmpty() && brandWord == plainName.section(u' ', 0, 0)) {
        return name;
    }
    return *brand + u' ' + name;
}

std::optional<double> servingWeight(const std::optional<QString> &servingSize)
{
    const QString text = servingSize.value_or(QString());
    if (text.size() > 100) {
        return std::nullopt;
    }
    static const EcmaRegExp bracketed(u"\\(([^()]*)\\)"_s);
    static const EcmaRegExp weight(u"(?<![\\d.,])(\\d{1,6}(?:[.,]\\d{1,3})?)\\s*(kg|mg|grammes?|grams?|gr|g|ml|мл|cl|dl|l|г|л)(?![\\p{L}\\p{N}])"_s,
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    static const EcmaRegExp thousands(u"^\\d{1,3},\\d{3}$"_s);
    QStringList candidates;
    for (const QRegularExpressionMatch &match : bracketed.matchAll(text)) {
        candidates.append(match.captured(1));
    }
    candidates.append(text);
    for (const QString &candidate : std::as_const(candidates)) {
        const QRegularExpressionMatch match = weight.match(candidate);
        if (!match.hasMatch()) {
            continue;
        }
        QString number = match.captured(1);
        if (thousands.test(number)) {
            number.remove(u',');
        } else if (const qsizetype comma = number.indexOf(u','); comma >= 0) {
            number[comma] = u'.';
        }
        bool ok = false;
        const double value = number.toDouble(&ok);
        if (!ok || !(value > 0)) {
            return std::nullopt;
        }
        const QString unit = match.captured(2).toLower();
        double factor = 1;
        if (unit == u"kg"_s || unit == u"l"_s || unit == u"л"_s) {
            factor = 1000;
        } else if (unit == u"dl"_s) {
            factor = 100;
        } else if (unit == u"cl"_s) {
            factor = 10;
        } else if (unit == u"mg"_s) {
            factor = 0.001;
        }
        return value * factor;
    }
    return std::nullopt;
}

std::optional<ProductNutrition> productNutrition(const ProductInfo &product)
{
    if (!product.nutrients) {
        return std::nullopt;
    }
    const std::optional<double> weight = servingWeight(product.servingSize);
    const QString label = weight ? fileimport::trimmed(product.servingSize.value_or(QString())) : u"100 g"_s;
    static const std::pair<const char16_t *, NutritionData::Nutrient> keys[] = {
        { u"calories", NutritionData::Calories },
        { u"protein", NutritionData::Protein },
        { u"carbs", NutritionData::Carbohydrates },
        { u"fat", NutritionData::Fat },
        { u"fiber", NutritionData::Fiber },
        { u"sugar", NutritionData::Sugar },
        { u"sodium", NutritionData::Sodium },
        { u"saturatedFat", NutritionData::SaturatedFat },
    };
    NutritionData data;
    bool any = false;
    for (const auto &[key, nutrient] : keys) {
        const std::optional<double> per100 = numberOf(product.nutrients->value(QString::fromUtf16(key)));
        if (!per100) {
            continue;
        }
        // The value per 100 g times the serving's grams, kept to two decimals.
        data.setValue(nutrient, std::round(*per100 * weight.value_or(100)) / 100);
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    data.servingSize = label;
    data.calculatedServings = 1;
    return ProductNutrition { toJsonText(data.toJson()), u"1 ("_s + label + u')' };
}

ImportedRecipe productRecipe(const ProductInfo &product, const AppLocalizations &texts)
{
    const std::optional<ProductNutrition> nutrition = productNutrition(product);
    const std::optional<QString> brand = brandOf(product);
    ImportedRecipeDetails details;
    if (brand) {
        details.description = texts.scanProductFrom(*brand);
    }
    details.imageUrl = product.imageUrl;
    if (nutrition) {
        details.servings = nutrition->servings;
        details.nutritionJson = nutrition->json;
    } else if (const QString serving = fileimport::trimmed(product.servingSize.value_or(QString())); !serving.isEmpty()) {
        details.servings = serving;
    }
    return ImportedRecipe(productName(product).value_or(texts.unknownProduct()), product.ingredients.value_or(QStringList()), {}, std::move(details));
}

} // namespace barcode

} // namespace bw
