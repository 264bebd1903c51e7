/*
 * Exports a small dBASE table of addresses as LDIF and as vCards and lets Python parsers read the
 * results back, so that escaping and folding are judged by a foreign reader. The fixture saves the
 * source table before a test body runs; a test may save another table at the same path before it
 * exports. Raw bytes are checked besides, because line width, line ends and base64 can no longer
 * be seen after parsing.
 */
#include <QTemporaryDir>

#include "core/files.h"
#include "data/cursor.h"
#include "formats/dbase/dbase_file.h"
#include "messaging/mailmerge/rules/address_exports.h"
#include "messaging/mailmerge/rules/data_source.h"
#include "support/dbase_files.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace messaging {
namespace {

/// What an LDIF reader finds: each entry as "dn cn | dn mail | givenName | sn | cn | mail | mobile", the group as
/// "group | cn | its members' cn" with " / " between them.
QString ldifReadBack(const QString& path) {
  // An absent attribute prints as an empty column. The parts of the dn come first, so an entry
  // without a mail in its dn has one column less: "Karl Huber | Karl | Huber | ...".
  return runPython(R"(
import sys, ldif, ldap.dn
def value(entry, name):
    return entry.get(name, [b''])[0].decode('utf-8')
def rdns(dn):
    return [part[0][1] for part in ldap.dn.str2dn(dn)]
records = ldif.LDIFRecordList(open(sys.argv[1], 'rb'))
records.parse()
for dn, entry in records.all_records:
    if b'groupOfNames' in entry['objectclass']:
        members = [rdns(member.decode('utf-8'))[0] for member in entry.get('member', [])]
        print('group', rdns(dn)[0], ' / '.join(members), sep=' | ')
    else:
        print(*rdns(dn), *(value(entry, name) for name in ['givenName', 'sn', 'cn', 'mail', 'mobile']), sep=' | ')
)",
                   {path});
}

/// What a vCard reader finds in a card: "version | surname | first name | full name | e-mail | revision".
QString vcardReadBack(const QString& path) {
  return runPython(R"(
import sys, vobject
card = vobject.readOne(open(sys.argv[1], encoding='utf-8', newline='').read())
print(card.version.value, card.n.value.family, card.n.value.given, card.fn.value, card.email.value, card.rev.value,
      sep=' | ')
)",
                   {path});
}

// The members are initialised in the order of their declaration and before the constructor's body,
// which saves the table at `source`. That path is built from `sources`, and this from `folder`, so
// their order must stay.
class AddressExports : public testing::Test {
 protected:
  AddressExports() {
    DbaseTable table({{"name_a", DbaseType::Character, 80},
                      {"vorname", DbaseType::Character, 30},
                      {"telefon1", DbaseType::Character, 20},
                      {"telefon4", DbaseType::Character, 40}});
    table.append({QString("Müller"), QString("Anna\r\nMaria"), QString("0664 1"), QString("anna@example.at")});
    // A row flagged as deleted is still exported to LDIF; without an address it gets no card.
    table.setDeleted(table.append({QString("Huber"), QString("Karl"), QString(), QString()}));
    // "0676 55" is no e-mail address: LDIF carries it as mail nevertheless, the vCards leave the
    // row out.
    table.append({QString("Gruber"), QString("Eva"), QString("0676"), QString("0676 55")});
    table.append({QString("Berger"), QString("Max"), QString(), QString(" max@example.at ")});
    // Semicolon, comma and backslash need escaping in both formats, a leading "#" and the "+" in
    // an LDAP name.
    table.append({QString("Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg"), QString("#Lisa+Ute"),
                  QString(), QString("lisa=ute@example.at")});
    saveTableAt(table, source);
  }

  QTemporaryDir folder;
  QString sources = folder.filePath("Datenquellen");
  QString source = (makeFolder(sources), sources + "/kunden mai.dbf");
};

