#include "tests/e2e/shareviewerjourneys.h"

#include "tests/e2e/backendstage.h"
#include "tests/e2e/journeys.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/platform/filepreferences.h"
#include "app/router/approuter.h"
#include "app/services/family/familyservice.h"
#include "app/services/onboarding/onboardingservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/collabroutes.h"
#include "tests/support/fakebackend/familyroutes.h"
#include "tests/support/fakebackend/syncroutes.h"
#include "tests/support/platform/fakedeeplinksource.h"

#include <QBuffer>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::e2e {

namespace {

const QString userId = u"u-bo"_s;
const QString annId = u"u-ann"_s;

Json recipe(const char *id, const char *title)
{
    return Json { { "id", id },
        { "title", title },
        { "description", "A warming bowl for cold evenings." },
        { "servings", "4" },
        { "prepTimeMinutes", 15 },
        { "cookTimeMinutes", 30 },
        { "ingredients", Json::array({ Json { { "name", "Carrots" }, { "amount", "3" }, { "unit", "" } } }) },
        { "steps", Json::array({ Json { { "instruction", "Chop and simmer." } } }) } };
}

Json listSnapshot()
{
    return Json { { "name", "Market run" },
        { "items",
            Json::array({ Json { { "name", "Milk" }, { "quantity", "2" }, { "unit", "l" }, { "isChecked", true } },
                Json { { "name", "Bread" } },
                Json { { "name", "Eggs" }, { "quantity", "12" }, { "sortOrder", 2.7 } } }) } };
}

// The backend with the sharer Ann, who makes the journey's link from a device of her own, and the
// user Bo, signed out, whose program opens the link as it starts.
struct ViewerStage : BackendStage
{
    std::unique_ptr<http::HttpClient> annClient = backend.client();
    test::TestAuthService ann { *annClient, backend.baseUrl() };
    family::BackendFamilyService annShares { ann.service() };
    QString code;
    // The program's source of links, for a journey that opens more links as it goes.
    FakeDeepLinkSource *links = nullptr;

    ViewerStage()
    {
        backend.addAccount({ .id = userId, .email = u"bo@example.org"_s, .name = u"Bo Berg"_s });
        backend.setConsent({ .userId = userId });
        backend.addAccount({ .id = annId, .email = u"ann@example.org"_s, .name = u"Ann Baker"_s });
        ann.signIn(annId, backend.issueToken(annId));
    }

    void copyLink(const QString &type, const Json &snapshot)
    {
        const std::optional<family::ShareLinkInfo> made = QCoro::waitFor(annShares.createShareLink(type, u"res-1"_s, snapshot, 20s));
        code = made ? made->code : QString();
    }
    void liveLink(const QString &type, const Json &snapshot, const QString &resourceId = u"res-1"_s)
    {
        const std::optional<family::ShareLinkInfo> made = QCoro::waitFor(annShares.createCollabLink(type, resourceId, u"edit"_s, snapshot));
        code = made ? made->code : QString();
    }

    // A photo Ann uploads for her links, as her share sheet uploads one: its server path.
    QString uploadPhoto()
    {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(200, 120, 40));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPG");
        const http::Response answer = QCoro::waitFor(
            ann.service().post(u"/v1/images/community-upload"_s, Json { { "base64", bytes.toBase64().toStdString() }, { "contentType", "image/jpeg" } }));
        const std::optional<Json> body = parseJson(QByteArrayView(answer.body)).value;
        return body && body->contains("path") && (*body)["path"].is_string() ? QString::fromStdString((*body)["path"].get<std::string>()) : QString();
    }

    void fill(AppRoot::Seams &seams)
    {
        BackendStage::fill(seams);
        auto source = std::make_unique<FakeDeepLinkSource>();
        source->deliver(QUrl(u"brindlewick://s/"_s + code));
        links = source.get();
        seams.deepLinks = std::move(source);
    }
};

// A user who has been here before: the starter recipes taken, so the link opens over the home.
void writeReturningUser(const Folders &folders)
{
    FilePreferences preferences(folders);
    preferences.setBoolean(OnboardingService::offeredKey.toString(), true);
    preferences.setBoolean(OnboardingService::completeKey.toString(), true);
}

