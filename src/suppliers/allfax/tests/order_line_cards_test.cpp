/*
 * Checks which card the order desk draws for a line, by opening the desk on a few stored lines and
 * reading the cards back as short texts. A helper asks the grid's delegate for the card of each
 * row, so the tests compare plain string lists for open lines, sent lines and an empty table.
 */
#include <QLabel>

#include "data/tables/hearing/otofax.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"
#include "driver/window_test.h"
#include "frame/contracts/suppliers.h"
#include "frame/controls/grid.h"
#include "suppliers/allfax/windows/order_line_control.h"

namespace suppliers {
namespace {

class OrderLineCardsTest : public WindowTest {
 protected:
  /// The card that draws each row of the page's grid, by its name and whether its order date shows.
  static QStringList drawn(const Screen& desk, const QString& gridName) {
    // The cards are drawn by the delegate of column 1, not by widgets standing in the grid, so the
    // labels must be reached through it. If that column has another delegate, the cast gives null
    // and the list stays empty.
    auto& grid = desk.get<Grid>(gridName);
    auto* cards = dynamic_cast<OrderLineCards*>(grid.itemDelegateForColumn(1));
    QStringList names;
    for (int row = 0; cards && row < grid.rows().rowCount(); ++row) {
      const OrderLineControl& card = cards->drawing(*grid.rows().record(row));
      // isHidden asks whether the label itself was hidden. isVisible would not do, as it also
      // depends on the card being on the screen.
      const auto* ordered = card.findChild<QLabel*>("txtBestDat");
      // Builds name, date if shown, article, a bar and the card's source, as in "Conthafax1
      // 02.03.2026 Kochsalz | pfartik.media". An empty source leaves nothing after the bar.
      names << card.objectName() + (ordered->isHidden() ? "" : " " + ordered->text()) + " " +
                   card.findChild<QLabel*>("txtArtikel")->text() + " | " + card.myControlsource;
    }
    return names;
  }
};

TEST_F(OrderLineCardsTest, OpenLinesAreCompactAndSentOnesShowTheirDates) {
  // This open line and the sent one below share list, branch and supplier, so what tells them
  // apart is their status and order date.
  session.insert(Row<Hfax>{Hfax::lf_nr.to(8001), Hfax::filiale.to(1), Hfax::lie.to("PFLEGE"),
                           Hfax::artikel.to("Kombilösung"), Hfax::stk.to(2), Hfax::status.to("O")});
  session.insert(Row<Hfax>{Hfax::lf_nr.to(8002), Hfax::filiale.to(1), Hfax::lie.to("PFLEGE"),
                           Hfax::artikel.to("Kochsalz"), Hfax::status.to("S"), Hfax::bestdat.to(QDate(2026, 3, 2))});
  session.insert(Row<Hgfax>{Hgfax::lf_nr.to(9001), Hgfax::filiale.to(1), Hgfax::lie.to("PHONAK"),
                            Hgfax::txtbez_r.to("Audeo M90"), Hgfax::hg_re.to(true), Hgfax::status.to("O")});
  session.insert(Row<Otofax>{Otofax::lf_nr.to(7001), Otofax::filiale.to(1), Otofax::lie.to("OTOLAB"),
                             Otofax::se_bezr.to("Concha"), Otofax::se_re.to(true), Otofax::status.to("O")});
  user.inDialog("WALLFAX", [&](Screen desk) {
    // The exact list also proves that the sent line is not among the open ones.
    EXPECT_EQ(drawn(desk, "grdHfax"), QStringList{"contHaFax2 Kombilösung | pfartik.media"});
    // Switches to the sent lines: now the other line alone is drawn, on another card and with its
    // date.
    desk.click("bestellt");
    EXPECT_EQ(drawn(desk, "grdHfax"), QStringList{"Conthafax1 02.03.2026 Kochsalz | pfartik.media"});
    desk.page("Hörgeräte");
    EXPECT_EQ(drawn(desk, "grdHGfax"), QStringList{"contHgFax2 Audeo M90 | hgartik.media"});
    desk.page("Otoplastiken");
    // The ear mould's card has no source, so the text ends after the bar.
    EXPECT_EQ(drawn(desk, "grdOtofax"), QStringList{"Contotofax1 - Concha | "});
    desk.picture("ear_mould_cards");
    desk.close();
  });
  DoForm(windows::allfax, {2, "8"});
}

// No line is inserted here, so the desk has to open on an empty table and still caption its card
// column.
TEST_F(OrderLineCardsTest, AnEmptyTableShowsTheHeaderOverNoRows) {
  user.inDialog("WALLFAX", [&](Screen desk) {
    EXPECT_TRUE(drawn(desk, "grdHfax").isEmpty());
    EXPECT_EQ(desk.get<Grid>("grdHfax").columns()[1].caption, "  Offen");
    desk.close();
  });
  DoForm(windows::allfax, {2, "8"});
}

}  // namespace
}  // namespace suppliers
