#include "app/router/launchlinks.h"

#include "app/platform/folders.h"
#include "app/platform/launchitems.h"
#include "app/platform/localdeeplinksource.h"
#include "app/platform/sessionbuslinks.h"
#include "app/utils/buildsettings.h"
#include "app/utils/diagnostics.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

// Two starts that find nobody and race for the endpoint: the one that loses hands over to the one that
// won, which answers from the moment it holds the endpoint. Starts that keep losing give up.
constexpr int attempts = 5;

// The user's own library is the one of their home in the user database: a start with another HOME (a
// test, another library in the same session) is on another library and owns a name of its own.
bool isStandardLibrary(const QString &libraryFolder)
{
    const struct passwd *user = ::getpwuid(::getuid());
    if (!user || !user->pw_dir) {
        return false;
    }
    const QString userHome = QFileInfo(QFile::decodeName(user->pw_dir)).canonicalFilePath();
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    if (userHome.isEmpty() || home != userHome) {
        return false;
    }
    return QDir::cleanPath(QFileInfo(libraryFolder).absoluteFilePath()) == QDir::cleanPath(QFileInfo(Folders::standard().documents).absoluteFilePath());
}

QString activationTokenOfEnvironment()
{
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    return token.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : token;
}

Launch overTheBus(const QDBusConnection &bus, const QStringList &items, const QString &libraryFolder, bool serviceStart)
{
    const QString applicationId = buildsettings::appId.toString();
    const QString name = SessionBusLinks::busName(applicationId, libraryFolder, isStandardLibrary(libraryFolder));
    const QVariantMap platformData = SessionBusLinks::platformDataOfEnvironment();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        switch (SessionBusLinks::handOver(bus, name, items, platformData)) {
        case SessionBusLinks::HandOver::Taken:
            return {};
        case SessionBusLinks::HandOver::Failed:
            return { .deepLinks = nullptr, .exitCode = 1 };
        case SessionBusLinks::HandOver::NobodyRuns:
            break;
        }
        auto links = std::make_unique<SessionBusLinks>(bus, name, items);
        // The bus started this program for a call to the application id, which it holds back until
        // the name has an owner: this program answers it, on whichever library its session's home has.
        if (serviceStart && links->ownsName() && name != applicationId && !links->alsoAnswerAs(applicationId)) {
            diag(u"DeepLink", u"started by the session bus, but another program owns "_s + applicationId);
        }
        if (links->ownsName() || !links->wasTakenFirst()) {
            return { .deepLinks = std::move(links), .exitCode = 0 };
        }
    }
    diag(u"DeepLink", u"another start of the program kept taking "_s + name + u" without answering; this start ends"_s);
    return { .deepLinks = nullptr, .exitCode = 1 };
}

Launch overTheSocket(const QStringList &items, const QString &libraryFolder)
{
    const QString socket = LocalDeepLinkSource::socketName(libraryFolder);
    const QString token = activationTokenOfEnvironment();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        switch (LocalDeepLinkSource::handOver(socket, items, token)) {
        case LocalDeepLinkSource::HandOver::Taken:
            return {};
        case LocalDeepLinkSource::HandOver::Failed:
            return { .deepLinks = nullptr, .exitCode = 1 };
        case LocalDeepLinkSource::HandOver::NobodyRuns:
            break;
        }
        auto links = std::make_unique<LocalDeepLinkSource>(socket, items);
        if (!links->wasTakenFirst()) {
            return { .deepLinks = std::move(links), .exitCode = 0 };
        }
    }
    diag(u"DeepLink", u"another start of the program kept taking the link socket without answering; this start ends"_s);
    return { .deepLinks = nullptr, .exitCode = 1 };
}

} // namespace

Launch launchOrHandOver(const QStringList &arguments, const QString &libraryFolder)
{
    const QStringList items = launchitems::itemsOfArguments(arguments, QDir::currentPath());
    // A connection of its own: Qt holds back what the default one receives until the event loop first
    // runs, and the endpoint answers while the program is still loading. A start without a bus
    // address fails to connect at once; one whose bus is gone fails as well.
    const QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, u"brindlewick-links"_s);
    if (bus.isConnected() && bus.interface()) {
        return overTheBus(bus, items, libraryFolder, launchitems::isServiceStart(arguments));
    }
    return overTheSocket(items, libraryFolder);
}

std::unique_ptr<DeepLinkSource> openDeepLinks(const QStringList &arguments, const QString &libraryFolder)
{
    return launchOrHandOver(arguments, libraryFolder).deepLinks;
}

} // namespace bw
