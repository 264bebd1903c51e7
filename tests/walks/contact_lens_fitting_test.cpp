/*
 * Walks the contact-lens windows as a user would: fitting sessions and their lenses, controls with
 * drawn eyes and pictures, the refraction view, and the lens menu of the desktop's order. A test
 * queues choices, answers and dialog handlers on `user`, then opens the window; the handler works
 * while DoForm is still running, and the rows read through `session` afterwards show what was
 * stored. A handler for a nested dialog must be queued before the click that opens it, and answers
 * are used up in the order they were given.
 */
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "contactlenses/control/rules/control_pictures.h"
#include "contactlenses/control/windows/eye_graphic.h"
#include "contactlenses/control/windows/picture_panel.h"
#include "core/clock.h"
#include "core/files.h"
#include "core/ini_file.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/konto.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtpic.h"
#include "data/tables/contactlenses/soparacl.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "data/tables/customers/khistorie.h"
#include "data/tables/frame/clpopdat.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/cauftrag.h"
#include "data/tables/stock/clager.h"
#include "data/tables/stock/clartik.h"
#include "driver/window_test.h"
#include "frame/app_toolbars.h"
#include "frame/contracts/contactlenses.h"
#include "frame/contracts/desktop.h"
#include "platform/waiting.h"
#include "support/folders.h"

namespace {

// Opens the fitting window for a customer who has an order but no fitting yet, so a test begins
// with empty lists and builds up its own sessions.
class FittingWindow : public WindowTest {
 protected:
  static constexpr qint64 customer = 100005;  // Müller, with a contact-lens order and no fitting
  static constexpr qint64 order = 1000002;

  // Queues the handler before DoForm, which returns only once the window is closed. Each walk ends
  // by saving, so checks placed after walk() see stored data and checks inside `steps` see the
  // state before the save. A failed ASSERT inside `steps` leaves only that lambda; the window is
  // still saved and closed.
  void walk(const std::function<void(Screen)>& steps) {
    user.inDialog("prtanpas", [&](Screen window) {
      steps(window);
      window.click("speichern u. schließen");
    });
    DoForm(windows::prtanpas, {.kd_nr = customer, .lf_nr = order});
  }

