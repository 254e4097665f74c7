/*
 * Holds the references that the allergy screen's models work with and passes the
 * dismissed-warnings notifier's change signal on as its own, so that bindings reread
 * dismissedCount, which is never cached here.
 */
#include "app/ui/screens/settings/allergies/allergysettingsservices.h"

#include "app/providers/dismissedallergywarnings.h"

namespace bw {

AllergySettingsServices::AllergySettingsServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_parts(std::move(dependencies))
{
    connect(&m_parts.dismissed, &DismissedAllergyWarningsNotifier::changed, this, &AllergySettingsServices::dismissedChanged);
}

AllergySettingsServices::~AllergySettingsServices() = default;

int AllergySettingsServices::dismissedCount() const
{
    return m_parts.dismissed.count();
}

} // namespace bw

#include "moc_allergysettingsservices.cpp"
