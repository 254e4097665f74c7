/*
 * Returns the two recipe lists as a test last set them; a setter stores the new list before it
 * emits changed, so a slot that reads back sees it.
 */
#include "tests/support/fakepaletterecipes.h"

namespace bw {

QList<PaletteRecipe> FakePaletteRecipes::allRecipes()
{
    return m_all;
}

QList<PaletteRecipe> FakePaletteRecipes::recentRecipes()
{
    return m_recent;
}

void FakePaletteRecipes::setAllRecipes(QList<PaletteRecipe> recipes)
{
    m_all = std::move(recipes);
    Q_EMIT changed();
}

void FakePaletteRecipes::setRecentRecipes(QList<PaletteRecipe> recipes)
{
    m_recent = std::move(recipes);
    Q_EMIT changed();
}

} // namespace bw

#include "moc_fakepaletterecipes.cpp"
