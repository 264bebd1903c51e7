#include <QTemporaryDir>

#include "core/files.h"
#include "formats/dbase/dbase_file.h"
#include "messaging/mailmerge/rules/address_exports.h"
#include "support/test.h"

namespace messaging {
namespace {

class AddressExports : public testing::Test {
 protected:
  AddressExports() {
    DbaseTable table({{"name_a", DbaseType::Character, 30},
                      {"vorname", DbaseType::Character, 30},
                      {"telefon1", DbaseType::Character, 20},
                      {"telefon4", DbaseType::Character, 40}});
    table.append({QString("Müller"), QString("Anna\r\nMaria"), QString("0664 1"), QString("anna@example.at")});
    table.setDeleted(table.append({QString("Huber"), QString("Karl"), QString(), QString()}));
    table.append({QString("Gruber"), QString("Eva"), QString("0676"), QString("0676 55")});
    table.append({QString("Berger"), QString("Max"), QString(), QString(" max@example.at ")});
    table.save(source);
  }

  QTemporaryDir folder;
  QString sources = folder.filePath("Datenquellen");
  QString source = (makeFolder(sources), sources + "/kunden mai.dbf");
};

TEST_F(AddressExports, LdifHasEveryRowAsPersonAndMember) {
  writeLdif(source, folder.filePath("kunden.LDIF"), sources);
  const QByteArray person =
      "dn: cn=Anna Maria M\xfcller,mail=anna@example.at\r\nobjectclass: top\r\nobjectclass: person\r\n"
      "objectclass: organizationalPerson\r\nobjectclass: inetOrgPerson\r\nobjectclass: mozillaAbPersonAlpha\r\n"
      "givenName: Anna Maria\r\nsn: M\xfcller\r\ncn: Anna Maria M\xfcller\r\nmail: anna@example.at\r\n"
      "modifytimestamp: 0Z\r\nmobile: 0664 1\r\n\r\n";
  const QByteArray ldif = readFile(folder.filePath("kunden.LDIF"));
  EXPECT_TRUE(ldif.startsWith(person)) << ldif.toStdString();
  EXPECT_TRUE(ldif.contains("dn: cn=Karl Huber,mail=\r\n"));
  EXPECT_TRUE(
      ldif.endsWith("dn: cn=Kunden Mai\r\nobjectclass: top\r\nobjectclass: groupOfNames\r\ncn: Kunden Mai\r\n"
                    "member: cn=Anna Maria M\xfcller,mail=anna@example.at\r\n"
                    "member: cn=Karl Huber,mail=\r\nmember: cn=Eva Gruber,mail=0676 55\r\n"
                    "member: cn=Max Berger,mail=max@example.at\r\n\r\n"));
  EXPECT_EQ(ldifOf({}, "Leer"), "dn: cn=Leer\r\nobjectclass: top\r\nobjectclass: groupOfNames\r\ncn: Leer\r\n\r\n");
  EXPECT_TRUE(
      ldifGroupName(source, folder.path()).endsWith("Datenquellen" + QString(QDir::separator()) + "Kunden Mai"));
}

TEST_F(AddressExports, VcardsOnlyForAddressesAndNumberedWithoutGaps) {
  const QString target = folder.filePath("kunden.VCF");
  writeFileWhole(folder.filePath("kunden0002.VCF"), "old");
  const QStringList cards = writeVcards(source, target, QDateTime(QDate(2026, 3, 17), QTime(9, 5, 7)));
  EXPECT_EQ(cards, QStringList({folder.filePath("kunden0001.VCF"), folder.filePath("kunden0002.VCF")}));
  EXPECT_EQ(readFile(cards[1]),
            "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Berger;Max\r\nFN:Max Berger\r\nEMAIL;PREF;INTERNET:max@example.at\r\n"
            "REV: 0Z20260317T090507Z\r\nCATEGORIES:Liste\r\nEND:VCARD\r\n\r\n");
  EXPECT_FALSE(QFile::exists(folder.filePath("kunden0003.VCF")));
}

TEST_F(AddressExports, TheOfferedNameKeepsAForeignFolder) {
  EXPECT_EQ(offeredExportName(source, sources, "LDIF"), "kunden mai.LDIF");
  EXPECT_EQ(offeredExportName(source, folder.path(), "VCF"), QDir::toNativeSeparators(sources + "/kunden mai.VCF"));
}

TEST_F(AddressExports, ATableWithoutTheFieldsIsRefused) {
  DbaseTable other({{"name", DbaseType::Character, 30}});
  other.append({QString("Müller")});
  other.save(source);
  EXPECT_THROW(writeLdif(source, folder.filePath("x.LDIF"), sources), Error);
  EXPECT_FALSE(QFile::exists(folder.filePath("x.LDIF")));
}

}  // namespace
}  // namespace messaging
