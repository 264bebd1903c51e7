/*
 * Drives the claim windows as a user would and then checks the stored claim and the result handed
 * back to the caller. The dialog handlers are registered first and run when DoFormRetVal, DoForm
 * or a click opens the window of that name, so nested dialogs are announced before the click that
 * needs them. One fixture writes a German tariff catalogue to a dBase file; the other serves the
 * Austrian claim form, its presets and the print menu. Rows are read from the session again after
 * the window closes, which proves that the values were saved and not merely shown.
 */
#include <QTabBar>
#include "core/clock.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/frame/filialen.h"
#include "data/tables/insurers/ka_ab.h"
#include "data/tables/insurers/ka_ab_memo.h"
#include "data/tables/insurers/kadress.h"
#include "data/tables/insurers/kk_pos_d.h"
#include "data/tables/insurers/tarif.h"
#include "data/tables/insurers/tarif_d.h"
#include "data/tables/orders/hgauftr.h"
#include "support/folders.h"

#include "driver/rights.h"
#include "driver/window_test.h"
#include "frame/contracts/insurers.h"
#include "frame/controls/list_box.h"
#include "money/insurers/rules/order_claims.h"

namespace money {
namespace {

using K = KkPosD;

// The work price ends up as the claim's net part and the material price as its gross part. Every
// row is visible and taxed at 19 %, so tests differ only in what they pass.
Row<KkPosD> tariff(const char* contract, const char* code, const char* number, const char* text, Decimal work,
                   Decimal material, int sort = 0, const char* kinds = "00") {
  return Row<K>{K::vertrag.to(contract),    K::pos_typ.to(code),         K::pos_nr.to(number),
                K::text.to(text),           K::arbeit.to(work),          K::material.to(material),
                K::material_b.to(material), K::mwstsatz.to(Decimal(19)), K::zeigen.to(true),
                K::sort.to(sort),           K::kz_hilfsm.to(kinds)};
}

class ClaimWindow : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    oSettings.CountryCode = "D";
    // The catalogue has to be on disk before a window opens. Its contracts matter: OPTIK serves
    // the spectacles, and HG1 is reached only through the insurer 9001, which is linked to it
    // below.
    writeDbase(fileAt(dataPath("kk_pos_d.dbf")),
               Rows<K>{tariff("OPTIK", "OPGLST", "13.10.01", "Einstärkenglas", 10, 40, 2),
                       tariff("OPTIK", "OPGLST", "13.10.00", "Fassung", 0, 15, 1),
                       tariff("HG1", "HGSTD", "13.20.01.0001", "Hörgerät Stufe 1", 0, 700, 1),
                       tariff("HG1", "HGSTD", "13.99.99.1002", "Versorgungspauschale Paar", 0, 100, 2),
                       tariff("HG1", "HGSTD", "13.20.09.1000", "Otoplastik", 0, 35, 3),
                       tariff("HG1", "HGSTD", "13.99.99.9499", "Reparaturpauschale", 0, 125, 4, "13")});
    session.rows<Kadress>(Kadress::kassnum == "9001").update({Kadress::tarkenn14.to("HG1")});
  }
  // The final 0 is the claim's id and asks for a new claim; tests of a stored claim pass its
  // ka_ab_id in that place.
  const windows::ClaimArguments spectacles{100001, {OrderKind::Spectacles, 100009}, 0};
};

