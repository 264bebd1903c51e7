#include "messaging/mailmerge/rules/address_exports.h"

#include <QDir>
#include <QFileInfo>

#include "core/error.h"
#include "core/files.h"
#include "formats/dbase/dbase_file.h"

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

QByteArray lines(const QStringList& lines) { return toWindows1252(lines.join("\r\n") + "\r\n"); }

QString properCase(const QString& text) {
  QString proper = text.toLower();
  bool wordStart = true;
  for (QChar& character : proper) {
    if (wordStart && character.isLetter()) character = character.toUpper();
    wordStart = character.isSpace() || character == '/' || character == '\\';
  }
  return proper;
}

bool liesIn(const QString& file, const QString& folder) { return QFileInfo(file).absoluteDir() == QDir(folder); }

QString nameWithFolder(const QString& table, const QString& startFolder) {
  const QFileInfo info(table);
  if (liesIn(table, startFolder)) return info.completeBaseName();
  return QDir::toNativeSeparators(info.absolutePath() + "/" + info.completeBaseName());
}

}  // namespace

std::vector<AddressEntry> addressEntries(const QString& table) {
  DbaseReader reader(table);
  std::vector<int> places;
  for (const char* name : {"vorname", "name_a", "telefon4", "telefon1"}) {
    const int place = reader.structure().indexOf(name);
    if (place < 0) throw Error(QString("Der Tabelle %1 fehlt das Feld %2.").arg(table, name));
    places.push_back(place);
  }
  std::vector<AddressEntry> entries;
  while (const auto record = reader.next()) {
    const auto field = [&](int which) { return oneLine(textOf(record->values[places[which]])); };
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

QByteArray ldifOf(const std::vector<AddressEntry>& entries, const QString& groupName) {
  QStringList text;
  QStringList members;
  for (const AddressEntry& entry : entries) {
    const QString name = entry.vorname + " " + entry.name_a;
    const QString member = name + ",mail=" + entry.email;
    text << "dn: cn=" + member << "objectclass: top"
         << "objectclass: person"
         << "objectclass: organizationalPerson"
         << "objectclass: inetOrgPerson"
         << "objectclass: mozillaAbPersonAlpha"
         << "givenName: " + entry.vorname << "sn: " + entry.name_a << "cn: " + name << "mail: " + entry.email
         << "modifytimestamp: 0Z"
         << "mobile: " + entry.mobile << "";
    members << "member: cn=" + member;
  }
  text << "dn: cn=" + groupName << "objectclass: top"
       << "objectclass: groupOfNames"
       << "cn: " + groupName;
  text << members << "";
  return lines(text);
}

void writeLdif(const QString& table, const QString& target, const QString& startFolder) {
  writeFileWhole(target, ldifOf(addressEntries(table), ldifGroupName(table, startFolder)));
}

QStringList writeVcards(const QString& table, const QString& target, const QDateTime& now) {
  const QString stem = target.chopped(4);
  const QString revision = "REV: 0Z" + now.toString("yyyyMMdd") + "T" + now.toString("HHmmss") + "Z";
  QStringList written;
  for (const AddressEntry& entry : addressEntries(table)) {
    if (!entry.email.contains('@')) continue;
    if (written.size() == maxCards) throw Refusal("Es können höchstens 9999 Visitenkarten geschrieben werden.");
    const QString path = stem + QString("%1").arg(written.size() + 1, 4, 10, QChar('0')) + ".VCF";
    writeFileWhole(path, lines({"BEGIN:VCARD", "VERSION:2.1", "N:" + entry.name_a + ";" + entry.vorname,
                                "FN:" + entry.vorname + " " + entry.name_a, "EMAIL;PREF;INTERNET:" + entry.email,
                                revision, "CATEGORIES:Liste", "END:VCARD", ""}));
    written << path;
  }
  return written;
}

}  // namespace messaging