// ... and who keeps a second cookbook beside the starter one.
void writeTwoCookbooks(const Folders &folders)
{
    writeReturningUser(folders);
    AppDatabase database(folders);
    QCoro::waitFor(database.run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"cb-baking"_s, .name = u"Baking"_s }); }));
    database.close();
}

bool holds(const QQuickItem *item, const QString &objectName)
{
    if (item->objectName() == objectName) {
        return true;
    }
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), [&objectName](const QQuickItem *child) { return holds(child, objectName); });
}

// The views of the shared recipes lay themselves out, as tall as their content; the viewer only
// places them, so they are looked for whatever their size.
void requirePresent(Robot &robot, const QString &objectName)
{
    if (!holds(robot.window().contentItem(), objectName)) {
        robot.fail(u"the viewer does not hold "_s + objectName);
    }
}

void opened(Robot &robot)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.find(u"shareViewerScreen"_s, {}, 20s);
    robot.waitUntil([&] { return !robot.shows(u"shareViewerLoading"_s); }, u"the link to be read"_s, 30s);
}

// An expired link: its panel with the hint; "Try another link" opens the join dialog.
void expiredLink(Robot &robot, ViewerStage &)
{
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared link"_s);
    robot.find(u"shareViewerErrorMessage"_s, u"This share link has expired"_s);
    robot.find(u"shareViewerErrorHint"_s, u"Ask the person who shared it for a new link, or paste another one."_s);
    robot.find(u"shareViewerGoHome"_s, u"Go Home"_s);
    robot.step(u"expired"_s);

    robot.click(u"shareViewerErrorAction"_s, u"Try another link"_s);
    robot.find(u"joinWithLinkTitle"_s);
    robot.step(u"another link"_s);

    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"joinWithLinkTitle"_s); }, u"the dialog to close"_s);
    robot.find(u"shareViewerErrorMessage"_s, u"This share link has expired"_s);
    robot.step(u"the dialog closed"_s);
}

// The backend fails: its panel, whose "Go Home" leaves for the home.
void failedRead(Robot &robot, ViewerStage &)
{
    opened(robot);
    robot.find(u"shareViewerErrorMessage"_s, u"Couldn't load this link"_s);
    robot.find(u"shareViewerErrorAction"_s, u"Try another link"_s);
    robot.step(u"failed"_s);

    robot.click(u"shareViewerGoHome"_s, u"Go Home"_s);
    robot.waitForLocation(AppRouter::homeLocation());
    robot.step(u"home"_s);
}

// No answer: the no-connection panel, whose "Retry" reads the link again once the backend answers.
void noConnection(Robot &robot, ViewerStage &stage)
{
    opened(robot);
    robot.find(u"shareViewerErrorMessage"_s, u"No internet connection"_s);
    if (robot.shows(u"shareViewerGoHome"_s)) {
        robot.fail(u"the no-connection panel offers \"Go Home\""_s);
    }
    robot.step(u"no connection"_s);

    stage.backend.clearFaults();
    robot.click(u"shareViewerErrorAction"_s, u"Retry"_s);
    robot.find(u"shareViewerTitle"_s, u"Shared Recipe"_s, 30s);
    robot.find(u"shareViewerBottomButton"_s, u"Save recipe"_s);
    robot.step(u"read again"_s);
}

// One recipe, read slowly: the spinner under "Shared link" first, then the full view with the sharer
// and the time left, and the save bar.
void oneRecipe(Robot &robot, ViewerStage &)
{
    robot.waitUntil([&] { return robot.location() != u"/splash"_s; }, u"the splash screen to end"_s, 20s);
    robot.find(u"shareViewerLoading"_s, {}, 20s);
    robot.find(u"shareViewerTitle"_s, u"Shared link"_s);
    robot.step(u"loading"_s);
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared Recipe"_s);
    robot.find(u"shareViewerSharedByText"_s, u"Shared by Ann Baker"_s);
    robot.find(u"shareViewerExpiry"_s);
    requirePresent(robot, u"shareViewerFullRecipe"_s);
    robot.find(u"shareViewerBottomButton"_s, u"Save recipe"_s);
    if (robot.shows(u"shareViewerCount"_s)) {
        robot.fail(u"one recipe shows a count"_s);
    }
    robot.step(u"one recipe"_s);

    // The starter cookbook is the only one: the recipe goes there without a question.
    robot.click(u"shareViewerBottomButton"_s, u"Save recipe"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"\"Soup\" saved!"_s); }, u"the banner of the save"_s, 20s);
    if (robot.shows(u"shareViewerChooser"_s)) {
        robot.fail(u"one cookbook still asks where to save"_s);
    }
    robot.step(u"saved"_s);
}

