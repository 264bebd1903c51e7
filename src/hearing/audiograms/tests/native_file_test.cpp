/*
 * Takes one made-up client through both layers of the native format and back. The client becomes a
 * windows-1252 XML document, which then goes compressed into a binary file whose sections are
 * found by offset. Both layers are compared literally, as text or at fixed byte positions, because
 * a round trip alone would not notice a mistake that reader and writer share. Awkward names and
 * damaged input show what the writer has to replace and what the readers have to refuse with an
 * Error.
 */
#include "hearing/audiograms/rules/native_file.h"

#include <zlib.h>

#include "core/error.h"
#include "support/deep_xml.h"
#include "support/hostile_names.h"
#include "support/independent_readers.h"
#include "support/test.h"

namespace hearing {
namespace {

// Reads four bytes as a little-endian signed number, from the highest byte down, so 7C 00 00 00
// gives 124. The quint8 cast keeps a byte above 7F from spreading its sign over the bits already
// gathered.
qint64 number(const QByteArray& bytes, qsizetype at) {
  quint32 value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | quint8(bytes.at(at + i));
  return qint32(value);
}

// The action leaves privateData unset, so that the tests can check for an absent element, and its
// description holds characters that XML has to escape.
NativeClient huber() {
  NativeAction action{.createdate = QDateTime(QDate(2026, 12, 24), QTime(9, 5, 7)),
                      .lastmoddat = QDateTime(QDate(1899, 12, 30), QTime()),
                      .actiongrp = QDateTime(QDate(2026, 12, 24), QTime(9, 0)),
                      .actionid = 3000001,
                      .moduleid = 2031660,
                      .datafmtstd = 200,
                      .description = "Ton & \"Sprache\"",
                      .hidden = true,
                      .publicData = QByteArray::fromHex("00AB")};
  return {.clientNo = "123",
          .createdate = QDate(2026, 12, 1),
          .firstName = "Anna",
          .lastName = "Huber",
          .birthDate = QDate(1950, 3, 4),
          .city = "Linz",
          .sessions = {{.createdate = QDate(2026, 12, 24), .sessionid = 3000000, .actions = {action}}}};
}

TEST(NativeFile, ClientDocumentKeepsItsLayoutAndReadsBack) {
  const QByteArray document = clientDocument(huber());
  // Blanks and line breaks are part of the comparison, which a check through a parser would miss.
  // The number 123 is filled up to seven digits, and the creation date gets noon as its time.
  EXPECT_TRUE(
      document.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\n<CLIENTS\n>\n<CLIENT\n"
                          " ClientNo=\"0000123\" \n CreateDate=\"20261201T12:00:00\" \n UserID=\"ABC\" \n"
                          " FirstName=\"Anna\" \n LastName=\"Huber\" \n BirthDate=\"19500304\" \n"
                          " City=\"Linz\" \n CountryCode=\"1031\" \n LanguageCode=\"1031\" \n>\n"))
      << document.toStdString();
  EXPECT_TRUE(
      document.contains("<SESSION\n CreateDate=\"20261224\" \nSessionID=\"3000000\" \nSessionExists=\"1\" \n>\n"));
  // 30 December 1899 at midnight stands for no date: it is written as zeros and comes back below
  // as an invalid QDateTime.
  EXPECT_TRUE(document.contains(" LastModifiedDate=\"00000000T00:00:00\" \n"));
  EXPECT_TRUE(document.contains("ActionID=\"3000001\" \nActionExists=\"1\" \n UserID=\"Yol\" \n"));
  EXPECT_TRUE(document.contains(" Description=\"Ton &amp; &quot;Sprache&quot;\" \n"));
  EXPECT_TRUE(document.contains("<PublicData>00AB</PublicData>\n</ACTION>\n"));
  EXPECT_FALSE(document.contains("PrivateData"));
  EXPECT_TRUE(document.endsWith("</SESSIONS>\n</CLIENT>\n</CLIENTS>\n"));

