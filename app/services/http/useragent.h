#pragma once

#include <QString>

namespace bw::http {

// The User-Agent of the requests to outside services that ask programs to say who they are and how to
// reach their makers: "Brindlewick/<version> (<contact>)", with the version the application set at
// its start, or "Brindlewick (<contact>)" without one.
[[nodiscard]] QString userAgent(const QString &contact);

} // namespace bw::http
