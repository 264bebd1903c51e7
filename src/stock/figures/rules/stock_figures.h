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

/// Gives the items without a payment date that one, or the consignment's name; answers how many changed.
qint64 recordPayment(Session& session, const TablePtr& stock, const Condition& items, QDate paid);
qint64 recordConsignment(Session& session, const TablePtr& stock, const Condition& items, const QString& consignment);

}  // namespace stock
