/*
 * Tries the report rules on a real cursor: one report for each order, the fill with its gains, and
 * the emptying. Both tests work on the cursor report of the fixture, and order supplies an order
 * that differs only in the two kinds. The second test is one sequence, in which repeated fills and
 * the final emptying act on the same report.
 */
#include "hearing/fitting/rules/fitting_report.h"

#include "shop/test_shop.h"
#include "support/test.h"

namespace hearing {
namespace {

using A = Anpasd;
using H = Hgauftr;

class FittingReportRules : public EmptyShopTest {
 protected:
  // The horn is given only on the left and the vent only on the right, so the fill has to look at
  // both sides.
  Row<H> order(const QString& right, const QString& left) {
    return Row<H>{H::hgr_art.to(right),
                  H::hgl_art.to(left),
                  H::hgr_marke.to("Aurison"),
                  H::hgr_model.to("Vivo 5"),
                  H::hgr_bez.to("Komfort"),
                  H::se_form_re.to("Schale"),
                  H::se_mat_re.to("hartes Acryl"),
                  H::se_horn_li.to("Libby"),
                  H::se_vent_re.to("offen"),
                  H::se_bem_re.to("mit Griff")};
  }
  Cursor<Anpasd> report = session.fileselect<Anpasd>();
};

TEST_F(FittingReportRules, AnOrderGetsOneReport) {
  findOrAddReport(report, 4711);
  report.newtableupdate();
  // The second call has to find the report of the first one; a second blank record would make the
  // count 2.
  findOrAddReport(report, 4711);
  EXPECT_EQ(session.rows<A>(A::lf_nr == 4711).count(), 1);
  EXPECT_FALSE(report[A::verll]);
}

TEST_F(FittingReportRules, TakesOverTheOrderAndKeepsTheMarksOfAnEarlierFill) {
  findOrAddReport(report, 4711);
  // Right 85 less 60 gives 25, with the percent sign ignored, and left 50 less 60 gives -10. For
  // both ears there is a gain but no scores, so the 7 has to stay.
  report.assign(
      {A::frohhr.to("60"), A::frmithr.to("85 %"), A::frohhl.to("60"), A::frmithl.to("50"), A::frhoerab.to("7")});
  // The kinds differ by ear to show that "HDO" wins over "IDO", and the town is padded to show
  // that it is trimmed.
  fillFittingReport(report, order("HDO", "IDO"), " Linz ", QDate(2026, 12, 24));
  EXPECT_TRUE(report[A::verhdo]);
  EXPECT_FALSE(report[A::verido]);
  EXPECT_TRUE(report[A::verll]);
  EXPECT_EQ(report[A::anhoerr], "Aurison Vivo 5 Komfort");
  EXPECT_TRUE(report[A::anhart]);
  EXPECT_FALSE(report[A::anweich]);
  EXPECT_EQ(report[A::antxthorn], "Libby");
  EXPECT_TRUE(report[A::anhorn]);
  EXPECT_EQ(report[A::anzusbohr], "R: offen L:");
  EXPECT_TRUE(report[A::anoffen]);
  EXPECT_EQ(report[A::ansonst], "mit Griff");
  EXPECT_EQ(report[A::frhoerar], "25");
  EXPECT_EQ(report[A::frhoeral], "-10");
  EXPECT_EQ(report[A::frhoerab], "7") << "without both scores the gain stays";
  EXPECT_EQ(report[A::ortdat], "Linz, 24.12.2026");

  // Each round fills the same report again. The lower-case "hdo" matches no kind, so it also shows
  // that verhdo from the fill before is cleared.
  for (const auto& [right, left, behind, inEar, bone] : {std::tuple{"hdo", "", false, false, false},
                                                         {"CIC", "", false, true, false},
                                                         {"KL-HDO", "", true, false, true}}) {
    fillFittingReport(report, order(right, left), "Linz", QDate(2026, 12, 24));
    EXPECT_EQ(report[A::verhdo], behind) << right;
    EXPECT_EQ(report[A::verido], inEar) << right;
    EXPECT_EQ(report[A::verkl], bone) << right;
  }
  EXPECT_TRUE(report[A::anhart]) << "a mark stays set";
  // This field is not among those emptied, so it has to outlast the call that clears the others.
  report.set(A::vercros, true);
  emptyFittingReport(report);
  EXPECT_FALSE(report[A::anhart]);
  EXPECT_EQ(report[A::frohhr], "");
  EXPECT_TRUE(report[A::vercros]);
}

}  // namespace
}  // namespace hearing