TEST_F(ClaimWindow, CreatesTheOrdersClaimAndBillsItsPositions) {
  // The window creates a claim only if the order has none, so a leftover row would spoil what
  // follows.
  ASSERT_FALSE(session.find<KaAb>(KaAb::lf_nr == 100009));
  // This body runs inside DoFormRetVal further down, not here.
  user.inDialog("custkk_d", [this](Screen claim) {
    EXPECT_TRUE(claim.isChecked("chkFerne"));
    EXPECT_FALSE(claim.isEnabled("chkFerne")) << "The order has distance values.";
    EXPECT_FALSE(claim.isChecked("chkNaehe")) << "The order has no near pair.";
    EXPECT_EQ(claim.text("txtKaName"), "Huber");
    claim.get<ListBox>("lstTarifArt").choose(1);
    // The list opens during the click on the next line, so its handler must be in place by then.
    user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("Einstärkenglas"); });
    claim.grid("grdcurKa_Ab").choose(0).click("Tar.");
    EXPECT_EQ(claim.grid("grdcurKa_Ab").cell(" Position"), "13.10.01");
    // Work and material together: 10 + 40.
    EXPECT_EQ(claim.text("txtBtto"), "50,00");
    claim.grid("grdcurKa_Ab").choose(1).type("Anz", "3");
    claim.grid("grdcurKa_Ab").type(" Position", "13.10.00");
    // The choice is set before the right click, because the menu it answers opens and closes
    // within that click.
    user.willChoose({"Weiterer Behelf..."});
    // Typed without its text, the position is not found and keeps no amounts.
    EXPECT_EQ(claim.grid("grdcurKa_Ab").cell("Material"), "0,00");
    // The chosen entry replaces the typed number with the text Weiterer Behelf, which is why the
    // row is found by that name on the next line.
    claim.grid("grdcurKa_Ab").rightClick("13.10.00");
    claim.grid("grdcurKa_Ab").choose("Weiterer Behelf").type("Art", "13  Reparaturpauschale");
    claim.choose("comboStatus", "zur Abrechnung ZAB");
    claim.click("speichern und zurück");
  });
  const auto result = DoFormRetVal(windows::custkk_d, spectacles);
  ASSERT_TRUE(result);
  // The order had no claim before, so this one is the whole count.
  EXPECT_EQ(result->lnKKAnzahl, 1);
  EXPECT_EQ(newOrderClaim(session, 100001, {OrderKind::Spectacles, 100001}, 1).value(KaAb::kanahe).toText(), "N")
      << "An order with a near pair.";
  // The insuring state is the customer's country.
  session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::land.to("DE")});
  // Only builds the record and stores nothing. Joining the two country fields lets one comparison
  // check both.
  const Record german = newOrderClaim(session, 100001, {OrderKind::Spectacles, 100001}, 1);
  EXPECT_EQ(german.value(KaAb::lkz).toText() + german.value(KaAb::estaat).toText(), "DEUDE");
  const Row<KaAb> claim = session.find<KaAb>(KaAb::lf_nr == 100009).value();
  EXPECT_EQ(claim[KaAb::pos_1], "13.10.01");
  // The two parts are stored apart, 10 for work and 40 for material, and the total of 50 shows
  // that the second row adds nothing.
  EXPECT_EQ(claim[KaAb::netto1], 10);
  EXPECT_EQ(claim[KaAb::brutto1], 40);
  EXPECT_EQ(claim[KaAb::jahr], today().year());
  EXPECT_EQ(claim[KaAb::btto], 50);
  EXPECT_EQ(claim[KaAb::pos_2], "Weiterer Behelf");
  // Only the code in front of the text chosen for Art is stored.
  EXPECT_EQ(claim[KaAb::vart_2], "13");
  ASSERT_TRUE(result->orderShares);
  // No deductible was chosen, so the first share is the full 50.
  EXPECT_EQ(result->orderShares->first, 50);
}

TEST_F(ClaimWindow, ANewClaimIsSelfInsuredAsTheCustomerIs) {
  // Each pass closes the window without saving, so no claim is left and the next one starts from
  // the customer again.
  for (const auto& [svwahl, heading] : {std::pair{1, "- Hauptversicherter -"}, {2, "- Mitversicherter -"}}) {
    session.rows<Stamm>(Stamm::kd_nr == 100001).update({Stamm::svwahl.to(svwahl)});
    // The heading is copied into a QString of its own, as the comparison inside needs one rather
    // than the character pointer of the pair.
    user.inDialog("custkk_d", [&, heading = QString(heading)](Screen claim) {
      EXPECT_EQ(claim.isChecked("Selbstversichert"), svwahl == 1) << svwahl;
      QStringList headings;
      // Both headings end in the same words, and labels that are hidden are skipped, so the first
      // hit is the one the user sees.
      for (const QLabel* label : claim.widget()->findChildren<QLabel*>())
        if (label->isVisibleTo(claim.widget()) && label->text().endsWith("versicherter -")) headings << label->text();
      EXPECT_EQ(headings.value(0), heading) << svwahl;
      claim.click("Schließen");
    });
    DoFormRetVal(windows::custkk_d, spectacles);
  }
}

