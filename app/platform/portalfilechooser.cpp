/*
 * Shows the desktop portal's file dialog over D-Bus and turns its answer into a FileChoice. Both
 * public methods differ only in the portal method and its options; askPortal() does the rest: it
 * listens for the response, sends the request, waits for the request handle and then for the user.
 * A result marked unavailable goes to the fallback chooser, when one is set. A choice has a path,
 * a failure has an error text, and a cancelled dialog has neither.
 */
#include "app/platform/portalfilechooser.h"

#include "app/platform/portalrequest.h"
#include "app/utils/diagnostics.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroSignal>

using namespace Qt::StringLiterals;

// Named, not anonymous: the types travel through QtDBus's meta-types and the coroutine's frame, and the
// unit shares a unity build with the portal's other reader.
namespace bw::filedialogportal {

using portal::PortalResponse;
const QString fileChooserInterface = u"org.freedesktop.portal.FileChooser"_s;

// One pattern of a filter: 0 is a glob, 1 a MIME type.
struct PortalPattern
{
    uint kind = 1;
    QString pattern;
};

// A filter of the dialog: its name and patterns, D-Bus type (sa(us)).
struct PortalFilter
{
    QString name;
    QList<PortalPattern> patterns;
};

// The order of the fields is the order on the wire, here (us), and the reading operator must keep
// to it. QtDBus needs both operators to register a type, even one that is only sent.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalPattern &pattern)
{
    argument.beginStructure();
    argument << pattern.kind << pattern.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalPattern &pattern)
{
    argument.beginStructure();
    argument >> pattern.kind >> pattern.pattern;
    argument.endStructure();
    return argument;
}

QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilter &filter)
{
    argument.beginStructure();
    argument << filter.name << filter.patterns;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilter &filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.patterns;
    argument.endStructure();
    return argument;
}

} // namespace bw::filedialogportal

// These must stand at global scope, and before the first use of the types in a QVariant below.
Q_DECLARE_METATYPE(bw::filedialogportal::PortalPattern)
Q_DECLARE_METATYPE(bw::filedialogportal::PortalFilter)

namespace bw::filedialogportal {

// Puts all the types into one filter, so the dialog shows them together: "image/png" and
// "image/jpeg" give a filter named "image/png, image/jpeg" with two patterns. Without types there
// is no filter, and the options leave it out.
QList<PortalFilter> filtersFor(const QStringList &mimeTypes)
{
    if (mimeTypes.isEmpty()) {
        return {};
    }
    PortalFilter filter { .name = mimeTypes.join(u", "_s), .patterns = {} };
    for (const QString &type : mimeTypes) {
        filter.patterns.append({ .kind = 1, .pattern = type });
    }
    return { filter };
}

} // namespace bw::filedialogportal

