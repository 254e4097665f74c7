/*
 * Sends bytes over a plain TCP socket, records what comes back and picks the status, headers and
 * body out of it. The socket's signals and one timer fill a shared Exchange, and the first event
 * that ends it wakes the waiting coroutine. The handlers run from the event loop, so the calling
 * thread needs one.
 */
#include "tests/support/fakebackend/rawhttp.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QPromise>
#include <QTcpSocket>
#include <QTimer>

#include <QCoro/QCoroFuture>

#include <memory>

namespace bw::test {

namespace {

struct Exchange
{
    QPromise<void> done;
    bool finished = false;
    RawHttpAnswer answer;
    QElapsedTimer clock;

    // Timeout, error and disconnect can each get here, and more than one may for the same
    // exchange; only the first sets the time and completes the promise. The clock starts on
    // connecting, so without a connection the time is 0.
    void finish()
    {
        if (finished) {
            return;
        }
        finished = true;
        answer.elapsed = std::chrono::milliseconds(answer.connected ? clock.elapsed() : 0);
        done.finish();
    }
};

} // namespace

// "HTTP/1.1 404 Not Found" splits at the blanks and gives 404; a code that is not a number gives
// 0.
int RawHttpAnswer::status() const
{
    const qsizetype lineEnd = bytes.indexOf("\r\n");
    const QList<QByteArray> parts = bytes.first(lineEnd < 0 ? bytes.size() : lineEnd).split(' ');
    if (parts.size() < 2 || !parts.constFirst().startsWith("HTTP/")) {
        return 0;
    }
    return parts.at(1).toInt();
}

QByteArray RawHttpAnswer::header(QByteArrayView name) const
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    const QList<QByteArray> lines = bytes.first(headEnd < 0 ? bytes.size() : headEnd).split('\n');
    // Starts at 1 to pass over the status line. Splitting at the line feed leaves a carriage
    // return on each line, which trimmed() removes.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).compare(name, Qt::CaseInsensitive) == 0) {
            return line.sliced(colon + 1).trimmed();
        }
    }
    return {};
}

QByteArray RawHttpAnswer::body() const
{
    const qsizetype headEnd = bytes.indexOf("\r\n\r\n");
    // The 4 skips the blank line's "\r\n\r\n". The rest is as received, so a chunked body still
    // has its chunk sizes.
    return headEnd < 0 ? QByteArray() : bytes.sliced(headEnd + 4);
}

QCoro::Task<RawHttpAnswer> rawHttpExchange(QHostAddress address, quint16 port, QByteArray bytes, std::chrono::milliseconds wait)
{
    auto socket = std::make_unique<QTcpSocket>();
    auto exchange = std::make_shared<Exchange>();
    exchange->done.start();
    QTcpSocket *raw = socket.get();
    auto *limit = new QTimer(raw);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, raw, [exchange] { exchange->finish(); });
    QObject::connect(raw, &QTcpSocket::connected, raw, [raw, exchange, limit, bytes, wait] {
        exchange->answer.connected = true;
        exchange->clock.start();
        // Starts the wait afresh, so connecting and reading together may take up to twice the
        // wait.
        limit->start(wait);
        if (!bytes.isEmpty()) {
            raw->write(bytes);
        }
    });
    QObject::connect(raw, &QTcpSocket::readyRead, raw, [raw, exchange] { exchange->answer.bytes += raw->readAll(); });
    QObject::connect(raw, &QTcpSocket::disconnected, raw, [raw, exchange] {
        exchange->answer.bytes += raw->readAll();
        exchange->answer.closedByServer = true;
        exchange->finish();
    });
    QObject::connect(raw, &QTcpSocket::errorOccurred, raw, [raw, exchange](QAbstractSocket::SocketError error) {
        if (exchange->answer.error == QAbstractSocket::UnknownSocketError) {
            exchange->answer.error = error;
        }
        if (!exchange->answer.connected) {
            // After connecting, other errors do not end the exchange; the disconnect or the timer
            // does.
            exchange->finish();
        } else if (error == QAbstractSocket::RemoteHostClosedError) {
            exchange->answer.bytes += raw->readAll();
            exchange->answer.closedByServer = true;
            exchange->finish();
        }
    });
    // The connection itself is given the same wait.
    limit->start(wait);
    raw->connectToHost(address, port);
    co_await exchange->done.future();
    // The handlers must go before abort(), which emits disconnected on an open connection and
    // would mark an exchange that timed out as closed by the server.
    QObject::disconnect(raw, nullptr, nullptr, nullptr);
    raw->abort();
    co_return exchange->answer;
}

// Keep-alive asks the server to hold the connection open after its answer.
QByteArray rawGet(const QByteArray &target, quint16 port)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port)
        + "\r\nUser-Agent: Mozilla/5.0 (X11; Linux x86_64)\r\nAccept: text/html\r\nConnection: keep-alive\r\n\r\n";
}

} // namespace bw::test
