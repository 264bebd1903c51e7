/*
 * Checks reading an ESSIBox document into a `Measurement`, and importing the same document as a
 * new entry for a customer. Both tests run on one shared `document` built from `eye`. The first
 * calls the reader alone and needs no session; the second goes through the session and looks the
 * stored row up again by the key the import returns.
 */
#include "devices/essibox/rules/essibox_result.h"
#include "core/clock.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/optics/prtrefday.h"
#include "driver/window_test.h"

namespace devices {
namespace {

// Sphere and horizontal base vary per eye; the rest is fixed. The resultant fits its components:
// the root of 1.5² + 0.5² is 1.58.
QString eye(const char* name, const char* sphere, const char* hbase) {
  return QString(
             "<nsSBJ:%1><nsSBJ:Sph unit=\"D\">%2</nsSBJ:Sph><nsSBJ:Cyl unit=\"D\">-0.75</nsSBJ:Cyl>"
             "<nsSBJ:Axis unit=\"deg\">170</nsSBJ:Axis><nsSBJ:HPri unit=\"prism\">1.5</nsSBJ:HPri>"
             "<nsSBJ:HBase>%3</nsSBJ:HBase><nsSBJ:VPri unit=\"prism\">0.5</nsSBJ:VPri><nsSBJ:VBase>BD</nsSBJ:VBase>"
             "<nsSBJ:Prism unit=\"prism\">1.58</nsSBJ:Prism><nsSBJ:Angle unit=\"deg\">342</nsSBJ:Angle></nsSBJ:%1>")
      .arg(name, sphere, hbase);
}

/// The near section first: the order of the sections does not matter.
const QString document =
    "<nsSBJ:ExamDistance No=\"2\"><nsSBJ:R><nsSBJ:Sph unit=\"D\">-0.50</nsSBJ:Sph></nsSBJ:R>"
    "<nsSBJ:L><nsSBJ:Sph unit=\"deg\">+1.00</nsSBJ:Sph></nsSBJ:L></nsSBJ:ExamDistance>"
    "<nsSBJ:ExamDistance No=\"1\">" +
    eye("R", "-2.00", "BI") + eye("L", " +0.25", "XY") +
    "<nsSBJ:VA><nsSBJ:R unit=\"Decimal\">0.8</nsSBJ:R><nsSBJ:L unit=\"Decimal\">1.25</nsSBJ:L>"
    "<nsSBJ:B unit=\"Decimal\">1.0</nsSBJ:B></nsSBJ:VA>"
    "<nsSBJ:PD><nsSBJ:R unit=\"mm\">31.5</nsSBJ:R><nsSBJ:L unit=\"mm\">32</nsSBJ:L></nsSBJ:PD></nsSBJ:ExamDistance>";

TEST(Essibox, ReadsFarValuesAndAdditionsFromTheNearSphere) {
  const EssiboxResult result = readEssiboxResult(document);
  const Measurement& v = result.values;
  EXPECT_EQ(v.nr_sph, -2);
  // The document has " +0.25", so a leading blank and a plus sign must not spoil the number.
  EXPECT_EQ(v.nl_sph, 0.25_dec);
  EXPECT_EQ(v.nr_cyl, -0.75_dec);
  EXPECT_EQ(v.nr_ax, 170);
  EXPECT_EQ(v.nr_pris, 1.5_dec);
  // "BI" becomes "IN" and, below, "BD" becomes "UN", while the unknown "XY" has to come through
  // unchanged.
  EXPECT_EQ(v.nr_bas, "IN");
  EXPECT_EQ(v.nl_bas, "XY");
  EXPECT_EQ(v.nr2_bas, "UN");
  EXPECT_EQ(v.nres_rpris, 1.58_dec);
  EXPECT_EQ(v.nres_rax, 342);
  EXPECT_EQ(v.nr_visus, 0.8_dec);
  EXPECT_EQ(v.nl_visus, 1.25_dec);
  // The binocular acuity is kept twice: as the text "1.0", decimal included, and as the number 1.
  EXPECT_EQ(result.visbin, "1.0");
  EXPECT_EQ(v.nvisbin, 1);
  EXPECT_EQ(v.r_pd, 31.5_dec);
  EXPECT_EQ(v.l_pd, 32);
  // Near sphere minus far sphere: -0.50 - (-2.00) = 1.50.
  EXPECT_EQ(v.nr_add, 1.5_dec);
  // The left near sphere carries another unit, so it is not found: no addition, rather than far sphere negated.
  EXPECT_EQ(v.nl_add, 0);

  // Text without any section gives zeros, not an error.
  const EssiboxResult empty = readEssiboxResult("no document");
  EXPECT_EQ(empty.values.nr_sph, 0);
  EXPECT_EQ(empty.values.nr_add, 0);
}

class EssiboxImport : public WindowTest {};

TEST_F(EssiboxImport, AppendsAnEntryOfTheGivenKind) {
  Row<Stamm> customer = session.find<Stamm>(Stamm::kd_nr == 100001).value();
  // The blanks around the title show that it is trimmed before it is joined to the name.
  customer.assign({Stamm::stfil.to(7), Stamm::titel.to(" Dr. ")});
  session.update(customer);
  // The import is passed no customer number, so the session's selection has to stand on the
  // customer first.
  session.fileselect<Stamm>().newseek(Stamm::by_kd_nr, 100001);
  const QString key = importessibox(session, "Subjektive Refraktion", document);
  const Row<Prtrefday> entry = session.find<Prtrefday>(Prtrefday::refday_nr == key).value();
  EXPECT_EQ(entry[Prtrefday::kd_nr], 100001);
  EXPECT_EQ(entry[Prtrefday::lf_nr], 0);
  EXPECT_EQ(entry[Prtrefday::filiale], 7);
  EXPECT_EQ(entry[Prtrefday::name],
            customer[Stamm::name].trimmed() + " " + customer[Stamm::vorname].trimmed() + " Dr.");
  EXPECT_EQ(entry[Prtrefday::gebdat], customer[Stamm::gebdat]);
  EXPECT_EQ(entry[Prtrefday::auftrdate], today());
  EXPECT_EQ(entry[Prtrefday::refart], "Subjektive Refraktion");
  EXPECT_EQ(entry[Prtrefday::refmit], "EssiBox");
  EXPECT_EQ(entry[Prtrefday::einheit], "EssiBox");
  EXPECT_EQ(entry[Prtrefday::fer_naeh], "Ferne");
  EXPECT_EQ(entry[Prtrefday::r_sph], -2);
  EXPECT_EQ(entry[Prtrefday::r_add], 1.5_dec);
  EXPECT_EQ(entry[Prtrefday::l_bas], "XY");
  EXPECT_EQ(entry[Prtrefday::visbin], "1.0");
  // After the import the session's selection stands on the new entry.
  EXPECT_EQ(session.fileselect<Prtrefday>()[Prtrefday::refday_nr], key);
}

}  // namespace
}  // namespace devices
