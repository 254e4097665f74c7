/*
 * Checks where a recipe's photo may come from and which files end up in the photo folder. A photo
 * arrives as a local path, as base64 text or as a link, and storeImage answers with the stored
 * path or with null when it is refused. The fixture runs that coroutine to its end in temporary
 * test folders, and the download tests add a local HTTP server. The pictures are only a correct
 * beginning plus filler, because the checks look at the first bytes and the size.
 */
#include "app/services/import/saver/importedrecipesaver.h"

#include "app/services/http/httpclient.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using test::LocalHttpServer;
using test::Response;

// Builds data that passes for a picture without being one that could be shown. The size is the
// total, including the leading bytes.
QByteArray pictureBytes(QByteArrayView magic, qsizetype size)
{
    QByteArray bytes = magic.toByteArray();
    bytes.append(QByteArray(size - bytes.size(), '\x01'));
    return bytes;
}

const QByteArray jpeg = pictureBytes("\xFF\xD8\xFF\xE0", 4096);
const QByteArray png = pictureBytes("\x89PNG\r\n\x1A\n", 1024);

class ImportPhotosTest : public ::testing::Test
{
protected:
    // Must stay the first member: the two paths below are initialised from it, and members are
    // initialised in the order they are declared.
    test::TestFolders folders;
    QString documents = folders.folders().documents;
    QString temporary = folders.folders().temporary;

    // Blocks until the coroutine has finished, running the event loop meanwhile so that a download
    // can proceed. Without a client storeImage uses the program's own, and without a temporary
    // folder only pictures in the documents folder are accepted.
    std::optional<QString> store(const ImportedRecipe &recipe, http::HttpClient *client = nullptr, std::optional<QString> temporaryFolder = std::nullopt)
    {
        return QCoro::waitFor(ImportedRecipeSaver::storeImage(recipe, client, documents, std::move(temporaryFolder)));
    }

    static ImportedRecipe withPhoto(ImportedRecipeDetails details)
    {
        return ImportedRecipe(u"Tart"_s, {}, {}, std::move(details));
    }

    QString writeFile(const QString &path, const QByteArray &bytes)
    {
        // Opening a file for writing does not create its folders, so they are made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // ASSERT_TRUE returns without a value and therefore cannot be used in a function that
        // returns one.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QStringList storedFiles()
    {
        // Lists files only, not subfolders. A photo folder that was never created also gives an
        // empty list.
        return QDir(ImportedRecipeSaver::photoFolder(documents)).entryList(QDir::Files);
    }
};

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives empty bytes, which differ from the pictures used here, so the
    // comparison fails as it should.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImportPictureKinds, AreToldByTheirFirstBytes)
{
    // A container's first four bytes are not enough: RIFF can hold WEBP or WAVE, and "ftyp" needs
    // a picture brand after it. For "BM" the four bytes from offset 6 must be zero; the refused
    // row has a 1 at offset 7. Rows with zero bytes give their length, as the text would otherwise
    // end at the first one. The literals are split after \x1C because the "f" that follows would
    // be read as another hex digit.
    const QList<std::pair<QByteArray, std::optional<QString>>> cases = {
        { QByteArray("\xFF\xD8\xFF\xDB"), u".jpg"_s },
        { QByteArray("\x89PNG"), u".png"_s },
        { QByteArray("GIF89a"), u".gif"_s },
        { QByteArray("RIFF\0\0\0\0WEBPVP8 ", 16), u".webp"_s },
        { QByteArray("RIFF\0\0\0\0WAVEfmt ", 16), std::nullopt },
        { QByteArray("BM\x10\x00\x00\x00\0\0\0\0", 10), u".bmp"_s },
        { QByteArray("BM\x10\x00\x00\x00\0\1\0\0", 10), std::nullopt },
        { QByteArray("\0\0\0\x1C"
                     "ftypavif",
              12),
            u".avif"_s },
        { QByteArray("\0\0\0\x1C"
                     "ftypmif1",
              12),
            u".heic"_s },
        { QByteArray("\0\0\0\x1C"
                     "ftypisom",
              12),
            std::nullopt },
        { QByteArray("<html>"), std::nullopt },
    };
    for (const auto &[bytes, extension] : cases) {
        EXPECT_EQ(ImportedRecipeSaver::imageExtension(bytes), extension) << bytes.toHex().toStdString();
    }
}

TEST_F(ImportPhotosTest, InlineDataOfAPictureIsStoredUnderANewName)
{
    const std::optional<QString> stored = store(withPhoto({ .imageData = u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64()) }));
    ASSERT_TRUE(stored);
    // The photo folder of every recipe photo, which the repair of moved photo paths searches.
    const QString expected = documents + u"/images/img_"_s;
    EXPECT_TRUE(stored->startsWith(expected));
    // The name is a random UUID of version 4, so a new photo does not overwrite an older one.
    EXPECT_TRUE(QRegularExpression(u"^img_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\\.png$"_s)
                    .match(QFileInfo(*stored).fileName())
                    .hasMatch());
    EXPECT_EQ(fileBytes(*stored), png);

