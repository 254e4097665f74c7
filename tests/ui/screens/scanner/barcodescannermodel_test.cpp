/*
 * Drives a scanner screen's model from a pushed route to its answer, with the camera, clock,
 * timers and product databases faked. A test opens the screen, feeds text to the fake camera or
 * types a code, then watches the model's flags and dialog, the router's location and the values
 * the route was popped with. Lookups go through the real barcode service to loopback databases, so
 * their outcomes arrive later and the tests spin the event loop until they show. The fixture's
 * open() can be called again in one test; the request, release and lookup counts then run on.
 */
#include "app/ui/screens/scanner/barcodescannermodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/router/router.h"
#include "app/services/barcode/barcodescannerservice.h"
#include "app/services/http/httpclient.h"
#include "app/ui/screens/scanner/barcodescannerservices.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/fakeproductdatabases.h"
#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/support/platform/fakeclock.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

using Dialog = BarcodeScannerModel::Dialog;

// The code the lookup tests share. Scripted database answers are keyed by it; where a test scripts
// nothing for it, the lookup ends in the not-found dialog.
const QString Code = u"4006381333931"_s;
const Response Oats = FakeProductDatabases::openFoodFactsProduct(uR"({"code": "4006381333931", "product_name": "Oats", "brands": "Acme"})");
const Response NoItems = FakeProductDatabases::upcItems(u"[]");

// What the scanner answered the page below it with: nothing yet, or the result it was popped with.
struct Answers
{
    // One entry for each pop, including an invalid QVariant when the screen left without an
    // answer. The size therefore tells "not popped yet" from "popped with nothing".
    QList<QVariant> popped;

    // The one answer as a map. With no pop the expectation fails and an empty map comes back,
    // since constFirst() must not be called on an empty list.
    [[nodiscard]] QVariantMap only() const
    {
        EXPECT_EQ(popped.size(), 1);
        return popped.isEmpty() ? QVariantMap() : popped.constFirst().toMap();
    }
};

ProductLookupSettings settingsFor(const FakeProductDatabases &fakes)
{
    ProductLookupSettings settings;
    settings.openFoodFactsBase = fakes.openFoodFactsBase();
    settings.upcItemDbBase = fakes.upcItemDbBase();
    // The databases' manners are the lookup's to test; here every lookup may ask.
    settings.requestsPerWindow = 1000;
    return settings;
}

// A scanner screen pushed over the home, on a fake camera, looking products up in the loopback product
// databases.
class ScannerTest : public ::testing::Test
{
protected:
    ScannerTest()
    {
        snackbar.addHost(&bannerHost);
        // Messages are copied as the banner rows arrive, so a banner that has gone again by the
        // time of the check is still on record.
        QObject::connect(&snackbar, &AppSnackbar::rowsInserted, &snackbar, [this](const QModelIndex &, int first, int last) {
            for (int row = first; row <= last; ++row) {
                banners.append(snackbar.data(snackbar.index(row), AppSnackbar::BannerRole).value<SnackbarBanner *>()->message());
            }
        });
        router.go(u"/"_s);
    }

    // The screen as the add-recipe sheet opens it, over a camera unless there is none.
    void open(bool camera = true)
    {
        router.push(u"/scan-barcode"_s, {}, [this](const QVariant &result) { answers.popped.append(result); });
        services = std::make_unique<BarcodeScannerServices>(BarcodeScannerServices::Dependencies {
            .catalogue = catalogue,
            .router = router,
            .snackbar = &snackbar,
            .lookupProduct = [this](QString code) { return countedLookup(std::move(code)); },
            .makeScanner = camera ? BarcodeScannerMaker([this] { return makeCamera(); }) : BarcodeScannerMaker(),
        });
        model = std::make_unique<BarcodeScannerModel>();
        model->setServices(services.get());
        model->open();
    }

    // Wraps the service's lookup to count the ones that have ended, which lets a test wait for an
    // outcome that no screen is left to show. The code is taken by value because a coroutine can
    // go on after its caller's string has gone.
    QCoro::Task<ProductLookup> countedLookup(QString code)
    {
        QCoro::Task<ProductLookup> looking = lookups.lookupProduct(std::move(code));
        const ProductLookup outcome = co_await std::move(looking);
        ++lookupsEnded;
        co_return outcome;
    }