TEST_F(ClaimWindow, KeepsTheStoredTotalOfAnUnchangedRow) {
  // A total of 10 for three pieces cannot be divided evenly, which makes any recalculation
  // visible.
  const Row<KaAb> stored =
      session.insert(Row<KaAb>{KaAb::lf_nr.to(100009), KaAb::datum.to(today()), KaAb::pos_1.to("13.10.00"),
                               KaAb::postxt1.to("Fassung"), KaAb::anz_1.to(3), KaAb::brutto1.to(Decimal(10))});
  user.inDialog("custkk_d", [](Screen claim) {
    // The window shows the rounded price of one piece. Saving 3 × 3.33 would store 9.99, so the 10
    // expected at the end proves that the stored total was left alone.
    EXPECT_EQ(claim.grid("grdcurKa_Ab").cell("Material"), "3,33");
    claim.click("Speichern");
    claim.click("Schließen");
  });
  DoFormRetVal(windows::custkk_d, {100001, {OrderKind::Spectacles, 100009}, stored[KaAb::ka_ab_id]});
  EXPECT_EQ(session.find<KaAb>(KaAb::ka_ab_id == stored[KaAb::ka_ab_id]).value()[KaAb::brutto1], 10);
}

TEST_F(ClaimWindow, RemovingARowMovesTheOthersUp) {
  // Slot 3 is empty between B and D, so the test covers a gap that was already there as well as
  // the one made by the removal.
  const Row<KaAb> stored =
      session.insert(Row<KaAb>{KaAb::lf_nr.to(100009), KaAb::datum.to(today()), KaAb::pos_1.to("A"), KaAb::anz_1.to(1),
                               KaAb::pos_2.to("B"), KaAb::anz_2.to(1), KaAb::pos_4.to("D"), KaAb::anz_4.to(1)});
  user.inDialog("custkk_d", [](Screen claim) {
    claim.grid("grdcurKa_Ab").choose("B");
    // Acts on the row chosen just before, here B.
    claim.click("Command2");
    EXPECT_EQ(claim.text("txtPosCount"), "2");
    claim.click("speichern und zurück");
  });
  DoFormRetVal(windows::custkk_d, {100001, {OrderKind::Spectacles, 100009}, stored[KaAb::ka_ab_id]});
  const Row<KaAb> claim = session.find<KaAb>(KaAb::ka_ab_id == stored[KaAb::ka_ab_id]).value();
  // D arrives in slot 2 and slot 3 is empty: positions are saved without gaps, in their former
  // order.
  EXPECT_EQ(QStringList({claim[KaAb::pos_1], claim[KaAb::pos_2], claim[KaAb::pos_3]}), (QStringList{"A", "D", ""}));
}

TEST_F(ClaimWindow, ClosingANewClaimLeavesNone) {
  user.inDialog("custkk_d", [](Screen claim) { claim.click("Schließen"); });
  // Closing still returns a result, so the caller learns that the count is 0 instead of getting
  // nothing.
  const auto result = DoFormRetVal(windows::custkk_d, spectacles);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->lnKKAnzahl, 0);
  EXPECT_FALSE(session.find<KaAb>(KaAb::lf_nr == 100009));
}

