/*
 * Feeds hand-built stock rows of three kinds to returnLine and compares the result's five fields,
 * joined with '|', to one expected string. The rows are built in memory, without a session, so
 * they carry just the columns set here.
 */
#include "stock/transfers/rules/return_note.h"
#include "data/tables/stock/artikel.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "support/test.h"

namespace stock {
namespace {

TEST(ReturnNote, NamesEachKindOfArticleWithItsPurchasePrice) {
  struct Case {
    StockKind kind;
    Record row;
    QString line;
  };
  // Each row also holds a selling price (159, 12, 1590) beside the purchase price (53, 4, 636), so
  // reading the wrong column fails the case. The merchandise row sets neither barcode nor delivery
  // note, which leaves those fields empty between their separators.
  const Case cases[] = {
      {StockKind::Frames,
       Row<Lager>{Lager::unfirm_nam.to("Wachau"), Lager::fa_modell.to("Marille"), Lager::fa_farbe.to("Havanna"),
                  Lager::barcode.to(2000100000014), Lager::fa_ek_prei.to(53), Lager::fa_vk_prei.to(159),
                  Lager::lfsnr.to("LS-8850"), Lager::lfsdat.to(QDate(2025, 10, 17))},
       "Wachau Marille Havanna|2000100000014|1|53|LS-8850 vom 17.10.2025"},
      {StockKind::Merchandise,
       Row<Artikel>{Artikel::artikel.to("Kombilösung"), Artikel::bez.to("360 ml"), Artikel::ek_preis.to(4),
                    Artikel::vk_preis.to(12)},
       "Kombilösung 360 ml||1|4|"},
      {StockKind::HearingAids,
       Row<Hggeraet>{Hggeraet::art_nr.to(4711), Hggeraet::hg_marke.to("Aurison"), Hggeraet::hg_model.to("Vivo 5"),
                     Hggeraet::hg_nr.to("AU10004R"), Hggeraet::hg_ek.to(636), Hggeraet::hg_vk.to(1590),
                     Hggeraet::lfs_nr.to("R-77")},
       "Aurison Vivo 5, Geräte-Nr. AU10004R|4711|1|636|R-77"}};
  for (const Case& c : cases) {
    const ReturnLine line = returnLine(stockOf(c.kind), c.row);
    EXPECT_EQ(QStringList({line.article, line.supplierNumber, QString::number(line.pieces),
                           line.purchasePrice.toString(), line.deliveryNote})
                  .join('|'),
              c.line);
  }
}

}  // namespace
}  // namespace stock
