#pragma once

#include "core/dates.h"
#include "core/decimal.h"
#include "data/session.h"

// The figures of the frame and sunglasses stocks: what was bought, sold, paid to the supplier or is on consignment.

namespace stock {

enum class SaleState { All, InStock, Sold };
enum class PaymentState { All, Paid, Open };
/// The five dates by which items are chosen, in the order of the window.
enum class FigureDate { Purchase, Sale, DeliveryNote, Payment, Return };
inline constexpr int figureDates = 5;

/// What the figures are taken over. An empty text takes all; a text chosen from a list matches the whole trimmed text.
struct FigureFilter {
  /// 0 for all branches below 999.
  qint64 branch = 0;
  SaleState sale = SaleState::All;
  PaymentState payment = PaymentState::All;
  QString supplier, line, deliveryNote;
  QDate deliveryNoteDate;
  /// "alle Kom.", "nicht Kom." or a consignment's name.
  QString consignment;
  std::array<Period, figureDates> dates = {};
};
Condition figureCondition(const FigureFilter& filter);

struct StockFigures {
  qint64 count = 0;
  Decimal purchase, sale, net;
  /// Purchase prices of own goods, not yet paid and paid; and of consignment goods.
  Decimal open, paid, consignment;
  Decimal averagePurchase() const { return count == 0 ? Decimal() : (purchase / Decimal(count)).rounded(2); }
};
StockFigures stockFigures(const Session& session, const TablePtr& stock, const Condition& items);

/// What one entry of a payment date or a consignment changed: each row with the value that it had before.
struct FigureEntry {
  TablePtr stock;
  FieldInfo field;
  Value written;
  std::vector<std::pair<qint64, Value>> before;
  qint64 changed() const { return qint64(before.size()); }
};
/// Gives the items without a payment date that one, or the consignment's name.
FigureEntry recordPayment(Session& session, const TablePtr& stock, const Condition& items, QDate paid);
FigureEntry recordConsignment(Session& session, const TablePtr& stock, const Condition& items,
                              const QString& consignment);
/// Takes an entry back: each of its rows gets again the value it had before, unless the field no longer holds what
/// the entry wrote, because someone has changed it since. Answers how many rows were taken back.
qint64 takeBack(Session& session, const FigureEntry& entry);

}  // namespace stock
