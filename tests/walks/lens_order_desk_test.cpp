/*
 * Runs the lens order desk (dfufax) through the channels by which open lines reach a maker: fax
 * list, HTTP exchange, mail, order files and makers' own programs. A line's stamp, status S, and
 * its hand-over belong together. An electronic run marks its lines with ordernow and begins an
 * outbox job, sends, then stamps; when it is unknown whether the maker has the order, marks and
 * job stay and the user is asked. Order files wait under a pending name until the stamp is
 * committed. Child processes that get killed and hooks on the connection's commits produce the
 * failures.
 */
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include "core/files.h"
#include "core/ini_file.h"
#include "core/messages.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "data/committed_files/committed_files.h"
#include "data/engine/connection.h"
#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/outbox/as_stored.h"
#include "data/tables/common/outbox.h"
#include "data/tables/suppliers/bestell.h"
#include "data/tables/suppliers/firmen.h"
#include "data/tables/suppliers/lief_gl.h"
#include "data/tables/suppliers/ordered_lens_fields.h"
#include "driver/giving_up_waits.h"
#include "driver/window_test.h"
#include "formats/dbase/dbase_file.h"
#include "frame/application.h"
#include "frame/contracts/frame.h"
#include "frame/contracts/suppliers.h"
#include "platform/opener.h"
#include "platform/waiting.h"
#include "printing/printed.h"
#include "suppliers/desk/rules/maker_orders.h"
#include "suppliers/desk/rules/order_files.h"
#include "support/folders.h"
#include "support/independent_readers.h"
#include "support/mail_server.h"
#include "support/web_server.h"
#include "walks/workstation_processes.h"

namespace {

using B = Bestell;

class LensOrderDesk : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    session.insert(Row<B>{B::lf_nr.to(100020), B::kd_nr.to(100001), B::filiale.to(1), B::brille.to(1),
                          B::kommtext.to("Huber Franz"), B::rlieferant.to("ALPENGLAS"), B::llieferant.to("ALPENGLAS"),
                          B::rglascode.to("ALP160"), B::rglasbez.to("Alpin 1.6"), B::rglas.to(true), B::bestart.to(1),
                          B::bestartxt.to("DFÜ"),
                          B::formdaten.to("   3    100000    100000    900000    200000    500000    900000")});
    session.insert(Row<B>{B::lf_nr.to(100021), B::filiale.to(2), B::rlieferant.to("ALPENGLAS"), B::bestart.to(1)});
  }
  Row<B> line() { return *session.find<B>(B::lf_nr == 100020); }
  /// The fax list of Alpenglas's lines, printed without stamping them.
  Printout faxList() {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Alpenglas");
      desk.page("FAX");
      // The first answer prints the list, the second declines to mark its lines as ordered; the
      // answers are used up in this order.
      user.willAnswer("Drucken");
      user.willAnswer("Nein");
      desk.click("cmdFax");
      desk.close();
    });
    DoForm(windows::dfufax);
    // The list is the last job the printers received.
    return user.printers.jobs.back();
  }
};

TEST_F(LensOrderDesk, MovesAMarkedLineToTheFaxListAndOrdersItThere) {
  user.inDialog("dfufax", [&](Screen desk) {
    const GridDriver lines = desk.grid("grdBestell");
    EXPECT_EQ(lines.column("Auftrag"), QStringList{"100020"}) << "the other branch's line is not listed";
    EXPECT_THAT(desk.text("lblAnzBest"), HasText("Bestellungen: 1"));
    EXPECT_TRUE(desk.isVisible("shpMain"));
    desk.page("Alpenglas");
    desk.picture("lens_order_desk");

    // Marking a line changes the count text from open to marked lines, and the menu pick then
    // moves the marked ones to the fax list.
    lines.choose("100020").click("Markiert");
    EXPECT_THAT(desk.text("lblAnzBest"), HasText("markierten Bestellungen: 1"));
    user.willChoose({"in die Fax-Bestellung aufnehmen ?"});
    desk.click("Markierte Positionen");
    EXPECT_EQ(user.told(), QString("1 ") + FAXIN_LOC);
    // Moving a line changes bestart from 1 to 2 but does not order it.
    EXPECT_EQ(line()[B::bestart], 2);
    EXPECT_FALSE(line()[B::bestell]);

    desk.page("FAX");
    EXPECT_THAT(lines.column("Auftrag"), testing::Contains("100020"));
    user.willAnswer("Drucken");
    user.willAnswer("Ja");
    desk.click("cmdFax");
    const QString fax = printed();
    for (const char* text : {"Huber Franz", "Alpenglas Brillenlinsen GmbH", "A-6060 Hall in Tirol",
                             "Fax 05223 55510-20", "Kastanienplatz 5", "Tel. 0732 555010-0"})
      EXPECT_THAT(fax, HasText(text));
    // Ja to the second question stamps the printed lines. The message counts three, because the
    // list holds lines of the sample shop besides the one moved here.
    EXPECT_EQ(line()[B::status], "S");
    EXPECT_EQ(line()[B::bestart], 2);
    EXPECT_EQ(line()[B::bestartxt], "FAX");
    EXPECT_EQ(line()[B::bestdat], today());
    EXPECT_THAT(user.told(), HasText("3 Position(en) als bestellt eingetragen."));
    EXPECT_EQ(user.lastMood(), User::Mood::Warning) << "the desk gives its counts with the exclamation";
    desk.close();
  });
  DoForm(windows::dfufax);
}

TEST_F(LensOrderDesk, TheFaxSaysForEachOrderedLensAllThatTheMakerNeeds) {
  // Decimals are parsed from text, which keeps them exact; value() fails on a text that is no
  // number.
  const auto dioptres = [](const char* text) { return Decimal::parse(QString(text)).value(); };
  session.rows<B>(B::lf_nr == 100020)
      .update({B::bestart.to(2),
               B::rsphaere.to(dioptres("-2.5")),
               B::rzylinder.to(dioptres("-0.75")),
               B::rachse.to(175),
               B::raddition.to(dioptres("2")),
               B::rdurchm.to("70/65"),
               B::rzu1.to("HCX"),
               B::rzu1bez.to("Superentspiegelung HCX"),
               B::rp1_code.to("P"),
               B::rp1_wert.to(dioptres("1.5")),
               B::rp1_achse.to(90),
               B::rfarbcode.to("BR"),
               B::rfarbzusat.to("Braun 80%"),
               B::wufar.to("wie Muster"),
               B::pdr.to(dioptres("31.5")),
               B::ehr.to(dioptres("22")),
               B::rzu7bez.to("Bitte Kante polieren, Fassung liegt bei"),
               B::lglas.to(false),
               B::lglascode.to("ALP150"),
               B::lglasbez.to("Alpin 1.5")});
  // The left lens has a code and a name but lglas is false, so the flag and not the filled fields
  // decides whether a lens is printed.
  const QString fax = faxList().text;
  for (const char* text : {"Auftrag 100020/1", "Huber Franz", "ALP160 Alpin 1.6", "70/65", "-2,50", "-0,75", "175°",
                           "+2,00", "Prisma 1: 1,50 cm/m Basis 90°", "Entspiegelung: Superentspiegelung HCX (HCX)",
                           "Tönung: BR Braun 80%", "Wunschfarbe: wie Muster", "PD: 31,50 mm",
                           "Einschleifhöhe: 22,00 mm", "Text: Bitte Kante polieren, Fassung liegt bei"})
    EXPECT_THAT(fax, HasText(text));
  EXPECT_THAT(fax, testing::Not(HasText("Alpin 1.5"))) << "the left lens is not ordered";
  // This also matches the end of 10,00 or 20,00, so the values given to the line above must not
  // end in a zero before the decimals.
  EXPECT_THAT(fax, testing::Not(HasText("0,00"))) << "no row of zeros";
}

// The prism code chooses the wording and unit: P prints a prism in cm/m, D a decentration in mm.
// The left lens has values that differ from the right ones, so that mixed-up sides would show.
TEST_F(LensOrderDesk, TheFaxOfAnIndividualLensGivesTheFrameAndEachSidesMeasuresAndADecentrationInMillimetres) {
  const auto number = [](const char* text) { return Decimal::parse(QString(text)).value(); };
  session.rows<B>(B::lf_nr == 100020)
      .update({B::bestart.to(2),
               B::lglas.to(true),
               B::lglascode.to("ALP150"),
               B::lglasbez.to("Alpin 1.5"),
               B::rsphaere.to(number("1")),
               B::lsphaere.to(number("1.25")),
               B::rp1_code.to("P"),
               B::rp1_wert.to(number("1")),
               B::rp1_achse.to(270),
               B::lp1_code.to("D"),
               B::lp1_wert.to(number("1.5")),
               B::lp1_achse.to(90),
               B::fsgbreite.to(52),
               B::fsghohe.to(38),
               B::fsgazg.to(18),
               B::hsa.to(12),
               B::fsgink.to(7),
               B::fsgsbw.to(5),
               B::rprogres.to(16),
               B::rinset.to(number("2.5")),
               B::rlesedist.to(40),
               B::rinitial.to("FH"),
               B::linset.to(number("2.3")),
               B::lprogres.to(number("14.5"))});
  const QString fax = faxList().text;
  for (const char* text :
       {"Fassungsparameter: Scheibenbreite 52,00 mm · Scheibenhöhe 38,00 mm · AzG 18,00 mm · HSA 12,00 mm · "
        "INK 7,00° · SBW 5,00°",
        "Prisma 1: 1,00 cm/m Basis 270°", "Dezentration 1: 1,50 mm Basis 90°", "Progressionslänge: 16,00 mm",
        "Inset: 2,50 mm", "Leseabstand: 40,00 cm", "Gravur: FH", "Progressionslänge: 14,50 mm", "Inset: 2,30 mm"})
    EXPECT_THAT(fax, HasText(text));
  // The left side reads the decentration and its own measures, and none of the right's.
  const QString left = fax.section("ALP150 Alpin 1.5", 1);
  // The text begins behind the first mention of the left lens and runs to the end of the list, so
  // it would include any order printed after it.
  EXPECT_THAT(left, testing::AllOf(HasText("Dezentration 1"), testing::Not(HasText("Prisma 1")),
                                   testing::Not(HasText("Gravur")), testing::Not(HasText("Leseabstand"))));
}

