#pragma once

#include "app/platform/deeplinksource.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class QDBusConnection;

namespace bw {

namespace buslinks {
class Endpoint;
} // namespace buslinks

// The deep-link source on a desktop with a session bus: the program owns its application id as a bus
// name and answers the org.freedesktop.Application interface on it, so the desktop can start it by
// D-Bus activation and a later start hands its links and files over with Open (or only brings the
// window forward with Activate). The endpoint answers from a thread of its own that only queues what
// arrives, so a later start is confirmed while this program is still loading; only callers of this
// user are heard.
class SessionBusLinks final : public DeepLinkSource
{
    Q_OBJECT

public:
    enum class HandOver {
        // The running program took the items: this start ends.
        Taken,
        // Nobody owns the name: this start is the program.
        NobodyRuns,
        // The running program refused the items or did not answer in time: this start ends in failure.
        Failed,
    };

    // Answers the user id of a caller (its unique bus name), or nothing when the bus cannot tell.
    using CallerUid = std::function<std::optional<uint>(const QString &sender)>;

    // The interface and the error name of an action asked for, since the program has none.
    static constexpr QStringView interfaceName = u"org.freedesktop.Application";
    static constexpr QStringView noSuchActionError = u".Error.NoSuchAction";

    // The bus name of the program on this library: the application id for the user's standard library,
    // else the id with a last element made of a digest of the library's canonical folder, so that a
    // start on another library (a test home, another HOME in the same session) runs its own program.
    [[nodiscard]] static QString busName(const QString &applicationId, const QString &libraryFolder, bool standardLibrary);
    // The object path made of a bus name: its dots as slashes.
    [[nodiscard]] static QString objectPath(const QString &busName);
    // The platform data of a start from its environment: the X11 startup id and the Wayland
    // activation token, each where set.
    [[nodiscard]] static QVariantMap platformDataOfEnvironment();
    // Opens the items in the program that owns the name (or only activates it without any), waiting at
    // most timeoutMillis for its answer. A failure is written as one diagnostic line.
    [[nodiscard]] static HandOver handOver(
        const QDBusConnection &bus, const QString &busName, const QStringList &items, const QVariantMap &platformData, int timeoutMillis = 5000);

    // Registers the endpoint, then asks for the name without queueing, so that a call that D-Bus
    // activation queued reaches an object that exists. The launch items wait for start(). Without a
    // user-id query of its own the bus's is used.
    SessionBusLinks(const QDBusConnection &bus, const QString &busName, const QStringList &launchItems, CallerUid callerUid = {}, QObject *parent = nullptr);
    ~SessionBusLinks() override;

    // Owns a second name as well, with the endpoint at its path: a start by D-Bus activation answers the
    // application id it was started for besides its library's own name. False when the name is taken.
    bool alsoAnswerAs(const QString &busName);

    // Whether this program owns the name, and so is the one later starts reach.
    [[nodiscard]] bool ownsName() const;
    // Another start owned the name first: its program is the one to hand over to.
    [[nodiscard]] bool wasTakenFirst() const;
    [[nodiscard]] bool start(QString *error) override;

private:
    void arrive(const QStringList &items, const QString &activationToken);

    std::unique_ptr<QDBusConnection> m_bus;
    QString m_busName;
    QString m_path;
    QStringList m_otherNames;
    QThread m_thread;
    buslinks::Endpoint *m_endpoint = nullptr;
    QString m_error;
    bool m_owns = false;
    bool m_takenFirst = false;
    bool m_started = false;
    QStringList m_waiting;
};

} // namespace bw
