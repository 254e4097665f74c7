#pragma once

#include <QString>
#include <QStringView>

namespace bw {

// Percent-encodes text as a URI component: everything but A-Z, a-z, 0-9 and - _ . ! ~ * ' ( ) is
// written as UTF-8 escapes, so an id with "/", "?", "#" or a space stays one path segment and a query
// value cannot end its pair. The in-app locations and the backend's clients share this one encoder.
[[nodiscard]] QString encodeUriComponent(QStringView text);

} // namespace bw
