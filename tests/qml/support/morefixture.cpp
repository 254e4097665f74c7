/*
 * Assembles the services the more screen needs from the test root's real parts and a few fakes,
 * and lets a test play the account's states. Parts holds everything the services point to, so it
 * lives as long as the fixture. Account changes go out through the scripted status, whereas shared
 * texts are read back from the fake share facility, whose bindings update when refresh is called.
 */
#include "tests/qml/support/morefixture.h"
#include "tests/support/account/accountfakes.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/lifecycle/neighbourservices.h"
#include "app/platform/clock.h"
#include "app/root/approot.h"
#include "app/router/approuter.h"
#include "app/router/router.h"
#include "app/ui/screens/onboarding/onboardingflow.h"
#include "app/ui/screens/planner/selectedplannerdate.h"
#include "app/ui/shell/accountstatus.h"
#include "tests/support/platform/fakesystemshare.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *moreRoot = nullptr;

AppRoot &root()
{
    if (!moreRoot) {
        qFatal("MoreFixture: the test program set no root");
    }
    return *moreRoot;
}

} // namespace

// Members are initialised in the order they are declared, and the later ones use the earlier: root
// comes first because onboarding reads it, and services comes last because it takes the addresses
// of status and share. Moving services up would hand it members that are not yet built.
struct MoreFixture::Parts
{
    AppRoot &root;
    SelectedPlannerDate plannerDate { systemClock() };
    OnboardingFlow onboarding { root.preferences(), root.databases() };
    QuietCollab collab;
    FirstFrameGate gate;
    ScriptedAccountStatus status;
    FakeSystemShare share;
    HomeServices services { { .databases = root.databases(),
        .selection = root.cookbookSelection(),
        .settings = root.settings(),
        .preferences = root.preferences(),
        .catalogue = root.catalogue(),
        .clock = systemClock(),
        .plannerDate = plannerDate,
        .onboarding = onboarding,
        .router = root.router().router(),
        .collaboration = collab,
        .firstFrame = gate,
        .account = &status,
        .auth = &root.account(),
        .backendUrl = u"https://api.example.org"_s,
        .share = &share,
        .appVersion = u"2.4.1"_s } };
};

void MoreFixture::setRoot(AppRoot *root)
{
    moreRoot = root;
}

// The root is bound here for the fixture's lifetime: a later setRoot affects just the fixtures
// created after it.
MoreFixture::MoreFixture(QObject *parent) : QObject(parent), m_parts(new Parts { .root = root() })
{
}

// Defaulted here rather than in the header, because unique_ptr needs the complete Parts to delete
// it.
MoreFixture::~MoreFixture() = default;

HomeServices *MoreFixture::services() const
{
    return &m_parts->services;
}

int MoreFixture::sharedCount() const
{
    return static_cast<int>(m_parts->share.texts().size());
}

QString MoreFixture::sharedText() const
{
    // The latest hand-over counts; the check keeps constLast off an empty list.
    return m_parts->share.texts().isEmpty() ? QString() : m_parts->share.texts().constLast().text;
}

QString MoreFixture::sharedSubject() const
{
    return m_parts->share.texts().isEmpty() ? QString() : m_parts->share.texts().constLast().subject;
}

void MoreFixture::signOut()
{
    // An empty state has neither user nor token and is not loading.
    m_parts->status.publish({});
}

void MoreFixture::startSigningIn()
{
    m_parts->status.publish({ .isLoading = true });
}

void MoreFixture::signIn(const QString &name, const QString &email, const QString &avatar)
{
    AuthUser user { .id = u"u1"_s, .email = email };
    // Name and avatar stay unset when empty, so the screen meets a missing value rather than an
    // empty string. The id and token are the same for every sign-in.
    if (!name.isEmpty()) {
        user.name = name;
    }
    if (!avatar.isEmpty()) {
        user.avatarUrl = avatar;
    }
    m_parts->status.publish({ .user = user, .token = u"token"_s });
}

QString MoreFixture::location() const
{
    return m_parts->root.router().router().location();
}

QString MoreFixture::invitation() const
{
    return m_parts->root.catalogue().texts().menuShareMessage();
}

void MoreFixture::refresh()
{
    // The fixture does not listen to the share facility, so this signal is what makes QML read the
    // three shared properties again.
    Q_EMIT shared();
}

} // namespace bw::test
