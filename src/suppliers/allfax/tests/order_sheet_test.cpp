#include "suppliers/allfax/windows/order_sheet.h"
#include "printing/printed.h"
#include "reports/report.h"
#include "shop/test_shop.h"
#include "support/test.h"

namespace suppliers {
namespace {

using OrderSheetTest = ShopTest;

TEST_F(OrderSheetTest, EveryOrderSheetGoesToTheFirmAtItsFaxNumberFromTheShop) {
  const OrderSupplier supplier = orderSupplier(session, "ALPENGLAS", 1);
  const auto rows = [](const std::vector<Record>&) {
    return std::vector<ReportData>{{{"order", "100020"},
                                    {"customer", "Huber Franz"},
                                    {"article", "Alpin 1.6"},
                                    {"side", "R"},
                                    {"pieces", 1},
                                    {"date", today()}}};
  };
  for (const OrderList list : {OrderList::Frames, OrderList::Merchandise, OrderList::ContactLenses, OrderList::Pfax,
                               OrderList::HearingAids, OrderList::EarMoulds}) {
    const SheetLines sheet{.list = list, .lie = "ALPENGLAS", .branch = 1, .rows = rows};
    const QString text = readBack(layOut(orderSheet(sheet, supplier, {}))).text;
    // Address and sender stand side by side, so their lines are read alternately.
    for (const char* line : {"Alpenglas Brillenlinsen GmbH", "Kundenservice", "Schleiferweg 8", "A-6060 Hall in Tirol",
                             "Fax 05223 55510-20", "Sonnleitner Sehen & Hören GmbH", "Kastanienplatz 5", "4020 Linz",
                             "Tel. 0732 555010-0", "Kundennummer 104711", "Huber Franz"})
      EXPECT_THAT(text, HasText(line)) << orderListName(list);
  }
}

TEST_F(OrderSheetTest, NamesTheBranchsOwnCustomerNumberOnlyWhereItIsAnotherOne) {
  session.rows<Firmen>(Firmen::kurzname == "LENTICA").update({Firmen::kundennr.to("")});
  const std::tuple<const char*, qint64, const char*> cases[] = {
      {"ALPENGLAS", 1, "Kundennummer 104711\n"},
      {"ALPENGLAS", 2, "Kundennummer 104711 · Filiale 104712"},
      {"LENTICA", 1, "Kundennummer 55012\n"}};
  for (const auto& [name, branch, numbers] : cases) {
    const SheetLines sheet{
        .list = OrderList::Frames, .lie = name, .branch = branch, .rows = [](const std::vector<Record>&) {
          return std::vector<ReportData>{};
        }};
    const QString text = readBack(layOut(orderSheet(sheet, orderSupplier(session, name, branch), {}))).text;
    EXPECT_THAT(text, HasText(numbers)) << name << branch;
  }
}

}  // namespace
}  // namespace suppliers
