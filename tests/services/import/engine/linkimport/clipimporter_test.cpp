#include "app/services/import/engine/linkimport/clipimporter.h"

#include "tests/support/deflating.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testhttpclient.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

std::optional<ClipRequest> clip(
    const QString &url, const std::optional<QString> &title = std::nullopt, const std::optional<QString> &data = std::nullopt, bool z = false)
{
    QMap<QString, QString> parameters { { u"url"_s, url } };
    if (title) {
        parameters.insert(u"title"_s, *title);
    }
    if (data) {
        parameters.insert(u"data"_s, *data);
    }
    if (z) {
        parameters.insert(u"z"_s, u"1"_s);
    }
    return ClipRequest::fromParameters(parameters);
}

QString base64Url(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

const QByteArray RecipeObject
    = R"({"@type": "Recipe", "name": "Imported Recipe", "recipeIngredient": ["1 cup rice"], "recipeInstructions": ["Cook the rice."]})";

TEST(ClipRequest, RefusesAddressesThatAreNoPublicPage)
{
    const QString refused[] = {
        u"ftp://example.com/r"_s,
        u"https://user:pw@example.com/r"_s,
        u"http://localhost:8080/r"_s,
        u"http://10.1.2.3/r"_s,
        u"http://127.0.0.1/r"_s,
        u"http://169.254.169.254/latest"_s,
        u"http://172.20.0.1/r"_s,
        u"http://192.168.1.10/r"_s,
        u"http://100.64.0.1/r"_s,
        u"http://intranet/r"_s,
        u"http://[2001:db8::1]/r"_s,
        u"http://nas.lan/r"_s,
        u"http://localhost./r"_s,
        u"https://example.com/a b"_s,
        u"https://example.com/"_s + QString(2049 - 20, u'a'),
        // 1,500 characters that percent-encoding makes longer than the limit, so the route could not carry it.
        u"https://example.com/"_s + QString(1480, QChar(0xE9)),
    };
    for (const QString &url : refused) {
        EXPECT_FALSE(clip(url)) << url.left(60).toStdString();
    }
    ASSERT_TRUE(clip(u"http://172.32.0.1/r"_s));
    EXPECT_EQ(clip(u" https://www.example.com/soup "_s)->url(), u"https://www.example.com/soup"_s);
}

TEST(ClipRequest, DataThatIsNoJsonObjectOrListIsDroppedLeavingAddressAndTitle)
{
    const QString refusedData[] = {
        QString::fromLatin1(QByteArray(R"({"a": "??>"})").toBase64()), // standard base64, with "+" or "/"
        base64Url("42"),
        base64Url("\"a string\""),
        base64Url("not json"),
        QString(16'385, u'A'),
    };
    for (const QString &data : refusedData) {
        const std::optional<ClipRequest> request = clip(u"https://example.com/r"_s, u"Soup"_s, data);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->title(), u"Soup"_s);
        EXPECT_EQ(request->data(), std::nullopt) << data.left(40).toStdString();
        EXPECT_FALSE(request->compressed());
        EXPECT_EQ(request->jsonLd(), std::nullopt);
    }
    // Marked as raw deflate but plain, and deflate that inflates past 256 KiB.
    for (const QString &data : { base64Url(RecipeObject), base64Url(test::deflated("[\"" + QByteArray(262'144, 'a') + "\"]", test::DeflateWrapper::Raw)) }) {
        const std::optional<ClipRequest> request = clip(u"https://example.com/r"_s, std::nullopt, data, true);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->data(), std::nullopt);
        EXPECT_FALSE(request->compressed());
    }
    const std::optional<ClipRequest> packed
        = clip(u"https://example.com/r"_s, std::nullopt, base64Url(test::deflated(RecipeObject, test::DeflateWrapper::Raw)), true);
    ASSERT_TRUE(packed && packed->jsonLd());
    EXPECT_TRUE(packed->compressed());
    EXPECT_EQ(*packed->jsonLd(), QString::fromUtf8(RecipeObject));
}

TEST(ClipRequest, TitlesAreCleanedAndCutWithoutSplittingACharacter)
{
    EXPECT_EQ(clip(u"https://example.com/r"_s, u"  Pea\tsoup\n\r with   mint "_s)->title(), u"Pea soup with mint"_s);
    EXPECT_EQ(clip(u"https://example.com/r"_s, u" \t\n"_s)->title(), std::nullopt);
    // 250 units, the 200th a blank.
    const QString longTitle = QString(199, u'a') + u' ' + QString(50, u'c');
    EXPECT_EQ(clip(u"https://example.com/r"_s, longTitle)->title(), QString(199, u'a'));
    const QString astral = QString(199, u'a') + u"🍲 soup"_s;
    EXPECT_EQ(clip(u"https://example.com/r"_s, astral)->title(), QString(199, u'a'));
}

TEST(ClipRequest, ItsRouteParsesBackToAnEqualRequest)
{
    const ClipRequest request
        = *clip(u"https://example.com/r?a=1&b=2"_s, u"Pho & more"_s, base64Url(test::deflated(RecipeObject, test::DeflateWrapper::Raw)), true);
    const QUrlQuery query(QUrl(request.route()).query(QUrl::FullyEncoded));
    QMap<QString, QString> parameters;
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        parameters.insert(key, value);
    }
    const std::optional<ClipRequest> again = ClipRequest::fromParameters(parameters);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, request);
    EXPECT_EQ(qHash(*again), qHash(request));
    EXPECT_TRUE(request.route().startsWith(u"/clip?url="_s));
    EXPECT_EQ(
        request.toString(), u"ClipRequest(https://example.com/r?a=1&b=2, title: Pho & more, data: "_s + QString::number(request.data()->size()) + u" chars)"_s);
    // A "z" without data is never written.
    const ClipRequest plain = *clip(u"https://example.com/r"_s, std::nullopt, base64Url("not json"), true);
    EXPECT_FALSE(plain.route().contains(u"z="_s));
    EXPECT_FALSE(plain.route().contains(u"data="_s));
    EXPECT_EQ(QSet<ClipRequest>({ request, *again, plain }).size(), 2);
}

class ClipImportTest : public ::testing::Test
{
protected:
    ClipImportTest()
    {
        settings.guard = test::guardFor(server, { { u"lan.example"_s, QHostAddress(u"192.168.1.10"_s) } });
    }

    test::LocalHttpServer server;
    webimport::LinkImportSettings settings;
};

TEST_F(ClipImportTest, CarriedDataTitledImportedRecipeTakesTheClipsTitleWithoutARequest)
{
    const ClipRequest request = *clip(u"https://www.example.com/rice?utm_source=x"_s, u"Perfect Rice"_s, base64Url(RecipeObject));
    const test::TaskOutcome<ImportedRecipe> outcome = test::outcomeOf(webimport::loadClip(request, settings));
    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(outcome.value->title(), u"Perfect Rice"_s);
    EXPECT_EQ(outcome.value->sourceUrl(), u"https://www.example.com/rice"_s);
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(ClipImportTest, AClipWithoutDataImportsThePageAndItsFailuresArriveUnchanged)
{
    server.route("GET", u"/gone", test::Response(404));
    const QString port = QString::number(server.port());
    const ClipRequest missing = *clip(u"http://www.example.com:"_s + port + u"/gone"_s, u"Gone"_s);
    const std::optional<webimport::WebImportException> failure
        = test::outcomeOf(webimport::loadClip(missing, settings)).failureAs<webimport::WebImportException>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->problem(), webimport::WebImportProblem::NotFound);

    // The text test passes the name; the guard refuses where it leads before a byte is sent.
    const ClipRequest lan = *clip(u"http://lan.example:"_s + port + u"/r"_s);
    EXPECT_TRUE(test::outcomeOf(webimport::loadClip(lan, settings)).failureAs<webimport::RecipeParseFailure>());
    EXPECT_EQ(server.requestCount(), 1);
}

} // namespace
} // namespace bw
