/*
 * Takes over the parts by move; the references among them are borrowed and must outlive this
 * object.
 */
#include "app/ui/screens/settings/account/accountscreenservices.h"

namespace bw {

AccountScreenServices::AccountScreenServices(Parts parts, QObject *parent) : QObject(parent), m_parts(std::move(parts))
{
}

} // namespace bw
