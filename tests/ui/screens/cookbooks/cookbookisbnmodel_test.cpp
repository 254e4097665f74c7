/*
 * Follows CookbookIsbnModel from an ISBN, typed, scanned or given by the route, through the lookup
 * to a stored cookbook. The fixture here replaces the book service with a table of books and notes
 * each ISBN it is asked for. The model moves from Entry through LookingUp to Details and, after a
 * successful add, to Added; reset() brings it back to Entry. A second fixture adds a fake scanner
 * that tests feed with codes, and counts how often one is made and destroyed.
 */
#include "app/ui/screens/cookbooks/cookbookisbnmodel.h"

#include "tests/support/platform/fakebarcodescanner.h"
#include "tests/ui/screens/cookbooks/cookbookfixture.h"

#include <QSignalSpy>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The one book the fake service knows. Its ISBN is the 13-digit form of 0-306-40615-2: the old
// check digit is dropped, 978 goes in front, and the weighted sum 93 gives the new check digit 7.
BookInfo harborKitchen()
{
    return BookInfo { .isbn = u"9780306406157"_s,
        .title = u"Harbor Kitchen"_s,
        .authors = { u"A. Baker"_s, u"C. Dunn"_s },
        .publisher = u"Harbor Press"_s,
        .year = u"2004"_s,
        .pages = 312,
        .coverUrl = u"https://covers.example/harbor.jpg"_s };
}

class CookbookIsbnModelTest : public CookbookScreensTest
{
protected:
    // Reached through the services' lookup callback. The ISBN is noted before the search, so
    // failed lookups are counted too, and an unknown book gives nullopt.
    QCoro::Task<std::optional<BookInfo>> lookup(QString isbn) override
    {
        asked.append(isbn);
        co_return books.contains(isbn) ? std::optional(books.value(isbn)) : std::nullopt;
    }

    CookbookIsbnModel &open()
    {
        model = std::make_unique<CookbookIsbnModel>();
        model->setServices(&services());
        return *model;
    }
    // Details is reached for an unknown book as well, so this wait also suits tests that have
    // emptied the table.
    void lookUp(const QString &text)
    {
        model->lookup(text);
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->stage() == CookbookIsbnModel::Details; }));
    }
    // Ends on success and on failure alike; callers tell them apart by the stage or the banner.
    void addAndWait()
    {
        model->add();
        EXPECT_TRUE(QTest::qWaitFor([this] { return !model->adding(); }));
    }

    // Keyed by the 13-digit form. Tests clear it to make the book unknown.
    QHash<QString, BookInfo> books { { u"9780306406157"_s, harborKitchen() } };
    QStringList asked;
    std::unique_ptr<CookbookIsbnModel> model;
};

TEST_F(CookbookIsbnModelTest, RouteIsbnIsLookedUpAndAddedAsACookbook)
{
    CookbookIsbnModel &isbn = open();
    QSignalSpy stages(&isbn, &CookbookIsbnModel::stageChanged);
    isbn.start(u"0-306-40615-2"_s);
    EXPECT_EQ(isbn.isbnText(), u"0-306-40615-2"_s);
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::LookingUp);
    // The field keeps the text as given, hyphens included, while isbn() already holds the 13-digit
    // form that the service is asked for.
    EXPECT_EQ(isbn.isbn(), u"9780306406157"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isbn.stage() == CookbookIsbnModel::Details; }));

    EXPECT_EQ(asked, QStringList { u"9780306406157"_s });
    EXPECT_TRUE(isbn.bookFound());
    EXPECT_EQ(isbn.title(), u"Harbor Kitchen"_s);
    EXPECT_EQ(isbn.author(), u"A. Baker, C. Dunn"_s);
    EXPECT_EQ(isbn.pages(), 312);
    EXPECT_TRUE(isbn.canAdd());

    // The title was changed after the lookup, so the stored name must be the edited one, without
    // the spaces around it.
    isbn.setTitle(u"  Harbor Kitchen, 2nd  "_s);
    addAndWait();

    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Added);
    EXPECT_EQ(isbn.createdId(), u"cookbook_1718000000000"_s);
    const std::optional<Cookbook> stored = cookbook(u"cookbook_1718000000000"_s);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->name(), u"Harbor Kitchen, 2nd"_s);
    // One line each for the authors, the publisher with the year, and the ISBN. The ISBN line
    // matters later on: a cookbook is recognised as already added when its description holds it.
    EXPECT_EQ(stored->description(), u"By A. Baker, C. Dunn\nHarbor Press · 2004\nISBN 9780306406157"_s);
    EXPECT_EQ(stored->imagePath(), u"https://covers.example/harbor.jpg"_s);
    // Adding alone leaves the selection where it was; addRecipes() below is what moves it.
    EXPECT_EQ(selection->selectedId(), u"starter"_s);

    // "Add recipes from this book": selected before the sheet opens.
    isbn.addRecipes();
    ASSERT_EQ(importDialogs.size(), 1);
    EXPECT_EQ(importDialogs.first().first, u"cookbook_1718000000000"_s);
    EXPECT_EQ(importDialogs.first().second, u"cookbook_1718000000000"_s);
}