// A cookbook of two recipes: the count and a tile each, no bottom bar.
void cookbookTiles(Robot &robot, ViewerStage &)
{
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared cookbook"_s);
    robot.find(u"shareViewerCount"_s, u"2 recipes"_s);
    requirePresent(robot, u"shareViewerTile0"_s);
    requirePresent(robot, u"shareViewerTile1"_s);
    if (robot.shows(u"shareViewerBottomBar"_s)) {
        robot.fail(u"a cookbook of two recipes shows a bottom bar"_s);
    }
    robot.step(u"a cookbook"_s);

    // A tile opens into the recipe with its own save button.
    robot.click(u"tileTitle"_s, u"Stew"_s);
    robot.find(u"multiRecipeSave"_s);
    robot.step(u"a tile opened"_s);
    robot.click(u"multiRecipeSave"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"\"Stew\" saved!"_s); }, u"the banner of the save"_s, 20s);
    robot.step(u"saved"_s);
}

// A list copy: its rows, then "Add to my lists" copies it and goes to Shopping.
void listCopy(Robot &robot, ViewerStage &)
{
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared shopping list"_s);
    robot.find(u"shareViewerListName"_s, u"Market run"_s);
    robot.find(u"shareViewerListSubtitle"_s, u"3 items"_s);
    robot.find(u"shareViewerItem2"_s);
    if (robot.shows(u"shareViewerExpiry"_s)) {
        robot.fail(u"the list shows the expiry"_s);
    }
    robot.step(u"a list"_s);

    robot.click(u"shareViewerListAction"_s, u"Add to my lists"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Added to your lists"_s); }, u"the banner of the copy"_s, 20s);
    robot.waitForLocation(u"/shopping"_s, 20s);
    robot.step(u"copied"_s);
}

// A live list, signed out: "Join this list" asks for the sign-in, then joins and goes to Shopping.
void liveList(Robot &robot, ViewerStage &stage)
{
    opened(robot);
    robot.find(u"shareViewerListSubtitle"_s, u"3 items · live collaboration"_s);
    robot.find(u"shareViewerListAction"_s, u"Join this list"_s);
    robot.step(u"a live list"_s);

    robot.click(u"shareViewerListAction"_s, u"Join this list"_s);
    robot.find(u"signInSheet"_s);
    robot.find(u"signInSheetMessage"_s, u"Sign in to join this shopping list. You'll be added as soon as you're signed in."_s);
    robot.step(u"the sign-in"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined! It's in your Shopping tab."_s); }, u"the banner of the join"_s, 30s);
    robot.waitForLocation(u"/shopping"_s, 20s);
    if (stage.backend.requestsTo("POST", QString(u"/v1/share/"_s + stage.code + u"/join"_s)).size() != 1) {
        robot.fail(u"the list was not joined exactly once"_s);
    }
    robot.step(u"joined"_s);
}

// A live cookbook: the join bar and never the save bar; the join after the sign-in goes home.
void liveCookbook(Robot &robot, ViewerStage &stage)
{
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared cookbook"_s);
    robot.find(u"shareViewerBottomButton"_s, u"Join \"Dinners\""_s);
    robot.step(u"a live cookbook"_s);

    robot.click(u"shareViewerBottomButton"_s, u"Join \"Dinners\""_s);
    robot.find(u"signInSheet"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined! It's in your cookbooks."_s); }, u"the banner of the join"_s, 30s);
    robot.waitForLocation(AppRouter::homeLocation(), 20s);
    if (stage.backend.requestsTo("POST", QString(u"/v1/share/"_s + stage.code + u"/join"_s)).size() != 1) {
        robot.fail(u"the cookbook was not joined exactly once"_s);
    }
    robot.step(u"joined"_s);
}

// Two cookbooks: saving asks which one; closing the sheet saves nothing.
void chooser(Robot &robot, ViewerStage &)
{
    opened(robot);
    robot.click(u"shareViewerBottomButton"_s, u"Save recipe"_s);
    robot.find(u"shareViewerChooserTitle"_s, u"Save \"Soup\" to..."_s);
    robot.find(u"shareViewerChooserRow1"_s);
    robot.step(u"the chooser"_s);

    robot.key(Qt::Key_Escape);
    robot.waitUntil([&] { return !robot.shows(u"shareViewerChooser"_s); }, u"the chooser to close"_s);
    robot.findEnabled(u"shareViewerBottomButton"_s);
    robot.step(u"dismissed"_s);
}

// Ann's recipe with the two recipes it uses and her photo; her list and her cookbook as live links.
void shareFromAnotherDevice(ViewerStage &stage)
{
    const QString photo = stage.uploadPhoto();
    Json pizza = recipe("r1", "Pizza");
    pizza["imagePath"] = photo.toStdString();
    pizza["ingredients"] = Json::array({ Json { { "name", "Dough" }, { "amount", "1" } }, Json { { "name", "Sauce" }, { "amount", "1" }, { "unit", "cup" } } });
    pizza["linkedRecipes"] = Json::array({ recipe("r2", "Dough"), recipe("r3", "Sauce") });
    pizza["links"] = Json::array({ Json { { "ingredientName", "Dough" }, { "title", "Dough" }, { "subId", "r2" } },
        Json { { "ingredientName", "Sauce" }, { "title", "Sauce" }, { "subId", "r3" } } });
    stage.copyLink(u"recipe"_s, pizza);
}

QString annLink(ViewerStage &stage, const QString &type, const QString &resourceId, const Json &snapshot)
{
    const QString recipeCode = std::exchange(stage.code, {});
    stage.liveLink(type, snapshot, resourceId);
    return std::exchange(stage.code, recipeCode);
}

// Two devices: Ann shares a recipe that uses two others; Bo, signed out, opens it, sees what it
// includes and saves it into his only cookbook. Then Ann's live list and cookbook:
// Bo signs in from the join bar, joins both, and finds the list under Shopping and the cookbook
// among his own.
void twoDevices(Robot &robot, ViewerStage &stage)
{
    opened(robot);
    robot.find(u"shareViewerTitle"_s, u"Shared Recipe"_s);
    robot.findText(u"Included recipes"_s);
    robot.step(u"a recipe with what it includes"_s);

    // The photo comes from the link's address on the backend, which the program's address guard
    // refuses here, the backend being on this machine: the save warns of it (the download itself is
    // shown by the saver's own tests), and everything else is saved.
    robot.click(u"shareViewerBottomButton"_s, u"Save recipe"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"\"Pizza\" saved!\n1 photo could not be downloaded"_s); }, u"the banner of the save"_s, 30s);
    robot.step(u"saved"_s);

    // Ann's list, as her device pushed it, and her cookbook, as her device synced it.
    stage.backend.collab().putList(annId, Json { { "id", "list-ann" }, { "name", "Market run" } });
    stage.backend.collab().putItem(Json { { "id", "item-ann-1" }, { "listId", "list-ann" }, { "name", "Milk" } });
    stage.backend.sync().putRow(annId, u"cookbooks", Json { { "id", "cb-ann" }, { "name", "Dinners" } });
    stage.backend.sync().putRow(annId, u"recipes", Json { { "id", "r-stew" }, { "cookbookId", "cb-ann" }, { "title", "Stew" } });
    const QString listCode = annLink(stage, u"shopping_list"_s, u"list-ann"_s, listSnapshot());
    const QString cookbookCode = annLink(stage, u"cookbook"_s, u"cb-ann"_s, Json { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array() } });

    stage.links->deliver(QUrl(u"brindlewick://s/"_s + listCode));
    robot.find(u"shareViewerListAction"_s, u"Join this list"_s, 20s);
    robot.click(u"shareViewerListAction"_s, u"Join this list"_s);
    robot.find(u"signInSheet"_s);
    robot.click(u"continueWithGoogle"_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined! It's in your Shopping tab."_s); }, u"the banner of the list's join"_s, 30s);
    robot.waitForLocation(u"/shopping"_s, 20s);
    // The wide layout lists the lists beside the open one; the narrower ones behind the switcher.
    if (!robot.shows(u"listsPane"_s)) {
        robot.click(u"listSwitcherButton"_s);
    }
    robot.findText(u"Market run"_s, 30s);
    robot.step(u"the list joined"_s);
    if (!robot.shows(u"listsPane"_s)) {
        robot.key(Qt::Key_Escape);
        robot.waitUntil([&] { return !robot.showsText(u"Market run"_s); }, u"the switcher to close"_s);
    }

    stage.links->deliver(QUrl(u"brindlewick://s/"_s + cookbookCode));
    robot.find(u"shareViewerBottomButton"_s, u"Join \"Dinners\""_s, 20s);
    robot.click(u"shareViewerBottomButton"_s, u"Join \"Dinners\""_s);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"Joined! It's in your cookbooks."_s); }, u"the banner of the cookbook's join"_s, 30s);
    robot.waitForLocation(AppRouter::homeLocation(), 20s);
    goTo(robot, ShellDestination::Cookbooks);
    robot.findText(u"Dinners"_s, 30s);
    robot.step(u"the cookbook joined"_s);
}

