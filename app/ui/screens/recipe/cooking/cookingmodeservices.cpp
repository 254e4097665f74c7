/*
 * Keeps which recipe is being cooked and at what scale; launching and closing both report through
 * sessionChanged().
 */
#include "app/ui/screens/recipe/cooking/cookingmodeservices.h"

#include <cmath>

namespace bw {

CookingModeServices::CookingModeServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

bool CookingModeServices::isOpen() const
{
    return m_open;
}

int CookingModeServices::session() const
{
    return m_session;
}

QString CookingModeServices::recipeId() const
{
    return m_recipeId;
}

double CookingModeServices::scale() const
{
    return m_scale;
}

void CookingModeServices::launch(const QString &recipeId, double scale)
{
    m_recipeId = recipeId;
    // NaN fails isfinite() and falls back to 1, as do 0 and -2.
    m_scale = std::isfinite(scale) && scale > 0 ? scale : 1;
    m_open = true;
    // Launching the same recipe again still changes the session.
    ++m_session;
    Q_EMIT sessionChanged();
}

void CookingModeServices::close()
{
    // A second close is silent; the recipe id and scale stay.
    if (m_open) {
        m_open = false;
        Q_EMIT sessionChanged();
    }
}

} // namespace bw

#include "moc_cookingmodeservices.cpp"
