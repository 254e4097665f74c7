/*
 * Picks one localized line for each raised health flag, testing them in a fixed order that is also
 * the order in which the lines appear.
 */
#include "app/ui/widgets/synchealth/synchealthlines.h"

#include "app/l10n/applocalizations.h"

namespace bw {

QStringList syncHealthLines(const sync::SyncHealth &health, const AppLocalizations &l10n)
{
    QStringList lines;
    if (health.sharedPushFailed) {
        lines.append(l10n.syncHealthSharedPush());
    }
    if (health.sharedPullFailed) {
        lines.append(l10n.syncHealthSharedPull());
    }
    if (health.pantryFailed) {
        lines.append(l10n.syncHealthPantry());
    }
    return lines;
}

} // namespace bw
