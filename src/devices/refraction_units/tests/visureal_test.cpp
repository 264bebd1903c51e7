/*
 * Runs the import of a centration job into an order and compares the order and its centration
 * records with the XML. A test puts b2boptic.xml into the exchange folder where it needs one, sets
 * up a Companion with the answer for the handshake file, and then opens the interface window. The
 * fixture first clears the order's distances and heights and removes its centration records, so
 * that values left there cannot trigger the question about existing values. The tests cover a new
 * record, existing records and failures.
 */
#include "devices/refraction_units/rules/visureal_job.h"

#include "core/clock.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "data/tables/optics/fsgdaten.h"
#include "data/tables/orders/auftrag.h"
#include "driver/window_test.h"
#include "frame/contracts/devices.h"
#include "support/companion.h"

namespace devices {
namespace {

constexpr OrderRef shownOrder{OrderKind::Spectacles, 100009};

// Right and left differ in distance, height and back vertex distance, so that swapped sides show.
// The blanks around the material check that it is trimmed.
const QByteArray job = R"(<?xml version="1.0"?>
<b2bOpticJobData><items><item><pair>
 <patient><interpupillaryDistanceRight>31.5</interpupillaryDistanceRight><interpupillaryDistanceLeft>32</interpupillaryDistanceLeft></patient>
 <lens side="RIGHT"><centration><height>23.5</height><backVertexDistance rxDataNeedRecalculation="false">12</backVertexDistance></centration></lens>
 <lens side="LEFT"><centration><height>24</height><backVertexDistance rxDataNeedRecalculation="false">13</backVertexDistance></centration></lens>
 <frame><material> Titan </material><boxWidth>52.5</boxWidth><boxHeight>40</boxHeight>
  <distanceBetweenLenses>18</distanceBetweenLenses><pantoscopicAngle>8</pantoscopicAngle><frameBowAngle>5.5</frameBowAngle></frame>
</pair></item></items></b2bOpticJobData>)";

class Visureal : public WindowTest {
 protected:
  Visureal() {
    oSettings.MesSystem = "visuReal";
    oSettings.MesPath = dataPath("visureal") + "/";
    // Both settings name one folder, so the handshake file and the job lie side by side.
    oSettings.MesUrl = oSettings.MesPath;
    QDir().mkpath(oSettings.MesPath);
    session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, shownOrder.lf_nr);
    // Zero distances and empty heights count as no values: the first import below has to run
    // without a question.
    session.rows<Auftrag>(Auftrag::lf_nr == shownOrder.lf_nr)
        .update({Auftrag::r_pd.to(0), Auftrag::l_pd.to(0), Auftrag::r_fth.to(""), Auftrag::l_fth.to("")});
    session.rows<Fsgdaten>(Fsgdaten::lf_nr == shownOrder.lf_nr).remove();
    session.fileselect<Auftrag>().newseek(Auftrag::by_lf_nr, shownOrder.lf_nr);
  }
  void import() { DoForm(windows::interfacestart, {.system = "MESSYSTEM", .target = shownOrder, .session = &session}); }
  // Reads the row anew at every call, so an expectation after an import sees what is stored and
  // not an older copy.
  Row<Auftrag> order() { return session.find<Auftrag>(Auftrag::lf_nr == shownOrder.lf_nr).value(); }
  QString handshake() const { return oSettings.MesPath + "InterfaceControl.ini"; }
};

