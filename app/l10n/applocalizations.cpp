#include "app/l10n/applocalizations.h"

#include "app/utils/numbertext.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Counts are written as plain digits, without grouping, in every language.
QString count(int value)
{
    return numbertext::toFixed(value, 0);
}

} // namespace

QString AppLocalizationsEn::durationSeconds(int seconds) const
{
    return count(seconds) + u" sec"_s;
}

QString AppLocalizationsEn::durationMinutes(int minutes) const
{
    return count(minutes) + u" min"_s;
}

QString AppLocalizationsEn::durationHours(int hours) const
{
    return hours == 1 ? u"1 hr"_s : count(hours) + u" hrs"_s;
}

QString AppLocalizationsEn::durationHoursMinutes(int hours, int minutes) const
{
    return count(hours) + u" hr "_s + count(minutes) + u" min"_s;
}

} // namespace bw
