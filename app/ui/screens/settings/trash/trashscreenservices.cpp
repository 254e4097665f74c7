/*
 * Stores the parts; the objects they refer to must outlive it.
 */
#include "app/ui/screens/settings/trash/trashscreenservices.h"

#include <utility>

namespace bw {

TrashScreenServices::TrashScreenServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

} // namespace bw
