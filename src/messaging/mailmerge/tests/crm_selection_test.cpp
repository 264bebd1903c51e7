/*
 * Runs the CRM selection over orders of the test shop and checks which ones come back and with
 * which columns. `spectacles` stores an order and its prices, and the fixture's `selection` asks
 * for spectacles from 1,000 in 2030; a test changes single members of it or replaces it whole
 * before it calls SelectForCrm. Spectacles arrive in `cursor`, hearing aids in `curhoer` and, when
 * a table is named, also in a file.
 */
#include "messaging/mailmerge/rules/crm_selection.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "data/tables/orders/hgauftr.h"
#include "shop/test_shop.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

class CrmSelectionTest : public ShopTest {
 protected:
  qint64 spectacles(qint64 customer, QDate invoiced, int pair1, const QString& kind, const QString& state = "VERKAUF") {
    Row<Auftrag> order;
    order.assign({Auftrag::kd_nr.to(customer), Auftrag::filiale.to(1), Auftrag::datumrech.to(invoiced),
                  Auftrag::reklamatio.to(state), Auftrag::fer_naeh.to(kind), Auftrag::verkaufer.to("AB")});
    const qint64 number = session.insert(order)[Auftrag::lf_nr];
    Row<Aufpreis> prices;
    // The tests expect `arbeit`, 20, as `preis3`, and `kk_za` less `kk_sb`, 30 - 5 = 25, as
    // `preiskk`.
    prices.assign({Aufpreis::lf_nr.to(number), Aufpreis::kd_nr.to(customer), Aufpreis::pr_f1.to(pair1),
                   Aufpreis::arbeit.to(20), Aufpreis::kk_za.to(30), Aufpreis::kk_sb.to(5)});
    session.insert(prices);
    return number;
  }

  // The kind stands in capitals while the orders have "Gleitsicht", so the comparison must ignore
  // case.
  CrmSelection selection{.tnorderart = 1,
                         .tcalias = "auftrag",
                         .tclangtext = "Lang",
                         .tnminbetrag = Decimal(1000),
                         .tcartikelart = {"GLEITSICHT"},
                         .tdvondat = QDate(2030, 1, 1),
                         .tdbisdat = QDate(2030, 12, 31),
                         .tnvonalter = 0,
                         .tnbisalter = 200,
                         .tnmklf_nr = 7};
};

TEST_F(CrmSelectionTest, SpectaclesByKindAmountAndDate) {
  // This order meets the conditions, and exactly the minimum is enough. The others each miss one:
  // the amount by 1, the year, the kind, the state.
  const qint64 exact = spectacles(100001, QDate(2030, 3, 1), 1000, "Gleitsicht");
  spectacles(100002, QDate(2030, 3, 1), 999, "Gleitsicht");
  const qint64 earlier = spectacles(100003, QDate(2029, 3, 1), 1500, "Gleitsicht");
  const qint64 otherKind = spectacles(100004, QDate(2030, 3, 1), 1500, "Ferne");
  const qint64 offer = spectacles(100005, QDate(2030, 3, 1), 1500, "Gleitsicht", "ANGEBOT");
  const AnyCursor rows = SelectForCrm(session, selection).cursor;
  ASSERT_EQ(rows.table().fields().size(), 118u);
  EXPECT_EQ(QString(rows.table().fields()[117].name), "orderart");
  const std::vector<Record> records = rows.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].value("lf_nr").toInt(), exact);
  EXPECT_EQ(records[0].value("preis1").toDecimal(), Decimal(1000));
  EXPECT_EQ(records[0].value("preis3").toDecimal(), Decimal(20));
  EXPECT_EQ(records[0].value("preiskk").toDecimal(), Decimal(25));
  EXPECT_EQ(records[0].value("langtext").toText(), "Lang");
  EXPECT_EQ(records[0].value("reihung").toInt(), 7);

  // Without a minimum there is no date test.
  selection.tnminbetrag = Decimal();
  QList<qint64> numbers;
  for (const Record& record : SelectForCrm(session, selection).cursor.records())
    numbers << record.value("lf_nr").toInt();
  // The order of 2029 now comes too; kind and state still count.
  EXPECT_TRUE(numbers.contains(exact) && numbers.contains(earlier));
  EXPECT_FALSE(numbers.contains(otherKind) || numbers.contains(offer));
}

TEST_F(CrmSelectionTest, HearingAidsGoToCurhoerAndToTheNamedTable) {
  Row<Hgauftr> order;
  // Both prices add up to 1,200: 600 alone would miss the fixture's minimum of 1,000.
  order.assign({Hgauftr::kd_nr.to(100001), Hgauftr::filiale.to(1), Hgauftr::datumrech.to(QDate(2030, 5, 5)),
                Hgauftr::reklamatio.to("VERKAUF"), Hgauftr::pr_hg01.to(600), Hgauftr::pr_hg02.to(600)});
  session.insert(order);
  selection.tnorderart = 3;
  selection.tccursorortable = "T";
  selection.tccursorortabletext = "crmhoer";
  const CrmResult result = SelectForCrm(session, selection);
  EXPECT_EQ(result.curhoer.records().size(), 1u);
  EXPECT_EQ(dbaseLines(result.table).size(), 2);
  // Unlike spectacles, hearing aids must cost more than the minimum: a sum of exactly 1,200 is
  // left out.
  selection.tnminbetrag = Decimal(1200);
  EXPECT_TRUE(SelectForCrm(session, selection).curhoer.records().empty());
}

TEST_F(CrmSelectionTest, ContactLensesAndOneCustomer) {
  selection.tnorderart = 2;
  EXPECT_NO_THROW(SelectForCrm(session, selection));
  const qint64 number = spectacles(100001, QDate(2020, 1, 1), 10, "");
  // Assigning a whole new selection also drops the fixture's minimum, kinds and dates, which this
  // order of 10 from 2020 would not meet.
  selection = {.tnorderart = 1, .tnkd_nr = 100001, .tnlf_nr = number};
  EXPECT_EQ(SelectForCrm(session, selection).cursor.records().size(), 1u);
  EXPECT_EQ(customerAge(QDate(1960, 8, 15), QDate(2025, 8, 14)), 64);
  EXPECT_EQ(customerAge(QDate(1960, 8, 15), QDate(2025, 8, 15)), 65);
  // Without a birth date the age comes out as the year itself, far above an upper limit such as
  // the fixture's 200.
  EXPECT_EQ(customerAge(QDate(), QDate(2025, 8, 15)), 2025);
}

// The seller is named by title, first name and name, in 50 characters.
TEST_F(CrmSelectionTest, TheSellerIsNamedByTitleFirstNameAndName) {
  const qint64 number = spectacles(100001, QDate(2020, 1, 1), 10, "");
  selection = {.tnorderart = 1, .tnkd_nr = 100001, .tnlf_nr = number};
  // Blanks and case in the code do not matter; an unknown or empty code leaves the name empty but
  // keeps the order in the result.
  const struct {
    QString code;
    QString named;
  } cases[] = {{"AB", "Mag. Anna Berger"}, {" ab", "Mag. Anna Berger"}, {"ZZ", ""}, {"", ""}};
  for (const auto& test : cases) {
    // The same order is rewritten for each case, so the result stays at one row.
    session.rows<Auftrag>(Auftrag::lf_nr == number).update({Auftrag::verkaufer.to(test.code)});
    const std::vector<Record> rows = SelectForCrm(session, selection).cursor.records();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value("verkaufer").toText(), test.named) << test.code.toStdString();
    EXPECT_EQ(rows[0].table().find("verkaufer")->width, 50);
  }
}

}  // namespace
}  // namespace messaging
