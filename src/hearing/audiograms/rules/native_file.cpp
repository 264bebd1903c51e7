/*
 * Converts between NativeFile structures and the binary exchange file, and between clients or
 * users and the XML documents inside it. The file is a root of five numbers, a directory with one
 * fixed-size entry per client, and zlib-packed sections that the entries and the root point to by
 * offset. Writing builds the XML with Document, packs it into sections and computes the offsets
 * from their sizes. Reading follows the offsets back, unpacks, decodes the text and walks the XML
 * with `nextChild`. What does not fit the expected form is refused with an exception that names
 * the place, so no partly read result reaches the caller.
 */
#include "hearing/audiograms/rules/native_file.h"

#include <zlib.h>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include "core/error.h"
#include "core/files.h"
#include "formats/outgoing_text.h"
#include "formats/outside_file.h"
#include "formats/xml_nesting.h"

namespace hearing {
namespace {

// Names the encoding that `escaped` produces; the two must change together.
const QByteArray declaration = R"(<?xml version="1.0" encoding="windows-1252" ?>)";
// The root is five numbers of 4 bytes each.
constexpr int rootSize = 20;
// 21 + 31 + 31 + 8 text bytes, one zero byte and a 4-byte offset make 96.
constexpr int entrySize = 96;

// Writing.

QByteArray escaped(const QString& text) { return toWindows1252(xmlText(text.trimmed())); }

// Collects XML text piece by piece without checking the nesting. The caller must keep the order:
// `open`, the attributes, `endOfStart`, then the content, then `close` with the same name.
class Document {
 public:
  // Leaves the start tag unfinished, so that attributes can follow until `endOfStart`.
  void open(const char* name) { text_ += QByteArray("<") + name + "\n"; }
  void attribute(const char* name, const QString& value, bool leadingBlank = true) {
    text_ += (leadingBlank ? " " : "") + QByteArray(name) + "=\"" + escaped(value) + "\" \n";
  }
  // Leaves out empty values and also "0", so a sex of 0 gives no attribute at all.
  void optional(const char* name, const QString& value) {
    if (!value.trimmed().isEmpty() && value.trimmed() != "0") attribute(name, value);
  }
  void endOfStart() { text_ += ">\n"; }
  void close(const char* name) { text_ += QByteArray("</") + name + ">\n"; }
  // The text goes in unescaped; it is meant for content such as hex digits, which needs no
  // escaping.
  void element(const char* name, const QByteArray& text) {
    text_ += QByteArray("<") + name + ">" + text + "</" + name + ">\n";
  }
  QByteArray text() const { return declaration + "\n" + text_; }

