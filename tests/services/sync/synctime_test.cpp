/*
 * Checks how times are written to and read from sync text and JSON, and how failed answers and
 * sync outcomes become error text. Writing is strict: UTC, a fixed number of fraction digits and a
 * closing Z. Reading is lenient about form but not about impossible values, and reports what it
 * cannot read as nullopt. parseTime handles text, while timeFrom also takes JSON integers as
 * milliseconds since the epoch.
 */
#include "app/services/sync/synctime.h"
#include "app/services/sync/synctypes.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

namespace bw::sync {
namespace {

QDateTime utc(int year, int month, int day, int hour, int minute, int second, int millis = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, millis), Qt::UTC);
}

TEST(SyncTime, WritesUtcWithThreeOrSixFractionDigits)
{
    EXPECT_EQ(isoUtc(utc(2026, 12, 19, 15, 4, 5, 123)), u"2026-12-19T15:04:05.123Z");
    EXPECT_EQ(isoUtc(utc(1970, 1, 1, 0, 0, 0)), u"1970-01-01T00:00:00.000Z");
    // A local time is written as the same instant in UTC.
    EXPECT_EQ(isoUtc(QDateTime(QDate(2026, 6, 1), QTime(12, 0), QTimeZone(2 * 3600))), u"2026-06-01T10:00:00.000Z");
    // Milliseconds times 1000 give microseconds; adding 123456 fills all six fraction digits.
    EXPECT_EQ(isoUtcMicros(utc(2026, 12, 19, 15, 4, 5).toMSecsSinceEpoch() * 1000 + 123456), u"2026-12-19T15:04:05.123456Z");
    // One microsecond before the epoch has to round down to the previous second. Division that
    // truncates towards zero would give second 0 and a negative fraction.
    EXPECT_EQ(isoUtcMicros(-1), u"1969-12-31T23:59:59.999999Z");
    // An invalid time gives empty text, which parseTime in turn reads as nullopt.
    EXPECT_TRUE(isoUtc(QDateTime()).isEmpty());
}

