#pragma once

#include "tests/support/localhttpserver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace bw::test {

// One fault of the fake backend: what goes wrong with one request, and whether the server acted on the
// request (changed its state) before it went wrong. Faults are values, so a script reads as a list:
//     backend.failNext(u"/v1/auth/me", Fault::status(500));
//     backend.failNext(u"/v1/auth/account", Fault::dropConnection().afterActing());
class Fault
{
public:
    enum class Kind {
        // The request is served as usual (a place holder in a script).
        None,
        // The answer is the fault's own instead of the path's (a status, a broken body, no answer).
        Replace,
        // The path's answer comes late.
        Delay,
        // The path acts, and its answer never comes; the client's own limit ends the wait.
        Stall,
        // The path's answer is cut short: the connection closes after part of the body.
        Truncate,
        // The path acts twice on the one request, as when a delivery is repeated on the way, and
        // the second outcome is the answer.
        Duplicate,
        // The path does not act; the answer it gave last time (to any request of the same method and
        // path) comes again, as from a stale cache. Without an earlier answer the request is served.
        ReplayPrevious,
        // The request waits until the next request of the same method and path has been served (or
        // for at most its hold), and only then is served: the server acts on and answers the two in
        // the other order.
        Reorder,
        // The path runs with the server clock moved by the offset, for this request only.
        ClockOffset,
    };

    // Served as usual.
    [[nodiscard]] static Fault none();
    // Any answer: a status with any body, a delivery of LocalHttpServer's (delayed, trickled, ...).
    [[nodiscard]] static Fault answer(const Response &response);
    // The status with a JSON body ({"error": <reason>} when none is given).
    [[nodiscard]] static Fault status(int status, QByteArray jsonBody = {});
    // 429 with "Retry-After" and {"error": "Too many requests"}.
    [[nodiscard]] static Fault tooManyRequests(int retryAfterSeconds = 1);
    // The status with a body that is no JSON at all (an HTML page, as a proxy writes it).
    [[nodiscard]] static Fault nonJson(int status = 200);
    // The status with "application/json" and a body that stops in the middle of an object.
    [[nodiscard]] static Fault malformedJson(int status = 200);
    // A JSON object of exactly byteCount bytes (20 MiB and one byte by default: past the client's
    // cap).
    [[nodiscard]] static Fault oversized(qint64 byteCount = 20 * 1024 * 1024 + 1, int status = 200);
    // The connection closes without an answer.
    [[nodiscard]] static Fault dropConnection();
    [[nodiscard]] static Fault delay(std::chrono::milliseconds delay);
    [[nodiscard]] static Fault stall();
    // The body is cut after byteCount bytes; by default after half of it.
    [[nodiscard]] static Fault truncated(std::optional<qint64> byteCount = std::nullopt);
    [[nodiscard]] static Fault duplicate();
    [[nodiscard]] static Fault replayPrevious();
    [[nodiscard]] static Fault reorder(std::chrono::milliseconds maxHold = std::chrono::seconds(5));
    [[nodiscard]] static Fault clockOffset(std::chrono::milliseconds offset);

    // For a Replace fault: the path acts first and its answer is then replaced (the server did the
    // work and the client never learns it). Every other kind says itself whether the path acts.
    [[nodiscard]] Fault afterActing() const;
    // Any fault, none() included: once the request has been served (or has met the fault), before its
    // answer leaves, the test's action runs, so that what it changes (the device signed out, or signed
    // in as another account) is in place when the client reads this answer and sends its next request:
    //     backend.failNext(u"/v1/sync/push", Fault::none().then([&] { switchAccount(); }));
    [[nodiscard]] Fault then(std::function<void()> action) const;

    [[nodiscard]] Kind kind() const;
    [[nodiscard]] bool actsFirst() const;
    [[nodiscard]] const Response &replacement() const;
    [[nodiscard]] std::chrono::milliseconds duration() const;
    [[nodiscard]] std::optional<qint64> cutAfter() const;
    // The connection closes without an answer.
    [[nodiscard]] bool dropsConnection() const;
    // The action of then(), empty when none was given.
    [[nodiscard]] const std::function<void()> &action() const;
    // A few words that name the fault, as the request log writes them: "status 503", "drop
    // connection after acting", "delay 200 ms", ...
    [[nodiscard]] QString name() const;

private:
    Fault(Kind kind, QString name);

    Kind m_kind;
    QString m_name;
    Response m_replacement;
    bool m_actsFirst = false;
    std::chrono::milliseconds m_duration { 0 };
    std::optional<qint64> m_cutAfter;
    bool m_dropsConnection = false;
    std::function<void()> m_action;
};

// Faults drawn at random, from a seed so that a run can be repeated: every request whose path begins
// with one of the prefixes gets, with the given rate, one of the faults (each equally likely). Scripted
// faults go first; a request that has one takes no random fault.
struct FaultChaos
{
    quint64 seed = 1;
    double rate = 0.25;
    // Empty: the standard set (standardFaults()).
    QList<Fault> faults;
    QStringList pathPrefixes { QStringLiteral("/v1/") };

    // Drops before and after acting, a delay, a duplicate, a reorder, 429, 500 and 503, a body cut
    // short and clock offsets of a minute and a half both ways.
    [[nodiscard]] static QList<Fault> standardFaults();
};

} // namespace bw::test
