#pragma once

#include "app/ui/shell/accountstatus.h"
#include "app/utils/jsonfwd.h"

#include <QList>
#include <QString>

#include <optional>

namespace bw {
class AppLocalizations;
}

// The account screen's rules, as pure functions of what they read.
namespace bw::accountscreen {

// The longest display name, in UTF-16 units as QString counts them; the counter counts the same.
inline constexpr qsizetype nameLimit = 30;

// What is wrong with a display name, in the order the edit sheet tells it.
enum class NameProblem {
    None,
    // Blank: nothing to save, and nothing to say.
    Empty,
    // A character outside letters, marks, digits, white space and . , - _ ! ? (any length).
    Unsupported,
    // One allowed character.
    TooShort,
};

// The trimmed name against the pattern, which admits combining marks, so that names written in
// Devanagari, Thai or Bengali and accents typed as combining characters pass.
[[nodiscard]] NameProblem checkDisplayName(const QString &text);
// The text under the field; empty for None and Empty.
[[nodiscard]] QString nameProblemText(NameProblem problem, const AppLocalizations &l10n);
// The field's text within the limit: a longer paste is cut at 30 units, one less where the 30th would
// be the first half of a surrogate pair.
[[nodiscard]] QString limitedName(const QString &text);

// The date of a name-change cooldown's "nextChangeAt" as "YYYY-MM-DD": of a time with "Z" or an
// offset its UTC date, of a time without a zone its date as written, never the local date. None when
// it is no text or not an ISO-8601 date and time.
[[nodiscard]] std::optional<QString> cooldownDate(const Json &nextChangeAt);
// The message of a refused profile change: the cooldown's with its date (or "soon") for 429
// "name_cooldown", the answer's "error" for 400 (accountProfileUpdateFailed without one), none for
// anything else.
[[nodiscard]] std::optional<QString> profileRefusalMessage(int status, const Json &body, const AppLocalizations &l10n);

// The delete dialog's word: the text with its surrounding white space removed is exactly "DELETE",
// in every language.
[[nodiscard]] bool deleteConfirmed(const QString &typed);

// The figures of the community card.
struct CommunityFigures
{
    qint64 downloads = 0;
    int followers = 0;
    int following = 0;

    friend bool operator==(const CommunityFigures &, const CommunityFigures &) = default;
};

// The line under the cloud sync card's title: the first rule that holds.
struct SyncSubtitle
{
    QString text;
    bool error = false;

    friend bool operator==(const SyncSubtitle &, const SyncSubtitle &) = default;
};
[[nodiscard]] SyncSubtitle cloudSyncSubtitle(bool cardSyncing, const SyncState &state, bool photosStuck, const AppLocalizations &l10n);

} // namespace bw::accountscreen
