/*
 * Checks how marked Kontrolle entries become the rows of a dispatch run. Entries are first
 * filtered for one branch by dispatchEntries, then grouped by dispatchRows, which also takes the
 * SMS credit. The tests pin the row counts, the status texts and the wording of the results, so a
 * changed text fails here too.
 */
#include <gtest/gtest.h>

#include "core/messages.h"
#include "messaging/dispatch/rules/dispatch_rows.h"

namespace messaging {
namespace {

Row<Kontrolle> entry(const QString& via, qint64 branch, bool marked = true) {
  return {Kontrolle::via.to(via), Kontrolle::filiale.to(branch), Kontrolle::markiert.to(marked)};
}

TEST(DispatchRows, CountExactlyTheEntriesThatTheRunSends) {
  const Rows<Kontrolle> view{entry("SMS", 1),          entry("sms", 0),   entry("SMS", 2),  entry("Brief", 1),
                             entry("Brief", 1, false), entry("eMail", 1), entry("Anruf", 3)};
  // Four of seven stay for branch 1: its SMS, marked Brief and eMail, plus the "sms" of branch 0.
  // Branches 2 and 3 and the unmarked Brief drop out.
  const Rows<Kontrolle> sent = dispatchEntries(view, 1);
  ASSERT_EQ(sent.size(), 4u);
  const std::vector<DispatchRow> rows = dispatchRows(sent, 5);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].via, "Brief");
  EXPECT_EQ(rows[0].anzahl, 1);
  EXPECT_EQ(rows[0].infostat, "Todo");
  EXPECT_EQ(rows[1].via, "eMail");
  // "SMS" and "sms" share one row, hence 2; a credit of 5 covers both.
  EXPECT_EQ(rows[2].anzahl, 2);
  EXPECT_EQ(rows[2].infostat, "5 Todo");
  EXPECT_TRUE(rows[2].isOpen());
}

TEST(DispatchRows, CloseTheSmsRowWithoutCreditAndReportResults) {
  // Two SMS against a credit of 1 close the row.
  const std::vector<DispatchRow> rows = dispatchRows({entry("SMS", 1), entry("SMS", 1)}, 1);
  EXPECT_EQ(rows.at(0).infostat, SMSPOOL_LOC);
  EXPECT_FALSE(rows.at(0).isOpen());
  EXPECT_EQ(dispatchResult(Channel::Letter, 1, 0), "(gedruckt 1) ; (fehlehaft 0)");
  // The blanks around the name must not hide the channel.
  EXPECT_EQ(dispatchResult(channelOf(" SMS "), 1, 0), "(versendet 1) ; (fehlehaft 0)");
  EXPECT_EQ(dispatchResult(channelOf("Datei"), 2, 1), "(erstellt 2) ; (fehlehaft 1)");
  EXPECT_EQ(channelOf("Fax"), Channel::Unknown);
}

// Only the SMS channel, as its stored `via` maps to it, shows the credit and closes without it; a `via` that names
// no channel the run sends is no SMS row, whatever it holds.
TEST(DispatchRows, OnlyTheSmsChannelShowsTheCredit) {
  const std::pair<const char*, QString> cases[] = {
      {" sms ", "5 Todo"}, {"SMS-Fax", "Todo"}, {"Kein SMS", "Todo"}, {"eMail", "Todo"}, {"Brief", "Todo"}};
  for (const auto& [via, shown] : cases) {
    SCOPED_TRACE(via);
    const std::vector<DispatchRow> rows = dispatchRows({entry(via, 1)}, 5);
    // A via that names no channel still gets its row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front().infostat, shown);
  }
}

}  // namespace
}  // namespace messaging
