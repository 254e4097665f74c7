#include "app/ui/screens/onboarding/onboardingflow.h"

#include "app/providers/databaseproviders.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"

#include <QPointer>

#include <algorithm>

namespace bw {

namespace {

bool hasPage(const Router &router, auto predicate)
{
    const QList<RoutePage> pages = router.pages();
    return std::any_of(pages.cbegin(), pages.cend(), predicate);
}

} // namespace

OnboardingFlow::OnboardingFlow(Preferences &preferences, DatabaseProviders &databases, QObject *parent)
    : QObject(parent), m_service(preferences), m_databases(databases)
{
}

bool OnboardingFlow::hasOfferedDefaultRecipes() const
{
    return m_service.hasOfferedDefaultRecipes();
}

QCoro::Task<StarterSeedResult> OnboardingFlow::addStarterRecipes()
{
    QPointer<OnboardingFlow> guard(this);
    QCoro::Task<StarterSeedResult> seeding = OnboardingService::seedDefaultRecipes(&m_databases.database());
    const StarterSeedResult result = co_await std::move(seeding);
    if (guard && !result.hasFailed()) {
        m_service.completeOnboarding();
    }
    co_return result;
}

void OnboardingFlow::startEmpty()
{
    m_service.declineDefaultRecipes();
}

void OnboardingFlow::openBookIfDue(Router &router, int homePageKey)
{
    // A navigation the stacks' signals report is not made while they are being reported.
    QMetaObject::invokeMethod(
        this,
        [this, router = QPointer<Router>(&router), homePageKey] {
            if (!router || m_service.hasOfferedDefaultRecipes() || !libraryMayHoldStarters()) {
                return;
            }
            const bool homeShown = hasPage(*router, [&](const RoutePage &page) { return page.key == homePageKey; });
            const bool bookOpen = hasPage(*router, [](const RoutePage &page) { return page.routeName == bookRouteName; });
            if (homeShown && !bookOpen) {
                router->push(bookLocation.toString());
            }
        },
        Qt::QueuedConnection);
}

void OnboardingFlow::openBookOverNewHomePages(Router &router, QObject *context)
{
    auto considerTop = [this, &router] {
        const QList<RoutePage> pages = router.pages();
        if (pages.isEmpty()) {
            return;
        }
        const RoutePage &top = pages.constLast();
        // Keys only grow, so a home page seen before is one that shows again.
        // The landing page stands for the home screen until that is built.
        if (top.location != homeLocation() || top.key <= m_lastHomePageKey) {
            return;
        }
        m_lastHomePageKey = top.key;
        openBookIfDue(router, top.key);
    };
    connect(&router, &Router::locationChanged, context, considerTop);
    // A home page that came while the library was being checked asks once the check has found it fine.
    LibraryCheck &library = m_databases.library();
    connect(&library, &LibraryCheck::stateChanged, context, [this, &router, &library] {
        if (library.state() == LibraryCheck::State::Readable && m_lastHomePageKey > 0) {
            openBookIfDue(router, m_lastHomePageKey);
        }
    });
    considerTop();
}

bool OnboardingFlow::libraryMayHoldStarters()
{
    // Unchecked, the first job will tell; the start-up checks the library before the splash ends.
    const LibraryCheck::State state = m_databases.library().state();
    return state == LibraryCheck::State::Readable || state == LibraryCheck::State::Unchecked;
}

} // namespace bw

#include "moc_onboardingflow.cpp"
