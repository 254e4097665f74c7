#pragma once

#include "app/data/additives.h"
#include "app/theme/argb.h"
#include "app/ui/widgets/nutrition/nutritionpanel.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace bw {

class AppLocalizations;
struct ProductInfo;

// The score badges' colour for a grade or group that has no description of its own.
inline constexpr Argb unknownScoreColor = 0xFF9E9E9E;

// Below this completeness the sheet warns that the record may be missing details.
inline constexpr double incompleteRecordBelow = 0.5;

// One small chip of the header's facts, in the order serving size, category, barcode.
struct ProductMetaChip
{
    enum class Kind { ServingSize, Category, Barcode };
    Kind kind = Kind::ServingSize;
    QString text;

    friend bool operator==(const ProductMetaChip &, const ProductMetaChip &) = default;
};

struct ProductSheetHeader
{
    // An https address only: the record's address is outside text of any scheme, and any other kind
    // shows the placeholder.
    std::optional<QUrl> picture;
    std::optional<QString> brand;
    // The product's name, or "Unknown Product".
    QString name;
    // Empty when the record has none of them; then no chip row is shown.
    QList<ProductMetaChip> chips;

    friend bool operator==(const ProductSheetHeader &, const ProductSheetHeader &) = default;
};

// A Nutri-Score or NOVA tile.
struct ProductScoreBadge
{
    QString label; // "Nutri-Score", "NOVA"
    QString value; // "B", "4"
    // Empty for a Nutri-Score grade without one; then the tile shows none.
    QString description;
    Argb color;

    friend bool operator==(const ProductScoreBadge &, const ProductScoreBadge &) = default;
};

// The Nutri-Score badge of a grade: its upper-cased letter, and for a to e (in either case) the grade's
// word and colour.
[[nodiscard]] ProductScoreBadge nutriScoreBadge(const QString &grade, const AppLocalizations &catalogue);
// The NOVA badge of a group: 1 to 4 with their words and colours, any other number grey and "Unknown".
[[nodiscard]] ProductScoreBadge novaBadge(int group, const AppLocalizations &catalogue);

// A count chip of the additives' title: "1 caution", "2 moderate".
struct AdditiveCountChip
{
    QString text;
    Argb color;

    friend bool operator==(const AdditiveCountChip &, const AdditiveCountChip &) = default;
};

struct AdditiveItem
{
    QString name;
    QString description;
    // The level's colour; none for a tag the additive table does not know, shown in the faint text colour.
    std::optional<Argb> dotColor;

    friend bool operator==(const AdditiveItem &, const AdditiveItem &) = default;
};

struct AdditivesSection
{
    // Every tag, known or not: "3 found".
    QString foundText;
    // The caution chip, then the moderate chip, each only with a count above 0.
    QList<AdditiveCountChip> chips;
    // The known additives by falling level, tags of one level in their own order, then the unknown tags
    // in theirs.
    QList<AdditiveItem> items;

    friend bool operator==(const AdditivesSection &, const AdditivesSection &) = default;
};

// The additives of the tags as the sheet lists them; nothing without tags.
[[nodiscard]] std::optional<AdditivesSection> additivesSection(const QStringList &tags, const AppLocalizations &catalogue);

struct ProductSheetFooter
{
    // The record's completeness is known and below incompleteRecordBelow.
    bool incomplete = false;
    // "Data from Open Food Facts (community-sourced)", and " · updated Mar 2025" when the record has a
    // time of its last change.
    QString sourceLine;
    // The product's page, where the user can view and correct the record.
    QUrl productPage;

    friend bool operator==(const ProductSheetFooter &, const ProductSheetFooter &) = default;
};

// What the product sheet shows of a product, derived once from its record: the sheet keeps no state of
// its own.
struct ProductSheetModel
{
    ProductSheetHeader header;
    // The Nutri-Score badge when the grade is valid, then the NOVA badge when the record has a group;
    // empty leaves out the badge row.
    QList<ProductScoreBadge> badges;
    // Nutrition per 100 g in the facts table's order, only the values the record holds, without daily
    // values or bars; empty leaves out the nutrition card.
    QList<nutrition::NutritionFact> per100g;
    // Nothing leaves out the additives card.
    std::optional<AdditivesSection> additives;
    ProductSheetFooter footer;

    // The sheet of a product that lookedUpCode found; pageBase is where the product database keeps its
    // product pages.
    [[nodiscard]] static ProductSheetModel of(const ProductInfo &product, const QString &lookedUpCode, const QUrl &pageBase, const AppLocalizations &catalogue);

    friend bool operator==(const ProductSheetModel &, const ProductSheetModel &) = default;
};

} // namespace bw
