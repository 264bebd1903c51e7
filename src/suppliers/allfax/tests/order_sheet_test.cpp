/*
 * Checks how supplier orders are laid out, stamped and mailed, working on the session of a test
 * shop. The first two tests lay a sheet out and read its text back, so they judge the finished
 * page and not the data handed to the report. The third stamps a list read earlier while its rows
 * change in the table, once for each of six order tables. The last runs a whole order through a
 * test mail window, whose prepared answer decides whether the lines may be marked.
 */
#include "suppliers/allfax/windows/order_sheet.h"
#include "data/tables/hearing/otofax.h"
#include "data/tables/suppliers/cfax.h"
#include "data/tables/suppliers/fsfax.h"
#include "data/tables/suppliers/hfax.h"
#include "data/tables/suppliers/hgfax.h"
#include "driver/window_test.h"
#include "printing/printed.h"
#include "reports/report.h"
#include "shop/test_shop.h"
#include "suppliers/desk/rules/desk_lines.h"
#include "suppliers/desk/tests/mail_window.h"
#include "support/test.h"

namespace suppliers {
namespace {

using OrderSheetTest = ShopTest;

TEST_F(OrderSheetTest, EveryOrderSheetGoesToTheFirmAtItsFaxNumberFromTheShop) {
  const OrderSupplier supplier = orderSupplier(session, "ALPENGLAS", 1);
  // Ignores the lines it is given, so the sheet can be laid out with an empty list and still show
  // one order row. The `lines` reader of the sheet stays unset, because orderSheet() calls only
  // `rows`.
  const auto rows = [](const std::vector<Record>&) {
    return std::vector<ReportData>{{{"order", "100020"},
                                    {"customer", "Huber Franz"},
                                    {"article", "Alpin 1.6"},
                                    {"side", "R"},
                                    {"pieces", 1},
                                    {"date", today()}}};
  };
  // The report is looked up by the name of the list, so each list has a layout of its own that
  // must carry the same address, sender and customer number.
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
  // With the shop's number blank, orderSheet() has to put the branch's own number in its place,
  // which the LENTICA case below expects.
  session.rows<Firmen>(Firmen::kurzname == "LENTICA").update({Firmen::kundennr.to("")});
  // The line break after 104711 and 55012 is part of the check: it proves that no "Filiale" number
  // follows. Only branch 2 of ALPENGLAS has a number that differs from the shop's, so only there
  // are both printed.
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
  // The five article tables share markOrdered(), which takes plain records. Bestell goes through
  // stampSent() with typed rows and names its supplier in another field, hence the supplier field
  // and the stamping function in each entry.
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
      // An open line of branch 1 that is ticked for ordering; the supplier is set separately
      // because its field differs from table to table.
      row.assign({L::filiale.to(1), L::status.to("O"), L::bestart.to(2), L::bestell.to(true)});
      row.setValue(supplier, "ORDERTEST");
      return session.insertRecord(row).recno();
    };
    const qint64 first = line(), second = line();
    // Selects by status and supplier only, not by the tick, so a line whose tick is removed would
    // still be found. The supplier field is known only at run time, which is why its condition is
    // built by hand.
    const auto open = [&, table = table, supplier = supplier] {
      return session
          .rows<L>(table, L::status == "O" && Condition(supplier, Condition::Test::Equal, {Value("ORDERTEST")}))
          .all();
    };
    // This copy stands for the printed list. It is read before the changes below and handed to the
    // stamping unchanged, so its records are out of date by then.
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

