#include "suppliers/allfax/windows/order_sheet.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/fsfax.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"
#include "printing/printed.h"
#include "reports/report.h"
#include "shop/test_shop.h"
#include "suppliers/desk/rules/desk_lines.h"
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

// Every order table goes out this way: the lines read for the list or mail are stamped, exactly those, once.
TEST_F(OrderSheetTest, StampsExactlyTheLinesThatWentOutOnceAndLeavesWhatAnotherDeskDid) {
  using L = OrderLineFields;
  const auto stampArticles = [this](const std::vector<Record>& sent) {
    return markOrdered(session, sent, OrderChannel::Fax);
  };
  const std::tuple<TablePtr, FieldInfo, std::function<SentStamp(const std::vector<Record>&)>> tables[] = {
      {tableOf<Fsfax>(), Fsfax::lie, stampArticles},
      {tableOf<Hfax>(), Hfax::lie, stampArticles},
      {tableOf<Cfax>(), Cfax::lie, stampArticles},
      {tableOf<Hgfax>(), Hgfax::lie, stampArticles},
      {tableOf<Otofax>(), Otofax::lie, stampArticles},
      {tableOf<Bestell>(), Bestell::rlieferant, [this](const std::vector<Record>& sent) {
         return stampSent(session, rowsOf<Bestell>(sent), OrderChannel::Fax);
       }}};
  for (const auto& [table, supplier, stamp] : tables) {
    const auto line = [&, table = table, supplier = supplier] {
      Record row(table);
      row.assign({L::filiale.to(1), L::status.to("O"), L::bestart.to(2), L::bestell.to(true)});
      row.setValue(supplier, "ORDERTEST");
      return session.insertRecord(row).recno();
    };
    const qint64 first = line(), second = line();
    const auto open = [&, table = table, supplier = supplier] {
      return session
          .rows<L>(table, L::status == "O" && Condition(supplier, Condition::Test::Equal, {Value("ORDERTEST")}))
          .all();
    };
    const Rows<L> printed = open();
    ASSERT_EQ(printed.size(), 2u) << table->name;
    // After the printout another desk adds a line, takes the mark off the first and sends the second itself.
    const qint64 added = line();
    Record taken = *session.findRecno(table, first);
    taken.setValue(L::bestell, false);
    session.update(taken);
    Record elsewhere = *session.findRecno(table, second);
    elsewhere.assign({L::status.to("S"), L::bestartxt.to("TEL"), L::besttime.to("07:00:00")});
    session.update(elsewhere);

    const SentStamp stamped = stamp({printed.begin(), printed.end()});
    EXPECT_EQ(stamped.stamped, 1) << table->name;
    EXPECT_EQ(stamped.changedElsewhere, 1) << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::bestartxt).toText(), "FAX") << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::status).toText(), "S") << table->name;
    EXPECT_EQ(session.findRecno(table, second)->value(L::besttime).toText(), "07:00:00") << table->name;
    EXPECT_EQ(session.findRecno(table, added)->value(L::status).toText(), "O") << "never on the list: " << table->name;

    // The same list stamped again stamps nothing twice.
    const QString firstStamp = session.findRecno(table, first)->value(L::besttime).toText();
    EXPECT_EQ(stamp({printed.begin(), printed.end()}).stamped, 0) << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::besttime).toText(), firstStamp) << table->name;
  }
}

}  // namespace
}  // namespace suppliers