TEST_F(ClaimWindow, ReadsInTheDevicesOfAHearingAidOrder) {
  const auto order = session.rows<Hgauftr>().first().value();
  // Both ears get the same device, but only the right one has an ear mould, named by its text
  // without a position number. The list read in must therefore hold two devices and one mould.
  session.rows<Hgauftr>(Hgauftr::lf_nr == order[Hgauftr::lf_nr])
      .update({Hgauftr::posnr_r.to("13.20.01.0001"), Hgauftr::posnr_l.to("13.20.01.0001"), Hgauftr::otopos_r.to(""),
               Hgauftr::oto_re.to("Otoplastik rechts"), Hgauftr::otopos_l.to(""), Hgauftr::oto_li.to("")});
  // A stored claim would be opened with its own positions, and reading in the tariffs needs an
  // empty grid.
  session.rows<KaAb>(KaAb::lf_nr == order[Hgauftr::lf_nr]).remove();
  user.inDialog("custkk_d", [this](Screen claim) {
    // The insurer comes first, since its contract HG1 decides which tariffs the list and the
    // button find.
    claim.type("txtKassnum", "9001");
    claim.get<ListBox>("lstTarifArt").choose(0);
    claim.click("Tarife einlesen");
    // The pair brings the flat rate 13.99.99.1002 once, while the repair flat rate comes once per
    // device. The four empty entries fill the grid up to its ten rows.
    EXPECT_EQ(claim.grid("grdcurKa_Ab").column(" Position"),
              (QStringList{"13.20.01.0001", "13.20.01.0001", "13.99.99.1002", "13.20.09.0900", "13.99.99.9499",
                           "13.99.99.9499", "", "", "", ""}));
    // A second reading is refused with a message, so positions cannot be doubled by clicking
    // twice.
    claim.click("Tarife einlesen");
    EXPECT_TRUE(user.told().contains("bereits Positionen"));
    claim.choose("comboSb", "2 HG");
    // 2 × 700 + 100 + 35 + 2 × 125 = 1785, less the deductible of 20 for two hearing aids.
    EXPECT_EQ(claim.text("txtBtto"), "1.765,00");
    claim.click("speichern und zurück");
  });
  DoFormRetVal(windows::custkk_d, {order[Hgauftr::kd_nr], {OrderKind::HearingAids, order[Hgauftr::lf_nr]}, 0});
  const Row<KaAb> claim = session.find<KaAb>(KaAb::lf_nr == order[Hgauftr::lf_nr]).value();
  // The last of the six positions read in is saved in slot 6, and the deductible is stored as an
  // amount of its own.
  EXPECT_EQ(claim[KaAb::pos_6], "13.99.99.9499");
  EXPECT_EQ(claim[KaAb::sbsum], 20);
}

TEST_F(ClaimWindow, ShowsTheOrdersClaimsNewestFirstAndOnlyTheOldestSetsTheOrder) {
  const auto claim = [&](QDate date) {
    return session.insert(Row<KaAb>{KaAb::lf_nr.to(100009), KaAb::datum.to(date), KaAb::scheinart.to("Verordnung"),
                                    KaAb::pos_1.to("13.10.00"), KaAb::postxt1.to("Fassung"), KaAb::anz_1.to(1),
                                    KaAb::brutto1.to(Decimal(15))});
  };
  // The older claim is inserted first, but the tabs go by date, so it must appear second.
  const Row<KaAb> older = claim({2024, 1, 2}), newer = claim({2024, 3, 5});
  user.inDialog("custkk_d", [this](Screen window) {
    auto& tabs = window.get<QTabBar>("pgfKKOrders");
    ASSERT_EQ(tabs.count(), 2);
    EXPECT_EQ(tabs.tabText(0), "05.03.2024");
    // Saving the newer claim first must not hand its values to the order, as only the oldest claim
    // does that.
    window.click("Speichern");
    // Emits the signal of a click on the second tab, to which the window responds by showing the
    // older claim.
    tabs.tabBarClicked(1);
    EXPECT_EQ(window.text("txtDatum"), "02.01.2024");
    // Deleting needs a right, which makes the window ask for a login and then for confirmation.
    // The answer is no, so the claim must still be there at the end, and both claims are counted.
    askRight("delkrkasse");
    willLogIn(user);
    user.willAnswer("Nein");
    window.click("Satz löschen");
    window.click("speichern und zurück");
  });
  const auto result = DoFormRetVal(windows::custkk_d, {100001, {OrderKind::Spectacles, 100009}, newer[KaAb::ka_ab_id]});
  ASSERT_TRUE(result);
  EXPECT_EQ(result->lnKKAnzahl, 2);
  ASSERT_TRUE(result->orderShares) << "The oldest claim is the order's prescription claim.";
  // Both claims bill 15, so it is the presence of the shares, asserted above, that tells that the
  // oldest claim was saved last.
  EXPECT_EQ(result->orderShares->first, 15);
  EXPECT_TRUE(session.find<KaAb>(KaAb::ka_ab_id == older[KaAb::ka_ab_id]));
}