namespace bw::filedialogportal {

// What the portal answered; unavailable when there is no portal's file chooser to ask at all, which a
// fallback dialog can stand in for.
struct PortalAnswer
{
    FileChoice choice;
    // True only without a session bus or when the call's error means that there is no portal. A
    // cancelled or failed dialog leaves it false, so the user is not asked a second time.
    bool unavailable = false;
};

// Asks the portal's file chooser with the method ("OpenFile", "SaveFile") and options, and waits for
// the user's answer.
QCoro::Task<PortalAnswer> askPortal(QString method, QString title, QVariantMap options, QStringList mimeTypes)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        co_return PortalAnswer { .choice = { .path = std::nullopt, .error = u"no file dialog on this system (no session bus)"_s }, .unavailable = true };
    }
    // QtDBus can send the filters only when the structures and the lists of them are registered.
    // Registering again on a later call changes nothing.
    qDBusRegisterMetaType<PortalPattern>();
    qDBusRegisterMetaType<QList<PortalPattern>>();
    qDBusRegisterMetaType<PortalFilter>();
    qDBusRegisterMetaType<QList<PortalFilter>>();

    const QString token = portal::newHandleToken();
    PortalResponse response;
    // Listening starts before the request is sent, on the path derived from the token, because a
    // response sent before anyone listens would be lost. The same token must go into the options.
    response.listen(bus, portal::expectedRequestPath(bus, token));

    options.insert(u"handle_token"_s, token);
    options.insert(u"modal"_s, true);
    if (const QList<PortalFilter> filters = filtersFor(mimeTypes); !filters.isEmpty()) {
        options.insert(u"filters"_s, QVariant::fromValue(filters));
        // The preselected filter has to be one of those offered in "filters".
        options.insert(u"current_filter"_s, QVariant::fromValue(filters.constFirst()));
    }
    QDBusMessage request = QDBusMessage::createMethodCall(portal::service, portal::path, fileChooserInterface, method);
    request << QString() << title << options;
    QDBusPendingCallWatcher call(bus.asyncCall(request));
    // This reply brings only the handle of the request; the user's choice comes later as a signal
    // on that handle.
    co_await qCoro(&call, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QDBusObjectPath> handle = call;
    // The portal starts on demand; a bus that cannot start one has no file dialog to offer.
    if (handle.isError() && portal::meansNoPortal(handle.error().type())) {
        co_return PortalAnswer { .choice
            = { .path = std::nullopt,
                .error = u"no file dialog on this system (the desktop portal's file chooser is missing: "_s + handle.error().name() + u")"_s },
            .unavailable = true };
    }
    // The portal is there but refused the call. This is reported as an error and does not open the
    // fallback.
    if (handle.isError()) {
        co_return PortalAnswer { .choice = { .path = std::nullopt, .error = u"the file dialog could not be opened: "_s + handle.error().message() } };
    }
    // Portals before version 0.9 chose the path themselves.
    if (const QString path = handle.value().path(); path != response.path()) {
        response.listen(bus, path);
    }
    co_await qCoro(&response, &PortalResponse::answered);

    // 0: chosen, 1: cancelled by the user, 2: the dialog ended otherwise.
    if (response.code() == 1) {
        // Neither path nor error: cancelling is a normal answer and is not logged.
        co_return PortalAnswer {};
    }
    if (response.code() != 0) {
        co_return PortalAnswer { .choice = { .path = std::nullopt, .error = u"the file dialog ended without a choice"_s } };
    }
    const QStringList uris = response.results().value(u"uris"_s).toStringList();
    // An empty list gives an empty URL, which is not a local file, so it ends in the same error as
    // a remote address.
    const QUrl chosen = uris.isEmpty() ? QUrl() : QUrl(uris.constFirst());
    if (!chosen.isLocalFile()) {
        co_return PortalAnswer { .choice = { .path = std::nullopt, .error = u"the file dialog answered no local file"_s } };
    }
    co_return PortalAnswer { .choice = { .path = chosen.toLocalFile(), .error = {} } };
}

} // namespace bw::filedialogportal

namespace bw {

PortalFileChooser::PortalFileChooser(FileChooser *fallback) : m_fallback(fallback)
{
}

void PortalFileChooser::setFallback(FileChooser *fallback)
{
    // The fallback is read only after the portal has answered, so a change also counts for a
    // dialog request that is still waiting.
    m_fallback = fallback;
}

QCoro::Task<FileChoice> PortalFileChooser::chooseFile(QString title, QStringList mimeTypes)
{
    QCoro::Task<filedialogportal::PortalAnswer> asking = filedialogportal::askPortal(u"OpenFile"_s, title, QVariantMap { { u"multiple"_s, false } }, mimeTypes);
    const filedialogportal::PortalAnswer answer = co_await std::move(asking);
    // Without a fallback the unavailable answer falls through, and its error is logged and
    // returned like the others.
    if (answer.unavailable && m_fallback) {
        diag(u"FileChooser", answer.choice.error + u"; the program's own file dialog opens instead"_s);
        QCoro::Task<FileChoice> fallback = m_fallback->chooseFile(title, mimeTypes);
        co_return co_await std::move(fallback);
    }
    if (!answer.choice.error.isEmpty()) {
        diag(u"FileChooser", answer.choice.error);
    }
    co_return answer.choice;
}

// Works like chooseFile(), but asks for a place to save and offers the suggested name. Only the
// path is returned; nothing is written here.
QCoro::Task<FileChoice> PortalFileChooser::chooseSaveLocation(QString title, QString suggestedName, QStringList mimeTypes)
{
    QCoro::Task<filedialogportal::PortalAnswer> asking
        = filedialogportal::askPortal(u"SaveFile"_s, title, QVariantMap { { u"current_name"_s, suggestedName } }, mimeTypes);
    const filedialogportal::PortalAnswer answer = co_await std::move(asking);
    if (answer.unavailable && m_fallback) {
        diag(u"FileChooser", answer.choice.error + u"; the program's own file dialog opens instead"_s);
        QCoro::Task<FileChoice> fallback = m_fallback->chooseSaveLocation(title, suggestedName, mimeTypes);
        co_return co_await std::move(fallback);
    }
    if (!answer.choice.error.isEmpty()) {
        diag(u"FileChooser", answer.choice.error);
    }
    co_return answer.choice;
}

} // namespace bw
