#pragma once

#include <QString>
#include <optional>

// Secrets that must be read back are sealed with the installation's key, a file in the program folder that every
// workstation can read. Passwords that are only compared are hashed.

/// Makes the key file unless there is one.
void makeInstallationKey();
/// One line of ASCII; empty stays empty.
QString seal(const QString& plain);
/// A text that is not sealed comes back as it is. Nothing when the installation's key does not open it.
std::optional<QString> unseal(const QString& stored);
bool isSealed(const QString& stored);

/// A salted Argon2id hash, at most `passwordHashLength` characters. Case and outer blanks do not count; a blank
/// password gives the empty text.
QString hashPassword(const QString& password);
inline constexpr int passwordHashLength = 128;
/// `stored` is a hash or a password still in plain text. An empty one matches only a blank input.
bool passwordMatches(const QString& typed, const QString& stored);
bool isPasswordHash(const QString& stored);
/// For tests: hashes made from now on take next to no time.
void useCheapPasswordHashes();
