/*
 * Builds the services behind the about and notification settings screens from fakes, and replaces
 * them whole when a test wants another starting state. makeAbout and makeNotifications build a new
 * set, park the previous one and then emit servicesChanged, so bindings move to the new set while
 * screens still holding the old one keep valid pointers. The parked sets are freed with the
 * fixture. Version and mail are coroutines that wait on a gate object's name until the test
 * releases them. setRoot must come first, because the constructor uses the root.
 */
#include "guidesfixture.h"

#include "app/l10n/catalogue.h"
#include "app/root/approot.h"
#include "app/services/notifications/notificationpreferences.h"
#include "app/services/notifications/notificationservice.h"
#include "app/ui/widgets/sharedcontrols.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/fakepushmessaging.h"
#include "tests/support/platform/memorypreferences.h"

#include <QCoro/QCoroSignal>

#include <vector>

using namespace Qt::StringLiterals;

namespace bw::test {

namespace {

AppRoot *guidesRoot = nullptr;

PushAuthorization authorization(const QString &name)
{
    if (name == u"granted") {
        return PushAuthorization::Authorized;
    }
    return name == u"refused" ? PushAuthorization::Denied : PushAuthorization::NotDetermined;
}

} // namespace

// One notification stack: each call of makeNotifications makes a new one.
struct NotificationStack
{
    // Member order matters: the session is built on the client, and the service, notifier and
    // services declared last are destroyed before the parts they were built from.
    explicit NotificationStack(FakeBackend &backend) : client(backend.client()), session(*client, backend.baseUrl())
    {
        push.deviceToken = u"fcm-device-token-abcdefghijklm"_s;
    }

    std::unique_ptr<http::HttpClient> client;
    TestAuthService session;
    FakePushMessaging push;
    MemoryPreferences preferences;
    std::unique_ptr<notifications::NotificationService> service;
    std::unique_ptr<notifications::NotificationPreferencesNotifier> notifier;
    std::unique_ptr<NotificationSettingsServices> services;
};

struct GuidesFixture::Parts
{
    explicit Parts(AppRoot &appRoot) : root(appRoot)
    {
    }

    AppRoot &root;
    FakeUrlLauncher launcher;
    // Their names are the version and the bug mail; a new name releases the waits.
    QObject versionGate;
    QObject mailGate;
    std::unique_ptr<AboutServices> about;
    // Declared before the notification stacks so that it outlives them: their clients and sessions
    // were made from it.
    FakeBackend backend;
    std::unique_ptr<NotificationStack> notifications;
    // The stacks made before, which screens of earlier tests may still hold until they go.
    std::vector<std::unique_ptr<NotificationStack>> earlier;
    std::vector<std::unique_ptr<AboutServices>> earlierAbout;
};

void GuidesFixture::setRoot(AppRoot *root)
{
    guidesRoot = root;
}

// The account is added before makeNotifications, which signs in as it. The screens start with no
// review address, the stored flag off, a permission not yet decided and a request that will be
// granted.
GuidesFixture::GuidesFixture(QObject *parent) : QObject(parent), m_parts(std::make_unique<Parts>(*guidesRoot))
{
    m_parts->backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s });
    makeAbout({});
    makeNotifications(false, u"unknown"_s, u"granted"_s, false, 0);
}

GuidesFixture::~GuidesFixture() = default;

FakeUrlLauncher *GuidesFixture::launcher() const
{
    return &m_parts->launcher;
}

AboutServices *GuidesFixture::about() const
{
    return m_parts->about.get();
}

NotificationSettingsServices *GuidesFixture::notifications() const
{
    return m_parts->notifications->services.get();
}

int GuidesFixture::permissionRequests() const
{
    return m_parts->notifications->push.permissionRequests;
}

void GuidesFixture::makeAbout(const QString &reviewUrl)
{
    Parts &parts = *m_parts;
    // objectNameChanged is emitted only when the name differs. Clearing the gates here lets a test
    // release 2.0 again after an earlier 2.0; without it the second release would wake nobody.
    parts.versionGate.setObjectName({});
    parts.mailGate.setObjectName({});
    // Static, so the one clock outlives the services of every fixture.
    static FakeClock clock { 1767225600000 };
    if (parts.about) {
        parts.earlierAbout.push_back(std::move(parts.about));
    }
    parts.about = std::make_unique<AboutServices>(AboutServices::Dependencies { .launcher = parts.launcher,
        .clock = clock,
        .catalogue = parts.root.catalogue(),
        .version = [&parts]() -> QCoro::Task<QString> {
            // This waits for the next change, not for a name already set, so a test releases the
            // version only after it was asked for. Releasing an empty version wakes nobody while
            // the gate is still empty.
            co_await qCoro(&parts.versionGate, &QObject::objectNameChanged);
            co_return parts.versionGate.objectName();
        },
        .bugReportMail = [&parts]() -> QCoro::Task<QString> {
            co_await qCoro(&parts.mailGate, &QObject::objectNameChanged);
            co_return parts.mailGate.objectName();
        },
        .websiteUrl = u"https://brindlewick.example"_s,
        .communityChatUrl = u"https://chat.example/invite/abc"_s,
        .reviewUrl = reviewUrl });
    Q_EMIT servicesChanged();
}

void GuidesFixture::releaseVersion(const QString &version)
{
    m_parts->versionGate.setObjectName(version);
}

void GuidesFixture::releaseMail(const QString &mail)
{
    m_parts->mailGate.setObjectName(mail);
}

void GuidesFixture::makeNotifications(bool storedOn, const QString &present, const QString &answer, bool questionFails, int answerDelayMs)
{
    Parts &parts = *m_parts;
    auto stack = std::make_unique<NotificationStack>(parts.backend);
    // Session, permission answers and stored flag are all set before the service and the notifier
    // exist, so whatever those read first is already the scripted state.
    stack->session.signIn(u"ann"_s, parts.backend.issueToken(u"ann"_s));
    stack->push.present = authorization(present);
    stack->push.answer = authorization(answer);
    stack->push.answerDelay = std::chrono::milliseconds(answerDelayMs);
    if (questionFails) {
        stack->push.settingsFailure = u"no answer"_s;
    }
    stack->preferences.setBoolean(notifications::communityUpdatesKey.toString(), storedOn);
    stack->service = std::make_unique<notifications::NotificationService>(stack->push, stack->session.service());
    stack->notifier = std::make_unique<notifications::NotificationPreferencesNotifier>(stack->preferences, *stack->service);
    stack->services = std::make_unique<NotificationSettingsServices>(NotificationSettingsServices::Dependencies {
        .preferences = *stack->notifier, .service = *stack->service, .catalogue = parts.root.catalogue(), .snackbar = &parts.root.controls().snackbar() });
    if (parts.notifications) {
        parts.earlier.push_back(std::move(parts.notifications));
    }
    parts.notifications = std::move(stack);
    Q_EMIT servicesChanged();
}

} // namespace bw::test
