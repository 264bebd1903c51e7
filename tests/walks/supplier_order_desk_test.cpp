/*
 * Drives the WALLFAX dialog by its buttons and checks the order lists that go to a supplier by
 * fax, by mail or as a saved PDF, and what sending does to the stored lines. A test adds its rows,
 * scripts the dialog with user.inDialog and then calls DoForm, whose first number is the page to
 * open. Expectations inside the script see the open dialog; those after DoForm read the database,
 * the mail server or the printed text. A line starts with status "O" and becomes "S" once the user
 * answers "Ja" to the question that sending brings up.
 */
#include "core/messages.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/contactlenses/lotnummern.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"
#include "printing/printed.h"
#include "support/mail_server.h"

namespace {

class SupplierOrderDesk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    session.insert(Row<Firmen>{Firmen::kurzname.to("OTOLAB"), Firmen::name1.to("Otolab GmbH"),
                               Firmen::email.to("auftrag@otolab.example"), Firmen::kundennr.to("K-815")});
    // An ear mould's own running number is no customer's order: its hearing-aid order is.
    for (const qint64 order : {7001, 7002}) {
      // Order 7001 gets lf_nr 1 and 7002 gets lf_nr 2, so a test can tell the two numbers apart.
      // Both lines are open and for the right ear alone; bestell is true for 7001 only, which
      // makes it the one that "nur markierte" keeps.
      session.insert(Row<Otofax>{Otofax::lf_nr.to(order - 7000), Otofax::olf_nr.to(order), Otofax::filiale.to(1),
                                 Otofax::lie.to("OTOLAB"), Otofax::kommision.to("Gruber"), Otofax::se_re.to(true),
                                 Otofax::se_bezr.to("Concha Silikon"), Otofax::stk_r.to(1), Otofax::status.to("O"),
                                 Otofax::bestell.to(order == 7001)});
    }
  }
  // Counts across the whole table, whatever the supplier, so the exact numbers expected of it hold
  // only while the sample shop has no sent line with the same word.
  qint64 sentBy(const QString& word) {
    return session.rows<Otofax>(Otofax::status == "S" && Otofax::bestartxt == word).count();
  }
  /// Opens the desk on `page`, faxes its list without marking the lines as ordered, and answers what was printed.
  /// `first` acts on the desk before.
  QString faxed(int page, const std::function<void(Screen)>& first = {}) {
    user.inDialog("WALLFAX", [&](Screen desk) {
      if (first) first(desk);
      // The answer is queued before the click because the question comes up while the click is
      // handled. "Nein" leaves the lines at status "O".
      user.willAnswer("Nein");
      desk.click("cmdFax");
      desk.close();
    });
    DoForm(windows::allfax, {page, "10"});
    return printed();
  }
};

TEST_F(SupplierOrderDesk, MailsTheSuppliersListAndMarksTheLinesWhenAsked) {
  const MailServer server(MailServer::Mode::StartTls);
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  user.inDialog("WALLFAX", [&](Screen desk) {
    EXPECT_THAT(desk.grid("grdOtofax").column("  Offen"), testing::Contains(HasText("Concha Silikon")));
    desk.picture("ear_moulds");
    user.willAnswer("Ja");
    desk.click("cmdEmail");
    desk.close();
  });
  DoForm(windows::allfax, {6, "10"});
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_EQ(server.mails()[0].recipients, QStringList{"auftrag@otolab.example"});
  EXPECT_EQ(server.mails()[0].subject, "Bestellung");
  EXPECT_THAT(server.mails()[0].text, HasText("Bestellung vom "));
  EXPECT_THAT(server.mails()[0].text, HasText("Kd.Nr.: K-815"));
  EXPECT_TRUE(server.mails()[0].files.contains("Otolab.pdf"));
  EXPECT_TRUE(QFile::exists(programPath("Pdf\\Fax\\Otolab.pdf")));
  // Both lines go out, though only 7001 carries the mark: the list is narrowed to marked lines
  // only after "nur markierte" is clicked.
  EXPECT_EQ(sentBy("EMAIL"), 2);
  EXPECT_EQ(session.find<Otofax>(Otofax::olf_nr == 7001)->value(Otofax::bestdat).toDate(), today());
}

