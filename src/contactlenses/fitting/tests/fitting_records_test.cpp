/*
 * Checks how fittings, sessions and controls are made, copied and linked, against the sample shop
 * that ShopTest supplies. The usual path is to change a few stored rows, call one rule and read
 * the result back by its number, as the rules write to the database. Some expected texts come from
 * that sample data, so a change there can fail a test here. The over-refraction and list tests
 * compare texts worked out without stored rows.
 */
#include "contactlenses/fitting/rules/fitting_records.h"

#include "core/clock.h"
#include "core/ini_file.h"
#include "core/numbers.h"
#include "data/tables/contactlenses/soparaprt.h"
#include "shop/test_shop.h"

namespace contactlenses {
namespace {

using FittingRecords = ShopTest;

// The result is the row as stored now, so it has to be fetched again after a rule has written. The
// number has to exist, since the find result is dereferenced at once.
Row<Prtanpday> sessionNumbered(const Session& session, const QString& anpday_nr) {
  return *session.find<Prtanpday>(Prtanpday::anpday_nr == anpday_nr);
}

TEST_F(FittingRecords, TheNewRecordCommandMakesAFittingWithASessionAndAControlWhileTheSettingAsks) {
  const FittingContext context = fittingContext(session, 100001, 1000001);
  const auto controlsOf = [&](const QString& fitting) {
    return session.rows<Prtkontrl>(Prtkontrl::anpas_nr == fitting).all();
  };
  // Unset, the setting counts as "0" and a control is made; despite its name, "1" is the value
  // that leaves the control out.
  mainIni().write("Defaults", "kontrollnew", QString());
  const QString fitting = addNewFitting(session, context);
  EXPECT_EQ(mainIni().value("Defaults", "kontrollnew"), "0") << "A missing setting is written.";
  EXPECT_EQ(session.rows<Prtanpday>(Prtanpday::anpas_nr == fitting).count(), 1);
  // Stops the test on a wrong count, as front() on an empty list is undefined.
  ASSERT_EQ(controlsOf(fitting).size(), 1u);
  EXPECT_EQ(controlsOf(fitting).front()[Prtkontrl::conach], 1);

  mainIni().write("Defaults", "kontrollnew", QString("1"));
  EXPECT_TRUE(controlsOf(addNewFitting(session, context)).empty());
}

TEST_F(FittingRecords, NewFittingAndSessionCarryCustomerOrderAndFitter) {
  FittingContext context = fittingContext(session, 100001, 1000001);
  context.fitter = fitterName(*session.find<Employ>(Employ::em_kurz == "AB"));
  EXPECT_EQ(context.customerName, "Huber Franz Ing.");
  EXPECT_EQ(context.fitter, "Mag. Berger Anna");
  const QString fitting = newFitting(session, context, FittingKind::FollowUp);
  const QString number = newSession(session, context, fitting);
  const Row<Prtanpday> row = sessionNumbered(session, number);
  EXPECT_EQ(row[Prtanpday::anpas_nr], fitting);
  EXPECT_EQ(row[Prtanpday::bez_r], "Linsenbezeichnung R");
  EXPECT_EQ(row[Prtanpday::clart_l], "Linsenart L");
  EXPECT_EQ(row[Prtanpday::zugriffnam], "Mag. Berger Anna");
  EXPECT_EQ(row[Prtanpday::wann], today());
  EXPECT_EQ(session.find<Prtanpass>(Prtanpass::anpas_nr == fitting)->value(Prtanpass::anpsitz).as<QString>(),
            "Folgeanpassung");
}

TEST_F(FittingRecords, FittersAreWholeBranchEntries) {
  Row<Employ> eleven = *session.find<Employ>(Employ::em_kurz == "MH");
  // The entry "11;" contains the digit 1, so a plain text search for branch 1 would wrongly find
  // this fitter.
  session.update(eleven.set(Employ::em_cfil, "11;"));
  QStringList names;
  for (const auto& employee : fittersAt(session, 1)) names << employee[Employ::em_kurz];
  EXPECT_EQ(names, QStringList({"AB"})) << "Not the hearing-aid acoustician, not branch 11's fitter.";
}

TEST_F(FittingRecords, CopyMovesTheDefinitiveMarksAndTheFirstOptions) {
  // Two options for one side: the copy takes "a", stored first, and leaves "b" behind.
  session.insert(Row<Soparaprt>{Soparaprt::anpday_nr.to(1), Soparaprt::seite.to("RE"), Soparaprt::options.to("a")});
  session.insert(Row<Soparaprt>{Soparaprt::anpday_nr.to(1), Soparaprt::seite.to("RE"), Soparaprt::options.to("b")});
  const QString copy = copySession(session, "1", SessionCopy::Plain);
  const Row<Prtanpday> row = sessionNumbered(session, copy);
  EXPECT_TRUE(row[Prtanpday::defin_r] && row[Prtanpday::defin_l]);
  const Row<Prtanpday> old = sessionNumbered(session, "1");
  EXPECT_FALSE(old[Prtanpday::defin_r] || old[Prtanpday::defin_l]);
  EXPECT_EQ(row[Prtanpday::bez_r], "Lentica Month");
  // Option rows hold the session number as a number, session rows as text, hence the conversion.
  const auto options = session.rows<Soparaprt>(Soparaprt::anpday_nr == copy.toLongLong()).all();
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0][Soparaprt::options], "a");
}

