/*
 * Opens the article view on a newly inserted article and on an unknown record number, and checks
 * the fields and the messages.
 */
#include "data/tables/stock/clartik.h"
#include "driver/window_test.h"
#include "frame/contracts/contactlenses.h"

namespace contactlenses {
namespace {

class ArticleView : public WindowTest {};

TEST_F(ArticleView, ShowsTheArticleReadOnlyAndRefusesAnUnknownOne) {
  // The data-sheet name is not blank, so the button is enabled, but it points outside the sheet
  // folder and ends in the missing-file message.
  const Row<Clartik> lens = session.insert(
      Row<Clartik>{Clartik::art_nr.to(70000991), Clartik::artikel.to("Aqua Day"), Clartik::bas1.to("8.40"),
                   Clartik::vk_preis.to(19.9_dec), Clartik::einheit.to("30er-Box"), Clartik::pdffile.to("..\\x.pdf")});
  const Screen view = open(windows::clartikview, {lens.recno()});
  EXPECT_EQ(view.text("txtartikel"), "Aqua Day");
  EXPECT_EQ(view.text("txtbas1"), "8.40");
  EXPECT_EQ(view.text("txteinheit"), "30er-Box");
  EXPECT_FALSE(view.isEditable("txtartikel"));
  view.click("Datenblatt");
  EXPECT_THAT(user.told(), HasText("x.pdf")) << "a name outside the folder is missing";
  EXPECT_FALSE(open(windows::clartikview, {999999}).isOpen());
  EXPECT_THAT(user.told(), HasText("nicht gefunden"));
}

}  // namespace
}  // namespace contactlenses
