/*
 * Supplies what the backend clients share: the base address, the decoding of an answer's body and
 * the sorting of failed exchanges into user-facing errors.
 */
#include "app/services/account/accountrequests.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace bw::account {

QString backendBaseUrl()
{
    return QStringLiteral(BRINDLEWICK_BACKEND_URL);
}

// For "application/json; charset=\"utf-16\"" the type is "application/json" and the charset, freed
// of its quotes, "utf-16". The first charset parameter ends the search, and an empty one counts as
// none.
QString bodyText(const http::Response &response)
{
    const QList<QByteArray> parts = response.header("content-type").split(';');
    const QByteArray type = parts.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset") {
            charset = parameter.mid(equals + 1).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) {
                charset = charset.mid(1, charset.size() - 2);
            }
            break;
        }
    }
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        // An unknown charset name leaves the decoder invalid, and the choice falls through to the
        // type.
        if (decoder.isValid()) {
            QString text = decoder.decode(response.body);
            return text;
        }
    }
    if (type == "application/json") {
        return QString::fromUtf8(response.body);
    }
    return QString::fromLatin1(response.body);
}

// Meant for exchanges that failed; a response with a mere error status would end up as
// SignInFailed here.
AuthError classifyFailure(const http::Response &response)
{
    if (response.failure == http::Failure::Timeout) {
        return AuthError::Timeout;
    }
    if (response.isConnectionError() || response.failure == http::Failure::Network || response.failure == http::Failure::Cancelled) {
        return AuthError::Network;
    }
    return AuthError::SignInFailed;
}

} // namespace bw::account
