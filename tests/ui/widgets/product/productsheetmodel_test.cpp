/*
 * Checks how a product record becomes the sheet shown for it. The tests fill a ProductInfo with
 * just the fields they need, pass it through ProductSheetModel::of and compare one part of the
 * result: header, badges, nutrition rows, additives or footer. Small helpers turn badges, chips
 * and additives into short texts, so that a whole list, its order included, is compared at once.
 * The English catalogue is the default, and a few cases ask for the German one.
 */
#include "app/ui/widgets/product/productsheetmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/services/barcode/productinfo.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// The sheet's link to a product is built on this base: /product/ and the code are added to it.
const QUrl pageBase(u"https://world.openfoodfacts.org"_s);

// Gives the German texts for "de" and the English ones for anything else. Both catalogues are
// built on the first call and kept until the program ends, so the reference returned stays valid
// after the call.
const AppLocalizations &catalogue(QStringView language = u"en")
{
    static const std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    static const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    return language == u"de" ? *german : *english;
}

// Passes the record's own barcode as the code asked for as well. The link test calls
// ProductSheetModel::of itself because it needs the two to differ.
ProductSheetModel sheetOf(const ProductInfo &product, QStringView language = u"en")
{
    return ProductSheetModel::of(product, product.barcode, pageBase, catalogue(language));
}

// Leaves out the word and the colour, which have a test of their own; a badge reads as "NOVA 4".
QStringList badgeTexts(const QList<ProductScoreBadge> &badges)
{
    QStringList texts;
    for (const ProductScoreBadge &badge : badges) {
        texts.append(badge.label + u' ' + badge.value);
    }
    return texts;
}

TEST(ProductSheetHeaderTest, NamesTheProductAndItsFactsInOrder)
{
    ProductInfo full;
    full.barcode = u"4006381333931"_s;
    full.name = u"Dark Chocolate"_s;
    full.brand = u"Acme"_s;
    full.category = u"Snacks"_s;
    full.servingSize = u"25 g"_s;
    const ProductSheetHeader header = sheetOf(full).header;
    EXPECT_EQ(header.name, u"Dark Chocolate"_s);
    EXPECT_EQ(header.brand, u"Acme"_s);
    // The chips come as serving size, category, barcode, whichever order the fields were filled
    // in.
    EXPECT_EQ(header.chips,
        (QList<ProductMetaChip> { { ProductMetaChip::Kind::ServingSize, u"25 g"_s },
            { ProductMetaChip::Kind::Category, u"Snacks"_s },
            { ProductMetaChip::Kind::Barcode, u"4006381333931"_s } }));

    // A record without any facts still gets a name, taken from the catalogue, but no brand and no
    // chips; a missing fact leaves no blank chip behind.
    const ProductSheetHeader bare = sheetOf(ProductInfo {}).header;
    EXPECT_EQ(bare.name, u"Unknown Product"_s);
    EXPECT_EQ(bare.brand, std::nullopt);
    EXPECT_TRUE(bare.chips.isEmpty());
    EXPECT_EQ(sheetOf(ProductInfo {}, u"de").header.name, catalogue(u"de").unknownProduct());
}

