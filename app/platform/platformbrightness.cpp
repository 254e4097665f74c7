/*
 * Follows the desktop portal's colour scheme over the session bus and keeps it as one flag, light
 * at first. The constructor subscribes to the change signal, then sends one asynchronous read;
 * both answers pass through schemeValue() and isDarkScheme() into setPrefersDark(), which alone
 * writes the flag and emits changed(). Without a bus, or when the read fails, the flag stays as it
 * is.
 */
#include "app/platform/platformbrightness.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

const QString portalService = u"org.freedesktop.portal.Desktop"_s;
const QString portalPath = u"/org/freedesktop/portal/desktop"_s;
const QString settingsInterface = u"org.freedesktop.portal.Settings"_s;
const QString appearanceNamespace = u"org.freedesktop.appearance"_s;
const QString colorSchemeKey = u"color-scheme"_s;

// Read answers the value wrapped in one more variant than SettingChanged carries; unwrap all of them.
std::optional<uint> schemeValue(QVariant value)
{
    // Each round takes off one wrapper, so a number inside two variants is reached in the third
    // round, which breaks out. The bound keeps the loop finite; a value still wrapped after four
    // rounds fails the conversion below and gives nothing.
    for (int depth = 0; depth < 4; ++depth) {
        if (value.canConvert<QDBusVariant>()) {
            value = value.value<QDBusVariant>().variant();
        } else if (value.canConvert<QDBusArgument>()) {
            const auto argument = value.value<QDBusArgument>();
            // Extracting a variant from an argument that holds another type would fail, so such a
            // value counts as unreadable.
            if (argument.currentType() != QDBusArgument::VariantType) {
                return std::nullopt;
            }
            QDBusVariant inner;
            argument >> inner;
            value = inner.variant();
        } else {
            break;
        }
    }
    bool ok = false;
    const uint scheme = value.toUInt(&ok);
    return ok ? std::optional(scheme) : std::nullopt;
}

} // namespace

// Receives the portal's change signal; QtDBus delivers signals to slots only. The slot takes the whole
// message: one typed (QString, QString, QDBusVariant) connects only once something has registered
// QDBusVariant's meta-type, which nothing before it does, and the connection failed without a word.
class PortalSettingListener : public QObject
{
    Q_OBJECT

public:
    explicit PortalSettingListener(PortalPlatformBrightness &brightness) : QObject(&brightness), m_brightness(brightness)
    {
    }

public Q_SLOTS:
    void onSettingChanged(const QDBusMessage &message)
    {
        const QVariantList arguments = message.arguments();
        // The signal comes for every setting of the portal: arguments are the namespace, the key
        // and the new value, and other settings are ignored.
        if (arguments.size() != 3 || arguments.at(0).toString() != appearanceNamespace || arguments.at(1).toString() != colorSchemeKey) {
            return;
        }
        if (const std::optional<uint> scheme = schemeValue(arguments.at(2))) {
            m_brightness.setPrefersDark(PortalPlatformBrightness::isDarkScheme(*scheme));
        }
    }

private:
    PortalPlatformBrightness &m_brightness;
};

PortalPlatformBrightness::PortalPlatformBrightness(QObject *parent) : PlatformBrightness(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    auto *listener = new PortalSettingListener(*this);
    // Subscribing before the read means that a change made while the read is under way is not
    // missed.
    bus.connect(portalService, portalPath, settingsInterface, u"SettingChanged"_s, listener, SLOT(onSettingChanged(QDBusMessage)));

    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, u"Read"_s);
    read << appearanceNamespace << colorSchemeKey;
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    // With this object as context, the handler does not run once the object is gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *call) {
        call->deleteLater();
        const QDBusPendingReply<QVariant> reply = *call;
        if (reply.isError()) {
            return;
        }
        if (const std::optional<uint> scheme = schemeValue(reply.value())) {
            setPrefersDark(isDarkScheme(*scheme));
        }
    });
}

bool PortalPlatformBrightness::prefersDark() const
{
    return m_dark;
}

bool PortalPlatformBrightness::isDarkScheme(uint value)
{
    return value == 1;
}

void PortalPlatformBrightness::setPrefersDark(bool dark)
{
    // Repeated values emit nothing; a first answer of light is also no change, as the flag starts
    // false.
    if (dark == m_dark) {
        return;
    }
    m_dark = dark;
    Q_EMIT changed();
}

} // namespace bw

#include "platformbrightness.moc"

#include "moc_platformbrightness.cpp"