    // Hands the camera over to the caller and keeps a plain pointer for the test. The destroy
    // callback clears that pointer, so a null camera means that it was let go, and released counts
    // how often that happened.
    std::unique_ptr<BarcodeScanner> makeCamera()
    {
        auto made = std::make_unique<FakeBarcodeScanner>();
        made->setHasTorch(true);
        made->onDestroyed = [this] {
            camera = nullptr;
            ++released;
        };
        camera = made.get();
        return made;
    }

    // The ASSERT leaves this helper but not the test that called it: with no camera the failure is
    // recorded, nothing is read and the test goes on.
    void read(const QString &text)
    {
        ASSERT_NE(camera, nullptr) << "the camera is on";
        camera->detectText(text);
    }

    // Runs the event loop until the dialog shows, for at most five seconds. A dialog that never
    // comes fails the expectation with both dialogs' numbers but does not end the test.
    void waitForDialog(Dialog dialog)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return model->dialog() == dialog; }, 5000)) << "dialog " << int(dialog) << ", showing " << int(model->dialog());
    }

    // After an outcome went without closing the screen: scanning goes on.
    void waitUntilScanning()
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->resultShown() && !model->busy(); }, 5000));
        EXPECT_EQ(model->lastCode(), QString()) << "the code may be scanned again";
        EXPECT_FALSE(model->closing());
    }

    // Counts the requests to Open Food Facts alone; what the second database is asked does not
    // show here.
    [[nodiscard]] qsizetype productRequests() const
    {
        return fakes.requests(ProductDatabase::OpenFoodFacts).size();
    }

    // The order of the members matters. The client and the settings are made from the fakes, and
    // the lookups from those two and the clock. Destruction runs backwards, so the model goes
    // before the services it was given, and the camera pointer and release count still exist when
    // the camera's destroy callback writes to them.
    FakeProductDatabases fakes;
    std::unique_ptr<http::HttpClient> client = fakes.client();
    FakeClock clock { 1'750'000'000'000 };
    ProductLookupSettings settings = settingsFor(fakes);
    BarcodeScannerService lookups { *client, settings, clock, [] { return QLocale(QLocale::English, QLocale::UnitedStates); } };
    int lookupsEnded = 0;
    Catalogue catalogue;
    Router router;
    ManualTimers timers;
    QObject bannerHost;
    AppSnackbar snackbar { timers };
    QStringList banners;
    Answers answers;
    FakeBarcodeScanner *camera = nullptr;
    int released = 0;
    std::unique_ptr<BarcodeScannerServices> services;
    std::unique_ptr<BarcodeScannerModel> model;
};

TEST_F(ScannerTest, StartsTheCameraWithAllFlagsDown)
{
    QObject output;
    open();
    model->setVideoOutput(&output);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->starts(), 1);
    EXPECT_EQ(camera->videoOutput(), &output) << "the camera draws into the screen's VideoOutput";
    EXPECT_FALSE(model->busy());
    EXPECT_FALSE(model->resultShown());
    EXPECT_FALSE(model->closing());
    EXPECT_FALSE(model->torchOn());
    EXPECT_FALSE(model->noCamera());
    EXPECT_EQ(model->lastCode(), QString());
    EXPECT_TRUE(model->canLeave());
    EXPECT_TRUE(model->leavesAsDialog()) << "the route comes up as a full-screen dialog, so its button closes";

    model->toggleTorch();
    EXPECT_TRUE(camera->torch());
    EXPECT_TRUE(model->torchOn());
    model->toggleTorch();
    EXPECT_FALSE(camera->torch());

    // The torch is taken from a camera that is already running, so the model has to notice the
    // change rather than remember what it saw at the start.
    camera->setHasTorch(false);
    model->toggleTorch();
    EXPECT_FALSE(model->hasTorch());
    EXPECT_FALSE(model->torchOn()) << "a camera without a torch has no button to press";
}

