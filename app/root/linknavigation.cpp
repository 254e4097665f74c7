/*
 * Wraps the link dispatcher for QML: the splash screen reaches it through dispatcher(), and its
 * window requests are repeated as this object's own signal.
 */
#include "app/root/linknavigation.h"

#include "app/router/deeplinkdispatcher.h"

namespace bw {

LinkNavigation::LinkNavigation(DeepLinkDispatcher &dispatcher, QObject *parent) : SplashLinks(parent), m_dispatcher(dispatcher)
{
    connect(&dispatcher, &DeepLinkDispatcher::windowRequested, this, &LinkNavigation::windowRequested);
}

DeepLinkDispatcher &LinkNavigation::dispatcher() const
{
    return m_dispatcher;
}

} // namespace bw

#include "moc_linknavigation.cpp"
