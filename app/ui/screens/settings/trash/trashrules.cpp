/*
 * Works out and words how long a recipe has been in the trash and how long it has left.
 * wholeDays() is the common measure for daysLeft() and deletedText(), and the number from
 * daysLeft() is what daysLeftText() and daysLeftWarns() are meant to be given.
 */
#include "app/ui/screens/settings/trash/trashrules.h"

#include "app/l10n/applocalizations.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::trash {

namespace {

constexpr qint64 dayMillis = 86'400'000;

} // namespace

qint64 wholeDays(const QDateTime &from, const QDateTime &to)
{
    // C++ division truncates toward zero, which is the rule; milliseconds, so no time zone has a say.
    return (to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / dayMillis;
}

int daysLeft(const std::optional<QDateTime> &deletedAt, const QDateTime &now)
{
    if (!deletedAt || !deletedAt->isValid()) {
        return retentionDays;
    }
    // Deleted 10 and a half days ago leaves 19.5 days, so 19; five hours overdue gives 0. The
    // lower bound keeps a very old date within int for the cast.
    const qint64 left = wholeDays(now, deletedAt->addSecs(retentionSeconds));
    return int(std::clamp<qint64>(left, -1'000'000, retentionDays));
}

QString deletedText(const std::optional<QDateTime> &deletedAt, const QDateTime &now, const AppLocalizations &texts)
{
    if (!deletedAt || !deletedAt->isValid()) {
        return texts.trashDeleted();
    }
    const qint64 elapsed = wholeDays(*deletedAt, now);
    if (elapsed <= 0) {
        return texts.trashDeletedToday();
    }
    if (elapsed == 1) {
        return texts.trashDeletedYesterday();
    }
    // 6 days and 23 hours still count as 6.
    if (elapsed < 7) {
        return texts.trashDeletedDaysAgo(int(elapsed));
    }
    const QDate day = deletedAt->toLocalTime().date();
    return QString::number(day.month()) + u'/' + QString::number(day.day());
}

QString daysLeftText(int days, const AppLocalizations &texts)
{
    return days > 0 ? texts.trashDaysLeft(days) : texts.trashExpiresToday();
}

bool daysLeftWarns(int days)
{
    return days <= 7;
}

} // namespace bw::trash
