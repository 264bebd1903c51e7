/*
 * Checks both ways a workstation's line places a call: AT commands to the modem port in the
 * settings, read back through a pseudo terminal, or a tel: address given to the system where that
 * port is empty.
 */
#include <QScopedValueRollback>

#include "core/settings.h"
#include "platform/opener.h"
#include "platform/telephony.h"
#include "platform/waiting.h"
#include "support/pseudo_terminal.h"
#include "support/test.h"

namespace {

TEST(Telephony, TheModemDialsAndHangsUpWithAtCommands) {
  QScopedValueRollback<Settings> settings{oSettings};
  PseudoTerminal modem;
  oSettings.ModemPort = modem.name();
  const auto line = workstationLine();
  EXPECT_FALSE(line->endsOnPhone());
  line->open(3);
  line->dial("0664 123-45");
  // Blanks and hyphens are dropped from the number; the semicolon keeps the modem in command mode,
  // as for a voice call.
  EXPECT_EQ(modem.received(), "ATDT066412345;\r");
  line->drop();
  EXPECT_EQ(modem.received(), "ATH\r");
  line->close();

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
