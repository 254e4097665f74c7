/*
 * Shows short messages as rows of a list model, with at most one banner current at a time. The
 * public calls for each kind lead to show, which dismisses the current banner, appends the new one
 * and starts waits for its phase and its end. A dismissed banner stops being current at once, but
 * a fully shown one keeps its row until its slide out has ended. LoadingBanner ties a loading
 * banner to the lifetime of a handle.
 */
#include "app/ui/widgets/appsnackbar.h"

#include "app/theme/color.h"
#include "app/theme/qtcolor.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {

namespace {

// A loading banner asks for this long and is never dismissed by time: the rule below keeps it up
// for any request of at least 30 whole seconds.
constexpr std::chrono::milliseconds loadingDuration = 30s;

QColor withOpacity(const QColor &colour, double opacity)
{
    return toQColor(color::withOpacity(argbOf(colour), opacity));
}

QColor mixed(const QColor &from, const QColor &to, double t)
{
    return toQColor(color::mix(argbOf(from), argbOf(to), t));
}

} // namespace

SnackbarBanner::SnackbarBanner(Kind kind, QString message, QString actionLabel, std::function<void()> action, QObject *parent)
    : QObject(parent), m_kind(kind), m_message(std::move(message)), m_actionLabel(std::move(actionLabel)), m_action(std::move(action))
{
}

QString SnackbarBanner::message() const
{
    return m_message;
}

SnackbarBanner::Kind SnackbarBanner::kind() const
{
    return m_kind;
}

QString SnackbarBanner::icon() const
{
    switch (m_kind) {
    case Kind::Info:
        return u"info"_s;
    case Kind::Success:
    case Kind::SuccessWithAction:
        return u"check_circle"_s;
    case Kind::Warning:
        return u"warning"_s;
    case Kind::Error:
    case Kind::ErrorWithAction:
        return u"error"_s;
    case Kind::Loading:
        break;
    }
    return {};
}

bool SnackbarBanner::isLoading() const
{
    return m_kind == Kind::Loading;
}

QString SnackbarBanner::actionLabel() const
{
    return hasAction() ? m_actionLabel : QString();
}

// A callback from QML that is not callable arrives here as an empty function, so the banner then
// offers no action even with a label.
bool SnackbarBanner::hasAction() const
{
    return !m_actionLabel.isEmpty() && bool(m_action);
}

SnackbarBanner::Phase SnackbarBanner::phase() const
{
    return m_phase;
}

QColor SnackbarBanner::accent() const
{
    switch (m_kind) {
    case Kind::Info:
        return QColor::fromRgba(0xFF1565C0);
    case Kind::Success:
    case Kind::SuccessWithAction:
        return QColor::fromRgba(0xFF2E7D32);
    case Kind::Warning:
        return QColor::fromRgba(0xFFE65100);
    case Kind::Error:
    case Kind::ErrorWithAction:
        return QColor::fromRgba(0xFFC62828);
    case Kind::Loading:
        break;
    }
    return {};
}

QVariantMap SnackbarBanner::colors(bool dark, const QColor &surface, const QColor &onSurface) const
{
    // A loading banner has no accent of its own, and accent() would give an invalid colour, so the
    // text colour at 70 % opacity takes its place in everything derived below.
    const QColor accentColour = isLoading() ? withOpacity(onSurface, 0.7) : accent();
    // The pressed and hovered shades below are made from this colour, so they follow the
    // lightening on a dark theme.
    const QColor action = dark ? mixed(accentColour, Qt::white, 0.35) : accentColour;
    return {
        { u"accent"_s, accentColour },
        { u"card"_s, mixed(surface, accentColour, dark ? 0.10 : 0.07) },
        { u"border"_s, withOpacity(accentColour, dark ? 0.20 : 0.15) },
        { u"shadowFar"_s, withOpacity(Qt::black, dark ? 0.35 : 0.08) },
        { u"shadowNear"_s, withOpacity(Qt::black, dark ? 0.15 : 0.04) },
        { u"tile"_s, withOpacity(accentColour, dark ? 0.22 : 0.12) },
        { u"icon"_s, dark ? withOpacity(accentColour, 0.9) : accentColour },
        { u"message"_s, withOpacity(onSurface, 0.9) },
        { u"action"_s, action },
        { u"actionPressed"_s, withOpacity(action, 0.12) },
        { u"actionHovered"_s, withOpacity(action, 0.06) },
        { u"spinner"_s, withOpacity(onSurface, 0.6) },
    };
}

void SnackbarBanner::setPhase(Phase phase)
{
    if (phase == m_phase) {
        return;
    }
    m_phase = phase;
    Q_EMIT phaseChanged();
}

AppSnackbar::AppSnackbar(OneShotTimers &timers, QObject *parent) : QAbstractListModel(parent), m_timers(timers)
{
}

AppSnackbar::~AppSnackbar() = default;

