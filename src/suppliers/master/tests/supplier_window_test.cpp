/*
 * Plays a user in the supplier window: the tests type and click, then compare the stored rows, the
 * messages and the shown grids. Answers, chosen files and dialog scripts are handed to `user`
 * before the click that needs them, because that click runs the whole exchange. Rows that a test
 * needs beyond the given data are inserted before the window opens.
 */
#include "core/secrets.h"
#include "data/tables/stock/faktor.h"
#include "data/tables/stock/xfaktor.h"
#include "data/tables/suppliers/vertreter.h"
#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"
#include "suppliers/catalogue/rules/lens_catalogue.h"
#include "suppliers/catalogue/tests/deliveries.h"
#include "suppliers/master/rules/supplier_records.h"

namespace suppliers {
namespace {

class Suppliers : public WindowTest {
 protected:
  Row<Firmen> stored(const QString& name) { return session.find<Firmen>(Firmen::kurzname == name).value(); }
  static QStringList listed(const Screen& window) { return window.grid("lstsource2").column("Kurzname"); }

  // The beginning of a name is enough here: "dan" and "alp" each lead to a longer short name.
  Screen openOn(const QString& name) {
    const Screen window = open(windows::firmen);
    window.typeOnly("txtSuchbegriff", name);
    return window;
  }
};

TEST_F(Suppliers, ANewOneGetsItsDataOrderAccessAndCatalogue) {
  // The window checks this right when it opens, so the login as TS leaves it shut and the next
  // login gets in.
  askRight("lieferant");
  willLogIn(user, "TS");
  EXPECT_FALSE(open(windows::firmen).isOpen());
  willLogIn(user);
  const Screen window = open(windows::firmen);
  // The first name differs from a stored one only in case and must still be refused. The dialog
  // stays open after that, so the second name can be typed into it.
  user.inDialog("firmenneu", [this](Screen dialog) {
    dialog.type("kurzname", "danubia");
    dialog.click("speichern");
    EXPECT_THAT(user.told(), HasText("gibt es bereits"));
    dialog.type("kurzname", "Klarglas");
    dialog.click("speichern");
  });
  window.click("neu");
  window.tick("Gläser");
  window.type("email", "order@klarglas.example");
  window.type("kundnr", "K-77");
  window.click("speichern");
  // The tick on "Gläser" is what brings the new supplier into this filter.
  window.choose("comboWarengruppe", "Brillengläser");
  EXPECT_EQ(listed(window), QStringList({"ALPENGLAS", "Klarglas"}));
  const auto branchRows = session.rows<Firmfil>(Firmfil::kurzname == "Klarglas").all();
  ASSERT_EQ(branchRows.size(), 1U);
  EXPECT_EQ(branchRows[0][Firmfil::kundnr], "K-77");

  // Read before the access is added, because the new number is expected to be one higher: a
  // highest of 7 gives 8.
  const qint64 highest = session.rows<LiefGl>().max(LiefGl::liefernr);
  window.grid("lstsource2").choose("Klarglas");
  window.click("cmdAddItem");
  // Adding an access opens its customer number cell, so the keys go there without choosing a cell
  // first.
  window.grid("grdLief_gl").keys("4711").press(Qt::Key_Return).type("Katalogordner", "klarglas");
  window.type("txtliefpass", "Geheim1");
  window.click("speichern");
  window.picture("firmen-zugang");
  const auto access = session.find<LiefGl>(LiefGl::lieferant == "Klarglas").value();
  EXPECT_EQ(access[LiefGl::liefernr], highest + 1);
  // The joined text is the typed 4711 followed by the two "JA" that gridadditem() presets.
  EXPECT_EQ(access[LiefGl::kdnum] + access[LiefGl::kommtext] + access[LiefGl::dfuorder], "4711JAJA");
  EXPECT_TRUE(isSealed(access[LiefGl::liefpass]));
  EXPECT_EQ(unseal(access[LiefGl::liefpass]), "Geheim1");
  EXPECT_FALSE(window.get<TextBox>("txtliefpass").displayText().contains("Geheim"));

  // The import relies on the catalogue folder typed above, since importButton() refuses a blank
  // one.
  user.willChooseFile(deliver(sf6(), shop.path("Lieferung")));
  window.click("SF6-Import");
  EXPECT_THAT(user.told(), HasText("SF6 - Daten wurden fehlerfrei importiert!"));
  EXPECT_TRUE(LensCatalogue::of(access).find<LensType>(LensType::hstcodegg == "NEU150"));

  QFile::remove(shop.path("Lieferung/head.DAT"));
  user.willChooseFile(shop.path("Lieferung/lensprice.DAT"));
  user.willAnswer("Ja");
  window.click("SF6-Import");
  EXPECT_THAT(user.told(), HasText("File Head nicht vorhanden"));
}

TEST_F(Suppliers, ClosingAsksAboutTheBranchNumberButNotAboutLooking) {
  // With the branch rows gone, setfirmen() has to get one from branchRowOf() just to show the
  // supplier, and that alone must not count as a change to ask about.
  session.rows<Firmfil>().remove();
  const Screen looked = openOn("dan");
  looked.click("schließen");
  EXPECT_FALSE(looked.isOpen());

  // "Nein" comes first, because after "Ja" the stored D-1 would hide whether a refusal keeps the
  // number out. Moving to another supplier before closing checks that the typed number is still
  // asked about.
  for (const QString answer : {"Nein", "Ja"}) {
    const Screen window = openOn("dan");
    window.type("kundnr", "D-1");
    window.grid("lstsource2").choose("LENTICA");
    user.willAnswer(answer);
    window.click("schließen");
    EXPECT_EQ(branchRowOf(session, "danubia")[Firmfil::kundnr], answer == "Ja" ? "D-1" : "");
  }
  // Three openings and the lookups in lower case must end in one branch row, not one each.
  EXPECT_EQ(session.rows<Firmfil>(Firmfil::kurzname == "DANUBIA").count(), 1);
}

TEST_F(Suppliers, ContactsBelongToTheWholeName) {
  // This name is the beginning of another supplier's, whose contacts must not show up here.
  session.insert(Row<Firmen>{Firmen::kurzname.to("Alpen")});
  const Screen window = openOn("alpen");
  EXPECT_TRUE(window.grid("lstSource").rows().isEmpty());
  user.inDialog("vertreter", [](Screen contacts) {
    contacts.click("neu");
    contacts.type("vname", "Eva Klein");
    // This second contact stays blank, and changing the supplier drops it. Otherwise the names
    // read below would include an empty one.
    contacts.click("neu");
    contacts.choose("comboLieferant", "ALPENGLAS");
    contacts.click("speichern");
  });
  window.click("< - Kontakte");
  EXPECT_EQ(session.rows<Vertreter>(Vertreter::kurzname == "Alpen").distinct(Vertreter::vname),
            QStringList{"Eva Klein"});
  window.picture("firmen-kontakte");

  // Saving the dialog has moved the window to the supplier last chosen there, so the list now
  // holds that one's contacts. The deletion is stored without a click on "speichern".
  user.willChoose({"Diesen Eintrag löschen!"});
  window.grid("lstSource").rightClick("Georg Pichler");
  EXPECT_EQ(window.grid("lstSource").column("Name"), QStringList{"Sabine Moser"});
  EXPECT_FALSE(session.find<Vertreter>(Vertreter::vname == "Georg Pichler"));
}

TEST_F(Suppliers, OlderDataAreTakenOverOnce) {
  session.rows<Vertreter>().remove();
  session.insert(Row<Firmen>{Firmen::titel.to("ohne Kurzname")});
  session.insert(Row<Firmen>{Firmen::kurzname.to("ALT"), Firmen::linse.to(true), Firmen::kopetel3.to("0732 1")});
  const Screen window = open(windows::firmen);
  window.choose("comboWarengruppe", "Kontaktlinsen");
  EXPECT_EQ(listed(window), QStringList({"ALT", "LENTICA"}));
  // Both dialogs are cancelled, so the one contact comes from the conversion that editContacts()
  // runs first. The second round shows that the contact is not added again.
  for (int time = 0; time < 2; ++time) {
    user.inDialog("vertreter", [](Screen contacts) { contacts.click("abbrechen"); });
    window.click("< - Kontakte");
  }
  EXPECT_EQ(window.grid("lstSource").column("Telefon"), QStringList{"0732 1"});
  EXPECT_EQ(session.rows<Vertreter>().count(), 1);
  EXPECT_FALSE(session.find<Firmen>(Firmen::kurzname.isEmpty()));
}

TEST_F(Suppliers, OneThatLeavesTheFilterKeepsItsChanges) {
  const Screen window = open(windows::firmen);
  window.choose("comboWarengruppe", "Brillengläser");
  // This takes the supplier out of the chosen group, yet it must stay shown so that further edits
  // can be saved.
  window.tick("Gläser", false);
  EXPECT_EQ(window.text("kurzname"), "ALPENGLAS");
  window.type("kundennr", "1");
  window.click("speichern");
  EXPECT_EQ(stored("ALPENGLAS")[Firmen::kundennr], "1");
  window.choose("comboWarengruppe", "Handwerker");
  // setfirmen() leaves the branch cursor without a row when no supplier is shown, and the box must
  // then refuse typing.
  EXPECT_FALSE(window.isEditable("kundnr"));
}

TEST_F(Suppliers, DeletingLeavesTheOtherRows) {
  const Screen window = openOn("alp");
  user.willAnswer("Ja");
  window.click("löschen");
  EXPECT_FALSE(session.find<Firmen>(Firmen::kurzname == "ALPENGLAS"));
  // The order accesses stay in their table; they leave the grid because its filter follows the
  // shown supplier.
  EXPECT_TRUE(session.find<LiefGl>(LiefGl::lieferant == "ALPENGLAS"));
  EXPECT_TRUE(window.grid("grdLief_gl").rows().isEmpty());
}

TEST_F(Suppliers, BonusAndFactorsAreEditedInTables) {
  session.insert(Row<Xfaktor>{Xfaktor::fknam.to("DANUBIA"), Xfaktor::fkunf.to("Etuis")});
  const Screen window = open(windows::firmen);
  window.click("cmdBoni");
  window.grid("grdBoni").choose("DANUBIA").type("Fassungen", "12,5");
  window.picture("firmen-boni");
  window.click("cmdLinien");
  window.grid("grdfaktor").choose("Wachau").type("Faktor", "2.8");
  window.picture("firmen-linien");
  window.click("cmdAndere");
  window.grid("grdxfaktor").choose("Etuis").type("Faktor", "liste2");
  // Further factors are stored right after the edit, whereas the line factors wait for
  // "speichern". checkedFactor() has turned "liste2" into "LISTE2" and "2.8" into "2,8".
  EXPECT_TRUE(session.find<Xfaktor>(Xfaktor::fakto == "LISTE2"));
  EXPECT_FALSE(session.find<Faktor>(Faktor::fakto == "2,8"));
  window.click("speichern");
  EXPECT_TRUE(session.find<Faktor>(Faktor::fakto == "2,8"));
  EXPECT_EQ(stored("DANUBIA")[Firmen::fbonus], 12.5_dec);
  window.click("cmdListe");
  window.picture("firmen-liste");
  // Choosing a row in the bonus table has moved the supplier cursor, so going back shows that
  // supplier.
  window.press(Qt::Key_Escape);
  EXPECT_EQ(window.text("kurzname"), "DANUBIA");
}

TEST_F(Suppliers, AStandaloneShopOnlyKeepsAddresses) {
  oSettings.store(&Settings::Standalone, 1);
  oSettings.ClientToCode = "PELMORA";
  const Screen window = open(windows::firmen);
  for (const char* gone : {"drucken", "Boni", "Gläser", "Dokumente"})
    EXPECT_FALSE(window.texts().contains(gone)) << gone;
  EXPECT_FALSE(window.isEditable("strasse") || window.isEditable("kundnr"));
  EXPECT_TRUE(window.isEditable("kundennr"));
}

}  // namespace
}  // namespace suppliers
