/*
 * Turns the sign-in and sync states into the texts of the account row. The functions keep nothing
 * between calls, and the current time is passed in. syncLine() and syncLineIsError() share
 * failedWithMessage(), so the text and the error colour agree on what a failure is.
 */
#include "app/ui/shell/syncline.h"

#include "app/l10n/applocalizations.h"

#include "app/utils/text/datetext.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 hourMs = 60 * minuteMs;
constexpr qint64 dayMs = 24 * hourMs;

bool failedWithMessage(const SyncState &sync)
{
    // An error status without a text does not count; syncLine() then goes on to its later rules.
    return sync.status == SyncStatus::Error && sync.error.has_value();
}

} // namespace

QString syncLine(const AuthState &auth, const SyncState &sync, const QDateTime &now, const AppLocalizations &l10n)
{
    if (!auth.isSignedIn()) {
        return l10n.sidebarSignInToSync();
    }
    if (sync.status == SyncStatus::Syncing) {
        return l10n.syncing();
    }
    if (failedWithMessage(sync)) {
        return l10n.syncFailed();
    }
    if (sync.photosStuck) {
        return l10n.syncPhotosStuck();
    }
    if (!sync.lastSyncAt) {
        return l10n.syncStatusLocal();
    }
    const qint64 elapsed = sync.lastSyncAt->msecsTo(now);
    // A last sync later than now gives a negative elapsed time and lands here too.
    if (elapsed < minuteMs) {
        return l10n.syncStatusJustNow();
    }
    if (elapsed < hourMs) {
        // The division drops the remainder: 119 seconds give 1 minute.
        return l10n.syncStatusMinutes(static_cast<int>(elapsed / minuteMs));
    }
    if (elapsed < dayMs) {
        return l10n.syncStatusHours(static_cast<int>(elapsed / hourMs));
    }
    // The day is read in the time zone that lastSyncAt carries.
    return l10n.lastSynced(monthDayText(sync.lastSyncAt->date(), l10n.localeName()));
}

bool syncLineIsError(const AuthState &auth, const SyncState &sync)
{
    return auth.isSignedIn() && failedWithMessage(sync);
}

QString monthDayText(QDate date, QStringView localeName)
{
    return dateSkeletonText(date, u"MMMd", localeName);
}

QString accountRowName(const AuthState &auth, const AppLocalizations &l10n)
{
    if (!auth.isSignedIn()) {
        return l10n.signIn();
    }
    const QString name = auth.user->displayName();
    return name.isEmpty() ? l10n.accountTitle() : name;
}

QString avatarInitial(const QString &name)
{
    if (name.isEmpty()) {
        return {};
    }
    // A whole character, so a name that starts outside the basic plane keeps both halves.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    // The result can be longer than the part taken: "ß" becomes "SS".
    return name.left(length).toUpper();
}

} // namespace bw