SnackbarBanner *AppSnackbar::current() const
{
    return m_current;
}

void AppSnackbar::info(const QString &message, int durationMs)
{
    show(SnackbarBanner::Kind::Info, message, std::chrono::milliseconds(durationMs));
}

void AppSnackbar::success(const QString &message)
{
    show(SnackbarBanner::Kind::Success, message, defaultDuration);
}

void AppSnackbar::successWithAction(const QString &message, const QString &actionLabel, std::function<void()> action)
{
    // Stays 4 s instead of the default 3 s, which leaves more time to reach the action.
    show(SnackbarBanner::Kind::SuccessWithAction, message, 4s, actionLabel, std::move(action));
}

void AppSnackbar::successWithAction(const QString &message, const QString &actionLabel, const QJSValue &action)
{
    successWithAction(message, actionLabel, fromScript(action));
}

void AppSnackbar::warning(const QString &message)
{
    show(SnackbarBanner::Kind::Warning, message, defaultDuration);
}

void AppSnackbar::error(const QString &message)
{
    show(SnackbarBanner::Kind::Error, message, defaultDuration);
}

void AppSnackbar::error(const QString &message, std::chrono::milliseconds duration)
{
    show(SnackbarBanner::Kind::Error, message, duration);
}

void AppSnackbar::errorWithAction(const QString &message, const QString &actionLabel, std::function<void()> action)
{
    show(SnackbarBanner::Kind::ErrorWithAction, message, 5s, actionLabel, std::move(action));
}

void AppSnackbar::errorWithAction(const QString &message, const QString &actionLabel, const QJSValue &action)
{
    errorWithAction(message, actionLabel, fromScript(action));
}

void AppSnackbar::loading(const QString &message)
{
    show(SnackbarBanner::Kind::Loading, message, loadingDuration);
}

LoadingBanner AppSnackbar::loadingUntilDone(const QString &message)
{
    loading(message);
    // When no host exists, show leaves no current banner, so the handle holds null and ending it
    // does nothing.
    return { this, m_current };
}

LoadingBanner::LoadingBanner(AppSnackbar *snackbar, SnackbarBanner *banner) : m_snackbar(snackbar), m_banner(banner)
{
}

LoadingBanner::LoadingBanner(LoadingBanner &&other) noexcept : m_snackbar(std::move(other.m_snackbar)), m_banner(std::move(other.m_banner))
{
    // The source must let go, or its destructor would dismiss the banner that now belongs to this
    // handle.
    other.m_snackbar.clear();
    other.m_banner.clear();
}

LoadingBanner &LoadingBanner::operator=(LoadingBanner &&other) noexcept
{
    if (this != &other) {
        // The banner held so far ends before the other is taken over, since nothing would refer to
        // it afterwards. The check for self-assignment keeps a handle from ending its own banner
        // here.
        end();
        m_snackbar = std::move(other.m_snackbar);
        m_banner = std::move(other.m_banner);
        other.m_snackbar.clear();
        other.m_banner.clear();
    }
    return *this;
}

LoadingBanner::~LoadingBanner()
{
    end();
}

void LoadingBanner::end()
{
    // Either object may be gone before the handle, in which case there is nothing to dismiss.
    // Clearing both pointers afterwards makes a second call harmless, such as the destructor's
    // after an explicit end.
    if (m_snackbar && m_banner) {
        m_snackbar->dismiss(m_banner);
    }
    m_snackbar.clear();
    m_banner.clear();
}

std::function<void()> AppSnackbar::fromScript(const QJSValue &action)
{
    // An empty function makes hasAction() false, so no button appears that could do nothing.
    if (!action.isCallable()) {
        return {};
    }
    return [action] {
        const QJSValue result = action.call();
        // An exception thrown by the script comes back as an error value, not as a C++ exception,
        // so it would pass unnoticed without this check.
        if (result.isError()) {
            diag(u"AppSnackbar", u"The banner's action failed: "_s + result.toString());
        }
    };
}

void AppSnackbar::show(
    SnackbarBanner::Kind kind, const QString &message, std::chrono::milliseconds duration, const QString &actionLabel, std::function<void()> action)
{
    // Runs before the host check, so the old banner goes even when the new one cannot be shown.
    dismissCurrent();
    if (!hasHost()) {
        diag(u"AppSnackbar", u"no Overlay for context — snackbar skipped"_s);
        return;
    }

    // The snackbar is the parent, so banners still on screen when it is destroyed are deleted with
    // it.
    auto *banner = new SnackbarBanner(kind, message, actionLabel, std::move(action), this);
    beginInsertRows({}, int(m_banners.size()), int(m_banners.size()));
    m_banners.append(banner);
    // Set between the begin and end of the insertion, so a view that reacts to the new row already
    // finds it current.
    m_current = banner;
    endInsertRows();
    Q_EMIT currentChanged();

    QPointer<SnackbarBanner> guard(banner);
    m_timers.after(SnackbarBanner::enterDuration, banner, [guard] {
        // The banner may have been removed during the 300 ms, so the guard is tested before its
        // phase.
        if (guard && guard->phase() == SnackbarBanner::Phase::Entering) {
            guard->setPhase(SnackbarBanner::Phase::Shown);
        }
    });
    // No end wait is started, so a loading banner stays until it is dismissed or replaced.
    if (kind == SnackbarBanner::Kind::Loading && duration >= loadingDuration) {
        return;
    }
    // The wait cannot be cancelled; when it ends it acts only on its own banner.
    m_timers.after(duration, this, [this, guard] {
        // If a 3000 ms banner is replaced after 1000 ms, its wait still ends at 3000 ms but finds
        // another banner current and leaves it alone. The replacement, shown for 3000 ms, goes at
        // 4000 ms by its own wait. The time counts from show, so it includes the slide in.
        if (guard && guard == m_current) {
            dismissCurrent();
        }
    });
}

