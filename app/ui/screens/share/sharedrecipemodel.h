#pragma once

#include "app/utils/json.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace bw {

class NutritionData;

// The share's address of a server photo path; none for any other path, which then shows nothing.
using SharePhotoAddressFunction = std::function<std::optional<QUrl>(const QString &path)>;

// The small texts of the shared recipe view.
// 45 → "45 min", 60 → "1h", 90 → "1h 30m", 125 → "2h 5m".
[[nodiscard]] QString sharedRecipeTime(int minutes);
// At least 100 the nearest whole number, at least 10 one decimal, else two; then trailing zeros (and a
// point left at the end) are dropped.
[[nodiscard]] QString sharedRecipeNumber(double number);
// A text is decoded as JSON; an object (decoded or given) reads as nutrition, anything else as none.
[[nodiscard]] std::optional<NutritionData> parseSharedNutrition(const Json &value);

// One recipe object of a share link as the read-only view shows it: every text ready, every chip and
// row a plain list of maps, each section empty when the object lacks it. Members of unexpected kinds
// count as missing; nothing here throws. The included recipes are children of the same kind.
class SharedRecipeModel : public QObject
{
    Q_OBJECT
    // "Untitled Recipe" when the object has no title; the tiles read tileTitle.
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    // The linked recipe tile's title: "Recipe" when the object has none.
    Q_PROPERTY(QString linkedTitle READ linkedTitle CONSTANT FINAL)
    // The built-in course's emoji, or "🍽️".
    Q_PROPERTY(QString courseEmoji READ courseEmoji CONSTANT FINAL)
    // Empty when there is no picture to show.
    Q_PROPERTY(QUrl photoSource READ photoSource CONSTANT FINAL)
    // The built-in course, then category: {"emoji", "name"} each.
    Q_PROPERTY(QVariantList taxonomyChips READ taxonomyChips CONSTANT FINAL)
    // Prep, cook, total, servings, rating: {"icon", "text", "kind"} each.
    Q_PROPERTY(QVariantList metaChips READ metaChips CONSTANT FINAL)
    Q_PROPERTY(QString description READ description CONSTANT FINAL)
    Q_PROPERTY(bool hasNutrition READ hasNutrition CONSTANT FINAL)
    // The ring's shown values and its caption ("Per Serving" or empty).
    Q_PROPERTY(double calories READ calories CONSTANT FINAL)
    Q_PROPERTY(double protein READ protein CONSTANT FINAL)
    Q_PROPERTY(double carbs READ carbs CONSTANT FINAL)
    Q_PROPERTY(double fat READ fat CONSTANT FINAL)
    Q_PROPERTY(QString nutritionCaption READ nutritionCaption CONSTANT FINAL)
    // {"label", "value"} each, the value already "<number> <unit>".
    Q_PROPERTY(QVariantList nutritionChips READ nutritionChips CONSTANT FINAL)
    // {"heading": bool, "name", "amount", "notes"} each.
    Q_PROPERTY(QVariantList ingredients READ ingredients CONSTANT FINAL)
    // {"number", "instruction", "duration"} each; duration empty when none.
    Q_PROPERTY(QVariantList steps READ steps CONSTANT FINAL)
    Q_PROPERTY(QString notes READ notes CONSTANT FINAL)
    Q_PROPERTY(QList<QObject *> linkedRecipes READ linkedRecipes CONSTANT FINAL)

public:
    SharedRecipeModel(const Json &recipe, SharePhotoAddressFunction photoAddress, QObject *parent = nullptr);
    ~SharedRecipeModel() override;

    // The recipe object it shows, as it came.
    [[nodiscard]] const Json &recipe() const;

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString linkedTitle() const;
    [[nodiscard]] QString courseEmoji() const;
    [[nodiscard]] QUrl photoSource() const;
    [[nodiscard]] QVariantList taxonomyChips() const;
    [[nodiscard]] QVariantList metaChips() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool hasNutrition() const;
    [[nodiscard]] double calories() const;
    [[nodiscard]] double protein() const;
    [[nodiscard]] double carbs() const;
    [[nodiscard]] double fat() const;
    [[nodiscard]] QString nutritionCaption() const;
    [[nodiscard]] QVariantList nutritionChips() const;
    [[nodiscard]] QVariantList ingredients() const;
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] QString notes() const;
    [[nodiscard]] QList<QObject *> linkedRecipes() const;

private:
    struct Content;
    std::unique_ptr<Content> m_content;
};

} // namespace bw
