#include <fcntl.h>
#include <unistd.h>

#include <QScopedValueRollback>

#include "core/settings.h"
#include "platform/opener.h"
#include "platform/telephony.h"
#include "platform/waiting.h"
#include "support/test.h"

namespace {

/// What the modem's side of a pseudo-terminal has received so far.
QByteArray received(int terminal) {
  QByteArray bytes;
  char buffer[64];
  waitUntil(
      [&] {
        ssize_t count = 0;
        while ((count = read(terminal, buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
        return bytes.endsWith('\r');
      },
      std::chrono::seconds(20));
  return bytes;
}

TEST(Telephony, TheModemDialsAndHangsUpWithAtCommands) {
  QScopedValueRollback<Settings> settings{oSettings};
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  oSettings.ModemPort = ptsname(terminal);
  const auto line = workstationLine();
  EXPECT_FALSE(line->endsOnPhone());
  line->open(3);
  line->dial("0664 123-45");
  EXPECT_EQ(received(terminal), "ATDT066412345;\r");
  line->drop();
  EXPECT_EQ(received(terminal), "ATH\r");
  line->close();
  close(terminal);

  oSettings.ModemPort = "/dev/pts/nosuchterminal";
  EXPECT_THROW(workstationLine()->open(3), Error);
}

TEST(Telephony, WithoutAModemTheSystemPlacesTheCall) {
  QScopedValueRollback<Settings> settings{oSettings};
  oSettings.ModemPort.clear();
  RecordingOpener opener;
  const auto line = workstationLine();
  line->open(3);
  line->dial("06641234");
  EXPECT_EQ(opener.opened, QStringList{"tel:06641234"});
  EXPECT_TRUE(line->endsOnPhone());
}

}  // namespace
