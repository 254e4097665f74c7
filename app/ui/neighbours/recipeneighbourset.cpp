/*
 * Takes over the set of neighbours it is given and lends it out by reference, so callers share one
 * set.
 */
#include "app/ui/neighbours/recipeneighbourset.h"

namespace bw {

RecipeNeighbourSet::RecipeNeighbourSet(recipeview::RecipeNeighbours neighbours, QObject *parent) : QObject(parent), m_neighbours(std::move(neighbours))
{
}

RecipeNeighbourSet::~RecipeNeighbourSet() = default;

recipeview::RecipeNeighbours &RecipeNeighbourSet::neighbours()
{
    return m_neighbours;
}

} // namespace bw

#include "moc_recipeneighbourset.cpp"