TEST_F(SupplierOrderDesk, FaxesOnlyTheMarkedLinesAndKeepsAnExpectedDate) {
  session.rows<Otofax>(Otofax::olf_nr == 7001).update({Otofax::erwdat.to(QDate(2027, 1, 4))});
  user.inDialog("WALLFAX", [&](Screen desk) {
    desk.click("nur markierte");
    // The same list is faxed twice: after "Nein" no line counts as sent, after "Ja" exactly one
    // does, since 7002 is unmarked. Sending also clears bestell on 7001.
    user.willAnswer("Nein");
    desk.click("cmdFax");
    EXPECT_EQ(sentBy("FAX"), 0) << "declined";
    user.willAnswer("Ja");
    desk.click("cmdFax");
    desk.close();
  });
  DoForm(windows::allfax, {6, "10"});
  EXPECT_THAT(printed(), HasText("Otolab GmbH"));
  EXPECT_EQ(sentBy("FAX"), 1);
  const Row<Otofax> faxed = *session.find<Otofax>(Otofax::olf_nr == 7001);
  EXPECT_FALSE(faxed[Otofax::bestell]);
  EXPECT_EQ(faxed[Otofax::erwdat], QDate(2027, 1, 4));
  EXPECT_EQ(session.find<Otofax>(Otofax::olf_nr == 7002)->value(Otofax::status).toText(), "O");
}

TEST_F(SupplierOrderDesk, TheFaxOfAToricContactLensSaysAllThatTheMakerNeeds) {
  // Fills the lens fields that the fax should print. The numbers are stored with a point, as in
  // 8.60, and the fax must show them with a comma, as in 8,60.
  session.insert(Row<Cfax>{Cfax::lf_nr.to(9001),
                           Cfax::filiale.to(1),
                           Cfax::lie.to("OTOLAB"),
                           Cfax::seite.to("R"),
                           Cfax::kommision.to("Moser Lukas"),
                           Cfax::status.to("O"),
                           Cfax::stk.to(2),
                           Cfax::einheit.to("6er"),
                           Cfax::typ.to("Monatslinse"),
                           Cfax::bez.to("Lentica Toric"),
                           Cfax::bas1.to("8.60"),
                           Cfax::bas2.to("8.90"),
                           Cfax::sta.to("-2.50"),
                           Cfax::cyl.to("-0.75"),
                           Cfax::ax.to("180"),
                           Cfax::add.to("+1.50"),
                           Cfax::dur.to("14.20"),
                           Cfax::exc.to("0.5"),
                           Cfax::prisma.to("1.5"),
                           Cfax::priba.to("270"),
                           Cfax::mat.to("Silikon-Hydrogel"),
                           Cfax::farbe.to("blau"),
                           Cfax::cfaxmem.to("Bitte mit Gravur"),
                           Cfax::datum.to(QDate(2026, 3, 12))});
  const QString fax = faxed(3, [&](Screen desk) {
    EXPECT_THAT(desk.grid("grdCfax").column("Artikel"),
                testing::Contains(HasText("Sph\u00a0-2,50 Cyl\u00a0-0,75 Achse\u00a0180°")));
  });
  for (const char* text : {"Lentica Toric", "BC 8,60 / 8,90", "Sph -2,50", "Cyl -0,75", "Achse 180°", "Add +1,50",
                           "Ø 14,20", "Exzentrizität 0,5", "Prisma 1,5 Basis 270", "Material Silikon-Hydrogel",
                           "Farbe blau", "Text Bitte mit Gravur", "12.03.2026"})
    EXPECT_THAT(fax, HasText(text));
  EXPECT_THAT(fax, testing::Not(HasText("-2.50")));
}

