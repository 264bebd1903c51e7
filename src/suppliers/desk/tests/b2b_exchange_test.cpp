#include "suppliers/desk/rules/b2b_exchange.h"

#include <QDir>
#include <QTemporaryDir>

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using B = Bestell;
using B2BExchangeRules = EmptyShopTest;

TEST_F(B2BExchangeRules, NamesTheSidesWithoutPowerAndReadsTheAnswerByPlace) {
  Row<B> line{B::rglas.to(true), B::lglas.to(true), B::lsphaere.to(Decimal(1))};
  EXPECT_EQ(sidesWithoutPower(line), "R");
  line.set(B::lsphaere, Decimal());
  EXPECT_EQ(sidesWithoutPower(line), "R+L");
  line.set(B::rglas, false);
  EXPECT_EQ(sidesWithoutPower(line), "L");

  session.insert(Row<B>{B::lf_nr.to(100031), B::brille.to(2), B::kommtext.to("Gruber Anna")});
  QTemporaryDir folder;
  const QString file = QDir(folder.path()).filePath("response.xml");
  writeFileWhole(file,
                 "<?xml version=\"1.0\"?>\n<!-- x -->\n<a><b><c><r>1000312</r><i>77</i><s>OK</s></c>"
                 "<c><r>999</r><i>78</i><s>NO</s></c></b></a>");
  const auto confirmations = readOrderResponse(session, file, "AO");
  ASSERT_EQ(confirmations.size(), 2u);
  EXPECT_EQ(confirmations[0].OrderName, "Gruber Anna") << "pair 2 of order 100031";
  EXPECT_EQ(confirmations[0].ConfirmOrderID, "77");
  EXPECT_EQ(confirmations[1].OrderName, "");
}

TEST_F(B2BExchangeRules, MarksExactlyTheLinesOfThisRun) {
  session.insert(Row<B>{B::lf_nr.to(1), B::ordernow.to(true)});
  session.insert(Row<B>{B::lf_nr.to(2)});
  markForOrder(session, B::lf_nr == 2);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).distinct(B::lf_nr), QList<qint64>{2});
  clearOrderMarks(session);
  EXPECT_EQ(session.rows<B>(B::ordernow == true).count(), 0);
}

TEST_F(B2BExchangeRules, AtGrolmanTheStampMarksThePairsActiveOrder) {
  session.insert(Row<Popdat>{Popdat::akstatus.to("neu")});
  session.insert(Row<Popdat>{Popdat::akstatus.to("Gläser bestellt")});
  session.insert(Row<Aktiv>{Aktiv::lf_nr.to(7)});
  session.insert(Row<B>{B::lf_nr.to(7), B::brille.to(2), B::status.to("O")});
  session.insert(Row<B>{B::lf_nr.to(8), B::brille.to(1), B::status.to("O")});
  oSettings.ClientToCode = "GROLMAN";
  EXPECT_EQ(stampElectronic(session, B::status == "O"), 2) << "a line without an active order is stamped all the same";
  const Row<Aktiv> active = *session.find<Aktiv>(Aktiv::lf_nr == 7);
  EXPECT_EQ(active[Aktiv::akstatus2], "Gläser bestellt");
  EXPECT_EQ(active[Aktiv::akstatus1], "");
}

}  // namespace
}  // namespace suppliers
