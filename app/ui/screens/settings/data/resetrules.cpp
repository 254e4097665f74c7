/*
 * Decides when a typed word confirms the reset and picks the dialogs' wording from the scope and
 * the sign-in state.
 */
#include "app/ui/screens/settings/data/resetrules.h"

#include "app/l10n/applocalizations.h"

namespace bw::reset {

bool confirmsWord(const QString &typed, const QString &word)
{
    // An empty word never confirms; without this test a missing translation would match an empty
    // field.
    return !word.isEmpty() && typed.toUpper() == word.toUpper();
}

ResetTexts resetTexts(const AppLocalizations &texts, ResetScope scope, bool signedIn)
{
    ResetTexts result;
    result.localDescription = signedIn ? texts.localDataDesc() : texts.localDataDescSignedOut();
    result.allDescription = signedIn ? texts.allDataDesc() : texts.allDataDescSignedOut();
    result.showsAccountBullets = signedIn;
    QString scopeText;
    if (scope == ResetScope::Local) {
        scopeText = texts.resetScopeLocal();
    } else {
        scopeText = signedIn ? texts.resetScopeAll() : texts.resetScopeAllSignedOut();
    }
    result.finalWarning = texts.permanentlyDeleteWarning(scopeText);
    return result;
}

} // namespace bw::reset
