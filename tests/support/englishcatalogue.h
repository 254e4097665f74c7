#pragma once

#include "app/l10n/applocalizations.h"

#include <memory>

namespace bw::test {

// The English catalogue, made once per test program.
inline const AppLocalizations &englishCatalogue()
{
    static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
    return *catalogue;
}

} // namespace bw::test
