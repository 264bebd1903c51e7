/*
 * Builds the bytes of a mail and checks what goes into them. `mimeMessage` runs addresses through
 * `mailAddresses` and the sender's name and subject through `oneLine`, then encodes the text and
 * each attachment as base64 with `part`. Input that does not fit ends in a Refusal, so no partial
 * message is returned. The whole message is held in memory; `attachmentBound` limits each
 * attachment, not their sum.
 */
#include "platform/mail_message.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

#include "core/clock.h"
#include "core/error.h"
#include "core/windows_text.h"

namespace {

// Writes the value as it stands. A caller may pass a line break only as a fold, that is, followed
// by a space.
QByteArray header(const char* name, const QByteArray& value) { return name + (": " + value) + "\r\n"; }

/// The text as encoded words, each short enough for a header line and ending with a whole character.
QByteArray encodedWords(const QString& text) {
  QByteArrayList words;
  QByteArray rest = text.toUtf8();
  while (!rest.isEmpty()) {
    // 39 bytes become 52 base64 characters, 64 with the 12 of the frame, below the 75 that an
    // encoded word may have. If the byte after the cut continues a character, the cut moves back
    // to that character's start: an "ü" in bytes 39 and 40 gives a length of 38. It moves back at
    // most three bytes, so each round makes progress.
    qsizetype length = std::min<qsizetype>(39, rest.size());
    while (length < rest.size() && (rest[length] & 0xC0) == 0x80) --length;
    words << "=?UTF-8?B?" + rest.left(length).toBase64() + "?=";
    rest.remove(0, length);
  }
  // Readers drop the white space between neighbouring encoded words, so the fold adds no gap to
  // the text.
  return words.join("\r\n ");
}

// A line break in a value would begin a new header. Each run of control characters becomes one
// space: "Hallo\r\nBcc: x" turns into "Hallo Bcc: x".
QString oneLine(QString text) {
  static const QRegularExpression controls(R"([\x00-\x1F]+)");
  return text.replace(controls, " ").trimmed();
}

// Printable ASCII without the quote and the backslash, so that the text can stand between quotes
// unescaped. "=?" is excluded because a reader would take it for the start of an encoded word.
bool isPlain(const QString& text) {
  static const QRegularExpression plain(R"(^[ !#-\[\]-~]{0,200}$)");
  return text.contains(plain) && !text.contains("=?");
}

QByteArray subjectValue(const QString& subject) {
  return isPlain(subject) ? subject.toLatin1() : encodedWords(subject);
}

// Expects a name that has passed `oneLine` and an address from `mailAddresses`, which is ASCII and
// loses nothing in Latin-1.
QByteArray senderValue(const QString& name, const QString& address) {
  if (name.isEmpty()) return address.toLatin1();
  return (isPlain(name) ? '"' + name.toLatin1() + '"' : encodedWords(name)) + " <" + address.toLatin1() + '>';
}

QByteArray part(const QByteArray& headers, const QByteArray& content) {
  QByteArray result = headers + header("Content-Transfer-Encoding", "base64") + "\r\n";
  const QByteArray encoded = content.toBase64();
  // MIME allows 76 characters in a base64 line. Each line, the last too, ends with a line break,
  // so a following boundary starts on a line of its own.
  for (qsizetype start = 0; start < encoded.size(); start += 76) result += encoded.mid(start, 76) + "\r\n";
  return result;
}

/// "20 MB", "64,0 GB".
QString sizeText(qint64 bytes) {
  const QLocale german(QLocale::German, QLocale::Germany);
  if (bytes < 1024 * 1024) return german.toString(double(bytes) / 1024, 'f', 1) + " KB";
  if (bytes < qint64(1024) * 1024 * 1024) return german.toString(double(bytes) / 1024 / 1024, 'f', 1) + " MB";
  return german.toString(double(bytes) / 1024 / 1024 / 1024, 'f', 1) + " GB";
}

QByteArray attachmentPart(const Folder::Entry& file) {
  const QByteArray content = readAttachment(file);
  const QString name = QFileInfo(file.folder.pathOf(file.name)).fileName();
  // A name outside plain ASCII travels percent-encoded as UTF-8: "Menü.pdf" becomes
  // filename*=UTF-8''Men%C3%BC.pdf.
  const QByteArray nameParameter =
      isPlain(name) ? "filename=\"" + name.toLatin1() + '"' : "filename*=UTF-8''" + QUrl::toPercentEncoding(name);
  // The type follows from the extension alone; the content is not examined.
  const QString type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
  return part(header("Content-Type", type.toLatin1()) + header("Content-Disposition", "attachment; " + nameParameter),
              content);
}

/// Stricter than `isEmailAddress`: only what may stand in a header and an SMTP command as it is.
bool isWireAddress(const QString& text) {
  // The domain needs a dot, so "a@localhost" fails. \w covers ASCII only here, and \z, unlike $,
  // accepts no line break at the end.
  static const QRegularExpression form(R"(^[\w.!#$%&'*+/=?^`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+\z)");
  return text.trimmed().contains(form);
}

}  // namespace

