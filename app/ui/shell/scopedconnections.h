#pragma once

#include <QList>
#include <QObject>

namespace bw {

// The connections a view model made to one of its sources, dropped together when the source is
// replaced or the model goes, so that an old source can no longer reach the model.
class ScopedConnections
{
public:
    ScopedConnections() = default;
    ScopedConnections(const ScopedConnections &) = delete;
    ScopedConnections &operator=(const ScopedConnections &) = delete;
    ~ScopedConnections()
    {
        clear();
    }

    void add(QMetaObject::Connection connection)
    {
        m_connections.append(std::move(connection));
    }

    void clear()
    {
        for (const QMetaObject::Connection &connection : std::as_const(m_connections)) {
            QObject::disconnect(connection);
        }
        m_connections.clear();
    }

private:
    QList<QMetaObject::Connection> m_connections;
};

} // namespace bw
