#include "app/platform/isbnscanner.h"

namespace bw {

} // namespace bw

#include "moc_isbnscanner.cpp"
