/*
 * Checks the photo routes of the fake backend through its HTTP client: what an upload stores and
 * under which path, how scripted refusals are used up, which bodies are refused and what deleting
 * an account removes. Uploads go in through the upload() helpers, and the tests then compare both
 * the answer and the state seen through backend.images(). Each test has its own backend, so counts
 * start at zero.
 */
#include "tests/support/fakebackend/imageroutes.h"

#include "app/services/http/httpclient.h"
#include "app/services/imageservice/photoreference.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// Holds two accounts with a token each, so a test can show that what happens to one leaves the
// other alone.
class ImageRoutesTest : public ::testing::Test
{
protected:
    ImageRoutesTest()
    {
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        backend.addAccount({ .id = u"u2"_s, .email = u"bob@example.org"_s });
        tokens.insert(u"u1"_s, backend.issueToken(u"u1"_s));
        tokens.insert(u"u2"_s, backend.issueToken(u"u2"_s));
    }

    // An empty userId leaves out the Authorization header and std::nullopt sends an empty body,
    // which gives the tests their incomplete requests.
    http::Response upload(const QString &userId, const std::optional<Json> &body)
    {
        http::Request request;
        request.method = "POST";
        request.url = backend.url(u"/v1/images/upload");
        request.headers.append({ "Content-Type"_ba, "application/json"_ba });
        if (!userId.isEmpty()) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + tokens.value(userId).toUtf8() });
        }
        request.body = body ? toJsonBytes(*body) : QByteArray();
        request.deadline = 5s;
        return QCoro::waitFor(client->send(request));
    }

    http::Response upload(const QString &userId, const QByteArray &bytes)
    {
        // The well-formed upload: the raw bytes are encoded here and decoded again by the route,
        // so a test can compare them unchanged.
        return upload(userId, Json { { "base64", jsonString(QString::fromLatin1(bytes.toBase64())) }, { "contentType", "image/jpeg" } });
    }

    static Json bodyOf(const http::Response &response)
    {
        // An answer that does not parse as JSON becomes a null Json here.
        return parseJson(QByteArrayView(response.body)).value.value_or(Json());
    }

    FakeBackend backend;
    // Needs backend, so it is declared after it and destroyed before it.
    std::unique_ptr<http::HttpClient> client = backend.client();
    QHash<QString, QString> tokens;
};

TEST_F(ImageRoutesTest, AnUploadKeepsItsBytesUnderANewServerPathOfTheAccount)
{
    const http::Response first = upload(u"u1"_s, "\xFF\xD8 first"_ba);
    // Sent twice on purpose: the name comes from a counter and the account, not from the bytes, so
    // equal photos must get different paths.
    const http::Response again = upload(u"u1"_s, "\xFF\xD8 first"_ba);
    const http::Response other = upload(u"u2"_s, "\xFF\xD8 other"_ba);
    ASSERT_EQ(first.status, 200);
    ASSERT_EQ(again.status, 200);
    ASSERT_EQ(other.status, 200);

    const QString path = toQString(bodyOf(first)["path"]);
    // The image service takes only a server photo path with a safe form, and an address with it.
    EXPECT_TRUE(images::isServerPath(path)) << path.toStdString();
    EXPECT_TRUE(images::safeImagePathForUrl(path));
    EXPECT_TRUE(toQString(bodyOf(first)["url"]).startsWith(u"https://"));
    // The same bytes again are another photo.
    EXPECT_NE(toQString(bodyOf(again)["path"]), path);

    const std::optional<StoredImage> stored = backend.images().image(path);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bytes, "\xFF\xD8 first"_ba);
    EXPECT_EQ(stored->userId, u"u1"_s);
    EXPECT_EQ(stored->contentType, u"image/jpeg"_s);
    // The order counts here: pathsOf() lists the older upload first.
    EXPECT_EQ(backend.images().pathsOf(u"u1"_s), (QStringList { path, toQString(bodyOf(again)["path"]) }));
    EXPECT_EQ(backend.images().uploadCount(), 3);
}

