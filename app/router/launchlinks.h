#pragma once

#include "app/platform/deeplinksource.h"

#include <QStringList>

#include <memory>

namespace bw {

// The deep-link source of this start of the program, holding the link the program was started with.
// Nothing when the program already runs on the library in this folder in this user's session: that
// one has then confirmed that it received this start's link, and this start should end.
[[nodiscard]] std::unique_ptr<DeepLinkSource> openDeepLinks(const QStringList &arguments, const QString &libraryFolder);

} // namespace bw
