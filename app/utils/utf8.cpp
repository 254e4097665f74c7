#include "app/utils/utf8.h"

namespace bw::utf8 {

Decoded decodeStrict(QByteArrayView)
{
    return {};
}

} // namespace bw::utf8
