#pragma once

#include "app/platform/deeplinksource.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

namespace bw {

namespace socketlinks {

class Endpoint;

// What a later start sends on the socket, read line by line: an optional "token " line with the
// activation token, one "item " line per item (percent-encoded UTF-8), and "end". At most 64 items of at
// most 1 MiB each; anything else is a refusal, which names the rule.
class HandOverReader
{
public:
    void takeLine(QByteArrayView line);

    [[nodiscard]] bool hasEnded() const
    {
        return m_ended;
    }
    [[nodiscard]] const QStringList &items() const
    {
        return m_items;
    }
    [[nodiscard]] const QString &activationToken() const
    {
        return m_token;
    }
    // Empty unless the hand-over is refused.
    [[nodiscard]] const QString &refusal() const
    {
        return m_refusal;
    }
    void refuse(const QString &refusal);

private:
    QStringList m_items;
    QString m_token;
    QString m_refusal;
    bool m_ended = false;
};

} // namespace socketlinks

// The deep-link source on Linux where no session bus answers. The desktop entry of the "brindlewick"
// URL scheme starts the program with the link as its argument; a start that finds the program already
// running on the same library hands its links and files over a local socket that only the same user
// can open, and ends once the running one has confirmed them. The running one answers from a thread of
// its own, so a start is confirmed while the program is still loading, and delivers what arrived from
// start() on.
class LocalDeepLinkSource final : public DeepLinkSource
{
    Q_OBJECT

public:
    enum class HandOver {
        // The running program took the items: this start ends.
        Taken,
        // Nobody listens on the socket: this start is the program.
        NobodyRuns,
        // A program listens but refused the items or did not answer in time: this start ends in
        // failure, since a second program on the library is never right.
        Failed,
    };

    // The socket of the program that runs on the library in this folder in this user's session: in the
    // session's runtime folder (XDG_RUNTIME_DIR) when there is one, else in a folder of the program's
    // own that only this user may enter, named by the user id. Its name carries a digest of the
    // library's folder, so a start with another home (another session, a test) runs a program of its
    // own rather than handing its link to one that shows another library.
    [[nodiscard]] static QString socketName(const QString &libraryFolder);
    // The same in the given runtime folder.
    [[nodiscard]] static QString socketName(const QString &libraryFolder, const QString &runtimeFolder);
    // The first argument after the program's name that is an absolute URL; an empty URL without one.
    [[nodiscard]] static QUrl linkFromArguments(const QStringList &arguments);
    // Gives the items (possibly none, for a start that only brings the window forward) and the
    // activation token to the program listening on the socket, waiting at most timeoutMillis for its
    // answer. A failure is written as one diagnostic line.
    [[nodiscard]] static HandOver handOver(const QString &socketName, const QStringList &items, const QString &activationToken = {}, int timeoutMillis = 5000);
    // The same for a single link, true when it was taken.
    [[nodiscard]] static bool handOver(const QString &socketName, const QUrl &link);

    // Keeps the launch items for start() and listens for those of later starts at once, so none is
    // lost while the application is still starting. A socket that answers is another program's and
    // stays its own (wasTakenFirst() then tells so); one left behind by a program that crashed is
    // replaced, under a lock beside it that racing starts share.
    LocalDeepLinkSource(const QString &socketName, const QStringList &launchItems, QObject *parent = nullptr);
    LocalDeepLinkSource(const QString &socketName, const QUrl &launchLink, QObject *parent = nullptr);
    ~LocalDeepLinkSource() override;

    [[nodiscard]] bool isListening() const;
    // Another start listened on the socket first: its program is the one to hand over to.
    [[nodiscard]] bool wasTakenFirst() const;
    // Delivers the launch items and what was handed over so far. When the socket could not be opened,
    // later starts cannot hand over; that is reported as a stream error.
    [[nodiscard]] bool start(QString *error) override;

private:
    void arrive(const QStringList &items, const QString &activationToken, bool activation);
    void deliver(const QString &item);

    QThread m_thread;
    socketlinks::Endpoint *m_endpoint = nullptr;
    QString m_listenError;
    bool m_takenFirst = false;
    QStringList m_waiting;
    bool m_started = false;
};

} // namespace bw
