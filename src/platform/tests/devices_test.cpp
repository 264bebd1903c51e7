/*
 * Checks the exchange of requests and answers through an INI file and the output of raw bytes to a
 * port. A Companion plays the other program: it works on the same file and section as the
 * Handshake under test and answers with the entries given to it. The port test reads back what was
 * written, once through a pseudo terminal and once from a plain file.
 */
#include <fcntl.h>
#include <unistd.h>

#include "core/error.h"
#include "core/files.h"
#include "platform/handshake.h"
#include "platform/ports.h"
#include "platform/waiting.h"
#include "support/companion.h"
#include "support/test.h"

using namespace std::chrono_literals;
using Outcome = Handshake::Outcome;

class Handshakes : public testing::Test {
 protected:
  // Must stay declared before path, which is initialised from it.
  QTemporaryDir folder;
  QString path = folder.filePath("interfacecontrol.ini");
};

TEST_F(Handshakes, CarryARequestAndItsAnswerInEitherEncoding) {
  // "Ã¶" is how the UTF-8 bytes C3 B6 of "ö" look in a single-byte encoding. Such a value must
  // come back as "Jörg", while "Weiß" must stay as it is.
  const Companion reader(path, "ECard", {{"ResultCode", "OK"}, {"Vorname", "JÃ¶rg"}, {"NachName", "Weiß"}});
  // The trailing backslash and the lower-case section name are deliberate: both must still lead to
  // the Companion's file and its "ECard" section.
  Handshake handshake(folder.path() + '\\', "ecard");
  ASSERT_TRUE(handshake.fileExists());
  handshake.request({{"ID", "7"}}, "3");

  EXPECT_EQ(handshake.awaitAnswer(20s), Outcome::Ok);
  EXPECT_EQ(handshake.value("vorname"), "Jörg");
  EXPECT_EQ(handshake.value("Nachname"), "Weiß");
  EXPECT_EQ(handshake.value("SVNR"), "");
  EXPECT_EQ(reader.requests().at(0).entries("ECard"), (IniEntries{{"ToDoStatus", "3"}, {"ID", "7"}}));
}

TEST_F(Handshakes, TellAFailureFromSilenceAndNeverTakeAnOldAnswer) {
  // Optional, so that the answering side can be ended in the middle of the test.
  std::optional<Companion> reader(std::in_place, path, "ECard",
                                  IniEntries{{"ResultCode", "NOK"}, {"ResultMessage", "Keine Karte"}});
  Handshake handshake(folder.path(), "ECard");
  handshake.request();
  EXPECT_EQ(handshake.awaitAnswer(20s), Outcome::Failed);
  EXPECT_EQ(handshake.resultMessage(), "Keine Karte");

  reader.reset();
  // Nobody answers now. The earlier "NOK" must not count for this request, so the outcome is
  // TimedOut rather than Failed, and the status "1" still stands.
  handshake.request();
  EXPECT_EQ(handshake.awaitAnswer(0s), Outcome::TimedOut);
  EXPECT_EQ(handshake.status(), "1");
}

TEST_F(Handshakes, CanBeWatchedInTheBackground) {
  const Companion calendar(path, "Calendar", {{"ToDoStatus", "0"}, {"ResultCode", "1"}});
  Handshake handshake(folder.path(), "Calendar");
  // Starts from "-1", so that the watched "1" can come only from the Companion's answer.
  handshake.request({{"ResultCode", "-1"}});
  int calls = 0;
  handshake.watch("ResultCode", "1", 1ms, [&] { ++calls; });
  EXPECT_TRUE(handshake.awaitValue("ToDoStatus", "0", 20s));
  ASSERT_TRUE(waitUntil([&] { return calls > 0; }, 20s));
  // The value stays "1" while the watch looks every millisecond, yet it is to be reported once.
  EXPECT_EQ(calls, 1);
}

TEST(Ports, DeliverBytesToASerialLineOrAFile) {
  // O_NONBLOCK lets read() below return at once when nothing has arrived, so that waitUntil can
  // ask again.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  // The other end can be opened by its name only after unlocking.
  ASSERT_EQ(unlockpt(terminal), 0);
  // Mixed line ends and a byte above 7F show whether the line alters anything on the way.
  const QByteArray label("N\r\nA10,\"\xE4\"\nP1\n");
  writeToPort(ptsname(terminal), label);
  char received[64];
  ssize_t count = 0;
  ASSERT_TRUE(waitUntil([&] { return (count = read(terminal, received, sizeof received)) > 0; }, 20s));
  EXPECT_EQ(QByteArray(received, count), label);
  close(terminal);

  const QTemporaryDir folder;
  KickDrawer(folder.filePath("printer"));
  // "p" is no hexadecimal digit, so the literal is the two bytes 1B 70.
  EXPECT_TRUE(readFile(folder.filePath("printer")).startsWith("\x1bp"));
  EXPECT_THROW(KickDrawer("COM250"), Error);
  EXPECT_THROW(KickDrawer(""), Error);
}