  /// The newest session of the customer.
  Row<Prtanpday> onlySession() {
    // Ascending order puts the newest session last, so after a copy has been made this returns the
    // copy. With no session the check fails and an empty row is returned, because back() must not
    // be called on an empty list.
    const auto rows = session.rows<Prtanpday>(Prtanpday::kd_nr == customer).orderBy({Prtanpday::anpday_nr}).all();
    EXPECT_FALSE(rows.empty());
    return rows.empty() ? Row<Prtanpday>() : rows.back();
  }
};

// One session passes through each source of lenses in turn, and the steps build on each other: a
// stock lens on the right, a catalogue lens on the left, then a catalogue choice that replaces
// both. After that the session is marked, copied, printed and handed to the order.
TEST_F(FittingWindow, AFittingIsBegunWithASessionOfStockAndCatalogueLenses) {
  walk([&](Screen window) {
    window.picture("prtanpas-empty");
    // With no fitting there is nothing to list, and a trial lens needs a fitting to belong to, so
    // both lists are hidden and the button rests.
    EXPECT_FALSE(window.isVisible("grdAnpass"));
    EXPECT_FALSE(window.isVisible("grdAnpassday"));
    EXPECT_FALSE(window.isEnabled("cmdProbelinse"));
    EXPECT_EQ(window.text("txtDatum"), today().toString("dd.MM.yyyy"));

    user.willChoose({"Neue Anpassung"});
    window.click("cmdAnpass");
    user.willChoose({"Neue Probelinsendaten anlegen"});
    window.click("cmdProbelinse");
    EXPECT_EQ(window.grid("grdAnpass").cell("Art"), "Anpassung");
    EXPECT_EQ(onlySession()[Prtanpday::bez_l], "Linsenbezeichnung L");

    // Read before the lens is chosen, as the reference for the check that the fitting leaves the
    // stock alone.
    const qint64 stockBefore =
        session.find<Clager>(Clager::art_nr == 60000002 && Clager::filiale == 1)->value(Clager::bestand).as<qint64>();
    user.willChoose({"Lagerlinsen"});
    user.inDialog("fassung", [](Screen search) {
      search.grid("grdArtikel").choose("60000002");
      search.click("für rechts");
      search.click("übernehmen");
    });
    user.inDialog("lagerabbuchen", [](Screen issue) {
      issue.type("txtStkRechts", "2");
      issue.click("übernehmen");
    });
    window.click("cmdCl");
    Row<Prtanpday> lenses = onlySession();
    EXPECT_EQ(lenses[Prtanpday::clart_r], "Lagerlinse");
    EXPECT_EQ(lenses[Prtanpday::stk_r], 2);
    // The price is for the quantity, not for one piece: 84 for the two lenses issued.
    EXPECT_EQ(lenses[Prtanpday::pr_cl_r], 84);
    // Although two pieces were entered in the issue window, the stock is unchanged at this point.
    // The order's own lens menu behaves differently and takes its piece off at once.
    EXPECT_EQ(
        session.find<Clager>(Clager::art_nr == 60000002 && Clager::filiale == 1)->value(Clager::bestand).as<qint64>(),
        stockBefore);

    user.willChoose({"Firmenkatalog"});
    user.inDialog("fassung", [](Screen search) {
      search.grid("grdArtikel").choose(1);
      search.click("für links");
      search.click("übernehmen");
    });
    window.click("cmdCl");
    lenses = onlySession();
    // A catalogue lens passes through no issue window; it comes with a quantity of one and is
    // known by its catalogue number.
    EXPECT_EQ(lenses[Prtanpday::stk_l], 1);
    EXPECT_GT(lenses[Prtanpday::kat_nr_l], 0);
    window.picture("prtanpas-session");

    user.willChoose({"Linsenauswahl"});
    user.inDialog("prtlinse", [this](Screen choice) {
      choice.page("Katalog");
      choice.choose("txtLieferfirma", "LENTICA");
      choice.choose("txtArtikel", "Lentica Month");
      EXPECT_THAT(choice.grid("grdClartik").column("Bezeichnung"),
                  testing::ElementsAre("Lentica Month sphärisch", "Lentica Month torisch"));
      choice.click("cmdGridLayout");
      choice.picture("prtlinse-pictures");
      EXPECT_FALSE(choice.grid("grdClartik").column("Einheit").isEmpty()) << "The picture view keeps the unit.";
      choice.click("cmdGridLayout");
      // A search without a hit is tried first and must report it; the search for 2 then has to
      // find its article again, which shows that the failed one did not block the window.
      choice.type("txtSeekValue", "99");
      choice.click("cmdSeek");
      EXPECT_THAT(user.told(), HasText("Für diese Auswahl wurden keine Daten gefunden!"));
      choice.type("txtSeekValue", "2");
      choice.click("cmdSeek");
      EXPECT_EQ(choice.grid("grdClartik").cell("Bezeichnung"), "Lentica Month torisch");
      choice.click("Information");
      EXPECT_TRUE(findWindow("tsviewform")) << "The data sheet is shown.";
      // The data sheet is a window of its own that would outlive this step, so it is released
      // here. The `if` is needed because a failed EXPECT does not stop the test and the pointer
      // may be null.
      if (Form* sheet = findWindow("tsviewform")) sheet->Release();
      choice.click("Rechte CL");
      // On the page for both eyes, names ending in R belong to the right lens and those ending in
      // RL to the left one. Names ending in L alone are the fields of the left lens's own page.
      EXPECT_EQ(choice.text("cboBas1R"), "8.70");
      EXPECT_FALSE(choice.isEnabled("cboBas1R")) << "The range has one base curve.";
      EXPECT_TRUE(choice.isEnabled("cboCylR"));
      EXPECT_EQ(choice.text("cboBas1RL"), "8.70") << "The left lens takes the right lens's range.";
      EXPECT_FALSE(choice.isEnabled("cboBas1RL"));
      // The list is filled only when the field is entered, so the click must come before the
      // entries are read.
      choice.click("cboCylRL");
      EXPECT_FALSE(choice.entries("cboCylRL").isEmpty()) << "Entered, a value lists its range's values.";
      EXPECT_EQ(choice.entries("cboCylRL"), choice.entries("cboCylR"));
      choice.type("txtStkR", "2");
      choice.type("txtEinheitR", "Stück");
      EXPECT_EQ(choice.text("txtStkL"), "2") << "The left lens takes the right quantity.";
      EXPECT_EQ(choice.text("txtEinheitL"), "Stück");
      EXPECT_EQ(choice.text("txtPreisR"), "59,00") << "The price stays.";
      // Back to one piece on the right but three on the left page. The left price shown later can
      // then tell the two quantities apart: 59,00 for one piece, where three would give 177,00.
      choice.type("txtStkR", "1");
      choice.page("CL links");
      choice.type("txtStkL", "3");
      choice.page("CL rechts/links");
      // A trial lens costs nothing, and ticking the right one carries over to the left. Clearing
      // it restores both prices but does not carry over, so the two boxes differ afterwards.
      choice.tick("chkClProbeR");
      EXPECT_EQ(choice.text("txtPreisR"), "0,00") << "The trial lens's price.";
      EXPECT_EQ(choice.text("txtPreisRL"), "0,00") << "The left lens becomes a trial lens too.";
      EXPECT_TRUE(choice.isChecked("chkClProbeL"));
      choice.tick("chkClProbeR", false);
      EXPECT_EQ(choice.text("txtPreisR"), "59,00");
      EXPECT_EQ(choice.text("txtPreisRL"), "59,00") << "One piece as on this page, not the left page's three.";
      EXPECT_TRUE(choice.isChecked("chkClProbeL")) << "Clearing leaves the left page's box alone.";
      choice.picture("prtlinse-walk");
      choice.click("speichern u.schließen");
    });
    window.click("cmdCl");
    // The catalogue choice has replaced the stock lens that the right side held until now.
    EXPECT_EQ(onlySession()[Prtanpday::bez_r], "Lentica Month torisch");
    EXPECT_EQ(onlySession()[Prtanpday::lber_r], "1");

    user.willChoose({"Kontaktlinsen Daten bearbeiten"});
    user.inDialog("clerweitert", [](Screen data) {
      // Both marks and the extra text are set on the first session, so that the copy made next has
      // something to take over.
      data.tick("chkdefin_r");
      data.tick("chkdefin_l");
      data.type("edtSoparaRE", "Torus 2 Markierungen");
      data.click("speichern");
    });
    window.click("cmdProbelinse");
    user.willChoose({"Neue Probelinse mit Daten anlegen"});
    window.grid("grdAnpassday").rightClick(window.grid("grdAnpassday").currentRow());
    // Sorted ascending, the copy is the second row here, while the window lists it first. The
    // marks have moved rather than been doubled: the copy is definitive and the original no longer
    // is.
    const auto copies = session.rows<Prtanpday>(Prtanpday::kd_nr == customer).orderBy({Prtanpday::anpday_nr}).all();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(copies[1][Prtanpday::defin_r] && copies[1][Prtanpday::defin_l]);
    EXPECT_FALSE(copies[0][Prtanpday::defin_r]);
    EXPECT_EQ(window.grid("grdAnpassday").cell("Probe-Id"), copies[1][Prtanpday::anpday_nr]) << "The copy is on top.";
    // The extra text lies in a table of its own, so the copy needs a row there too. The session's
    // number is text in its own table and is converted to a number for this comparison.
    EXPECT_TRUE(session.find<Soparaprt>(Soparaprt::anpday_nr == copies[1][Prtanpday::anpday_nr].toLongLong()));

    user.willChoose({"Auftragsblatt drucken"});
    window.grid("grdAnpassday").rightClick(window.grid("grdAnpassday").currentRow());
    EXPECT_THAT(printed(), testing::AllOf(HasText("CL-Anpassliste"), HasText("Lentica Month torisch"),
                                          HasText("Ü-Ref."), HasText("sph -2,00")));

    // Takes the refraction from the order into the session after one question; the row is already
    // changed before the window is saved.
    user.willChoose({"Refraktionswerte 1 aus Auftrag holen!"});
    user.willAnswer("Ja");
    window.grid("grdAnpassday").rightClick(window.grid("grdAnpassday").currentRow());
    EXPECT_EQ(onlySession()[Prtanpday::refsph_r], "-3,25");
    EXPECT_EQ(onlySession()[Prtanpday::refax_r], "0");

    user.willChoose({"Daten der beiden Linsen in Auftrag übergeben"});
    // The hand-over asks twice, so two answers are queued. With only one the second question would
    // have none.
    user.willAnswer("Ja");
    user.willAnswer("Ja");
    window.grid("grdAnpassday").rightClick(window.grid("grdAnpassday").currentRow());
    EXPECT_THAT(user.told(),
                HasText("Daten der rechten Linse und die Daten der linken Linse wurden in Auftrag gespeichert!"));
    EXPECT_EQ(session.find<Cauftrag>(Cauftrag::lf_nr == order)->value(Cauftrag::re_clart).as<QString>(), "")
        << "The order waits for the save.";
  });
  // Read again after walk() has saved. The same columns were still empty inside the window, so the
  // hand-over reaches the table only with the save.
  const Row<Cauftrag> saved = *session.find<Cauftrag>(Cauftrag::lf_nr == order);
  EXPECT_EQ(saved[Cauftrag::re_bez], "Lentica Month torisch");
  EXPECT_EQ(saved[Cauftrag::re_lber], "1");
  EXPECT_EQ(saved[Cauftrag::re_bas], "8.70");
  EXPECT_EQ(saved[Cauftrag::restk], 1);
  EXPECT_EQ(saved[Cauftrag::pr_betr_re], 59);
  EXPECT_EQ(saved[Cauftrag::re_nr], 0) << "A catalogue lens has no stock number.";
}

// The right side gets a stock lens, then a catalogue lens is taken for the left alone. The point
// is that each side keeps or loses its article by itself.
TEST_F(FittingWindow, APreselectedCatalogueLensLeavesTheStockLensOfTheOtherSide) {
  walk([&](Screen window) {
    user.willChoose({"Neue Anpassung"});
    window.click("cmdAnpass");
    user.willChoose({"Neue Probelinsendaten anlegen"});
    window.click("cmdProbelinse");
    user.willChoose({"Lagerlinsen"});
    user.inDialog("fassung", [](Screen search) {
      search.grid("grdArtikel").choose("60000002");
      search.click("für rechts");
      search.click("übernehmen");
    });
    // No quantity is typed; the window's own proposal is accepted.
    user.inDialog("lagerabbuchen", [](Screen issue) { issue.click("übernehmen"); });
    window.click("cmdCl");
    ASSERT_EQ(onlySession()[Prtanpday::art_nr_r], 60000002);

    user.willChoose({"Katalog/Cl-Portal mit Vorauswahl"});
    // Only the preselection is handled here. After the cancel no lens window may follow, and the
    // session must hold the same article as before.
    user.inDialog("clpresearch", [](Screen preselection) { preselection.click("abbrechen"); });
    window.click("cmdCl");
    EXPECT_EQ(onlySession()[Prtanpday::art_nr_r], 60000002) << "A cancelled preselection changes nothing.";

    user.willChoose({"Katalog/Cl-Portal mit Vorauswahl"});
    user.inDialog("clpresearch", [](Screen preselection) {
      preselection.choose("cboFamilie", "Lentica Month");
      EXPECT_EQ(preselection.grid("grdClartik").rows().size(), 2);
      preselection.grid("grdClartik").choose("Lentica Month torisch");
      preselection.click("übernehmen");
    });
    user.inDialog("linsenew2", [](Screen lenses) {
      EXPECT_EQ(lenses.text("cboArtikelL"), "LENTICA Lentica Month torisch");
      // The chosen article is offered for both eyes; clearing this box leaves the right one out,
      // and the checks on the right side below depend on it.
      lenses.tick("chkNimmR", false);
      EXPECT_EQ(lenses.text("cboBas1L"), "8.70");
      EXPECT_FALSE(lenses.isEnabled("cboBas1L")) << "The range has one base curve.";
      lenses.choose("cboCylL", "-1,25");
      lenses.picture("linsenew2-walk");
      lenses.click("übernehmen");
    });
    window.click("cmdCl");
    const Row<Prtanpday> lenses = onlySession();
    EXPECT_EQ(lenses[Prtanpday::bez_l], "Lentica Month torisch");
    // The cylinder chosen in the lens window is stored as the session's refraction cylinder.
    EXPECT_EQ(lenses[Prtanpday::refcyl_l], "-1,25");
    EXPECT_EQ(lenses[Prtanpday::clart_l], "weich torisch");
    EXPECT_EQ(lenses[Prtanpday::pr_cl_l], 59);
    // Zero, because the lens comes from the catalogue and not from stock.
    EXPECT_EQ(lenses[Prtanpday::art_nr_l], 0);
    EXPECT_EQ(lenses[Prtanpday::clart_r], "Lagerlinse") << "The right side was not taken.";
    EXPECT_EQ(lenses[Prtanpday::art_nr_r], 60000002) << "It keeps its stock lens.";
  });
}

// Both settings are made before the window opens. The short name AB is stored as the employee's
// full name, in the fitting made from the menu as well as in the one made by the shortcut.
TEST_F(FittingWindow, ThisFirmStampsNewFittingsWithTheActiveEmployee) {
  oSettings.ClientToCode = "DORVANT";
  oSettings.SuperUserName = "AB";
  walk([&](Screen window) {
    user.willChoose({"Neue Anpassung"});
    window.click("cmdAnpass");
    window.press(QKeySequence::New);
  });
  const auto fittings = session.rows<Prtanpass>(Prtanpass::kd_nr == customer).all();
  ASSERT_EQ(fittings.size(), 2u) << "One from the menu, one from the new-record command.";
  for (const auto& fitting : fittings) EXPECT_EQ(fitting[Prtanpass::zugriffnam], "Mag. Berger Anna");
  EXPECT_EQ(session.rows<Prtanpday>(Prtanpday::kd_nr == customer).count(), 1) << "The command adds a session.";
}

// Works on a customer whose session already has definitive lenses. Three sessions must result: the
// original, the copy with its data and the copy of the definitive lenses.
TEST_F(FittingWindow, ACopyTakesTheMarksAndAControlTakesTheLenses) {
  user.inDialog("prtanpas", [&](Screen window) {
    EXPECT_EQ(window.grid("grdAnpassday").cell("Linsen"), "Lentica Month  R Def.  L Def.");
    // The powers as the shop writes them, whichever separator they were stored with.
    EXPECT_EQ(window.grid("grdAnpassday").cell("R-sph"), "+1,25");
    user.willChoose({"Neue Probelinse mit Daten anlegen"});
    window.grid("grdAnpassday").rightClick("Lentica");
    EXPECT_EQ(window.grid("grdAnpassday").rows().size(), 2);
    user.willChoose({"Neue Kontrolle anlegen /ohne Daten"});
    window.click("cmdnewKontrolle");
    EXPECT_EQ(window.grid("grdKontrolle").cell("X"), "X");
    window.picture("prtanpas");
    user.willChoose({"Neue Probelinsen mit Definitivlinsen anlegen"});
    window.grid("grdAnpassday").rightClick("Lentica");
    // The deletion is refused, so the count of three sessions below also proves that "Nein"
    // deletes nothing.
    user.willChoose({"Gewählte Linsendaten löschen!"});
    user.willAnswer("Nein");
    window.grid("grdAnpassday").rightClick("Lentica");
    // The window is left without saving, yet the copies and the control are found afterwards: they
    // were stored when they were made.
    window.click("zurück");
  });
  DoForm(windows::prtanpas, {.kd_nr = 100001, .lf_nr = 1000001});
  const auto sessions = session.rows<Prtanpday>(Prtanpday::anpas_nr == "1").all();
  ASSERT_EQ(sessions.size(), 3u);
  // However many copies were made, the mark for the right eye is held by one session at a time.
  EXPECT_EQ(session.rows<Prtanpday>(Prtanpday::anpas_nr == "1" && Prtanpday::defin_r == true).count(), 1);
  // Descending numbers put the control made in this walk first. It has the lens diameter although
  // the menu entry says "ohne Daten".
  const auto control =
      session.rows<Prtkontrl>(Prtkontrl::kd_nr == 100001).orderBy({Prtkontrl::cont_nr.descending()}).first();
  EXPECT_EQ((*control)[Prtkontrl::kontrodat], today());
  EXPECT_EQ((*control)[Prtkontrl::rdm], "14.20");
}

}  // namespace