TEST_F(LensOrderDesk, TheFaxKeepsEachPairWithItsFrameOnOnePage) {
  const auto number = [](const char* text) { return Decimal::parse(QString(text)).value(); };
  // Six pairs with every value a lens can have.
  constexpr qint64 first = 100030, last = 100035;
  // Six orders, 100030 to 100035, each with its own customer text and lens names, so that a page
  // shows which pairs it holds.
  for (qint64 order = first; order <= last; ++order) {
    Row<B> line{B::lf_nr.to(order),
                B::filiale.to(1),
                B::brille.to(1),
                B::kommtext.to(QString("Kunde %1").arg(order)),
                B::bestart.to(2),
                B::rlieferant.to("ALPENGLAS"),
                B::rsphaere.to(number("-1")),
                B::fsgbreite.to(52),
                B::fsghohe.to(38),
                B::fsgazg.to(18),
                B::hsa.to(12),
                B::fsgink.to(7),
                B::fsgsbw.to(5),
                B::basis.to(4)};
    for (const Side side : bothSides) {
      // The fields of either side are reached through one table, so both lenses are filled by the
      // same statement.
      const OrderedLensFields& lens = orderedLensFields(side);
      // The closing text, Ende 100030R for the first right lens, is unique, so finding it on the
      // lens's page shows that the lens was not split.
      const QString end = QString("Ende %1%2").arg(order).arg(sideLetter(side));
      line.assign({lens.isOrdered.to(true), lens.code.to("ALP160"),
                   lens.name.to(QString("Glas %1%2").arg(order).arg(sideLetter(side))), lens.prismCode.to("P"),
                   lens.horizontalPrism.to(1), lens.verticalPrism.to(2), lens.colourCode.to("BR"),
                   lens.colourText.to("wie Muster"), lens.pd.to(32), lens.fittingHeight.to(22),
                   lens.edgeThickness.to(2), lens.centreThickness.to(3), lens.faxText.to(end)});
      // Each extra slot is filled to make the lens block tall, which is the hard case for keeping
      // it on one page.
      for (const ExtraSlot slot : extraSlots) line.assign({lens.extra(slot).name.to("Zusatz")});
    }
    line.assign({B::rinset.to(number("2.5")), B::linset.to(number("2.3")), B::rprogres.to(16), B::lprogres.to(16),
                 B::rlesedist.to(40), B::llesedist.to(40), B::rinitial.to("FH"), B::linitial.to("FH")});
    session.insert(line);
  }
  const Printout fax = faxList();
  // The sample's lines on the first page, then mostly two pairs to a page, where a lens took a page of its own.
  EXPECT_LE(fax.pages.size(), 5u);
  const QString frame = "Fassungsparameter: Scheibenbreite 52,00 mm";
  for (qint64 order = first; order <= last; ++order) {
    const QString right = QString("Glas %1R").arg(order), left = QString("Glas %1L").arg(order);
    for (const QString& page : fax.pages) {
      // Both names are on the page or neither is.
      EXPECT_EQ(page.contains(right), page.contains(left)) << "a pair stays together\n" << page;
      for (const QString& lens : {right, left}) {
        if (!page.contains(lens)) continue;
        // Cuts Glas 100030R at the blank and builds Ende 100030R from the rest.
        const QString end = "Ende " + lens.section(' ', 1);
        EXPECT_EQ(fax.text.count(lens), 1) << lens;
        EXPECT_TRUE(page.contains(end)) << "a lens stays whole\n" << page;
        // Each lens names its order below its side, and its order with the frame stands above it on its page.
        const QRegularExpression named(lens + "[^\n]*\n" + QString::number(order) + "/1 ");
        // The pattern takes the rest of the lens's own line and then a line that begins with the
        // order's number, /1 and a blank.
        EXPECT_TRUE(page.contains(named)) << page;
        // section() splits the page at the lens's name: the order's heading has to stand before
        // it, and the frame's data behind that heading.
        EXPECT_TRUE(page.section(lens, 0, 0).contains(QString("Auftrag %1/1").arg(order))) << page;
        EXPECT_TRUE(page.section(QString("Auftrag %1/1").arg(order), 1).contains(frame)) << page;
      }
    }
  }
}

TEST_F(LensOrderDesk, WithoutAPrinterAFaxListSavedFromTheScreenOrdersAndADeliveredLineIsNotOfferedAgain) {
  user.printers.installed.clear();
  session.rows<B>(B::lf_nr == 100020).update({B::bestart.to(2)});
  session.rows<B>(B::lf_nr == 100012).update({B::liefern.to(true), B::liefdat.to(today())});
  const QString saved = programPath("Pdf\\Fax\\Alpenglas.pdf");
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Alpenglas");
    desk.page("FAX");
    const QStringList listed = desk.grid("grdBestell").column("Auftrag");
    EXPECT_THAT(listed, testing::Contains("100020"));
    EXPECT_THAT(listed, testing::Not(testing::Contains("100012"))) << "its goods came";
    // Without a printer the list goes to the screen, and saving it from there counts as having it.
    // Only then does the question whether the lines are ordered come, so the three answers must
    // stand in this order.
    user.willAnswer("Drucken");
    user.willSaveFromTheScreen(saved);
    user.willAnswer("Ja");  // ordered
    desk.click("cmdFax");
    EXPECT_EQ(line()[B::status], "S");
    EXPECT_EQ(line()[B::bestartxt], "FAX");
    desk.page("Geliefert");
    EXPECT_THAT(desk.grid("grdBestell").column("Auftrag"), testing::Contains("100012"));
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_THAT(pdfText(saved), HasText("Huber Franz"));
  EXPECT_EQ(session.find<B>(B::lf_nr == 100012)->value(B::status).toText(), "O");
}

TEST_F(LensOrderDesk, APreviewedListOrdersNothingAndTheTraceSaysWhatWasDone) {
  oSettings.DoCoverage = 1;
  session.rows<B>(B::lf_nr == 100020).update({B::bestart.to(2)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Alpenglas");
    desk.page("FAX");
    // Showing the list raises no question about ordering, so no further answer is registered.
    user.willAnswer("Anzeigen");
    desk.click("cmdFax");
    EXPECT_EQ(line()[B::status], "O");
    // Without the PDF program no list can be made, and the mail must then stop before it stamps
    // anything.
    oSettings.PdfExeFile.clear();
    desk.click("cmdEmail");
    EXPECT_THAT(user.told(), HasText("konnte nicht als PDF erstellt werden"));
    EXPECT_EQ(line()[B::status], "O") << "no list, no mail, no order";
    desk.close();
  });
  DoForm(windows::dfufax);
  const QString trace = QString::fromUtf8(readFile(workstationPath("logs\\coverage_dfufax.log")));
  EXPECT_THAT(trace, HasText("cmdFax"));
  EXPECT_THAT(trace, HasText("Bestellungen geschlossen"));
}

TEST_F(LensOrderDesk, HandsTheCurrentLineToWinGlobe) {
  QTemporaryDir folder;
  oSettings.store(&Settings::DeliverGlassPath, folder.path() + "/");
  oSettings.DeliverGlassPath.clear();  // the desk reads the folder anew when it opens
  // The receiving program's table has to exist with its columns; the hand-over appends a record to
  // it and takes the number 7 from the ini file below, leaving 8 for the next.
  DbaseTable({{"auftnr", DbaseType::Numeric, 8}, {"kommtext", DbaseType::Character, 30}})
      .save(Folder::made(folder.path()), "auftragwg.dbf");
  iniFileAt(folder.path() + "/winglobe.ini").write("MAIN", "Auftragsnr", "7");
  user.inDialog("dfufax", [&](Screen desk) {
    desk.click("Winglobe");
    EXPECT_FALSE(desk.isEnabled("Winglobe")) << "the line handed over leaves the open list";
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_EQ(dbaseLines(folder.path() + "/auftragwg.dbf"), (QStringList{"AUFTNR|KOMMTEXT", "7|Huber Franz"}));
  EXPECT_EQ(iniFileAt(folder.path() + "/winglobe.ini").value("MAIN", "Auftragsnr"), "8");
  EXPECT_EQ(line()[B::status], "S");
}

/// Two open lines of AO, which takes its orders through the exchange and accepts them.
class B2BOrder : public LensOrderDesk {
 protected:
  void SetUp() override {
    LensOrderDesk::SetUp();
    // The answer confirms 1000301, which is order 100030 followed by its pair number 1.
    maker.answer("/order",
                 "<?xml version=\"1.0\"?>\n<!-- answer -->\n<response><confirmations><c><r>1000301</r>"
                 "<id>AO-77</id><s>ACCEPTED</s></c></confirmations></response>");
    oSettings.AOPath = folder.path() + "/";
    oSettings.B2BAddressAO = maker.address() + "/order";
    session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                               LiefGl::orderid.to("41")});
    for (const qint64 order : {100030, 100031}) {
      // Order 100030 gets -1.25 and 100031 the zero of a default Decimal, so the desk has a lens
      // of zero dioptres to ask about.
      session.insert(Row<B>{B::lf_nr.to(order), B::filiale.to(1), B::brille.to(1), B::kommtext.to("Gruber Anna"),
                            B::rlieferant.to("AO"), B::rglas.to(true), B::rglascode.to("AO150"), B::bestart.to(1),
                            B::rsphaere.to(order == 100030 ? Decimal::parse(u"-1.25").value() : Decimal())});
    }
  }
  /// Answers what the user was told.
  QString order() {
    // Sends the maker's lines and confirms the question about zero dioptres. The messages are read
    // while the desk is still open.
    QString told;
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Ao");
      desk.picture("electronic_order");
      user.willAnswer("Ja");  // Null-dpt
      desk.click("B2B-AO");
      told = user.told();
      desk.close();
    });
    DoForm(windows::dfufax);
    return told;
  }
  // Counts the maker's lines that carry the stamp; 0 or 2 in these tests.
  qint64 stamped() { return session.rows<B>(B::rlieferant == "AO" && B::status == "S").count(); }

  QTemporaryDir folder;
  WebServer maker;
};

TEST_F(B2BOrder, OrdersTheMakersLinesThroughTheB2BExchange) {
  // An answer left by an earlier run lies in the folder, to see that it is moved to sent and not
  // taken for the new one.
  writeFileWhole(folder.path() + "/response.xml", "<old/>");
  EXPECT_THAT(order(), HasText(" Null-dpt bei Gruber Anna"));
  EXPECT_THAT(printed(), HasText("AO-77"));
  ASSERT_EQ(maker.requests().size(), 1);
  EXPECT_THAT(QString::fromUtf8(maker.requests().front().body), HasText("<lensCode>AO150</lensCode>"));
  // The whole run is stamped, although the answer confirms one of the two pairs by name.
  EXPECT_EQ(stamped(), 2);
  EXPECT_EQ(session.find<LiefGl>(LiefGl::lieferant == "AO")->value(LiefGl::orderid).toText(), "42");
  const QStringList archived = QDir(folder.path() + "/sent").entryList(QDir::Files);
  EXPECT_EQ(archived.filter("response_old").size(), 1) << "the earlier answer is kept apart";
  EXPECT_EQ(archived.filter(QRegularExpression("^data_")).size(), 1);
  EXPECT_FALSE(QFile::exists(folder.path() + "/response.xml"));
}

// The maker's password goes over HTTPS only: to an order address with plain http:// nothing goes out, the user is told
// which setting to mend, and the lines stay open.
TEST_F(B2BOrder, APasswordToAPlainHttpAddressIsRefusedNamingTheSetting) {
  // The other tests can send to this same plain address because their access has no password.
  session.rows<LiefGl>(LiefGl::lieferant == "AO").update({LiefGl::liefpass.to(seal("geheim"))});
  const QString told = order();
  EXPECT_THAT(told, HasText("Die Anmeldung geht nicht unverschlüsselt hinaus"));
  EXPECT_THAT(told, HasText("Die Einstellung „Bestellserver: AO“ (B2BAddressAO) nennt eine Adresse mit http://"));
  EXPECT_THAT(told, testing::Not(HasText("geheim")));
  takeErrorLog();
  EXPECT_EQ(maker.requests().size(), 0);
  EXPECT_EQ(stamped(), 0);
}

// The line to the database breaks with the stamp, after the order went out: the user is told that it went out and
// which orders to mark, never to order again.
TEST_F(B2BOrder, AStampThatFailsAfterTheSendingNamesTheOrdersToMark) {
  Connection& connection = Database::current().connection();
  bool stamping = false;
  int broken = 0;
  // The stamp is recognised by its UPDATE naming bestartxt; from that statement on the next commit
  // is the one to break.
  connection.listenToStatements([&](const QString& statement) {
    stamping = stamping || (statement.startsWith("UPDATE") && statement.contains("bestartxt"));
  });
  connection.breakInAtCommit([&](Connection::CommitMoment moment) {
    // The counter is raised only when the other two conditions hold: the first commit after the
    // stamp's UPDATE breaks, and later ones go through.
    return moment == Connection::CommitMoment::Sending && stamping && ++broken == 1;
  });
  const QString told = order();
  // Both hooks refer to locals of this test, so they are removed before it ends.
  connection.breakInAtCommit({});
  connection.listenToStatements({});
  // Proves that the break took place; otherwise the checks below would be about an ordinary run.
  EXPECT_GT(broken, 0);
  EXPECT_THAT(told, testing::AllOf(HasText("an den Hersteller übermittelt"), HasText("100030, 100031"),
                                   HasText("Bestellnummer 41 ist nicht weitergezählt"),
                                   testing::Not(HasText("versuchen Sie es erneut"))));
  takeErrorLog();
  EXPECT_EQ(maker.requests().size(), 1);
  EXPECT_EQ(stamped(), 0);
  EXPECT_EQ(session.find<LiefGl>(LiefGl::lieferant == "AO")->value(LiefGl::orderid).toText(), "41")
      << "the order id is counted with the stamp";
}

