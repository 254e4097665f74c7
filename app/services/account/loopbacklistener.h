#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace bw::account {

// One of the fixed pages the listener answers with: its status and the message shown under the
// product name. Nothing of a request ever goes into a page.
struct LoopbackPage
{
    int status = 200;
    QString message;
};

// The query parameters of a request's address, decoded ("+" as a space), in their order.
struct LoopbackQuery
{
    QList<std::pair<QString, QString>> items;

    // The first value of the name, nothing when absent.
    [[nodiscard]] std::optional<QString> first(QStringView name) const;

    // Reads the query part of a request target, as a form encodes it.
    [[nodiscard]] static LoopbackQuery parse(QByteArrayView encoded);
};

// The whole HTTP answer of a page: its status line, "text/html; charset=utf-8", "Cache-Control:
// no-store", its length and "Connection: close", then (unless it answers a HEAD) a small document whose
// title and heading are the product name and whose one paragraph is the message.
[[nodiscard]] QByteArray loopbackAnswer(const LoopbackPage &page, bool withBody = true);

// A short-lived HTTP listener for the browser's redirect on the loopback addresses only. It reads the
// request line and the headers alone, within limits, answers every connection with one fixed page and
// closes it: another method than GET gets 405, another path than "/" 404, an oversized or malformed
// request 400 (each with the refusal page), and a GET of "/" the page its handler chooses. Runs on the
// thread that made it, the UI loop in the program.
class LoopbackListener final : public QObject
{
    Q_OBJECT

public:
    struct Limits
    {
        // The request line and headers together, their blank line included.
        qsizetype maxRequestBytes = 8 * 1024;
        // Connections served at once; the next wait in the system's queue until one ends.
        int maxConnections = 8;
        // How long a connection may take to send its request, and, once answered, to close.
        std::chrono::milliseconds requestWait { 10'000 };
    };

    // Chooses the page of a GET of "/" from its query; it may shut the listener down meanwhile, and the
    // page still reaches that request.
    using RedirectHandler = std::function<LoopbackPage(const LoopbackQuery &query)>;

    LoopbackListener(RedirectHandler handler, QString refusalMessage, Limits limits, QObject *parent = nullptr);
    ~LoopbackListener() override;

    // Listens on 127.0.0.1 at a port the system chooses and on ::1 at the same port where the machine
    // has IPv6 loopback; on ::1 alone when IPv4 loopback cannot be bound. Never on any other address.
    // Nothing when listening, else what failed.
    [[nodiscard]] std::optional<QString> listen();

    // 0 once shut down.
    [[nodiscard]] quint16 port() const;
    // The addresses listened on.
    [[nodiscard]] QList<QHostAddress> addresses() const;
    // "http://127.0.0.1:<port>", or "http://[::1]:<port>" when only IPv6 loopback listens; no path.
    [[nodiscard]] QString redirectUri() const;

    // Stops listening at once (the port is free on return) and drops every connection whose request is
    // still being read; answers already written go on to their end. The listener then deletes itself
    // once the last of them is over.
    void shutDown();
    [[nodiscard]] bool isShutDown() const;

private:
    struct Connection
    {
        enum class Stage {
            // The request line and headers are coming in.
            Reading,
            // The answer is being written.
            Answering,
            // The answer is written and this side closed; what the peer still sends is read and dropped
            // until it closes, so that closing cannot reset the answer away before the peer read it.
            Closing,
        };
        Stage stage = Stage::Reading;
        QByteArray received;
        QTimer *limit = nullptr;
    };

    void takeConnections();
    void read(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &head);
    void send(QTcpSocket *socket, const QByteArray &bytes);
    void finishSending(QTcpSocket *socket);
    void drop(QTcpSocket *socket);
    void forget(QTcpSocket *socket);
    void closeServers();

    RedirectHandler m_handler;
    QString m_refusalMessage;
    Limits m_limits;
    QList<QTcpServer *> m_servers;
    QHash<QTcpSocket *, Connection> m_connections;
    quint16 m_port = 0;
    bool m_shutDown = false;
};

} // namespace bw::account
