/*
 * Ties a portal call to its later answer: a fresh token predicts the request path, a
 * PortalResponse listens there, and take() stores the code and results before answered() wakes
 * whoever waits.
 */
#include "app/platform/portalrequest.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace bw::portal {

PortalResponse::~PortalResponse()
{
    stopListening();
}

bool PortalResponse::listen(QDBusConnection bus, const QString &requestPath)
{
    // The earlier subscription must go first, while m_bus and m_path still name it.
    stopListening();
    m_bus = bus;
    m_path = requestPath;
    return bus.connect(service, requestPath, requestInterface, u"Response"_s, this, SLOT(take(uint, QVariantMap)));
}

void PortalResponse::stopListening()
{
    if (m_bus && !m_path.isEmpty()) {
        m_bus->disconnect(service, m_path, requestInterface, u"Response"_s, this, SLOT(take(uint, QVariantMap)));
    }
    m_bus.reset();
}

void PortalResponse::take(uint code, const QVariantMap &results)
{
    m_code = code;
    m_results = results;
    Q_EMIT answered();
}

QString newHandleToken()
{
    // Id128 gives bare hex digits; the braces and hyphens of the default form are not allowed in
    // an object path.
    return u"brindlewick"_s + QUuid::createUuid().toString(QUuid::Id128);
}

QString expectedRequestPath(const QDBusConnection &bus, const QString &token)
{
    QString sender = bus.baseService();
    // A unique name such as ":1.42" becomes "1_42", because a path element can hold neither the
    // colon nor the dot.
    sender.remove(0, 1).replace(u'.', u'_');
    return path + u"/request/"_s + sender + u'/' + token;
}

bool meansNoPortal(QDBusError::ErrorType type)
{
    switch (type) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownProperty:
    case QDBusError::NoServer:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

} // namespace bw::portal