// A sending that gets no answer leaves open whether AO has the order: the lines stay with their run until the user
// says, and the next run asks about them by name before it sends them again.
TEST_F(B2BOrder, ASendingWithoutAnAnswerIsAskedAboutBeforeItsLinesGoAgain) {
  // Opens the desk, lets the caller register answers once the maker's page is shown, and orders.
  // The answers are needed in the order in which the desk asks.
  const auto run = [&](const std::function<void()>& answers) {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Ao");
      answers();
      desk.click("B2B-AO");
      desk.close();
    });
    DoForm(windows::dfufax);
  };
  const QString address = oSettings.B2BAddressAO;
  // Nothing answers at this address, so the run ends without knowing whether the order arrived;
  // the second answer leaves that question open.
  oSettings.B2BAddressAO = "http://127.0.0.1:1/order";
  run([&] {
    user.willAnswer("Ja");  // Null-dpt
    user.willAnswer("Abbrechen");
  });
  EXPECT_THAT(user.told(), HasText("ohne dass bekannt ist, ob sie angekommen ist"));
  // The lines stay marked and the job stays begun, which is what the next run uses to ask about
  // them.
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 2);
  EXPECT_EQ(stamped(), 0);
  EXPECT_EQ(outbox::jobsOf(session, suppliers::makerOrderKind, "PC1").size(), 1u) << "the run's job stays begun";

  oSettings.B2BAddressAO = address;
  run([&] {
    // Nein frees the two lines, so the same run takes them up again and comes to the question
    // about zero dioptres.
    user.willAnswer("Nein");  // AO does not have them
    user.willAnswer("Ja");  // Null-dpt
  });
  EXPECT_THAT(user.told(), HasText("Aufträge 100030, 100031 erhalten?"));
  ASSERT_EQ(maker.requests().size(), 1);
  EXPECT_EQ(stamped(), 2);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
  EXPECT_EQ(outbox::jobsOf(session, suppliers::makerOrderKind, "PC1").size(), 0u) << "both runs are settled";

  // Lines that another workstation's run has marked are asked about with its name, and stay with it.
  session.insert(Row<B>{B::lf_nr.to(100032), B::filiale.to(1), B::brille.to(1), B::rlieferant.to("AO"),
                        B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1), B::ordernow.to(true),
                        B::orderedby.to("PC2")});
  // The one line left belongs to the other workstation's run; leaving the question open keeps it
  // there, and so this run has nothing to send.
  run([&] { user.willAnswer("Abbrechen"); });
  EXPECT_THAT(user.told(), testing::AllOf(HasText("Der Arbeitsplatz PC2"), HasText("Aufträge 100032 erhalten?"),
                                          HasText("keine Daten zum Versenden")));
  EXPECT_EQ(maker.requests().size(), 1);
  EXPECT_EQ(session.find<B>(B::lf_nr == 100032)->value(B::orderedby).toText(), "PC2");
}

// AO's exchange takes the order and then trickles its answer without end: the desk's wait window says whom the run
// waits for and since when, and giving it up leaves the run in doubt, asked about by name at once, its lines held for
// it.
TEST_F(B2BOrder, AWaitForAnExchangeThatFallsSilentIsShownAndGivenUp) {
  // The header promises 2000 bytes, so the client goes on reading while the answer trickles in.
  maker.trickle("/order", "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n");
  // The bound lies above the 4000 milliseconds checked below, so a wait that ran out by itself
  // would fail that check.
  const QScopedValueRollback<int> bound(oSettings.ReceiverTimeout, 5);
  // Once AO has the whole order.
  const GivingUpWaits clerk([&](qsizetype givenUp) { return maker.requests().size() > givenUp; });
  QElapsedTimer waited;
  waited.start();
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Ao");
    // Two answers: the one about zero dioptres before sending, then, after the wait is given up,
    // the one whether the maker has the order.
    user.willAnswer("Ja");  // Null-dpt
    user.willAnswer("Abbrechen");
    desk.click("B2B-AO");
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_LT(waited.elapsed(), 4000) << "given up, not waited out";
  EXPECT_THAT(clerk.said.join('\n'), HasText("Warten auf Server 127.0.0.1 seit " + now().toString("HH:mm:ss")));
  EXPECT_THAT(user.told(), HasText("ohne dass bekannt ist, ob sie angekommen ist"));
  takeErrorLog();
  EXPECT_EQ(maker.requests().size(), 1);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 2) << "they stay with the run";
  EXPECT_EQ(stamped(), 0);
}

/// Two open lines of AO, orders 100030 and 100031, and AO's access with its order id 41, for runs at the rules.
class MakerOrderRun : public LensOrderDesk {
 protected:
  void SetUp() override {
    LensOrderDesk::SetUp();
    oSettings.AOPath = folder.path() + "/";
    // Kept in the fixture, since the rules take the access row itself and orderId() finds it again
    // by its record number.
    access = session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1), LiefGl::orderid.to("41")});
    for (const qint64 order : {100030, 100031}) {
      session.insert(Row<B>{B::lf_nr.to(order), B::brille.to(1), B::filiale.to(1), B::bestart.to(1),
                            B::rlieferant.to("AO"), B::rglas.to(true)});
    }
  }
  // Builds the selection that the rules work on directly, without a desk window.
  static Condition scope() { return suppliers::electronicScope(B::lf_nr > 0, 1, suppliers::MarkScope::All, "AO"); }
  // Answers each question with the same number and notes the questions and, with the prefix told:,
  // the notices in one list. The list is held by reference and must outlive the returned user.
  static outbox::User answering(QStringList& asked, int answer) {
    return {[&asked, answer](const QString& question, const QStringList&) {
              asked << question;
              return answer;
            },
            [&asked](const QString& told) { asked << "told: " + told; }};
  }
  qint64 count(const Condition& lines) const { return session.rows<B>(B::rlieferant == "AO" && lines).count(); }
  QString orderId() const { return session.findRecno<LiefGl>(access.recno())->value(LiefGl::orderid).toText(); }
  size_t jobs() const { return outbox::jobsOf(session, suppliers::makerOrderKind, "PC1").size(); }

  QTemporaryDir folder;
  Row<LiefGl> access;
};

// A run killed before each of its statements in turn, from the marking of its lines to the settling of its job once
// the maker has the order: its lines are free (nothing went), stamped with the order id counted once (it settled), or
// marked with its job begun, and the next run asks about those by name ("Ja": AO has them) before anything goes again.
TEST_F(MakerOrderRun, KilledBeforeAnyStatementItLeavesItsLinesFreeStampedOrAskedAboutByName) {
  // Each pass kills the child one statement later than the pass before. The loop ends with the
  // first pass in which the child gets through alive, so the number of statements need not be
  // known; the limit at the end stops a loop that does not get there.
  for (int statement = 1;; ++statement) {
    SCOPED_TRACE(statement);
    // Each pass starts from open, unmarked lines and order id 41, because the pass before may have
    // stamped or counted them.
    session.rows<B>(B::rlieferant == "AO")
        .update({B::status.to("O"), B::ordernow.to(false), B::orderedby.to(QString())});
    session.rows<LiefGl>().update({LiefGl::orderid.to("41")});
    // fork() copies only the calling thread, so a lock held by another thread would stay locked in
    // the child.
    ASSERT_TRUE(walks::endOtherThreads());
    const pid_t child = fork();
    if (child == 0) {
      // The child opens a connection of its own, as an inherited one would be shared with the
      // parent.
      const auto own = openShopDatabase();
      int sent = 0;
      own->connection().listenToStatements([&](const QString&) {
        // Counts from 1: in the first pass the process dies at its first statement. SIGKILL leaves
        // no chance to roll back or clean up.
        if (++sent >= statement) raise(SIGKILL);
      });
      // AO's exchange, which takes every order, serves this process alone.
      WebServer maker;
      maker.answer("/order", "<?xml version=\"1.0\"?><response/>");
      oSettings.B2BAddressAO = maker.address() + "/order";
      Session run{*own};
      QStringList asked;
      // Marks the lines and begins the job, then sends and settles it; the statement that is hit
      // may lie in either part.
      if (const auto job = suppliers::beginMakerOrder(run, scope() && B::ordernow == false, "AO", access,
                                                      suppliers::OrderId::Counted))
        (void)outbox::finish(run, std::vector{job->job}, {.user = answering(asked, 3)});
      // _exit() skips the destructors and exit handlers copied from the parent, which would
      // otherwise tear down what the parent still uses.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const bool killed = WIFSIGNALED(status);
    const qint64 marked = count(B::ordernow == true);
    const qint64 stamped = count(B::status == "S");
    // Both lines are marked or stamped together, so a single one would be a torn state.
    EXPECT_TRUE(marked == 0 || marked == 2) << marked;
    EXPECT_TRUE(stamped == 0 || stamped == 2) << stamped;
    EXPECT_EQ(jobs(), marked == 2 ? 1u : 0u) << "the marks and the job are stored together";
    EXPECT_EQ(orderId(), stamped == 2 ? "42" : "41") << "counted with the stamp";

    QStringList asked;
    // This is what the next run does first. The answer 1 says that the maker has the order, which
    // settles the job: two marked lines become two stamped ones, and 41 becomes 42.
    suppliers::askAboutEarlierOrders(session, scope(), "AO", answering(asked, 1));
    if (marked == 2) {
      ASSERT_EQ(asked.size(), 1);
      EXPECT_THAT(asked[0], testing::AllOf(HasText("Eine frühere Bestellung an AO an diesem Arbeitsplatz"),
                                           HasText("Hat AO die Positionen der Aufträge 100030, 100031 erhalten?")));
    } else {
      EXPECT_EQ(asked, QStringList()) << "nothing may have gone unsettled";
    }
    // A run killed before its marks were stored ends at 0 stamped lines with id 41; one killed
    // after them, or one that finished, ends at 2 with id 42.
    EXPECT_EQ(count(B::status == "S"), marked == 2 || stamped == 2 ? 2 : 0);
    EXPECT_EQ(orderId(), marked == 2 || stamped == 2 ? "42" : "41");
    EXPECT_EQ(count(B::ordernow == true), 0);
    EXPECT_EQ(jobs(), 0u);
    if (!killed) break;
    ASSERT_LT(statement, 100);
  }
}

/// Three workstations of a shop, none open in the test, and eight open lines of AO with its access, order id 41; each
/// workstation has AO's exchange, which takes every order, and its folder of its own.
class MakerOrderRace : public testing::TestWithParam<TestShop::Storage> {
 protected:
  MakerOrderRace() {
    {
      // The session ends with this block, before the shop is closed.
      Session session;
      session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1), LiefGl::orderid.to("41")});
      for (qint64 order = 1; order <= lines; ++order) {
        session.insert(Row<B>{B::lf_nr.to(order), B::brille.to(1), B::filiale.to(1), B::bestart.to(1),
                              B::rlieferant.to("AO"), B::rglas.to(true)});
      }
    }
    // The shop is closed before the workstations start, so that each opens it by itself. PC3 is
    // installed in addition, and each of the three gets its own folder.
    closeShop();
    Installer(shop.path()).addWorkstation(sourcePath("delivery"), "PC3");
    for (int number = 1; number <= 3; ++number) QDir().mkpath(folder.path() + QString("/PC%1").arg(number));
  }

  static constexpr qint64 lines = 8;
  TestShop shop{TestShop::Empty, GetParam()};
  QTemporaryDir folder;
};

