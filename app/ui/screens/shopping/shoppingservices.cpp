/*
 * Copies the dependency struct; the objects its references and pointers name stay borrowed.
 */
#include "app/ui/screens/shopping/shoppingservices.h"

namespace bw {

ShoppingServices::ShoppingServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(dependencies)
{
}

} // namespace bw

#include "moc_shoppingservices.cpp"
