#pragma once

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/router/router.h"
#include "app/services/community/adminservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/community/publish/publishrecords.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/ui/screens/community/communityfeedactions.h"
#include "app/ui/screens/community/communitypublishing.h"
#include "app/ui/screens/community/communityscreens.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/recordingcommunityfeedactions.h"
#include "tests/support/settablecollaboration.h"
#include "tests/support/testfolders.h"

#include <QUuid>

#include <chrono>
#include <memory>

namespace bw::test {

// One device's community screens over the fake backend on loopback TLS: its catalogue and moderation
// clients over a session of the account services, the preferences in memory, a clock and waits that
// move only when the test moves them, and the feed's ways out recorded.
// Devices made over another device's backend share its accounts and catalogue.
struct CommunityFeedDevice
{
    CommunityFeedDevice() : CommunityFeedDevice(nullptr)
    {
    }
    explicit CommunityFeedDevice(FakeBackend *shared) : ownBackend(shared ? nullptr : std::make_unique<FakeBackend>()), backend(shared ? *shared : *ownBackend)
    {
        if (!backend.account(QStringLiteral("ana"))) {
            backend.addAccount({ .id = QStringLiteral("ana"), .email = QStringLiteral("ana@example.org"), .name = QStringLiteral("Ana") });
        }
        snackbar.addHost(&bannerHost);
    }

    void signInAs(const QString &userId, const QString &role = QStringLiteral("user"))
    {
        if (!backend.account(userId)) {
            backend.addAccount({ .id = userId, .email = userId + QStringLiteral("@example.org"), .name = userId, .role = role });
        }
        session.service().adoptSession({ .id = userId, .email = userId + QStringLiteral("@example.org"), .role = role }, backend.issueToken(userId));
    }

    // The feed requests logged, as sent ("/v1/community/recipes?sort=recent&page=1&limit=20").
    [[nodiscard]] QStringList feedTargets() const
    {
        QStringList targets;
        for (const LoggedRequest &request : backend.requests()) {
            if (request.path == QStringLiteral("/v1/community") || request.path == QStringLiteral("/v1/community/recipes")) {
                targets.append(QString::fromUtf8(request.target));
            }
        }
        return targets;
    }

    std::unique_ptr<FakeBackend> ownBackend;
    FakeBackend &backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    FakeClock clock { 1'700'000'000'000 };
    ManualTimers timers;
    Router router { QStringLiteral("/community") };
    Catalogue catalogue { lookupAppLocalizations(u"en") };
    RecordingCommunityFeedActions actions;
    community::CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    community::AdminService admin { session.service() };
    // The device's own library, its photos and the rights of cookbooks shared with it.
    TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    SettableCollaboration collaboration;
    std::unique_ptr<http::HttpClient> outside = backend.client();
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, std::chrono::seconds(5)) };
    // The banners the screens show, on a host of their own so that they are kept.
    AppSnackbar snackbar { timers };
    QObject bannerHost;
    // Photo downloads asked for so far; beforePhotos runs before each batch (a test's fault or wait).
    int photosAsked = 0;
    // Which locations have a built screen; none: every one.
    std::function<bool(const QString &location)> built;
    std::function<void()> beforePhotos;
    // Publishing: the device's records, the pipeline over the image service with its waits recorded
    // (answered at once, or held by beforeWait), the updater, the process-wide progress values and the
    // sub-recipe sheet's answer (none set: it takes every id it is given).
    community::PublishRecords publishRecords { preferences, &QUuid::createUuid };
    QList<std::chrono::milliseconds> waits;
    std::function<QCoro::Task<>(std::chrono::milliseconds)> beforeWait;
    community::CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = publishRecords,
        .preferences = preferences,
        .clock = clock,
        .accountId = [this] { return session.service().userId(); },
        .upload = [this](QString path) { return images.communityUploadLocalPath(std::move(path)); },
        .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            waits.append(duration);
            if (beforeWait) {
                co_await beforeWait(duration);
            }
        },
        .localCopy = [this](QString reference) { return images.localCopyOfRemotePhoto(std::move(reference)); } } };
    community::CommunityPublicationUpdater updater { { .database = databases.database(), .records = publishRecords, .pipeline = pipeline, .clock = clock } };
    community::PublishProgressNotifier publishProgress;
    community::UpdateAllProgressNotifier updateAllProgress;
    community::UpdateAllSlot updateAllSlot;
    std::function<std::optional<QStringList>(const QStringList &recipeIds)> subRecipeAnswer;
    QList<QStringList> subRecipesAsked;
    CommunityPublishing publishing { .records = publishRecords,
        .pipeline = [this]() -> community::CommunityPublishPipeline & { return pipeline; },
        .updater = [this]() -> community::CommunityPublicationUpdater & { return updater; },
        .progress = publishProgress,
        .updateAllProgress = updateAllProgress,
        .updateAllSlot = updateAllSlot,
        .texts = [] { return community::PublishTexts {}; },
        .updateAllTexts = [] { return community::UpdateAllTexts {}; },
        .chooseSubRecipes = [this](QStringList recipeIds) -> QCoro::Task<std::optional<QStringList>> {
            subRecipesAsked.append(recipeIds);
            co_return subRecipeAnswer ? subRecipeAnswer(recipeIds) : std::optional(recipeIds);
        } };
    CommunityScreens screens { { .community = community,
        .admin = admin,
        .auth = session.service(),
        .preferences = preferences,
        .clock = clock,
        .timers = timers,
        .router = router,
        .catalogue = catalogue,
        .actions = actions,
        .snackbar = &snackbar,
        .baseUrl = backend.baseUrl(),
        .database = databases.database(),
        .providers = databases,
        .collaboration = collaboration,
        .photoDownloader =
            [this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
                photosAsked += int(items.size());
                if (beforePhotos) {
                    beforePhotos();
                }
                return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
            },
        .isBuilt = [this](const QString &location) { return !built || built(location); },
        .publishing = &publishing } };
    // The program's ways out of the feed (the preview sheet and the cookbook chooser through the
    // screens), which the recorded ones hand on to once a test sets actions.then to them.
    ScreenCommunityFeedActions programActions { router, [this] { return &screens; } };
};

} // namespace bw::test
