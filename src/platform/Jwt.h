#pragma once
// JSON Web Tokens signed with RS256 (libcrypto), as service accounts use them to obtain an access token.

#include <QByteArray>
#include <QString>

namespace platform {

// base64url without padding.
QByteArray base64Url(const QByteArray &data);
// "<header>.<claims>.<signature>" for the JSON header and claims, signed with the PEM private key.
// Empty, with `error` set, when the key cannot be read or signing fails.
QByteArray signJwtRs256(const QByteArray &headerJson, const QByteArray &claimsJson, const QByteArray &pemKey,
                        QString *error = nullptr);

} // namespace platform