TEST_F(FittingRecords, OverRefractionIsAddedWhereTheAxesAgree) {
  setDecimalSeparator(',');
  struct Case {
    OverRefracted given, expected;
  };
  // First case: the axes 90 and 180 differ, so only the spheres add up, -2.00 + 0.25 = -1.75, and
  // the over-cylinder stays. Second: a lens without an axis takes 180, and its cylinder becomes
  // -0.50 - 0.25 = -0.75. Third: an empty sphere counts as 0 and the cylinder becomes -1.00. Input
  // may have a point or a comma; computed values have a comma and are padded to six characters.
  const Case cases[] = {
      {{"-2.00", "-0,50", "90", "+0.25", "-0.25", "180"}, {" -1,75", "-0,50", "90", "", "-0.25", "180"}},
      {{"-2.00", "-0,50", "", "0,25", "-0.25", "180"}, {" -1,75", " -0,75", "180", "", "", ""}},
      {{"", "", "90", "", "-1", "90"}, {"  0,00", " -1,00", "90", "", "", ""}}};
  for (const Case& c : cases) {
    const OverRefracted result = addOverRefraction(c.given);
    EXPECT_EQ(result.sphere, c.expected.sphere);
    EXPECT_EQ(result.cylinder, c.expected.cylinder);
    EXPECT_EQ(result.axis, c.expected.axis);
    EXPECT_EQ(result.overSphere, c.expected.overSphere);
    EXPECT_EQ(result.overCylinder, c.expected.overCylinder);
    EXPECT_EQ(result.overAxis, c.expected.overAxis);
  }
}

TEST_F(FittingRecords, SessionFromDefinitiveTakesEachSideFromItsSource) {
  const FittingContext context = fittingContext(session, 100001, 1000001);
  Row<Prtanpday> first = sessionNumbered(session, "1");
  // This old left batch must not turn up in the result; it would show that the left side was read
  // from the right side's session.
  session.update(first.set(Prtanpday::defin_l, false).set(Prtanpday::chargel, "L-ALT"));
  const QString leftSource = newSession(session, context, "1");
  Row<Prtanpday> left = sessionNumbered(session, leftSource);
  session.update(left.set(Prtanpday::defin_l, true)
                     .set(Prtanpday::lie_l, "ORTHOLENS")
                     .set(Prtanpday::chargel, "L-42")
                     .set(Prtanpday::expl, "12/2028")
                     .set(Prtanpday::lanpbem, "links"));
  // This remark of the right side is not expected in the new session, whereas the left side's is.
  session.update(first.set(Prtanpday::anpbem, "rechts"));
  const auto number = sessionFromDefinitive(session, "1");
  ASSERT_TRUE(number);
  const Row<Prtanpday> row = sessionNumbered(session, *number);
  EXPECT_EQ(row[Prtanpday::lie_r], "LENTICA");
  EXPECT_EQ(row[Prtanpday::lie_l], "ORTHOLENS");
  EXPECT_EQ(row[Prtanpday::chargel], "L-42") << "The left batch comes from the left source.";
  EXPECT_EQ(row[Prtanpday::expl], "12/2028");
  EXPECT_EQ(row[Prtanpday::lanpbem], "links");
  EXPECT_EQ(row[Prtanpday::anpbem], "");
  EXPECT_TRUE(row[Prtanpday::defin_r] && row[Prtanpday::defin_l]);
  // The marks move: both sources lose theirs when the new session gets them.
  EXPECT_FALSE(sessionNumbered(session, "1")[Prtanpday::defin_r]);
  EXPECT_FALSE(sessionNumbered(session, leftSource)[Prtanpday::defin_l]);
  // A fitting without a definitive lens gives no session.
  EXPECT_FALSE(sessionFromDefinitive(session, newFitting(session, context, FittingKind::Single)));
}