TEST_F(Visureal, PdsHeightsAndTheFrameReachTheOrder) {
  writeFileWhole(oSettings.MesUrl + "b2boptic.xml", job);
  const Companion companion(handshake(), "visuReal", {{"ResultCode", "OK"}});
  import();
  EXPECT_EQ(user.told(), "");
  EXPECT_EQ(order()[Auftrag::r_pd], 31.5_dec);
  EXPECT_EQ(order()[Auftrag::l_pd], 32_dec);
  // Heights are kept as text with a decimal comma and two places, 23.5 as "23,50", while the
  // distances are compared as decimals.
  EXPECT_EQ(order()[Auftrag::r_fth], "23,50");
  const auto centration = session.rows<Fsgdaten>(Fsgdaten::lf_nr == shownOrder.lf_nr).all();
  // Stops the test here when there is no record, because front() needs one.
  ASSERT_EQ(centration.size(), 1);
  EXPECT_EQ(centration.front()[Fsgdaten::fa_mat], "Titan");
  // The job gives 12 for the right lens and 13 for the left; the record has a single field for
  // both, which is to hold 13.
  EXPECT_EQ(centration.front()[Fsgdaten::fsghsa], 13_dec);
  EXPECT_EQ(centration.front()[Fsgdaten::fsgkbreite], 52.5_dec);
  EXPECT_EQ(centration.front()[Fsgdaten::brille], 1);
  EXPECT_EQ(centration.front()[Fsgdaten::transstat], "A");
  EXPECT_EQ(centration.front()[Fsgdaten::zugriffdat], today());
  EXPECT_EQ(centration.front()[Fsgdaten::zugrifftim], timeText());

  // With values in the order it asks first; "Nein" keeps them.
  writeFileWhole(oSettings.MesUrl + "b2boptic.xml", QByteArray(job).replace("31.5", "30"));
  user.willAnswer("Nein");
  import();
  EXPECT_THAT(user.told(), HasText("sind bereits Werte eingetragen."));
  // The second job says 30, so 31.5 proves that the answer kept the value of the first import.
  EXPECT_EQ(order()[Auftrag::r_pd], 31.5_dec);
}

TEST_F(Visureal, OnlyTheFirstCentrationRecordTakesTheFrameAndKeepsItsStamp) {
  // Three days back, so that a fresh stamp could not be mistaken for the old one.
  const QDate earlier = today().addDays(-3);
  for (const int pair : {1, 2}) {
    Row<Fsgdaten> record;
    record.assign({Fsgdaten::kd_nr.to(order()[Auftrag::kd_nr]), Fsgdaten::lf_nr.to(shownOrder.lf_nr),
                   Fsgdaten::brille.to(pair), Fsgdaten::fa_mat.to("Acetat"), Fsgdaten::transstat.to("N"),
                   Fsgdaten::zugriffdat.to(earlier), Fsgdaten::zugrifftim.to("08:15:00")});
    session.insert(record);
  }
  writeFileWhole(oSettings.MesUrl + "b2boptic.xml", job);
  const Companion companion(handshake(), "visuReal", {{"ResultCode", "OK"}});
  import();
  // Sorted by brille, because the checks below take front() as record 1 and back() as record 2.
  const auto records = session.rows<Fsgdaten>(Fsgdaten::lf_nr == shownOrder.lf_nr).orderBy({Fsgdaten::brille}).all();
  ASSERT_EQ(records.size(), 2);
  const Row<Fsgdaten>& first = records.front();
  EXPECT_EQ(std::tuple(first[Fsgdaten::fa_mat], first[Fsgdaten::fsghsa]), std::tuple("Titan", 13_dec));
  // An existing record keeps its status, date and time although its frame data change; the new
  // record in the test above gets "A" and the current day instead.
  EXPECT_EQ(std::tuple(first[Fsgdaten::transstat], first[Fsgdaten::zugriffdat], first[Fsgdaten::zugrifftim]),
            std::tuple("N", earlier, "08:15:00"));
  EXPECT_EQ(records.back()[Fsgdaten::fa_mat], "Acetat");
}

TEST_F(Visureal, FailuresAreToldAndWriteNothing) {
  {
    // The block ends this companion before the next one is set up on the same handshake file.
    const Companion companion(handshake(), "visuReal", {{"ResultCode", "NOK"}, {"ResultMessage", "Kein Auftrag"}});
    import();
    EXPECT_EQ(user.told(), "visuReal meldet einen Fehler: NOK Kein Auftrag");
  }
  // An OK from the companion is not enough: this test puts no job file into the folder, and the
  // import has to say so.
  const Companion companion(handshake(), "visuReal", {{"ResultCode", "OK"}});
  import();
  EXPECT_THAT(user.told(), HasText("b2boptic.xml von visuReal fehlt oder ist unlesbar."));
  EXPECT_EQ(order()[Auftrag::r_pd], 0_dec);
  EXPECT_FALSE(session.rows<Fsgdaten>(Fsgdaten::lf_nr == shownOrder.lf_nr).exists());
}

}  // namespace
}  // namespace devices