TEST_F(ClaimWindow, TakesRepairPositionsFromThePicker) {
  const auto order = session.rows<Hgauftr>().first().value();
  // Written in lower case while the tariff file has REP7, so the group must be found whatever its
  // case.
  session.rows<Kadress>(Kadress::kassnum == "9001").update({Kadress::tarkenn14r.to("rep7")});
  const auto repair = [](const char* group, const char* number, int insurer, int own) {
    return Row<TarifD>{TarifD::v_nummer.to(group),      TarifD::pos_nr.to(number),
                       TarifD::text.to(number),         TarifD::arbeit_b.to(Decimal(insurer)),
                       TarifD::aloc01.to(Decimal(own)), TarifD::mwstsatz.to(Decimal(20))};
  };
  // The third row belongs to another group and must not be offered, which leaves two rows in the
  // picker.
  writeDbase(fileAt(dataPath("tarif_d.dbf")),
             Rows<TarifD>{repair("REP7", "13.99.1", 30, 45), repair("REP7", "13.99.2", 10, 12),
                          repair("OTHER", "13.99.3", 1, 1)});
  user.inDialog("custkk_d", [this](Screen claim) {
    claim.type("txtKassnum", "9001");
    // The entry chosen here is the one for repairs, for which the picker is used.
    claim.get<ListBox>("lstTarifArt").choose(1);
    user.inDialog("positiond", [](Screen picker) {
      EXPECT_EQ(picker.grid("grdPosition").rows().size(), 2);
      // The column without a heading holds the tick. The row is 13.99.2, with 12 as the shop's
      // price and 10 from the insurer, so the customer pays 2 on top.
      picker.grid("grdPosition").choose(1).click("");
      EXPECT_EQ(picker.text("txtGesamtAufz"), "2,00");
      picker.click("Markierte Positionen anfügen");
    });
    // The picked position goes into the grid starting at the chosen row, and the row after it
    // stays empty.
    claim.grid("grdcurKa_Ab").choose(0);
    claim.click("HG-Rep. Tarife");
    EXPECT_EQ(claim.grid("grdcurKa_Ab").column(" Position").mid(0, 2), (QStringList{"13.99.2", ""}));
    claim.click("speichern und zurück");
  });
  // Runs before the handler above, which waits for the window, and ensures that the claim found
  // afterwards is the new one.
  session.rows<KaAb>(KaAb::lf_nr == order[Hgauftr::lf_nr]).remove();
  DoFormRetVal(windows::custkk_d, {order[Hgauftr::kd_nr], {OrderKind::HearingAids, order[Hgauftr::lf_nr]}, 0});
  const Row<KaAb> claim = session.find<KaAb>(KaAb::lf_nr == order[Hgauftr::lf_nr]).value();
  EXPECT_EQ(claim[KaAb::pos_1], "13.99.2");
  // The claim bills the insurer's 10; the customer's extra 2 is not part of it.
  EXPECT_EQ(claim[KaAb::netto1], 10);
}

}  // namespace
}  // namespace money

