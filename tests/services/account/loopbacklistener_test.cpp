/*
 * Tests the small HTTP listener and its query parser by themselves, without a sign-in around them.
 * The parser is checked from a table of encoded queries. The listener is driven over real sockets,
 * with a handler that counts its calls and always answers 200, so a test can tell whether and how
 * often a request got through. Its request limit is cut to 300 ms, and several time bounds below
 * are derived from that.
 */
#include "app/services/account/loopbacklistener.h"

#include "tests/support/fakebackend/rawhttp.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTcpSocket>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::account {
namespace {

using test::rawGet;
using test::RawHttpAnswer;
using test::rawHttpExchange;

TEST(LoopbackQuery, ReadsTheQueryAsAFormDoes)
{
    const struct
    {
        QByteArray encoded;
        // In the order of the query. Empty pieces between ampersands are dropped, a name without =
        // gets an empty value, and only the first = splits, so x=1=2 gives 1=2. A plus becomes a
        // space before escapes are decoded; the other way round, %2B would end up as a space too.
        QList<std::pair<QString, QString>> items;
    } cases[] = {
        { "state=abc&code=4%2F0Ad-x", { { u"state"_s, u"abc"_s }, { u"code"_s, u"4/0Ad-x"_s } } },
        { "error=access+denied%2Bmore", { { u"error"_s, u"access denied+more"_s } } },
        { "a=%C3%A9", { { u"a"_s, u"é"_s } } },
        { "&&flag&x=&=y", { { u"flag"_s, QString() }, { u"x"_s, QString() }, { QString(), u"y"_s } } },
        { "x=1=2", { { u"x"_s, u"1=2"_s } } },
        { "", {} },
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.encoded.toStdString());
        EXPECT_EQ(LoopbackQuery::parse(row.encoded).items, row.items);
    }
    // The first of a repeated name counts.
    EXPECT_EQ(LoopbackQuery::parse("state=one&state=two").first(u"state"), u"one"_s);
    // A missing name gives nullopt, which stays distinct from a name with an empty value.
    EXPECT_EQ(LoopbackQuery::parse("code=x").first(u"state"), std::nullopt);
}

class LoopbackListenerTest : public ::testing::Test
{
protected:
    LoopbackListenerTest()
    {
        // listen() returns an empty optional on success.
        EXPECT_EQ(listener->listen(), std::nullopt);
    }
    ~LoopbackListenerTest() override
    {
        // After a shutdown the listener may have deleted itself. The QPointer is null then, and
        // deleting null does nothing.
        delete listener.data();
    }

    RawHttpAnswer exchange(const QByteArray &bytes, std::chrono::milliseconds wait = 5s)
    {
        return QCoro::waitFor(rawHttpExchange(QHostAddress(QHostAddress::LocalHost), listener->port(), bytes, wait));
    }

    // Counts the requests that reached the handler.
    int redirects = 0;
    QPointer<LoopbackListener> listener = new LoopbackListener(
        [this](const LoopbackQuery &) {
            ++redirects;
            return LoopbackPage { 200, u"Fine."_s };
        },
        u"Refused."_s,
        { .requestWait = 300ms });
};

TEST_F(LoopbackListenerTest, ARequestInPiecesIsAnsweredOnceItsHeadersAreComplete)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), listener->port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    const QByteArray request = rawGet("/?state=x", listener->port());
    // Pieces of 7 bytes cut through the request line and headers at arbitrary places. The short
    // wait after each runs the event loop, so the listener reads them piece by piece.
    for (qsizetype at = 0; at < request.size(); at += 7) {
        socket.write(request.mid(at, 7));
        socket.flush();
        QTest::qWait(2);
    }
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(2000)) {
        answer += socket.readAll();
    }
    // Picks up what had arrived by the time the close ended the loop, or kept it from starting.
    answer += socket.readAll();
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK\r\n")) << answer.toStdString();
    EXPECT_EQ(redirects, 1);
}

TEST_F(LoopbackListenerTest, BareLineFeedsEndLinesToo)
{
    const RawHttpAnswer answer = exchange("GET /?a=b HTTP/1.1\nHost: 127.0.0.1\n\n");
    EXPECT_EQ(answer.status(), 200);
    EXPECT_EQ(redirects, 1);
}

TEST_F(LoopbackListenerTest, AtMostEightConnectionsAreServedAtOnce)
{
    // Eight connections that send nothing hold every place until their limit closes them.
    std::vector<QCoro::Task<RawHttpAnswer>> silent;
    for (int i = 0; i < 8; ++i) {
        silent.push_back(rawHttpExchange(QHostAddress(QHostAddress::LocalHost), listener->port(), {}, 5s));
    }
    // Lets the eight connect first, so that the next request is the one without a place.
    QTest::qWait(50);
    const RawHttpAnswer waiting = exchange(rawGet("/?a=b", listener->port()));
    EXPECT_EQ(waiting.status(), 200);
    // The silent ones close 300 ms after they began, and about 50 ms of that has passed. The ninth
    // therefore waits some 250 ms and is then served, not turned away.
    EXPECT_GE(waiting.elapsed, 200ms);
    for (QCoro::Task<RawHttpAnswer> &task : silent) {
        const RawHttpAnswer closed = QCoro::waitFor(std::move(task));
        EXPECT_TRUE(closed.closedByServer);
        EXPECT_TRUE(closed.bytes.isEmpty());
    }

    // With a place free, the answer comes at once.
    const RawHttpAnswer atOnce = exchange(rawGet("/?a=b", listener->port()));
    EXPECT_EQ(atOnce.status(), 200);
    EXPECT_LT(atOnce.elapsed, 200ms);
}

TEST_F(LoopbackListenerTest, ShutDownFreesThePortAndTheListenerGoesOnceItsAnswersAreSent)
{
    // Kept because port() is 0 after the shutdown.
    const quint16 port = listener->port();
    listener->shutDown();
    EXPECT_EQ(listener->port(), 0);
    const RawHttpAnswer refused = QCoro::waitFor(rawHttpExchange(QHostAddress(QHostAddress::LocalHost), port, rawGet("/", port)));
    EXPECT_FALSE(refused.connected);
    EXPECT_EQ(refused.error, QAbstractSocket::ConnectionRefusedError);
    // Gives the event loop a turn, in which the listener can delete itself.
    QTest::qWait(10);
    EXPECT_TRUE(listener.isNull());
}

} // namespace
} // namespace bw::account
