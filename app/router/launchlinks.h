#pragma once

#include "app/platform/deeplinksource.h"

#include <QStringList>

#include <memory>

namespace bw {

// What a start of the program does: run, with the deep-link source that holds its launch items, or end
// at once with the exit code, once a program that already runs on the library in this user's session
// took those items (0) or refused them or did not answer (1, never a second program on the library).
struct Launch
{
    std::unique_ptr<DeepLinkSource> deepLinks;
    int exitCode = 0;
};

// Over the session bus where one answers, else over the local socket.
[[nodiscard]] Launch launchOrHandOver(const QStringList &arguments, const QString &libraryFolder);

// The deep-link source of this start of the program, holding the link the program was started with.
// Nothing when the program already runs on the library in this folder in this user's session: that
// one has then confirmed that it received this start's link, and this start should end.
[[nodiscard]] std::unique_ptr<DeepLinkSource> openDeepLinks(const QStringList &arguments, const QString &libraryFolder);

} // namespace bw