    // The URL-safe alphabet without padding and with line breaks is the same picture.
    QString urlSafe = QString::fromLatin1(jpeg.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The inserted break and spaces stand for wrapped text; they have to be removed before a
    // strict decoder sees them. This input also lacks the "data:" prefix, which is optional.
    urlSafe.insert(100, u"\n  "_s);
    const std::optional<QString> fromUrlSafe = store(withPhoto({ .imageData = urlSafe }));
    ASSERT_TRUE(fromUrlSafe);
    EXPECT_EQ(fileBytes(*fromUrlSafe), jpeg);
}

TEST_F(ImportPhotosTest, SmallUnknownOrUndecodableDataGivesNoPhoto)
{
    // The first has a PNG beginning but only 800 bytes, while the 1024 of the png constant are
    // enough. The second is large enough but is a WAVE file. Its length of 12 is given because the
    // view would otherwise stop at the first zero byte.
    for (const QByteArray &bytes : { pictureBytes("\x89PNG", 800), pictureBytes(QByteArrayView("RIFF\0\0\0\0WAVE", 12), 2048) }) {
        EXPECT_EQ(store(withPhoto({ .imageData = QString::fromLatin1(bytes.toBase64()) })), std::nullopt);
    }
    EXPECT_EQ(store(withPhoto({ .imageData = u"data:image/png;base64,!!!not base64!!!"_s })), std::nullopt);
    EXPECT_TRUE(storedFiles().isEmpty());
}

TEST_F(ImportPhotosTest, ADocumentsPictureStaysWhileATemporaryOneIsCopied)
{
    const QString own = writeFile(documents + u"/pictures/tart.JPG"_s, jpeg);
    // A picture that already lies in the documents folder is used in place, so the same path comes
    // back, even with its extension in capitals.
    EXPECT_EQ(store(withPhoto({ .imagePath = own })), own);

    const QString unpacked = writeFile(temporary + u"/import_photos/1/tart.JPG"_s, jpeg);
    // The unpacked file is copied so that the recipe does not depend on a temporary folder. The
    // copy's extension is ".jpg", not the ".JPG" of the source.
    const std::optional<QString> copied = store(withPhoto({ .imagePath = unpacked }), nullptr, temporary + u"/import_photos/1"_s);
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->endsWith(u".jpg"_s));
    EXPECT_TRUE(copied->startsWith(ImportedRecipeSaver::photoFolder(documents)));
    EXPECT_EQ(fileBytes(*copied), jpeg);
}

TEST_F(ImportPhotosTest, OnlyPicturesInsideTheTwoFoldersAreTaken)
{
    // A text file, a picture outside both folders and the database itself never become a photo;
    // the inline data comes next.
    const QString text = writeFile(documents + u"/notes.jpg"_s, QByteArray(4096, 'a'));
    const QString outside = writeFile(folders.path(u"elsewhere/tart.jpg"_s), jpeg);
    // As text this path begins with the documents folder, but its two steps up from "images" lead
    // out of it. Comparing the beginning of the raw path would let it through.
    const QString escaping = documents + u"/images/../../elsewhere/tart.jpg"_s;
    for (const QString &path : QStringList { text, outside, escaping, documents + u"/missing.jpg"_s }) {
        EXPECT_EQ(store(withPhoto({ .imagePath = path })), std::nullopt) << path.toStdString();
    }
    const std::optional<QString> fallback = store(withPhoto({ .imageData = QString::fromLatin1(png.toBase64()), .imagePath = text }));
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(fallback->endsWith(u".png"_s));
    EXPECT_EQ(ImportedRecipeSaver::copyImage(outside, documents), std::nullopt);
    EXPECT_EQ(ImportedRecipeSaver::copyImage(text, documents), std::nullopt);
    const std::optional<QString> copy = ImportedRecipeSaver::copyImage(writeFile(documents + u"/cam/a.png"_s, png), documents);
    ASSERT_TRUE(copy);
    EXPECT_EQ(fileBytes(*copy), png);
}

TEST_F(ImportPhotosTest, DiscardDeletesOnlyInsideThePhotoFolder)
{
    const QString inside = writeFile(ImportedRecipeSaver::photoFolder(documents) + u"/img_1.jpg"_s, jpeg);
    const QString keep = writeFile(documents + u"/keep.jpg"_s, jpeg);
    const QString old = writeFile(documents + u"/images_old/img_2.jpg"_s, jpeg);
    // The photo folder is the editor's too: its photos and the step photos below stay.
    const QString edited = writeFile(documents + u"/images/recipe_r1_1718000000000.jpg"_s, jpeg);
    const QString step = writeFile(documents + u"/images/steps/img_3.jpg"_s, jpeg);
    // A file goes only if it lies directly in the photo folder and has an import name. The edited
    // photo fails on its name, the step photo on its subfolder, and "images_old" merely starts
    // with the same letters. The null entry and the missing file are passed over without stopping
    // the rest.
    ImportedRecipeSaver::discardImages(
        { inside, std::nullopt, documents + u"/images/../keep.jpg"_s, old, edited, step, documents + u"/images/none.jpg"_s }, documents);
    EXPECT_FALSE(QFile::exists(inside));
    for (const QString &survivor : { keep, old, edited, step }) {
        EXPECT_TRUE(QFile::exists(survivor)) << survivor.toStdString();
    }
}

