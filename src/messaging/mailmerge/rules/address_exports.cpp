#include "messaging/mailmerge/rules/address_exports.h"

#include <QDir>

#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "formats/dbase/dbase_file.h"
#include "messaging/mailmerge/rules/typed_texts.h"

namespace messaging {
namespace {

constexpr int maxCards = 9'999;

QString oneLine(QString text) {
  text.replace("\r\n", " ").replace('\r', ' ').replace('\n', ' ');
  return text.trimmed();
}

QString textOf(const PlainValue& value) {
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  if (const auto* number = std::get_if<qint64>(&value)) return QString::number(*number);
  if (const auto* decimal = std::get_if<Decimal>(&value)) return decimal->toString();
  if (const auto* date = std::get_if<QDate>(&value)) return date->toString("dd.MM.yyyy");
  return {};
}

/// A line of more than `width` bytes goes on in lines of as many that begin with a blank, never within a UTF-8
/// character.
QByteArray folded(const QByteArray& line, int width) {
  QByteArray result;
  qsizetype start = 0;
  qsizetype room = width;
  while (line.size() - start > room) {
    qsizetype end = start + room;
    while (end > start + 1 && (quint8(line[end]) & 0xC0) == 0x80) --end;
    result += line.mid(start, end - start) + "\r\n ";
    start = end;
    room = width - 1;  // the blank counts
  }
  return result + line.mid(start);
}

QByteArray lines(const std::vector<QByteArray>& lines) {
  QByteArray text;
  for (const QByteArray& line : lines) text += folded(line, 75) + "\r\n";
  return text;
}

/// A text value of a vCard 3.0: backslash, semicolon, comma and line breaks escaped.
QByteArray vcardText(const QString& text) {
  QString escaped;
  for (const QChar character : withUnixLineBreaks(text)) {
    if (character == '\\' || character == ';' || character == ',') escaped += '\\';
    escaped += character == '\n' ? QString("\\n") : QString(character);
  }
  return escaped.toUtf8();
}

/// A value of a distinguished name, with the characters that it may not hold as they stand escaped.
QString dnValue(const QString& value) {
  QString escaped;
  for (qsizetype at = 0; at < value.size(); ++at) {
    const QChar character = value[at];
    const bool edge =
        (at == 0 && (character == ' ' || character == '#')) || (at == value.size() - 1 && character == ' ');
    if (character == QChar(0)) {
      escaped += "\\00";
      continue;
    }
    if (edge || QString(R"("+,;<=>\)").contains(character)) escaped += '\\';
    escaped += character;
  }
  return escaped;
}

/// One line of an LDIF record: the value as it stands when it is plain ASCII that may stand there, else in base64.
QByteArray ldifLine(const QString& attribute, const QString& value) {
  const QByteArray bytes = value.toUtf8();
  bool safe = bytes.isEmpty() || (bytes[0] != ' ' && bytes[0] != ':' && bytes[0] != '<' && !bytes.endsWith(' '));
  for (const char byte : bytes) safe = safe && byte > 0 && byte != '\n' && byte != '\r';
  if (!safe) return attribute.toUtf8() + ":: " + bytes.toBase64();
  return attribute.toUtf8() + ": " + bytes;
}

QString properCase(const QString& text) {
  QString proper = text.toLower();
  bool wordStart = true;
  for (QChar& character : proper) {
    if (wordStart && character.isLetter()) character = character.toUpper();
    wordStart = character.isSpace() || character == '/' || character == '\\';
  }
  return proper;
}

bool liesIn(const QString& file, const QString& folder) {
  return QDir::cleanPath(folderPathOf(file)) == QDir::cleanPath(folder);
}

QString nameWithFolder(const QString& table, const QString& startFolder) {
  if (liesIn(table, startFolder)) return stemOf(table);
  return QDir::toNativeSeparators(folderPathOf(table) + "/" + stemOf(table));
}

}  // namespace

std::vector<AddressEntry> addressEntries(const QString& table) {
  const std::optional<Folder::Entry> file = chosenFile(table);
  if (!file) refuseMissingTable(table);
  DbaseReader reader(file->folder, file->name);
  std::vector<int> places;
  for (const char* name : {"vorname", "name_a", "telefon4", "telefon1"}) {
    const int place = reader.structure().indexOf(name);
    if (place < 0) throw Error(QString("Der Tabelle %1 fehlt das Feld %2.").arg(table, name));
    places.push_back(place);
  }
  const TypedTexts typed(table);
  std::vector<AddressEntry> entries;
  while (const auto record = reader.next()) {
    const auto field = [&](int which) {
      const DbaseField& inFile = reader.structure().fields[places[which]];
      const int width = inFile.type == DbaseType::Character ? inFile.width : 0;
      return oneLine(typed.text(reader.recno() - 1, inFile.name, width, textOf(record->values[places[which]])));
    };
    entries.push_back({field(0), field(1), field(2), field(3)});
  }
  return entries;
}

QString ldifGroupName(const QString& table, const QString& startFolder) {
  return properCase(nameWithFolder(table, startFolder));
}

QString offeredExportName(const QString& table, const QString& startFolder, const QString& extension) {
  return nameWithFolder(table, startFolder) + "." + extension;
}

namespace {

/// The name under which an entry is filed, and its distinguished name.
struct Filed {
  QString name, dn;
};

/// A distinguished name has no empty part, or a reader refuses the whole file, and none is given twice, or a reader
/// keeps one entry of the two: a person without e-mail is known by the name alone, one without a name as "Ohne Namen",
/// and a second of the same name and address is counted ("Karl Huber (2)").
Filed filed(const AddressEntry& entry, QSet<QString>& given) {
  // Blanks of any kind around the name are no name.
  const QString name = (entry.vorname + " " + entry.name_a).trimmed();
  const QString shown = name.isEmpty() ? QString("Ohne Namen") : name;
  for (int count = 1;; ++count) {
    const QString counted = count == 1 ? shown : QString("%1 (%2)").arg(shown).arg(count);
    const QString dn = "cn=" + dnValue(counted) + (entry.email.isEmpty() ? "" : ",mail=" + dnValue(entry.email));
    // Names are compared as a directory compares them, ignoring letter case.
    if (!given.contains(dn.toCaseFolded())) {
      given.insert(dn.toCaseFolded());
      return {counted, dn};
    }
  }
}

}  // namespace

QByteArray ldifOf(const std::vector<AddressEntry>& entries, const QString& groupName) {
  std::vector<QByteArray> text;
  std::vector<QByteArray> members;
  QSet<QString> given{("cn=" + dnValue(groupName)).toCaseFolded()};
  for (const AddressEntry& entry : entries) {
    const auto [name, member] = filed(entry, given);
    for (const QByteArray& line :
         {ldifLine("dn", member), ldifLine("objectclass", "top"), ldifLine("objectclass", "person"),
          ldifLine("objectclass", "organizationalPerson"), ldifLine("objectclass", "inetOrgPerson"),
          ldifLine("objectclass", "mozillaAbPersonAlpha"), ldifLine("givenName", entry.vorname),
          ldifLine("sn", entry.name_a), ldifLine("cn", name), ldifLine("mail", entry.email),
          ldifLine("modifytimestamp", "0Z"), ldifLine("mobile", entry.mobile), QByteArray()})
      text.push_back(line);
    members.push_back(ldifLine("member", member));
  }
  for (const QByteArray& line : {ldifLine("dn", "cn=" + dnValue(groupName)), ldifLine("objectclass", "top"),
                                 ldifLine("objectclass", "groupOfNames"), ldifLine("cn", groupName)})
    text.push_back(line);
  text.insert(text.end(), members.begin(), members.end());
  text.push_back({});
  return lines(text);
}

void writeLdif(const QString& table, const QString& target, const QString& startFolder) {
  const std::optional<Folder::Entry> file = chosenFile(target, true);
  file->folder.write(file->name, ldifOf(addressEntries(table), ldifGroupName(table, startFolder)));
}

QStringList writeVcards(const QString& table, const QString& target, const QDateTime& now) {
  const QString stem = target.chopped(4);
  const QByteArray revision = "REV:" + now.toUTC().toString("yyyyMMdd'T'HHmmss'Z'").toUtf8();
  QStringList written;
  for (const AddressEntry& entry : addressEntries(table)) {
    if (!entry.email.contains('@')) continue;
    if (written.size() == maxCards) throw Refusal("Es können höchstens 9999 Visitenkarten geschrieben werden.");
    const QString path = stem + QString("%1").arg(written.size() + 1, 4, 10, QChar('0')) + ".VCF";
    const std::optional<Folder::Entry> card = chosenFile(path, true);
    card->folder.write(
        card->name,
        lines({"BEGIN:VCARD", "VERSION:3.0", "N:" + vcardText(entry.name_a) + ";" + vcardText(entry.vorname) + ";;;",
               "FN:" + vcardText((entry.vorname + " " + entry.name_a).trimmed()),
               "EMAIL;TYPE=INTERNET,PREF:" + vcardText(entry.email), revision, "CATEGORIES:Liste", "END:VCARD", ""}));
    written << path;
  }
  return written;
}

}  // namespace messaging
