/*
 * Builds the values that describe a fault; nothing is carried out here. Each factory picks a kind
 * and fills in the fields that go with it, and the ready-made answers, from a plain status to a
 * dropped connection, go through answer() and then replace the name it gave. afterActing() and
 * then() return changed copies, so calls can be chained and the fault they are called on stays as
 * it was.
 */
#include "tests/support/fakebackend/fakefault.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {

namespace {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 400:
        return "Bad request"_ba;
    case 401:
        return "Unauthorized"_ba;
    case 403:
        return "Forbidden"_ba;
    case 404:
        return "Not found"_ba;
    case 429:
        return "Too many requests"_ba;
    case 500:
        return "Internal server error"_ba;
    case 502:
        return "Bad gateway"_ba;
    case 503:
        return "Service unavailable"_ba;
    default:
        // A status without words of its own still gets a reason: 418 reads "HTTP 418".
        return "HTTP "_ba + QByteArray::number(status);
    }
}

} // namespace

Fault::Fault(Kind kind, QString name) : m_kind(kind), m_name(std::move(name))
{
}

Fault Fault::none()
{
    return Fault(Kind::None, u"none"_s);
}

Fault Fault::answer(const Response &response)
{
    Fault fault(Kind::Replace, u"answer "_s + QString::number(response.status()));
    fault.m_replacement = response;
    return fault;
}

Fault Fault::status(int status, QByteArray jsonBody)
{
    // Only a null body gets the default, so a caller can still ask for an empty one by passing an
    // empty array that is not null. For 503 the default is {"error":"Service unavailable"}.
    if (jsonBody.isNull()) {
        jsonBody = R"({"error":")"_ba + reasonOf(status) + R"("})"_ba;
    }
    Fault fault = answer(Response(status).withBody(jsonBody, "application/json"_ba));
    fault.m_name = u"status "_s + QString::number(status);
    return fault;
}

Fault Fault::tooManyRequests(int retryAfterSeconds)
{
    Fault fault = answer(Response(429)
                             .withBody(R"({"error":"Too many requests"})"_ba, "application/json"_ba)
                             .withHeader("Retry-After"_ba, QByteArray::number(retryAfterSeconds)));
    fault.m_name = u"status 429"_s;
    return fault;
}

Fault Fault::nonJson(int status)
{
    Fault fault = answer(Response(status).withBody("<html><body><h1>Bad gateway</h1></body></html>"_ba, "text/html; charset=utf-8"_ba));
    fault.m_name = u"non-JSON "_s + QString::number(status);
    return fault;
}

Fault Fault::malformedJson(int status)
{
    Fault fault = answer(Response(status).withBody(R"({"token": "abc", "user": {"id": )"_ba, "application/json"_ba));
    fault.m_name = u"malformed JSON "_s + QString::number(status);
    return fault;
}

Fault Fault::oversized(qint64 byteCount, int status)
{
    // {"padding":"xxx...x"}
    const QByteArray open = R"({"padding":")"_ba;
    const QByteArray close = R"("})"_ba;
    // The frame takes 14 bytes, 12 to open and 2 to close, so a byteCount of 100 gives 86 fill
    // bytes and a body of exactly 100. Below 14 the fill stops at 0 and the body is the bare frame
    // of 14 bytes.
    const qint64 fill = std::max<qint64>(byteCount - open.size() - close.size(), 0);
    Fault fault = answer(Response(status).withBody(open + QByteArray(fill, 'x') + close, "application/json"_ba));
    fault.m_name = u"oversized "_s + QString::number(status);
    return fault;
}

Fault Fault::dropConnection()
{
    Fault fault = answer(Response::dropConnection());
    fault.m_name = u"drop connection"_s;
    // Tells this Replace fault from those that do send an answer. afterActing() copies the flag
    // along with the rest.
    fault.m_dropsConnection = true;
    return fault;
}

Fault Fault::delay(std::chrono::milliseconds delay)
{
    Fault fault(Kind::Delay, u"delay %1 ms"_s.arg(delay.count()));
    fault.m_actsFirst = true;
    fault.m_duration = delay;
    return fault;
}

Fault Fault::stall()
{
    Fault fault(Kind::Stall, u"stall"_s);
    fault.m_actsFirst = true;
    return fault;
}

Fault Fault::truncated(std::optional<qint64> byteCount)
{
    Fault fault(Kind::Truncate, u"truncated"_s);
    fault.m_actsFirst = true;
    fault.m_cutAfter = byteCount;
    return fault;
}

Fault Fault::duplicate()
{
    Fault fault(Kind::Duplicate, u"duplicate"_s);
    fault.m_actsFirst = true;
    return fault;
}

Fault Fault::replayPrevious()
{
    // The acts-first flag stays false, as it does for None and a plain Replace; the other kinds
    // set it in their factories.
    return Fault(Kind::ReplayPrevious, u"replay previous"_s);
}

Fault Fault::reorder(std::chrono::milliseconds maxHold)
{
    Fault fault(Kind::Reorder, u"reorder"_s);
    fault.m_actsFirst = true;
    fault.m_duration = maxHold;
    return fault;
}

Fault Fault::clockOffset(std::chrono::milliseconds offset)
{
    Fault fault(Kind::ClockOffset, u"clock offset %1 ms"_s.arg(offset.count()));
    fault.m_actsFirst = true;
    fault.m_duration = offset;
    return fault;
}

Fault Fault::afterActing() const
{
    Fault fault = *this;
    // A second call changes nothing, so the name gains " after acting" once. Kinds other than
    // Replace come back as they were.
    if (m_kind == Kind::Replace && !m_actsFirst) {
        fault.m_actsFirst = true;
        fault.m_name += u" after acting"_s;
    }
    return fault;
}

Fault Fault::then(std::function<void()> action) const
{
    Fault fault = *this;
    // A fault holds one action: a later then() replaces the one given before.
    fault.m_action = std::move(action);
    fault.m_name += u" then the test's action"_s;
    return fault;
}

const std::function<void()> &Fault::action() const
{
    return m_action;
}

Fault::Kind Fault::kind() const
{
    return m_kind;
}

bool Fault::actsFirst() const
{
    return m_actsFirst;
}

const Response &Fault::replacement() const
{
    return m_replacement;
}

std::chrono::milliseconds Fault::duration() const
{
    return m_duration;
}

std::optional<qint64> Fault::cutAfter() const
{
    return m_cutAfter;
}

bool Fault::dropsConnection() const
{
    return m_dropsConnection;
}

QString Fault::name() const
{
    return m_name;
}

QList<Fault> FaultChaos::standardFaults()
{
    // The reorder holds a request for at most 1 s here, not the default 5 s. No stall is in the
    // set, since a stalled request ends only when the client's own limit does.
    return {
        Fault::dropConnection(),
        Fault::dropConnection().afterActing(),
        Fault::delay(200ms),
        Fault::duplicate(),
        Fault::reorder(1s),
        Fault::tooManyRequests(),
        Fault::status(500),
        Fault::status(503),
        Fault::truncated(),
        Fault::clockOffset(90s),
        Fault::clockOffset(-90s),
    };
}

} // namespace bw::test
