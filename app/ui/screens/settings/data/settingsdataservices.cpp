/*
 * Keeps one flag as the place that beginTransfer takes and endTransfer gives back, and relays the
 * account's state changes as signedInChanged; whether someone is signed in is read from the
 * account on each call.
 */
#include "app/ui/screens/settings/data/settingsdataservices.h"

#include "app/services/account/authnotifier.h"

namespace bw {

SettingsDataServices::SettingsDataServices(Dependencies dependencies, QObject *parent) : QObject(parent), m_parts(std::move(dependencies))
{
    connect(&m_parts.account, &account::AuthNotifier::stateChanged, this, &SettingsDataServices::signedInChanged);
}

SettingsDataServices::~SettingsDataServices() = default;

bool SettingsDataServices::isTransferRunning() const
{
    return m_transferRunning;
}

bool SettingsDataServices::isSignedIn() const
{
    return m_parts.account.state().isSignedIn();
}

bool SettingsDataServices::beginTransfer()
{
    if (m_transferRunning) {
        return false;
    }
    // Set before the signal goes out, so a slot that calls beginTransfer again gets false.
    m_transferRunning = true;
    Q_EMIT transferRunningChanged();
    return true;
}

void SettingsDataServices::endTransfer()
{
    if (m_transferRunning) {
        m_transferRunning = false;
        Q_EMIT transferRunningChanged();
    }
}

} // namespace bw