TEST_F(ImportPhotosTest, StepPhotosComeOnePerStepRow)
{
    ImportedRecipeDetails details;
    details.stepRows = QList<ImportedStep> { { .instruction = u"a"_s, .imageBase64 = QString::fromLatin1(jpeg.toBase64()) },
        { .instruction = u"b"_s },
        { .instruction = u"c"_s, .imageBase64 = u"  "_s } };
    // The result has one entry per step row, null where there is no picture. Leaving those out
    // would shift later photos to the wrong steps, since a save pairs paths and steps by index.
    const QList<std::optional<QString>> paths = ImportedRecipeSaver::storeStepImages(withPhoto(details), documents);
    ASSERT_EQ(paths.size(), 3);
    EXPECT_TRUE(paths[0]);
    EXPECT_EQ(paths[1], std::nullopt);
    EXPECT_EQ(paths[2], std::nullopt);
    EXPECT_TRUE(ImportedRecipeSaver::storeStepImages(withPhoto({}), documents).isEmpty());
}

class ImportDownloadTest : public ImportPhotosTest
{
protected:
    // Declared before the client, which is built from it. Members are destroyed in reverse order,
    // so the client goes before the server it talks to.
    LocalHttpServer server;
    std::unique_ptr<http::HttpClient> client = test::clientFor(server);

    std::optional<QString> download(QStringView path)
    {
        return store(withPhoto({ .imageUrl = server.url(path).toString() }), client.get());
    }
};

TEST_F(ImportDownloadTest, APictureIsStoredWithTheRequestsHeaders)
{
    server.route("GET", u"/tart.jpg", Response(200).withBody(jpeg, "image/jpeg"));
    const std::optional<QString> stored = download(u"/tart.jpg");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->endsWith(u".jpg"_s));
    EXPECT_EQ(fileBytes(*stored), jpeg);
    // Stops the test here if nothing was received, because first() must not be called on an empty
    // list.
    ASSERT_EQ(server.requestCount(), 1);
    const test::RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15");
    EXPECT_EQ(request.header("Accept"), "image/*,*/*;q=0.8");
}

TEST_F(ImportDownloadTest, PagesSmallBodiesFailuresAndOversizedAnswersGiveNoPhoto)
{
    // Each route breaks one rule. "/page" and "/gone" carry the bytes of an accepted picture but
    // fail on content type and status, "/small" has 800 bytes, and "/huge" is one byte over 25
    // MiB.
    server.route("GET", u"/page", Response(200).withBody(jpeg, "text/html; charset=utf-8"));
    server.route("GET", u"/small", Response(200).withBody(pictureBytes("\xFF\xD8\xFF", 800), "image/jpeg"));
    server.route("GET", u"/gone", Response(404).withBody(jpeg, "image/jpeg"));
    server.route("GET", u"/huge", Response::generated(25 * 1024 * 1024 + 1, "image/jpeg"));
    for (const QStringView path : { u"/page", u"/small", u"/gone", u"/huge" }) {
        EXPECT_EQ(download(path), std::nullopt) << path.toString().toStdString();
    }
    EXPECT_TRUE(storedFiles().isEmpty());
    EXPECT_EQ(store(withPhoto({ .imageUrl = u"ftp://example.com/a.jpg"_s }), client.get()), std::nullopt);
}

TEST_F(ImportDownloadTest, TheProgramsGuardSendsNothingToThisMachine)
{
    server.route("GET", u"/tart.jpg", Response(200).withBody(jpeg, "image/jpeg"));
    const QString port = QString::number(server.port());
    for (const QString &link : QStringList { u"http://127.0.0.1:"_s + port + u"/tart.jpg"_s, u"http://localhost:"_s + port + u"/tart.jpg"_s }) {
        // No client is passed, so the program's own rules apply. The server would answer with a
        // good picture, so a null result can only come from the refusal, and the request count of
        // 0 shows that no request arrived.
        EXPECT_EQ(store(withPhoto({ .imageUrl = link })), std::nullopt);
    }
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ImportDownloadTest, ARedirectToAPrivateAddressGivesNoPhoto)
{
    // This client resolves the name to a private address from its own table, so no real lookup
    // takes place.
    std::unique_ptr<http::HttpClient> named = test::clientFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
    server.route("GET", u"/moved", Response::redirect(302, QUrl(u"http://lan.example/tart.jpg"_s)));
    EXPECT_EQ(store(withPhoto({ .imageUrl = server.url(u"/moved").toString() }), named.get()), std::nullopt);
    // The one request is the redirect itself. The first address was allowed, so the check has to
    // be made again for the redirect's target.
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
} // namespace bw
