#pragma once

#include <QString>
#include <optional>

class IniFile;

// Secrets that must be read back are sealed with the installation's key, a file in the program folder that every
// workstation can read. Passwords that are only compared are hashed.

/// Makes the key file of a new installation unless there is one. An existing shop's secrets are sealed with its own
/// key, so it never gets another.
void makeInstallationKey();
/// An Error that names the key file when it is missing, unreadable or damaged, as `seal` and `unseal` also throw.
void requireInstallationKey();
/// One line of ASCII; empty stays empty.
QString seal(const QString& plain);
/// A text that is not sealed comes back as it is. Nothing when the installation's key does not open it.
std::optional<QString> unseal(const QString& stored);
bool isSealed(const QString& stored);
/// `unseal` for the value of a key of a settings file: one that the key does not open is a Refusal that names file,
/// section and key, never an empty password used without a word.
QString unsealed(const QString& stored, const IniFile& file, const QString& section, const QString& key);

/// A salted Argon2id hash, at most `passwordHashLength` characters. Case and outer blanks do not count; a blank
/// password gives the empty text.
QString hashPassword(const QString& password);
inline constexpr int passwordHashLength = 128;
/// `stored` is a hash or a password still in plain text. An empty one matches only a blank input.
bool passwordMatches(const QString& typed, const QString& stored);
bool isPasswordHash(const QString& stored);
/// For tests: hashes made from now on take next to no time.
void useCheapPasswordHashes();
