#pragma once

#include "app/router/approuter.h"
#include "app/ui/screens/splash/splashlinks.h"
#include "app/ui/screens/splash/splashtimeline.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace bw {

// The splash screen's state: the title card's animated values at the time it has played for, and the
// navigation when it starts and ends. From its creation it parks incoming links; once it has played
// for 2,800 ms it opens the parked link or home (see finishSplashNavigation). Destroyed before then,
// it lets links through again and loses none.
class SplashViewModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The router the splash leaves through; set once, when the splash is made.
    Q_PROPERTY(bw::AppRouter *router READ router WRITE setRouter NOTIFY routerChanged REQUIRED FINAL)
    // The link dispatch the splash parks links in; set once, when the splash is made.
    Q_PROPERTY(bw::SplashLinks *links READ links WRITE setLinks NOTIFY linksChanged REQUIRED FINAL)
    // How long the splash has played, in milliseconds; the screen advances it frame by frame.
    Q_PROPERTY(double elapsed READ elapsed WRITE setElapsed NOTIFY frameChanged FINAL)
    // Whether the splash has played to its end and left.
    Q_PROPERTY(bool finished READ isFinished NOTIFY finishedChanged FINAL)
    // The picture's opacity and scale.
    Q_PROPERTY(double iconFade READ iconFade NOTIFY frameChanged FINAL)
    Q_PROPERTY(double iconScale READ iconScale NOTIFY frameChanged FINAL)
    // The title's opacity, and how far in pixels it sits below its place.
    Q_PROPERTY(double titleFade READ titleFade NOTIFY frameChanged FINAL)
    Q_PROPERTY(double titleSlide READ titleSlide NOTIFY frameChanged FINAL)
    // The opacity of the divider and the tagline.
    Q_PROPERTY(double subtitleFade READ subtitleFade NOTIFY frameChanged FINAL)
    // The opacity of the whole title card.
    Q_PROPERTY(double exitFade READ exitFade NOTIFY frameChanged FINAL)
    // The strength of the picture's glow, 0.3 to 0.7.
    Q_PROPERTY(double glowPulse READ glowPulse NOTIFY frameChanged FINAL)
    // Whether the band of light has started across the picture, and where it is: -1 before the
    // picture's top-left corner to 2 past its bottom-right one.
    Q_PROPERTY(bool shimmerStarted READ shimmerStarted NOTIFY frameChanged FINAL)
    Q_PROPERTY(double shimmerPosition READ shimmerPosition NOTIFY frameChanged FINAL)
    // Whether the sparkles show, and their opacity.
    Q_PROPERTY(bool sparklesShown READ sparklesShown NOTIFY frameChanged FINAL)
    Q_PROPERTY(double sparkleOpacity READ sparkleOpacity NOTIFY frameChanged FINAL)
    // The sparkles' places inside the 300-pixel picture box, as rectangles; they turn with the glow.
    Q_PROPERTY(QVariantList sparkleRects READ sparkleRects NOTIFY frameChanged FINAL)
    // Whether the program carries the splash picture, and where it is.
    Q_PROPERTY(bool hasPicture READ hasPicture CONSTANT FINAL)
    Q_PROPERTY(QUrl pictureSource READ pictureSource CONSTANT FINAL)

public:
    explicit SplashViewModel(QObject *parent = nullptr);
    ~SplashViewModel() override;

    [[nodiscard]] AppRouter *router() const;
    void setRouter(AppRouter *router);
    [[nodiscard]] SplashLinks *links() const;
    void setLinks(SplashLinks *links);
    [[nodiscard]] double elapsed() const;
    void setElapsed(double elapsed);
    [[nodiscard]] bool isFinished() const;

    [[nodiscard]] double iconFade() const;
    [[nodiscard]] double iconScale() const;
    [[nodiscard]] double titleFade() const;
    [[nodiscard]] double titleSlide() const;
    [[nodiscard]] double subtitleFade() const;
    [[nodiscard]] double exitFade() const;
    [[nodiscard]] double glowPulse() const;
    [[nodiscard]] bool shimmerStarted() const;
    [[nodiscard]] double shimmerPosition() const;
    [[nodiscard]] bool sparklesShown() const;
    [[nodiscard]] double sparkleOpacity() const;
    [[nodiscard]] QVariantList sparkleRects() const;
    [[nodiscard]] bool hasPicture() const;
    [[nodiscard]] QUrl pictureSource() const;

    void classBegin() override;
    void componentComplete() override;

Q_SIGNALS:
    void routerChanged();
    void linksChanged();
    void frameChanged();
    void finishedChanged();

private:
    void finish();

    QPointer<AppRouter> m_router;
    QPointer<SplashLinks> m_links;
    double m_elapsed = 0;
    SplashFrame m_frame;
    std::array<SplashSparkle, splashSparkleCount> m_sparkles;
    bool m_started = false;
    bool m_ending = false;
    bool m_finished = false;
};

} // namespace bw
