#pragma once

#include "app/services/sync/synctypes.h"

#include <QStringList>

namespace bw {

class AppLocalizations;

// The warning lines of the last sync run, one per raised flag: the shared-cookbook edits not sent, the
// shared content not fetched, then the pantry. None when every flag is down.
[[nodiscard]] QStringList syncHealthLines(const sync::SyncHealth &health, const AppLocalizations &l10n);

} // namespace bw