namespace money {
namespace {

// Uses the data of WindowTest as it stands, without the German catalogue.
class AustrianClaim : public WindowTest {};

TEST_F(AustrianClaim, PresetsLeadToTheClaimFormAndItsCard) {
  oSettings.CountryCode = "A";
  // 50 net and 60 gross make a rate of 20 %, while t_mwst says 10. The two differ on purpose, so
  // that the rate saved with the claim shows which one was used.
  session.insert(Row<Tarif>{Tarif::t_kasse.to("ÖGK"), Tarif::pos_nr.to("M100"), Tarif::text.to("Brille Einstärken"),
                            Tarif::netto.to(Decimal(50)), Tarif::brutto.to(Decimal(60)),
                            Tarif::t_mwst.to(Decimal(10))});
  user.inDialog("kkvorgab", [this](Screen presets) {
    EXPECT_TRUE(presets.isChecked("chkSelbstbehalt")) << "The customer is older than the insurer's limit.";
    EXPECT_FALSE(presets.isChecked("chkKunstoff"));
    // High-index lenses are plastic, so this tick brings the plastic tariff with it.
    presets.tick("chkhochberech");
    EXPECT_TRUE(presets.isChecked("chkKunstoff"));
    EXPECT_FALSE(presets.isEnabled("chkBrille2"));
    // The claim form opens from within the presets, and three more dialogs open from within the
    // form, so the handlers are nested in the same way.
    user.inDialog("custkk", [this](Screen claim) {
      user.inDialog("popupedit", [](Screen list) { list.grid("lstPopup").doubleClick("Brille Einstärken"); });
      claim.grid("grdcurKa_Ab").choose(0).click("Tar.");
      user.inDialog("getvorwahltext", [](Screen text) {
        text.typeOnly("edtText", "Einstärkenbrille mit Kunststoffgläsern");
        text.click("übernehmen");
      });
      claim.grid("grdcurKa_Ab").choose(0).click("Langtext");
      // The deductible ticked in the presets: the shop's self-payment tariff for one pair, here none set.
      EXPECT_EQ(claim.text("comboSb"), "1 Brille");
      EXPECT_EQ(claim.entries("comboSb"), (QStringList{"Keine", "1 Brille", "2 Brillen", "Sonder"}));
      claim.page("Abrechnung");
      EXPECT_TRUE(claim.texts().contains("Kunstofftarif 60")) << "The presets are shown.";
      // The discount is taken from the gross amount, 10 % of 60 = 6, and leaves the net of 50
      // untouched.
      claim.type("txtRabProz", "10");
      user.inDialog("ekvk", [](Screen card) {
        // Types 24 digits into a field that stores 20, so that the cut can be checked after
        // saving.
        card.type("txtEvsnr", "123456789012345678901234");
        card.choose("comboEform", "111B");
        card.click("speichern u. zurück");
      });
      claim.click("Europäsche Krankenversicherungskarte (EKVK)");
      claim.click("speichern und zurück");
    });
    presets.click("weiter zur KK-Eingabe");
  });
  const auto result = DoFormRetVal(windows::kkvorgab, {100001, {OrderKind::Spectacles, 100009}, 0});
  ASSERT_TRUE(result);
  // The presets pass on the count of the claim form they opened.
  EXPECT_EQ(result->lnKKAnzahl, 1);
  const Row<KaAb> claim = session.find<KaAb>(KaAb::lf_nr == 100009).value();
  EXPECT_EQ(claim[KaAb::evsnr], "12345678901234567890") << "Typing stops at the field's width.";
  EXPECT_EQ(claim[KaAb::eform], "111B");
  EXPECT_EQ(claim[KaAb::pos_1], "M100");
  // The rate follows from the two prices, not from t_mwst.
  EXPECT_EQ(claim[KaAb::matuza1], 20);
  EXPECT_EQ(claim[KaAb::ntto], 50);
  EXPECT_EQ(claim[KaAb::rabbetrag], 6);
  EXPECT_EQ(claim[KaAb::sb], int(Deductible::OneAid));
  // The long text is kept in a table of its own, tied to the claim by its id and to the first
  // position by the name PosMemo_01.
  const auto memo = session.find<KaAbMemo>(KaAbMemo::ka_ab_id == claim[KaAb::ka_ab_id]);
  ASSERT_TRUE(memo);
  EXPECT_EQ((*memo)[KaAbMemo::pos], "PosMemo_01");
  EXPECT_EQ((*memo)[KaAbMemo::text], "Einstärkenbrille mit Kunststoffgläsern");
}

TEST_F(AustrianClaim, ThePrintMenuListsTheClaimsOfAnInvoiceNumber) {
  user.inDialog("reportskk", [](Screen menu) {
    menu.choose("opgOutput", "Listen");
    EXPECT_EQ(menu.entries("lstReports"), (QStringList{"Abrechnungsliste", "Standardliste"}));
    menu.tick("chkRechNr");
    menu.choose("comboJahr", "2025");
    menu.choose("comboMonat", "Oktober");
    menu.choose("comboRePrint", "S000000001");
    menu.choose("optPrintPreview", "Ansicht");
    menu.click("Weiter");
  });
  // The caller's condition asks for Steiner, but the invoice number ticked in the menu takes its
  // place, so only Huber's claim is listed.
  DoForm(windows::reportskk, {KaAb::kaname == "Steiner"});
  const QString shown = printed();
  EXPECT_TRUE(shown.contains("Huber")) << shown.toStdString();
  EXPECT_FALSE(shown.contains("Steiner"));
  EXPECT_TRUE(shown.contains("OKTOBER 2025")) << "the period as the billing prints it";
  EXPECT_FALSE(shown.contains("10_OKTOBER"));
}

// Two billing branches whose layout leaves out the branch gave one number to two insurers' invoices: the menu offers
// each, by its number and insurer, and lists its claims alone.
TEST_F(AustrianClaim, ThePrintMenuTellsApartTwoInvoicesOfOneNumber) {
  // With a billing branch each, the two branches count as separate senders of invoices, though the
  // number does not show it.
  for (const int branch : {1, 2})
    session.rows<Filialen>(Filialen::fil_nr == branch).update({Filialen::abmit_nr.to(branch)});
  Row<KaAb> other;
  other.copyFrom(session.find<KaAb>(KaAb::rechnr == "S000000001").value());
  // The id is set back to 0 so that the copy is stored as a new claim. Year, month and invoice
  // number stay those of the original, which creates the clash.
  other.assign({KaAb::ka_ab_id.to(0), KaAb::filiale.to(2), KaAb::kasse.to("SVS"), KaAb::kaname.to("Wagner")});
  session.insert(other);
  const auto listed = [this](const QString& invoice) {
    user.inDialog("reportskk", [&](Screen menu) {
      menu.choose("opgOutput", "Listen");
      menu.tick("chkRechNr");
      menu.choose("comboJahr", "2025");
      menu.choose("comboMonat", "Oktober");
      // The entry names the insurer after the number; the number alone would fit both invoices.
      menu.choose("comboRePrint", invoice);
      menu.choose("optPrintPreview", "Ansicht");
      menu.click("Weiter");
    });
    DoForm(windows::reportskk, {});
    return printed();
  };
  // Each list must hold its own customer and lack the other, since a list of both invoices would
  // pass a check for presence alone.
  EXPECT_THAT(listed("S000000001 ÖGK"), testing::AllOf(HasText("Huber"), testing::Not(HasText("Wagner"))));
  EXPECT_THAT(listed("S000000001 SVS"), testing::AllOf(HasText("Wagner"), testing::Not(HasText("Huber"))));
}

TEST_F(AustrianClaim, TheLabelsNameThePeriodAndTheInvoiceNumberOnlyOfABilledClaim) {
  user.inDialog("reportskk", [](Screen menu) {
    menu.choose("opgOutput", "Etiketten");
    menu.choose("lstReports", "Verordnungsetiketten");
    menu.choose("optPrintPreview", "Ansicht");
    menu.click("Weiter");
  });
  // The condition picks one claim that is not billed and one that is, so both forms of the label
  // are printed in one run.
  DoForm(windows::reportskk, {KaAb::kaname == "Steiner" || KaAb::monat == "10_OKTOBER"});
  const QString labels = printed();
  for (const char* line : {"ÖGK 9001 · JÄNNER 2026", "ÖGK 9001 · OKTOBER 2025", "Rech.Nr. S000000001"})
    EXPECT_TRUE(labels.contains(line)) << labels.toStdString();
  EXPECT_EQ(labels.count("Rech.Nr."), 1) << "none on the label of the claim that is not billed";
  // Periods are stored with a code, as in 10_OKTOBER; an underscore would mean that this raw form
  // had reached the label.
  EXPECT_FALSE(labels.contains("_"));
}

}  // namespace
}  // namespace money