TEST_F(FittingRecords, NewControlIsTodaysWithTheSessionsLenses) {
  Row<Prtanpday> source = sessionNumbered(session, "1");
  // Values set just now in the session show that the control copies them from there, the further
  // eccentricities included.
  session.update(source.set(Prtanpday::exc_r, "0.5").set(Prtanpday::exc2_r, "0.6").set(Prtanpday::exc4_l, "0.8"));
  const QString number = newControl(session, fittingContext(session, 100001, 1000001), "1", "1", "1");
  const Row<Prtkontrl> control = *session.find<Prtkontrl>(Prtkontrl::cont_nr == number);
  EXPECT_EQ(control[Prtkontrl::kontrodat], today());
  EXPECT_EQ(control[Prtkontrl::kauf_nr], 0);
  EXPECT_EQ(control[Prtkontrl::kontrolle], "Guter Sitz, keine Beschwerden.") << "From the template control.";
  EXPECT_EQ(control[Prtkontrl::exc2_r], "0.6");
  EXPECT_EQ(control[Prtkontrl::exc4_l], "0.8");
  EXPECT_EQ(control[Prtkontrl::rdm], "14.20");
  EXPECT_EQ(control[Prtkontrl::top_right], 129);
  EXPECT_EQ(control[Prtkontrl::left_left], 172);
}

TEST_F(FittingRecords, LooseControlsOfAnOrderGetAFittingAndASession) {
  // The order loses its sessions and its controls lose their numbers, which makes the controls
  // loose.
  session.rows<Prtanpday>(Prtanpday::lf_nr == 1000001).remove();
  session.rows<Prtkontrl>(Prtkontrl::lf_nr == 1000001)
      .update({Prtkontrl::anpas_nr.to(""), Prtkontrl::anpday_nr.to("")});
  EXPECT_FALSE(attachLooseControls(session, 0));
  ASSERT_TRUE(attachLooseControls(session, 1000001));
  const Row<Prtkontrl> control = *session.find<Prtkontrl>(Prtkontrl::cont_nr == "1");
  const auto fitting = session.find<Prtanpass>(Prtanpass::anpas_nr == control[Prtkontrl::anpas_nr]);
  ASSERT_TRUE(fitting);
  EXPECT_EQ((*fitting)[Prtanpass::anpsitz], "Sitzung");
  EXPECT_EQ((*fitting)[Prtanpass::zugriffnam], "YOL");
  EXPECT_EQ((*fitting)[Prtanpass::kd_nr], 100001);
  // All three records have to agree: the session named by the control belongs to the fitting named
  // by the control.
  const auto made = session.find<Prtanpday>(Prtanpday::anpday_nr == control[Prtkontrl::anpday_nr]);
  ASSERT_TRUE(made);
  EXPECT_EQ((*made)[Prtanpday::anpas_nr], (*fitting)[Prtanpass::anpas_nr]);
  EXPECT_FALSE(attachLooseControls(session, 1000001)) << "Nothing is loose any more.";
}

TEST(SessionList, LensColumnAndMarks) {
  Row<Prtanpday> row{Prtanpday::bez_r.to("Month"), Prtanpday::bez_l.to("Day"), Prtanpday::defin_r.to(true)};
  // The eight trailing blanks are as wide as "  L Def.", the mark that is absent here.
  EXPECT_EQ(lensColumn(row, true), "R: Month  //  L: Day  R Def.        ");
  row.set(Prtanpday::defin_r, false).set(Prtanpday::defin_l, true);
  EXPECT_EQ(lensColumn(row, false), "Month  L Def.");
}

}  // namespace
}  // namespace contactlenses
