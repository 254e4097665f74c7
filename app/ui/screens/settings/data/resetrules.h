#pragma once

#include <QString>

namespace bw {

class AppLocalizations;

// What the reset erases: the recipe data of this device, or everything together with the account.
enum class ResetScope { Local, All };

namespace reset {

// Whether the typed word confirms the reset: both sides in upper case and nothing trimmed, so a blank
// before or after the word keeps the reset locked while the letters' case does not matter.
[[nodiscard]] bool confirmsWord(const QString &typed, const QString &word);

// The reset dialogs' texts that depend on whether an account is signed in. Signed out there is no
// cloud copy to come back from and no account to delete, so the texts name this device only.
struct ResetTexts
{
    QString localDescription;
    QString allDescription;
    // The warning's bullets of the cloud copy and of the account are shown only signed in.
    bool showsAccountBullets = false;
    // The final confirmation's sentence with the scope's text in it.
    QString finalWarning;
};

[[nodiscard]] ResetTexts resetTexts(const AppLocalizations &texts, ResetScope scope, bool signedIn);

} // namespace reset
} // namespace bw