  const NativeClient back = parseClientDocument(document);
  // The sizes are asserted, not just expected, because front() on an empty vector is undefined.
  ASSERT_EQ(back.sessions.size(), 1u);
  ASSERT_EQ(back.sessions.front().actions.size(), 1u);
  const NativeAction& action = back.sessions.front().actions.front();
  EXPECT_EQ(back.sessions.front().sessionid, 3000000);
  EXPECT_EQ(action.description, "Ton & \"Sprache\"");
  EXPECT_EQ(action.createdate, QDateTime(QDate(2026, 12, 24), QTime(9, 5, 7)));
  EXPECT_FALSE(action.lastmoddat.isValid());
  EXPECT_EQ(action.publicData, QByteArray::fromHex("00AB"));
  EXPECT_FALSE(action.privateData);
  EXPECT_TRUE(action.hidden);
  EXPECT_FALSE(action.removed);
}

TEST(NativeFile, ClientDocumentStaysWellFormedWithAnyName) {
  // XML 1.0 allows neither 1D nor 04 as a character, not even escaped, and the last name spells
  // its accents as separate combining marks.
  for (const QString& name : hostileNames + QStringList{"Scan\x1DNummer\x04", "Rene\u0301 Mu\u0308ller"}) {
    NativeClient client = huber();
    client.lastName = name;
    client.city = name;
    client.sessions.front().actions.front().description = name;
    // Python's parser judges the document independently of parseClientDocument. The bytes travel
    // as hex to keep the argument plain ASCII, and the declaration is cut off because the text is
    // already decoded. Surname and city got the same name, so comparing them needs no knowledge of
    // what the writer replaced.
    const QString read = runPython(
        "import sys, xml.etree.ElementTree as tree\n"
        "root = tree.fromstring(bytes.fromhex(sys.argv[1]).decode('cp1252').split('?>', 1)[1])\n"
        "client = root.find('CLIENT')\n"
        "print(client.get('FirstName'), client.get('BirthDate'), client.get('LastName') == client.get('City'),"
        " len(root.findall('.//ACTION')))",
        {QString::fromLatin1(clientDocument(client).toHex())});
    EXPECT_EQ(read, "Anna 19500304 True 1") << name;
  }
  NativeClient client = huber();
  client.lastName = "Rene\u0301 Mu\u0308ller";
  // Letter and accent have to be joined before encoding, because windows-1252 has E9 and FC for
  // the joined letters but no combining marks.
  EXPECT_TRUE(clientDocument(client).contains(" LastName=\"Ren\xE9 M\xFCller\" \n"));
}

TEST(NativeFile, ReadsAttributesAsZizoWritesThem) {
  // The names of the session attributes say nothing here; their order gives date, number and
  // existence. The action's attributes are found by name, whatever their case.
  const QByteArray document =
      "<?xml version=\"1.0\" encoding=\"windows-1252\"?><CLIENTS><CLIENT><SESSIONS>"
      "<SESSION A=\"20261224\" B=\"17\" C=\"0\"><ACTION actionid=\"5\" REMOVED=\"0\"><privatedata>FF</privatedata>"
      "</ACTION></SESSION></SESSIONS></CLIENT></CLIENTS>";
  const NativeClient client = parseClientDocument(document);
  ASSERT_EQ(client.sessions.size(), 1u);
  EXPECT_EQ(client.sessions.front().sessionid, 17) << "session attributes count by position";
  EXPECT_FALSE(client.sessions.front().exists);
  const NativeAction& action = client.sessions.front().actions.front();
  EXPECT_EQ(action.actionid, 5);
  EXPECT_FALSE(action.removed);
  EXPECT_TRUE(action.hidden) << "a missing flag reads as true";
  // Unlike hidden, a missing existence flag reads as false.
  EXPECT_FALSE(action.exists);
  EXPECT_EQ(action.privateData, QByteArray::fromHex("FF"));

  EXPECT_THROW(parseClientDocument("<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><CLIENTS>&e;</CLIENTS>"),
               Error);
  EXPECT_THROW(parseClientDocument("<CLIENTS><CLIENT>"), Error);
  const QByteArray deep = "<CLIENTS><CLIENT><SESSIONS><SESSION><ACTION>" + nestedXml() + "</ACTION></SESSION>";
  // The message is checked as well, since an Error for another reason would not show that the
  // depth is limited.
  EXPECT_THAT(errorOf([&] { parseClientDocument(deep + "</SESSIONS></CLIENT></CLIENTS>"); }), HasText("verschachtelt"));
}

TEST(NativeFile, UsersDocument) {
  // The declaration ends in CR LF, the later lines in LF alone, and nothing follows the last tag.
  EXPECT_EQ(usersDocument({"ABC"}),
            "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n<Users>\n<UserID>ABC</UserID>\n</Users>");
  EXPECT_EQ(parseUsersDocument(usersDocument({"ABC", "XY"})), QStringList({"ABC", "XY"}));
}

TEST(NativeFile, SectionsLieWhereTheRootAndDirectorySay) {
  const QByteArray document = clientDocument(huber());
  const NativeFile native{.clients = {{.clientNo = "123456789012345678901",
                                       .firstName = "Anna",
                                       .lastName = "Huber",
                                       .document = document}},
                          .users = usersDocument({"ABC"})};
  const QByteArray bytes = writeNativeFile(native);
  // The length at 124 counts the 12 bytes of the section's own header, so the rest is the zlib
  // stream, which begins at 136.
  const qint64 compressedSize = number(bytes, 124) - 12;
  EXPECT_EQ(bytes.left(12), QByteArray::fromHex("140000000100000014000000"));
  EXPECT_EQ(number(bytes, 12), 136 + compressedSize);
  EXPECT_EQ(number(bytes, 16), 0);
  EXPECT_EQ(number(bytes, 20), 124);
  EXPECT_EQ(number(bytes, 24), 2);
  // The client's entry starts at 28 and takes 96 bytes: the number fills the first 21, the birth
  // date the 9 from 83 on, and the section's offset the last 4. It ends at 124, where the section
  // begins.
  EXPECT_EQ(bytes.mid(28, 21), "123456789012345678901") << "a full field has no closing NUL";
  EXPECT_EQ(bytes.mid(28 + 83, 9), QByteArray(9, '\0')) << "an empty birth date";
  EXPECT_EQ(number(bytes, 28 + 92), 124);
  EXPECT_EQ(bytes.mid(128, 4), QByteArray::fromHex("05000080"));
  EXPECT_EQ(number(bytes, 132), document.size());
  const qint64 users = 136 + compressedSize;
  EXPECT_EQ(bytes.mid(users + 4, 4), QByteArray::fromHex("03000080"));

  // compressBound gives room for the worst case; compress then sets size to the bytes it used, and
  // just those are compared.
  QByteArray expected(compressBound(uLong(document.size())), '\0');
  uLongf size = uLongf(expected.size());
  compress(reinterpret_cast<Bytef*>(expected.data()), &size, reinterpret_cast<const Bytef*>(document.constData()),
           uLong(document.size()));
  EXPECT_TRUE(bytes.mid(136, compressedSize) == expected.left(qsizetype(size)))
      << "zlib's compress at its default level";

  const NativeFile back = readNativeFile(bytes);
  ASSERT_EQ(back.clients.size(), 1u);
  EXPECT_EQ(back.clients.front().lastName, "Huber");
  EXPECT_TRUE(back.clients.front().document == document);
  EXPECT_EQ(back.users, native.users);

  QByteArray shortDirectory = bytes;
  // Hex 68 is 104, in place of the 124 that the writer puts there.
  shortDirectory.replace(20, 4, QByteArray::fromHex("68000000"));
  EXPECT_EQ(readNativeFile(shortDirectory).clients.size(), 1u) << "8 + 96 reads as one client too";
}

TEST(NativeFile, RefusesADamagedFile) {
  const QByteArray bytes = writeNativeFile(
      {.clients = {{.clientNo = "7", .document = clientDocument(huber())}}, .users = usersDocument({})});
  QByteArray corrupt = bytes;
  // Byte 140 lies inside the compressed stream, and inverting its bits is sure to change it.
  corrupt[140] = char(~corrupt[140]);
  QByteArray wrongOffset = bytes;
  // Read as little-endian, this offset is 16777215, far behind the end of the file.
  wrongOffset.replace(28 + 92, 4, QByteArray::fromHex("FFFFFF00"));
  for (const QByteArray& damaged : {bytes.left(bytes.size() - 5), corrupt, wrongOffset, QByteArray("short")})
    EXPECT_THROW(readNativeFile(damaged), Error);
}

}  // namespace
}  // namespace hearing
