#pragma once

#include "app/platform/deeplinksource.h"

#include <QStringList>

#include <memory>

namespace bw {

// The deep-link source of this start of the program, holding the link the program was started with.
// Nothing when the program already runs for this user: that one has then received this start's
// link, and this start should end.
[[nodiscard]] std::unique_ptr<DeepLinkSource> openDeepLinks(const QStringList &arguments);

} // namespace bw
