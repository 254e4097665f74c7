#include "tests/e2e/scannerjourneys.h"

#include "app/services/isbnlookupservice/isbnlookupservice.h"
#include "tests/support/barcodepictures.h"
#include "tests/support/cameraframes.h"
#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/support/scriptedproductlookup.h"

#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVideoSink>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::e2e {

namespace {

const QString sauceCode = u"8001234567897"_s;
const QString typedCode = u"4006381333931"_s;
const QString bookCode = u"9780306406157"_s;

// What the program under the robot has in place of a camera and the outside databases: a camera that
// shows the picture the journey holds up and reads the code it is told, a product lookup that answers
// the jar of pasta sauce for its code and fails for any other (as without a network), and a book
// lookup that knows one book. The program's own address guard stays as it is: nothing here reaches it.
struct ScannerStage
{
    bool camera = true;
    QPointer<FakeBarcodeScanner> scanner;
    test::ScriptedProductLookup products;

    ScannerStage()
    {
        products.answer(sauceCode, ProductFound { test::ScriptedProductLookup::pastaSauce() });
    }

    void fill(AppRoot::Seams &seams)
    {
        seams.makeBarcodeScanner = {};
        if (camera) {
            seams.makeBarcodeScanner = [this]() -> std::unique_ptr<BarcodeScanner> {
                auto made = std::make_unique<FakeBarcodeScanner>();
                made->setHasTorch(true);
                scanner = made.get();
                return made;
            };
        }
        seams.productLookup = [this](QString code) { return products.lookup(std::move(code)); };
        seams.bookLookup = [](QString isbn) -> QCoro::Task<std::optional<BookInfo>> {
            if (IsbnLookupService::normalize(isbn) != bookCode) {
                co_return std::nullopt;
            }
            co_return BookInfo { .isbn = bookCode,
                .title = u"The Weeknight Kitchen"_s,
                .authors = { u"Ada Marsh"_s },
                .publisher = u"Harbour Press"_s,
                .year = u"2019"_s,
                .pages = 288 };
        };
    }

    // The camera's picture: a jar's label held up with its barcode where the cut-out is, a little
    // above the middle, in a frame of the camera's 16:9 that the screen crops to its own shape.
    [[nodiscard]] bool showJar(Robot &robot, const QString &code)
    {
        robot.waitUntil([&] { return scanner && scanner->videoOutput(); }, u"the camera to draw into the screen"_s);
        auto *sink = scanner->videoOutput()->property("videoSink").value<QVideoSink *>();
        if (!sink) {
            return false;
        }
        const QSize frame(1280, 720);
        QImage picture = test::cameraFrame(frame, {});
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRect label(frame.width() / 2 - 230, 90, 460, 470);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xB7, 0x2B, 0x1F));
            painter.drawRoundedRect(label, 36, 36);
            painter.setBrush(QColor(0xF4, 0xEB, 0xD9));
            painter.drawRoundedRect(label.adjusted(22, 22, -22, -22), 24, 24);
            QFont font = painter.font();
            font.setPixelSize(34);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(0x5A, 0x1A, 0x12));
            painter.drawText(QRect(label.left(), label.top() + 40, label.width(), 50), Qt::AlignHCenter, u"TOMATO & BASIL"_s);
            const QImage barcode = test::barcodePicture(u"EAN-13"_s, code, { 300, 120 });
            painter.drawImage(QPoint((frame.width() - barcode.width()) / 2, 324 - barcode.height() / 2), barcode);
        }
        sink->setVideoFrame(test::videoFrameOf(picture));
        return true;
    }
};

// From the palette's "Scan Barcode": the add-recipe sheet, which opens the scanner at once.
void openScanner(Robot &robot)
{
    // The banner of the starter recipes goes first, so that it lies over none of the scanner's steps.
    robot.waitUntil([&] { return !robot.shows(u"bannerCard"_s); }, u"the banner to go by itself"_s);
    robot.openPalette();
    robot.type(u"scan barcode"_s);
    robot.findText(u"Scan Barcode"_s);
    robot.step(u"the palette's scan command"_s);
    robot.key(Qt::Key_Return);
    robot.waitForLocation(u"/scan-barcode"_s);
    robot.find(u"barcodeScannerScreen"_s);
}

void expectBanner(Robot &robot, const QString &message, const QString &stepName)
{
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, message); }, u"the banner saying: "_s + message, 20s);
    robot.step(stepName);
}