// What a code does apart from a product lookup: none of these asks the product databases.
TEST_F(ScannerTest, CodesThatAreNoProduct)
{
    struct Case
    {
        const char *rule;
        QString text;
        // The answer the screen closes with; empty when it stays.
        QVariantMap answer;
        Dialog dialog = Dialog::None;
        // Where the router is afterwards.
        QString location = u"/"_s;
    };
    const Case cases[] = {
        { "an https address goes to the link import",
            u"https://example.com/soup"_s,
            { { u"action"_s, u"importFromUrl"_s }, { u"url"_s, u"https://example.com/soup"_s } } },
        { "an http one too", u"http://192.168.1.10/recipe"_s, { { u"action"_s, u"importFromUrl"_s }, { u"url"_s, u"http://192.168.1.10/recipe"_s } } },
        { "a scheme in capitals is no address, and no product code", u"HTTPS://EXAMPLE.COM/SOUP"_s, {}, Dialog::NotFound, u"/scan-barcode"_s },
        { "a path in a code is not sent", u"12345/../x"_s, {}, Dialog::NotFound, u"/scan-barcode"_s },
        { "letters are no product code", u"abc"_s, {}, Dialog::NotFound, u"/scan-barcode"_s },
        { "a book's code opens the printed-cookbook screen", u"9780306406157"_s, {}, Dialog::None, u"/cookbooks/add-book?isbn=9780306406157"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rule);
        // The home route drops whatever page the case before left open. The answers are cleared
        // after it, so that nothing this step itself may report counts for the new case.
        router.go(u"/"_s);
        answers = {};
        banners.clear();
        open();
        read(c.text);
        // The fields tell three kinds of case apart: a dialog means the screen stays, an answer
        // means it closes with that map, and neither means the book code, which pops without a
        // value and moves on to another screen.
        if (c.dialog != Dialog::None) {
            waitForDialog(c.dialog);
            EXPECT_EQ(model->dialogCode(), c.text);
            EXPECT_TRUE(answers.popped.isEmpty());
            EXPECT_NE(camera, nullptr) << "the camera stays on under the dialog";
        } else if (!c.answer.isEmpty()) {
            EXPECT_EQ(answers.only(), c.answer);
            EXPECT_TRUE(model->closing());
        } else {
            ASSERT_EQ(answers.popped.size(), 1);
            EXPECT_FALSE(answers.popped.constFirst().isValid()) << "the sheet below hears nothing";
            EXPECT_EQ(banners, QStringList { u"That's a book barcode. Opening the cookbook scanner."_s });
            EXPECT_TRUE(model->busy()) << "busy until the screen has gone";
        }
        EXPECT_EQ(router.location(), c.location);
        EXPECT_EQ(fakes.requestCount(), 0);
    }
}

TEST_F(ScannerTest, DropsWhatIsNoNewCode)
{
    // The delay keeps the model busy long enough for the further reads below to arrive during the
    // lookup.
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats.delayedBy(200ms) });
    open();
    model->onDetect({});
    model->onDetect({ { QString(), u"QRCode"_s }, { Code, u"EAN-13"_s } });
    EXPECT_FALSE(model->busy()) << "only the first code of a picture counts, and it holds no text";

    // Had the second code counted, the screen would have closed with the address instead of
    // starting a lookup.
    model->onDetect({ { Code, u"EAN-13"_s }, { u"https://example.com"_s, u"QRCode"_s } });
    EXPECT_TRUE(model->busy());
    EXPECT_EQ(model->lastCode(), Code);
    // One product code and one address: the first would add a request, the second would close the
    // screen. The single request and the empty answers below show that neither was handled.
    read(u"5000112637922"_s);
    read(u"https://example.com"_s);
    EXPECT_EQ(model->lastCode(), Code) << "codes read while busy are dropped";
    waitForDialog(Dialog::ProductSheet);
    EXPECT_EQ(productRequests(), 1);
    EXPECT_TRUE(answers.popped.isEmpty());
}

