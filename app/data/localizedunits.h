#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace bw {

class AppLocalizations;

// Units of ingredient lines in the catalogue's language, and the texts of the unit conversion menu.
// The catalogue must outlive this object.
class LocalizedUnits
{
public:
    explicit LocalizedUnits(const AppLocalizations &localizations);

    // The display text of a unit word or abbreviation of the ingredient grammar ("cup", "tbsp", "g",
    // "clove"...), in the plural where the unit has one unless the amount is exactly 1 (an amount that
    // is not a number counts as plural). Letter case and surrounding white space do not matter; a
    // unit that is not known comes back exactly as given.
    [[nodiscard]] QString localizeUnit(const QString &unit, double amount) const;

    // The catalogue's unit texts and the texts of the recipe screen's unit conversion menu.
    [[nodiscard]] QString unitCup() const;
    [[nodiscard]] QString unitCups() const;
    [[nodiscard]] QString unitTablespoonAbbrev() const;
    [[nodiscard]] QString unitTeaspoonAbbrev() const;
    [[nodiscard]] QString unitFluidOunceAbbrev() const;
    [[nodiscard]] QString unitPint() const;
    [[nodiscard]] QString unitQuart() const;
    [[nodiscard]] QString unitGallon() const;
    [[nodiscard]] QString unitMilliliterAbbrev() const;
    [[nodiscard]] QString unitLiterAbbrev() const;
    [[nodiscard]] QString unitOunceAbbrev() const;
    [[nodiscard]] QString unitPoundAbbrev() const;
    [[nodiscard]] QString unitGramAbbrev() const;
    [[nodiscard]] QString unitKilogramAbbrev() const;
    [[nodiscard]] QString unitInch() const;
    [[nodiscard]] QString unitInches() const;
    [[nodiscard]] QString unitCentimeterAbbrev() const;
    [[nodiscard]] QString unitMillimeterAbbrev() const;
    [[nodiscard]] QString unitPinch() const;
    [[nodiscard]] QString unitDash() const;
    [[nodiscard]] QString unitClove() const;
    [[nodiscard]] QString unitCloves() const;
    [[nodiscard]] QString unitHead() const;
    [[nodiscard]] QString unitBunch() const;
    [[nodiscard]] QString unitCan() const;
    [[nodiscard]] QString unitPackage() const;
    [[nodiscard]] QString unitSlice() const;
    [[nodiscard]] QString unitSlices() const;
    [[nodiscard]] QString unitPiece() const;
    [[nodiscard]] QString unitPieces() const;
    [[nodiscard]] QString unitWhole() const;
    [[nodiscard]] QString unitLarge() const;
    [[nodiscard]] QString unitMedium() const;
    [[nodiscard]] QString unitSmall() const;

    [[nodiscard]] QString convertUnitsTitle() const;
    [[nodiscard]] QString convertMetricToImperial() const;
    [[nodiscard]] QString convertMetricToImperialDesc() const;
    [[nodiscard]] QString convertImperialToMetric() const;
    [[nodiscard]] QString convertImperialToMetricDesc() const;
    [[nodiscard]] QString convertResetToOriginal() const;

private:
    const AppLocalizations &m_localizations;
};

// A built-in shopping aisle.
struct ShoppingCategoryData
{
    QStringView id; // the key stored in the shopping tables
    QStringView emoji;
    int sortOrder;
};

// Names of the built-in shopping aisles in the catalogue's language. The catalogue must outlive this
// object.
class LocalizedDefaults
{
public:
    explicit LocalizedDefaults(const AppLocalizations &localizations);

    // The name of the built-in aisle with exactly this key ("produce", "cannedGoods"...); any other
    // key, such as the name of a user's own aisle, comes back unchanged.
    [[nodiscard]] QString getShoppingCategoryDisplayName(const QString &key) const;
    // The 23 built-in aisles by ascending sort order; "other" comes last.
    [[nodiscard]] static QList<ShoppingCategoryData> sortedShoppingCategories();
    // The emoji of the built-in aisle with exactly this key; none for any other text.
    [[nodiscard]] static std::optional<QString> builtInShoppingCategoryEmoji(const QString &key);

private:
    const AppLocalizations &m_localizations;
};

} // namespace bw