void AppSnackbar::dismissCurrent()
{
    SnackbarBanner *banner = m_current;
    if (!banner) {
        return;
    }
    // Cleared before the slide out begins, so another dismissal in the meantime returns early and
    // starts no second wait.
    m_current = nullptr;
    Q_EMIT currentChanged();
    if (banner->phase() == SnackbarBanner::Phase::Shown) {
        banner->setPhase(SnackbarBanner::Phase::Leaving);
        QPointer<SnackbarBanner> guard(banner);
        // The row stays for these 200 ms so that the host can draw the old banner leaving while a
        // new one enters.
        m_timers.after(SnackbarBanner::leaveDuration, this, [this, guard] {
            if (guard) {
                remove(guard);
            }
        });
        return;
    }
    // Still sliding in: it goes at once.
    remove(banner);
}

void AppSnackbar::dismiss(SnackbarBanner *banner)
{
    // A tap can reach a banner that is already sliding out; it must not dismiss the one that
    // replaced it.
    if (banner && banner == m_current) {
        dismissCurrent();
    }
}

void AppSnackbar::activateAction(SnackbarBanner *banner)
{
    if (!banner || !banner->hasAction() || banner->m_actionUsed) {
        return;
    }
    // The banner can still be tapped while it slides out, so the flag, not its removal, keeps the
    // action to a single run.
    banner->m_actionUsed = true;
    // The action may show a banner of its own, so this one goes first.
    const std::function<void()> action = banner->m_action;
    // Does nothing when another banner is already current; the action still runs.
    dismiss(banner);
    // Run the other way round, a banner shown by the action would already have replaced this one.
    action();
}

void AppSnackbar::addHost(QObject *host)
{
    // The list holds guarded pointers and does not own the hosts; announcing the same host twice
    // adds it once.
    if (host && !m_hosts.contains(host)) {
        m_hosts.append(host);
    }
}

bool AppSnackbar::hasHost()
{
    // A destroyed host leaves a null entry, which is dropped here so that it does not count as a
    // place to show banners.
    m_hosts.removeAll(nullptr);
    return !m_hosts.isEmpty();
}

void AppSnackbar::remove(SnackbarBanner *banner)
{
    const qsizetype row = m_banners.indexOf(banner);
    // A banner without a row has already been removed, so a repeated call neither signals the
    // model nor deletes again.
    if (row < 0) {
        return;
    }
    beginRemoveRows({}, int(row), int(row));
    m_banners.removeAt(row);
    endRemoveRows();
    // Deletion waits for the event loop, because callers such as activateAction, or a view
    // handling the tap, may still be using the banner.
    banner->deleteLater();
}

int AppSnackbar::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so a row has no children.
    return parent.isValid() ? 0 : int(m_banners.size());
}

QVariant AppSnackbar::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || role != BannerRole) {
        return {};
    }
    return QVariant::fromValue(m_banners.at(index.row()));
}

QHash<int, QByteArray> AppSnackbar::roleNames() const
{
    return { { BannerRole, "banner" } };
}

void showBanner(AppSnackbar *snackbar, SnackbarBanner::Kind kind, const QString &message)
{
    if (!snackbar) {
        return;
    }
    // A caller here gives no label or callback, so the kinds with an action take the plain call
    // and its 3 s duration.
    switch (kind) {
    case SnackbarBanner::Kind::Info:
        snackbar->info(message);
        break;
    case SnackbarBanner::Kind::Success:
    case SnackbarBanner::Kind::SuccessWithAction:
        snackbar->success(message);
        break;
    case SnackbarBanner::Kind::Warning:
        snackbar->warning(message);
        break;
    case SnackbarBanner::Kind::Error:
    case SnackbarBanner::Kind::ErrorWithAction:
        snackbar->error(message);
        break;
    case SnackbarBanner::Kind::Loading:
        snackbar->loading(message);
        break;
    }
}

} // namespace bw

#include "moc_appsnackbar.cpp"
