/*
 * Takes over its dependencies once at construction and offers no way to replace them, so
 * productPageBase can be a constant property.
 */
#include "app/ui/screens/scanner/barcodescannerservices.h"

namespace bw {

BarcodeScannerServices::BarcodeScannerServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_dependencies(std::move(dependencies))
{
}

QUrl BarcodeScannerServices::productPageBase() const
{
    return m_dependencies.productPageBase;
}

} // namespace bw

#include "moc_barcodescannerservices.cpp"