TEST_F(CookbookIsbnModelTest, BookAlreadyAddedOffersToOpenIt)
{
    addCookbook(u"trashed"_s, u"Old copy"_s, u"ISBN 9780306406157"_s);
    // A cookbook in the trash with the same ISBN must not count as already added, so the lookup
    // below finds none and the add goes through.
    run([](Executor &executor) { executor.execute(u"UPDATE cookbooks SET deleted_at = 1 WHERE id = 'trashed'"_s); });
    CookbookIsbnModel &isbn = open();
    lookUp(u"9780306406157"_s);
    EXPECT_EQ(isbn.existingCookbookId(), QString());
    addAndWait();

    isbn.reset();
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Entry);
    EXPECT_EQ(isbn.isbnText(), QString());
    EXPECT_EQ(isbn.title(), QString());
    EXPECT_EQ(isbn.createdId(), QString());

    // With the service knowing nothing, the title further down can come only from the library.
    books.clear();
    // The 10-digit form has to find the cookbook that was stored with the 13-digit one.
    lookUp(u"0306406152"_s);
    EXPECT_EQ(isbn.existingCookbookId(), u"cookbook_1718000000000"_s);
    // The found-nowhere book takes the existing cookbook's name.
    EXPECT_EQ(isbn.title(), u"Harbor Kitchen"_s);
    // There is a title, yet adding is barred, because the book is already in the library.
    EXPECT_FALSE(isbn.canAdd());

    QSignalSpy home(&isbn, &CookbookIsbnModel::homeRequested);
    isbn.openCookbook(isbn.existingCookbookId());
    EXPECT_EQ(selection->selectedId(), u"cookbook_1718000000000"_s);
    EXPECT_EQ(home.size(), 1);
}

TEST_F(CookbookIsbnModelTest, InvalidIsbnIsShownUnderTheFieldUntilTyping)
{
    CookbookIsbnModel &isbn = open();
    // The last digit is 3 where the valid number ends in 2. Weighted from 10 down to 1 the digits
    // then sum to 133 instead of 132, which is no multiple of 11.
    isbn.setIsbnText(u"0-306-40615-3"_s);
    isbn.lookup(isbn.isbnText());
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Entry);
    EXPECT_EQ(isbn.error(), u"That doesn't look like a valid ISBN. Check the 10 or 13 digits and try again."_s);
    EXPECT_TRUE(asked.isEmpty());
    // The text is still incomplete, but any typing takes the message away; it is checked again at
    // the next lookup.
    isbn.setIsbnText(u"0-306-40615-"_s);
    EXPECT_EQ(isbn.error(), QString());
}

TEST_F(CookbookIsbnModelTest, BookFoundNowhereIsAddedFromWhatIsTyped)
{
    books.clear();
    CookbookIsbnModel &isbn = open();
    lookUp(u"0306406152"_s);
    EXPECT_FALSE(isbn.bookFound());
    EXPECT_EQ(isbn.title(), QString());
    // Without a title there is nothing to name the cookbook after, so adding waits until one is
    // typed.
    EXPECT_FALSE(isbn.canAdd());

    isbn.setTitle(u"Harbor Kitchen"_s);
    // The blank name between the commas is dropped, and the rest is joined again as "A. Baker, C.
    // Dunn".
    isbn.setAuthor(u"A. Baker, , C. Dunn "_s);
    EXPECT_TRUE(isbn.canAdd());
    addAndWait();

    const std::optional<Cookbook> stored = cookbook(u"cookbook_1718000000000"_s);
    ASSERT_TRUE(stored.has_value());
    // With neither publisher nor year known, their line is left out instead of being stored empty.
    EXPECT_EQ(stored->description(), u"By A. Baker, C. Dunn\nISBN 9780306406157"_s);
    EXPECT_EQ(stored->imagePath(), std::nullopt);
}

TEST_F(CookbookIsbnModelTest, FailingInsertStaysInTheDetails)
{
    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER refuse BEFORE INSERT ON cookbooks BEGIN SELECT RAISE(ABORT, 'read-only library'); END"_s);
    });
    CookbookIsbnModel &isbn = open();
    lookUp(u"0306406152"_s);
    addAndWait();
    // The book stays on show after the failure, and canAdd() is true again, so the user can retry
    // without a new lookup.
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Details);
    EXPECT_TRUE(banner().startsWith(u"Something went wrong: "_s)) << banner().toStdString();
    EXPECT_TRUE(banner().contains(u"read-only library"_s));
    EXPECT_TRUE(isbn.canAdd());
}