TEST_F(ScannerTest, TheSameCodeWhileItsSheetShowsIsHandledOnceThenAgainAfterScanAgain)
{
    // The one scripted answer has to serve both lookups of this test, the first and the one after
    // scanning again.
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    open();
    read(Code);
    waitForDialog(Dialog::ProductSheet);
    EXPECT_EQ(model->product().value<ProductInfo>().name, u"Oats"_s);
    read(Code);
    read(Code);
    EXPECT_EQ(productRequests(), 1);

    model->scanAgain();
    EXPECT_EQ(model->dialog(), Dialog::None);
    waitUntilScanning();
    read(Code);
    waitForDialog(Dialog::ProductSheet);
    EXPECT_EQ(productRequests(), 2) << "looked up again, not taken from a memory";
    EXPECT_TRUE(answers.popped.isEmpty());
}

TEST_F(ScannerTest, TheProductSheetsActionsCloseWithTheProduct)
{
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    for (const QString &action : { u"addToShopping"_s, u"searchRecipes"_s, u"saveAsRecipe"_s }) {
        SCOPED_TRACE(action.toStdString());
        router.go(u"/"_s);
        answers = {};
        open();
        read(Code);
        waitForDialog(Dialog::ProductSheet);
        model->closeProductSheet(action);
        // The answer may come after closeProductSheet() has returned, so the test waits for the
        // pop instead of checking at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.popped.isEmpty(); }, 5000));
        const QVariantMap answer = answers.only();
        EXPECT_EQ(answer.value(u"action"_s), action);
        const ProductInfo product = answer.value(u"product"_s).value<ProductInfo>();
        EXPECT_EQ(product.name, u"Oats"_s);
        EXPECT_EQ(product.brand, u"Acme"_s);
        EXPECT_EQ(router.location(), u"/"_s);
        EXPECT_EQ(camera, nullptr) << "the camera went with the screen";
    }
}

TEST_F(ScannerTest, RetryAfterAFailedLookupOpensTheSheetFromTheRetry)
{
    // The answers are used up in order: the first lookup gets the 500 and the retry gets the
    // product. The other database finds no items, and the outcome is still a failed lookup, not a
    // product that was not found.
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response(500), Oats });
    fakes.script(ProductDatabase::UpcItemDb, Code, { NoItems });
    open();
    read(Code);
    waitForDialog(Dialog::LookupFailed);
    EXPECT_EQ(model->dialogCode(), Code);
    EXPECT_TRUE(model->resultShown());

    model->retry();
    EXPECT_EQ(model->dialog(), Dialog::None);
    waitForDialog(Dialog::ProductSheet);
    EXPECT_EQ(model->product().value<ProductInfo>().name, u"Oats"_s);
    EXPECT_TRUE(model->resultShown());
    read(Code);
    EXPECT_EQ(productRequests(), 2) << "the retry asked once more, the read under the sheet not at all";

    model->scanAgain();
    waitUntilScanning();
}

TEST_F(ScannerTest, EnterManuallyWithBlanksDoesNothingThenANameClosesTheScreen)
{
    open();
    read(Code);
    waitForDialog(Dialog::NotFound);
    // The number of the dialog now showing, kept until the name dialog has replaced it. Dismissing
    // with this older number must then leave the newer dialog alone.
    const int notFound = model->dialogRound();
    model->retry();
    EXPECT_EQ(model->dialog(), Dialog::NotFound) << "the not-found dialog has no retry";
    model->enterManually();
    waitForDialog(Dialog::ProductName);
    EXPECT_EQ(model->dialogCode(), Code);
    model->dismissDialog(notFound);
    EXPECT_EQ(model->dialog(), Dialog::ProductName) << "the not-found dialog, closing late, dismisses no later one";
    // Blanks trim to no name, which counts as cancelling: the dialog goes, the screen stays and
    // the same code can be read again.
    model->addName(u"   "_s);
    waitUntilScanning();
    EXPECT_TRUE(answers.popped.isEmpty());
    EXPECT_NE(camera, nullptr);

    // From the lookup-failed dialog this time.
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Response(500) });
    read(Code);
    waitForDialog(Dialog::LookupFailed);
    model->enterManually();
    waitForDialog(Dialog::ProductName);
    model->cancelName();
    waitUntilScanning();

    // A third round on the same open screen, which also shows that cancelling the name left the
    // camera and the lookup usable.
    read(Code);
    waitForDialog(Dialog::LookupFailed);
    model->enterManually();
    waitForDialog(Dialog::ProductName);
    model->addName(u"  Organic Pasta Sauce "_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.popped.isEmpty(); }, 5000));
    // The name is trimmed at both ends and goes out under the shopping action. There is no product
    // entry in the map, because the lookup gave none.
    EXPECT_EQ(answers.only(), (QVariantMap { { u"action"_s, u"addToShopping"_s }, { u"name"_s, u"Organic Pasta Sauce"_s } }));
    EXPECT_EQ(model->lastCode(), Code) << "a closing screen forgets nothing";
}

