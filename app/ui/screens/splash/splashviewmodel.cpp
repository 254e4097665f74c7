/*
 * Drives the splash from the time the screen feeds in: each new time yields a frame, which the
 * getters read from. Link parking begins when the QML component is complete and ends exactly one
 * way, through finish() after the full run or through the destructor before it. The flags for
 * started, ending and finished keep those two paths apart.
 */
#include "app/ui/screens/splash/splashviewmodel.h"

#include "app/platform/assets.h"
#include "app/ui/screens/splash/splashnavigation.h"

using namespace Qt::StringLiterals;

namespace bw {

namespace {

constexpr QStringView picturePath = u"assets/images/icon_splash.png";

} // namespace

SplashViewModel::SplashViewModel(QObject *parent) : QObject(parent), m_frame(splashFrameAt(0)), m_sparkles(splashSparkles())
{
}

SplashViewModel::~SplashViewModel()
{
    // A finish() still queued is dropped with this object, so the test is on finished, not on
    // ending: the parked link is then released here.
    if (m_started && !m_finished && m_links) {
        abandonSplashNavigation(m_links->dispatcher());
    }
}

AppRouter *SplashViewModel::router() const
{
    return m_router;
}

void SplashViewModel::setRouter(AppRouter *router)
{
    if (router == m_router) {
        return;
    }
    m_router = router;
    Q_EMIT routerChanged();
}

SplashLinks *SplashViewModel::links() const
{
    return m_links;
}

void SplashViewModel::setLinks(SplashLinks *links)
{
    if (links == m_links) {
        return;
    }
    m_links = links;
    Q_EMIT linksChanged();
}

double SplashViewModel::elapsed() const
{
    return m_elapsed;
}

void SplashViewModel::setElapsed(double elapsed)
{
    if (elapsed == m_elapsed) {
        return;
    }
    m_elapsed = elapsed;
    // The frame is replaced before the signal, so handlers that read the getters see values of the
    // new time.
    m_frame = splashFrameAt(elapsed);
    Q_EMIT frameChanged();
    if (m_started && !m_ending && elapsed >= splashDurationMs) {
        // Later frames past the end must not queue a second finish().
        m_ending = true;
        // The navigation replaces the screen that is showing this frame; it waits until the frame's
        // handlers have returned.
        QMetaObject::invokeMethod(this, &SplashViewModel::finish, Qt::QueuedConnection);
    }
}

bool SplashViewModel::isFinished() const
{
    return m_finished;
}

double SplashViewModel::iconFade() const
{
    return m_frame.iconFade;
}

double SplashViewModel::iconScale() const
{
    return m_frame.iconScale;
}

double SplashViewModel::titleFade() const
{
    return m_frame.titleFade;
}

double SplashViewModel::titleSlide() const
{
    return m_frame.titleSlide;
}

double SplashViewModel::subtitleFade() const
{
    return m_frame.subtitleFade;
}

double SplashViewModel::exitFade() const
{
    return m_frame.exitFade;
}

double SplashViewModel::glowPulse() const
{
    return m_frame.glowPulse;
}

bool SplashViewModel::shimmerStarted() const
{
    return m_frame.shimmerStarted;
}

double SplashViewModel::shimmerPosition() const
{
    return m_frame.shimmerPosition;
}

bool SplashViewModel::sparklesShown() const
{
    return m_frame.sparklesShown;
}

double SplashViewModel::sparkleOpacity() const
{
    return m_frame.sparkleOpacity;
}

QVariantList SplashViewModel::sparkleRects() const
{
    QVariantList rects;
    rects.reserve(splashSparkleCount);
    for (int index = 0; index < splashSparkleCount; ++index) {
        // The dots' sizes and radii were drawn once at construction; only the glow changes their
        // places from frame to frame.
        rects.append(splashSparkleRect(index, m_sparkles.at(std::size_t(index)), m_frame.glowPulse));
    }
    return rects;
}

bool SplashViewModel::hasPicture() const
{
    return assets::exists(picturePath);
}

QUrl SplashViewModel::pictureSource() const
{
    return QUrl(u"qrc:/"_s + picturePath);
}

void SplashViewModel::classBegin()
{
}

void SplashViewModel::componentComplete()
{
    // QML has set the initial properties by now, which it has not in classBegin(). Without links
    // the splash never counts as started, so reaching the end queues nothing and the destructor
    // has nothing to release.
    if (!m_links) {
        return;
    }
    beginSplashNavigation(m_links->dispatcher());
    m_started = true;
}

void SplashViewModel::finish()
{
    // Both pointers turn null when their objects are destroyed. Returning here leaves finished
    // false, so the destructor still releases the links if they exist.
    if (!m_router || !m_links) {
        return;
    }
    // Set before navigating, so that a destructor run by the navigation does not release the links
    // a second time.
    m_finished = true;
    Q_EMIT finishedChanged();
    // Nothing of this object is touched after the navigation, which may destroy it.
    finishSplashNavigation(m_router->router(), m_links->dispatcher());
}

} // namespace bw

#include "moc_splashviewmodel.cpp"
