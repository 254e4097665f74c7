/*
 * Fetches a photo in two requests: the first, with the account's token, returns a signed address,
 * and the second reads the bytes from it with no token. Both tests go through get() and place
 * their photos with putImage(), so they do not depend on the upload route.
 */
#include "tests/support/fakebackend/imageroutes.h"

#include "app/services/http/httpclient.h"
#include "app/utils/json.h"
#include "tests/support/fakebackend/fakebackend.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::test {
namespace {

// The way back of a photo: its signed address asked with the account's token, then the bytes fetched
// from that address without one.
class ImageDownloadRoutesTest : public ::testing::Test
{
protected:
    // Runs anew for each test, so the download counts checked below start at zero.
    ImageDownloadRoutesTest()
    {
        backend.addAccount({ .id = u"u1"_s, .email = u"ann@example.org"_s });
        token = backend.issueToken(u"u1"_s);
        backend.images().putImage(u"u1"_s, u"u1/cover.jpg"_s, "\xFF\xD8 cover"_ba);
    }

    http::Response get(const QUrl &url, bool withToken)
    {
        http::Request request;
        request.method = "GET";
        request.url = url;
        if (withToken) {
            request.headers.append({ "Authorization"_ba, "Bearer "_ba + token.toUtf8() });
        }
        request.deadline = 5s;
        // Blocks the test, with an event loop running, until the answer is there.
        return QCoro::waitFor(client->send(request));
    }

    FakeBackend backend;
    // Made from backend and so declared after it; members are destroyed in reverse order, which
    // lets the client go first.
    std::unique_ptr<http::HttpClient> client = backend.client();
    QString token;
};

TEST_F(ImageDownloadRoutesTest, ASignedAddressServesThePhotosBytesWithoutAToken)
{
    const http::Response answer = get(backend.url(u"/v1/images/u1/cover.jpg"), true);
    ASSERT_EQ(answer.status, 200);
    const QString address = toQString(parseJson(QByteArrayView(answer.body)).value.value_or(Json())["url"]);
    EXPECT_TRUE(address.startsWith(backend.baseUrl() + u"/"_s)) << address.toStdString();
    EXPECT_TRUE(address.startsWith(u"https://"));
    // signedUrl() must build the very address the route answers, since the other test takes its
    // signed addresses from it.
    EXPECT_EQ(address, backend.images().signedUrl(u"u1/cover.jpg"_s));

    const http::Response bytes = get(QUrl(address), false);
    EXPECT_EQ(bytes.status, 200);
    EXPECT_EQ(bytes.body, "\xFF\xD8 cover"_ba);
    EXPECT_EQ(backend.images().downloadCount(), 1);
}

TEST_F(ImageDownloadRoutesTest, AnAddressIsRefusedWithoutAnAccountAPhotoOrItsSignature)
{
    backend.images().putImage(u"u1"_s, u"u1/other.jpg"_s, "other"_ba);
    // The signature of one photo put on another's path.
    QString forged = backend.images().signedUrl(u"u1/cover.jpg"_s);
    // other.jpg exists, so a 403 for this address can only come from the signature, which was made
    // for cover.jpg.
    forged.replace(u"cover.jpg"_s, u"other.jpg"_s);

    const struct
    {
        const char *what;
        QUrl url;
        bool withToken;
        int status;
    } cases[] = {
        { "address without the token", backend.url(u"/v1/images/u1/cover.jpg"), false, 401 },
        { "address of no photo", backend.url(u"/v1/images/u1/none.jpg"), true, 404 },
        { "bytes under another path's signature", QUrl(forged), false, 403 },
        { "bytes without a signature", backend.url(u"/v1/signed-images/u1/cover.jpg"), false, 403 },
        { "bytes of no photo", QUrl(backend.images().signedUrl(u"u1/none.jpg"_s)), false, 404 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(get(c.url, c.withToken).status, c.status) << c.what;
    }
    // The count rises only when bytes are served, so the five refusals leave it at zero.
    EXPECT_EQ(backend.images().downloadCount(), 0);
}

} // namespace
} // namespace bw::test
