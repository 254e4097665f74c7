#pragma once

#include "app/router/router.h"

#include <QStringList>

namespace bw::testhelpers {

// The locations of the router's pages, bottom first.
inline QStringList locationsOf(const Router &router)
{
    QStringList locations;
    for (const RoutePage &page : router.pages()) {
        locations.append(page.location);
    }
    return locations;
}

} // namespace bw::testhelpers