 private:
  QByteArray text_;
};

QString day(const QDate& date) { return date.isValid() ? date.toString("yyyyMMdd") : QString(); }

// An invalid time and any time in 1899 are written as zeros, which `momentOf` reads back as no
// moment.
QString moment(const QDateTime& time) {
  if (!time.isValid() || time.date().year() == 1899) return "00000000T00:00:00";
  return time.toString("yyyyMMdd'T'HH:mm:ss");
}

// Marks each action as existing, so that an answer which keeps the mark and the id updates the
// stored row on import instead of adding one.
void writeAction(Document& document, const NativeAction& action, qint64 sessionid) {
  document.open("ACTION");
  document.attribute("CreateDate", moment(action.createdate));
  document.attribute("LastModifiedDate", moment(action.lastmoddat));
  document.attribute("SessionID", QString::number(sessionid));
  document.attribute("ActionID", QString::number(action.actionid), false);
  document.attribute("ActionExists", "1", false);
  document.attribute("UserID", "Yol");
  document.attribute("ModuleID", QString::number(action.moduleid));
  document.attribute("DevTypeCode", QString::number(action.devicetype));
  document.attribute("DataTypeCode", QString::number(action.datatype));
  document.attribute("DataFmtCodeStd", QString::number(action.datafmtstd));
  document.attribute("DataFmtCodePriv", QString::number(action.datafmtex));
  document.attribute("Description", action.description);
  document.attribute("Removed", action.removed ? "1" : "0");
  document.attribute("Hidden", action.hidden ? "1" : "0");
  document.attribute("ActionGroup", moment(action.actiongrp));
  document.endOfStart();
  // Unset data gives no element, while set but empty data gives an empty one.
  if (action.publicData) document.element("PublicData", action.publicData->toHex().toUpper());
  if (action.privateData) document.element("PrivateData", action.privateData->toHex().toUpper());
  document.close("ACTION");
}

// Four bytes, the lowest first: 300 becomes 2C 01 00 00. Higher bits of a larger value are
// dropped.
QByteArray number(qint64 value) {
  QByteArray bytes(4, 0);
  for (int i = 0; i < 4; ++i) bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
  return bytes;
}

// Cuts to the width in bytes and fills up with zero bytes, so the result always has exactly
// `width` bytes and the fields after it keep their places. A text that fills the whole width has
// no closing zero.
QByteArray textField(const QString& text, int width) {
  QByteArray bytes = outgoingBytes(text.trimmed(), {}).left(width);
  return bytes + QByteArray(width - bytes.size(), '\0');
}

// `compressBound` gives the largest possible size for the buffer; `compress` then sets `size` to
// what it really used, and the rest is cut off.
QByteArray compressed(const QByteArray& text) {
  uLongf size = compressBound(uLong(text.size()));
  QByteArray payload(qsizetype(size), '\0');
  if (compress(reinterpret_cast<Bytef*>(payload.data()), &size, reinterpret_cast<const Bytef*>(text.constData()),
               uLong(text.size())) != Z_OK)
    throw Error("Die Austauschdatei für ZIZO konnte nicht gepackt werden.");
  payload.truncate(qsizetype(size));
  return payload;
}

// A section has a 12-byte header: total length, one byte for the type, two zero bytes, 0x80, and
// the unpacked size. The length includes the header, so a payload of 100 bytes gives 112.
QByteArray section(const QByteArray& text, quint8 type) {
  const QByteArray payload = compressed(text);
  // The braces with 1 and the type call the constructor for size and fill character: they make one
  // byte holding the type, not two bytes. A second byte here would move the unpacked size away
  // from offset 8, where `unpackedSection` reads it.
  return number(12 + payload.size()) + QByteArray{1, char(type)} + QByteArray(2, '\0') + char(0x80) +
         number(text.size()) + payload;
}

// Reading.

[[noreturn]] void damaged(const QString& what) {
  throw RefusedFile(nativeAnswerName, "Aufbau der Austauschdatei von ZIZO", {}, "beschädigt, " + what);
}

/// A document of the file that does not hold what its reader needs, with where and in which field.
[[noreturn]] void refused(const QString& place, const QString& field, const QString& why) {
  throw RefusedFile(nativeAnswerName, place, field, why);
}

// Reverses `number`. Offsets come from the file itself, so each is checked before its four bytes
// are touched. The result is signed: a value with the top bit set comes out negative, and the
// callers' range checks then catch it.
qint64 numberAt(const QByteArray& bytes, qint64 offset) {
  if (offset < 0 || offset + 4 > bytes.size()) damaged("Länge oder Versatz außerhalb der Datei");
  quint32 value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | quint8(bytes.at(offset + i));
  return qint32(value);
}

// Drops every zero byte, so padded fields and fields filled to their full width both come out
// right.
QString textAt(const QByteArray& bytes, qint64 offset, int width) {
  QByteArray field = bytes.mid(offset, width);
  field.replace('\0', QByteArray());
  return fromWindows1252(field);
}

// Needs the header fields to be plausible before it unpacks anything, and the unpacked text to
// have exactly the announced size.
QByteArray unpackedSection(const QByteArray& bytes, qint64 offset) {
  const qint64 length = numberAt(bytes, offset);
  const qint64 original = numberAt(bytes, offset + 8);
  // A length below 12 would turn negative in `length - 12` and reach zlib as a huge unsigned size.
  if (length < 12 || offset + length > bytes.size()) damaged("Abschnitt länger als die Datei");
  // Tested before the buffer is allocated, so a damaged size field cannot ask for more than 256
  // MiB.
  if (original < 0 || original > 256 * 1024 * 1024) damaged("unmögliche Größe");
  QByteArray text(qsizetype(original), '\0');
  uLongf size = uLongf(original);
  const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                                reinterpret_cast<const Bytef*>(bytes.constData() + offset + 12), uLong(length - 12));
  if (result != Z_OK || qint64(size) != original) damaged("nicht zu entpacken");
  return text;
}

/// What the declaration of a document names as its encoding, in lower case; empty without one.
QString declaredEncoding(const QByteArray& document) {
  // Works on the raw bytes, because the encoding must be known before the document can be decoded.
  if (!document.startsWith("<?xml")) return {};
  static const QRegularExpression encoding(R"(encoding\s*=\s*["']([^"']*)["'])");
  const QRegularExpressionMatch match = encoding.match(QString::fromLatin1(document.left(document.indexOf("?>"))));
  return match.hasMatch() ? match.captured(1).trimmed().toLower() : QString();
}