TEST_F(SupplierOrderDesk, TheFaxOfAContactLensKeepsEachPowerWithItsCaption) {
  // Names of every length, so that a line of the article column ends at each place of its powers once.
  for (int length = 0; length < 30; ++length) {
    session.insert(Row<Cfax>{Cfax::lf_nr.to(9200 + length), Cfax::filiale.to(1), Cfax::lie.to("OTOLAB"),
                             Cfax::status.to("O"), Cfax::stk.to(1), Cfax::bez.to("Lentica" + QString(2 * length, 'x')),
                             Cfax::bas1.to("8.60"), Cfax::sta.to("-2.50"), Cfax::cyl.to("-0.75"), Cfax::ax.to("180"),
                             Cfax::add.to("+1.50"), Cfax::dur.to("14.20")});
  }
  const QString fax = faxed(3);
  // One match is expected for each of the 30 lines. If the wrap of a column parted a caption from
  // its value, that text would no longer match and the count would drop below 30.
  for (const char* power : {"BC 8,60", "Sph -2,50", "Cyl -0,75", "Achse 180°", "Add +1,50", "Ø 14,20"})
    EXPECT_EQ(fax.count(power), 30) << power;
}

TEST_F(SupplierOrderDesk, TheFaxOfAnEarMouldGivesItsSpecificationAndRemarkForTheSideOrdered) {
  // The left ear has a name, a material and even a piece count of 1, but only se_re is set, so
  // nothing of it may reach the fax. The order line expected first reads order, customer, mould,
  // side, pieces and date.
  session.rows<Otofax>(Otofax::olf_nr == 7001)
      .update({Otofax::otoid_r.to("OTR03261001"), Otofax::se_sysr.to("HdO"), Otofax::se_form_r.to("Concha"),
               Otofax::se_mat_r.to("Silikon"), Otofax::se_farbe_r.to("rot"), Otofax::se_vent_r.to("1.4 mm"),
               Otofax::se_bemr.to("Abdruck liegt bei"), Otofax::se_bezl.to("Kralle Acryl"),
               Otofax::se_mat_l.to("Acryl"), Otofax::stk_l.to(1), Otofax::datum.to(QDate(2026, 3, 12))});
  const QString fax = faxed(6, [&](Screen desk) { desk.click("nur markierte"); });
  for (const char* text : {"7001 Gruber Concha Silikon R 1 12.03.2026", "Rechts Nr. OTR03261001", "System HdO",
                           "Form Concha", "Material", "Farbe rot", "Vent 1,4 mm", "Bemerkung Abdruck liegt bei"})
    EXPECT_THAT(fax, HasText(text));
  EXPECT_THAT(fax, testing::Not(HasText("Acryl"))) << "the left ear is not ordered";
}

TEST_F(SupplierOrderDesk, TheFaxOfAHearingAidNamesOnlyTheEarOrdered) {
  // hg_li orders the left ear alone; the right ear still has a text, "Auris 7 IdO", to prove that
  // a filled field is not enough to be printed.
  session.insert(Row<Hgfax>{Hgfax::lf_nr.to(9101), Hgfax::filiale.to(1), Hgfax::lie.to("OTOLAB"),
                            Hgfax::kommision.to("Gruber"), Hgfax::status.to("O"), Hgfax::hg_li.to(true),
                            Hgfax::txtbez_l.to("Auris 5 HdO"), Hgfax::hg_marke_l.to("Auris"),
                            Hgfax::hg_batt_l.to("312"), Hgfax::txtbez_r.to("Auris 7 IdO")});
  const QString fax = faxed(5);
  EXPECT_THAT(fax, HasText("Links Marke Auris · Batterie 312"));
  EXPECT_THAT(fax, testing::Not(HasText("Auris 7"))) << "the right ear is not ordered";
}

TEST_F(SupplierOrderDesk, TheFaxOfAFrameNamesItsLine) {
  // No row is added here: the expected text comes from the sample shop and changes with its data.
  EXPECT_THAT(faxed(1), HasText("Wachau W 305 Schwarz 54/40-17")) << "the sample's frame of order 100012";
}

