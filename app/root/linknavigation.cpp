#include "app/root/linknavigation.h"

namespace bw {

LinkNavigation::LinkNavigation(DeepLinkDispatcher &dispatcher, QObject *parent) : QObject(parent), m_dispatcher(dispatcher)
{
}

DeepLinkDispatcher &LinkNavigation::dispatcher() const
{
    return m_dispatcher;
}

} // namespace bw