Refusal attachmentTooLarge(const Folder::Entry& file, qint64 size) {
  return Refusal(
      QString("Die Anlage %1 ist %2 groß; eine E-Mail nimmt Anlagen bis %3 mit.")
          .arg(QDir::toNativeSeparators(file.folder.pathOf(file.name)), sizeText(size), sizeText(attachmentBound)));
}

Refusal attachmentMissing(const QString& path) {
  return Refusal(QString("Die Anlage %1 ist nicht vorhanden.").arg(QDir::toNativeSeparators(path)));
}

void openAttachment(QFile& opened, const Folder::Entry& file) {
  try {
    // The Refusal for a missing file is thrown inside the try and passes on unchanged; other
    // errors are turned into a Refusal, the kind that callers are promised.
    if (!file.folder.openToRead(opened, file.name)) throw attachmentMissing(file.folder.pathOf(file.name));
  } catch (const Refusal&) {
    throw;
  } catch (const Error& error) {
    throw Refusal("Die Anlage kann nicht mitgehen: " + error.message());
  }
  // Turns a large file away before anything is read; exactly 20 MB still passes.
  if (opened.size() > attachmentBound) throw attachmentTooLarge(file, opened.size());
}

QByteArray readAttachment(const Folder::Entry& attachment) {
  const QString shown = QDir::toNativeSeparators(attachment.folder.pathOf(attachment.name));
  QFile file;
  openAttachment(file, attachment);
  const auto tooLarge = [&](qint64 size) { return attachmentTooLarge(attachment, size); };
  QByteArray content;
  // The size that the file system told may change under the reading: the bound holds whatever is read.
  while (content.size() <= attachmentBound) {
    // Reading goes on until the bound is exceeded, so a file that grows meanwhile costs at most
    // one piece more, 21 MB in all, and is then refused.
    const QByteArray piece = file.read(1024 * 1024);
    if (piece.isEmpty()) break;
    content += piece;
  }
  // An empty piece means either the end or a failed read; only the file's error tells them apart.
  // Without this check a truncated attachment would go out.
  if (file.error() != QFileDevice::NoError)
    throw Refusal(QString("Die Anlage %1 kann nicht gelesen werden (%2).").arg(shown, file.errorString()));
  if (content.size() > attachmentBound) throw tooLarge(content.size());
  return content;
}

QStringList mailAddresses(const QString& list) {
  QStringList addresses;
  for (const QString& entry : QString(list).replace(';', ',').split(',')) {
    QString address = entry.trimmed();
    if (address.isEmpty()) continue;
    // A domain with umlauts travels in its ASCII form.
    address = address.section('@', 0, 0) + '@' + QString::fromLatin1(QUrl::toAce(address.section('@', 1)));
    if (!isWireAddress(address)) throw Refusal(QString("\"%1\" ist keine gültige E-Mail-Adresse.").arg(oneLine(entry)));
    addresses << address;
  }
  if (addresses.isEmpty()) throw Refusal("Es ist keine E-Mail-Adresse angegeben.");
  return addresses;
}

QByteArray mimeMessage(const MailSender& sender, const Mail& mail) {
  const QString from = mailAddresses(sender.address).first();
  // 32 hex digits serve as message id and as boundary. The boundary lines begin with "--", which
  // base64 content cannot contain, so no part can imitate one.
  const QByteArray id = QUuid::createUuid().toByteArray(QUuid::Id128);
  QByteArray message = header("Date", now().toString(Qt::RFC2822Date).toLatin1()) +
                       header("From", senderValue(oneLine(sender.name), from)) +
                       header("To", mailAddresses(mail.recipients).join(",\r\n ").toLatin1()) +
                       header("Subject", subjectValue(oneLine(mail.subject))) +
                       header("Message-ID", '<' + id + '@' + from.section('@', 1).toLatin1() + '>') +
                       header("MIME-Version", "1.0");

  QByteArrayList parts{
      part(header("Content-Type", "text/plain; charset=UTF-8"), withWindowsLineBreaks(mail.text).toUtf8())};
  for (const Folder::Entry& attachment : mail.attachments) parts << attachmentPart(attachment);
  // The single part's own headers simply continue the header block above, so a mail without
  // attachments needs no multipart frame.
  if (parts.size() == 1) return message + parts.first();

  message += header("Content-Type", "multipart/mixed; boundary=\"" + id + '"') + "\r\n";
  for (const QByteArray& each : parts) message += "--" + id + "\r\n" + each;
  return message + "--" + id + "--\r\n";
}
