/*
 * Checks which sales a mailing campaign picks and what it writes: first the date arithmetic and
 * the file names alone, then whole runs against the test shop's database. Those tests insert sales
 * through `sale`, run the campaign for a fixed reference date and read the dBASE files back as
 * lines of text. The fixed time `at` goes into the file names, so that they can be compared.
 */
#include <QDir>

#include "data/dbase_rows.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/aufpreis.h"
#include "data/tables/orders/auftrag.h"
#include "messaging/mailmerge/rules/campaigns.h"
#include "shop/test_shop.h"
#include "support/independent_readers.h"

namespace messaging {
namespace {

TEST(CampaignPeriods, ByReferenceDate) {
  // Each period is a whole month counted back from the reference month: 13 months for the yearly
  // service and contact lenses, 1 for second pairs, 2 for the weeks, 35 and 59 for three and five
  // years. December 2024 less 35 months is January 2022.
  const struct {
    Campaign campaign;
    QDate reference;
    QDate from;
    QDate to;
  } cases[] = {
      {Campaign::YearlyService, QDate(2024, 1, 15), QDate(2022, 12, 1), QDate(2022, 12, 31)},
      {Campaign::ContactLenses, QDate(2024, 1, 15), QDate(2022, 12, 1), QDate(2022, 12, 31)},
      {Campaign::SecondPairs, QDate(2024, 1, 15), QDate(2023, 12, 1), QDate(2023, 12, 31)},
      {Campaign::HearingAidsAfterWeeks, QDate(2024, 1, 15), QDate(2023, 11, 1), QDate(2023, 11, 30)},
      {Campaign::HearingAidsAfterWeeks, QDate(2024, 2, 10), QDate(2023, 12, 1), QDate(2023, 12, 31)},
      {Campaign::HearingAidsAfterThreeYears, QDate(2024, 1, 15), QDate(2021, 2, 1), QDate(2021, 2, 28)},
      {Campaign::HearingAidsAfterFiveYears, QDate(2024, 1, 15), QDate(2019, 2, 1), QDate(2019, 2, 28)},
      {Campaign::HearingAidsAfterThreeYears, QDate(2024, 12, 3), QDate(2022, 1, 1), QDate(2022, 1, 31)},
      {Campaign::HearingAidsAfterFiveYears, QDate(2024, 12, 3), QDate(2020, 1, 1), QDate(2020, 1, 31)},
  };
  for (const auto& [campaign, reference, from, to] : cases) {
    const Period period = campaignPeriod(campaign, reference);
    EXPECT_EQ(period.from, from) << int(campaign) << reference.toString().toStdString();
    EXPECT_EQ(period.to, to) << int(campaign) << reference.toString().toStdString();
  }
  // 2024 is a leap year, so the period ends on the 29th.
  EXPECT_EQ(campaignPeriod(Campaign::SpectaclePass, QDate(2025, 1, 10), QDate(2024, 2, 1)).to, QDate(2024, 2, 29));
  EXPECT_EQ(campaignFileName("Timro_Jahresservice", QDate(2024, 3, 15), QDateTime(QDate(2024, 3, 15), QTime(10, 35))),
            "Timro_Jahresservice150320241035.dbf");
}

class Campaigns : public ShopTest {
 protected:
  /// A spectacle sale invoiced on that day whose frames and lenses cost `sum`.
  qint64 sale(qint64 customer, QDate invoiced, int sum, const QString& frame = "Titan") {
    Row<Auftrag> order;
    order.assign({Auftrag::kd_nr.to(customer), Auftrag::datum.to(invoiced), Auftrag::datumrech.to(invoiced),
                  Auftrag::reklamatio.to("VERKAUF"), Auftrag::fassg_1.to(frame)});
    // The order goes in first, because the number it gets ties the price row to it.
    const qint64 number = session.insert(order)[Auftrag::lf_nr];
    Row<Aufpreis> prices;
    prices.assign({Aufpreis::lf_nr.to(number), Aufpreis::kd_nr.to(customer), Aufpreis::pr_f1.to(sum)});
    session.insert(prices);
    return number;
  }

  QDateTime at = QDateTime(QDate(2024, 1, 15), QTime(9, 30));
};

TEST_F(Campaigns, YearlyServiceTakesSumsAboveTheThreshold) {
  // Of three sales in the period one remains: 200 is not above the threshold, and "eigene Fassung"
  // rules out even a sum of 400.
  sale(100001, QDate(2022, 12, 5), 250);
  sale(100002, QDate(2022, 12, 6), 200);
  sale(100003, QDate(2022, 12, 7), 400, "eigene Fassung");
  const CampaignResult result = runCampaign(session, Campaign::YearlyService, QDate(2024, 1, 15), {}, at);
  EXPECT_TRUE(result.file.endsWith("yolauswertungen/Timro_Jahresservice150120240930.dbf"));
  const QStringList lines = dbaseLines(result.file);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("KD_NR_A|TELEFON|TELEFON1|TELEFON2|TELEFON3|TELEFON4|KD_NR_B|DATUMRECH|SUMME"));
  EXPECT_TRUE(lines[1].startsWith("100001|")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith("|100001|05.12.2022|250"));

  // Without a matching sale no file is named.
  EXPECT_TRUE(runCampaign(session, Campaign::HearingAidsAfterFiveYears, QDate(1990, 1, 15), {}, at).file.isEmpty());
}

TEST_F(Campaigns, VoucherCancelsOlderRowsOfTheSameCustomer) {
  // The sales of 2023, 2022 and 2021 go to the first, second and third file. Cancelling works
  // within a file: the customer's two sales of 2022 shrink to one, though the same customer also
  // has one in 2023.
  sale(100001, QDate(2023, 1, 10), 300);
  sale(100001, QDate(2022, 2, 10), 300);
  sale(100001, QDate(2022, 2, 11), 300);
  sale(100002, QDate(2021, 1, 20), 201);
  const QStringList written = runVoucherCampaign(session, QDate(2024, 1, 15), QDate(2024, 1, 1), at);
  ASSERT_EQ(written.size(), 3);
  EXPECT_TRUE(written[0].endsWith("Timro_50_Gutschein_01_150120240930.dbf"));
  EXPECT_EQ(dbaseLines(written[1]).size(), 2);  // one of the two rows of 2022 is left
  EXPECT_TRUE(dbaseLines(written[2])[1].endsWith("|201|3"));
  EXPECT_TRUE(voucherSetName(QDate(2024, 1, 15)).endsWith("\\Timro_50_Gutschein_01-04_15012024xxxx.dbf"));
}

}  // namespace
}  // namespace messaging
