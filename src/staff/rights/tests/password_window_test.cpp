/*
 * Drives the password window through its controls and then checks what the stored records and the
 * login make of it. The tests cover who passes an asked right, how the three password states are
 * told apart, and the refusal to save when nobody could open the window again. Rights are looked
 * up by key, since the position of a flag depends on the record number.
 */
#include "core/secrets.h"
#include "data/procedures/employees.h"
#include "data/tables/frame/pwsource.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/access/access.h"
#include "frame/contracts/staff.h"
#include "staff/rights/rules/rights.h"

namespace staff {
namespace {

class Passwords : public WindowTest {
 protected:
  Row<Pwsource> right(const QString& key) { return session.find<Pwsource>(Pwsource::pwkurz == key).value(); }
};

TEST_F(Passwords, AnAskedRightLetsOnlyItsHolderIn) {
  session.insert(Row<Employ>{Employ::em_kurz.to("KW"), Employ::em_name.to("Wimmer"), Employ::em_cfil.to("1;")});
  const Screen window = open(windows::passwortneu);
  window.grid("grdEmploy").choose("KW");
  user.inDialog("wNeuesPasswort", [this](Screen dialog) {
    dialog.type("txtPasswort", "Geheim");
    // The differing repetition is refused and leaves the dialog open, so the second try goes on in
    // it; there "geheim" matches "Geheim", as letter case does not count.
    dialog.type("txtWiederholung", "Gehaim", Qt::Key_Return);
    EXPECT_THAT(user.told(), HasText("stimmen nicht überein"));
    dialog.picture("passwort-dialog");
    dialog.type("txtWiederholung", "geheim", Qt::Key_Return);
  });
  window.click("Passwort ändern");
  window.grid("grdPwsource").choose(right("lieferant")[Pwsource::pwbez]).click("erlaubt").click("abgefragt");
  // The grant went to KW alone, so the column must be empty after moving to EL.
  window.grid("grdEmploy").choose("EL");
  EXPECT_EQ(window.grid("grdPwsource").cell("erlaubt"), "");
  window.click("speichern");

  const Row<Employ> holder = findEmployee(session, "KW").value();
  EXPECT_TRUE(isPasswordHash(holder[Employ::em_pass]));
  // A right with record number 5 would need four blanks and then a 1.
  EXPECT_EQ(holder[Employ::em_pwcode], QString(right("lieferant").recno() - 1, ' ') + '1');
  willLogIn(user, "KW", "GEHEIM");
  EXPECT_TRUE(granted("lieferant"));
  willLogIn(user, "TS");
  EXPECT_FALSE(granted("lieferant"));
}

// The password that the employee window gives to whoever has none is one that others may know too.
TEST_F(Passwords, TellTheDeliveredPasswordFromAnOwnOne) {
  const std::pair<const char*, QString> staff[] = {
      {"K1", ""}, {"K2", hashPassword(oSettings.DefaultEmployeePassword)}, {"K3", hashPassword("eigenes")}};
  for (const auto& [code, stored] : staff)
    session.insert(Row<Employ>{Employ::em_kurz.to(code), Employ::em_name.to(code), Employ::em_pass.to(stored)});
  const Screen window = open(windows::passwortneu);
  QStringList shown;
  for (const auto& [code, stored] : staff) shown << window.grid("grdEmploy").choose(code).cell("Passwort");
  EXPECT_EQ(shown, (QStringList{"keines", "Vorgabe", "gesetzt"}));
  window.picture("passwords-delivered");

  // Replacing the delivered password gives another hash, so the window must work out the state
  // anew and not show a remembered one.
  window.grid("grdEmploy").choose("K2");
  user.inDialog("wNeuesPasswort", [](Screen dialog) {
    dialog.type("txtPasswort", "neu");
    dialog.type("txtWiederholung", "neu", Qt::Key_Return);
  });
  window.click("Passwort ändern");
  EXPECT_EQ(window.grid("grdEmploy").choose("K2").cell("Passwort"), "gesetzt");
}

TEST_F(Passwords, NobodyCanLockTheShopOut) {
  askRight("mitarbeiter");
  willLogIn(user, "MH");
  EXPECT_FALSE(open(windows::passwortneu).isOpen());
  willLogIn(user);
  const Screen window = open(windows::passwortneu);
  window.click("alle entziehen");
  window.click("speichern");
  EXPECT_THAT(user.told(), HasText("käme niemand mehr"));
  // The refused saving must leave the stored flags as they were.
  EXPECT_TRUE(getcode(findEmployee(session, "AB").value()[Employ::em_pwcode], right("mitarbeiter").recno()));

  // The window still holds the withdrawn flags, so granting this one right leaves a single 1 among
  // the positions of the existing rights.
  window.grid("grdPwsource").choose("Mitarbeiter verwalten").click("erlaubt");
  window.click("speichern");
  EXPECT_EQ(findEmployee(session, "AB").value()[Employ::em_pwcode].left(session.rows<Pwsource>().count()).count('1'),
            1);
}

}  // namespace
}  // namespace staff