TEST_F(CookbookIsbnModelTest, LookupEndingAfterTheScreenClosedChangesNothing)
{
    CookbookIsbnModel &isbn = open();
    isbn.lookup(u"0306406152"_s);
    // Destroys the model while its lookup may still be under way. settle() then lets the rest run,
    // which must neither touch the dead model nor store a cookbook.
    model.reset();
    settle();
    EXPECT_EQ(cookbooks().size(), 1);
}

TEST_F(CookbookIsbnModelTest, AnEmptyRouteIsbnWaitsInTheEntryStage)
{
    CookbookIsbnModel &isbn = open();
    isbn.prefill(QString());
    isbn.start(QString());
    // Gives a lookup started by mistake the time to reach the service, so that the empty list
    // below means something.
    settle();
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Entry);
    EXPECT_EQ(isbn.isbnText(), QString());
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(CookbookIsbnModelTest, WithoutACameraThereIsNothingToScan)
{
    CookbookIsbnModel &isbn = open();
    // The fixture's makeScanner is left unset here, and the model takes that as having no camera.
    EXPECT_FALSE(isbn.canScan());
    isbn.startScanning();
    EXPECT_FALSE(isbn.scanning());
}

// Having a maker is enough for canScan(). Whether there really is a camera shows when scanning
// starts and the maker returns null, and the model must then not claim to be scanning.
TEST_F(CookbookIsbnModelTest, AMakerThatFindsNoCameraLeavesTheScreenWithoutOne)
{
    int made = 0;
    makeScanner = [&]() -> std::unique_ptr<BarcodeScanner> {
        ++made;
        return nullptr;
    };
    CookbookIsbnModel &isbn = open();
    EXPECT_TRUE(isbn.canScan());
    isbn.startScanning();
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(isbn.scanning());
}

// Adds a maker of fake scanners. The model owns the scanner it gets, and the fixture keeps a plain
// pointer for sending it codes and failures.
class CookbookIsbnScanningTest : public CookbookIsbnModelTest
{
protected:
    // The maker has to be in place before a test calls open(), because the services are built
    // there.
    void SetUp() override
    {
        CookbookIsbnModelTest::SetUp();
        makeScanner = [this]() -> std::unique_ptr<BarcodeScanner> {
            auto made = std::make_unique<FakeBarcodeScanner>();
            made->onDestroyed = [this] {
                ++destroyed;
                if (onScannerDestroyed) {
                    onScannerDestroyed();
                }
            };
            // Taken before ownership moves to the model. It dangles once the model lets the
            // scanner go, until the maker is called again.
            scanner = made.get();
            ++scannersMade;
            return made;
        };
    }

    FakeBarcodeScanner *scanner = nullptr;
    int scannersMade = 0;
    int destroyed = 0;
    // Lets a test look at the model at the moment its scanner is destroyed; empty unless a test
    // sets it.
    std::function<void()> onScannerDestroyed;
};

TEST_F(CookbookIsbnScanningTest, TheScannerReadsLooksUpRestartsAndGoesFirst)
{
    QStringList disposal;
    CookbookIsbnModel &isbn = open();
    // Runs while the model is being destroyed, so reading the field here works only if the scanner
    // goes before the text does.
    onScannerDestroyed = [&] {
        // The fields are still there while the camera goes.
        disposal.append(u"scanner:"_s + isbn.isbnText());
    };
    EXPECT_TRUE(isbn.canScan());
    isbn.startScanning();
    ASSERT_NE(scanner, nullptr);
    EXPECT_TRUE(isbn.scanning());
    EXPECT_EQ(scanner->starts(), 1);
    isbn.toggleTorch();
    EXPECT_TRUE(scanner->torch());
    EXPECT_TRUE(isbn.torch());

    // Only a frame's first code counts.
    scanner->detect({ { .text = u"9780306406157"_s, .format = u"EAN-13"_s }, { .text = u"https://example.com"_s, .format = u"QRCode"_s } });
    // A valid ISBN stops the camera at once, before the lookup has ended.
    EXPECT_EQ(scanner->stops(), 1);
    EXPECT_EQ(isbn.isbnText(), u"9780306406157"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isbn.stage() == CookbookIsbnModel::Details; }));
    EXPECT_EQ(asked, QStringList { u"9780306406157"_s });
    // Frames decoded before the camera stopped change nothing once the book is being handled.
    scanner->detectText(u"9780141031378"_s);
    EXPECT_EQ(isbn.isbnText(), u"9780306406157"_s);

    isbn.reset();
    // reset() starts the scanner it already has: a second start, but still one scanner made.
    EXPECT_EQ(scanner->starts(), 2);
    EXPECT_EQ(scannersMade, 1);
    isbn.setIsbnText(u"123"_s);
    // Destroyed inside the test and not by the fixture, since the callback writes to a local list
    // that must still exist.
    model.reset();
    EXPECT_EQ(disposal, QStringList { u"scanner:123"_s });
}

