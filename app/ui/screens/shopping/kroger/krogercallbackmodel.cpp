/*
 * Completes an OAuth login from the parameters its redirect brought and holds the outcome as flags
 * and a message key. Services and parameters are set first, then start runs the exchange once;
 * tryAgain begins a new login instead of repeating the exchange. The message text is looked up
 * from the key on each read, and stateChanged tells readers to fetch it again, also after a
 * language change.
 */
#include "app/ui/screens/shopping/kroger/krogercallbackmodel.h"

#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/services/grocery/groceryservice.h"
#include "app/ui/widgets/oneshottimers.h"
#include "app/utils/diagnostics.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

std::optional<QString> textOf(const QVariant &value)
{
    // A missing parameter is an invalid variant and gives nothing, while an empty string gives an
    // empty text. Converting directly would make both look alike, and run must tell them apart for
    // "error".
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

GroceryLinkServices::GroceryLinkServices(grocery::GroceryService &service, OneShotTimers &timers, Catalogue &catalogue, QObject *parent)
    : QObject(parent), m_service(service), m_timers(timers), m_catalogue(catalogue)
{
}

KrogerCallbackModel::KrogerCallbackModel(QObject *parent) : QObject(parent)
{
}

KrogerCallbackModel::~KrogerCallbackModel() = default;

GroceryLinkServices *KrogerCallbackModel::services() const
{
    return m_services;
}

void KrogerCallbackModel::setServices(GroceryLinkServices *services)
{
    if (m_services == services) {
        return;
    }
    if (m_services) {
        disconnect(&m_services->catalogue(), nullptr, this, nullptr);
    }
    m_services = services;
    if (m_services) {
        connect(&m_services->catalogue(), &Catalogue::languageChanged, this, &KrogerCallbackModel::stateChanged);
    }
    Q_EMIT servicesChanged();
    Q_EMIT stateChanged();
}

QVariantMap KrogerCallbackModel::parameters() const
{
    return m_parameters;
}

void KrogerCallbackModel::setParameters(const QVariantMap &parameters)
{
    if (m_parameters == parameters) {
        return;
    }
    m_parameters = parameters;
    Q_EMIT parametersChanged();
    Q_EMIT stateChanged();
}

bool KrogerCallbackModel::shown() const
{
    return m_shown;
}

void KrogerCallbackModel::setShown(bool shown)
{
    if (m_shown == shown) {
        return;
    }
    m_shown = shown;
    Q_EMIT shownChanged();
}

bool KrogerCallbackModel::processing() const
{
    return m_processing;
}

bool KrogerCallbackModel::success() const
{
    return m_success;
}

QString KrogerCallbackModel::messageKey() const
{
    return m_messageKey;
}

QString KrogerCallbackModel::shownError(const QString &error)
{
    qsizetype end = 0;
    int characters = 0;
    while (end < error.size() && characters < maxErrorLength) {
        // A surrogate pair counts as one character and is never split: in "a😀b" the end moves from
        // 0 to 1, 3 and 4.
        end += error.at(end).isHighSurrogate() && end + 1 < error.size() && error.at(end + 1).isLowSurrogate() ? 2 : 1;
        ++characters;
    }
    return error.left(end);
}

QString KrogerCallbackModel::message() const
{
    if (m_messageKey == u"krogerLoginDenied"_s) {
        return texts().krogerLoginDenied(shownError(textOf(parameter(u"error"_s)).value_or(QString())));
    }
    if (m_messageKey == u"krogerNoAuthCode"_s) {
        return texts().krogerNoAuthCode();
    }
    if (m_messageKey == u"krogerConnected"_s) {
        return texts().krogerConnected();
    }
    if (m_messageKey == u"krogerConnectFailed"_s) {
        return texts().krogerConnectFailed();
    }
    // A key without a text of its own is returned as it is.
    return m_messageKey;
}

QVariant KrogerCallbackModel::parameter(const QString &name) const
{
    return m_parameters.value(name);
}

const AppLocalizations &KrogerCallbackModel::texts() const
{
    return m_services ? m_services->catalogue().texts() : Catalogue::unconnected();
}

void KrogerCallbackModel::finish(bool success, const QString &messageKey)
{
    // All three values are set before the one signal, so no reader sees a new flag with an old
    // message.
    m_processing = false;
    m_success = success;
    m_messageKey = messageKey;
    Q_EMIT stateChanged();
}

// Dropping the task does not stop it: a QCoro coroutine starts at once and runs on after its task
// object is gone.
void KrogerCallbackModel::start()
{
    (void)run();
}

QCoro::Task<> KrogerCallbackModel::run()
{
    // Without services the run is not marked as started, so start can be called again once they
    // are set.
    if (m_started || !m_services) {
        co_return;
    }
    m_started = true;
    // An error wins over a code that comes with it, even an empty one.
    if (textOf(parameter(u"error"_s))) {
        finish(false, u"krogerLoginDenied"_s);
        co_return;
    }
    const std::optional<QString> code = textOf(parameter(u"code"_s));
    if (!code || code->isEmpty()) {
        finish(false, u"krogerNoAuthCode"_s);
        co_return;
    }
    diag(u"KrogerCallback", u"Exchanging auth code..."_s);
    // The model and the services may be destroyed during the wait, so both are watched and tested
    // before use.
    QPointer<KrogerCallbackModel> guard(this);
    QPointer<GroceryLinkServices> services = m_services;
    QCoro::Task<bool> exchanging = m_services->service().krogerExchangeAuthCode(*code, textOf(parameter(u"state"_s)));
    const bool linked = co_await std::move(exchanging);
    // A page covered meanwhile still shows the outcome when it comes back; it only does not leave.
    if (!guard) {
        co_return;
    }
    finish(linked, linked ? u"krogerConnected"_s : u"krogerConnectFailed"_s);
    if (linked && services) {
        services->timers().after(std::chrono::milliseconds(leaveAfterMillis), this, [this] {
            // Read when the timer fires, so a page covered during the delay does not navigate.
            if (m_shown) {
                Q_EMIT shoppingRequested();
            }
        });
    }
}

void KrogerCallbackModel::tryAgain()
{
    (void)retry();
}

QCoro::Task<> KrogerCallbackModel::retry()
{
    if (!m_services || m_processing) {
        co_return;
    }
    // Set before the wait, so a second press meanwhile is turned away by the check above.
    m_processing = true;
    Q_EMIT stateChanged();
    QPointer<KrogerCallbackModel> guard(this);
    QCoro::Task<bool> starting = m_services->service().krogerStartOAuthLogin();
    co_await std::move(starting);
    if (!guard) {
        co_return;
    }
    // Cleared whether or not the login could be started; the earlier outcome and its message stay.
    m_processing = false;
    Q_EMIT stateChanged();
}

} // namespace bw

#include "moc_krogercallbackmodel.cpp"
