/*
 * Tests two ways to a customer's phone numbers: the call page, which dials through a modem played
 * by a pseudo terminal and logs the call, and the desktop's pop-up, which hands edited numbers
 * back to the desktop. Both use the sample customer 100001.
 */
#include <QScopedValueRollback>

#include "core/settings.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/customers/stamm.h"
#include "driver/window_test.h"
#include "frame/contracts/desktop.h"
#include "frame/contracts/messaging.h"
#include "platform/waiting.h"
#include "support/pseudo_terminal.h"

namespace {

constexpr qint64 huber = 100001;

/// Calls and contact data, reached from the customer desktop.
class TelephoneWalk : public WindowTest {
 protected:
  TelephoneWalk() { oSettings.ModemPort = modem.name(); }

  QByteArray modemReceived() { return modem.received(); }

  // Takes its copy before the constructor body changes ModemPort, so the old port is back after
  // each test.
  QScopedValueRollback<Settings> settings{oSettings};
  PseudoTerminal modem;
};

TEST_F(TelephoneWalk, TheCallPageDialsTheNationalNumberAndNotesTheCall) {
  const qint64 calls = session.rows<Khistorie>(Khistorie::hist_id == "100082").count();
  const Screen call = open(windows::comunic, {.kind = windows::MessageArguments::Kind::Call, .kd_nr = huber});
  {
    const GridDriver numbers = call.grid("grdTelefon");
    EXPECT_THAT(numbers.column("Art"), testing::Contains(QString("Privat Telefon")));
    EXPECT_THAT(numbers.column("Art"), testing::Contains(QString("Mobil Telefon")));
    numbers.choose("Mobil Telefon");
    // The country code +43 becomes a leading 0 and the blanks go: +43 664 5551001 is dialled as
    // 06645551001.
    call.type("txtTelefon", "+43 664 5551001");
    EXPECT_EQ(call.text("lblNummer"), "06645551001");
    call.click("cmdWaehlen");
    // The semicolon asks the modem for a voice call.
    EXPECT_EQ(modemReceived(), "ATDT06645551001;\r");
    call.click("cmdAuflegen");
    EXPECT_EQ(modemReceived(), "ATH\r");
    call.click("cmdAbbrechen");
    EXPECT_FALSE(call.isOpen());
  }
  EXPECT_EQ(session.rows<Khistorie>(Khistorie::hist_id == "100082").count(), calls + 1);
}

TEST_F(TelephoneWalk, ThePopUpTakesTheNumbersOverIntoTheDesktop) {
  const Screen desk = open(windows::desktop, {huber});
  desk.click("cmdMore1");
  const Screen telephone = window("wTelefon");
  EXPECT_EQ(telephone.text("txtTelefon1"), "0664 5551001");
  telephone.type("txtTelefon1", "0664 9999");
  telephone.click("Übernehmen");
  EXPECT_EQ(oDesktop()->getuvalue("stamm.telefon1").toText(), "0664 9999");
  desk.click("cmdMore1");
  // A second click brings back the same window, not a second one.
  EXPECT_EQ(window("wTelefon").widget(), telephone.widget());
  telephone.click("Abbrechen");
}

}  // namespace
