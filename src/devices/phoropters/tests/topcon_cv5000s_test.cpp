/*
 * Exercises the exchange with the TOPCON CV-5000S in both directions: reading its result XML and
 * writing the customer file for it. The reader is first called directly on XML built in memory.
 * The remaining tests share a fixture that points the phoropter settings at one test folder, then
 * open the registered windows and check the files, the messages and the database rows that result.
 * For imports, a result file is placed in the folder first, and the session's entry cursor shows
 * whether a new refraction entry was stored.
 */
#include <QFile>

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/auftrag.h"
#include "devices/phoropters/rules/topcon_cv5000s.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "optics/refraction/rules/refraction_records.h"

namespace devices {
namespace {

// The tests that use this order call value() on its lookup, so the test data must contain it
// together with its customer.
constexpr OrderRef spectacles{OrderKind::Spectacles, 100009};

/// A result with the far values of the right eye and, where given, a near sphere.
QByteArray result(const QString& farRight, const QString& nearRight) {
  // The prefix nsSBJ is bound to joiaSbjNamespace, the constant from the program's own headers, so
  // the sample stays in step with the namespace used there.
  const QString head = "<Ophthalmology xmlns:nsSBJ=\"" + joiaSbjNamespace +
                       "\"><nsSBJ:Measure type=\"SBJ\"><nsSBJ:RefractionTest><nsSBJ:Type No=\"1\">";
  // Exam distance 1 carries the far values. The vertex distance 13.5 and the right PD 32.5 are
  // fixed, so each test supplies only the fields it checks.
  QString text = head + "<nsSBJ:ExamDistance No=\"1\"><nsSBJ:RefractionData><nsSBJ:R>" + farRight +
                 "</nsSBJ:R><nsSBJ:VD unit=\"mm\">13.5</nsSBJ:VD></nsSBJ:RefractionData>"
                 "<nsSBJ:PD><nsSBJ:R unit=\"mm\">32.5</nsSBJ:R></nsSBJ:PD></nsSBJ:ExamDistance>";
  // Without a near value the whole second exam distance is left out, rather than written with an
  // empty sphere.
  if (!nearRight.isEmpty()) {
    text += "<nsSBJ:ExamDistance No=\"2\"><nsSBJ:RefractionData><nsSBJ:R>" + nearRight +
            "</nsSBJ:R></nsSBJ:RefractionData></nsSBJ:ExamDistance>";
  }
  return (text + "</nsSBJ:Type></nsSBJ:RefractionTest></nsSBJ:Measure></Ophthalmology>").toUtf8();
}

TEST(TopconCv5000s, ResultGivesAdditionsAndTheProgramsBaseWords) {
  Measurement values;
  ASSERT_TRUE(readCv5000sResult(result("<nsSBJ:Sph unit=\"D\">-1.00</nsSBJ:Sph><nsSBJ:HBase>BI</nsSBJ:HBase>"
                                       "<nsSBJ:VBase>BU</nsSBJ:VBase><nsSBJ:Axis unit=\"deg\">5</nsSBJ:Axis>",
                                       "<nsSBJ:Sph unit=\"D\">+1.25</nsSBJ:Sph>"),
                                values));
  // The addition is the near sphere minus the far sphere: 1.25 - (-1.00) = 2.25.
  EXPECT_EQ(values.nr_sph, -1);
  EXPECT_EQ(values.nr_add, 2.25_dec);
  EXPECT_EQ(values.nr_ax, 5);
  // The device's base codes become the program's words: horizontal BI is expected as IN in nr_bas,
  // vertical BU as OB in nr2_bas.
  EXPECT_EQ(values.nr_bas, "IN");
  EXPECT_EQ(values.nr2_bas, "OB");
  EXPECT_EQ(values.r_pd, 32.5_dec);

  // The same Measurement is used again on purpose: the 2.25 from the first reading must not
  // survive a result that has no near values.
  ASSERT_TRUE(readCv5000sResult(result("<nsSBJ:Sph unit=\"D\">-3.00</nsSBJ:Sph>", {}), values));
  EXPECT_EQ(values.nr_add, 0);
  // Text that is no XML and well-formed XML without a measurement both make the reader return
  // false.
  EXPECT_FALSE(readCv5000sResult("no xml", values));
  EXPECT_FALSE(readCv5000sResult("<Ophthalmology/>", values));
}

class TopconHandOver : public WindowTest {
 protected:
  // Export and import folder are the same here. The trailing slash matters because the helpers
  // below append the bare file name to the path.
  TopconHandOver() {
    oSettings.PhorSystem = "TOPCON CV-5000S";
    oSettings.PhorPath = dataPath("cv") + "/";
    oSettings.PhorUrl = oSettings.PhorPath;
    QDir().mkpath(oSettings.PhorPath);
  }
  /// The phoropter's result as it leaves it in its folder.
  void leaveResult(const QByteArray& bytes) { writeFileWhole(oSettings.PhorUrl + "result.xml", bytes); }
  // Returns the word "missing" when the file cannot be opened, so an absent file differs from an
  // empty one.
  QByteArray file(const QString& name) {
    QFile file{oSettings.PhorPath + name};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
  }
};

TEST_F(TopconHandOver, WritesTheCustomerAndTheShownOrdersRefraction) {
  Row<Auftrag> order = session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value();
  // The two PD values differ so that the binocular value can be checked as their sum: 32 + 31.5 =
  // 63.50.
  order.assign({Auftrag::r_sph.to(-2.5_dec), Auftrag::r_cyl.to(0), Auftrag::r_ax.to(5), Auftrag::r_pd.to(32),
                Auftrag::l_pd.to(31.5_dec)});
  session.update(order);
  const qint64 kd_nr = order[Auftrag::kd_nr];
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == kd_nr).value();
  // The name covers outer blanks, umlauts, small and capital sharp s, an umlaut made of a letter
  // plus a combining mark, and an ampersand that XML must escape.
  customer.assign({Stamm::name.to(" Jäger-Öß GROẞ "), Stamm::vorname.to("U\u0308lla & Co"),
                   Stamm::anrede.to("Herr Dr."), Stamm::gebdat.to(QDate(1975, 3, 8))});
  session.update(customer);
  DoForm(windows::phoropterstart, {kd_nr, spectacles});
  EXPECT_EQ(user.told(), "Die Kundendaten wurden für TOPCON CV-5000S bereitgestellt!");
  const QByteArray xml = file("cvImport.xml");
  EXPECT_TRUE(
      xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n<Ophthalmology xmlns:xsi="));
  EXPECT_TRUE(xml.endsWith("\t</nsSBJ:Measure>\r\n</Ophthalmology>"));
  // Expected forms: umlauts and sharp s spelled out in plain letters, numbers with two decimals,
  // and empty elements for the middle name and the prism. Some lines include their tabs and CRLF,
  // so the layout is checked too.
  for (const QByteArray& line :
       {QByteArray("\r\n\t\t\t<nsCommon:LastName>Jaeger-Oess GROSS</nsCommon:LastName>\r\n"),
        QByteArray("\t\t\t<nsCommon:FirstName>Uella &amp; Co</nsCommon:FirstName>\r\n"),
        QByteArray("\t\t\t<nsCommon:MiddleName/>\r\n"), QByteArray("<nsCommon:Sex>Male</nsCommon:Sex>"),
        QByteArray("<nsCommon:DOB>1975-03-08</nsCommon:DOB>"),
        QByteArray("\t\t\t\t\t\t\t<nsSBJ:Sph unit=\"D\">-2.50</nsSBJ:Sph>\r\n"),
        QByteArray("<nsSBJ:Axis unit=\"deg\">5.00</nsSBJ:Axis>"), QByteArray("<nsSBJ:HPri unit=\"prism\"/>"),
        QByteArray("<nsSBJ:B unit=\"mm\">63.50</nsSBJ:B>"), QByteArray("<nsCommon:No.>")}) {
    EXPECT_TRUE(xml.contains(line)) << line.toStdString();
  }

  // With another model set, the same window must neither write the file nor tell the user
  // anything. The earlier file is removed first, as it would otherwise hide a wrong write.
  oSettings.PhorSystem = "APH550";
  QFile::remove(oSettings.PhorPath + "cvImport.xml");
  DoForm(windows::phoropterstart, {kd_nr, spectacles});
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(file("cvImport.xml"), "missing");
}

TEST_F(TopconHandOver, ImportKeepsTheObjectiveKindOrRefusesAFileWithoutMeasurement) {
  session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, 100001);
  // The cursor is put at the end before an import, so eof() afterwards tells whether an entry was
  // stored.
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  entry.goEof();
  DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
  EXPECT_EQ(user.told(), "Es Sind keine Phoropter Daten vorhanden.");
  EXPECT_TRUE(entry.eof());