// The picture's address is outside text; only an https address with a host is loaded.
TEST(ProductSheetHeaderTest, LoadsOnlyHttpsPictures)
{
    // The scheme may be written in capitals. The last two rows each lack one half of what is
    // needed: "https:front.jpg" has the scheme but no host, and "//images..." has a host but no
    // scheme.
    const struct
    {
        QString address;
        bool loaded;
    } cases[] = {
        { u"https://images.openfoodfacts.org/images/products/400/front.jpg"_s, true },
        { u"HTTPS://images.openfoodfacts.org/front.jpg"_s, true },
        { u"http://images.openfoodfacts.org/front.jpg"_s, false },
        { u"file:///etc/passwd"_s, false },
        { u"javascript:alert(1)"_s, false },
        { u"https:front.jpg"_s, false },
        { u"//images.openfoodfacts.org/front.jpg"_s, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        ProductInfo product;
        product.imageUrl = c.address;
        EXPECT_EQ(sheetOf(product).header.picture.has_value(), c.loaded);
    }
}

TEST(ProductSheetBadgesTest, ShowsTheValidGradeAndAnyGroupInOrder)
{
    // A grade is shown when it is one letter of the scale, in capitals: "b" becomes B, while "f",
    // "ab" and "unknown" give no badge. The group is judged apart from it, so "f" with 2 still
    // shows NOVA 2, and a group of 0 is shown too.
    const struct
    {
        std::optional<QString> grade;
        std::optional<int> group;
        QStringList badges;
    } cases[] = {
        { u"B"_s, 4, { u"Nutri-Score B"_s, u"NOVA 4"_s } },
        { u"b"_s, std::nullopt, { u"Nutri-Score B"_s } },
        { std::nullopt, 0, { u"NOVA 0"_s } },
        { u"f"_s, 2, { u"NOVA 2"_s } },
        { u"f"_s, std::nullopt, {} },
        { u"ab"_s, std::nullopt, {} },
        { u"unknown"_s, std::nullopt, {} },
        { std::nullopt, std::nullopt, {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grade.value_or(u"(none)"_s).toStdString() + " / " + (c.group ? std::to_string(*c.group) : "(none)"));
        ProductInfo product;
        product.nutriScoreGrade = c.grade;
        product.novaGroup = c.group;
        EXPECT_EQ(badgeTexts(sheetOf(product).badges), c.badges);
    }
}

TEST(ProductSheetBadgesTest, GradesAndGroupsHaveTheirWordsAndColours)
{
    // Calls the badge functions directly, past the sheet's check of the grade. An unknown grade
    // such as "x" therefore still gets a badge, with the neutral colour and no word, and groups
    // outside 1 to 4 keep their number but read "Unknown".
    const struct
    {
        ProductScoreBadge badge;
        ProductScoreBadge expected;
    } cases[] = {
        { nutriScoreBadge(u"B"_s, catalogue()), { u"Nutri-Score"_s, u"B"_s, u"Good"_s, 0xFF558B2F } },
        { nutriScoreBadge(u"e"_s, catalogue()), { u"Nutri-Score"_s, u"E"_s, u"Bad"_s, 0xFFC62828 } },
        { nutriScoreBadge(u"x"_s, catalogue()), { u"Nutri-Score"_s, u"X"_s, QString(), unknownScoreColor } },
        { novaBadge(1, catalogue()), { u"NOVA"_s, u"1"_s, u"Unprocessed"_s, 0xFF2E7D32 } },
        { novaBadge(4, catalogue()), { u"NOVA"_s, u"4"_s, u"Ultra-processed"_s, 0xFFC62828 } },
        { novaBadge(0, catalogue()), { u"NOVA"_s, u"0"_s, u"Unknown"_s, unknownScoreColor } },
        { novaBadge(5, catalogue()), { u"NOVA"_s, u"5"_s, u"Unknown"_s, unknownScoreColor } },
        { novaBadge(-1, catalogue()), { u"NOVA"_s, u"-1"_s, u"Unknown"_s, unknownScoreColor } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(c.expected.label + u' ' + c.expected.value).toStdString());
        EXPECT_EQ(c.badge, c.expected);
    }
}

TEST(ProductSheetNutritionTest, ListsOnlyTheValuesTheRecordHolds)
{
    EXPECT_TRUE(sheetOf(ProductInfo {}).per100g.isEmpty());
    ProductInfo empty;
    // A nutrition record that is present but holds no values must look the same as none at all.
    empty.nutritionPer100g = NutritionPer100g {};
    EXPECT_TRUE(sheetOf(empty).per100g.isEmpty());

    ProductInfo sodiumOnly;
    sodiumOnly.nutritionPer100g = NutritionPer100g { .sodium = 400 };
    // The fields not set here stay at their defaults, which is what a plain row is expected to
    // have.
    nutrition::NutritionFact sodium;
    sodium.label = u"Sodium"_s;
    sodium.value = 400;
    sodium.unit = u"mg"_s;
    EXPECT_EQ(sheetOf(sodiumOnly).per100g, QList<nutrition::NutritionFact> { sodium });
}

// The facts table's order with its emphasised and indented rows, whatever order the record keeps.
TEST(ProductSheetNutritionTest, KeepsTheFactsTablesOrderAndKinds)
{
    ProductInfo product;
    // Sodium is 0 on purpose: zero is a value and gets its row, unlike a value that is missing.
    product.nutritionPer100g
        = NutritionPer100g { .calories = 5, .protein = 6, .carbs = 60, .fat = 30, .fiber = 7, .sugar = 50, .saturatedFat = 18, .sodium = 0 };
    QStringList rows;
    // The loop's reference to the member per100g keeps the temporary sheet alive until the loop
    // ends. That would not hold if per100g were a function returning a reference.
    for (const nutrition::NutritionFact &fact : sheetOf(product).per100g) {
        EXPECT_FALSE(fact.dailyValue);
        EXPECT_FALSE(fact.barColor);
        // Label and value fill %1 and %2 one after the other, then the last call fills %3 to %5
        // together. A row with neither mark ends after its unit, as in "Protein 6 g".
        rows.append(u"%1 %2 %3%4%5"_s.arg(fact.label)
                        .arg(fact.value)
                        .arg(fact.unit, fact.emphasized ? u" emphasised"_s : QString(), fact.indented ? u" indented"_s : QString()));
    }
    EXPECT_EQ(rows,
        (QStringList { u"Calories 5 kcal emphasised"_s,
            u"Total Fat 30 g"_s,
            u"Saturated Fat 18 g indented"_s,
            u"Carbohydrates 60 g"_s,
            u"Sugars 50 g indented"_s,
            u"Dietary Fiber 7 g indented"_s,
            u"Protein 6 g"_s,
            u"Sodium 0 mg"_s }));
}

// Writes an additive as its name and the hexadecimal colour of its dot, or "faint" when it has no
// dot colour, which is how an unknown tag shows up in the expected lists.
QStringList itemTexts(const AdditivesSection &section)
{
    QStringList texts;
    for (const AdditiveItem &item : section.items) {
        texts.append(item.name + u" #"_s + (item.dotColor ? QString::number(item.dotColor->value, 16) : u"faint"_s));
    }
    return texts;
}

QStringList chipTexts(const AdditivesSection &section)
{
    QStringList texts;
    for (const AdditiveCountChip &chip : section.chips) {
        texts.append(chip.text + u" #"_s + QString::number(chip.color.value, 16));
    }
    return texts;
}

TEST(ProductSheetAdditivesTest, ListsKnownAdditivesByFallingConcernThenUnknownTags)
{
    // The found text counts every tag, unknown and repeated ones included, so the third case says
    // 7. Its E120 appears twice and is neither merged nor counted once: it gives two rows and "2
    // moderate". Chips exist for caution and moderate alone, so E330 and E322 in the second case
    // produce none.
    const struct
    {
        QStringList tags;
        QString found;
        QStringList chips;
        QStringList items;
    } cases[] = {
        { { u"en:e250"_s, u"en:e330"_s, u"en:e999"_s },
            u"3 found"_s,
            { u"1 caution #ffc62828"_s },
            { u"Sodium Nitrite (E250) #ffc62828"_s, u"Citric Acid (E330) #ff2e7d32"_s, u"E999 #faint"_s } },
        { { u"en:e330"_s, u"en:e322"_s }, u"2 found"_s, {}, { u"Citric Acid (E330) #ff2e7d32"_s, u"Lecithins (E322) #ff2e7d32"_s } },
        // One level keeps the tags' order; unknown tags follow in theirs, whatever their place.
        { { u"en:e9000"_s, u"en:e330"_s, u"en:e120"_s, u"en:e252"_s, u"en:e250"_s, u"en:e123x"_s, u"en:e120"_s },
            u"7 found"_s,
            { u"2 caution #ffc62828"_s, u"2 moderate #ffef6c00"_s },
            { u"Potassium Nitrate (E252) #ffc62828"_s,
                u"Sodium Nitrite (E250) #ffc62828"_s,
                u"Cochineal / Carmine (E120) #ffef6c00"_s,
                u"Cochineal / Carmine (E120) #ffef6c00"_s,
                u"Citric Acid (E330) #ff2e7d32"_s,
                u"E9000 #faint"_s,
                u"E123X #faint"_s } },
        { { u"en:e120"_s }, u"1 found"_s, { u"1 moderate #ffef6c00"_s }, { u"Cochineal / Carmine (E120) #ffef6c00"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tags.join(u' ').toStdString());
        ProductInfo product;
        product.additiveTags = c.tags;
        // Copied out of the temporary sheet, so the section can still be read in the lines below.
        const std::optional<AdditivesSection> section = sheetOf(product).additives;
        ASSERT_TRUE(section);
        EXPECT_EQ(section->foundText, c.found);
        EXPECT_EQ(chipTexts(*section), c.chips);
        EXPECT_EQ(itemTexts(*section), c.items);
    }
}

TEST(ProductSheetAdditivesTest, ExplainsKnownAdditivesAndNamesUnknownTags)
{
    ProductInfo product;
    // The unknown tag comes first and the known one is in capitals, so this also checks that known
    // additives move ahead and that the lookup ignores case.
    product.additiveTags = { u"en:e999"_s, u"EN:E330"_s };
    const std::optional<AdditivesSection> section = sheetOf(product).additives;
    ASSERT_TRUE(section);
    ASSERT_EQ(section->items.size(), 2);
    EXPECT_EQ(section->items[0].description, lookupAdditive(u"en:e330"_s)->description);
    EXPECT_EQ(section->items[1], (AdditiveItem { u"E999"_s, u"Not in database"_s, std::nullopt }));

    // Without tags there is no section at all, instead of an empty one that says nothing was
    // found.
    EXPECT_EQ(sheetOf(ProductInfo {}).additives, std::nullopt);
}

TEST(ProductSheetFooterTest, WarnsOfRecordsBelowHalfComplete)
{
    // The limit itself is not a warning: 0.49 warns and 0.5 does not. A record that gives no
    // completeness is not called incomplete, whereas one that gives 0 is.
    const struct
    {
        std::optional<double> completeness;
        bool incomplete;
    } cases[] = { { 0.49, true }, { 0, true }, { 0.5, false }, { 1, false }, { std::nullopt, false } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.completeness ? std::to_string(*c.completeness) : "(none)");
        ProductInfo product;
        product.completeness = c.completeness;
        EXPECT_EQ(sheetOf(product).footer.incomplete, c.incomplete);
    }
}

TEST(ProductSheetFooterTest, NamesTheSourceAndWhenTheRecordChanged)
{
    // Half an hour before April in local time, so a date moved to a zone further east would show
    // the wrong month.
    const QDateTime march2025(QDate(2025, 3, 31), QTime(23, 30));
    // An invalid QDateTime inside a filled optional must be treated like a missing date, leaving
    // out the separator and the "updated" part. The German row takes its sentences from the
    // catalogue and fixes just the month's name, "März 2025".
    const struct
    {
        std::optional<QDateTime> lastModified;
        QStringView language;
        QString sourceLine;
    } cases[] = {
        { march2025, u"en", u"Data from Open Food Facts (community-sourced) · updated Mar 2025"_s },
        { std::nullopt, u"en", u"Data from Open Food Facts (community-sourced)"_s },
        { QDateTime(), u"en", u"Data from Open Food Facts (community-sourced)"_s },
        { march2025, u"de", catalogue(u"de").barcodeDataSource() + u" · "_s + catalogue(u"de").barcodeDataUpdated(u"März 2025"_s) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sourceLine.toStdString());
        ProductInfo product;
        product.lastModified = c.lastModified;
        EXPECT_EQ(sheetOf(product, c.language).footer.sourceLine, c.sourceLine);
    }
}

TEST(ProductSheetFooterTest, LinksTheProductsPage)
{
    ProductInfo product;
    // Here the record's barcode and the code asked for agree, so the link is the same whichever is
    // used; the second half of the test separates them.
    product.barcode = u"4006381333931"_s;
    EXPECT_EQ(ProductSheetModel::of(product, u"4006381333931"_s, pageBase, catalogue()).footer.productPage,
        QUrl(u"https://world.openfoodfacts.org/product/4006381333931"_s));
    // A code of the answer that is no product code is not handed to the browser.
    product.barcode = u"../../login?next=x"_s;
    // The path and query in the record's barcode would lead the link to another page, so the code
    // asked for, passed as the second argument, takes its place.
    EXPECT_EQ(ProductSheetModel::of(product, u"4006381333931"_s, pageBase, catalogue()).footer.productPage,
        QUrl(u"https://world.openfoodfacts.org/product/4006381333931"_s));
}

} // namespace

} // namespace bw
