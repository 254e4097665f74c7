#include "app/services/account/pkce.h"

#include "app/utils/randomtext.h"

#include <QCryptographicHash>
#include <QUrl>

namespace bw::account {

QString makePkceVerifier()
{
    return randomUrlSafeText(32);
}

QString pkceChallenge(QStringView verifier)
{
    const QByteArray digest = QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString makeSignInState()
{
    return randomUrlSafeText(16);
}

QByteArray formEncoded(QStringView value)
{
    // The space is left as it is by the percent-encoding and then written as "+"; a "+" of the value
    // itself is encoded, so the two stay apart.
    return QUrl::toPercentEncoding(value.toString(), QByteArrayLiteral(" ")).replace(' ', '+');
}

} // namespace bw::account