    // Of the two printed lines the first is stamped although its tick is gone, since it did go
    // out. The second already has status "S" and counts as changed elsewhere. The added line is in
    // neither number.
    const SentStamp stamped = stamp({printed.begin(), printed.end()});
    EXPECT_EQ(stamped.stamped, 1) << table->name;
    EXPECT_EQ(stamped.changedElsewhere, 1) << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::bestartxt).toText(), "FAX") << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::status).toText(), "S") << table->name;
    // The other desk's time must survive; a stamp written over it would show the time of this run
    // instead.
    EXPECT_EQ(session.findRecno(table, second)->value(L::besttime).toText(), "07:00:00") << table->name;
    EXPECT_EQ(session.findRecno(table, added)->value(L::status).toText(), "O") << "never on the list: " << table->name;

    // The same list stamped again stamps nothing twice.
    const QString firstStamp = session.findRecno(table, first)->value(L::besttime).toText();
    EXPECT_EQ(stamp({printed.begin(), printed.end()}).stamped, 0) << table->name;
    EXPECT_EQ(session.findRecno(table, first)->value(L::besttime).toText(), firstStamp) << table->name;
  }
}

using MailedSupplierOrder = WindowTest;

// The sheet mailed to a supplier is sent by the mail window, and its lines are marked only once that has sent it.
TEST_F(MailedSupplierOrder, IsMarkedOnlyWhenTheMailWentAndOnlyWithTheLinesItTook) {
  ASSERT_TRUE(MailWindow::registered);
  using F = Fsfax;
  const auto line = [this] {
    return session.insert(Row<F>{F::filiale.to(1), F::lie.to("DANUBIA"), F::status.to("O"), F::bestart.to(2)}).recno();
  };
  const auto status = [this](qint64 recno) { return session.findRecno<F>(recno)->value(F::status).toText().trimmed(); };
  // The reader ignores the scope and takes every open DANUBIA line of branch 1, so whatever is
  // open when the order starts is on the sheet.
  const SheetLines sheet{.list = OrderList::Frames,
                         .lie = "DANUBIA",
                         .branch = 1,
                         .lines =
                             [this](LineScope) {
                               const Rows<F> rows =
                                   session.rows<F>(F::lie == "DANUBIA" && F::status == "O" && F::filiale == 1).all();
                               return std::vector<Record>(rows.begin(), rows.end());
                             },
                         .rows = [](const std::vector<Record>&) { return std::vector<ReportData>{}; }};
  // Each case pairs the mail window's answer with the status the mailed line must have afterwards.
  // No answer at all, as when the window is closed, has to count as not sent, just like an answer
  // whose success flag is false.
  const std::tuple<const char*, std::optional<windows::MessageOutcome>, const char*> cases[] = {
      {"sent", windows::MessageOutcome{true, "bestellung@danubia.example"}, "S"},
      {"failed", windows::MessageOutcome{false, "bestellung@danubia.example"}, "O"},
      {"closed unsent", std::nullopt, "O"}};
  for (const auto& [what, answer, stampedStatus] : cases) {
    const qint64 mailed = line();
    qint64 added = 0;
    MailWindow::answer = answer;
    // Adds a line after the sheet was read but before the marking. If the lines were read again
    // for marking, this one would be stamped without ever having been mailed.
    MailWindow::whileOpen = [&] { added = line(); };
    MailWindow::calls.clear();
    // Only a mail that went leads to the question whether to mark the lines, so only that case
    // prepares a reply.
    if (QString(stampedStatus) == "S") user.willAnswer("Ja");
    vuvuzadoraorder(session, sheet, OrderChannel::Email, LineScope::All);

    // Stops the test here if no window was opened, because front() on an empty list is undefined.
    ASSERT_EQ(MailWindow::calls.size(), 1u) << what;
    const windows::MessageArguments& opened = MailWindow::calls.front();
    EXPECT_TRUE(opened.waits && opened.autoSend) << what;
    EXPECT_EQ(opened.crecipients, "bestellung@danubia.example") << what;
    EXPECT_TRUE(opened.cattachment.endsWith("Danubia.pdf")) << opened.cattachment.toStdString();
    EXPECT_EQ(status(mailed), stampedStatus) << what;
    EXPECT_EQ(status(added), "O") << "added while the mail went: " << what;
    // Closes what this case left open, the added line and perhaps the mailed one; otherwise the
    // next case would read them onto its own sheet.
    session.rows<F>(F::lie == "DANUBIA").update({F::status.to("S")});
    user.told();
  }
}

}  // namespace
}  // namespace suppliers
