/*
 * Keeps the craving wizard's dependencies and builds a separate search service from three of them
 * on each call.
 */
#include "app/ui/screens/craving/cravingservices.h"

namespace bw {

CravingServices::CravingServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

pantry::CravingService CravingServices::newSearch() const
{
    return { m_dependencies.database, m_dependencies.feed, m_dependencies.draw };
}

} // namespace bw
