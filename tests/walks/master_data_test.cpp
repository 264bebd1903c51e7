/*
 * Follows new master data from one window into the next: an employee is created, gets a password
 * and a right, uses them to reach the suppliers, and the new supplier's frame is put into stock.
 * The steps build on each other and cannot be reordered.
 */
#include "data/tables/stock/lager.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/frame.h"

namespace {

/// Staff, suppliers and stock, reached from the main menu.
class MasterDataWalk : public WindowTest {
 protected:
  void choose(const QStringList& path) {
    user.willChoose(path);
    main.click("cmdMenu");
  }

  Screen main = open(windows::launcher);
};

TEST_F(MasterDataWalk, ANewEmployeeIsLetInToTheSuppliersAndTheirFrameComesIntoStock) {
  askRight("mitarbeiter");
  willLogIn(user);
  choose({"Mitarbeiter"});
  const Screen staff = window("employee");
  staff.click("neu");
  // Typed as k.w, the short name is looked up as KW below, so the dot is dropped and the letters
  // are raised on the way.
  staff.type("em_kurz", "k.w");
  staff.type("em_name", "Wimmer");
  staff.type("em_cfil", "1;");
  staff.click("speichern und zurück");

  willLogIn(user);
  main.within("startbutton").click("Stammdaten");
  main.within("startbutton").click("Passwörter");
  const Screen rights = window("passwortneu");
  rights.grid("grdEmploy").choose("KW");
  user.inDialog("wNeuesPasswort", [](Screen dialog) {
    dialog.type("txtPasswort", "geheim");
    dialog.type("txtWiederholung", "geheim", Qt::Key_Return);
  });
  rights.click("Passwort ändern");
  // The right is both granted to KW and set to be asked for, which is why opening the suppliers
  // below needs a login.
  rights.grid("grdPwsource").choose("Lieferanten verwalten").click("erlaubt").click("abgefragt");
  rights.click("speichern");

  // TS logs in but lacks the right, so no window may open; KW gets in with the password set above.
  willLogIn(user, "TS");
  choose({"Lieferanten"});
  EXPECT_FALSE(findWindow("firmen"));
  willLogIn(user, "KW", "geheim");
  choose({"Lieferanten"});
  const Screen suppliers = window("firmen");
  user.inDialog("firmenneu", [](Screen dialog) {
    dialog.type("kurzname", "Nordrand");
    dialog.click("speichern");
  });
  suppliers.click("neu");
  suppliers.tick("Fassung");
  suppliers.click("speichern");
  suppliers.click("schließen");

  main.within("startbutton").click("Lager");
  main.within("startbutton").click("Fassungen");
  user.inDialog("wLagerArtikel", [](Screen form) {
    form.type("firm_nam", "Nordrand");
    form.type("fa_modell", "Fjord");
    form.type("txtekpreis", "40");
    form.click("speichern");
  });
  window("wHauptFormLager").click("neu");
  // value() throws if the article was not stored, which ends the test here.
  const Row<Lager> frame = session.find<Lager>(Lager::fa_modell == "Fjord").value();
  EXPECT_GT(frame[Lager::art_nr], 10000025);
  // This price was never typed: the 40 entered in txtekpreis must become 100, a factor of 2.5.
  EXPECT_EQ(frame[Lager::fa_vk_prei], 100);
}

}  // namespace
