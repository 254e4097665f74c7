#pragma once

#include "app/utils/jsonfwd.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace bw {

// A packaged food's nutrition per 100 g of product, as a product database gives it. Every value may be
// missing; energy is in kcal, sodium in milligrams, the rest in grams.
struct NutritionPer100g
{
    std::optional<double> calories;
    std::optional<double> protein;
    std::optional<double> carbs;
    std::optional<double> fat;
    std::optional<double> fiber;
    std::optional<double> sugar;
    std::optional<double> saturatedFat;
    std::optional<double> sodium;

    using Field = std::optional<double> NutritionPer100g::*;

    friend bool operator==(const NutritionPer100g &, const NutritionPer100g &) = default;
};

// What a product database tells of a barcode. Outside text throughout: the picture's address can have
// any scheme (whoever loads it loads only https), and the grade is not case-normalised.
struct ProductInfo
{
    // The code as the database gives it; empty when it gives none.
    QString barcode;
    std::optional<QString> name;
    // The first brand.
    std::optional<QString> brand;
    // The first category, without a language prefix such as "en:".
    std::optional<QString> category;
    std::optional<QString> imageUrl;
    std::optional<NutritionPer100g> nutritionPer100g;
    std::optional<QStringList> ingredients;
    // As printed, e.g. "30 g".
    std::optional<QString> servingSize;
    std::optional<int> novaGroup;
    std::optional<QString> nutriScoreGrade;
    // Tags such as "en:e330"; empty when none.
    QStringList additiveTags;
    // When the database last changed the record, as a local time.
    std::optional<QDateTime> lastModified;
    // The database's own score, 0 to 1.
    std::optional<double> completeness;

    // The grade, in lower case, is one of a to e.
    [[nodiscard]] bool hasValidNutriScore() const;
    // The product's page under pageBase: "/product/" and the barcode, or the code that was looked up
    // when the barcode is no product code (the barcode is outside text, and the address goes to the
    // browser).
    [[nodiscard]] QUrl openFoodFactsUrl(const QUrl &pageBase, const QString &lookedUpCode) const;

    // The record of the "product" object of an Open Food Facts answer, asked in languageCode (lower case).
    [[nodiscard]] static ProductInfo fromOpenFoodFacts(const Json &product, const QString &languageCode);
    // The record of one element of the "items" of a UPCitemdb answer.
    [[nodiscard]] static ProductInfo fromUpcDatabase(const Json &item);

    // The readings both mappings make of a member. A value is text only when it is a string with
    // something in it but white space; the text is trimmed.
    [[nodiscard]] static std::optional<QString> text(const Json *value);
    // A number as it is, or a string that reads as one once trimmed.
    [[nodiscard]] static std::optional<double> number(const Json *value);
    // The strings of a list, in order, other elements left out; empty for anything but a list.
    [[nodiscard]] static QStringList tags(const Json *value);
    // The first non-empty piece of a comma-separated text, with its language prefix ("en:") removed
    // when languageTagged.
    [[nodiscard]] static std::optional<QString> firstOf(const Json *value, bool languageTagged);
    // "product_name", then "generic_name", each by itself, in the language, in English, then in the
    // first two-letter language the object has in its own order.
    [[nodiscard]] static std::optional<QString> nameOf(const Json &product, const QString &languageCode);

    friend bool operator==(const ProductInfo &, const ProductInfo &) = default;
};

} // namespace bw

Q_DECLARE_METATYPE(bw::ProductInfo)