// Runs the race against both kinds of storage; the generator gives the cases readable names.
INSTANTIATE_TEST_SUITE_P(, MakerOrderRace, testing::Values(TestShop::Container, TestShop::Server),
                         [](const auto& info) { return info.param == TestShop::Server ? "Server" : "Container"; });

// Three desks order the same lines at once, each line by a run of its own, and each first says "Ja" of the runs of the
// others that it meets, which may be settling themselves just then: every line is marked by one run, stamped once, and
// the order id is counted up once for each run, whoever settled it.
TEST_P(MakerOrderRace, ThreeDesksOrderingTheSameLinesMarkAndSettleEachRunOnce) {
  // Each workstation gives ready when it is set up and then waits for start, so that the ordering
  // loops begin close together.
  const walks::Signal ready, start;
  std::vector<walks::Workstation> workstations;
  for (int number = 1; number <= 3; ++number) {
    workstations.emplace_back(shop, number, [&](Session& session) {
      prepareUserInterface();
      ScriptedUser shown;
      WebServer maker;
      maker.answer("/order", "<?xml version=\"1.0\"?><response/>");
      oSettings.B2BAddressAO = maker.address() + "/order";
      oSettings.AOPath = folder.path() + QString("/PC%1/").arg(walks::thisWorkstation);
      const auto access = session.find<LiefGl>(LiefGl::lieferant == "AO");
      const Condition scope = suppliers::electronicScope(B::lf_nr > 0, 1, suppliers::MarkScope::All, "AO");
      // Says 1, yes, to every question and ignores the notices.
      const outbox::User user{[](const QString&, const QStringList&) { return 1; }, [](const QString&) {}};
      ready.give();
      start.await();
      for (qint64 step = 0; step < lines; ++step) {
        const qint64 order = (step * (walks::thisWorkstation == 2 ? 3 : 1) + walks::thisWorkstation) % lines + 1;
        suppliers::askAboutEarlierOrders(session, scope, "AO", user);
        // Gives nothing when another run has already marked or stamped the line; the workstation
        // then goes on to its next step.
        if (const auto job = suppliers::beginMakerOrder(session, scope && B::lf_nr == order && B::ordernow == false,
                                                        "AO", *access, suppliers::OrderId::Counted))
          (void)outbox::finish(session, std::vector{job->job}, {.user = user});
      }
    });
  }
  ASSERT_TRUE(walks::allGive(ready, workstations));
  // One give for each waiting workstation.
  for (int i = 0; i < 3; ++i) start.give();
  for (const walks::Workstation& workstation : workstations) EXPECT_TRUE(workstation.endsWell());
  // The shop was closed in the constructor, so it is opened again here to read the outcome.
  openShop(Installer::programFolder(shop.path()), "PC1");
  Session session;
  EXPECT_EQ(session.rows<B>(B::status == "S").count(), lines);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
  const Rows<Outbox> runs = session.rows<Outbox>(Outbox::kind == QString(suppliers::makerOrderKind.name)).all();
  std::map<qint64, int> marked;
  for (const Row<Outbox>& run : runs) {
    EXPECT_EQ(run[Outbox::state], 0) << "settled";
    // A stored job is turned back into its typed order to learn which lines it had marked.
    const std::optional<suppliers::MakerOrder> order = suppliers::makerOrderKind.payloadOf(
        outbox::asStored(run[Outbox::kind], run[Outbox::subject], run[Outbox::payload]));
    ASSERT_TRUE(order);
    for (const qint64 line : order->lines) ++marked[line];
  }
  EXPECT_EQ(marked.size(), size_t(lines));
  for (const auto& [line, runsOfIt] : marked) EXPECT_EQ(runsOfIt, 1) << line;
  // Each run takes one line, so eight lines marked once make eight runs, and the order id ends at
  // 41 + 8 = 49.
  EXPECT_EQ(session.find<LiefGl>(LiefGl::lieferant == "AO")->value(LiefGl::orderid).toText(),
            QString::number(41 + runs.size()))
      << "once for each run";
}

TEST_F(LensOrderDesk, AFailedSendingLeavesTheLinesOpen) {
  QTemporaryDir folder;
  WebServer maker;
  // A definite error answer, unlike a missing one, tells that the order was not taken: the run
  // frees its lines without asking.
  maker.answer("/order", "kaputt", 500);
  oSettings.AOPath = folder.path() + "/";
  oSettings.B2BAddressAO = maker.address() + "/order";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("AO"), LiefGl::filiale.to(1)});
  session.insert(Row<B>{B::lf_nr.to(100030), B::filiale.to(1), B::rlieferant.to("AO"), B::rglas.to(true),
                        B::rsphaere.to(Decimal(2)), B::bestart.to(1)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Ao");
    desk.click("B2B-AO");
    EXPECT_THAT(user.told(), HasText("antwortete mit 500"));
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_EQ(session.rows<B>(B::status == "S" && B::rlieferant == "AO").count(), 0);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
}

TEST_F(LensOrderDesk, StampsMposLinesOnlyWhenMpoAccepts) {
  QTemporaryDir folder;
  WebServer maker;
  // The path is written to the workstation's ini file and not to oSettings; the desk shows it on
  // cmdPath once it has been opened.
  localIni().write("Defaults", "MPOPath", folder.path() + "/");
  oSettings.B2BAddressMPO = maker.address() + "/order";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("MPO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  session.insert(Row<B>{B::lf_nr.to(100040), B::filiale.to(1), B::brille.to(1), B::kommtext.to("Maier Eva"),
                        B::rlieferant.to("MPO"), B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1)});
  // The result is XML escaped inside the outer XML, so it has to be unpacked twice: once for the
  // envelope and once for result and resultdesc.
  const auto answer = [&](const QString& code, const QString& text) {
    maker.answer("/order", (QString("<?xml version=\"1.0\"?><env><body><reply><order><result>&lt;result&gt;") + code +
                            "&lt;/result&gt;&lt;resultdesc&gt;" + text +
                            "&lt;/resultdesc&gt;</result></order></reply></body></env>")
                               .toUtf8());
  };
  const auto order = [&](const std::function<void()>& answers) {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Mpo");
      desk.picture("mpo_order");
      EXPECT_THAT(desk.text("cmdPath"), HasText(folder.path()));
      answers();
      desk.click("B2B-MPO");
      desk.close();
    });
    DoForm(windows::dfufax);
  };
  // The request itself succeeds here; the code inside the body says no, and that alone has to keep
  // the line open and unmarked.
  answer("417", "Glas nicht lieferbar");
  order([] {});
  EXPECT_THAT(user.told(), HasText("Glas nicht lieferbar"));
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100040 && B::status == "S").count(), 0);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);

  answer("200", "OK");
  order([] {});
  EXPECT_THAT(user.told(), HasText(QString("1 ") + MPOEIN_LOC));
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100040 && B::status == "S").count(), 1);
  // One request for each of the two orders; the refused line went out again because it had stayed
  // open.
  EXPECT_EQ(maker.requests().size(), 2);
  EXPECT_FALSE(QDir(folder.path() + "/sent").entryList({"MPO_*_response.xml"}, QDir::Files).isEmpty());
}

TEST_F(LensOrderDesk, HandsHoyasLinesToItsSender) {
  // One folder takes the shop's own copies of the orders, the other is where the sender program
  // looks.
  QTemporaryDir orders;
  QTemporaryDir sender;
  oSettings.HoyaPath = orders.path() + "/";
  oSettings.HoyaIlinkPath = sender.path() + "/";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("HOYA"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  session.insert(Row<B>{B::lf_nr.to(100050), B::filiale.to(1), B::brille.to(1), B::rlieferant.to("HOYA"),
                        B::rglas.to(true), B::rglascode.to("HOY1"), B::rsphaere.to(Decimal(1)), B::bestart.to(1)});
  QDir().mkpath(sender.path() + "/b2bOptic2HoyaIlink");
  writeFileWhole(sender.path() + "/b2bOptic2HoyaIlink/b2bOpticInfo.xml", "<info/>");
  iniFileAt(sender.path() + "/HoyaIlinkDaemon.ini").write("Defaults", "Port", "4711");
  const auto order = [&] {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Hoya");
      desk.click("HoyaIlog");
      desk.close();
    });
    DoForm(windows::dfufax);
  };
  // The line to the database breaks with the stamp: the sender finds neither the order nor its go.
  Database::current().connection().breakInAtCommit(
      [](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Sending; });
  order();
  Database::current().connection().breakInAtCommit({});
  EXPECT_THAT(user.told(), HasText("nichts gespeichert"));
  takeErrorLog();
  EXPECT_FALSE(QFile::exists(sender.path() + "/b2boptic2hoya.xml"));
  EXPECT_EQ(iniFileAt(sender.path() + "/HoyaIlinkDaemon.ini").value("Defaults", "ToDoStatus"), "");
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100050 && B::status == "S").count(), 0);

  order();
  EXPECT_THAT(user.told(), HasText(QString("1 ") + HOYAEIN_LOC));
  const IniFile daemon = iniFileAt(sender.path() + "/HoyaIlinkDaemon.ini");
  // The customer number 4711 is padded to six digits.
  EXPECT_EQ(daemon.value("Defaults", "CustomerNumber"), "004711");
  EXPECT_EQ(daemon.value("Defaults", "ToDoStatus"), "1");
  EXPECT_EQ(daemon.value("Defaults", "Port"), "4711") << "the sender's other settings stay";
  EXPECT_THAT(QString::fromUtf8(readFile(sender.path() + "/b2boptic2hoya.xml")), HasText("HOY1"));
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100050 && B::status == "S").count(), 1);
  EXPECT_EQ(QDir(orders.path() + "/sent").entryList({"b2bOpticInfo_*.xml", "b2boptic2hoya_*.xml"}).size(), 2);
}

TEST_F(LensOrderDesk, LetsTheOrderIdProgramSendZeisssLines) {
  QTemporaryDir folder;
  const QString program = programPath("orderid/yol2orderid.exe");
  makeFolder(QFileInfo(program).path());
  // A script takes the program's place and name; it needs the execute right because the desk
  // starts it directly.
  copyFile(sourcePath("tests/standins/order_id.py"), program);
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  oSettings.ZeissPath = folder.path() + "/";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ZEISS"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  session.insert(Row<B>{B::lf_nr.to(100060), B::filiale.to(1), B::brille.to(1), B::kommtext.to("Zeller Max"),
                        B::rlieferant.to("ZEISS"), B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Zeiss");
    desk.click("B2B-Zeiss");
    desk.close();
  });
  DoForm(windows::dfufax);
  const QString confirmations = printed();
  EXPECT_TRUE(confirmations.startsWith("Bestätigung der elektronischen Bestellung")) << confirmations;
  EXPECT_THAT(confirmations, HasText("Z-1"));
  EXPECT_THAT(confirmations, HasText("Zeller Max")) << "the answer names the pair's commission";
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100060 && B::status == "S").count(), 1);
  EXPECT_EQ(QDir(folder.path() + "/sent").entryList({"response_*.xml"}).size(), 1);
}

