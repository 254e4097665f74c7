/*
 * Keeps one recipe object in a private Content and hands it back through recipe(). The other
 * getters return fixed empty or zero values and do not read that object.
 */
#include "app/ui/screens/share/sharedrecipemodel.h"

#include "app/models/nutritiondata.h"

// Built by the shared recipe view's step.
namespace bw {

// Defined here and only declared in the header, so its members can change without touching the
// code that includes the header.
struct SharedRecipeModel::Content
{
    Json recipe;
};

QString sharedRecipeTime(int minutes)
{
    return QString::number(minutes);
}

QString sharedRecipeNumber(double number)
{
    return QString::number(number);
}

std::optional<NutritionData> parseSharedNutrition(const Json &)
{
    return std::nullopt;
}

// The recipe is stored by value, so the caller's object need not outlive the model.
SharedRecipeModel::SharedRecipeModel(const Json &recipe, SharePhotoAddressFunction, QObject *parent)
    : QObject(parent), m_content(std::make_unique<Content>(Content { recipe }))
{
}

// Defaulted here, where Content is complete: std::unique_ptr cannot delete a type that is only
// declared, as it is in the header.
SharedRecipeModel::~SharedRecipeModel() = default;

// The reference is valid only as long as the model lives.
const Json &SharedRecipeModel::recipe() const
{
    return m_content->recipe;
}
QString SharedRecipeModel::title() const
{
    return {};
}
QString SharedRecipeModel::linkedTitle() const
{
    return {};
}
QString SharedRecipeModel::courseEmoji() const
{
    return {};
}
QUrl SharedRecipeModel::photoSource() const
{
    return {};
}
QVariantList SharedRecipeModel::taxonomyChips() const
{
    return {};
}
QVariantList SharedRecipeModel::metaChips() const
{
    return {};
}
QString SharedRecipeModel::description() const
{
    return {};
}
bool SharedRecipeModel::hasNutrition() const
{
    return false;
}
double SharedRecipeModel::calories() const
{
    return 0;
}
double SharedRecipeModel::protein() const
{
    return 0;
}
double SharedRecipeModel::carbs() const
{
    return 0;
}
double SharedRecipeModel::fat() const
{
    return 0;
}
QString SharedRecipeModel::nutritionCaption() const
{
    return {};
}
QVariantList SharedRecipeModel::nutritionChips() const
{
    return {};
}
QVariantList SharedRecipeModel::ingredients() const
{
    return {};
}
QVariantList SharedRecipeModel::steps() const
{
    return {};
}
QString SharedRecipeModel::notes() const
{
    return {};
}
QList<QObject *> SharedRecipeModel::linkedRecipes() const
{
    return {};
}

} // namespace bw
