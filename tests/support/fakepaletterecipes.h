/*
 * Declares a recipe source with two independent lists, both empty until set and returned by value;
 * the changed signal its setters emit comes from the base class.
 */
#pragma once

#include "app/ui/shell/palette/paletterecipesource.h"

namespace bw {

// Lists that tests set.
class FakePaletteRecipes final : public PaletteRecipeSource
{
    Q_OBJECT

public:
    using PaletteRecipeSource::PaletteRecipeSource;

    [[nodiscard]] QList<PaletteRecipe> allRecipes() override;
    [[nodiscard]] QList<PaletteRecipe> recentRecipes() override;
    void setAllRecipes(QList<PaletteRecipe> recipes);
    void setRecentRecipes(QList<PaletteRecipe> recipes);

private:
    QList<PaletteRecipe> m_all;
    QList<PaletteRecipe> m_recent;
};

} // namespace bw