/// The document as text, in the encoding that its declaration names, which the stream reader is not asked to know:
/// Windows-1252 as ZIZO writes it, or UTF-8. Elements that are not read are skipped by recursion, so a document that
/// nests deeper than a real one is refused before.
QXmlStreamReader readerOf(const QByteArray& document, QString& text) {
  const QString encoding = declaredEncoding(document);
  if (encoding == "utf-8" || encoding == "utf8") {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = utf8(document);
    if (utf8.hasError()) refused("Kopf", "encoding", "der Text ist kein UTF-8, wie der Kopf sagt");
  } else if (encoding.isEmpty() || encoding == "windows-1252" || encoding == "iso-8859-1" || encoding == "cp1252") {
    // A document without a declared encoding and one that says iso-8859-1 are both read as
    // Windows-1252.
    text = fromExpectedWindows1252(document);
  } else {
    refused("Kopf", "encoding", "unbekannte Zeichenkodierung \"" + encoding + "\"");
  }
  // The text is decoded by now, so the declaration is removed: the encoding it names no longer
  // applies to what the reader gets.
  if (text.startsWith("<?xml")) text = text.mid(text.indexOf("?>") + 2);
  if (nestsTooDeep(text)) damaged(QString("mehr als %1 Ebenen tief verschachtelt").arg(deepestXml));
  return QXmlStreamReader(text);
}

// Moves to the next child's start tag and answers true, or answers false at the end tag of the
// element around it. This only works if the caller has consumed each child up to its end tag, as
// `skipElement`, `readElementText` and the read functions do. An XML error also ends in false, so
// callers check `hasError` after their loops.
bool nextChild(QXmlStreamReader& reader) {
  while (!reader.atEnd()) {
    reader.readNext();
    // Documents with a document type or an unresolved entity are refused, not skipped.
    if (reader.isDTD() || reader.isEntityReference()) damaged("Dokumenttyp im XML");
    if (reader.isStartElement()) return true;
    if (reader.isEndElement()) return false;
  }
  return false;
}

// Consumes the current element with everything in it and stops on its end tag. The recursion is
// bounded by the depth check in `readerOf`.
void skipElement(QXmlStreamReader& reader) {
  while (nextChild(reader)) skipElement(reader);
}

/// A whole number, 0 when empty; any other text refuses the file, so that "2,00" is never read as 2.
qint64 wholeNumber(QStringView text, const QString& place, const char* field) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return 0;
  bool isNumber = false;
  const qint64 number = trimmed.toLongLong(&isNumber);
  if (!isNumber) refused(place, field, "\"" + trimmed.toString() + "\" ist keine ganze Zahl");
  return number;
}