TEST_F(LensOrderDesk, MailsTheOrderFileToAMailMaker) {
  QTemporaryDir folder;
  const MailServer server(MailServer::Mode::StartTls);
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.DaoPath = folder.path() + "/";
  // The mail goes to the address in the supplier's own record, while the customer number in its
  // text comes from the access row.
  session.insert(Row<Firmen>{Firmen::kurzname.to("DAO"), Firmen::email.to("bestellung@dao.example")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("DAO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
  session.insert(Row<B>{B::lf_nr.to(100070), B::filiale.to(1), B::brille.to(1), B::rlieferant.to("DAO"),
                        B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Dao");
    desk.click("B2B-DAO");
    EXPECT_THAT(user.told(), HasText(QString("1 ") + EIN_LOC));
    desk.close();
  });
  DoForm(windows::dfufax);
  ASSERT_EQ(server.mails().size(), 1) << user.told().toStdString();
  EXPECT_EQ(server.mails()[0].recipients, QStringList{"bestellung@dao.example"});
  EXPECT_THAT(server.mails()[0].text, HasText("Kd.Nr.: 815"));
  EXPECT_TRUE(server.mails()[0].files.contains("data.xml"));
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100070 && B::status == "S").count(), 1) << "a mail that went out is stamped";
  EXPECT_FALSE(QFile::exists(folder.path() + "/data.xml")) << "the mailed file goes to sent";
}

// A mail server that had the whole order mail and never answered may have it: the desk's wait window says whom the
// run waits for, and once the user gives it up, its lines are asked about by name and stay with the run until that is
// known, and are not mailed again meanwhile.
TEST_F(LensOrderDesk, AnOrderMailThatAMailServerHadAndNeverAnsweredIsAskedAbout) {
  QTemporaryDir folder;
  const MailServer server(MailServer::Mode::StartTls);
  oSettings.Pop3Server = server.host();
  oSettings.SmtpPort = QString::number(server.port());
  oSettings.DaoPath = folder.path() + "/";
  session.insert(Row<Firmen>{Firmen::kurzname.to("DAO"), Firmen::email.to("silent@dao.example")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("DAO"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
  session.insert(Row<B>{B::lf_nr.to(100070), B::filiale.to(1), B::brille.to(1), B::rlieferant.to("DAO"),
                        B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1)});
  const auto order = [&](const QString& answer) {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Dao");
      // One answer is enough: on the first order it leaves the question after the given-up wait
      // open, on the second it answers the question asked before anything is sent.
      user.willAnswer(answer);
      desk.click("B2B-DAO");
      desk.close();
    });
    DoForm(windows::dfufax);
  };
  {
    // Gives up a wait once the server holds more mails than waits were given up so far, so here
    // after the first mail. It lives in this block, so the second order runs without it.
    const GivingUpWaits clerk([&](qsizetype givenUp) { return server.mails().size() > givenUp; });
    order("Abbrechen");
    EXPECT_THAT(clerk.said.join('\n'), HasText("Warten auf Mailserver " + server.host() + " seit"));
  }
  EXPECT_THAT(user.told(), HasText("ohne dass bekannt ist, ob sie angekommen ist"));
  EXPECT_EQ(server.mails().size(), 1);
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100070 && B::ordernow == true).count(), 1) << "it stays with the run";
  order("Ja");  // DAO has it
  EXPECT_THAT(user.told(), HasText("Aufträge 100070 erhalten?"));
  EXPECT_EQ(server.mails().size(), 1) << "not mailed again";
  EXPECT_EQ(session.rows<B>(B::lf_nr == 100070 && B::status == "S").count(), 1);
}

TEST_F(LensOrderDesk, OffersNoOrderWhereTheChannelIsNotSetUp) {
  // An empty path means the channel is not set up, so the order button is off even though the
  // maker has an open line.
  oSettings.AOPath.clear();
  session.insert(Row<B>{B::lf_nr.to(100030), B::filiale.to(1), B::rlieferant.to("AO"), B::bestart.to(1)});
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Ao");
    desk.picture("no_channel");
    EXPECT_FALSE(desk.isEnabled("cmdOrder"));
    EXPECT_THAT(desk.text("cmdOrder"), HasText("no data"));
    EXPECT_THAT(desk.text("cmdPath"), HasText("Path:\\"));
    desk.close();
  });
  DoForm(windows::dfufax);
  EXPECT_EQ(mainIni().value("Defaults", "mpoOrderMsgType"), "ORDER") << "a missing message type gets its default";
}

// Two open lines for a maker whose orders go either straight through the exchange or through a web
// portal, as the access row's webopsys says. The line dated two years back and the line for a left
// lens alone are the ones a narrow selection would lose.
class EssilorOrder : public LensOrderDesk {
 protected:
  void SetUp() override {
    LensOrderDesk::SetUp();
    oSettings.CountryCode = "A";
    oSettings.EssiAustria = folder.path() + "/";
    oSettings.B2BAddressEssilor = maker.address() + "/order";
    // One line outside the listed period and one whose left lens alone is Essilor's.
    session.insert(Row<B>{B::lf_nr.to(100080), B::filiale.to(1), B::brille.to(1), B::kommtext.to("Egger Lea"),
                          B::rlieferant.to("ESSILOR"), B::rglas.to(true), B::rsphaere.to(Decimal(1)), B::bestart.to(1),
                          B::datum.to(today().addYears(-2))});
    session.insert(Row<B>{B::lf_nr.to(100081), B::filiale.to(1), B::brille.to(2), B::rlieferant.to("ESSILOR"),
                          B::llieferant.to("ESSILOR"), B::lglas.to(true), B::lsphaere.to(Decimal(2)), B::bestart.to(1),
                          B::datum.to(today())});
  }
  void order(bool portal, const std::function<void()>& answers, const QString& scope = "Alle") {
    // The access is inserted here and not in SetUp, because the mode differs from call to call.
    session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                               LiefGl::supplier.to("ESAT"), LiefGl::webopsys.to(portal)});
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page("Essilor");
      desk.picture(portal ? "essilor_portal" : "essilor_order");
      answers();
      desk.click(scope);
      desk.click("Essilor Austria");
      desk.close();
    });
    DoForm(windows::dfufax);
  }
  qint64 sent() { return session.rows<B>(B::rlieferant == "ESSILOR" && B::status == "S").count(); }
  QStringList archived() { return QDir(folder.path() + "/sent").entryList(QDir::Files); }

  QTemporaryDir folder;
  WebServer maker;
  // Collects the addresses the desk wants to open, so the tests can check them.
  RecordingOpener opener;
};

TEST_F(EssilorOrder, SendsEveryOpenLineOfTheBranchAndStampsThatSameSet) {
  maker.answer("/order",
               "<?xml version=\"1.0\"?><answer><head/><confirmations><c><r>1000812</r><id>ES-9</id>"
               "<s>ACCEPTED</s></c></confirmations></answer>");
  order(false, [] {});
  ASSERT_EQ(maker.requests().size(), 1);
  const QString sentFile = QString::fromUtf8(maker.requests().front().body);
  EXPECT_THAT(sentFile, HasText("<refId>ESAT</refId>"));
  EXPECT_EQ(sentFile.count("<item>"), 2) << "the line of two years ago goes too";
  EXPECT_THAT(printed(), HasText("ES-9"));
  EXPECT_EQ(sent(), 2);
  // Order and answer are archived under the same pattern, name, date of eight digits and time of
  // six, so two files match.
  EXPECT_EQ(archived().filter(QRegularExpression("^(response|b2boptic2essilor)_\\d{8}_\\d{6}\\.xml$")).size(), 2);
  EXPECT_FALSE(QFile::exists(folder.path() + "/b2boptic2essilor.xml")) << "both files move to sent";
  EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(EssilorOrder, AFailedSendingIsShownAndKeptInTheErrorFile) {
  maker.answer("/order", "Kundennummer unbekannt", 403);
  order(false, [] {});
  EXPECT_THAT(user.told(), HasText("antwortete mit 403"));
  // The body of the refusal is kept in sent, while both lines are left unstamped and unmarked.
  EXPECT_EQ(archived().filter("errorresponse_").size(), 1);
  EXPECT_EQ(QString::fromUtf8(readFile(folder.path() + "/sent/" + archived().filter("errorresponse_").value(0))),
            "Kundennummer unbekannt");
  EXPECT_EQ(sent(), 0);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
}

TEST_F(EssilorOrder, OpensThePortalAndStampsOnceItsConfirmationIsThere) {
  // Two answers are needed: the first gives the address of the portal page, the second, fetched
  // from /response below the order address, says that the order was completed there.
  maker.answer("/order", "https://portal.example/order/77");
  maker.answer("/order/response",
               "<VisionWebOrder><OrderLines><OrderLine><Patient pONumber=\"1000801\" patientID=\"Egger Lea\"/>"
               "</OrderLine></OrderLines></VisionWebOrder>");
  order(true, [] {});
  EXPECT_EQ(opener.opened, QStringList{"https://portal.example/order/77"});
  EXPECT_THAT(printed(), HasText("Essilor OpsysWeb"));
  EXPECT_EQ(sent(), 2);
}

TEST_F(EssilorOrder, OpensNoAddressButAWebPageAndWithoutConfirmationLeavesTheLinesOpen) {
  // The maker's answer decides what is opened, so an address that is no web page is refused before
  // it reaches the opener.
  maker.answer("/order", "file:///etc/passwd");
  order(true, [] {});
  EXPECT_TRUE(opener.opened.isEmpty());
  EXPECT_THAT(user.told(), HasText("keine gültige Adresse"));

  maker.answer("/order", "https://portal.example/order/78");
  // No confirmation is set up for /order/response, so the run cannot tell whether the order was
  // finished, and the user breaks off.
  order(true, [&] { user.willAnswer("Abbrechen"); });
  EXPECT_EQ(opener.opened.size(), 1);
  EXPECT_THAT(user.told(), HasText("noch nicht bestätigt"));
  EXPECT_EQ(sent(), 0) << "no confirmation came from the portal";
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 2) << "the user may still finish it there";

  // Finished there meanwhile: the next order asks, and stamps them with the order id that they went under counted up.
  order(true, [&] { user.willAnswer("Ja"); });
  EXPECT_THAT(user.told(), testing::AllOf(HasText("Hat ESSILOR die Positionen der Aufträge 100080, 100081 erhalten?"),
                                          HasText("Es sind keine Daten zur Bestellung vorhanden!")));
  EXPECT_EQ(sent(), 2);
  EXPECT_EQ(opener.opened.size(), 1) << "nothing goes again";
  // The access began without an order id; counting up makes it 1.
  EXPECT_EQ(session.find<LiefGl>(LiefGl::lieferant == "ESSILOR")->value(LiefGl::orderid).toText(), "1");
}

TEST_F(EssilorOrder, SaysSoWhenNothingIsOpenAndHidesTheButtonOutsideAustria) {
  // Neither line is marked, so the choice of marked lines leaves nothing to send.
  order(
      false, [] {}, "nur markierte");
  EXPECT_THAT(user.told(), HasText("Es sind keine Daten zur Bestellung vorhanden!"));
  EXPECT_TRUE(maker.requests().isEmpty());

  oSettings.CountryCode = "D";
  user.inDialog("dfufax", [&](Screen desk) {
    desk.page("Essilor");
    EXPECT_FALSE(desk.isVisible("cmdOrder"));
    desk.close();
  });
  DoForm(windows::dfufax);
}

