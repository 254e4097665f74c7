#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QHostAddress>

#include <QCoro/QCoroTask>

#include <chrono>

namespace bw::test {

// What a raw HTTP exchange gave: whatever the server sent, as it sent it.
struct RawHttpAnswer
{
    // A connection was made (false: refused, unreachable, or not within the wait).
    bool connected = false;
    // The first failure of the socket; ConnectionRefusedError when nothing listens there.
    QAbstractSocket::SocketError error = QAbstractSocket::UnknownSocketError;
    // Every byte received until the server closed or the wait ended.
    QByteArray bytes;
    // The server closed the connection (rather than the wait ending first).
    bool closedByServer = false;
    // From the connection until the server closed it, or until the wait ended.
    std::chrono::milliseconds elapsed { 0 };

    // The status of the answer's status line, 0 when there is none.
    [[nodiscard]] int status() const;
    // The first value of a header, compared without case; null when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    // What follows the blank line after the headers.
    [[nodiscard]] QByteArray body() const;
};

// The attacker's (and the browser's) way to the loopback listener: connects to the address and port,
// sends the bytes exactly as given (nothing, when empty) and reads until the server closes, at most
// `wait` from the connection.
[[nodiscard]] QCoro::Task<RawHttpAnswer> rawHttpExchange(
    QHostAddress address, quint16 port, QByteArray bytes, std::chrono::milliseconds wait = std::chrono::seconds(5));

// "GET <target> HTTP/1.1" with a Host header for 127.0.0.1 and the port, as a browser sends it.
[[nodiscard]] QByteArray rawGet(const QByteArray &target, quint16 port);

} // namespace bw::test
