#include "app/platform/portalprinter.h"

#include "app/platform/portalrequest.h"
#include "app/utils/diagnostics.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QVariantMap>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroSignal>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Named, not anonymous: the unit shares a unity build with the portal's file chooser.
namespace bw::printportal {

const QString printInterface = u"org.freedesktop.portal.Print"_s;

// A print the portal cannot take at all, which the fallback stands in for.
struct NoPortal
{
    QString why;
};

// The file descriptor of the document's bytes: a sealed memory file, which the portal can read but
// nobody can change under it. Owns the descriptor.
class SealedBytes
{
public:
    explicit SealedBytes(const QByteArray &bytes)
    {
        m_fd = memfd_create("brindlewick-print.pdf", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (m_fd < 0) {
            fail("the print file cannot be made");
        }
        qsizetype written = 0;
        while (written < bytes.size()) {
            const ssize_t step = ::write(m_fd, bytes.constData() + written, std::size_t(bytes.size() - written));
            if (step < 0 && errno == EINTR) {
                continue;
            }
            if (step <= 0) {
                fail("the print file cannot be written");
            }
            written += step;
        }
        if (fcntl(m_fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0 || lseek(m_fd, 0, SEEK_SET) != 0) {
            fail("the print file cannot be sealed");
        }
    }
    SealedBytes(const SealedBytes &) = delete;
    SealedBytes &operator=(const SealedBytes &) = delete;
    ~SealedBytes()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    [[nodiscard]] int fd() const
    {
        return m_fd;
    }

private:
    [[noreturn]] void fail(const char *what)
    {
        const QString text = QString::fromUtf8(what) + u": "_s + QString::fromLocal8Bit(std::strerror(errno));
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        throw PrintFailure(text.toStdString());
    }

    int m_fd = -1;
};

// Whether the portal offers printing: its interface answers its version. Nothing when it does, else why not.
QCoro::Task<std::optional<NoPortal>> missingPortal(QDBusConnection bus)
{
    if (!bus.isConnected()) {
        co_return NoPortal { u"no session bus"_s };
    }
    QDBusMessage asking = QDBusMessage::createMethodCall(portal::service, portal::path, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    asking << printInterface << u"version"_s;
    QDBusPendingCallWatcher call(bus.asyncCall(asking));
    co_await qCoro(&call, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QDBusVariant> version = call;
    if (version.isError()) {
        co_return NoPortal { u"the desktop portal has no print interface: "_s + version.error().name() };
    }
    co_return std::nullopt;
}

// Calls the portal's method with the arguments (the last of them the options, to which the handle's
// token is added) and waits for the user's answer on the request it makes. A call the portal cannot
// take throws NoPortal; any other failure PrintFailure.
QCoro::Task<std::unique_ptr<portal::PortalResponse>> ask(QDBusConnection bus, QString method, QVariantList arguments, QVariantMap options)
{
    const QString token = portal::newHandleToken();
    auto response = std::make_unique<portal::PortalResponse>();
    response->listen(bus, portal::expectedRequestPath(bus, token));
    options.insert(u"handle_token"_s, token);
    options.insert(u"modal"_s, true);
    QDBusMessage request = QDBusMessage::createMethodCall(portal::service, portal::path, printInterface, method);
    arguments.append(options);
    request.setArguments(arguments);
    QDBusPendingCallWatcher call(bus.asyncCall(request));
    co_await qCoro(&call, &QDBusPendingCallWatcher::finished);
    const QDBusPendingReply<QDBusObjectPath> handle = call;
    if (handle.isError() && portal::meansNoPortal(handle.error().type())) {
        throw NoPortal { u"the desktop portal's print interface did not answer "_s + method + u": "_s + handle.error().name() };
    }
    if (handle.isError()) {
        throw PrintFailure(QString(u"the print dialog could not be opened: "_s + handle.error().message()).toStdString());
    }
    // Portals before version 0.9 chose the path themselves.
    if (const QString path = handle.value().path(); path != response->path()) {
        response->listen(bus, path);
    }
    co_await qCoro(response.get(), &portal::PortalResponse::answered);
    co_return std::move(response);
}

// The portal's print: the dialog (PreparePrint), then the document's bytes to the printer chosen
// (Print). True once handed over, false when the user cancelled.
QCoro::Task<bool> printThroughPortal(QDBusConnection bus, QString jobName, std::shared_ptr<const PrintableDocument> document)
{
    // The bytes are made while the user looks at the dialog, off the UI thread.
    QFuture<QByteArray> bytes = QtConcurrent::run([document] { return document->pdf(); });
    QCoro::Task<std::unique_ptr<portal::PortalResponse>> preparing
        = ask(bus, u"PreparePrint"_s, { QString(), jobName, QVariantMap(), QVariantMap() }, QVariantMap { { u"accept_label"_s, QString() } });
    const std::unique_ptr<portal::PortalResponse> prepared = co_await std::move(preparing);
    // Without a print the bytes being made are dropped; the work holds its own document.
    if (prepared->code() == 1) {
        co_return false;
    }
    if (prepared->code() != 0) {
        throw PrintFailure("the print dialog ended without printing");
    }
    const uint printToken = prepared->results().value(u"token"_s).toUInt();

    const QByteArray pdf = co_await bytes;
    if (pdf.isEmpty()) {
        throw PrintFailure("the document came out empty");
    }
    const SealedBytes file(pdf);
    QCoro::Task<std::unique_ptr<portal::PortalResponse>> printing
        = ask(bus, u"Print"_s, { QString(), jobName, QVariant::fromValue(QDBusUnixFileDescriptor(file.fd())) }, QVariantMap { { u"token"_s, printToken } });
    const std::unique_ptr<portal::PortalResponse> printed = co_await std::move(printing);
    if (printed->code() == 1) {
        co_return false;
    }
    if (printed->code() != 0) {
        throw PrintFailure("the desktop could not print the document");
    }
    co_return true;
}

} // namespace bw::printportal

namespace bw {

PortalPrinter::PortalPrinter(Printer *fallback) : m_fallback(fallback)
{
}

void PortalPrinter::setFallback(Printer *fallback)
{
    m_fallback = fallback;
}

QCoro::Task<bool> PortalPrinter::print(QString jobName, std::shared_ptr<const PrintableDocument> document)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QCoro::Task<std::optional<printportal::NoPortal>> probing = printportal::missingPortal(bus);
    std::optional<printportal::NoPortal> missing = co_await std::move(probing);
    if (!missing) {
        try {
            QCoro::Task<bool> printing = printportal::printThroughPortal(bus, jobName, document);
            co_return co_await std::move(printing);
        } catch (const printportal::NoPortal &noPortal) {
            missing = noPortal;
        }
    }
    if (!m_fallback) {
        diag(u"Printer", missing->why);
        throw PrintFailure(QString(u"no printing on this system ("_s + missing->why + u')').toStdString());
    }
    diag(u"Printer", missing->why + u"; the program's own printer dialog opens instead"_s);
    QCoro::Task<bool> fallback = m_fallback->print(std::move(jobName), std::move(document));
    co_return co_await std::move(fallback);
}

} // namespace bw
