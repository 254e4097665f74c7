/*
 * Decides when the onboarding book opens and carries out its two choices. A request to open goes
 * through the event queue first, then openBookNowIfDue() looks at the offer, the state of the
 * library and the router's pages before it pushes the book. While the library is being checked,
 * the request waits for the next state change and starts over.
 */
#include "app/ui/screens/onboarding/onboardingflow.h"

#include "app/providers/databaseproviders.h"
#include "app/router/router.h"

#include <QPointer>

#include <algorithm>

namespace bw {

namespace {

bool hasPage(const Router &router, auto predicate)
{
    // Held in a local so that both iterators belong to the same list.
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
    // The flow can be destroyed while the seeding is awaited; its service is then left alone, and
    // the caller still gets the result.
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
            // The router may be gone by the time the queued call runs; if the flow itself is gone,
            // Qt drops the call.
            if (router) {
                openBookNowIfDue(*router, homePageKey);
            }
        },
        Qt::QueuedConnection);
}

void OnboardingFlow::openBookNowIfDue(Router &router, int homePageKey)
{
    // Asked anew on each run, since the choice may have been made while the request was waiting.
    if (m_service.hasOfferedDefaultRecipes()) {
        return;
    }
    LibraryCheck &library = m_databases.library();
    switch (library.state()) {
    case LibraryCheck::State::Checking:
        // The check tells whether the library can hold the starters at all; the book waits for it.
        connect(
            &library,
            &LibraryCheck::stateChanged,
            this,
            [this, router = QPointer<Router>(&router), homePageKey] {
                // Goes back through the queue because stateChanged is still being emitted here.
                // The conditions are then checked from the start, and a check still running is
                // waited for again.
                if (router) {
                    openBookIfDue(*router, homePageKey);
                }
            },
            Qt::SingleShotConnection);
        return;
    case LibraryCheck::State::Readable:
    // Unchecked, the first job will tell; the start-up checks the library before the splash ends.
    case LibraryCheck::State::Unchecked:
        break;
    case LibraryCheck::State::Unreadable:
        // The offer is not recorded, so a later request can still open the book.
        return;
    }
    // The key stands for one page, not for the home route: if that page has been replaced, its old
    // request opens nothing.
    const bool homeShown = hasPage(router, [&](const RoutePage &page) { return page.key == homePageKey; });
    const bool bookOpen = hasPage(router, [](const RoutePage &page) { return page.routeName == bookRouteName; });
    if (homeShown && !bookOpen) {
        router.push(bookLocation.toString());
    }
}

} // namespace bw

#include "moc_onboardingflow.cpp"