/// "00000000T00:00:00" and an empty text are no moment; any other text that is no real moment refuses the file.
QDateTime momentOf(const QString& text, const QString& place, const char* field) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith("00000000")) return {};
  // The pattern covers 17 characters, as in "20240305T14:07:09"; anything after them, such as
  // fractions of a second, is ignored.
  const QDateTime moment = QDateTime::fromString(trimmed.left(17), "yyyyMMdd'T'HH:mm:ss");
  if (!moment.isValid()) refused(place, field, "\"" + trimmed + "\" ist kein Zeitpunkt");
  return moment;
}

// `fromHex` skips characters that are not hex digits, so the text is checked first. "0A1F" gives
// two bytes and an empty text gives none; blanks inside the digits refuse the file.
QByteArray bytesOfHex(const QString& text, const QString& place, const char* field) {
  const QByteArray hex = text.trimmed().toLatin1();
  for (const char c : hex)
    if (!std::isxdigit(quint8(c))) refused(place, field, "die Daten sind kein Hexadezimaltext");
  // Each byte is two digits: an odd number of them would move every later byte.
  if (hex.size() % 2 != 0)
    refused(place, field, QString("die Daten haben eine ungerade Zahl von %1 Ziffern").arg(hex.size()));
  return QByteArray::fromHex(hex);
}

// Reads the attributes by name, ignoring case, and then the data elements. The attributes must
// come first, since `nextChild` moves the reader away from the start tag that holds them. A
// missing number is 0 and a missing time is no moment.
NativeAction readAction(QXmlStreamReader& reader, const QString& sessionPlace) {
  NativeAction action;
  const auto attribute = [&reader](const char* name) {
    for (const QXmlStreamAttribute& each : reader.attributes())
      if (each.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return each.value().toString();
    return QString();
  };
  // Read before the rest, so that later refusals can name the action.
  action.actionid = wholeNumber(attribute("ActionID"), sessionPlace + ", Aktion", "ActionID");
  const QString place = sessionPlace + QString(", Aktion %1").arg(action.actionid);
  action.createdate = momentOf(attribute("CreateDate"), place, "CreateDate");
  action.lastmoddat = momentOf(attribute("LastModifiedDate"), place, "LastModifiedDate");
  action.actiongrp = momentOf(attribute("ActionGroup"), place, "ActionGroup");
  action.moduleid = wholeNumber(attribute("ModuleID"), place, "ModuleID");
  action.devicetype = wholeNumber(attribute("DevTypeCode"), place, "DevTypeCode");
  action.datatype = wholeNumber(attribute("DataTypeCode"), place, "DataTypeCode");
  action.datafmtstd = wholeNumber(attribute("DataFmtCodeStd"), place, "DataFmtCodeStd");
  action.datafmtex = wholeNumber(attribute("DataFmtCodePriv"), place, "DataFmtCodePriv");
  action.description = attribute("Description").trimmed();
  // A longer text refuses the file rather than being cut without notice.
  if (action.description.size() > descriptionWidth)
    refused(place, "Description", QString("länger als %1 Zeichen").arg(descriptionWidth));
  // Anything but "0" counts as set, and so does a missing attribute; the same holds for `hidden`.
  action.removed = attribute("Removed").trimmed() != "0";
  action.hidden = attribute("Hidden").trimmed() != "0";
  action.exists = wholeNumber(attribute("ActionExists"), place, "ActionExists") != 0;
  // Elements with other names are skipped whole, so additional ones do no harm.
  while (nextChild(reader)) {
    const QString name = reader.name().toString();
    if (name.compare("PublicData", Qt::CaseInsensitive) == 0)
      action.publicData = bytesOfHex(reader.readElementText(), place, "PublicData");
    else if (name.compare("PrivateData", Qt::CaseInsensitive) == 0)
      action.privateData = bytesOfHex(reader.readElementText(), place, "PrivateData");
    else
      skipElement(reader);
  }
  return action;
}

// Unlike an action, a session is read by the position of its attributes: creation date, id, exists
// mark. This is the order in which `clientDocument` writes them, so neither side can be rearranged
// alone.
NativeSession readSession(QXmlStreamReader& reader) {
  const QXmlStreamAttributes attributes = reader.attributes();
  const auto byPosition = [&attributes](int i) {
    return i < attributes.size() ? attributes[i].value().toString() : QString();
  };
  NativeSession session{.sessionid = wholeNumber(byPosition(1), "Sitzung", "SessionID")};
  const QString place = QString("Sitzung %1").arg(session.sessionid);
  session.exists = wholeNumber(byPosition(2), place, "SessionExists") != 0;
  const QString created = byPosition(0).trimmed();
  // Only the first 8 characters count, so "20240305T12:00:00" gives 5 March 2024. A missing date
  // refuses the file, whereas an action may lack its times.
  const auto date = fileDate(QStringView(created).left(8), "yyyyMMdd");
  if (!date) refused(place, "CreateDate", "\"" + created + "\" ist kein Datum");
  session.createdate = *date;
  while (nextChild(reader)) session.actions.push_back(readAction(reader, place));
  return session;
}

/// Enters the first child of the element the reader stands on, or says why not.
void enterFirstChild(QXmlStreamReader& reader, const char* what) {
  if (!nextChild(reader)) damaged(QString("kein Element %1").arg(what));
}

}  // namespace

