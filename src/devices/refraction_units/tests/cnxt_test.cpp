/*
 * Plays through the exchange with CNXT, in which requests and answers pass through one ini file
 * and measurements arrive as an XML export. A Companion answers in place of the other program and
 * keeps the requests for checking. The first test sends a customer, stores the identifier from the
 * answer and uses it to fetch a measurement into the database; the second covers the failures.
 */
#include "devices/refraction_units/rules/cnxt_exchange.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/devices/interfaceguidstore.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/optics/prttopo.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/companion.h"
#include "support/folders.h"

namespace devices {
namespace {

constexpr qint64 huber = 100001;
using G = Interfaceguidstore;

// Holds values for the right eye only, and blanks around the software name that must be gone in
// the stored entry.
const QByteArray scan = R"(<?xml version="1.0"?>
<b2bOptic><header><software typeOf="ORIGINATOR"><name> DNEye Scanner </name></software></header>
 <items><item><pair>
  <lens side="RIGHT"><centration><backVertexDistance rxDataNeedRecalculation="false">12.00</backVertexDistance></centration></lens>
  <patient><interpupillaryDistanceRight>31.5</interpupillaryDistanceRight>
   <iProfilerData><result side="RIGHT"><autorefractorEye><sphere>-0.75</sphere><cylinder><power>-0.25</power><axis>12</axis></cylinder></autorefractorEye></result></iProfilerData>
  </patient></pair></item></items>
 <experimental side="RIGHT"><pachymetry><axialEyeLength>23.9</axialEyeLength><corneaCenterThickness>0.5432</corneaCenterThickness></pachymetry>
  <simK><k1><power>45</power><axis>10</axis></k1><k2><power>43</power><axis>100</axis></k2></simK>
  <tonometry><intraocularPressureAverage>14.5</intraocularPressureAverage></tonometry></experimental>
</b2bOptic>)";

class Cnxt : public WindowTest {
 protected:
  Cnxt() {
    oSettings.KombiSystem = "CNXT";
    oSettings.KombiPath = dataPath("cnxt") + "/";
    oSettings.KombiUrl = dataPath("cnxt/export") + "/";
    // The export folder lies inside the exchange folder, so this one call creates both.
    QDir().mkpath(oSettings.KombiUrl);
    // interfacestart is given the session and no customer number, so the customer has to be the
    // session's current one.
    session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, huber);
  }
  QString handshake() const { return oSettings.KombiPath + "InterfaceControl.ini"; }
  // Fails when the customer has no row at all, so comparing it with "" also proves that a row
  // exists.
  QString guid() { return session.rows<G>(G::kdnr == huber).first().value()[G::cnxt]; }

  // Fixes the moment that the picture's name must contain: 20250312_093000.
  FixedClock clock{QDateTime(QDate(2025, 3, 12), QTime(9, 30, 0))};
};

