#pragma once

#include "app/services/http/addressguard.h"

#include <QNetworkAccessManager>
#include <QQmlNetworkAccessManagerFactory>
#include <QSslConfiguration>

#include <chrono>
#include <memory>

namespace bw::http {

class HttpClient;

// The limits of one exchange the QML engine asks for, redirects included: those of an outside photo.
struct EngineRequestLimits
{
    std::chrono::milliseconds deadline { 20'000 };
    qint64 maxBodyBytes = 20 * 1024 * 1024;
    int maxRedirects = 5;
};

// The QML engine's network access. Picture addresses in QML come from other people's content, so the
// engine's requests go through the one HTTP client and its address guard: http(s) requests are sent by
// HttpClient, which resolves each hop's host, refuses private, loopback, link-local and reserved
// addresses, follows redirects itself with every hop checked again, and keeps to a deadline and a size
// cap; like every outside photo they must be https. The reply hands over the whole answer once it is
// complete. Only GET and HEAD are made; other operations, and schemes other than http(s), file:, qrc:
// and data:, are refused.
class GuardedNetworkAccessManager final : public QNetworkAccessManager
{
    Q_OBJECT

public:
    GuardedNetworkAccessManager(AddressGuard guard, const QSslConfiguration &tls, EngineRequestLimits limits, QObject *parent = nullptr);
    ~GuardedNetworkAccessManager() override;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    std::unique_ptr<HttpClient> m_client;
    EngineRequestLimits m_limits;
};

// Makes the engine's managers, one for each thread that asks (the engine's loader threads among
// them); each has a client of its own on that thread. Installed on every engine of the program before
// it loads a component; it must outlive the engine.
class GuardedNetworkAccessFactory final : public QQmlNetworkAccessManagerFactory
{
public:
    // The program's: the production guard and the system's trusted certificates.
    GuardedNetworkAccessFactory();
    GuardedNetworkAccessFactory(AddressGuard guard, const QSslConfiguration &tls, EngineRequestLimits limits = {});

    QNetworkAccessManager *create(QObject *parent) override;

private:
    const AddressGuard m_guard;
    const QSslConfiguration m_tls;
    const EngineRequestLimits m_limits;
};

} // namespace bw::http
