#pragma once

#include "app/platform/deeplinksource.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace bw {

// The deep-link source on Linux. The desktop entry of the "brindlewick" URL scheme starts the program
// with the link as its argument; a start that finds the program already running on the same library
// hands its link over a local socket that only the same user can open, and ends once the running one
// has confirmed it. The running one delivers those links and its own launch link.
class LocalDeepLinkSource final : public DeepLinkSource
{
    Q_OBJECT

public:
    // The socket of the program that runs on the library in this folder in this user's session: in the
    // session's runtime folder (XDG_RUNTIME_DIR) when there is one, else in a folder of the program's
    // own that only this user may enter, named by the user id. Its name carries a digest of the
    // library's folder, so a start with another home (another session, a test) runs a program of its
    // own rather than handing its link to one that shows another library.
    [[nodiscard]] static QString socketName(const QString &libraryFolder);
    // The first argument after the program's name that is an absolute URL; an empty URL without one.
    [[nodiscard]] static QUrl linkFromArguments(const QStringList &arguments);
    // Gives the link (possibly empty, for a start without one) to the program listening on the socket.
    // True when a running program confirmed that it took the link, so this start should end; false
    // when nobody listens or the one listening did not confirm in time, so this start runs.
    [[nodiscard]] static bool handOver(const QString &socketName, const QUrl &link);

    // Keeps the launch link for start() and listens for the links of later starts at once, so none is
    // lost while the application is still starting.
    LocalDeepLinkSource(const QString &socketName, const QUrl &launchLink, QObject *parent = nullptr);
    ~LocalDeepLinkSource() override;

    [[nodiscard]] bool isListening() const;
    // Delivers the launch link and what was handed over so far. When the socket could not be opened,
    // later starts cannot hand over; that is reported as a stream error.
    [[nodiscard]] bool start(QString *error) override;

private:
    void accept();
    void read(QLocalSocket *socket);
    void finish(QLocalSocket *socket);
    void receive(const QByteArray &line);

    QLocalServer *m_server = nullptr;
    QString m_listenError;
    QHash<QLocalSocket *, QByteArray> m_partial;
    QList<QUrl> m_waiting;
    bool m_started = false;
};

} // namespace bw