TEST_F(Cnxt, ANewCustomerGetsItsIdentifierAndItsMeasurementComesBack) {
  {
    // The block ends this companion before another one is set up on the same ini file.
    const Companion companion(handshake(), "CNXT", {{"ResultCode", "OK"}, {"ID", "4711-guid"}});
    DoForm(windows::cnxtstart, {huber});
    EXPECT_EQ(user.told(), "Die Kundendaten wurden für CNXT bereitgestellt!");
    ASSERT_EQ(companion.requests().size(), 1);
    const IniText request = companion.requests().front();
    // "1" hands over a customer; the import further down asks with "2".
    EXPECT_EQ(request.value("CNXT", "ToDoStatus"), "1");
    EXPECT_EQ(request.value("CNXT", "Country"), "A");
    EXPECT_EQ(request.value("CNXT", "ExternalID"), "100001");
  }
  EXPECT_EQ(guid(), "4711-guid");
  // The ini file no longer holds the identifier, so the one in the next request must come from the
  // stored row.
  EXPECT_EQ(iniFileAt(handshake()).value("CNXT", "ID"), "");

  writeFileWhole(oSettings.KombiUrl + "scan.xml", scan);
  // The content need not be a real picture. With no left one beside it, li_img has to stay empty.
  writeFileWhole(oSettings.KombiUrl + "DNEyeScannerCorneaImageRight.png", "right");
  const Companion companion(handshake(), "CNXT", {{"ResultCode", "OK"}});
  DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .session = &session});
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(companion.requests().back().value("CNXT", "ID"), "4711-guid");
  EXPECT_EQ(companion.requests().back().value("CNXT", "ToDoStatus"), "2");
  const Row<Prtrefday> entry = session.rows<Prtrefday>(Prtrefday::kd_nr == huber).last().value();
  EXPECT_EQ(entry[Prtrefday::einheit], "DNEye Scanner");
  EXPECT_EQ(entry[Prtrefday::r_sph], -0.75_dec);
  EXPECT_EQ(entry[Prtrefday::r_blda], 23.9_dec);
  // The pressure is kept as a text with the shop's comma, unlike the numbers around it.
  EXPECT_EQ(entry[Prtrefday::r_druck], "14,5");
  // The thickness in millimetres keeps its four decimals beside the entry's field of two.
  EXPECT_EQ(entry[Prtrefday::re_pachmm], 0.5432_dec);
  // The topometry record is found through the number of the refraction entry, which shows that the
  // import linked the two.
  const Row<Prttopo> topometry = session.find<Prttopo>(Prttopo::refday_nr == entry[Prtrefday::refday_nr]).value();
  // The scan gives powers, the record holds radii: 337.5 / 45 = 7.5, and 337.5 / 43 = 7.85 after
  // rounding.
  EXPECT_EQ(topometry[Prttopo::re_h], 7.5_dec);
  EXPECT_EQ(topometry[Prttopo::re_v], 7.85_dec);
  EXPECT_EQ(topometry[Prttopo::re_mw], 30);
  EXPECT_EQ(topometry[Prttopo::lf_nr], entry[Prtrefday::lf_nr]);
  // The name is made of the customer number, the entry's lf_nr, the fixed date and time and the
  // letter of the eye.
  EXPECT_EQ(topometry[Prttopo::re_img],
            QString("..\\Images\\Topo\\100001_%1_20250312_093000_R.png").arg(qint64(entry[Prtrefday::lf_nr])));
  EXPECT_EQ(topometry[Prttopo::li_img], "");
  // The import leaves the export file where it was.
  EXPECT_TRUE(QFile::exists(oSettings.KombiUrl + "scan.xml"));
}

TEST_F(Cnxt, FailuresAndUnknownCustomersStop) {
  // No identifier has been stored yet, so the import stops without a companion having to answer.
  DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .session = &session});
  EXPECT_EQ(user.told(), "Dieser Kunden wurde im CNXT - System nicht gefunden");
  {
    // An answer other than OK reaches the user with its code and its text, here "NOK voll".
    const Companion companion(handshake(), "CNXT", {{"ResultCode", "NOK"}, {"ResultMessage", "voll"}});
    DoForm(windows::cnxtstart, {huber});
    EXPECT_EQ(user.told(), "Die Kundendaten wurden nicht übergeben: CNXT meldet einen Fehler: NOK voll");
  }
  // The row without an identifier still counts as unknown.
  EXPECT_EQ(guid(), "");
  DoForm(windows::interfacestart, {.system = "KOMBISYSTEM", .session = &session});
  EXPECT_EQ(user.told(), "Dieser Kunden wurde im CNXT - System nicht gefunden");

  // The reader is called directly here: a correct root without a measurement is refused just like
  // bytes that are no XML.
  Measurement values;
  EXPECT_FALSE(readCnxtExport("<b2bOptic/>", ',', values));
  EXPECT_FALSE(readCnxtExport("not xml", ',', values));
}

}  // namespace
}  // namespace devices