TEST_F(ScannerTest, LeavingAnswersNothingAndLetsTheCameraGoAtOnce)
{
    open();
    model->leave();
    // No event loop has run since leave(), so the camera must have been released within that call.
    EXPECT_EQ(released, 1);
    ASSERT_EQ(answers.popped.size(), 1);
    EXPECT_FALSE(answers.popped.constFirst().isValid());
    EXPECT_EQ(router.location(), u"/"_s);

    // The window's back takes the page away without the screen's button.
    open();
    // The pop goes past the model's own leave(). The fixture still holds the model, so the release
    // has to follow from the route going and not from the model's destruction.
    router.pop();
    EXPECT_EQ(released, 2) << "not once the page's transition has ended";
    model->enterCode(Code);
    EXPECT_FALSE(model->busy()) << "a screen that has gone reads nothing";
}

TEST_F(ScannerTest, AScreenGoneDuringTheLookupShowsNothing)
{
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats.delayedBy(200ms) });
    open();
    read(Code);
    // Destroys the model while its lookup is still waiting for the delayed answer. The lookup
    // itself runs on in the fixture's service, and its outcome must reach nothing.
    model.reset();
    EXPECT_EQ(released, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookupsEnded == 1; }, 5000));
    // The count goes up before the outcome is handed on, so queued events get a turn here before
    // the test concludes that nothing happened.
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.popped.isEmpty());

    // Left rather than destroyed: the page's transition keeps the model a moment longer.
    router.go(u"/"_s);
    answers = {};
    open();
    read(Code);
    model->leave();
    // The count includes the lookup of the first half, hence two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lookupsEnded == 2; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(model->dialog(), Dialog::None);
    EXPECT_EQ(answers.popped.size(), 1) << "only the leave answered";
}

TEST_F(ScannerTest, AScreenGoneUnderItsDialogGivesNoAnswer)
{
    fakes.script(ProductDatabase::OpenFoodFacts, Code, { Oats });
    open();
    read(Code);
    waitForDialog(Dialog::ProductSheet);
    // Destroying the model is not leaving: nothing pops the route, so the location stays on the
    // scanner and the callback is never called.
    model.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.popped.isEmpty());
    EXPECT_EQ(router.location(), u"/scan-barcode"_s);
}

TEST_F(ScannerTest, WithoutACameraTypedDigitsAreLookedUp)
{
    open(false);
    EXPECT_TRUE(model->noCamera());
    EXPECT_FALSE(model->hasTorch());
    // The blanks around the typed digits must go before the lookup; the request path checked below
    // holds the digits alone.
    model->enterCode(u"  4006381333931 "_s);
    EXPECT_TRUE(model->busy());
    waitForDialog(Dialog::NotFound);
    ASSERT_EQ(productRequests(), 1);
    EXPECT_EQ(fakes.requests(ProductDatabase::OpenFoodFacts).constFirst().path, u"/api/v0/product/4006381333931.json"_s);
    model->enterCode(u"   "_s);

    // A camera that fails says so the same way; it goes once its own call has returned.
    router.go(u"/"_s);
    open();
    EXPECT_FALSE(model->noCamera());
    camera->fail(u"the device is busy"_s);
    EXPECT_TRUE(model->noCamera());
    EXPECT_EQ(camera->stops(), 1);
    // The failing camera is still inside its own call when the model gives it up, so its deletion
    // is posted for later. That is why stops() can still be asked above, and why the posted
    // deletion is delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(camera, nullptr);
}

} // namespace
} // namespace bw::test