// Writes the client's attributes and nests the sessions with their actions below them. SESSIONS is
// the only child of CLIENT, which `parseClientDocument` relies on.
QByteArray clientDocument(const NativeClient& client) {
  Document document;
  document.open("CLIENTS");
  document.endOfStart();
  document.open("CLIENT");
  // Filled with zeros to 7 digits: "4711" becomes "0004711", and longer numbers stay whole. An
  // empty number is kept empty, because seven zeros would pass the test in `optional`.
  document.optional("ClientNo",
                    client.clientNo.trimmed().isEmpty() ? QString() : client.clientNo.trimmed().rightJustified(7, '0'));
  // The validity test is needed because an empty day followed by "T12:00:00" would not count as
  // empty.
  document.optional("CreateDate", client.createdate.isValid() ? day(client.createdate) + "T12:00:00" : QString());
  document.attribute("UserID", "ABC");
  document.optional("FirstName", client.firstName);
  document.optional("LastName", client.lastName);
  document.optional("Sex", QString::number(client.sex));
  document.optional("BirthDate", day(client.birthDate));
  document.optional("Address1", client.address1);
  document.optional("Zip", client.zip);
  document.optional("City", client.city);
  document.optional("PhoneHome", client.phoneHome);
  document.optional("PhoneWork", client.phoneWork);
  document.attribute("CountryCode", "1031");
  document.attribute("LanguageCode", "1031");
  document.endOfStart();
  document.open("SESSIONS");
  document.endOfStart();
  for (const NativeSession& session : client.sessions) {
    document.open("SESSION");
    document.attribute("CreateDate", day(session.createdate));
    document.attribute("SessionID", QString::number(session.sessionid), false);
    document.attribute("SessionExists", "1", false);
    document.endOfStart();
    for (const NativeAction& action : session.actions) writeAction(document, action, session.sessionid);
    document.close("SESSION");
  }
  document.close("SESSIONS");
  document.close("CLIENT");
  document.close("CLIENTS");
  return document.text();
}

QByteArray usersDocument(const QStringList& initials) {
  QByteArray text = declaration + "\r\n<Users>\n";
  for (const QString& each : initials) text += "<UserID>" + escaped(each) + "</UserID>\n";
  return text + "</Users>";
}

