/*
 * Works the insurer windows through their controls as a user would and checks the outcome in the
 * session's tables, in the messages told to the user or in the value that a dialog answers. The
 * insurer window is opened as a Screen and clicked directly. A dialog that has to be answered gets
 * its clicks from a handler, registered with user.inDialog before the dialog opens. The rows a
 * test relies on are inserted first, by the test itself or by its SetUp.
 */
#include "core/paths.h"
#include "core/settings.h"
#include "data/database.h"
#include "data/dbase_rows.h"
#include "data/tables/frame/yolplz.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/kadress_west.h"
#include "data/tables/insurers/kostentrag.h"
#include "data/tables/insurers/tarif.h"
#include "driver/window_test.h"
#include "frame/contracts/insurers.h"
#include "support/folders.h"
#include "support/web_server.h"

namespace money {
namespace {

using testing::HasSubstr;

class InsurerWindow : public EmptyWindowTest {};

TEST_F(InsurerWindow, EntersAnInsurerAndUpdatesTheList) {
  Screen window = open(windows::kassen);
  window.click("neu");
  window.type("kasse", "OGKK");
  window.type("name", "ÖGK");
  window.type("titel1", "Österreichische Gesundheitskasse");
  window.page("Abrechnung");
  window.type("str", "13");
  window.type("uvst", "11");
  window.type("bl", "4");
  window.page("Ausdrucke");
  window.choose("ber1", "kk_abr");
  window.choose("liste", "kk_liste");
  window.click("speichern");
  const Row<Kadress> entered = session.find<Kadress>(Kadress::kasse == "OGKK").value();
  EXPECT_EQ(entered[Kadress::name], "ÖGK");
  EXPECT_EQ(entered[Kadress::str], "13");
  EXPECT_EQ(entered[Kadress::ber1], "kk_abr");
  EXPECT_EQ(entered[Kadress::liste], "kk_liste");

  oSettings.store(&Settings::KundeInfo2, 18);
  oSettings.store(&Settings::UpType, 1);
  // No server address has been stored yet, so both updates must stop with a message to the user
  // and leave the error log empty.
  for (const char* update : {"Kassenupdate", "Tarifupdate"}) {
    window.click(update);
    EXPECT_THAT(user.told().toStdString(), HasSubstr("keine gültige Serveradresse")) << update;
    EXPECT_EQ(takeErrorLog(), "") << update;
  }

  // From here both address settings point to the local server, so the button that was refused
  // above now gets an answer.
  WebServer server;
  oSettings.store(&Settings::UpdateDataHost, server.address());
  oSettings.store(&Settings::UpdateWebHost, server.address());
  // OGKK was entered above and BVA is new to the table, which makes the expected message one
  // updated and one newly created insurer.
  server.answer("/updates/xml/kadress_nw.xml",
                "<kassen><kasse><kasse>OGKK</kasse><ort>Linz</ort></kasse>"
                "<kasse><kasse>BVA</kasse><name>BVAEB</name></kasse></kassen>");
  window.click("Kassenupdate");
  EXPECT_THAT(user.told().toStdString(), HasSubstr("1 Krankenkassen aktualisiert, 1 neu angelegt"));
  EXPECT_EQ(session.find<Kadress>(Kadress::kasse == "OGKK").value()[Kadress::ort], "Linz");

  // The path carries the insurer's short name, and the single r element must become exactly one
  // Tarif row.
  server.answer("/updates/tarife/OGKK.xml",
                "<t><r><tarif_nr>1</tarif_nr><pos_nr>LO1</pos_nr><netto>10</netto><brutto>12</brutto><t_mwst>2</t_mwst>"
                "<t_kasse>OGKK</t_kasse><transstat/><zugrifftim/><zugriffdat/><t_sb/><art/><geltung>Gläser</geltung>"
                "<hochbetr>0</hochbetr><vb/></r></t>");
  window.click("Tarifupdate");
  EXPECT_THAT(user.told().toStdString(), HasSubstr("OGKK: 1 Tarife"));
  EXPECT_EQ(session.rows<Tarif>().all().size(), 1u);
}

class ClaimChoice : public EmptyWindowTest {};

TEST_F(ClaimChoice, AnswersTheSharesOfTheChosenClaimOfTheOrder) {
  // The two amounts are what the dialog has to hand back: za_betrag as retbetrag and sbsum as
  // retsbbetrag.
  const auto claim = [&](qint64 lf_nr, const char* kasse, int za, int sb) {
    session.insert<KaAb>({KaAb::lf_nr.to(lf_nr), KaAb::kasse.to(kasse), KaAb::datum.to(QDate(2026, 3, 2)),
                          KaAb::status.to("ZAB"), KaAb::za_betrag.to(Decimal(za)), KaAb::sbsum.to(Decimal(sb))});
  };
  claim(100015, "OGKK", 120, 10);
  claim(100015, "BVA", 80, 20);
  // Belongs to another order, so a list of two rows shows that the dialog filters by the order's
  // number 100015.
  claim(100016, "SVS", 99, 9);
  const windows::CustomerOrder order{7, {OrderKind::Spectacles, 100015}};
  // Opens the dialog once and returns its answer. The handler picks a row only when one is named
  // and then presses the button, which has to close the dialog for DoFormRetVal to return.
  const auto choose = [&](const QString& button, const QString& row = {}) {
    user.inDialog("ka_abwahl", [&](Screen window) {
      const GridDriver list = window.grid("grdKaAb");
      EXPECT_EQ(list.rows().size(), 2) << "Only the claims of the order are offered.";
      if (!row.isEmpty()) list.choose(row);
      window.click(button);
    });
    return DoFormRetVal(windows::ka_abwahl, order);
  };
  const auto chosen = choose("übernehmen", "BVA");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->retbetrag, Decimal(80));
  EXPECT_EQ(chosen->retsbbetrag, Decimal(20));
  EXPECT_FALSE(chosen->clears);
  // Choosing no claim is an answer of its own with clears set, whereas cancelling gives no answer
  // at all. A caller can thus tell "remove the claim" from "leave it as it was".
  const auto none = choose("keine");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->clears);
  EXPECT_FALSE(choose("abbrechen"));
}