TEST_F(ImageRoutesTest, AScriptedRefusalAnswersTheAccountsNextUploadsAndStoresNothing)
{
    // Scripts one refusal, the default count, for u1 alone.
    backend.images().refuseForDailyLimit(u"u1"_s);

    const http::Response refused = upload(u"u1"_s, "a"_ba);
    EXPECT_EQ(refused.status, 429);
    // The image service reads the code; the backend's other clients read the error.
    EXPECT_EQ(toQString(bodyOf(refused)["code"]), u"daily_upload_limit"_s);
    EXPECT_EQ(toQString(bodyOf(refused)["error"]), u"daily_upload_limit"_s);
    // Another account is not held back, and the refusal was for one upload.
    EXPECT_EQ(upload(u"u2"_s, "b"_ba).status, 200);
    EXPECT_EQ(upload(u"u1"_s, "c"_ba).status, 200);
    // "b" and "c" are stored; "a" met the refusal.
    EXPECT_EQ(backend.images().uploadCount(), 2);

    // An empty id matches any account and a negative count never runs out, so both accounts are
    // refused until clearRefusals().
    backend.images().refuseUploads({}, 500, u"storage_down"_s, -1);
    EXPECT_EQ(upload(u"u1"_s, "d"_ba).status, 500);
    EXPECT_EQ(upload(u"u2"_s, "e"_ba).status, 500);
    backend.images().clearRefusals();
    EXPECT_EQ(upload(u"u2"_s, "f"_ba).status, 200);
}

TEST_F(ImageRoutesTest, AnUploadWithoutAnAccountOrWithoutPhotoBytesIsRefused)
{
    // Without a token the answer is 401, as the route is registered for accounts only. The cases
    // below carry a token and so reach the handler's own 400 checks.
    EXPECT_EQ(upload(QString(), "a"_ba).status, 401);
    // The last two cases reach the 400 in different ways: "%%%" fails to decode, while an empty
    // text decodes to no bytes.
    const struct
    {
        const char *what;
        std::optional<Json> body;
    } cases[] = {
        { "no body", std::nullopt },
        { "not an object", Json::array() },
        { "no base64", Json { { "contentType", "image/jpeg" } } },
        { "base64 a number", Json { { "base64", 12 } } },
        { "not base64", Json { { "base64", "%%%" } } },
        { "nothing encoded", Json { { "base64", "" } } },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(upload(u"u1"_s, c.body).status, 400) << c.what;
    }
    EXPECT_EQ(backend.images().uploadCount(), 0);
}

TEST_F(ImageRoutesTest, ADeletedAccountsPhotosAreForgotten)
{
    // The photo of u2 must be the one path left after u1 is deleted.
    const QString kept = toQString(bodyOf(upload(u"u2"_s, "b"_ba))["path"]);
    const QString gone = toQString(bodyOf(upload(u"u1"_s, "a"_ba))["path"]);
    backend.deleteAccount(u"u1"_s);

    // The photo and its entry in the path order are kept separately, so both are checked.
    EXPECT_FALSE(backend.images().image(gone));
    EXPECT_EQ(backend.images().paths(), QStringList { kept });
}

TEST_F(ImageRoutesTest, AnAccountPictureIsServedWithoutATokenAtItsPublicAddress)
{
    const QString path = toQString(bodyOf(upload(u"u1"_s, "picture bytes"_ba))["path"]);
    // No Authorization header is added, so the answer cannot rest on an account's token.
    const auto get = [this](const QString &target) {
        http::Request request;
        request.method = "GET";
        request.url = backend.url(target);
        request.deadline = 5s;
        return QCoro::waitFor(client->send(request));
    };

    const http::Response served = get(u"/v1/web/avatar/"_s + path);
    EXPECT_EQ(served.status, 200);
    EXPECT_EQ(served.body, "picture bytes"_ba);
    EXPECT_EQ(get(u"/v1/web/avatar/u1/none.jpg"_s).status, 404);
    EXPECT_EQ(backend.images().avatarDownloadCount(), 1);
}

} // namespace
} // namespace bw::test
