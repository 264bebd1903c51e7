/*
 * Brings articles into positions by number, by text or by search, and asks whether each should
 * leave the stock. Number and text entry meet in `fill`, which copies the article's values into
 * the current row and puts the question. Confirmed merchandise is only remembered in `confirmed_`,
 * and `settleBooking` later books it with the quantity that the current row then holds.
 * `artikelsuche` knows the quantity before it asks, so it books at once and adds its own row.
 */
#include "accounts/positions/windows/article_entry.h"

#include "accounts/positions/rules/stock_bookings.h"
#include "accounts/positions/windows/booking_prompts.h"
#include "core/text.h"
#include "data/tables/stock/cppaket.h"
#include "frame/contracts/stock.h"
#include "frame/message_box.h"
#include "frame/windows.h"

namespace accounts {

using S = QuantityStock;
using Stock = FoundArticle::Stock;

bool ArticleEntry::enterNumber(qint64 number) {
  // A booking still waiting belongs to the article the row held until now, so it goes first.
  settleBooking();
  const Cursor<Konto>& position = list_.rows();
  position.set(Konto::barcode, number);
  // An eight-digit number such as 30000012 is stored as barcode and article number alike, while a
  // 13-digit barcode leaves `art_nr` as it was.
  if (number < 100'000'000) position.set(Konto::art_nr, number);
  const auto article = lookUpArticle(list_.session(), list_.groups(), number);
  if (!article) return false;
  fill(*article);
  if (article->stock == Stock::Merchandise) {
    // The log entry and the saved position are committed together.
    Transaction transaction{list_.session()};
    logListEntry(list_.session(), list_.order().kind, article->row, position[Konto::stk]);
    list_.save();
    transaction.commit();
  }
  return true;
}

QStringList ArticleEntry::offeredArticles() const {
  QStringList texts;
  for (const auto& entry : articlesFor(list_.session(), list_.groups(), list_.rows().row())) texts << entry.first;
  return texts;
}

void ArticleEntry::enterArticleText() {
  const Cursor<Konto>& position = list_.rows();
  const auto entries = articlesFor(list_.session(), list_.groups(), position.row());
  const auto picked = entries.find(position[Konto::artikel]);
  // Free text that matches no entry stays in the row as typed, without a stock question.
  if (picked == entries.end()) return;
  settleBooking();
  // Must precede `fill`, since bookings take the quantity from the row.
  if (position[Konto::stk] == 0) position.set(Konto::stk, 1);
  fill(picked->second);
}

void ArticleEntry::fill(const FoundArticle& article) {
  list_.rows().assign(article.values);
  list_.applySign();
  // Sold-out merchandise still fills the row, but there is nothing to book and so no question. The
  // stock level is checked for merchandise alone.
  const bool soldOut = article.stock == Stock::Merchandise && article.row[S::bestand] <= 0;
  if (article.stock == Stock::None || soldOut || !confirmBooking(article.name)) return;
  if (article.stock == Stock::Merchandise) {
    confirmed_ = article.row;
  } else if (article.stock == Stock::Sunglasses) {
    sellSunglasses(list_.session(), article.row);
  } else {
    bookOut(list_.session(), article.row, list_.rows()[Konto::stk], Shortfall::GoesNegative);
  }
}

bool ArticleEntry::pflegepop(const QString& table) {
  const auto choice = DoFormRetVal(windows::fassung, {.table = table});
  if (!choice || choice->retval == 0) return false;
  // Rows with a package number are entered by it, others by article number. From there the choice
  // is handled like a typed number.
  return enterNumber(choice->row.has(Cppaket::pkt_nr) ? choice->row[Cppaket::pkt_nr] : choice->row[S::art_nr]);
}

bool ArticleEntry::artikelsuche(const QString& table, const QString& groupName) {
  settleBooking();
  const auto choice = DoFormRetVal(windows::fassung, {.table = table, .group = groupName});
  if (!choice || choice->retval == 0) return false;
  const Record& article = choice->row;
  const auto group = list_.groups().find(Wgruppen::gruppe, article[S::gruppe]);
  if (!group) {
    inform("gewählte Warengruppe ist nicht vorhanden", "Info");
    return false;
  }
  // Hearing technology is taken as one piece without asking. Cancelling the quantity for other
  // groups ends the search before a position is added.
  const auto quantity = sameText(article[S::gruppe], QString(hearingTechnology)) ? 1 : askQuantity();
  if (!quantity) return false;
  list_.addStockArticle(article, *group, *quantity);
  if (confirmBooking(joinFilled({article[S::artikel], article[S::bez]}))) {
    const Row<Stamm>& customer = list_.customer();
    bookOut(list_.session(), article, *quantity, Shortfall::StopsAtZero,
            joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]}));
  }
  return true;
}

// Does nothing when no booking waits, so callers need not check first. An exception other than
// `Refusal` skips the reset, and the booking then waits for the next call.
void ArticleEntry::settleBooking() {
  if (!confirmed_) return;
  try {
    issueMerchandise(list_.session(), *confirmed_, list_.rows()[Konto::stk]);
  } catch (const Refusal& refusal) {
    // Unlike a failed write, this would come back at every try and keep the user in the row.
    warn(refusal.message());
  }
  confirmed_.reset();
}

std::optional<qint64> ArticleEntry::remainingStock() const {
  if (!confirmed_) return {};
  // With 5 in stock, a quantity of 2 gives 3, and a quantity of 7 gives 0 instead of -2.
  return std::max<qint64>((*confirmed_)[S::bestand] - list_.rows()[Konto::stk], 0);
}

}  // namespace accounts