using Setup = void (*)(ViewerStage &);

Journey viewerJourney(const QString &name, void (*walk)(Robot &, ViewerStage &), Setup setup, void (*before)(const Folders &) = writeReturningUser)
{
    auto current = std::make_shared<ViewerStage *>(nullptr);
    return { .name = name,
        .inEveryLanguage = false,
        .walk = [current, walk](Robot &robot) { walk(robot, **current); },
        .prepare = [current, setup, before](const Folders &folders) -> std::shared_ptr<void> {
            before(folders);
            auto stage = std::make_shared<ViewerStage>();
            setup(*stage);
            *current = stage.get();
            return stage;
        },
        .seams = [current](AppRoot::Seams &seams) { (*current)->fill(seams); } };
}

} // namespace

QList<Journey> shareViewerJourneys()
{
    return {
        viewerJourney(u"share-viewer-expired"_s,
            expiredLink,
            [](ViewerStage &stage) {
                stage.copyLink(u"recipe"_s, recipe("r1", "Soup"));
                stage.backend.family().expireShareLink(stage.code);
            }),
        viewerJourney(u"share-viewer-failed"_s,
            failedRead,
            [](ViewerStage &stage) {
                stage.copyLink(u"recipe"_s, recipe("r1", "Soup"));
                stage.backend.failAlways(QString(u"/v1/share/"_s + stage.code), test::Fault::status(500));
            }),
        viewerJourney(u"share-viewer-offline"_s,
            noConnection,
            [](ViewerStage &stage) {
                stage.copyLink(u"recipe"_s, recipe("r1", "Soup"));
                stage.backend.failAlways(QString(u"/v1/share/"_s + stage.code), test::Fault::dropConnection());
            }),
        viewerJourney(u"share-viewer-recipe"_s,
            oneRecipe,
            [](ViewerStage &stage) {
                stage.copyLink(u"recipe"_s, recipe("r1", "Soup"));
                stage.backend.failNext(QString(u"/v1/share/"_s + stage.code), test::Fault::delay(6s));
            }),
        viewerJourney(u"share-viewer-cookbook"_s,
            cookbookTiles,
            [](ViewerStage &stage) {
                stage.copyLink(u"cookbook"_s,
                    Json { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array({ recipe("r1", "Soup"), recipe("r2", "Stew") }) } });
            }),
        viewerJourney(u"share-viewer-list"_s, listCopy, [](ViewerStage &stage) { stage.copyLink(u"shopping_list"_s, listSnapshot()); }),
        viewerJourney(u"share-viewer-live-list"_s, liveList, [](ViewerStage &stage) { stage.liveLink(u"shopping_list"_s, listSnapshot()); }),
        viewerJourney(u"share-viewer-live-cookbook"_s,
            liveCookbook,
            [](ViewerStage &stage) {
                stage.liveLink(u"cookbook"_s, Json { { "cookbook", { { "name", "Dinners" } } }, { "recipes", Json::array({ recipe("r1", "Soup") }) } });
            }),
        viewerJourney(
            u"share-viewer-chooser"_s, chooser, [](ViewerStage &stage) { stage.copyLink(u"recipe"_s, recipe("r1", "Soup")); }, writeTwoCookbooks),
        viewerJourney(u"share-two-devices"_s, twoDevices, shareFromAnotherDevice),
    };
}

} // namespace bw::e2e
