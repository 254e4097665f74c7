#include "app/root/linknavigation.h"

namespace bw {

LinkNavigation::LinkNavigation(DeepLinkDispatcher &dispatcher, QObject *parent) : SplashLinks(parent), m_dispatcher(dispatcher)
{
}

DeepLinkDispatcher &LinkNavigation::dispatcher() const
{
    return m_dispatcher;
}

} // namespace bw

#include "moc_linknavigation.cpp"