// Covers the channels that write files for a maker's program. Most tests set the channel's folder
// to a part of the temporary one, press its button on the desk and read the file, the stamp and,
// where a program is started, the arguments it was given.
class OrderFiles : public LensOrderDesk {
 protected:
  // Inserts an open line of the maker with the right lens; both adds the left one. The supplier,
  // code and sphere of the left lens are filled either way, so the flag decides.
  Row<B> lensLine(qint64 order, const QString& maker, bool both) {
    Row<B> line{B::lf_nr.to(order),         B::filiale.to(1),        B::brille.to(1),     B::kommtext.to("Müller Eva"),
                B::rlieferant.to(maker),    B::llieferant.to(maker), B::rglas.to(true),   B::lglas.to(both),
                B::rglascode.to("RX1"),     B::lglascode.to("LX1"),  B::rdurchm.to("70"), B::rsphaere.to(Decimal(1)),
                B::lsphaere.to(Decimal(2)), B::bestart.to(1),        B::kommnr.to("K-9"), B::kommart.to(2)};
    session.insert(line);
    return line;
  }
  // Opens the desk on the maker's page, presses the channel's button and returns once the desk is
  // closed.
  void press(const QString& tab, const QString& caption) {
    user.inDialog("dfufax", [&](Screen desk) {
      desk.page(tab);
      desk.picture("order_file_" + caption.toLower());
      desk.click(caption);
      desk.close();
    });
    DoForm(windows::dfufax);
  }
  /// A stand-in of the maker's program that notes its arguments in call.txt of its folder.
  void standIn(const QString& path) {
    copyFile(sourcePath("tests/standins/record_call.py"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QStringList calledWith(const QString& folder) {
    using namespace std::chrono_literals;
    // The started program runs beside the test, so its note is awaited for up to 10 seconds. A
    // call without arguments reads as a list with one empty text.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(folder + "/call.txt"); }, 10s, 20ms));
    return QString::fromUtf8(readFile(folder + "/call.txt")).split('\n');
  }
  qint64 sent(qint64 order) { return session.rows<B>(B::lf_nr == order && B::status == "S").count(); }
  /// Runs the work in a process of its own on its own connection, which is killed right after the work's commit.
  testing::AssertionResult killedAfterCommit(const std::function<void(Session&)>& work) {
    // Other threads are ended first, because fork() would not carry them into the child; if that
    // fails, the result is handed on as the reason.
    if (auto alone = walks::endOtherThreads(); !alone) return alone;
    const pid_t child = fork();
    if (child == 0) {
      const auto own = openShopDatabase();
      own->connection().breakInAtCommit([](Connection::CommitMoment moment) {
        // Answered is the moment after the database has confirmed the commit: the work is stored,
        // but nothing that should follow it has run.
        if (moment == Connection::CommitMoment::Answered) raise(SIGKILL);
        return false;
      });
      Session run{*own};
      work(run);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Success means the child was ended by a signal. A child that reaches _exit() was not stopped
    // at a commit, and the test's premise is gone.
    if (WIFSIGNALED(status)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the work ended before its commit";
  }

  QTemporaryDir folder;
};

// A hand-over to WinGlobe killed after its commit: the next one finishes its table and number first, so that the
// killed run's order stays and its number is not drawn again.
TEST_F(OrderFiles, AWinGlobeHandOverKilledAfterItsCommitKeepsItsOrderAndNumber) {
  DbaseTable({{"auftnr", DbaseType::Numeric, 8}, {"kommtext", DbaseType::Character, 30}})
      .save(Folder::made(folder.path()), "auftragwg.dbf");
  iniFileAt(folder.path() + "/winglobe.ini").write("MAIN", "Auftragsnr", "7");
  lensLine(100300, "ZEISS", false);
  // The record number is looked up before the fork, so the child needs no query for it.
  const qint64 killed = session.find<B>(B::lf_nr == 100300)->recno();
  ASSERT_TRUE(killedAfterCommit([&](Session& run) { suppliers::appendWinGlobeOrder(run, folder.path(), killed); }));
  EXPECT_EQ(sent(100300), 1);
  EXPECT_EQ(dbaseLines(folder.path() + "/auftragwg.dbf").size(), 1) << "its table waits under its pending name";

  lensLine(100301, "ZEISS", false);
  const qint64 next = session.find<B>(B::lf_nr == 100301)->recno();
  // The killed run had number 7, so finishing its files first makes this one number 8 and leaves 9
  // in the ini file.
  EXPECT_EQ(suppliers::appendWinGlobeOrder(session, folder.path(), next), 8);
  EXPECT_THAT(takeErrorLog(), HasText("auftragwg.dbf lag nach einem Abbruch"));
  EXPECT_EQ(dbaseLines(folder.path() + "/auftragwg.dbf"),
            (QStringList{"AUFTNR|KOMMTEXT", "7|Müller Eva", "8|Müller Eva"}));
  EXPECT_EQ(iniFileAt(folder.path() + "/winglobe.ini").value("MAIN", "Auftragsnr"), "9");
}

TEST_F(OrderFiles, WritesWinFitsFileAndMarksOnlyTheLinesItTook) {
  oSettings.WinFitPath = folder.path() + "/";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                             LiefGl::liefpass.to(seal("geheim"))});
  // Three lines: both lenses, the right lens alone, and one whose sphere is set to 100 and does
  // not fit the file's field.
  lensLine(100090, "RODENSTOCK", true);
  lensLine(100091, "RODENSTOCK", false);
  lensLine(100092, "RODENSTOCK", false);
  session.rows<B>(B::lf_nr == 100092).update({B::rsphaere.to(Decimal(100))});
  press("Rodenstock", "MDMFACT.DAT");
  const QByteArray file = readFile(folder.path() + "/MDMFACT.DAT");
  const QList<QByteArray> lines = file.split('\n');
  // One header, two lenses of the first order, one of the second, and the trailer make five
  // pieces.
  ASSERT_EQ(lines.size(), 5) << file.toStdString();
  EXPECT_EQ(lines[0], "!!00004711geheim  AGNN AT\r");
  EXPECT_EQ(lines[1].size(), 278);
  // Position of the pair in the file, order number and side: 001, 100090 and 0 for right, 1 for
  // left. The second order therefore gives 002, 100091 and 0.
  EXPECT_EQ(lines[1].mid(2, 10), "0011000900") << "right before left";
  EXPECT_EQ(lines[2].mid(2, 10), "0011000901");
  EXPECT_EQ(lines[3].mid(2, 10), "0021000910");
  // The commission begins at byte 135, so byte 136 is the ü of the name, 0x81 in that code page.
  EXPECT_EQ(quint8(lines[1][136]), 0x81) << "the commission in code page 850";
  EXPECT_EQ(lines[4], "!!00004711geheim  AENN AT") << "no line break at the end";
  EXPECT_EQ(sent(100090) + sent(100091), 2);
  EXPECT_EQ(sent(100092), 0) << "a sphere of 100 dpt does not fit the file";
  EXPECT_THAT(user.told(), HasText("Auftrag 100092"));

  // WinFit has not taken its file: a new one would replace it before the maker has had its lines. The next order
  // waits, and its line stays open.
  session.rows<B>(B::lf_nr == 100092).update({B::rsphaere.to(Decimal(1))});
  press("Rodenstock", "MDMFACT.DAT");
  EXPECT_THAT(user.told(), HasText("wartet noch im Ordner"));
  EXPECT_EQ(readFile(folder.path() + "/MDMFACT.DAT"), file);
  EXPECT_EQ(sent(100092), 0);
}

TEST_F(OrderFiles, SendsRuppTheCommissionOfItsKind) {
  oSettings.RuppFilePath = folder.path() + "/";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("R+H"), LiefGl::filiale.to(1), LiefGl::kdnum.to("55")});
  lensLine(100093, "R+H", false);
  press("R+h", "Rupp-Datei");
  const QByteArray file = readFile(folder.path() + "/RUPPAUFT.DAT");
  // kommart 2 picks the commission number K-9 over the customer's text; the field is 30 bytes wide
  // and filled with blanks.
  EXPECT_EQ(file.split('\n').value(1).mid(135, 30), QByteArray("K-9").leftJustified(30));
  EXPECT_EQ(sent(100093), 1);
}

TEST_F(OrderFiles, HandsHoyasInterchangeToItsConverter) {
  oSettings.HoyaPath = folder.path() + "/";
  oSettings.HoyaEdiSenderId = "123456789012.1234";
  oSettings.HoyaEdiBuyerId = "777777";
  makeFolder(folder.path() + "/conv");
  standIn(folder.path() + "/conv/SA_edi93a.exe");
  lensLine(100094, "HOYA", true);
  // The apostrophe ends a segment in EDIFACT, so in a name it must be preceded by the release
  // character ?.
  session.rows<B>(B::lf_nr == 100094).update({B::kommtext.to("O'Neil")});
  press("Hoya", "EDIFACT");
  const QString edi = QString::fromLatin1(readFile(folder.path() + "/conv/orders.edi"));
  EXPECT_THAT(edi, HasText("UNT+00016+38'"));
  EXPECT_THAT(edi, HasText("O?'Neil"));
  EXPECT_EQ(calledWith(folder.path() + "/conv"), QStringList{""}) << "started without arguments in conv";
  EXPECT_EQ(sent(100094), 1);
}

TEST_F(OrderFiles, StartsOpsysWithTheFileOfTheCurrentLine) {
  oSettings.OpsysPath = folder.path() + "/";
  standIn(folder.path() + "/opsys.exe");
  lensLine(100095, "ESSILOR", false);
  press("Essilor", "Opsys");
  const QString path = QDir::toNativeSeparators(folder.path() + "/yolorder.txt");
  // The path follows /F without a blank, in the platform's own spelling.
  EXPECT_EQ(calledWith(folder.path()), (QStringList{"/I", "/F" + path}));
  const QString text = QString::fromLatin1(readFile(folder.path() + "/yolorder.txt"));
  EXPECT_TRUE(text.startsWith("00|04"));
  EXPECT_THAT(text, HasText("\r\n01|010001|05RX1|"));
  EXPECT_TRUE(text.endsWith("99|01FIN\r\n"));
  EXPECT_EQ(sent(100095), 1);
}

TEST_F(OrderFiles, WritesEssilorsDx3RecordsWithTheAccess) {
  oSettings.EssilorDx3Path = folder.path() + "/";
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  lensLine(100096, "ESSILOR", false);
  press("Essilor", "DX3-Datei");
  const QByteArray file = readFile(folder.path() + "/ESSCOM.DAT");
  // One order is one record of 222 bytes, right and left lens together, so the size shows the
  // number of orders: 222 for one, 444 after the second.
  EXPECT_EQ(file.size(), 222);
  EXPECT_TRUE(file.startsWith("DX3RX1"));
  EXPECT_EQ(file.mid(42, 39), QByteArray(39, ' ')) << "the left lens is not ordered";
  EXPECT_EQ(file.mid(196, 6), "4711  ");
  EXPECT_EQ(sent(100096), 1);

  // The desk starts no program on the file, so the one that lies there has not been collected: the next order joins
  // it, and the first line, stamped as ordered, still reaches the maker.
  lensLine(100099, "ESSILOR", false);
  press("Essilor", "DX3-Datei");
  const QByteArray joined = readFile(folder.path() + "/ESSCOM.DAT");
  EXPECT_EQ(joined.size(), 2 * 222);
  EXPECT_TRUE(joined.startsWith(file)) << "the waiting record first";
  EXPECT_EQ(sent(100099), 1);
}

TEST_F(OrderFiles, WritesReizesFralFileForEachPairAndSaysWhenItsFolderIsMissing) {
  oSettings.ReizePath = folder.path() + "/";
  lensLine(100097, "REIZE", false);
  // The folder Fral does not exist yet, so the desk names it in its message and leaves the line
  // open.
  press("Reize", "Fral-Datei");
  EXPECT_THAT(user.told(), HasText("Fral"));
  EXPECT_EQ(sent(100097), 0) << "without its folder nothing is written";

  makeFolder(folder.path() + "/Fral");
  press("Reize", "Fral-Datei");
  // The file's name is FRL_, 00, order 100097, pair 1.
  const IniFile file = iniFileAt(folder.path() + "/Fral/FRL_001000971.DAT");
  EXPECT_EQ(file.value("Lens0", "RGlassCode"), "RX1");
  EXPECT_EQ(file.value("Order0", "Commission"), "Müller Eva");
  EXPECT_EQ(sent(100097), 1);
}

TEST_F(OrderFiles, HandsEssilorsLinesToEcs050InAustria) {
  oSettings.CountryCode = "A";
  oSettings.EssiAustria = folder.path() + "/";
  standIn(folder.path() + "/ECS050.exe");
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                             LiefGl::liefpass.to(seal("geheim")), LiefGl::orderid.to("41")});
  lensLine(100098, "ESSILOR", true);
  press("Essilor", "ECS050");
  // The customer number 4711, padded to six digits, names the file.
  const QByteArray file = readFile(folder.path() + "/A004711.ASC");
  EXPECT_TRUE(file.startsWith("K00000200471100000410000041\r\n"));
  EXPECT_TRUE(file.endsWith("\r\nE003\r\n"));
  const IniFile ini = iniFileAt(folder.path() + "/ECS050.ini");
  EXPECT_EQ(ini.value("MAIN", "KundenNr"), "004711");
  EXPECT_EQ(ini.value("MAIN", "Passwort"), "geheim");
  EXPECT_EQ(calledWith(folder.path()), QStringList{""});
  // A copy of the order file is kept in data beside the file for the program.
  EXPECT_EQ(QDir(folder.path() + "/data").entryList({"A*.asc"}, QDir::Files).size(), 1);
  EXPECT_EQ(session.find<LiefGl>(LiefGl::lieferant == "ESSILOR")->value(LiefGl::orderid).toText(), "42");
  EXPECT_EQ(sent(100098), 1);
}

