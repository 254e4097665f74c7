#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace bw {

class OneShotTimers;

// One banner: what it says and how it looks, and where it is in its short life (sliding in, shown,
// sliding out).
class SnackbarBanner final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    Q_PROPERTY(bw::SnackbarBanner::Kind kind READ kind CONSTANT FINAL)
    // The icon's name in the icon font; empty for a loading banner, which shows a spinner.
    Q_PROPERTY(QString icon READ icon CONSTANT FINAL)
    Q_PROPERTY(bool loading READ isLoading CONSTANT FINAL)
    // The action's label when the banner offers one (both a label and a callback were given), else
    // empty.
    Q_PROPERTY(QString actionLabel READ actionLabel CONSTANT FINAL)
    Q_PROPERTY(bool hasAction READ hasAction CONSTANT FINAL)
    Q_PROPERTY(bw::SnackbarBanner::Phase phase READ phase NOTIFY phaseChanged FINAL)

public:
    enum class Kind { Info, Success, SuccessWithAction, Warning, Error, ErrorWithAction, Loading };
    Q_ENUM(Kind)
    enum class Phase { Entering, Shown, Leaving };
    Q_ENUM(Phase)

    // How long each phase of the slide takes.
    static constexpr std::chrono::milliseconds enterDuration { 300 };
    static constexpr std::chrono::milliseconds leaveDuration { 200 };

    [[nodiscard]] QString message() const;
    [[nodiscard]] Kind kind() const;
    [[nodiscard]] QString icon() const;
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] bool hasAction() const;
    [[nodiscard]] Phase phase() const;
    // The kind's accent colour; none (invalid) for a loading banner.
    [[nodiscard]] QColor accent() const;

    // The banner's colours on a theme: the surface and on-surface colours of the theme's colour scheme
    // and whether it is dark. Keys: accent, card, border, shadowFar, shadowNear, tile, icon, message,
    // action, actionPressed, actionHovered, spinner.
    Q_INVOKABLE [[nodiscard]] QVariantMap colors(bool dark, const QColor &surface, const QColor &onSurface) const;

Q_SIGNALS:
    void phaseChanged();

private:
    friend class AppSnackbar;

    SnackbarBanner(Kind kind, QString message, QString actionLabel, std::function<void()> action, QObject *parent);

    void setPhase(Phase phase);

    Kind m_kind;
    QString m_message;
    QString m_actionLabel;
    std::function<void()> m_action;
    Phase m_phase = Phase::Entering;
    bool m_actionUsed = false;
};

class AppSnackbar;

// A loading banner that ends with the work it stands for: when the handle goes (the work finished, failed
// or gave up), the banner is dismissed unless another banner has already taken its place. Move-only.
class LoadingBanner final
{
public:
    LoadingBanner() = default;
    LoadingBanner(AppSnackbar *snackbar, SnackbarBanner *banner);
    LoadingBanner(LoadingBanner &&other) noexcept;
    LoadingBanner &operator=(LoadingBanner &&other) noexcept;
    LoadingBanner(const LoadingBanner &) = delete;
    LoadingBanner &operator=(const LoadingBanner &) = delete;
    ~LoadingBanner();

    // Dismisses the banner now if it is still the one on screen.
    void end();

private:
    QPointer<AppSnackbar> m_snackbar;
    QPointer<SnackbarBanner> m_banner;
};

// How the whole application reports a short outcome: one banner at a time slides down from the top
// of the window, shows an icon (or a spinner) and a message, may offer one action, and goes by itself
// after a few seconds (a loading banner only when replaced or dismissed), on a tap or on an upward
// swipe. A new banner always replaces the one on screen: a banner fully shown slides out while the
// new one slides in, one still sliding in goes at once. Every wait checks, when it ends, that its
// banner is still the current one.
//
// The composition root keeps the one instance; C++ reaches it there, QML as App.snackbar. As a list
// model it holds the banners on screen, oldest first, for the window's banner host (role "banner").
// Without a host nothing is shown.
class AppSnackbar final : public QAbstractListModel
{
    Q_OBJECT
    // The banner on screen that is not sliding out; null when there is none.
    Q_PROPERTY(bw::SnackbarBanner *current READ current NOTIFY currentChanged FINAL)

public:
    enum Role { BannerRole = Qt::UserRole + 1 };

    static constexpr std::chrono::milliseconds defaultDuration { 3000 };

    // The timers must outlive the object.
    explicit AppSnackbar(OneShotTimers &timers, QObject *parent = nullptr);
    ~AppSnackbar() override;

    [[nodiscard]] SnackbarBanner *current() const;

    // The kinds of banner. The durations are in milliseconds; a loading banner stays until it is
    // replaced or dismissed. An action is shown only with both a label and a callback; from QML the
    // callback is a function.
    Q_INVOKABLE void info(const QString &message, int durationMs = int(defaultDuration.count()));
    Q_INVOKABLE void success(const QString &message);
    void successWithAction(const QString &message, const QString &actionLabel, std::function<void()> action);
    Q_INVOKABLE void successWithAction(const QString &message, const QString &actionLabel, const QJSValue &action);
    Q_INVOKABLE void warning(const QString &message);
    Q_INVOKABLE void error(const QString &message);
    // An error that takes longer to read than the others.
    void error(const QString &message, std::chrono::milliseconds duration);
    void errorWithAction(const QString &message, const QString &actionLabel, std::function<void()> action);
    Q_INVOKABLE void errorWithAction(const QString &message, const QString &actionLabel, const QJSValue &action);
    Q_INVOKABLE void loading(const QString &message);
    // A loading banner for work that runs in C++: it goes when the handle does, unless replaced first.
    [[nodiscard]] LoadingBanner loadingUntilDone(const QString &message);

    // Removes the banner on screen, if any: sliding out when it is fully shown, at once while it is
    // still sliding in.
    Q_INVOKABLE void dismissCurrent();

    // What the host reports of the user: a tap on or an upward swipe of the banner, which dismisses it
    // if it is still the current one; a tap on its action, which dismisses it the same way and then
    // runs the action, once.
    Q_INVOKABLE void dismiss(bw::SnackbarBanner *banner);
    Q_INVOKABLE void activateAction(bw::SnackbarBanner *banner);

    // A window's banner host announces itself; banners are shown while at least one host exists.
    Q_INVOKABLE void addHost(QObject *host);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void currentChanged();

private:
    void show(SnackbarBanner::Kind kind,
        const QString &message,
        std::chrono::milliseconds duration,
        const QString &actionLabel = {},
        std::function<void()> action = {});
    void remove(SnackbarBanner *banner);
    [[nodiscard]] bool hasHost();
    [[nodiscard]] static std::function<void()> fromScript(const QJSValue &action);

    OneShotTimers &m_timers;
    QList<QPointer<QObject>> m_hosts;
    // Every banner on screen, oldest first; the current one, if any, is the last.
    QList<SnackbarBanner *> m_banners;
    QPointer<SnackbarBanner> m_current;
};

// The banner of the kind for a caller that picks the kind as it goes (a decision's outcome, a run's
// end): a plain one, or one of the kind without its action; nothing without a snackbar.
void showBanner(AppSnackbar *snackbar, SnackbarBanner::Kind kind, const QString &message);

} // namespace bw
