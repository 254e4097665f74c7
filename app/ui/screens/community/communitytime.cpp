/*
 * Puts the span between two times into words by walking up a ladder of limits, from seconds to
 * years, and taking the first that fits.
 */
#include "app/ui/screens/community/communitytime.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw::communityfeed {

namespace {

QString counted(double value, const QString &unit)
{
    // Halves round away from zero: 150 seconds are 2.5 minutes and read "3 minutes".
    return QString::number(std::llround(value)) + u' ' + unit;
}

QString unitText(double seconds)
{
    const double minutes = seconds / 60.0;
    const double hours = minutes / 60.0;
    const double days = hours / 24.0;
    if (seconds < 45.0) {
        return u"a moment"_s;
    }
    if (seconds < 90.0) {
        return u"a minute"_s;
    }
    if (minutes < 45.0) {
        return counted(minutes, u"minutes"_s);
    }
    if (minutes < 90.0) {
        return u"about an hour"_s;
    }
    // Starts at 90 minutes, which is 1.5 hours and rounds to 2, so "1 hours" cannot occur.
    if (hours < 24.0) {
        return counted(hours, u"hours"_s);
    }
    if (hours < 48.0) {
        return u"a day"_s;
    }
    if (days < 30.0) {
        return counted(days, u"days"_s);
    }
    if (days < 60.0) {
        return u"about a month"_s;
    }
    // Months count 30 days each: 364 days give 12.13 and read "12 months".
    if (days < 365.0) {
        return counted(days / 30.0, u"months"_s);
    }
    if (days / 365.0 < 2.0) {
        return u"about a year"_s;
    }
    return counted(days / 365.0, u"years"_s);
}

} // namespace

QString communityRelativeTime(const QDateTime &time, const QDateTime &now)
{
    const double seconds = double(time.msecsTo(now)) / 1000.0;
    return unitText(seconds) + u" ago"_s;
}

} // namespace bw::communityfeed