namespace {

// Takes one new control from its creation in the fitting window through drawing, pictures and
// print to the stored row.
class ControlWalk : public WindowTest {};

TEST_F(ControlWalk, AControlDrawsTheSessionsLensesAndReturnsTheOverRefraction) {
  // Gives both lenses of the session a diameter of 9.60 before the control is created, since the
  // control takes its values from the session. The field then shows it as 9,60.
  Row<Prtanpday> fitted = *session.find<Prtanpday>(Prtanpday::anpday_nr == "1");
  session.update(fitted.set(Prtanpday::rdm, "9.60").set(Prtanpday::ldm, "9.60"));
  user.inDialog("prtanpas", [&](Screen fittings) {
    user.willChoose({"Neue Kontrolle anlegen /ohne Daten"});
    fittings.click("cmdnewKontrolle");
    // Queued now but run later, by the double click on the control in the list near the end of the
    // outer handler.
    user.inDialog("prtkontrl", [&](Screen control) {
      EXPECT_EQ(control.text("txtKontrodat"), today().toString("dd.MM.yyyy"));
      EXPECT_EQ(control.text("spiHornredm"), "12,00");
      EXPECT_EQ(control.text("spiPuredm"), "5,00");
      EXPECT_EQ(control.text("spiClredm"), "9,60");
      // Typing the right cornea's size carries over to the left eye, 11,5 being shown as 11,50;
      // the lens diameter is a separate field and stays at 9,60.
      control.type("spiHornredm", "11,5");
      control.choose("optCheckR", "weich");
      EXPECT_EQ(control.text("spiHornlidm"), "11,50");
      EXPECT_EQ(control.text("spiCllidm"), "9,60");
      EXPECT_TRUE(control.isEnabled("spiCllidm")) << "The left eye has a soft lens too.";
      // The lid opening does not carry over: the left stays at 12. Seven is the lower bound, so
      // the second Down changes nothing and the Up brings the right one back to 8.
      control.type("spiRidspalte", "8");
      EXPECT_EQ(control.text("spiLidspalte"), "12");
      control.press("spiRidspalte", Qt::Key_Down);
      EXPECT_EQ(control.text("spiRidspalte"), "7");
      control.press("spiRidspalte", Qt::Key_Down);
      EXPECT_EQ(control.text("spiRidspalte"), "7") << "The spinner stops at its bound.";
      control.press("spiRidspalte", Qt::Key_Up);

      auto* graphic = dynamic_cast<contactlenses::EyeGraphic*>(control.widget()->findChild<QWidget*>("EyeGraphic"));
      ASSERT_TRUE(graphic);
      EXPECT_EQ(graphic->eye(Side::Left).kind, contactlenses::LensKind::Soft);
      const QRectF circle = graphic->circle(Side::Right);
      // The drawing uses 13 pixels for a millimetre, so 11.5 mm gives a circle 149.5 pixels wide.
      EXPECT_NEAR(circle.width(), 11.5 * 13, 0.01);
      // The offset of 6 pixels places the pointer inside the handle. Pulling it 13 pixels outwards
      // adds a millimetre on both sides of the centre, so the diameter grows by two, from 11,50 to
      // 13,50, and the left eye follows.
      const QPointF size = graphic->handles(Side::Right).sizeHandle + QPointF(6, 6);
      graphic->press(Side::Right, size);
      graphic->move(Side::Right, size + QPointF(13, 0));
      graphic->release(Side::Right);
      settle();
      EXPECT_EQ(control.text("spiHornredm"), "13,50");
      EXPECT_EQ(control.text("spiHornlidm"), "13,50");

      control.click("cmdKreuzKreis");
      const QPointF centre = graphic->circle(Side::Right).center();
      graphic->press(Side::Right, graphic->handles(Side::Right).axisHandle + QPointF(6, 6));
      // The pointer ends as far above the centre as it is to the left of it, which on the right
      // eye reads as axis 45. The same distance to the right reads as 135.
      graphic->move(Side::Right, centre + QPointF(-40, -40));
      graphic->release(Side::Right);
      settle();
      EXPECT_EQ(control.text("txtU_restab"), "45");

      // From here the eyes move together: the right goes 10 to the left and 5 down, the left 10 to
      // the right and 5 down.
      control.click("cmdTogether");
      const QPointF leftBefore = graphic->eye(Side::Left).centre;
      const QPointF grab = graphic->circle(Side::Right).center();
      graphic->press(Side::Right, grab);
      graphic->move(Side::Right, grab + QPointF(-10, 5));
      graphic->release(Side::Right);
      EXPECT_EQ(graphic->eye(Side::Left).centre, leftBefore + QPointF(10, 5)) << "The left eye follows in mirror.";

      // The remark is typed for the right eye only; after the three clicks the left eye's field
      // must hold it too.
      control.type("edtComem", "leichte Stippung");
      control.click("cmdCoOkay");
      control.click("cmdGut");
      control.click("Tscommandbutton2");
      EXPECT_EQ(control.text("edtComeml"), "leichte Stippung");

      QTemporaryDir camera;
      // The camera's settings are stored before the page is shown. The folder is temporary and
      // gets a trailing slash, as the path is used as a prefix.
      oSettings.store(&Settings::UseDotNetStartvision, 1);
      oSettings.store(&Settings::StartVisionPath, camera.path() + "/");
      control.page("Bilder, Kamera");
      EXPECT_THAT(control.texts(), HasText("kein Bild zugewiesen"));
      // The camera program waits for its call, leaves two pictures and says so.
      QProcess cameraProgram;
      cameraProgram.start(sourcePath("tests/standins/camera.py"), {"--resident", camera.path()});
      ASSERT_TRUE(cameraProgram.waitForStarted());
      control.click("cmdCameraR");
      // The pictures arrive from another process, so the counter is polled for up to twenty
      // seconds. Only then is the program's end awaited and its exit code read.
      ASSERT_TRUE(waitUntil([&] { return control.text("txtVonBildR") == "2"; }, std::chrono::seconds(20)));
      cameraProgram.waitForFinished();
      EXPECT_EQ(cameraProgram.exitCode(), 0);
      EXPECT_THAT(user.told(), HasText("Es wurden 2 Bilder importiert"));
      // The file names begin with the customer's number and the order's number; both pictures must
      // lie in the picture folder.
      EXPECT_EQ(QDir(resolvePath(contactlenses::pictureFolder)).entryList({"100001_1000001_*.bmp"}).size(), 2);
      EXPECT_EQ(control.text("txtBildR"), "2");
      EXPECT_EQ(control.text("txtVonBildR"), "2");
      EXPECT_EQ(iniFileAt(camera.path() + "/einstellungen.ini").value("Default", "show"), "0");
      user.inDialog("PictureFormView", [](Screen view) { view.click("schließen"); });
      control.doubleClick("imgCameraR");
      // One click deletes one picture, so two are needed to come back to the page without any.
      control.click("cmdDeleteR");
      control.click("cmdDeleteR");
      EXPECT_EQ(control.text("txtVonBildR"), "0");
      EXPECT_THAT(control.texts(), HasText("kein Bild zugewiesen"));

      control.page("Memo");
      control.click("cmdDatum");
      EXPECT_THAT(control.text("edtgrafmemo"), HasText(today().toString("dd.MM.yyyy")));

      // The over-refraction is typed with a comma and printed so. In the fitting's session it is
      // stored as "-0.75", which is checked after the window has closed.
      control.type("txtUt_resph", "-0,75");
      // "Anzeigen" shows the sheet; printed() then yields its text.
      user.willAnswer("Anzeigen");
      control.click("Kontrolle drucken");
      const QString shown = printed();
      EXPECT_THAT(shown, HasText("Kontaktlinsenkontrolle"));
      EXPECT_THAT(shown, HasText("leichte Stippung"));
      EXPECT_EQ(shown.count("Kontaktlinsenkontrolle"), 1) << "This control alone.";
      // Lens values with the shop's separator, the time to the minute.
      EXPECT_THAT(shown, HasText("BC Sph Cyl"));
      EXPECT_THAT(shown, HasText("8,60 +1,25"));
      EXPECT_THAT(shown, HasText("-0,75"));
      // The values are stored with a point, so a point here would mean that a stored text reached
      // the sheet unconverted.
      EXPECT_FALSE(shown.contains("8.60") || shown.contains("9.60")) << shown.toStdString();
      EXPECT_THAT(shown, HasText(today().toString("dd.MM.yyyy") + " 10:00 ·"));
      // A remark of the date stamp alone is none.
      EXPECT_FALSE(shown.contains("10:00:00") || shown.contains("Bemerkung")) << shown.toStdString();
      // Adds words behind the date stamp. The first print left the remark out because the stamp
      // stood alone; now it appears whole, the stamp with its seconds included.
      control.type("edtgrafmemo", control.text("edtgrafmemo") + "Linse sitzt gut");
      user.willAnswer("Anzeigen");
      control.click("Kontrolle drucken");
      EXPECT_THAT(printed(), HasText("Bemerkung: " + today().toString("dd.MM.yyyy") + " 10:00:00"));
      control.picture("prtkontrl-walk");
      control.click("speichern");
    });
    fittings.grid("grdKontrolle").doubleClick(today().toString("dd.MM.yyyy"));
    fittings.click("speichern u. schließen");
  });
  DoForm(windows::prtanpas, {.kd_nr = 100001, .lf_nr = 1000001});
  // The new control has the highest number and therefore comes first in descending order.
  const auto control =
      session.rows<Prtkontrl>(Prtkontrl::kd_nr == 100001).orderBy({Prtkontrl::cont_nr.descending()}).first();
  ASSERT_TRUE(control);
  EXPECT_EQ((*control)[Prtkontrl::checkl], 3);
  EXPECT_EQ((*control)[Prtkontrl::colokay], 2);
  EXPECT_EQ((*control)[Prtkontrl::u_restab], "45");
  // The circles were moved by hand, so a position must have been stored with the control.
  EXPECT_NE((*control)[Prtkontrl::left_right], 0);
  EXPECT_EQ(session.find<Prtanpday>(Prtanpday::anpday_nr == "1")->value(Prtanpday::urefsph_r).as<QString>(), "-0.75");
}

// Opens the control window directly on the control with the number "1", without going through the
// fitting window.
class ControlNavigation : public WindowTest {};

TEST_F(ControlNavigation, AMoveShowsTheOtherControlsCustomerAndPositionsAndADeleteAsksFirst) {
  Row<Prtkontrl> first = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  // The two controls get different positions, 140/100 and 90/120; with equal ones the check that
  // the drawing changes would prove nothing.
  session.update(first.set(Prtkontrl::left_right, 140).set(Prtkontrl::top_right, 100));
  Row<Prtkontrl> other = first;
  other.set(Prtkontrl::kd_nr, 100002)
      .set(Prtkontrl::name, "Berger Eva")
      .set(Prtkontrl::left_right, 90)
      .set(Prtkontrl::top_right, 120);
  // The copy still has the first control's number. It is cleared so that the insert gives a new
  // one, and the row that insert returns is kept for the checks at the end.
  other.set(Prtkontrl::cont_nr, QString());
  other = session.insert(other);
  user.inDialog("prtkontrl", [&](Screen control) {
    auto* graphic = dynamic_cast<contactlenses::EyeGraphic*>(control.widget()->findChild<QWidget*>("EyeGraphic"));
    ASSERT_TRUE(graphic);
    const QPointF before = graphic->eye(Side::Right).centre;
    // Opening completes the drawing's sizes, which counts as a change.
    user.willAnswer("Nein");
    control.click("cmdNext");
    EXPECT_EQ(control.text("tsheadlinelabel1"), "Kontrolle: Berger Eva");
    EXPECT_NE(graphic->eye(Side::Right).centre, before) << "The shown control's positions are drawn.";
    user.willAnswer("Nein");
    control.click("cmdPrior");
    EXPECT_EQ(control.text("tsheadlinelabel1"), "Kontrolle: Huber Franz");
    EXPECT_EQ(graphic->eye(Side::Right).centre, before);
    // Goes to the other control again, so that the deletion meets the copy and not control "1".
    user.willAnswer("Nein");
    control.click("cmdNext");
    user.willAnswer("Nein");
    // Refused at first, and the window must stay open. The second click, answered with "Ja",
    // deletes the control and ends the dialog, which is why no closing click follows.
    control.click("cmdDelete");
    EXPECT_TRUE(control.isOpen());
    user.willAnswer("Ja");
    control.click("cmdDelete");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
  EXPECT_FALSE(session.find<Prtkontrl>(Prtkontrl::cont_nr == other[Prtkontrl::cont_nr]));
  EXPECT_TRUE(session.find<Prtkontrl>(Prtkontrl::cont_nr == "1"));
}

// The same eyes are drawn on the graphic page and on the picture page, so press, circle and
// handles take the page as an argument. A circle can be grabbed on a picture only while it is
// shown there.
TEST_F(ControlNavigation, ThePicturePagesCarryTheElementCirclesAndAxisCrossesOfTheGraphic) {
  using contactlenses::EyePage;
  user.inDialog("prtkontrl", [&](Screen control) {
    auto* graphic = dynamic_cast<contactlenses::EyeGraphic*>(control.widget()->findChild<QWidget*>("EyeGraphic"));
    ASSERT_TRUE(graphic);
    control.page("Bilder, Kamera");
    // Taken before the circles are shown and used as the starting point of the moves below.
    const QRectF circle = graphic->circle(Side::Right, EyePage::Picture);
    EXPECT_FALSE(graphic->press(Side::Right, circle.center(), EyePage::Picture)) << "Hidden circles catch nothing.";
    control.click("cmdKreis");
    control.click("cmdKreuzKreis");
    EXPECT_TRUE(graphic->pictureCirclesShown());
    EXPECT_TRUE(graphic->crossShown(EyePage::Picture));
    EXPECT_TRUE(graphic->crossShown(EyePage::Graphic)) << "One button switches the crosses of both kinds of page.";

    // With the eyes apart the left eye still follows the right circle on a picture page, which stops only at the top
    // and left edges.
    ASSERT_FALSE(graphic->together());
    ASSERT_TRUE(graphic->press(Side::Right, circle.center(), EyePage::Picture));
    // A pull of 400 pixels down is followed in full on the picture page. The circle on the graphic
    // page, drawn from the same eye, has to stop earlier.
    graphic->move(Side::Right, circle.center() + QPointF(-10, 400));
    graphic->release(Side::Right);
    EXPECT_EQ(graphic->eye(Side::Right).centre, circle.center() + QPointF(-10, 400));
    EXPECT_EQ(graphic->eye(Side::Left).centre, contactlenses::mirroredCentre(graphic->eye(Side::Right).centre));
    EXPECT_LT(graphic->circle(Side::Right, EyePage::Graphic).bottom(), circle.bottom() + 400);

    const QPointF centre = graphic->circle(Side::Right, EyePage::Picture).center();
    ASSERT_TRUE(graphic->press(Side::Right, graphic->handles(Side::Right, EyePage::Picture).axisHandle + QPointF(6, 6),
                               EyePage::Picture));
    // Up and to the right of the centre by equal amounts, which reads as axis 135 on the right
    // eye.
    graphic->move(Side::Right, centre + QPointF(40, -40));
    graphic->release(Side::Right);
    settle();
    EXPECT_EQ(control.text("txtU_restab"), "135");

    // The same button hides the circles again, and from then on a press on the place of one is
    // refused.
    control.click("cmdKreis");
    EXPECT_FALSE(graphic->press(Side::Left, graphic->circle(Side::Left, EyePage::Picture).center(), EyePage::Picture));
    // Leaving a changed control asks twice, and the answers must be queued in this order.
    user.willAnswer("Nein");
    user.willAnswer("OK");
    control.click("zurück");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
}

// Both eyes get a picture much larger than the window, 2400 by 1800 against 1340 by 700. The
// picture has to shrink to the space it has, without covering the buttons below it or stretching
// the window.
TEST_F(ControlNavigation, ALargePictureStaysAboveTheCounterRowOfItsPage) {
  const Row<Prtkontrl> shown = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  for (const Side side : bothSides) {
    // newPicture makes the record and fixes the file's name; the image is then written under that
    // name. Its folder must exist first, since saving an image does not create one.
    const Row<Prtpic> picture = contactlenses::newPicture(session, shown, side, ".jpg", "groß");
    QImage large(2400, 1800, QImage::Format_RGB32);
    large.fill(Qt::darkCyan);
    makeFolder(QFileInfo(resolvePath(picture[Prtpic::bildname])).absolutePath());
    ASSERT_TRUE(large.save(resolvePath(picture[Prtpic::bildname]), "JPG"));
  }
  user.inDialog("prtkontrl", [&](Screen control) {
    control.widget()->window()->resize(1340, 700);
    control.page("Bilder, Kamera");
    settle();
    for (const QString eye : {"R", "L"}) {
      QWidget* picture = control.control("imgCamera" + eye);
      QWidget* counter = control.control("cmdPrior" + eye);
      ASSERT_TRUE(picture->isVisible()) << eye.toStdString();
      // Both rectangles are mapped to the window, because positions relative to different parents
      // could not be compared.
      const QRect pictureArea(picture->mapTo(picture->window(), QPoint()), picture->size());
      const QRect counterArea(counter->mapTo(counter->window(), QPoint()), counter->size());
      EXPECT_LE(pictureArea.bottom(), counterArea.top()) << eye.toStdString();
      EXPECT_LE(picture->window()->height(), 700);
    }
    user.willAnswer("Nein");
    user.willAnswer("OK");
    control.click("zurück");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
}

// The name of the current tool set changes with the focused field, and the tools act on that
// field. The test moves the focus from field to field and checks the name each time.
TEST_F(ControlNavigation, TheToolbarsFollowTheControlThatHasTheFocus) {
  user.inDialog("prtkontrl", [&](Screen control) {
    auto* toolbars = control.widget()->findChild<AppToolBars*>("AppToolBars");
    ASSERT_TRUE(toolbars);
    EXPECT_EQ(toolbars->cAppToolBars(), "12,2");
    // Finds a tool by its tip, as the actions have no other key here. The return leaves the lambda
    // after the first match, so the failure is reported only when no tool has that tip.
    const auto tool = [&](const QString& tip) {
      for (QAction* action : toolbars->actions())
        if (action->toolTip() == tip) return action->trigger();
      ADD_FAILURE() << "no tool " << tip.toStdString();
    };
    control.click("spiHornredm");
    EXPECT_EQ(toolbars->cAppToolBars(), "12,9");
    const QString cornea = control.text("spiHornredm");
    tool("größer");
    EXPECT_NE(control.text("spiHornredm"), cornea) << "The measure steps as by its arrow.";
    control.typeOnly("txtUt_resph", "+1,00");
    EXPECT_EQ(toolbars->cAppToolBars(), "11,9");
    tool("um eine Viertel Dioptrie erhöhen");
    // A quarter dioptre on top of +1,00 gives +1,25, and the change of sign then gives -1,25.
    EXPECT_EQ(control.text("txtUt_resph"), "+1,25");
    tool("Vorzeichen wechseln");
    EXPECT_EQ(control.text("txtUt_resph"), "-1,25");
    control.click("txtVisre");
    EXPECT_EQ(toolbars->cAppToolBars(), "11,9") << "The right acuity keeps the set.";
    control.click("txtVisli");
    EXPECT_EQ(toolbars->cAppToolBars(), "13,9");
    control.click("txtTagtrag");
    EXPECT_EQ(toolbars->cAppToolBars(), "10,9");
    user.willAnswer("Nein");
    user.willAnswer("OK");
    control.click("zurück");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
}

// With this firm's code the position of an entry in the list is its grade: the second entry gives
// 2. Choosing the sixth afterwards gives no grade, so the 2 must remain.
TEST_F(ControlNavigation, ForDorvantAListEntryIsTheGradeUpToTheFifth) {
  oSettings.ClientToCode = "DORVANT";
  // Six entries, so that one lies beyond the fifth.
  for (int number = 1; number <= 6; ++number) {
    session.insert(Row<Clpopdat>{Clpopdat::hornhaut.to(QString("Befund %1").arg(number))});
  }
  const QStringList entries = selectionList(session, Clpopdat::hornhaut);
  // An ASSERT, because the entries are read by index up to 5 below.
  ASSERT_GE(entries.size(), 6);
  user.inDialog("prtkontrl", [&](Screen control) {
    control.choose("comboHornhautR", entries[1]);
    control.choose("comboHornhautR", entries[5]);
    // This button selects what the next grade applies to; cmdSchlecht then stores a 4 for it.
    control.click("cmdFruokay");
    control.picture("prtkontrl-seat-grades");
    control.click("cmdSchlecht");
    control.click("speichern");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
  const Row<Prtkontrl> stored = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  EXPECT_EQ(stored[Prtkontrl::cookay], 2) << "The sixth entry has no grade and leaves the second one's.";
  EXPECT_EQ(stored[Prtkontrl::fruokay], 4);
}

// Looks at what the refraction toggle shows, hides and locks in the fitting window.
class FittingRefractionView : public WindowTest {};

TEST_F(FittingRefractionView, TheToggleShowsTheRefractionsAndTheMarkedMeasurementPages) {
  // A measurement of today for the same customer gives the pages something to show.
  session.insert(
      Row<Prtrefday>{Prtrefday::kd_nr.to(100001), Prtrefday::wann.to(today()), Prtrefday::druckmess.to("Luftstoß")});
  user.inDialog("prtanpas", [&](Screen fittings) {
    EXPECT_FALSE(fittings.isVisible("CONTREFLISTE1"));
    EXPECT_FALSE(fittings.isEnabled("cmdAugendruck"));
    EXPECT_TRUE(fittings.isEnabled("cmdnewKontrolle"));
    fittings.click("chkRefraktion");
    EXPECT_TRUE(fittings.isVisible("CONTREFLISTE1"));
    EXPECT_TRUE(fittings.isEnabled("cmdAugendruck"));
    EXPECT_FALSE(fittings.isEnabled("cmdnewKontrolle")) << "The control group rests meanwhile.";
    // The measurement page takes the place of the refraction list, so the two are never visible
    // together here.
    fittings.click("cmdAugendruck");
    EXPECT_TRUE(fittings.isVisible("Contforanpass1"));
    EXPECT_FALSE(fittings.isVisible("CONTREFLISTE1"));
    fittings.picture("prtanpas-refraction");
    // Switching the toggle off must also close the page opened from it and free the control group
    // again.
    fittings.click("chkRefraktion");
    EXPECT_FALSE(fittings.isVisible("Contforanpass1"));
    EXPECT_TRUE(fittings.isEnabled("cmdnewKontrolle"));
    fittings.click("zurück");
  });
  DoForm(windows::prtanpas, {.kd_nr = 100001, .lf_nr = 1000001});
}

// Checks that the save of the fitting window writes the order and the refraction as one unit. The
// two methods below read the stored rows anew at each call.
class FittingSave : public WindowTest {
 protected:
  static constexpr qint64 customer = 100001;
  static constexpr qint64 order = 1000001;

  /// Hands the session's right lens to the order and types a measuring method on the pressure page; answers whether
  /// the window closed.
  bool handOverAndType(const std::function<void()>& meanwhile) {
    // The window counts as closed once its session list is no longer visible. If the save was
    // refused it is left by "zurück", as DoForm would not return otherwise.
    bool closed = true;
    user.inDialog("prtanpas", [&](Screen window) {
      user.willChoose({"Daten der rechten Linse in Auftrag übergeben"});
      user.willAnswer("Ja");
      window.grid("grdAnpassday").rightClick("Lentica");
      window.click("chkRefraktion");
      window.click("cmdAugendruck");
      window.type("comboDruckPress", "Kontakttonometer");
      // Runs after the typing and before the save, the moment at which another workstation's
      // change leads to a conflict.
      meanwhile();
      window.click("speichern u. schließen");
      closed = !window.isVisible("grdAnpassday");
      if (!closed) window.click("zurück");
    });
    DoForm(windows::prtanpas, {.kd_nr = customer, .lf_nr = order});
    return closed;
  }

  QString orderedLens() {
    return session.find<Cauftrag>(Cauftrag::lf_nr == order)->value(Cauftrag::re_bez).as<QString>();
  }
  QString method() {
    return session.find<Prtrefday>(Prtrefday::refday_nr == entry)->value(Prtrefday::druckmess).as<QString>();
  }

  void SetUp() override {
    WindowTest::SetUp();
    // The order already has "Lentica Month", so the session's lens gets another name. Otherwise
    // the hand-over could not be told from an order that was left alone.
    session.update(session.find<Prtanpday>(Prtanpday::anpday_nr == "1")->set(Prtanpday::bez_r, "Lentica Day"));
    // The new row's number is kept, so that the conflicting change and method() address this very
    // refraction.
    entry = session.insert(Row<Prtrefday>{Prtrefday::kd_nr.to(customer), Prtrefday::wann.to(today()),
                                          Prtrefday::druckmess.to("Luftstoß")})[Prtrefday::refday_nr];
  }

  QString entry;
};

// The first run meets a conflict and must store neither part: the order keeps its lens and the
// refraction the other workstation's value. The second run has none and stores both, which also
// shows that the refused save left nothing behind.
TEST_F(FittingSave, TheOrderAndTheRefractionAreStoredTogetherOrNotAtAll) {
  EXPECT_FALSE(handOverAndType([&] {
    session.update(session.find<Prtrefday>(Prtrefday::refday_nr == entry)->set(Prtrefday::druckmess, "Pneumatisch"));
  })) << "A refraction that another workstation changed meanwhile keeps the window open.";
  EXPECT_THAT(user.told(), HasText("inzwischen an anderer Stelle geändert"));
  EXPECT_EQ(orderedLens(), "Lentica Month") << "The order is not stored without the refraction.";
  EXPECT_EQ(method(), "Pneumatisch");

  EXPECT_TRUE(handOverAndType([] {}));
  EXPECT_EQ(orderedLens(), "Lentica Day");
  EXPECT_EQ(method(), "Kontakttonometer");
}

// Gives the window a camera program that it starts itself, in contrast to the resident one of the
// control walk. Programs and pictures have separate temporary folders, so a picture's path shows
// which setting was used.
class CameraWithTarget : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    oSettings.ClientToCode = "YOL";
    oSettings.store(&Settings::StartVisionPath, programs.path() + "/");
    oSettings.store(&Settings::PicSavePath, saved.path() + "/");
    copyFile(sourcePath("tests/standins/camera.py"), programs.path() + "/startvision.exe");
    QFile::setPermissions(programs.path() + "/startvision.exe", QFile::ReadOwner | QFile::ExeOwner);
  }
  void TearDown() override {
    // The variable belongs to the process, so without this it would also reach the cameras of
    // later tests.
    qunsetenv("CAMERA_NONE");
    WindowTest::TearDown();
  }
  Rows<Prtpic> pictures() const { return session.rows<Prtpic>(Prtpic::cont_nr == "1").all(); }

  QTemporaryDir programs, saved;
};

// With UseDotNetStartvision at 0 the window's own camera dialog opens, and it accepts the path of
// an image file as its source.
TEST_F(ControlNavigation, TheCameraWindowTakesAPictureFileWhereNoCameraIsConnected) {
  QTemporaryDir source;
  QImage eye(40, 30, QImage::Format_RGB32);
  eye.fill(Qt::darkCyan);
  ASSERT_TRUE(eye.save(source.path() + "/auge.png"));
  oSettings.store(&Settings::UseDotNetStartvision, 0);
  oSettings.store(&Settings::StartVisionPath, source.path() + "/");
  const auto stored = [&] { return session.rows<Prtpic>(Prtpic::cont_nr == "1" && Prtpic::c_reli == "L").count(); };
  const qint64 before = stored();
  user.inDialog("prtkontrl", [&](Screen control) {
    control.page("Bilder, Kamera");
    user.inDialog("startvisionstd", [&](Screen camera) {
      // A missing file must be reported and not counted: the label below shows one picture after
      // two attempts.
      camera.type("txtQuelle", source.path() + "/fehlt.png");
      camera.click("cmdAufnehmen");
      EXPECT_THAT(user.told(), HasText("fehlt.png"));
      camera.type("txtQuelle", source.path() + "/auge.png");
      camera.click("cmdAufnehmen");
      EXPECT_EQ(camera.text("lblAufnahmen"), "1 Bilder aufgenommen");
      camera.click("schließen");
    });
    control.click("cmdCameraL");
    EXPECT_EQ(control.text("txtVonBildL").toLongLong(), before + 1);
    control.click("cmdLinePrint");
    const double scale =
        dynamic_cast<contactlenses::EyeGraphic*>(control.widget()->findChild<QWidget*>("EyeGraphic"))->scale();
    // scale() gives the pixels of a millimetre, so a pull over twice that length must read 2,00
    // mm. The pixels are rounded because the pointer moves in whole ones.
    control.drag("linePrintL", {20, 20}, {20 + int(std::lround(scale * 2)), 20});
    EXPECT_EQ(control.text("txtBoxL"), "2,00 mm");
    control.click("cmdKreis");
    // Starts near the corner, away from the circle, since a press on the circle would move it.
    control.drag("pictureMarksL", {4, 4}, {4 + int(std::lround(scale * 3)), 4});
    EXPECT_EQ(control.text("txtBoxL"), "3,00 mm") << "Beside the circle the measuring line takes the pointer.";
    control.widget()->grab().save(QDir::tempPath() + "/control-picture-marks.png");
    control.click("cmdLinePrint");
    EXPECT_FALSE(control.isVisible("linePrintL"));
    control.click("zurück");
  });
  // Queued after the handler but before DoForm, so the answers are there when "zurück" asks inside
  // the window.
  user.willAnswer("Nein");
  user.willAnswer("OK");
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
  // The control itself was left without saving; the picture must remain nevertheless.
  EXPECT_EQ(stored(), before + 1) << "The picture is stored at once.";
  const Row<Prtpic> taken =
      session.rows<Prtpic>(Prtpic::c_reli == "L").orderBy({Prtpic::recid.descending()}).first().value();
  EXPECT_FALSE(QImage(resolvePath(taken[Prtpic::bildname])).isNull());
}

// Three starts of the camera: one that delivers a picture, one that delivers none and one whose
// status file is missing. Only the first may leave a record.
TEST_F(CameraWithTarget, TheStartedProgramsPictureIsKeptWithItsTextOrItsRecordDropped) {
  user.inDialog("prtkontrl", [&](Screen control) {
    control.page("Bilder, Kamera");
    const int before = int(pictures().size());
    user.inDialog("PictureTextPrompt", [](Screen prompt) {
      prompt.type("txtEingabe", "Fluo nach 5 min");
      prompt.click("OK");
    });
    control.click("cmdCameraR");
    const auto described = [&] { return pictures().back()[Prtpic::bildtext].trimmed() == "Fluo nach 5 min"; };
    // The picture comes from another process and its text is entered afterwards, so the stored
    // text is the sign that both are done.
    ASSERT_TRUE(waitUntil(described, std::chrono::seconds(20)));
    EXPECT_EQ(control.text("txtVonBildR").toInt(), before + 1);
    EXPECT_EQ(control.text("txtBildTextR"), "Fluo nach 5 min");
    const Row<Prtpic> taken = pictures().back();
    // The name is built from customer, order and the record's own camera number, in the folder
    // that PicSavePath names.
    EXPECT_EQ(taken[Prtpic::bildname].trimmed(),
              saved.path() + "/" + contactlenses::pictureFileName(100001, 1000001, taken[Prtpic::cam_num], ".jpg"));
    EXPECT_EQ(taken[Prtpic::c_reli].trimmed(), "R");

    qputenv("CAMERA_NONE", "1");
    control.click("cmdCameraL");
    ASSERT_TRUE(waitUntil([&] { return int(pictures().size()) == before + 1; }, std::chrono::seconds(20)))
        << "The record of a picture that never came is dropped.";

    // Points to a folder that does not exist, so the status file cannot be found. The user is
    // told, and no record is added.
    oSettings.StatusIniPath = saved.path() + "/fehlt/";
    control.click("cmdCameraR");
    EXPECT_THAT(user.told(), HasText("STARTVISIONSTATUS.INI nicht vorhanden"));
    EXPECT_EQ(int(pictures().size()), before + 1);
    control.click("speichern");
  });
  DoForm(windows::prtkontrl, {.kd_nr = 100001, .lf_nr = 1000001, .cont_nr = "1"});
}

}  // namespace

namespace {

// Works from the lens button of the desktop's order, without a fitting in between.
class OrderLensMenu : public WindowTest {};

TEST_F(OrderLensMenu, AStockLensIsBookedOutAndItsSideDeletedAgain) {
  const Screen desktop = open(windows::desktop, {100005});
  ASSERT_TRUE(oDesktop()->Seek(100005, {OrderKind::ContactLenses, 1000002}));
  settle();
  // An extra text for the right lens, there so that the deletion below has something to clear.
  session.insert(Row<Soparacl>{Soparacl::lf_nr.to(1000002), Soparacl::seite.to("RE"), Soparacl::options.to("Torus")});
  // Queries the table at each call, as a value kept from before would not show the booking.
  const auto stockOf = [&] {
    return session.find<Clager>(Clager::art_nr == 60000003 && Clager::filiale == 1)
        ->value(Clager::bestand)
        .as<qint64>();
  };
  const qint64 before = stockOf();
  user.willChoose({"Lagerlinsen"});
  user.inDialog("fassung", [](Screen search) {
    search.grid("grdArtikel").choose("60000003");
    search.click("für rechts");
    search.click("übernehmen");
  });
  user.inDialog("lagerabbuchen", [](Screen issue) {
    EXPECT_TRUE(issue.isChecked("chkAbbuchenRe"));
    issue.picture("lagerabbuchen");
    issue.click("übernehmen");
  });
  // Cancels whatever the desktop asks after the lens has been taken, so the test depends only on
  // the lens itself.
  user.cancelsTheRest();
  desktop.click("cmdLinseR");
  Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  EXPECT_EQ(order[Cauftrag::re_nr], 60000003);
  EXPECT_EQ(order[Cauftrag::re_clart], "Lagerlinse");
  EXPECT_EQ(order[Cauftrag::re_sta], "-2.50");
  EXPECT_EQ(order[Cauftrag::pr_betr_re], 42);
  // One piece leaves the stock as soon as the lens is taken into the order.
  EXPECT_EQ(stockOf(), before - 1);

  user.willChoose({"Linse löschen"});
  user.willAnswer("Ja");
  desktop.click("cmdLinseR");
  order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  // Deleting one side empties its name and article number, adds an entry to the customer's history
  // and blanks the extra text. The order itself stays.
  EXPECT_EQ(order[Cauftrag::re_bez], "");
  EXPECT_EQ(order[Cauftrag::re_nr], 0);
  EXPECT_EQ(session.rows<Khistorie>(Khistorie::lf_nr == 1000002 && Khistorie::hist_id == "100012").count(), 1);
  EXPECT_EQ(session.find<Soparacl>(Soparacl::lf_nr == 1000002)->value(Soparacl::options).as<QString>(), "");
}

TEST_F(OrderLensMenu, APortalArticleOfTheOrderOpensTheLensDataOnIt) {
  // The article and the order's right side get the same pair of portal numbers. By this pair the
  // menu finds the article and opens the lens data on it.
  session.update(
      session.find<Clartik>(Clartik::art_nr == 2)->set(Clartik::companyid, "C7").set(Clartik::articleid, "A2"));
  session.update(
      session.find<Cauftrag>(Cauftrag::lf_nr == 1000002)->set(Cauftrag::re_compid, "C7").set(Cauftrag::re_artid, "A2"));
  const QString leftBefore = session.find<Cauftrag>(Cauftrag::lf_nr == 1000002)->value(Cauftrag::li_bez).as<QString>();
  const Screen desktop = open(windows::desktop, {100005});
  ASSERT_TRUE(oDesktop()->Seek(100005, {OrderKind::ContactLenses, 1000002}));
  settle();
  user.willChoose({"Katalog/CL-Portal"});
  user.inDialog("linsenew2", [](Screen lenses) {
    EXPECT_EQ(lenses.text("cboArtikelR"), "LENTICA Lentica Month torisch");
    EXPECT_FALSE(lenses.isChecked("chkNimmL"));
    lenses.type("txtStkR", "2");
    lenses.type("txtPreisR", "118,00");
    lenses.click("übernehmen");
  });
  user.cancelsTheRest();
  desktop.click("cmdLinseR");
  const Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  EXPECT_EQ(order[Cauftrag::re_bez], "Lentica Month torisch");
  EXPECT_EQ(order[Cauftrag::re_bas], "8.70");
  EXPECT_EQ(order[Cauftrag::restk], 2);
  // The typed 118,00 is for both pieces; divided by the quantity of 2 it gives the 59 that the
  // order and its account line have per piece.
  EXPECT_EQ(order[Cauftrag::pr_cl_re], 118);
  EXPECT_EQ(order[Cauftrag::pr_betr_re], 59) << "The price of one piece.";
  EXPECT_EQ(order[Cauftrag::li_bez], leftBefore) << "The left side was not taken.";
  const auto positions = session.rows<Konto>(Konto::lf_nr == 1000002).all();
  EXPECT_TRUE(std::ranges::any_of(positions, [](const Row<Konto>& line) {
    return line[Konto::stk] == 2 && line[Konto::preis] == 59 && line[Konto::artikel].contains("Lentica Month torisch");
  })) << "The account holds the new lens at once.";
}

}  // namespace

namespace {

// Opens the fitting window from the desktop, so the order on the screen is the one that receives
// the lenses.
class LensSessionButton : public WindowTest {};

TEST_F(LensSessionButton, AFittingHandsItsLensesToTheDesktopsOrder) {
  const Screen desktop = open(windows::desktop, {100005});
  ASSERT_TRUE(oDesktop()->Seek(100005, {OrderKind::ContactLenses, 1000002}));
  settle();
  user.inDialog("prtanpas", [&](Screen fittings) {
    EXPECT_THAT(fittings.texts(), HasText("1, Anpassung begonnen, am"));
    user.willChoose({"Neue Anpassung"});
    fittings.click("cmdAnpass");
    user.willChoose({"Neue Probelinsendaten anlegen"});
    fittings.click("cmdProbelinse");
    user.willChoose({"Firmenkatalog"});
    user.inDialog("fassung", [](Screen search) {
      // Neither eye is chosen before accepting, and the lens then goes to both sides, as the two
      // names in the order show.
      search.grid("grdArtikel").choose("Lentica Day");
      search.click("übernehmen");
    });
    fittings.click("cmdCl");
    user.willChoose({"Daten der beiden Linsen in Auftrag übergeben"});
    user.willAnswer("Ja");
    user.willAnswer("Ja");
    fittings.grid("grdAnpassday").rightClick(fittings.grid("grdAnpassday").currentRow());
    // The hand-over waits for this save; the order's row is checked only after the window has
    // closed.
    fittings.click("speichern u. schließen");
  });
  desktop.click("cmdMZ");
  const Row<Cauftrag> order = *session.find<Cauftrag>(Cauftrag::lf_nr == 1000002);
  EXPECT_EQ(order[Cauftrag::re_bez], "Lentica Day sphärisch");
  EXPECT_EQ(order[Cauftrag::li_bez], "Lentica Day sphärisch");
  EXPECT_EQ(order[Cauftrag::clrekurz], "KL");
  EXPECT_EQ(order[Cauftrag::clrebez], "Kontaktlinse");
  // The desktop's own data must show the new lens as well, not just the table; otherwise it would
  // go on with the old values.
  EXPECT_EQ(oDesktop()->getuvalue("cauftrag.re_bez").as<QString>(), "Lentica Day sphärisch");
}

}  // namespace
