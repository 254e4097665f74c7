/*
 * Registers itself as a holder with the router's back guard, and both setters end in apply, so
 * router and refusing can be set in either order.
 */
#include "app/router/backrefusal.h"

namespace bw {

BackRefusal::BackRefusal(QObject *parent) : QObject(parent)
{
}

BackRefusal::~BackRefusal()
{
    // At this point the guard's pointer to this object is still set, so the router sees the
    // refusal end and can signal it.
    if (m_router) {
        m_router->setRefusing(this, false);
    }
}

AppRouter *BackRefusal::router() const
{
    return m_router;
}

void BackRefusal::setRouter(AppRouter *router)
{
    if (m_router == router) {
        return;
    }
    if (m_router) {
        // The old router has to be released before the pointer to it is overwritten, or it would
        // go on refusing for this object.
        m_router->setRefusing(this, false);
    }
    m_router = router;
    apply();
    Q_EMIT routerChanged();
}

bool BackRefusal::isRefusing() const
{
    return m_refusing;
}

void BackRefusal::setRefusing(bool refusing)
{
    if (m_refusing == refusing) {
        return;
    }
    m_refusing = refusing;
    apply();
    Q_EMIT refusingChanged();
}

void BackRefusal::apply()
{
    if (m_router) {
        const QPointer<BackRefusal> self(this);
        m_router->setRefusing(this, m_refusing, [self] {
            if (self) {
                Q_EMIT self->refused();
            }
        });
    }
}

} // namespace bw

#include "moc_backrefusal.cpp"