TEST_F(InsurerWindow, SortsGroupsSeeksAndAddsNewInsurersToTheWestTable) {
  const auto insurer = [&](const char* kasse, const char* group, const char* land, int kr_nr) {
    session.insert<Kadress>({Kadress::kasse.to(kasse), Kadress::name.to(kasse), Kadress::kassenart.to(group),
                             Kadress::land.to(land), Kadress::kr_nr.to(kr_nr)});
  };
  // Insurers of one group share a kr_nr: both Gebietskassen have 1 and the Betriebskassen have 2.
  insurer("AGKK", "Gebietskassen", "Wien", 1);
  insurer("BGKK", "Gebietskassen", "Linz", 1);
  insurer("BVA", "Betriebskassen", "", 2);
  session.insert<Yolplz>({Yolplz::pstlz.to("4020"), Yolplz::ort.to("Linz")});
  Screen window = open(windows::kassen);
  // Moving the second group up one place swaps the numbers, so AGKK goes from 1 to 2 and BVA from
  // 2 to 1. The number is written to the insurers' rows, not just to the list.
  user.inDialog("sortself", [](Screen list) {
    list.choose("lstSort", "Betriebskassen");
    list.click("cmdUp");
    list.click("speichern");
  });
  window.click("Gruppe");
  EXPECT_EQ(session.find<Kadress>(Kadress::kasse == "AGKK").value()[Kadress::kr_nr], 2);
  EXPECT_EQ(session.find<Kadress>(Kadress::kasse == "BVA").value()[Kadress::kr_nr], 1);

  user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("BGKK"); });
  window.click("suchen");
  EXPECT_EQ(window.text("txtkasse"), "BGKK");
  // The town is filled in from the Yolplz row for 4020 inserted above, without being typed.
  window.type("txtplz", "4020");
  EXPECT_EQ(window.text("txtort"), "Linz");

  // The west table is created only now, after BGKK was loaded. Its existence decides where a new
  // insurer is stored: NEUKK must land there and not in Kadress.
  session.database().createTable(tableOf<KadressWest>());
  // Saves BGKK with its new town before the window is emptied for NEUKK. The last check finds it
  // in Kadress, so an insurer that is already there stays there even when the west table exists.
  window.click("speichern");
  window.click("neu");
  window.type("txtkasse", "NEUKK");
  window.click("speichern");
  EXPECT_TRUE(session.find<KadressWest>(KadressWest::kasse == "NEUKK"));
  EXPECT_FALSE(session.find<Kadress>(Kadress::kasse == "NEUKK"));
  EXPECT_EQ(session.find<Kadress>(Kadress::kasse == "BGKK").value()[Kadress::ort], "Linz");
}

