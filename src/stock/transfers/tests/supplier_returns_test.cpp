#include "stock/transfers/rules/supplier_returns.h"

#include "core/error.h"
#include "data/tables/stock/hggeraet.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/list_fields.h"
#include "shop/test_shop.h"

namespace stock {
namespace {

class SupplierReturns : public EmptyShopTest {
 protected:
  const Stock& frames = stockOf(StockKind::Frames);
  const Stock& devices = stockOf(StockKind::HearingAids);

  Row<Lager> frame(qint64 number, qint64 branch, QDate sold = {}) {
    return session.insert(Row<Lager>{Lager::art_nr.to(number), Lager::filiale.to(branch), Lager::vk_datum.to(sold),
                                     Lager::firm_nam.to("DANUBIA")});
  }
};

TEST_F(SupplierReturns, ListAFrameOnceAndCloseItUnderTheBranchNumber) {
  const auto item = frame(10000001, 1);
  const auto found = findReturnItem(session, frames, 1, "10000001");
  EXPECT_TRUE(returnQuestions(frames, found).isEmpty());
  addToReturns(session, frames, found, "DANUBIA");
  EXPECT_EQ((*session.findRecno<Lager>(item.recno()))[Lager::retour], today());
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "10000001"); }),
            "Lagernummer wurde bereits in den Retouren aufgenommen");
  const auto lists = openReturns(session, frames, 1);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_EQ(lists[0].supplier, "DANUBIA");
  EXPECT_EQ(lists[0].lines, 1);
  EXPECT_TRUE(returnLines(session, frames, 1, "DANUBIA")[0].value(Lager::retour).toDate().isNull())
      << "the line keeps the item as it was";

  const ClosedList closed = closeReturns(session, frames, 1, "danubia ");
  EXPECT_EQ(closed.number, "10001");
  EXPECT_TRUE(openReturns(session, frames, 1).empty());
  const auto archived =
      session.rows<ReturnFields>(listTable(session, frames, ListKind::SupplierReturn, true)).records();
  ASSERT_EQ(archived.size(), 1u);
  EXPECT_EQ(archived[0].value(ReturnFields::tocfil).toText(), "DANUBIA");
  EXPECT_EQ(archived[0].value(ListFields::number).toText(), "10001");
  EXPECT_EQ(refusalOf([&] { closeReturns(session, frames, 1, "DANUBIA"); }),
            "Bitte wählen Sie zuvor einen Lieferanten aus der 'angefangene Retourlisten' aus");
}

TEST_F(SupplierReturns, SayWhyAnItemCannotGoBack) {
  frame(10000002, 2, today());
  frame(10000003, 1, today());
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "10000002"); }),
            "Artikelnummer wurde gefunden, jedoch mit: \n - falscher Filiale 2 - Verkaufsdatumdatum bereits vorhanden "
            "\nArtikel kann daher nicht in die Liste aufgenommen werden!");
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "19999999"); }),
            "Artikelnummer wurde nicht im Lager gefunden!");
  EXPECT_EQ(refusalOf([&] { findReturnItem(session, frames, 1, "0"); }),
            "Artikelnummer wurde nicht im Lager gefunden!");
  EXPECT_EQ(returnQuestions(frames, findReturnItem(session, frames, 1, "10000003")).size(), 1);
}

TEST_F(SupplierReturns, GiveADeviceBackItsStatusWhenItLeavesTheList) {
  session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(7001), Hggeraet::hg_nr.to("SN1"), Hggeraet::filiale.to(1),
                               Hggeraet::hg_lief.to("AUDIO"), Hggeraet::hg_retour.to("auf Lager")});
  session.insert(Row<Hggeraet>{Hggeraet::lg_nr.to(7001), Hggeraet::filiale.to(2), Hggeraet::hg_retour.to("auf Lager")});
  addToReturns(session, devices, findReturnItem(session, devices, 1, "SN1"), "AUDIO");
  EXPECT_EQ(session.find<Hggeraet>(Hggeraet::filiale == 1)->value(Hggeraet::hg_retour).toText(), "Retour");
  takeOffReturns(session, devices, 2, 7001);
  EXPECT_EQ(openReturns(session, devices, 1).size(), 1u) << "only the line's branch";
  takeOffReturns(session, devices, 1, 7001);
  const auto device = session.find<Hggeraet>(Hggeraet::filiale == 1);
  EXPECT_EQ(device->value(Hggeraet::hg_retour).toText(), "auf Lager");
  EXPECT_FALSE(device->value(Hggeraet::retour).toDate().isValid());
  EXPECT_TRUE(openReturns(session, devices, 1).empty());
}

}  // namespace
}  // namespace stock
