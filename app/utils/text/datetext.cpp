/*
 * Formats days and times of day through ICU, with QLocale's short format as the fallback, and
 * writes local timestamps down to the microsecond. Days and times are first made into UTC
 * instants, and formatInUtc reads them back in UTC, so both ends must keep the same zone.
 */
#include "app/utils/text/datetext.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <memory>

namespace bw {

namespace {

QString fromIcuText(const icu::UnicodeString &text)
{
    // The length is passed because ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The instant, formatted in UTC with the language's best pattern for the skeleton; empty when ICU
// cannot make the pattern.
QString formatInUtc(const QDateTime &instant, QStringView skeleton, QStringView localeName)
{
    const icu::Locale locale(localeName.toString().replace(u'-', u'_').toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        return {};
    }
    const icu::UnicodeString pattern
        = generator->getBestPattern(icu::UnicodeString(reinterpret_cast<const char16_t *>(skeleton.utf16()), static_cast<int32_t>(skeleton.size())), status);
    // ICU calls do nothing once status holds a failure, so the check below covers the pattern as
    // well.
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) {
        return {};
    }
    // The format takes ownership of the zone.
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString text;
    format.format(static_cast<UDate>(instant.toMSecsSinceEpoch()), text);
    return fromIcuText(text);
}

} // namespace

QString dateSkeletonText(QDate date, QStringView skeleton, QStringView localeName)
{
    const QString text = formatInUtc(date.startOfDay(QTimeZone::utc()), skeleton, localeName);
    return text.isEmpty() ? QLocale(localeName.toString()).toString(date, QLocale::ShortFormat) : text;
}

QString timeSkeletonText(QTime time, QStringView skeleton, QStringView localeName)
{
    // Any day would do, as UTC skips no time of day.
    const QString text = formatInUtc(QDateTime(QDate(2000, 1, 1), time, QTimeZone::utc()), skeleton, localeName);
    return text.isEmpty() ? QLocale(localeName.toString()).toString(time, QLocale::ShortFormat) : text;
}

QString localIsoTime(qint64 microsSinceEpoch)
{
    qint64 millis = microsSinceEpoch / 1000;
    qint64 micros = microsSinceEpoch % 1000;
    // Division rounds towards zero, so -1 gives 0 and -1; this makes it -1 and 999, the last
    // microsecond before the epoch.
    if (micros < 0) {
        micros += 1000;
        --millis;
    }
    QString text = QDateTime::fromMSecsSinceEpoch(millis, Qt::LocalTime).toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (micros != 0) {
        // Without the padding, 7 microseconds would read as ".0007" instead of ".000007".
        text += QString::number(micros).rightJustified(3, u'0');
    }
    return text;
}

} // namespace bw