TEST_F(AddressExports, LdifHasEveryRowAsPersonAndMemberForAnyReader) {
  const QString path = folder.filePath("kunden.LDIF");
  writeLdif(source, path, sources);
  EXPECT_EQ(ldifReadBack(path),
            "Anna Maria Müller | anna@example.at | Anna Maria | Müller | Anna Maria Müller | anna@example.at | 0664 1\n"
            "Karl Huber | Karl | Huber | Karl Huber |  | \n"
            "Eva Gruber | 0676 55 | Eva | Gruber | Eva Gruber | 0676 55 | 0676\n"
            "Max Berger | max@example.at | Max | Berger | Max Berger | max@example.at | \n"
            "#Lisa+Ute Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg | lisa=ute@example.at | #Lisa+Ute "
            "| Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg | "
            "#Lisa+Ute Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg | lisa=ute@example.at | \n"
            "group | Kunden Mai | Anna Maria Müller / Karl Huber / Eva Gruber / Max Berger / "
            "#Lisa+Ute Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg");
  const QByteArray ldif = readFile(path);
  // The first entry's name has an umlaut, so its dn is base64, marked by the double colon; the
  // ASCII name below stays readable.
  EXPECT_TRUE(ldif.startsWith("dn:: ")) << ldif.toStdString();
  EXPECT_TRUE(ldif.contains("dn: cn=Karl Huber\r\n"));
  EXPECT_TRUE(ldif.endsWith("\r\n\r\n"));
  // Splitting at the line feed leaves the carriage return on the line: 75 bytes and one make 76.
  for (const QByteArray& line : ldif.split('\n')) EXPECT_LE(line.size(), 76);
  EXPECT_EQ(ldifOf({}, "Leer"), "dn: cn=Leer\r\nobjectclass: top\r\nobjectclass: groupOfNames\r\ncn: Leer\r\n\r\n");
  // Seen from the folder above, the group's name keeps the subfolder; with `sources` as the base
  // it is plain "Kunden Mai".
  EXPECT_TRUE(
      ldifGroupName(source, folder.path()).endsWith("Datenquellen" + QString(QDir::separator()) + "Kunden Mai"));
}

TEST_F(AddressExports, VcardsOnlyForAddressesNumberedWithoutGapsAndReadAsWritten) {
  const QString target = folder.filePath("kunden.VCF");
  // A file already there under the second number does not shift the numbering. The second and
  // third rows have no address, so the fourth row's card is number 2.
  writeFileWhole(folder.filePath("kunden0002.VCF"), "old");
  const QDateTime now(QDate(2026, 3, 17), QTime(9, 5, 7));
  const QStringList cards = writeVcards(source, target, now);
  EXPECT_EQ(cards, QStringList({folder.filePath("kunden0001.VCF"), folder.filePath("kunden0002.VCF"),
                                folder.filePath("kunden0003.VCF")}));
  const QString revision = now.toUTC().toString("yyyyMMdd'T'HHmmss'Z'");
  EXPECT_EQ(vcardReadBack(cards[0]), "3.0 | Müller | Anna Maria | Anna Maria Müller | anna@example.at | " + revision);
  EXPECT_EQ(vcardReadBack(cards[2]),
            "3.0 | Maier; Huber, \\Jr. von Hohenzollern-Sigmaringen-Württemberg | #Lisa+Ute | #Lisa+Ute Maier; Huber, "
            "\\Jr. von Hohenzollern-Sigmaringen-Württemberg | "
            "lisa=ute@example.at | " +
                revision);
  // Escaped, and folded after 75 bytes.
  EXPECT_TRUE(readFile(cards[2]).contains("N:Maier\\; Huber\\, \\\\Jr. von Hohenzollern-"));
  for (const QByteArray& line : readFile(cards[2]).split('\n')) EXPECT_LE(line.size(), 76);
  EXPECT_FALSE(QFile::exists(folder.filePath("kunden0004.VCF")));
}

struct Contact {
  FIELDS(Contact);
  TEXT_FIELD(name_a, 50);
  TEXT_FIELD(vorname, 50);
  TEXT_FIELD(telefon1, 20);
  TEXT_FIELD(telefon4, 40);
};

// `saveSelection` keeps characters that the dBASE code page lacks, here the ł and the emoji, and
// both exports must give them back. The table replaces the fixture's at the same path.
TEST_F(AddressExports, AMailMergeSourceGivesItsNamesAsTyped) {
  saveSelection(source,
                workingList(Rows<Contact>{Row<Contact>{Contact::name_a.to("Kowalski"), Contact::vorname.to("Michał 😀"),
                                                       Contact::telefon4.to("michal@example.pl")}}));
  const QString ldif = folder.filePath("kunden.LDIF");
  writeLdif(source, ldif, sources);
  EXPECT_THAT(ldifReadBack(ldif), HasText("Michał 😀 Kowalski | michal@example.pl | Michał 😀 | Kowalski |"));
  const QStringList cards = writeVcards(source, folder.filePath("kunden.VCF"), QDateTime(QDate(2026, 3, 17), {}));
  ASSERT_EQ(cards.size(), 1);
  EXPECT_THAT(vcardReadBack(cards[0]), HasText("3.0 | Kowalski | Michał 😀 | Michał 😀 Kowalski |"));
}

