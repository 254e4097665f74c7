// The photo service's two heavy roads. compressImageBytes takes a 4000 × 3000 camera-sized photo down to
// a JPEG of at most 2 MiB on the thread pool (a smooth picture, so the first rung of the ladder fits; the
// goal is under 0.5 s); peak_rss_mb is the process's peak resident memory afterwards. getImageUrls
// resolves 5,000 server paths against the loopback test server in 25 batch requests.

#include "app/platform/clock.h"
#include "app/services/account/accountrequests.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testhttpclient.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>

#include <QCoro/QCoroTask>

#include <sys/resource.h>

namespace {

using namespace Qt::StringLiterals;

// Paints a diagonal gradient over the whole picture, so no uninitialised pixel is left, and
// encodes it as JPEG at quality 95. The raw picture takes 4000 × 3000 × 4 = 48,000,000 bytes,
// released on return.
QByteArray cameraPhoto()
{
    QImage picture(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, 4000, 3000);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::yellow);
    painter.fillRect(picture.rect(), gradient);
    // Painting has to be finished before the writer reads the picture.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to infer it from.
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.write(picture);
    return bytes;
}

// The service over the given backend, with nothing else reachable.
struct Service
{
    explicit Service(bw::http::HttpClient &client, bw::account::AccountRequests &backend)
        : images({ .clock = bw::systemClock(),
            .wait = bw::images::timerWait(),
            .folders = bw::Folders::under(scratch.path()),
            .outside = client,
            .backend = backend,
            .encoder = encoder })
    {
    }

    // The order matters: members are built top to bottom, and images is built from the folder's
    // path and the encoder. Destruction runs in reverse, so images goes first.
    QTemporaryDir scratch;
    bw::images::ThreadPoolImageEncoder encoder;
    bw::images::ImageService images;
};

void BM_CompressImageBytes(benchmark::State &state)
{
    // Made outside the loop, so its encoding is not timed, though its memory still counts towards
    // the process's peak.
    const QByteArray photo = cameraPhoto();
    bw::http::HttpClient client(bw::http::AddressGuard::production());
    // Nobody is signed in: the compression asks the backend nothing.
    bw::test::TestAuthService account(client, {});
    Service service(client, account.service());
    qsizetype size = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> jpeg = QCoro::waitFor(service.images.compressImageBytes(photo));
        // A compression without a result gives -1, which shows as a slightly negative out_kb.
        size = jpeg ? jpeg->size() : -1;
        benchmark::DoNotOptimize(size);
    }
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["out_kb"] = double(size) / 1024.0;
    // Linux gives ru_maxrss in KiB, so this is MiB.
    state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;
}
// Real time, because CPU time of the waiting thread would miss the work done on the pool.
BENCHMARK(BM_CompressImageBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GetImageUrls(benchmark::State &state)
{
    bw::test::LocalHttpServer server(bw::test::LocalHttpServer::Transport::Tls);
    server.route("POST", u"/v1/images/presign-batch", [](const bw::test::RecordedRequest &request) {
        const bw::Json asked = bw::parseJson(QByteArrayView(request.body)).value->at("paths");
        bw::Json urls = bw::Json::object();
        // The answer is an object keyed by the path asked for.
        for (const bw::Json &path : asked) {
            urls[path.get<std::string>()] = "https://cdn.invalid/" + path.get<std::string>() + "?sig=0";
        }
        bw::Json answer = bw::Json::object();
        answer["urls"] = std::move(urls);
        return bw::test::Response().withBody(bw::toJsonBytes(answer), "application/json");
    });
    const auto client = bw::test::clientFor(server);
    // The base address loses its trailing slash, since the route begins with its own.
    bw::test::TestAuthService account(*client, server.url(u"/").toString().chopped(1));
    account.signIn(u"u1"_s, u"token"_s);
    Service service(*client, account.service());
    QList<QString> paths;
    for (int i = 0; i < 5000; ++i) {
        // All 5,000 paths are distinct, so 25 requests means 200 paths in each.
        paths.append(u"u1/photo_%1.jpg"_s.arg(i));
    }
    for (auto _ : state) {
        const auto urls = QCoro::waitFor(service.images.getImageUrls(paths));
        benchmark::DoNotOptimize(urls.size());
    }
    // The server is local to this run, so its count starts afresh: 10 iterations with 250 requests
    // give 25.
    state.counters["requests_per_call"] = double(server.requestCount()) / double(state.iterations());
}
BENCHMARK(BM_GetImageUrls)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
