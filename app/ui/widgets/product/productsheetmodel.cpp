/*
 * Turns a product record into the values a product sheet shows, with the texts and colours already
 * chosen. ProductSheetModel::of() is the way in: it builds the header, the score badges, the
 * per-100 g rows, the additives and the footer, handing each helper the record or a part of it
 * together with the catalogue. The helpers share no changing state. Texts are stored in the
 * catalogue's language at the time of the call, so another language needs a new sheet.
 */
#include "app/ui/widgets/product/productsheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/services/barcode/productinfo.h"
#include "app/utils/text/datetext.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QUrl> httpsPicture(const std::optional<QString> &address)
{
    if (!address) {
        return std::nullopt;
    }
    const QUrl url(*address);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

ProductSheetHeader headerOf(const ProductInfo &product, const AppLocalizations &catalogue)
{
    ProductSheetHeader header;
    header.picture = httpsPicture(product.imageUrl);
    header.brand = product.brand;
    // A missing name is replaced by a text of the catalogue, while a missing brand is passed on as
    // missing.
    header.name = product.name.value_or(catalogue.unknownProduct());
    if (product.servingSize) {
        header.chips.append({ ProductMetaChip::Kind::ServingSize, *product.servingSize });
    }
    if (product.category) {
        header.chips.append({ ProductMetaChip::Kind::Category, *product.category });
    }
    // The barcode is a plain string, so empty stands for none here, where the two fields above are
    // optionals. The chips keep this order.
    if (!product.barcode.isEmpty()) {
        header.chips.append({ ProductMetaChip::Kind::Barcode, product.barcode });
    }
    return header;
}

// One nutrient of the per-100 g table as data. The member pointers say which value to read and
// which catalogue method gives its label; the label is a method and not a text because the table
// is made once, while the catalogue comes with each call.
struct Per100gRow
{
    NutritionPer100g::Field field;
    QString (AppLocalizations::*label)() const;
    QStringView unit;
    bool emphasized = false;
    bool indented = false;
};

// The order here is the order on the sheet, and an indented row belongs to the nearest unindented
// one above it: sugar and fiber to carbs. A new row needs the array's size raised with it: too
// small does not compile, and too large leaves a last row with null member pointers, which
// per100gOf() would follow.
const std::array<Per100gRow, 8> per100gRows {
    Per100gRow { &NutritionPer100g::calories, &AppLocalizations::nutritionCalories, u"kcal", true, false },
    Per100gRow { &NutritionPer100g::fat, &AppLocalizations::nutritionFat, u"g" },
    Per100gRow { &NutritionPer100g::saturatedFat, &AppLocalizations::nutritionSaturatedFat, u"g", false, true },
    Per100gRow { &NutritionPer100g::carbs, &AppLocalizations::nutritionCarbs, u"g" },
    Per100gRow { &NutritionPer100g::sugar, &AppLocalizations::nutritionSugar, u"g", false, true },
    Per100gRow { &NutritionPer100g::fiber, &AppLocalizations::nutritionFiber, u"g", false, true },
    Per100gRow { &NutritionPer100g::protein, &AppLocalizations::nutritionProtein, u"g" },
    Per100gRow { &NutritionPer100g::sodium, &AppLocalizations::nutritionSodium, u"mg" },
};

QList<nutrition::NutritionFact> per100gOf(const std::optional<NutritionPer100g> &values, const AppLocalizations &catalogue)
{
    QList<nutrition::NutritionFact> facts;
    if (!values) {
        return facts;
    }
    for (const Per100gRow &row : per100gRows) {
        // The test is whether a value is recorded, not whether it differs from zero: a recorded 0
        // g of fat gets its row, an unrecorded one gets none.
        if (const std::optional<double> value = (*values).*row.field) {
            nutrition::NutritionFact fact;
            fact.label = (catalogue.*row.label)();
            fact.value = *value;
            fact.unit = row.unit.toString();
            fact.indented = row.indented;
            fact.emphasized = row.emphasized;
            facts.append(fact);
        }
    }
    return facts;
}

ProductSheetFooter footerOf(const ProductInfo &product, const QString &lookedUpCode, const QUrl &pageBase, const AppLocalizations &catalogue)
{
    ProductSheetFooter footer;
    // A record that does not state its completeness is not marked incomplete, nor is one exactly
    // at the limit.
    footer.incomplete = product.completeness && *product.completeness < incompleteRecordBelow;
    footer.sourceLine = catalogue.barcodeDataSource();
    // Without a valid time the line names the source alone.
    if (product.lastModified && product.lastModified->isValid()) {
        // The record's time is local already; its calendar day is the one the user lived it on.
        const QString monthAndYear = dateSkeletonText(product.lastModified->date(), u"yMMM", catalogue.localeName());
        footer.sourceLine += u" · "_s + catalogue.barcodeDataUpdated(monthAndYear);
    }
    footer.productPage = product.openFoodFactsUrl(pageBase, lookedUpCode);
    return footer;
}

} // namespace