// While the desk's order is being stored, the maker's program writes into the settings file that the order changes
// (ECS050.ini), or into the order file of the same line that the order writes again (Fral): the file keeps what the
// program wrote, and the order's keys.
TEST_F(OrderFiles, WhatTheMakersProgramWritesIntoTheFileMeanwhileStays) {
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                             LiefGl::orderid.to("41")});
  // folder points to the setting that holds the channel's path, so one loop can serve channels
  // with different settings.
  struct Case {
    QString tab, caption, maker;
    QString Settings::*folder;
    QString file, key, value;
  };
  const Case cases[] = {
      {"Essilor", "ECS050", "ESSILOR", &Settings::EssiAustria, "ECS050.ini", "KundenNr", "004711"},
      {"Reize", "Fral-Datei", "REIZE", &Settings::ReizePath, "Fral/FRL_00%11.DAT", "RGlassCode", "RX1"}};
  qint64 order = 100600;
  for (const Case& channel : cases) {
    SCOPED_TRACE(channel.caption.toStdString());
    oSettings.CountryCode = channel.caption == "ECS050" ? "A" : "D";
    const QString at = folder.path() + '/' + channel.caption + '/';
    oSettings.*channel.folder = at;
    makeFolder(at + "Fral");
    if (channel.caption == "ECS050") standIn(at + "ECS050.exe");
    lensLine(++order, channel.maker, false);
    // replace() and not arg(): in FRL_00%11.DAT the 1 behind the marker belongs to the name, but
    // arg() would read %11 as one marker.
    const QString file = at + QString(channel.file).replace("%1", QString::number(order));
    iniFileAt(file).write("Program", "Before", "1");
    // The hook runs inside the desk's save, at the moment its commit is sent, and writes as the
    // maker's program might. Returning false lets the commit go through.
    Database::current().connection().breakInAtCommit([&](Connection::CommitMoment moment) {
      if (moment == Connection::CommitMoment::Sending) iniFileAt(file).write("Program", "Meanwhile", "2");
      return false;
    });
    press(channel.tab, channel.caption);
    Database::current().connection().breakInAtCommit({});
    EXPECT_EQ(sent(order), 1);
    const IniFile written = iniFileAt(file);
    // Before was in the file from the start, Meanwhile came during the commit, and the order's own
    // key must be there too; a file written from an older reading would lose Meanwhile.
    EXPECT_EQ(written.value("Program", "Before"), "1");
    EXPECT_EQ(written.value("Program", "Meanwhile"), "2");
    EXPECT_EQ(written.value(channel.caption == "ECS050" ? "MAIN" : "Lens0", channel.key), channel.value);
    // Waits until the started script has made its note, so that it is done before the test goes
    // on.
    if (channel.caption == "ECS050") calledWith(at);
  }
}