class AddressBook : public EmptyWindowTest {
 protected:
  // Sets up the three cases the tests tell apart: an AO insurer that is also in the directory, an
  // EK insurer that is not, and the fallback entry 999999.
  void SetUp() override {
    EmptyWindowTest::SetUp();
    const auto insurer = [&](const char* kassnum, const char* artcode, const char* kasse, const char* name) {
      session.insert<Kadress>({Kadress::kassnum.to(kassnum), Kadress::artcode.to(artcode), Kadress::kasse.to(kasse),
                               Kadress::name.to(name), Kadress::kassenart.to("Ortskrankenkasse")});
    };
    insurer("108310400", "AO", "AOK Bayern", "AOK Bayern Die Gesundheitskasse");
    insurer("101575519", "EK", "TK", "Techniker Krankenkasse");
    insurer("999999", "", "unbekannt", "unbekannte Kasse");
    // The directory is a dBase file in the data folder and has to be written before the window
    // opens, since the window reads it while it is constructed.
    Rows<Kostentrag> directory;
    directory.push_back(Row<Kostentrag>{Kostentrag::ikz_01.to(108310400), Kostentrag::kurznam_01.to("AOK BY"),
                                        Kostentrag::ikz_04.to(108310404), Kostentrag::ort_ha_04.to("München")});
    writeDbase(fileAt(dataPath("kostentrag.dbf")), directory);
  }
  // Opens the address book for a number and lets the handler work in it. The result is empty when
  // the window is left without taking an insurer.
  std::optional<windows::ChosenInsurer> book(const QString& kassnum, std::function<void(Screen)> work) {
    user.inDialog("kassform", std::move(work));
    return DoFormRetVal(windows::kassform, {"", kassnum});
  }
};

TEST_F(AddressBook, ShowsTheCostBearersAndHandsBackTheChosenInsurer) {
  // On the address page the answer comes from the directory, hence "AOK BY" and not the "AOK
  // Bayern" of the Kadress row.
  auto chosen = book("108310400", [](Screen window) {
    EXPECT_EQ(window.text("txtKasse"), "AOK BY");
    EXPECT_TRUE(window.text("txtikzda").contains("108310404"));
    window.click("speichern");
  });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->kasse, "AOK BY");
  EXPECT_EQ(chosen->kassnum, "108310400");

  // An empty number leads to 999999, which has a Kadress row but no directory row, so the address
  // fields stay blank.
  chosen = book("", [](Screen window) {
    EXPECT_EQ(window.text("txtKasse"), "") << "The fallback entry is not in the directory.";
    window.page("Krankenkassenliste");
    // Typed in lower case, it must still find "Techniker Krankenkasse" by its name.
    window.type("Text1", "techniker");
    window.click("suchen");
    EXPECT_EQ(window.text("Label1"), "1");
    EXPECT_EQ(window.grid("Grid1").rows().size(), 1);
    window.click("speichern");
  });
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->kasse, "Techniker Krankenkasse") << "Only an AO insurer goes by its short name.";
  EXPECT_EQ(chosen->kassnum, "101575519");

  // The search leaves no row, so saving must keep the window open; otherwise the click on
  // "abbrechen" would have no window to close.
  chosen = book("101575519", [](Screen window) {
    window.page("Krankenkassenliste");
    window.type("Text1", "nirgends");
    window.click("suchen");
    EXPECT_EQ(window.grid("Grid1").rows().size(), 0);
    window.click("speichern");  // with no insurer there is nothing to take
    window.click("abbrechen");
  });
  EXPECT_FALSE(chosen);
}

}  // namespace
}  // namespace money