  const QFile bad{oSettings.PhorUrl + "result.xml"};
  // This is well-formed XML, so it passes the check for a cut-off file and is refused only because
  // the reader finds no measurement. The file must stay in place.
  leaveResult("<Ophthalmology/>");
  entry.goEof();
  DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
  EXPECT_THAT(user.told(), HasText("enthält keine Messung des Phoropters TOPCON CV-5000S. Es wurde nichts geändert."));
  EXPECT_TRUE(entry.eof());
  EXPECT_TRUE(bad.exists());

  leaveResult(result("<nsSBJ:Sph unit=\"D\">-1.00</nsSBJ:Sph>", {}));
  // Answers the offer to delete the result file, which follows once the entry is stored; with
  // "Nein" the file is kept.
  user.willAnswer("Nein");
  DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
  ASSERT_FALSE(entry.eof());
  // The import presets this kind before it picks the model, and the CV-5000S branch leaves it
  // alone, while the other models set the subjective kind.
  EXPECT_EQ(entry[Prtrefday::refart], "Objektive Refraktion");
  EXPECT_EQ(entry[Prtrefday::einheit], "TOPCON CV-5000S");
  EXPECT_EQ(entry[Prtrefday::r_pd], 32.5_dec);
  EXPECT_TRUE(bad.exists());
}

TEST_F(TopconHandOver, ImportFromAnOrdersEntryNamesItsExaminer) {
  Row<Auftrag> order = session.find<Auftrag>(Auftrag::lf_nr == spectacles.lf_nr).value();
  // These two values are set on the order so that they can be recognised in the imported entry.
  order.assign({Auftrag::verkaufer.to("MB"), Auftrag::fer_naeh.to("Fernbrille")});
  session.update(order);
  const Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == order[Auftrag::kd_nr]).value();
  session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, customer[Stamm::kd_nr]);
  const QString shown = optics::addEntry(session, customer, spectacles, optics::Protocol::New)[Prtrefday::refday_nr];
  const Cursor<Prtrefday> entry = session.fileselect<Prtrefday>();
  // The shown entry decides the order: the import takes it from the entry that the cursor stands
  // on.
  entry.newseek(Prtrefday::by_refday_nr, shown);
  leaveResult(result("<nsSBJ:Sph unit=\"D\">-1.00</nsSBJ:Sph>", {}));
  user.willAnswer("Nein");
  DoForm(windows::interfacestart, {.system = "PHOROPTER", .session = &session});
  ASSERT_FALSE(entry.eof());
  // The reading becomes a new entry under the same order, and the cursor has moved to it; the
  // shown entry is not the one filled.
  EXPECT_NE(entry[Prtrefday::refday_nr], shown);
  EXPECT_EQ(entry[Prtrefday::lf_nr], spectacles.lf_nr);
  EXPECT_EQ(entry[Prtrefday::refraktion], "MB");
  EXPECT_EQ(entry[Prtrefday::fer_naeh], "Fernbrille");
}

}  // namespace
}  // namespace devices