TEST_F(SupplierOrderDesk, WithoutAPrinterAListSavedFromTheScreenIsSentAndADeliveredLineIsNotOfferedAgain) {
  user.printers.installed.clear();
  // The status stays "O" while liefern is set, so the list of open lines cannot go by status
  // alone.
  session.rows<Otofax>(Otofax::olf_nr == 7002).update({Otofax::liefern.to(true), Otofax::liefdat.to(today())});
  const QString saved = programPath("Pdf\\Otolab_Fax.pdf");
  user.inDialog("WALLFAX", [&](Screen desk) {
    EXPECT_EQ(desk.grid("grdOtofax").column("  Offen").size(), 1) << "the delivered line is not offered";
    user.willSaveFromTheScreen(saved);
    user.willAnswer("Ja");  // ordered
    desk.click("cmdFax");
    // This brings in the lines that the open list hides, so 7001, sent a moment ago, shows again
    // beside 7002.
    desk.click("bestellt");
    EXPECT_EQ(desk.grid("grdOtofax").column("  Offen").size(), 3)
        << "the sample's, the one sent now, the delivered one";
    desk.close();
  });
  DoForm(windows::allfax, {6, "10"});
  EXPECT_THAT(pdfText(saved), HasText("Concha Silikon"));
  EXPECT_EQ(sentBy("FAX"), 1);
  EXPECT_EQ(session.find<Otofax>(Otofax::olf_nr == 7002)->value(Otofax::status).toText(), "O");
}

TEST_F(SupplierOrderDesk, ShowsOpenCareProductsWithoutTheirDates) {
  session.insert(Row<Hfax>{Hfax::lf_nr.to(8001), Hfax::filiale.to(1), Hfax::lie.to("PFLEGE"),
                           Hfax::artikel.to("Kombilösung 360 ml"), Hfax::stk.to(2), Hfax::status.to("O")});
  session.insert(Row<Hfax>{Hfax::lf_nr.to(8002), Hfax::filiale.to(1), Hfax::lie.to("PFLEGE"),
                           Hfax::artikel.to("Kochsalz"), Hfax::status.to("S"), Hfax::bestdat.to(QDate(2026, 3, 2))});
  user.inDialog("WALLFAX", [&](Screen desk) {
    const QStringList open = desk.grid("grdHfax").column("  Offen");
    ASSERT_EQ(open.size(), 1);
    EXPECT_THAT(open[0], HasText("Kombilösung"));
    EXPECT_THAT(open[0], testing::Not(HasText("bestellt")));
    desk.click("bestellt");
    // value(0) gives an empty text instead of a crash if the list is empty. The sent product now
    // stands first, with its bestdat of 2 March 2026 shown.
    EXPECT_THAT(desk.grid("grdHfax").column("  Offen").value(0), HasText("bestellt 02.03.2026"));
    desk.close();
  });
  DoForm(windows::allfax, {2, "8"});
}

TEST_F(SupplierOrderDesk, TheReceiptsLeftLotBoxChoosesALotOfTheLeftEye) {
  user.inDialog("WALLFAX", [&](Screen window) {
    const Screen desk = window.within("pgOtofax");
    EXPECT_EQ(desk.text("lbllf_nr"), "7001");
    // The script for the inner dialog must be in place before the double-click that opens it.
    user.inDialog("lotnummern", [&](Screen batches) {
      for (const char* lot : {"L1", "L2"}) batches.type("txtLot", lot, Qt::Key_Return);
      batches.grid("grdLot").doubleClick("L2");
    });
    desk.doubleClick("txtlotnummern2");
    EXPECT_EQ(desk.text("txtlotnummern2"), "L2 +2");
    window.close();
  });
  DoForm(windows::allfax, {6, "10"});
  // Both typed lots are stored, not just the chosen L2, and under the customer's order 7001, not
  // under the ear mould's own lf_nr 1.
  EXPECT_EQ(session.rows<Lotnummern>(Lotnummern::lf_nr == 7001 && Lotnummern::seite == "LI").count(), 2);
}

}  // namespace
