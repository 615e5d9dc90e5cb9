#pragma once
// The user's login at start-up.

#include <QString>

namespace main_prg {

// Logs the user in by the access mode (1 password only, 2 user name and password through the
// web back end); afterwards IdUtilizzatore is above 0 when a user was accepted.
void AutenticaUtilizzatore();
// The stored form of a password: the hexadecimal MD5 digest of its Windows-1252 bytes.
QString Md5Password(const QString &password);

} // namespace main_prg