// Steps into the first child three times without comparing names, so the sessions must be the
// first element in the client. Only `sessions` is filled; the personal fields keep their defaults,
// and the client's number comes from the directory entry.
NativeClient parseClientDocument(const QByteArray& document) {
  QString text;
  QXmlStreamReader reader = readerOf(document, text);
  enterFirstChild(reader, "CLIENTS");
  enterFirstChild(reader, "CLIENT");
  enterFirstChild(reader, "SESSIONS");
  NativeClient client;
  while (nextChild(reader)) client.sessions.push_back(readSession(reader));
  // A document cut off in the middle ends the loop just like a complete one; only this check tells
  // them apart.
  if (reader.hasError()) damaged(reader.errorString());
  return client;
}

// Takes the text of each child whatever its name. Empty entries are kept here and skipped by
// `importUsers`.
QStringList parseUsersDocument(const QByteArray& document) {
  QString text;
  QXmlStreamReader reader = readerOf(document, text);
  enterFirstChild(reader, "Users");
  QStringList initials;
  while (nextChild(reader)) initials << reader.readElementText().trimmed();
  if (reader.hasError()) damaged(reader.errorString());
  return initials;
}

// Lays the file out as root, directory head, entries, client sections and the users section. The
// first section starts at 28 plus 96 per client, so at 124 for one client and 220 for two.
QByteArray writeNativeFile(const NativeFile& file) {
  std::vector<QByteArray> sections;
  // Packed before anything else is written, because the offsets in root and directory depend on
  // the packed sizes.
  for (const NativeEntry& client : file.clients) sections.push_back(section(client.document, 5));
  const qint64 first = 28 + entrySize * qint64(file.clients.size());
  qint64 userOffset = first;
  for (const QByteArray& each : sections) userOffset += each.size();

  // The users' offset is the fourth number, at byte 12, where `readNativeFile` looks for it.
  QByteArray bytes = number(rootSize) + number(1) + number(20) + number(userOffset) + number(0);
  bytes += number(first) + number(2);
  qint64 offset = first;
  for (std::size_t i = 0; i < file.clients.size(); ++i) {
    const NativeEntry& client = file.clients[i];
    bytes += textField(client.clientNo, 21) + textField(client.firstName, 31) + textField(client.lastName, 31) +
             textField(client.birthday, 8) + QByteArray(1, '\0') + number(offset);
    // Sections follow each other without gaps in the order of the entries, so the sum of the sizes
    // is the next offset.
    offset += sections[i].size();
  }
  for (const QByteArray& each : sections) bytes += each;
  return bytes + section(file.users, 3);
}

// Finds the users through the root and each client through its entry, so the sections may lie in
// any order.
NativeFile readNativeFile(const QByteArray& bytes) {
  NativeFile file;
  const qint64 userOffset = numberAt(bytes, 12);
  // The number of clients is derived from where the first section starts: for two clients (220 -
  // 8) / 96 is 2, as the division drops the remainder of 20.
  const qint64 entries = (numberAt(bytes, 20) - 8) / entrySize;
  // Checked before the loop, so that every entry lies completely inside the file.
  if (entries < 0 || 28 + entries * entrySize > bytes.size()) damaged("Verzeichnis länger als die Datei");
  for (qint64 i = 0; i < entries; ++i) {
    const qint64 at = 28 + i * entrySize;
    // The offsets 21, 52, 83 and 92 are the sums of the widths that `writeNativeFile` uses; the 9
    // bytes of the birthday include the zero byte after it.
    file.clients.push_back({.clientNo = textAt(bytes, at, 21),
                            .firstName = textAt(bytes, at + 21, 31),
                            .lastName = textAt(bytes, at + 52, 31),
                            .birthday = textAt(bytes, at + 83, 9),
                            .document = unpackedSection(bytes, numberAt(bytes, at + 92))});
  }
  file.users = unpackedSection(bytes, userOffset);
  return file;
}

}  // namespace hearing
