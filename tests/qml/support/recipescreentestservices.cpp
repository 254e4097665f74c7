#include "tests/qml/support/recipescreentestservices.h"

#include "app/root/rootobjects.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/neighbours/recipeneighbourset.h"

namespace bw::test {

namespace {

// The test root's recipe screen services.
RecipeScreenServices &rootServices()
{
    return *RootObjects::create(nullptr, nullptr)->recipeScreens();
}

// The test root's parts with the given opener and haptics.
RecipeScreenServices::Parts partsWith(UrlLauncher &launcher, Haptics &haptics)
{
    // The parts are named one by one, so a part added to the struct has to be carried over here
    // too.
    const RecipeScreenServices::Parts &root = rootServices().parts();
    return { .databases = root.databases,
        .settings = root.settings,
        .catalogue = root.catalogue,
        .clock = root.clock,
        .timers = root.timers,
        .snackbar = root.snackbar,
        .urlLauncher = launcher,
        .haptics = haptics,
        .ticks = root.ticks,
        .folds = root.folds,
        .dismissedAllergyWarnings = root.dismissedAllergyWarnings,
        .documents = root.documents,
        .temporary = root.temporary,
        .signedIn = root.signedIn,
        .images = root.images,
        .http = root.http,
        .picker = root.picker };
}

// The stand-ins over the test root's account.
recipeview::RecipeNeighbours standIns()
{
    // Collaboration and family are dereferenced, so the root's neighbour set must hold both.
    const recipeview::RecipeNeighbours &root = rootServices().neighbourSet()->neighbours();
    return recipeview::standInRecipeNeighbours(*root.collaboration, *root.family);
}

} // namespace

// The fakes are declared before m_services: they are already constructed when partsWith() takes
// references to them, and they are destroyed after the services that use them.
RecipeScreenTestServices::RecipeScreenTestServices(QObject *parent)
    : QObject(parent), m_services(std::make_unique<RecipeScreenServices>(partsWith(m_launcher, m_haptics), standIns()))
{
}

RecipeScreenTestServices::~RecipeScreenTestServices() = default;

RecipeScreenServices *RecipeScreenTestServices::services() const
{
    return m_services.get();
}

FakeUrlLauncher *RecipeScreenTestServices::launcher()
{
    return &m_launcher;
}

RecordingHaptics *RecipeScreenTestServices::haptics()
{
    return &m_haptics;
}

} // namespace bw::test

#include "moc_recipescreentestservices.cpp"