// A jar held up to the camera: its code read, looked up, its sheet, and the product added to the
// shopping list by the add-recipe sheet.
void scanProduct(Robot &robot, ScannerStage &stage)
{
    startWithStarterRecipes(robot);
    openScanner(robot);
    if (!stage.showJar(robot, sauceCode)) {
        robot.fail(u"the screen's camera view takes no pictures"_s);
    }
    robot.find(u"scanHintPill"_s);
    robot.step(u"the scanner over the camera's picture"_s);
    robot.click(u"scannerTorch"_s);
    robot.step(u"the torch on"_s);

    stage.products.hold();
    stage.scanner->detectText(sauceCode);
    robot.findText(u"Looking up product..."_s);
    robot.step(u"the product looked up"_s);
    stage.products.release();
    robot.find(u"productSheetContent"_s);
    robot.step(u"the product's sheet"_s);
    robot.click(robot.reveal(u"addToShoppingButton"_s));
    robot.waitUntil([&] { return robot.location() != u"/scan-barcode"_s; }, u"the scanner to close with its answer"_s);
    expectBanner(robot, u"Added to shopping list: Casa Verde Tomato & Basil Pasta Sauce"_s, u"the product on the shopping list"_s);
    robot.find(u"importRecipeSheet"_s);
}

// Without a camera: the digits typed, a lookup that no database answers, and the product's name typed
// instead.
void scanWithoutCamera(Robot &robot, ScannerStage &)
{
    startWithStarterRecipes(robot);
    openScanner(robot);
    robot.find(u"noCameraNotice"_s);
    robot.step(u"the scanner without a camera"_s);
    robot.click(u"barcodeDigitsField"_s);
    robot.type(typedCode);
    robot.step(u"the digits typed"_s);
    robot.click(u"barcodeLookUp"_s);
    robot.find(u"lookupFailedRetry"_s);
    robot.findText(u"Could Not Look Up Product"_s);
    robot.step(u"the lookup that failed"_s);
    robot.click(u"lookupFailedEnterManually"_s);
    robot.find(u"productNameField"_s);
    robot.waitUntil([&] { return robot.find(u"productNameField"_s)->hasActiveFocus(); }, u"the name field to take the keyboard"_s);
    robot.type(u"Organic Pasta Sauce"_s);
    robot.step(u"the product's name typed"_s);
    robot.click(u"productNameAdd"_s);
    robot.waitUntil([&] { return robot.location() != u"/scan-barcode"_s; }, u"the scanner to close with the name"_s);
    expectBanner(robot, u"Added to shopping list: Organic Pasta Sauce"_s, u"the typed product on the shopping list"_s);
}

// A book's barcode: the banner, and the printed-cookbook screen in the scanner's place, which looks the
// book up; going back from it finds the add-recipe sheet as it was.
void scanBook(Robot &robot, ScannerStage &stage)
{
    startWithStarterRecipes(robot);
    const QString home = robot.location();
    openScanner(robot);
    robot.waitUntil([&] { return stage.scanner != nullptr; }, u"the camera to start"_s);
    stage.scanner->detectText(bookCode);
    robot.waitForLocation(u"/cookbooks/add-book?isbn="_s + bookCode);
    robot.waitUntil([&] { return robot.shows(u"bannerMessage"_s, u"That's a book barcode. Opening the cookbook scanner."_s); }, u"the book banner"_s);
    robot.find(u"isbnDetails"_s);
    robot.waitUntil(
        [&] { return robot.find(u"isbnTitleField"_s)->property("text").toString() == u"The Weeknight Kitchen"_s; }, u"the book's title from its lookup"_s);
    robot.step(u"the printed-cookbook screen with the book"_s);
    robot.click(u"isbnBack"_s);
    robot.waitForLocation(home);
    robot.find(u"linkField"_s);
    robot.step(u"back at the add-recipe sheet"_s);
}

Journey scannerJourney(const QString &name, bool camera, void (*walk)(Robot &, ScannerStage &))
{
    auto stage = std::make_shared<ScannerStage>();
    stage->camera = camera;
    return { .name = name,
        .inEveryLanguage = false,
        .walk = [stage, walk](Robot &robot) { walk(robot, *stage); },
        .seams = [stage](AppRoot::Seams &seams) { stage->fill(seams); } };
}

} // namespace

QList<Journey> scannerJourneys()
{
    return {
        scannerJourney(u"scan-product"_s, true, scanProduct),
        scannerJourney(u"scan-without-camera"_s, false, scanWithoutCamera),
        scannerJourney(u"scan-book"_s, true, scanBook),
    };
}

} // namespace bw::e2e
