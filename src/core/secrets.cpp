/*
 * Encrypts settings that must be read back and hashes passwords that are only compared, both with
 * libsodium. seal and unseal read the key file anew on each call and keep no copy, so a key file
 * put back takes effect at once. The sealed text carries its own nonce, and a password hash its
 * own salt and cost, so nothing else need be stored beside them. The two cost variables are shared
 * state that affects only hashes made afterwards.
 */
#include "core/secrets.h"

#include <sodium.h>

#include <QDir>
#include <QFile>

#include "core/error.h"
#include "core/file_bound.h"
#include "core/ini_file.h"
#include "core/shop_folders.h"

namespace {

constexpr QLatin1String sealedPrefix("sealed:");
constexpr qsizetype nonceSize = crypto_secretbox_NONCEBYTES;
constexpr qsizetype tagSize = crypto_secretbox_MACBYTES;
// Stops the build if libsodium's longest hash string, its closing zero included, would outgrow the
// length that the header promises.
static_assert(crypto_pwhash_STRBYTES <= passwordHashLength);

unsigned long long hashPasses = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t hashMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The static makes sodium_init run once, even with several threads; it returns 1 when the library
// is already started, hence the test for 0 or more. After a failure each later call throws too.
void startSodium() {
  static const bool started = sodium_init() >= 0;
  if (!started) throw Error("Die Verschlüsselung kann nicht gestartet werden.");
}

const uchar* bytesOf(const QByteArray& bytes) { return reinterpret_cast<const uchar*>(bytes.constData()); }
uchar* bytesOf(QByteArray& bytes) { return reinterpret_cast<uchar*>(bytes.data()); }

QByteArray randomBytes(qsizetype count) {
  startSodium();
  QByteArray bytes(count, 0);
  randombytes_buf(bytes.data(), count);
  return bytes;
}

constexpr const char* keyName = "yolzelto.key";

/// The key of the installation. Without it no sealed setting can be read, so its damage ends the action.
QByteArray installationKey() {
  const Folder program = programFolder();
  const auto refuse = [&](const QString& problem) {
    throw Error(QString("Die Schlüsseldatei %1 %2. Ohne sie lassen sich die verschlüsselten Einstellungen, etwa die "
                        "Anmeldung am Server und die Passwörter für E-Mail, nicht lesen. Bitte stellen Sie sie aus "
                        "der Sicherung wieder her. Das Programm wird beendet.")
                    .arg(QDir::toNativeSeparators(program.pathOf(keyName)), problem));
  };
  // refuse always throws, so the lines after each check may rely on its having passed.
  if (const QString problem = program.notAFile(keyName); !problem.isEmpty()) refuse(problem);
  QFile file;
  if (!program.openToRead(file, keyName)) refuse("kann nicht gelesen werden");
  // Outer blanks, such as a line break added by an editor, do not count. Any other stray character
  // is damage: skipping it could yield a different key.
  const auto key =
      QByteArray::fromBase64Encoding(readOpenedFile(file, program.pathOf(keyName), FileBound::settings).trimmed(),
                                     QByteArray::AbortOnBase64DecodingErrors);
  if (!key || key.decoded.size() != crypto_secretbox_KEYBYTES) refuse("ist beschädigt");
  return key.decoded;
}

// Hashing and comparing must share this form: " Geheim1 " and "geheim1" both become "GEHEIM1".
// Changing it would leave stored hashes that their own passwords no longer match.
QByteArray normalised(const QString& password) { return password.trimmed().toUpper().toUtf8(); }

}  // namespace

void requireInstallationKey() { installationKey(); }

void makeInstallationKey() {
  // Whatever stands at its name, a link among them, is never replaced: the start names it.
  const Folder program = programFolder();
  if (program.has(keyName)) return;
  program.write(keyName, randomBytes(crypto_secretbox_KEYBYTES).toBase64(),
                QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

QString seal(const QString& plain) {
  if (plain.isEmpty()) return {};
  const QByteArray key = installationKey();
  const QByteArray message = plain.toUtf8();
  // A nonce must not serve twice under one key, so each call draws a new one; the same text sealed
  // twice therefore gives two different results.
  const QByteArray nonce = randomBytes(nonceSize);
  // The box is the text plus a 16-byte tag. A text of 5 bytes makes a box of 21, with the 24-byte
  // nonce 45, and so 60 Base64 characters after the prefix.
  QByteArray box(message.size() + tagSize, 0);
  crypto_secretbox_easy(bytesOf(box), bytesOf(message), message.size(), bytesOf(nonce), bytesOf(key));
  return sealedPrefix + QString::fromLatin1((nonce + box).toBase64());
}

std::optional<QString> unseal(const QString& stored) {
  if (!isSealed(stored)) return stored;
  startSodium();
  const QByteArray key = installationKey();
  const QByteArray sealed = QByteArray::fromBase64(stored.mid(sealedPrefix.size()).toLatin1());
  // Anything shorter cannot hold a nonce and a tag, and would make the message size below
  // negative.
  if (sealed.size() < nonceSize + tagSize) return std::nullopt;
  const QByteArray box = sealed.mid(nonceSize);
  QByteArray message(box.size() - tagSize, 0);
  // The nonce argument is the whole of sealed, of which only the leading nonceSize bytes are read.
  // The tag is checked too, so a wrong key or a changed byte gives a failure, not garbled text.
  if (crypto_secretbox_open_easy(bytesOf(message), bytesOf(box), box.size(), bytesOf(sealed), bytesOf(key)) != 0) {
    return std::nullopt;
  }
  return QString::fromUtf8(message);
}

bool isSealed(const QString& stored) { return stored.startsWith(sealedPrefix); }

QString unsealed(const QString& stored, const IniFile& file, const QString& section, const QString& key) {
  if (const auto plain = unseal(stored)) return *plain;
  throw Refusal(QString("Der Eintrag %1 unter [%2] der Datei %3 lässt sich mit der Schlüsseldatei %4 nicht öffnen: Er "
                        "ist mit einem anderen Schlüssel verschlüsselt oder beschädigt. Bitte stellen Sie die "
                        "Schlüsseldatei aus der Sicherung wieder her, oder leeren Sie den Eintrag und geben Sie den "
                        "Wert im Programm neu ein.")
                    .arg(key, section, QDir::toNativeSeparators(file.path()),
                         QDir::toNativeSeparators(programFolder().pathOf(keyName))));
}

QString hashPassword(const QString& password) {
  const QByteArray bytes = normalised(password);
  if (bytes.isEmpty()) return {};
  startSodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(hash, bytes.constData(), bytes.size(), hashPasses, hashMemory,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw Error("Zum Speichern des Passworts reicht der Arbeitsspeicher nicht aus.");
  }
  return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& typed, const QString& stored) {
  const QByteArray bytes = normalised(typed);
  if (!isPasswordHash(stored)) return bytes == normalised(stored);
  startSodium();
  // Cost and salt are read from the stored hash, so hashes made with other costs still verify. The
  // temporary byte array lives until the call has returned.
  return crypto_pwhash_str_verify(stored.trimmed().toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(crypto_pwhash_argon2id_STRPREFIX); }

void useCheapPasswordHashes() {
  hashPasses = crypto_pwhash_OPSLIMIT_MIN;
  hashMemory = crypto_pwhash_MEMLIMIT_MIN;
}
