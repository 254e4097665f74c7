#pragma once

#include "app/utils/jsonfwd.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

// A recipe of the community catalogue, and the shape in which a recipe from outside the library (a
// publication's, a share link's, a feed's) reaches the writer that puts it into a cookbook. Each record
// is a plain value: built by fromJson from one decoded JSON object, or directly by whoever makes one.
//
// The readers are strict: a member of another kind than its field allows (a fraction where a whole
// number belongs, a number where a text belongs, an item of a list that is not an object) fails the
// whole read with CommunityReadError. An absent member and a JSON null both take the field's default.
namespace bw::community {

// A community record that could not be read; what() names the member ("steps[2].instruction is not
// a text").
class CommunityReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One ingredient line; notes of exactly "__header__" mark a section heading.
struct CommunityIngredient
{
    int sortOrder = 0;
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    std::optional<QString> notes;

    [[nodiscard]] static CommunityIngredient fromJson(const Json &object);

    friend bool operator==(const CommunityIngredient &, const CommunityIngredient &) = default;
};

// One instruction step; notes of "__header__" make it a heading.
struct CommunityStep
{
    int sortOrder = 0;
    QString instruction;
    std::optional<int> durationMinutes;
    // The step photo's path on the server.
    std::optional<QString> imagePath;
    std::optional<QString> notes;

    [[nodiscard]] static CommunityStep fromJson(const Json &object);

    friend bool operator==(const CommunityStep &, const CommunityStep &) = default;
};

// A sub-recipe link by position: the ingredient at ingredientIndex (from 0) of this recipe uses the
// recipe at linkedRecipeIndex (from 0) of the same list of recipes, scaled.
struct CommunityRecipeLink
{
    int ingredientIndex = 0;
    int linkedRecipeIndex = 0;
    double scale = 1.0;

    [[nodiscard]] static CommunityRecipeLink fromJson(const Json &object);

    friend bool operator==(const CommunityRecipeLink &, const CommunityRecipeLink &) = default;
};

struct CommunityRecipe
{
    // The recipe's id in the catalogue (or in the share it came from).
    std::optional<QString> id;
    QString title = untitled();
    std::optional<QString> description;
    // Free text such as "4" or "4-6".
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    std::optional<QString> sourceUrl;
    // The recipe photo's path on the server.
    std::optional<QString> imagePath;
    std::optional<QString> categoryId;
    std::optional<QString> courseId;
    std::optional<int> rating;
    std::optional<QString> notes;
    // The recipe's nutrition JSON, as text.
    std::optional<QString> nutritionJson;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    QStringList tags;
    QList<CommunityRecipeLink> recipeLinks;
    int cookCount = 0;

    // The title of a recipe that names none.
    [[nodiscard]] static QString untitled()
    {
        return QStringLiteral("Untitled");
    }

    [[nodiscard]] static CommunityRecipe fromJson(const Json &object);

    friend bool operator==(const CommunityRecipe &, const CommunityRecipe &) = default;
};

} // namespace bw::community

Q_DECLARE_METATYPE(bw::community::CommunityRecipe)
