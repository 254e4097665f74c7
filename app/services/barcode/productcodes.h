#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

namespace bw {

// A product's code as the product databases know them: 6 to 14 ASCII digits (UPC-E, EAN-8, UPC-A,
// EAN-13, GTIN-14). Anything else, a scanned link or a typed text above all, is never sent to them
// nor put into an address, where "/", "..", "?", "#" or "&" would change what is asked.
[[nodiscard]] bool isProductCode(QStringView text);

// base with encodedPath after its own path: encodedPath is already percent-encoded, each outside text
// in it as one segment.
[[nodiscard]] QUrl addressUnder(const QUrl &base, const QString &encodedPath);
// text percent-encoded as one path segment.
[[nodiscard]] QString pathSegment(const QString &text);

} // namespace bw