TEST(SyncTime, ReadsLeniently)
{
    // Many spellings name this one instant. 17:04 at +02:00 and 13:04 at -0200 are both 15:04 UTC,
    // a missing zone means UTC, and digits beyond milliseconds are cut, so .1234567 becomes .123.
    // Bare digits count as milliseconds since the epoch.
    const QDateTime base = utc(2026, 12, 19, 15, 4, 5, 123);
    struct Case
    {
        const char16_t *text;
        std::optional<QDateTime> expected;
    };
    const Case cases[] = {
        { u"2026-12-19T15:04:05.123Z", base },
        { u"2026-12-19 15:04:05.123Z", base },
        { u"2026-12-19T15:04:05.123456Z", base },
        { u"2026-12-19T15:04:05.1234567", base },
        { u"2026-12-19T17:04:05.123+02:00", base },
        { u"2026-12-19T13:04:05.123-0200", base },
        { u"2026-12-19T16:04:05.123+01", base },
        { u"2026-12-19T15:04:05.5Z", utc(2026, 12, 19, 15, 4, 5, 500) },
        { u"2026-12-19T15:04:05", utc(2026, 12, 19, 15, 4, 5) },
        { u"2026-12-19T15:04Z", utc(2026, 12, 19, 15, 4, 0) },
        { u"  2026-12-19T15:04:05.123Z ", base },
        { u"1797692645123", base },
        { u"0", utc(1970, 1, 1, 0, 0, 0) },
        { u"", std::nullopt },
        { u"yesterday", std::nullopt },
        { u"2026-13-19T15:04:05Z", std::nullopt },
        { u"2026-02-30T15:04:05Z", std::nullopt },
        { u"2026-12-19T25:04:05Z", std::nullopt },
        { u"2026-12-19T15:04:05.Z", std::nullopt },
        { u"2026-12-19T15:04:05Zjunk", std::nullopt },
        { u"2026-12-19T15:04:05+2", std::nullopt },
        { u"2026-12-19", std::nullopt },
        { u"-", std::nullopt },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseTime(QStringView(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(SyncTime, ReadsJsonTextAndIntegerMilliseconds)
{
    EXPECT_EQ(timeFrom(Json(1797692645123)), utc(2026, 12, 19, 15, 4, 5, 123));
    EXPECT_EQ(timeFrom(Json("2026-12-19T15:04:05.123Z")), utc(2026, 12, 19, 15, 4, 5, 123));
    // A real number is refused, not rounded, so seconds with a fraction cannot pass for
    // milliseconds.
    EXPECT_EQ(timeFrom(Json(1797692645.5)), std::nullopt);
    EXPECT_EQ(timeFrom(Json(nullptr)), std::nullopt);
    EXPECT_EQ(timeFrom(Json(true)), std::nullopt);
    // This value exceeds the signed 64-bit range. Wrapped, it would become -1 and read as a moment
    // just before the epoch.
    EXPECT_EQ(timeFrom(Json(std::numeric_limits<quint64>::max())), std::nullopt);
}

TEST(SyncTime, WhatIsWrittenReadsBack)
{
    // The 89 ms test the padding: written as .89 instead of .089, they would read back as 890 ms.
    const QDateTime time = utc(2031, 3, 4, 5, 6, 7, 89);
    EXPECT_EQ(parseTime(isoUtc(time)), time);
}

// The content type says JSON unless a case overrides it, so the HTML body below arrives labelled
// as JSON and has to be recognised by its content.
http::Response answer(int status, QByteArray body, QByteArray contentType = "application/json")
{
    http::Response response;
    response.status = status;
    response.body = std::move(body);
    response.headers.append({ "content-type", std::move(contentType) });
    return response;
}

// A text "error" wins over "message" whatever their order in the body. An object with neither
// gives "Unknown error", while an "error" that is no text, a body that is no object, or one that
// does not parse falls back to the status.
TEST(SyncAnswerError, TakesTheErrorThenTheMessageElseTheStatus)
{
    struct Case
    {
        int status;
        QByteArray body;
        QString expected;
    };
    const Case cases[] = {
        { 500, R"({"error":"boom"})", QStringLiteral("boom") },
        { 400, R"({"message":"bad row","error":"first"})", QStringLiteral("first") },
        { 400, R"({"message":"bad row"})", QStringLiteral("bad row") },
        { 409, R"({"other":1})", QStringLiteral("Unknown error") },
        { 500, R"({"error":42})", QStringLiteral("HTTP 500") },
        { 502, "<html><body>Bad gateway</body></html>", QStringLiteral("HTTP 502") },
        { 503, R"(["error"])", QStringLiteral("HTTP 503") },
        { 504, "", QStringLiteral("HTTP 504") },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseError(answer(c.status, c.body)), c.expected) << c.body.toStdString();
    }
}

TEST(SyncResultText, NamesEachOutcomeInEnglishForTheLog)
{
    EXPECT_EQ(SyncResult::of(SyncOutcome::NoDatabase).error(), u"Database not initialized");
    EXPECT_EQ(SyncResult::of(SyncOutcome::NotSignedIn).error(), u"Not signed in");
    EXPECT_EQ(SyncResult::of(SyncOutcome::Offline).error(), u"No internet connection");
    EXPECT_TRUE(SyncResult::of(SyncOutcome::Offline).offline());
    EXPECT_EQ(SyncResult::of(SyncOutcome::AccountChanged).error(), u"Account changed during sync");
    EXPECT_EQ(SyncResult::failed(QStringLiteral("boom")).error(), u"Sync failed: boom");
    // Success is recognisable by its empty error text.
    EXPECT_TRUE(SyncResult::succeeded(3, 4, std::nullopt).error().isEmpty());
}

} // namespace
} // namespace bw::sync
