#pragma once

#include "app/ui/shell/accountstatus.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

namespace bw {

class AppLocalizations;

// The account row's second line: whether and when the library was last synced, the first rule that
// applies: signed out, syncing, failed with a message, photos stuck, never synced, then the time since
// the last sync (under a minute, in whole minutes below an hour, in whole hours below a day, else the
// day of the last sync).
[[nodiscard]] QString syncLine(const AuthState &auth, const SyncState &sync, const QDateTime &now, const AppLocalizations &l10n);

// Whether the sync line reports a failure, which the row shows in the error colour.
[[nodiscard]] bool syncLineIsError(const AuthState &auth, const SyncState &sync);

// The date as the language writes an abbreviated month with its day ("Jan 5", "5. Jan."), from the
// language's own pattern for that skeleton.
[[nodiscard]] QString monthDayText(QDate date, QStringView localeName);

// The account row's name: the display name when signed in ("Account" when it is empty), else
// "Sign in".
[[nodiscard]] QString accountRowName(const AuthState &auth, const AppLocalizations &l10n);

// The avatar's letter: the name's first character upper-cased, or empty.
[[nodiscard]] QString avatarInitial(const QString &name);

} // namespace bw
