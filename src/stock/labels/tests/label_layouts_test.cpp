/*
 * Lays out the label reports and reads their text back, to check that the dot between number and
 * supplier appears only where there is a supplier.
 */
#include "printing/printed.h"
#include "reports/report.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace stock {
namespace {

using LabelLayouts = ShopTest;

TEST_F(LabelLayouts, NameTheSupplierOnlyWhereThereIsOne) {
  struct Case {
    const char* layout;
    ReportData label;
    /// The line below the bar code.
    const char* line;
  };
  // Shared by several cases; each sets the supplier on a copy, so the cases do not affect one
  // another.
  const ReportData goods{{"art_nr", 30000001}, {"artikel", "Brillenetui"}, {"bez", "Hartschale"}, {"vk_preis", 9}};
  const ReportData aid{
      {"lg_nr", 60000001}, {"hg_marke", "Aurison"}, {"hg_model", "Vivo 5"}, {"hg_bez", "HdO"}, {"hg_vk", 1590}};
  // Each report with an empty supplier must end its line at the number, without a dangling " · ".
  const Case cases[] = {{"labels_goods", ReportData(goods).set("handler", ""), "30000001"},
                        {"labels_goods", ReportData(goods).set("handler", "PFLEGE"), "30000001 · PFLEGE"},
                        {"labels_lenses", ReportData(goods).set("handler", ""), "30000001"},
                        {"labels_hearing_aids", ReportData(aid).set("hg_lief", ""), "60000001"},
                        {"labels_hearing_aids", ReportData(aid).set("hg_lief", "PHONAK"), "60000001 · PHONAK"}};
  for (const Case& c : cases) {
    const ReportData data = ReportData().set("rows", std::vector<ReportData>{c.label});
    const QString text = readBack(layOut(Report{c.layout, data})).text;
    // Compares the whole first line, so a leftover blank or dot fails too.
    EXPECT_EQ(text.section('\n', 0, 0), c.line) << c.layout;
  }
}

}  // namespace
}  // namespace stock