// The stamp's transaction breaks as a lost line to the database would: no maker's program sees a file of lines that
// are still open, and the user who orders again hands each line over once.
TEST_F(OrderFiles, AFileReachesTheMakerOnlyWithItsLinesStamped) {
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                             LiefGl::orderid.to("41")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("VISALL"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
  oSettings.HoyaEdiSenderId = "123456789012.1234";
  oSettings.HoyaEdiBuyerId = "777777";
  // program stays empty for a channel where the desk starts nothing; the loop then waits for no
  // call.
  struct Case {
    QString tab, caption, maker;
    QString Settings::*folder;
    /// The order file, and the maker's program where one takes it, within the channel's folder.
    QString file, program = {};
  };
  const Case cases[] = {{"Rodenstock", "MDMFACT.DAT", "RODENSTOCK", &Settings::WinFitPath, "MDMFACT.DAT"},
                        {"Essilor", "Opsys", "ESSILOR", &Settings::OpsysPath, "yolorder.txt", "opsys.exe"},
                        {"Essilor", "DX3-Datei", "ESSILOR", &Settings::EssilorDx3Path, "ESSCOM.DAT"},
                        {"Hoya", "EDIFACT", "HOYA", &Settings::HoyaPath, "conv/orders.edi", "conv/SA_edi93a.exe"},
                        {"Reize", "Fral-Datei", "REIZE", &Settings::ReizePath, "Fral/FRL_001001051.DAT"},
                        // The b2bOptic order that Visall's sender takes from its folder.
                        {"Visall", "B2B-Visall", "VISALL", &Settings::VisallPath, "data.xml"},
                        {"Essilor", "ECS050", "ESSILOR", &Settings::EssiAustria, "A004711.ASC", "ECS050.exe"}};
  const auto essilorOrderNumber = [this] {
    return session.find<LiefGl>(LiefGl::lieferant == "ESSILOR")->value(LiefGl::orderid).toText();
  };
  // The number is raised before each line, so the fifth case gets 100105, the number its file name
  // contains.
  qint64 order = 100100;
  for (const Case& channel : cases) {
    SCOPED_TRACE(channel.caption);
    if (channel.caption == "ECS050") oSettings.CountryCode = "A";
    const QString at = folder.path() + '/' + channel.caption + '/';
    oSettings.*channel.folder = at;
    makeFolder(at + "conv");
    makeFolder(at + "Fral");
    if (!channel.program.isEmpty()) standIn(at + channel.program);
    lensLine(++order, channel.maker, false);

    // First round: the commit of the stamp breaks. The file, the program's call, the stamp, the
    // counted order number and the settings file must all be absent.
    Database::current().connection().breakInAtCommit(
        [](Connection::CommitMoment moment) { return moment == Connection::CommitMoment::Sending; });
    press(channel.tab, channel.caption);
    Database::current().connection().breakInAtCommit({});
    EXPECT_THAT(user.told(), HasText("nichts gespeichert"));
    takeErrorLog();
    EXPECT_FALSE(QFile::exists(at + channel.file));
    EXPECT_FALSE(QFile::exists(at + "call.txt") || QFile::exists(at + "conv/call.txt"));
    EXPECT_EQ(sent(order), 0);
    EXPECT_EQ(essilorOrderNumber(), "41") << "the run's number goes with its stamp";
    EXPECT_FALSE(QFile::exists(at + "ECS050.ini"));

    // Second round: the same line is ordered again and goes out once, now with file, program start
    // and stamp.
    press(channel.tab, channel.caption);
    EXPECT_TRUE(QFile::exists(at + channel.file));
    if (!channel.program.isEmpty()) calledWith(QFileInfo(at + channel.program).path());
    EXPECT_EQ(sent(order), 1);
    // Only the ECS050 order counts the order id; the other channels of this maker leave it at 41.
    EXPECT_EQ(essilorOrderNumber(), channel.caption == "ECS050" ? "42" : "41");
    EXPECT_EQ(QFile::exists(at + "ECS050.ini"), channel.caption == "ECS050");
  }
}

// A run killed after the commit of its stamp and before its file has its name: the lines are stored as sent, and
// their file waits under its pending name. The maker's next order gives it its name and starts the maker's program on
// it; a new file that would replace it takes it in where the format allows, or waits, and the user reads where.
TEST_F(OrderFiles, AFileOfARunKilledAfterItsCommitReachesTheMakerOnce) {
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("ESSILOR"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711"),
                             LiefGl::orderid.to("41")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("R+H"), LiefGl::filiale.to(1), LiefGl::kdnum.to("55")});
  oSettings.HoyaEdiSenderId = "123456789012.1234";
  oSettings.HoyaEdiBuyerId = "777777";
  // What happens to the new order depends on the channel: where one file of fixed name cannot take
  // a second order it waits, where records can be appended it joins, and where the file is named
  // after the order there is no conflict.
  enum class Next { Waits, Joins, OwnFile };
  struct Case {
    QString tab, caption, maker;
    QString Settings::*folder;
    /// The killed run's file (%1 its order's number), and the maker's program where the desk starts one, within the
    /// channel's folder.
    QString file, program;
    /// What the next order does: wait for the maker, take the file in, or write a file of its own.
    Next next;
  };
  const Case cases[] = {
      {"Rodenstock", "MDMFACT.DAT", "RODENSTOCK", &Settings::WinFitPath, "MDMFACT.DAT", "", Next::Waits},
      {"R+h", "Rupp-Datei", "R+H", &Settings::RuppFilePath, "RUPPAUFT.DAT", "", Next::Waits},
      {"Essilor", "DX3-Datei", "ESSILOR", &Settings::EssilorDx3Path, "ESSCOM.DAT", "", Next::Joins},
      {"Hoya", "EDIFACT", "HOYA", &Settings::HoyaPath, "conv/orders.edi", "conv/SA_edi93a.exe", Next::Waits},
      {"Essilor", "Opsys", "ESSILOR", &Settings::OpsysPath, "yolorder.txt", "opsys.exe", Next::Waits},
      {"Reize", "Fral-Datei", "REIZE", &Settings::ReizePath, "Fral/FRL_00%11.DAT", "", Next::OwnFile},
      {"Essilor", "ECS050", "ESSILOR", &Settings::EssiAustria, "A004711.ASC", "ECS050.exe", Next::Waits}};
  qint64 order = 100200;
  for (const Case& channel : cases) {
    SCOPED_TRACE(channel.caption.toStdString());
    oSettings.CountryCode = channel.caption == "ECS050" ? "A" : "D";
    // Each case uses two numbers, one for the order of the killed run and one for the order placed
    // after it.
    const qint64 killed = ++order;
    const QString at = folder.path() + '/' + channel.caption + '/';
    const QString file = at + QString(channel.file).replace("%1", QString::number(killed));
    // With no program this is the channel's folder itself.
    const QString programFolder = QFileInfo(at + channel.program).path();
    oSettings.*channel.folder = at;
    makeFolder(at + "conv");
    makeFolder(at + "Fral");
    if (!channel.program.isEmpty()) standIn(at + channel.program);
    lensLine(killed, channel.maker, false);
    // The content is free text, not the maker's format; it only has to be recognisable in the file
    // later.
    const QByteArray earlier = "the killed run's order " + QByteArray::number(killed) + "\r\n";
    // The child stamps the line and registers the file; it dies once the commit is confirmed, so
    // the file still has its pending name.
    ASSERT_TRUE(killedAfterCommit([&](Session& run) {
      suppliers::stampWritten(run, run.rows<B>(B::lf_nr == killed).all(), {{*chosenFile(file, true), earlier}});
    }));
    EXPECT_EQ(sent(killed), 1);
    EXPECT_FALSE(QFile::exists(file)) << "it waits under its pending name";

    const qint64 next = ++order;
    lensLine(next, channel.maker, false);
    // The desk first gives the waiting file its name and starts the program on it, and only then
    // deals with the new order.
    press(channel.tab, channel.caption);
    const QString told = user.told();
    EXPECT_THAT(told, HasText("Die Bestelldatei " + QDir::toNativeSeparators(file) + " lag nach einem Abbruch"));
    if (!channel.program.isEmpty()) {
      EXPECT_THAT(told, HasText("das Programm"));
      calledWith(programFolder);
      // The note is removed so that a later one shows a second start.
      QFile::remove(programFolder + "/call.txt");
    }
    // Holds in each case: the file is untouched, or has the new order joined behind it, or lies
    // beside the new order's own file.
    EXPECT_TRUE(readFile(file).startsWith(earlier)) << "the killed run's lines reach their maker";
    EXPECT_EQ(sent(next), channel.next == Next::Waits ? 0 : 1);
    if (channel.next == Next::Waits) {
      EXPECT_THAT(told, HasText("bleiben offen"));
      EXPECT_EQ(readFile(file), earlier) << "the new order waits for the maker";
      // The maker takes the file; the next order goes out.
      QFile::remove(file);
      // With the file taken away, the line that was held back goes out, and the file now holds the
      // new order without the old one.
      press(channel.tab, channel.caption);
      EXPECT_EQ(sent(next), 1);
      EXPECT_FALSE(readFile(file).contains(earlier));
      if (!channel.program.isEmpty()) calledWith(programFolder);
    }
    if (channel.next == Next::Joins) {
      EXPECT_GT(readFile(file).size(), earlier.size()) << "both orders in one file";
    }
    // A pending file's name begins with ~, so an empty list means nothing was left waiting.
    EXPECT_EQ(QDir(QFileInfo(file).path()).entryList({"~*"}, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(suppliers::finishOrderFiles(session, suppliers::orderFileFolders()).empty()) << "finished once";
    takeErrorLog();
  }
}

// A maker's sender takes its order file from its folder: while it has not taken the previous one (Hoya's sets back
// "ToDoStatus"), a new order would replace it, and the first order's lines, stamped, would never reach the maker. The
// new order stores nothing, its lines stay open and the user reads why; once the sender has taken it, the order goes.
TEST_F(OrderFiles, ASendersOrderFileNotTakenYetKeepsTheNextOrderOpenUntilItIsTaken) {
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("RODENSTOCK"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("VISALL"), LiefGl::filiale.to(1), LiefGl::kdnum.to("815")});
  session.insert(Row<LiefGl>{LiefGl::lieferant.to("HOYA"), LiefGl::filiale.to(1), LiefGl::kdnum.to("4711")});
  struct Case {
    QString tab, caption, maker;
    QString Settings::*folder;
    /// The file whose lying there says that the sender has not taken the order, within the sender's folder.
    QString waiting;
  };
  const Case cases[] = {{"Rodenstock", "WinFit", "RODENSTOCK", &Settings::WinFitPath, "data.xml"},
                        {"Visall", "B2B-Visall", "VISALL", &Settings::VisallPath, "data.xml"},
                        {"Hoya", "HoyaIlog", "HOYA", &Settings::HoyaIlinkPath, "HoyaIlinkDaemon.ini"}};
  qint64 order = 100500;
  for (const Case& channel : cases) {
    SCOPED_TRACE(channel.caption.toStdString());
    const QString at = folder.path() + '/' + channel.caption + '/';
    oSettings.*channel.folder = at;
    oSettings.HoyaPath = at + "hoya/";
    makeFolder(at);
    // Hides the fixture's press() and takes tab and button from the case.
    const auto press = [&] {
      user.inDialog("dfufax", [&](Screen desk) {
        desk.page(channel.tab);
        desk.click(channel.caption);
        desk.close();
      });
      DoForm(windows::dfufax);
    };
    const qint64 first = ++order;
    lensLine(first, channel.maker, false);
    press();
    ASSERT_EQ(sent(first), 1);
    // For the last case the waiting file is the sender's settings and the order lies in a second
    // file; for the others both are data.xml.
    const QByteArray earlier = readFile(at + channel.waiting);
    const QByteArray earlierOrder = readFile(channel.maker == "HOYA" ? at + "b2boptic2hoya.xml" : at + "data.xml");

    const qint64 second = ++order;
    lensLine(second, channel.maker, false);
    // The second order meets the first file still in place; it is turned away and leaves no stamp,
    // mark or pending file behind.
    press();
    EXPECT_THAT(user.told(), testing::AllOf(HasText("wartet noch im Ordner " +
                                                    QDir::toNativeSeparators(folder.path() + '/' + channel.caption)),
                                            HasText("bleiben offen"), HasText("erneut")));
    EXPECT_EQ(sent(second), 0);
    EXPECT_EQ(session.rows<B>(B::lf_nr == second && B::ordernow == true).count(), 0);
    EXPECT_EQ(readFile(at + channel.waiting), earlier) << "the first order waits untouched";
    EXPECT_EQ(readFile(channel.maker == "HOYA" ? at + "b2boptic2hoya.xml" : at + "data.xml"), earlierOrder);
    EXPECT_EQ(QDir(at).entryList({"~*"}, QDir::Files | QDir::Hidden), QStringList());

    // The sender takes the first order.
    if (channel.maker == "HOYA") {
      // Here the settings file stays where it is; the sender reports that it took the order by
      // setting the value back.
      iniFileAt(at + channel.waiting).write("Defaults", "ToDoStatus", "0");
    } else {
      QFile::remove(at + channel.waiting);
    }
    press();
    EXPECT_EQ(sent(second), 1);
    EXPECT_THAT(QString::fromUtf8(readFile(channel.maker == "HOYA" ? at + "b2boptic2hoya.xml" : at + "data.xml")),
                HasText(QString::number(second)));
    if (channel.maker == "HOYA") {
      // The value is 1 again, the sign that a new order waits.
      EXPECT_EQ(iniFileAt(at + channel.waiting).value("Defaults", "ToDoStatus"), "1");
    }
    takeErrorLog();
  }
}

// An ECS050 run killed after its commit leaves its order file, its copy and its settings file under their pending
// names, and one of them may not take its name (a folder stands in its place). The next opening names the others and
// tells each as what it is: the settings file with its order file, whose program starts only with the settings that
// belong to it; the one left waits, told with its cause.
TEST_F(OrderFiles, TheNextOpeningTellsEachFileOfAnEcs050RunAsWhatItIsAndTheOneThatCannotTakeItsName) {
  oSettings.CountryCode = "A";
  const QString at = folder.path() + "/ecs/";
  oSettings.EssiAustria = at;
  const QString order = at + "A004711.ASC", copy = at + "data/A01.asc", settings = at + "ECS050.ini";
  const auto native = [](const QString& path) { return QDir::toNativeSeparators(path); };
  struct Case {
    QString blocked;
    bool started;
  };
  qint64 line = 100400;
  // Four cases: nothing in the way, then a folder in the place of the settings, of the copy and of
  // the order file. The program may start only when both the order file and its settings have
  // their names, so the blocked copy does not stop it.
  for (const auto& [blocked, started] : {Case{"", true}, Case{settings, false}, Case{copy, true}, Case{order, false}}) {
    SCOPED_TRACE(blocked.toStdString());
    // Clears the files and the folder that blocked a name in the case before.
    QDir(at).removeRecursively();
    standIn(at + "ECS050.exe");
    lensLine(++line, "ESSILOR", false);
    ASSERT_TRUE(killedAfterCommit([&](Session& run) {
      suppliers::stampWritten(run, run.rows<B>(B::lf_nr == line).all(),
                              {{*chosenFile(order, true), "the order"},
                               {*chosenFile(copy, true), "the order"},
                               {*chosenFile(settings, true), "[MAIN]\r\nKundenNr=004711\r\n"}});
    }));
    // A folder of the same name cannot be replaced by the file, so this one file keeps its pending
    // name.
    if (!blocked.isEmpty()) makeFolder(blocked);
    // Opening the launcher finishes files left by earlier runs, so no order is placed here.
    open(windows::launcher);
    const QString told = user.told();
    // isFile() is false for the folder in the way, so the blocked file counts as missing and the
    // other two as present.
    for (const QString& file : {order, copy, settings}) EXPECT_EQ(QFileInfo(file).isFile(), file != blocked) << file;
    // The order file is told with its settings file only when both got their names.
    if (blocked != order) {
      EXPECT_THAT(told, HasText("Die Bestelldatei " + native(order) + " lag nach einem Abbruch"));
      EXPECT_EQ(told.contains("mit ihrer Einstellungsdatei ECS050.ini"), blocked != settings);
    }
    EXPECT_THAT(told, testing::Not(HasText("Die Bestelldatei " + native(settings))));
    if (blocked.isEmpty()) {
      EXPECT_THAT(told, HasText("Die Kopie " + native(copy) + " der Bestelldatei lag nach einem Abbruch"));
    } else {
      EXPECT_THAT(told, testing::AllOf(HasText(native(blocked)),
                                       HasText("kann ihren Namen nicht bekommen: An ihrer Stelle "
                                               "steht ein Ordner."),
                                       HasText("Bitte bestellen Sie die Positionen nicht erneut")));
    }
    // Settings without their order file are named on their own, and nothing is said of starting a
    // program.
    if (blocked == order) {
      EXPECT_THAT(
          told, testing::AllOf(HasText("Die Einstellungsdatei " + native(settings)), testing::Not(HasText("starten"))));
    }
    EXPECT_EQ(told.contains("das Programm " + native(at + "ECS050.exe") + " ist gestartet"), started) << told;
    if (started) calledWith(at);
    EXPECT_EQ(sent(line), 1);
    takeErrorLog();
  }
}

// The next opening of the shop gives a file that waited after its commit its name, starts the maker's program on it
// and says where it lies; an insurer's billing file likewise.
TEST_F(OrderFiles, TheShopsNextOpeningFinishesTheFilesOfARunKilledAfterItsCommit) {
  oSettings.OpsysPath = folder.path() + "/opsys/";
  oSettings.EldaSendPath = folder.path() + "/elda/";
  standIn(folder.path() + "/opsys/opsys.exe");
  lensLine(100301, "ESSILOR", false);
  const QString order = folder.path() + "/opsys/yolorder.txt", billing = folder.path() + "/elda/K0001.dat";
  // Two runs die in turn, one with an order file and one with a billing file written through
  // writeFileOnCommit() in its own transaction; both files wait when the shop is opened.
  ASSERT_TRUE(killedAfterCommit([&](Session& run) {
    suppliers::stampWritten(run, run.rows<B>(B::lf_nr == 100301).all(), {{*chosenFile(order, true), "the order"}});
  }));
  ASSERT_TRUE(killedAfterCommit([&](Session& run) {
    Transaction transaction{run};
    // The file is registered within the transaction, so the commit decides whether it is to get
    // its name.
    writeFileOnCommit(run.database(), Folder::made(folder.path() + "/elda"), "K0001.dat", "the invoice");
    transaction.commit();
  }));
  EXPECT_FALSE(QFile::exists(order) || QFile::exists(billing));
  open(windows::launcher);
  const QString told = user.told();
  EXPECT_THAT(told, HasText("Die Bestelldatei " + QDir::toNativeSeparators(order) + " lag nach einem Abbruch"));
  EXPECT_THAT(told, HasText("Die ELDA-Datei " + QDir::toNativeSeparators(billing) + " lag nach einem Abbruch"));
  // The program is started with the same arguments as an order from the desk would give it.
  EXPECT_EQ(calledWith(folder.path() + "/opsys"), (QStringList{"/I", "/F" + QDir::toNativeSeparators(order)}));
  EXPECT_EQ(readFile(order), "the order");
  EXPECT_EQ(readFile(billing), "the invoice");
  EXPECT_EQ(sent(100301), 1);
  EXPECT_THAT(takeErrorLog(), HasText("Sie hat nun ihren Namen"));
}

}  // namespace
