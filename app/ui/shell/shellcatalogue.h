#pragma once

#include "app/l10n/applocalizations.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace bw {

// The catalogue that a view model formats its texts with: the language the screen shows (L10n.language),
// English until one is given or when the language has no catalogue.
[[nodiscard]] inline std::unique_ptr<AppLocalizations> shellCatalogue(const QString &language)
{
    return lookupAppLocalizations(l10n::resolveLanguage(language.isEmpty() ? QStringView(u"en") : QStringView(language), QLocale::system().name()));
}

} // namespace bw
