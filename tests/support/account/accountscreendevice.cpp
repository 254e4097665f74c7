/*
 * Assembles the objects under the account screen on top of a fake backend, and rebuilds them when
 * a test restarts the device. The device itself keeps what outlasts a restart, such as the folder,
 * preferences, timers and sign-in device; Stack holds the rest and borrows from the device by
 * reference. Most accessors reach into the current Stack, so a reference taken from them dangles
 * after restart() and has to be fetched again.
 */
#include "tests/support/account/accountscreendevice.h"

#include "app/platform/folders.h"
#include "app/services/http/httpclient.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/images/testimageservice.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;

namespace bw::test {

BannerLog::BannerLog(AppSnackbar &snackbar) : m_snackbar(snackbar)
{
    // m_context is the receiver, so the connection ends with the log and the lambda cannot run on
    // a destroyed one.
    QObject::connect(&snackbar, &AppSnackbar::currentChanged, &m_context, [this] {
        const SnackbarBanner *banner = m_snackbar.current();
        // A change to no banner adds no line.
        if (!banner) {
            return;
        }
        QString kind;
        switch (banner->kind()) {
        case SnackbarBanner::Kind::Success:
            kind = u"success"_s;
            break;
        case SnackbarBanner::Kind::Warning:
            kind = u"warning"_s;
            break;
        case SnackbarBanner::Kind::Error:
            kind = u"error"_s;
            break;
        default:
            kind = u"info"_s;
            break;
        }
        lines.append(kind + u": "_s + banner->message());
    });
}

// Members are built in declaration order and destroyed in reverse, and many hold references to
// earlier ones: the engine to images and collaboration, the sync notifier to the engine, lists and
// lifecycle. Moving a member above something it borrows would hand out an object that does not
// exist yet.
struct AccountScreenDevice::Stack
{
    // The callbacks look things up when called, not now. A test can therefore replace
    // device.isBuilt at any time, and an empty function there counts every location as not built.
    Stack(AccountScreenDevice &device)
        : outside(device.m_backend.client())
        , providers(device.m_folders.folders(), device.m_clock)
        , settings(device.m_preferences)
        , selection(settings, providers)
        , images([&] {
            // The picker has to be set before the service is constructed, hence the lambda that
            // completes the dependencies first.
            images::ImageService::Dependencies deps
                = imageServiceDependencies(device.m_clock, device.m_folders.folders(), *outside, device.m_signIn.service(), encoder, std::chrono::seconds(5));
            deps.picker = &device.m_picker;
            return deps;
        }())
        , community({ .auth = device.m_signIn.service(), .preferences = device.m_preferences, .clock = device.m_clock, .baseUrl = device.m_backend.baseUrl() })
        , engine({ .requests = device.m_signIn.service(),
              .preferences = device.m_preferences,
              .clock = device.m_clock,
              .startWait
              = [&device](
                    std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { device.m_timers.after(delay, context, std::move(then)); },
              .collaboration = collaboration,
              .images = images,
              .folders = device.m_folders.folders() })
        , syncNotifier({ .engine = engine.service(),
              .collaboration = collaboration,
              .lists = lists,
              .signedIn = [&device] { return device.m_signIn.notifier().state().isSignedIn(); },
              .lifecycle = lifecycle,
              .cookbooks = selection,
              .settings = settings,
              .preferences = device.m_preferences,
              .clock = device.m_clock,
              .startWait
              = [&device](
                    std::chrono::milliseconds delay, QObject *context, std::function<void()> then) { device.m_timers.after(delay, context, std::move(then)); },
              .catalogue = device.m_catalogue })
        , snackbar(device.m_timers)
        , banners(snackbar)
        , services({ .catalogue = device.m_catalogue,
              .snackbar = &snackbar,
              .auth = device.m_signIn.notifier(),
              .backendUrl = device.m_backend.baseUrl(),
              .pickAndUploadPicture = [this] { return images.pickAndUploadFromGallery(); },
              .myPublications = [this] { return community.getMyPublications(); },
              .creatorProfile = [this](QString userId) { return community.getCreatorProfile(std::move(userId)); },
              .sync = syncNotifier,
              .engine = engine.service(),
              .router = device.m_router,
              .isBuilt = [&device](const QString &location) { return device.isBuilt && device.isBuilt(location); } })
    {
        // snackbarHost is declared after snackbar, so it can only be registered here, once both
        // exist.
        snackbar.addHost(&snackbarHost);
        // The engine's dependencies carry no database, so it gets the one the providers opened in
        // a separate step.
        engine.setDatabase(providers.database());
        // The sign-in notifier belongs to the device and is still there when a stack is destroyed.
        // With syncNotifier as receiver the connection goes with the stack, so no lambda is left
        // holding a dead this.
        QObject::connect(&device.m_signIn.notifier(), &account::AuthNotifier::stateChanged, &syncNotifier, [this] { syncNotifier.signInChanged(); });
    }

    std::unique_ptr<http::HttpClient> outside;
    DatabaseProviders providers;
    SettingsNotifier settings;
    CookbookSelection selection;
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images;
    community::CommunityService community;
    sync::NoCollaboration collaboration;
    QuietCollab lists;
    FakeAppLifecycle lifecycle;
    sync::SyncEngine engine;
    SyncNotifier syncNotifier;
    AppSnackbar snackbar;
    QObject snackbarHost;
    BannerLog banners;
    AccountScreenServices services;
};

AccountScreenDevice::AccountScreenDevice(FakeBackend &backend, Router &router, const QString &language)
    : m_backend(backend)
    , m_router(router)
    , m_catalogue(language)
    , m_signIn(
          backend, account::AuthService::Limits { .request = std::chrono::seconds(2), .confirm = std::chrono::seconds(2), .exchange = std::chrono::seconds(5) })
{
    // Built in the body, when every device member that Stack reads is ready.
    m_stack = std::make_unique<Stack>(*this);
}

AccountScreenDevice::~AccountScreenDevice()
{
    // The stack goes while the members it refers to are still alive.
    m_stack.reset();
}

void AccountScreenDevice::restart()
{
    // The old stack holds references into m_signIn, so it must be gone before that restarts. The
    // new one is built before initialize(), so its connection to stateChanged already exists when
    // the stored sign-in is restored.
    m_stack.reset();
    m_signIn.restart();
    m_stack = std::make_unique<Stack>(*this);
    QCoro::waitFor(m_signIn.notifier().initialize());
    QCoreApplication::processEvents();
}

void AccountScreenDevice::signIn(const QString &userId)
{
    // The consent names the account the sign-in will get, so it is set before the flow, which runs
    // to its end inside waitFor. The result is not passed on; a test reads it from auth().
    m_backend.setConsent({ .userId = userId });
    QCoro::waitFor(m_signIn.notifier().signInWithGoogle());
    QCoreApplication::processEvents();
}

AccountScreenServices &AccountScreenDevice::services()
{
    return m_stack->services;
}

account::AuthNotifier &AccountScreenDevice::auth()
{
    return m_signIn.notifier();
}

SyncNotifier &AccountScreenDevice::sync()
{
    return m_stack->syncNotifier;
}

sync::SyncService &AccountScreenDevice::engine()
{
    return m_stack->engine.service();
}

AppDatabase &AccountScreenDevice::database()
{
    return m_stack->providers.database();
}

AppSnackbar &AccountScreenDevice::snackbar()
{
    return m_stack->snackbar;
}

// The log lives in the stack, so it starts empty after each restart().
BannerLog &AccountScreenDevice::banners()
{
    return m_stack->banners;
}

} // namespace bw::test
