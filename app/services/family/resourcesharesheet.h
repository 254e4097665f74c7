#pragma once

#include <QString>

namespace bw::family {

// The family and collaboration share sheet of one cookbook ("cookbook") or shopping list
// ("shopping_list"), which the family subsystem draws. Where none is given, "Family Share" is not offered.
class ResourceShareSheet
{
public:
    virtual ~ResourceShareSheet() = default;

    virtual void show(const QString &resourceId, const QString &name, const QString &resourceType) = 0;
};

} // namespace bw::family
