/*
 * Serves the settings screen from the root registered through setRoot, with a scripted account
 * status in place of a real sign-in. setRoot must run before the first fixture is constructed. The
 * fixture does not own the root, so settings changed in one test stay changed for the next unless
 * a reset method is called.
 */
#include "tests/qml/support/settingsfixture.h"
#include "tests/support/account/accountfakes.h"

#include "app/l10n/catalogue.h"
#include "app/providers/settingsnotifier.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/router/router.h"
#include "app/theme/qtcolor.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *settingsRoot = nullptr;

AppRoot &fixtureRoot()
{
    // qFatal ends the program, so the dereference below is reached only with a root.
    if (!settingsRoot) {
        qFatal("SettingsFixture: the test program set no root");
    }
    return *settingsRoot;
}

} // namespace

// The order of the members matters: services is built from root and status, so both must stand
// above it.
struct SettingsFixture::Parts
{
    AppRoot &root;
    ScriptedAccountStatus status;
    SettingsScreenServices services { { .settings = root.settings(),
        .catalogue = root.catalogue(),
        .router = root.router().router(),
        .account = &status,
        .backendUrl = u"https://api.example.org"_s,
        .knowsFamilyGroup = [] { return false; } } };
};

void SettingsFixture::setRoot(AppRoot *root)
{
    settingsRoot = root;
}

SettingsFixture::SettingsFixture(QObject *parent) : QObject(parent), m_parts(new Parts { .root = fixtureRoot() })
{
}

SettingsFixture::~SettingsFixture() = default;

SettingsScreenServices *SettingsFixture::services() const
{
    return &m_parts->services;
}

void SettingsFixture::signOut()
{
    m_parts->status.publish({});
}

void SettingsFixture::signIn(const QString &name, const QString &email)
{
    AuthUser user { .id = u"u1"_s, .email = email };
    // The name stays unset for an empty string, so the screen meets an account without a name, not
    // one with a blank name.
    if (!name.isEmpty()) {
        user.name = name;
    }
    m_parts->status.publish({ .user = user, .token = u"token"_s });
}

QString SettingsFixture::location() const
{
    return m_parts->root.router().router().location();
}

double SettingsFixture::textScale() const
{
    return m_parts->root.settings().settings().textScaleFactor;
}

int SettingsFixture::householdServings() const
{
    return m_parts->root.settings().settings().householdServings;
}

void SettingsFixture::resetSettings()
{
    SettingsNotifier &settings = m_parts->root.settings();
    settings.setTextScaleFactor(1.0);
    settings.setHouseholdServings(std::nullopt);
    settings.setWeekStartDay(1);
    settings.setMeasurementSystem(MeasurementSystem::Us);
    settings.setLanguage(u"en"_s);
}

// The language is set after the reset, because the reset would otherwise remove it again.
void SettingsFixture::resetAllSettings()
{
    SettingsNotifier &settings = m_parts->root.settings();
    settings.resetToDefaults();
    settings.setLanguage(u"en"_s);
}

void SettingsFixture::saveCustomColors(const QColor &background, const QColor &primary, const QColor &accent)
{
    // All three colours go in with one call, so no mixture of old and new ones is stored in
    // between.
    m_parts->root.settings().setCustomColors({ .background = argbOf(background), .primary = argbOf(primary), .accent = argbOf(accent) });
}

} // namespace bw::test