TEST_F(AddressExports, EveryNameIsFiledOnceUnderANameThatIsNeverEmpty) {
  Rows<Contact> contacts;
  for (const QString& name : hostileNames) contacts.push_back(Row<Contact>{Contact::name_a.to(name)});
  // Names are numbered per address, whatever its case: the two without mail become "Huber" and
  // "Huber (2)", the three with Eva's address start again at "Huber" and end at "Huber (3)".
  for (const char* mail : {"", "", "eva@example.at", "eva@example.at", "EVA@example.at"})
    contacts.push_back(Row<Contact>{Contact::name_a.to("Huber"), Contact::telefon4.to(mail)});
  // These wide and non-breaking blanks make no name; the number 3 expected below means that two
  // rows before had none either.
  contacts.push_back(Row<Contact>{Contact::vorname.to("\u3000"), Contact::name_a.to("\u00A0")});
  // The group owns "Kunden Mai", so a contact of that name has to give way.
  contacts.push_back(Row<Contact>{Contact::name_a.to("Kunden Mai")});
  saveSelection(source, workingList(contacts));
  const QString path = folder.filePath("kunden.LDIF");
  writeLdif(source, path, sources);

  // The reader takes the whole file: every entry once, each under a name of its own and in the group.
  const QStringList read = ldifReadBack(path).split('\n');
  ASSERT_EQ(read.size(), contacts.size() + 1);
  QStringList filed;
  QSet<QString> names;
  for (const QString& line : read.mid(0, read.size() - 1)) {
    filed << line.section(" | ", 0, 0);
    // The mail is taken from the right, as the second last column, because the number of columns
    // before it varies. Lower case lets addresses that differ only in case collide in the set.
    names << filed.back() + " " + line.section(" | ", -2, -2).toLower();
  }
  EXPECT_EQ(names.size(), filed.size()) << read.join('\n').toStdString();
  EXPECT_FALSE(filed.contains("")) << read.join('\n').toStdString();
  EXPECT_EQ(read.back(), "group | Kunden Mai | " + filed.join(" / "));
  EXPECT_EQ(filed.mid(hostileNames.size()),
            (QStringList{"Huber", "Huber (2)", "Huber", "Huber (2)", "Huber (3)", "Ohne Namen (3)", "Kunden Mai (2)"}));
  EXPECT_THAT(read.join('\n'), HasText("\nOhne Namen |  |  | Ohne Namen |  | \n"));
  EXPECT_THAT(read.join('\n'), HasText("\nمحمد العلي |  | محمد العلي | محمد العلي |  | \n"));
}

TEST_F(AddressExports, ALongLineIsFoldedAtOneWidth) {
  // 150 times 21 bytes of UTF-8 give 4,200 characters of base64, some 56 full lines for each
  // value; dn, sn and cn together pass the 100 asked for below.
  const QString name = QString("Müller-Łukasiewicz ").repeated(150).trimmed();
  const QString path = folder.filePath("lang.LDIF");
  writeFileWhole(path, ldifOf({{.vorname = "Anna", .name_a = name}}, "Lang"));
  EXPECT_THAT(ldifReadBack(path), HasText("| Anna | " + name + " | Anna " + name + " |  | \n"));
  const QList<QByteArray> lines = readFile(path).split('\n');
  int full = 0;
  for (const QByteArray& line : lines) {
    EXPECT_LE(line.size(), 76);
    full += line.size() == 76;
  }
  // Base64 has no characters to keep whole, so every line but the last of a value is full.
  EXPECT_GT(full, 100);
}

TEST_F(AddressExports, TheOfferedNameKeepsAForeignFolder) {
  EXPECT_EQ(offeredExportName(source, sources, "LDIF"), "kunden mai.LDIF");
  // For a source outside the given folder the whole path is offered, not just the name.
  EXPECT_EQ(offeredExportName(source, folder.path(), "VCF"), QDir::toNativeSeparators(sources + "/kunden mai.VCF"));
}

TEST_F(AddressExports, ATableWithoutTheFieldsIsRefused) {
  DbaseTable other({{"name", DbaseType::Character, 30}});
  other.append({QString("Müller")});
  saveTableAt(other, source);
  // The table has `name` but no `name_a`; the refusal has to leave no file behind.
  EXPECT_THROW(writeLdif(source, folder.filePath("x.LDIF"), sources), Error);
  EXPECT_FALSE(QFile::exists(folder.filePath("x.LDIF")));
}

}  // namespace
}  // namespace messaging