// The grade counts in either case: "b" and "B" both show "B" with the same text and colour.
// Anything outside a to e keeps its upper-cased text, with an empty description and the unknown
// colour.
ProductScoreBadge nutriScoreBadge(const QString &grade, const AppLocalizations &catalogue)
{
    ProductScoreBadge badge { u"Nutri-Score"_s, grade.toUpper(), QString(), unknownScoreColor };
    const QString lower = grade.toLower();
    if (lower == u"a") {
        badge.description = catalogue.barcodeNutriScoreExcellent();
        badge.color = 0xFF1B5E20;
    } else if (lower == u"b") {
        badge.description = catalogue.barcodeNutriScoreGood();
        badge.color = 0xFF558B2F;
    } else if (lower == u"c") {
        badge.description = catalogue.barcodeNutriScoreAverage();
        badge.color = 0xFFF9A825;
    } else if (lower == u"d") {
        badge.description = catalogue.barcodeNutriScorePoor();
        badge.color = 0xFFEF6C00;
    } else if (lower == u"e") {
        badge.description = catalogue.barcodeNutriScoreBad();
        badge.color = 0xFFC62828;
    }
    return badge;
}

// The badge starts out as unknown and groups 1 to 4 overwrite that, so a group of 7 would show "7"
// with the unknown text and colour.
ProductScoreBadge novaBadge(int group, const AppLocalizations &catalogue)
{
    ProductScoreBadge badge { u"NOVA"_s, QString::number(group), catalogue.barcodeScoreUnknown(), unknownScoreColor };
    switch (group) {
    case 1:
        badge.description = catalogue.barcodeNovaUnprocessed();
        badge.color = 0xFF2E7D32;
        break;
    case 2:
        badge.description = catalogue.barcodeNovaProcessedIngredients();
        badge.color = 0xFF558B2F;
        break;
    case 3:
        badge.description = catalogue.barcodeNovaProcessedFood();
        badge.color = 0xFFEF6C00;
        break;
    case 4:
        badge.description = catalogue.barcodeNovaUltraProcessed();
        badge.color = 0xFFC62828;
        break;
    default:
        break;
    }
    return badge;
}

// Builds the additives part, or nullopt without tags, which tells the sheet to have no such part.
// The items are the listed additives by falling concern, then the tags that lookupAdditive() does
// not find, in the order they came.
std::optional<AdditivesSection> additivesSection(const QStringList &tags, const AppLocalizations &catalogue)
{
    if (tags.isEmpty()) {
        return std::nullopt;
    }
    QList<TaggedAdditive> listed = getAdditives(tags);
    // The sort relies on the enum's values rising with the concern. Being stable, it keeps
    // additives of the same level in the order getAdditives() gave them.
    std::stable_sort(listed.begin(), listed.end(), [](const TaggedAdditive &a, const TaggedAdditive &b) { return a.info.level > b.info.level; });

    AdditivesSection section;
    // Counts the tags and not the listed additives, so tags that the lookup does not know are
    // included.
    section.foundText = catalogue.barcodeAdditivesFound(static_cast<int>(tags.size()));
    const auto countOf = [&](AdditiveConcernLevel level) {
        return static_cast<int>(std::count_if(listed.cbegin(), listed.cend(), [&](const TaggedAdditive &additive) { return additive.info.level == level; }));
    };
    // A chip appears only for a count above zero, caution before moderate. Additives of other
    // levels get no chip but are still among the items.
    if (const int caution = countOf(AdditiveConcernLevel::Caution); caution > 0) {
        section.chips.append({ catalogue.barcodeAdditivesCaution(caution), Argb(concernColor(AdditiveConcernLevel::Caution)) });
    }
    if (const int moderate = countOf(AdditiveConcernLevel::Moderate); moderate > 0) {
        section.chips.append({ catalogue.barcodeAdditivesModerate(moderate), Argb(concernColor(AdditiveConcernLevel::Moderate)) });
    }
    for (const TaggedAdditive &additive : std::as_const(listed)) {
        section.items.append({ additive.info.name, additive.info.description, Argb(concernColor(additive.info.level)) });
    }
    for (const QString &tag : tags) {
        if (!lookupAdditive(tag)) {
            // An unknown tag is shown by its code: "en:e999" becomes "E999". It has no concern
            // level, hence no colour.
            section.items.append({ QString(tag).remove(u"en:"_s).toUpper(), catalogue.barcodeAdditiveNotInDatabase(), std::nullopt });
        }
    }
    return section;
}

ProductSheetModel ProductSheetModel::of(const ProductInfo &product, const QString &lookedUpCode, const QUrl &pageBase, const AppLocalizations &catalogue)
{
    ProductSheetModel sheet;
    sheet.header = headerOf(product, catalogue);
    // This check guards the dereference below, so hasValidNutriScore() may be true only when a
    // grade is present. The Nutri-Score badge comes before the NOVA one.
    if (product.hasValidNutriScore()) {
        sheet.badges.append(nutriScoreBadge(*product.nutriScoreGrade, catalogue));
    }
    if (product.novaGroup) {
        sheet.badges.append(novaBadge(*product.novaGroup, catalogue));
    }
    sheet.per100g = per100gOf(product.nutritionPer100g, catalogue);
    sheet.additives = additivesSection(product.additiveTags, catalogue);
    sheet.footer = footerOf(product, lookedUpCode, pageBase, catalogue);
    return sheet;
}

} // namespace bw
