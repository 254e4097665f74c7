#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <optional>

// What the desktop portal's interfaces share: each call answers with a request object whose Response
// signal carries the user's answer later.
namespace bw::portal {

inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
inline const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// Receives a request's Response signal; QtDBus delivers signals to slots only.
class PortalResponse : public QObject
{
    Q_OBJECT

public:
    ~PortalResponse() override;

    // 0: the user went on, 1: the user cancelled, 2: the interaction ended otherwise.
    [[nodiscard]] uint code() const
    {
        return m_code;
    }
    [[nodiscard]] const QVariantMap &results() const
    {
        return m_results;
    }

    // Listens on the request object the portal will make (or has made) at the path, and no longer on
    // any before it.
    bool listen(QDBusConnection bus, const QString &requestPath);
    [[nodiscard]] const QString &path() const
    {
        return m_path;
    }

Q_SIGNALS:
    void answered();

public Q_SLOTS:
    void take(uint code, const QVariantMap &results);

private:
    void stopListening();

    std::optional<QDBusConnection> m_bus;
    QString m_path;
    uint m_code = 2;
    QVariantMap m_results;
};

// A token for the call's "handle_token" option, unique to this process's calls.
[[nodiscard]] QString newHandleToken();

// The request's object path the portal makes from our unique name and the token we hand it, so that
// we listen before the call and cannot miss an answer that comes quickly.
[[nodiscard]] QString expectedRequestPath(const QDBusConnection &bus, const QString &token);

// The call's failure means that no portal with the interface is there: nothing owns or starts the
// service, or it lacks the interface, or the bus or the service went away before answering.
[[nodiscard]] bool meansNoPortal(QDBusError::ErrorType type);

} // namespace bw::portal