TEST_F(CookbookIsbnScanningTest, TheVideoOutputReachesTheScannerWhenEitherComesFirst)
{
    CookbookIsbnModel &isbn = open();
    QObject first;
    QObject second;
    QSignalSpy outputs(&isbn, &CookbookIsbnModel::videoOutputChanged);
    // No scanner exists yet, so the model has to remember the output and pass it on when scanning
    // starts.
    isbn.setVideoOutput(&first);
    isbn.startScanning();
    ASSERT_NE(scanner, nullptr);
    EXPECT_EQ(scanner->videoOutput(), &first);
    isbn.setVideoOutput(&second);
    EXPECT_EQ(scanner->videoOutput(), &second);
    // Null must reach the scanner too, so that it does not go on holding an output that has been
    // taken away.
    isbn.setVideoOutput(nullptr);
    EXPECT_EQ(scanner->videoOutput(), nullptr);
    EXPECT_EQ(outputs.size(), 3);
}

TEST_F(CookbookIsbnScanningTest, ACodeThatIsNoIsbnIsSaidOnceAndTheCameraGoesOn)
{
    CookbookIsbnModel &isbn = open();
    isbn.startScanning();
    ASSERT_NE(scanner, nullptr);
    QSignalSpy errors(&isbn, &CookbookIsbnModel::errorChanged);
    // A well-formed EAN-13, but it begins with neither 978 nor 979, so it belongs to some other
    // product and not to a book.
    scanner->detect({ { .text = u"4006381333931"_s, .format = u"EAN-13"_s } });
    EXPECT_EQ(isbn.error(), u"That doesn't look like a valid ISBN. Check the 10 or 13 digits and try again."_s);
    EXPECT_EQ(isbn.isbnText(), QString());
    // Typing clears the error; the same product code, still in the picture, does not bring it back.
    isbn.setIsbnText(u"97803"_s);
    scanner->detect({ { .text = u"4006381333931"_s, .format = u"EAN-13"_s } });
    EXPECT_EQ(isbn.error(), QString());
    // One change for the message appearing and one for typing clearing it. The repeated code adds
    // none.
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(scanner->stops(), 0);
    EXPECT_EQ(isbn.stage(), CookbookIsbnModel::Entry);
    EXPECT_TRUE(asked.isEmpty());

    // A different code is still accepted after the refused one, without starting the camera again.
    scanner->detectText(u"9780306406157"_s);
    EXPECT_EQ(isbn.isbnText(), u"9780306406157"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return isbn.stage() == CookbookIsbnModel::Details; }));
}

TEST_F(CookbookIsbnScanningTest, AFailedCameraIsLetGoAndCanBeStartedAgain)
{
    CookbookIsbnModel &isbn = open();
    isbn.startScanning();
    ASSERT_NE(scanner, nullptr);
    scanner->setHasTorch(true);
    EXPECT_TRUE(isbn.hasTorch());
    isbn.toggleTorch();
    // Attached after the torch calls, so it counts only the changes that the failure causes.
    QSignalSpy changes(&isbn, &CookbookIsbnModel::scannerChanged);

    scanner->fail(u"Camera is in use"_s);
    EXPECT_FALSE(isbn.scanning());
    EXPECT_TRUE(isbn.cameraFailed());
    EXPECT_FALSE(isbn.hasTorch());
    EXPECT_FALSE(isbn.torch());
    // The failure changes several values, but they are announced together in a single signal.
    EXPECT_EQ(changes.size(), 1);
    // Let go once its own call has returned.
    EXPECT_EQ(destroyed, 0);
    // The scanner's pointer must not be used from here until startScanning() has made a new one.
    EXPECT_TRUE(QTest::qWaitFor([&] { return destroyed == 1; }));

    isbn.startScanning();
    EXPECT_EQ(scannersMade, 2);
    EXPECT_TRUE(isbn.scanning());
    EXPECT_FALSE(isbn.cameraFailed());
    // The pointer now names the second scanner, which has been started once itself.
    EXPECT_EQ(scanner->starts(), 1);
}

TEST(CookbookIsbnAuthorsTest, SplitsAtCommasAndDropsEmptyNames)
{
    // The text splits into three parts, of which the blank middle one is dropped. The extra
    // parentheses around the expected list are needed because braces do not keep the preprocessor
    // from splitting macro arguments at commas.
    EXPECT_EQ(CookbookIsbnModel::authorsOf(u"A. Baker, , C. Dunn "_s), (QStringList { u"A. Baker"_s, u"C. Dunn"_s }));
    EXPECT_EQ(CookbookIsbnModel::authorsOf(u" , "_s), QStringList());
}

} // namespace
} // namespace bw::test
