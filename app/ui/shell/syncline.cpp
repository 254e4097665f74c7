#include "app/ui/shell/syncline.h"

#include "app/l10n/applocalizations.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <QLocale>
#include <QTimeZone>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr qint64 minuteMs = 60 * 1000;
constexpr qint64 hourMs = 60 * minuteMs;
constexpr qint64 dayMs = 24 * hourMs;

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

bool failedWithMessage(const SyncState &sync)
{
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
    if (elapsed < minuteMs) {
        return l10n.syncStatusJustNow();
    }
    if (elapsed < hourMs) {
        return l10n.syncStatusMinutes(static_cast<int>(elapsed / minuteMs));
    }
    if (elapsed < dayMs) {
        return l10n.syncStatusHours(static_cast<int>(elapsed / hourMs));
    }
    return l10n.lastSynced(monthDayText(sync.lastSyncAt->date(), l10n.localeName()));
}

bool syncLineIsError(const AuthState &auth, const SyncState &sync)
{
    return auth.isSignedIn() && failedWithMessage(sync);
}

QString monthDayText(QDate date, QStringView localeName)
{
    const icu::Locale locale(localeName.toString().replace(u'-', u'_').toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status)) {
        return QLocale(localeName.toString()).toString(date, QLocale::ShortFormat);
    }
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"MMMd"), status);
    // The date is a calendar day: formatted in UTC at its midnight, no time zone can move it.
    icu::SimpleDateFormat format(pattern, locale, status);
    if (U_FAILURE(status)) {
        return QLocale(localeName.toString()).toString(date, QLocale::ShortFormat);
    }
    format.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const UDate midnight = static_cast<UDate>(date.startOfDay(QTimeZone::utc()).toMSecsSinceEpoch());
    icu::UnicodeString text;
    format.format(midnight, text);
    return fromIcu(text);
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
    return name.left(length).toUpper();
}

} // namespace bw
