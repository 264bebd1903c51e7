#pragma once

#include "frame/controls/grid.h"
#include "money/register/rules/receipt.h"

namespace money {

/// The receipt that is being entered, and the list of its lines.
class OpenReceipt {
 public:
  const Receipt& receipt() const { return receipt_; }
  bool isEmpty() const { return receipt_.lines.empty(); }
  bool hasOrder() const;
  /// Quantity, price and discount can be typed over, except in the lines of an order.
  /// `picked` runs after a click that only chooses a line.
  Grid* makeGrid(const std::function<void()>& picked);

  void replace(Receipt receipt);
  void add(const ReceiptLine& line);
  /// The lines of an order or repurchase, which also make the receipt out to its customer.
  void addOrder(const Session& session, const Rows<Bonstati>& lines, qint64 kd_nr, const HandOver& handOver = {});
  void setCustomer(const Session& session, qint64 kd_nr);
  void setCashier(const QString& code) { receipt_.payment.cashier = code; }

  /// Makes the line above or below the current one.
  void step(int lines);

  // These work on the current line, and need one.

  void changeQuantity(int step);
  void askDiscount();
  void editLine();
  /// With a line of an order all its lines go.
  void removeLine();

 private:
  size_t position() const { return size_t(list_.recno() - 1); }
  ReceiptLine& current() { return receipt_.lines.at(position()); }
  void reprice(std::optional<qint64> quantity, std::optional<Decimal> price, std::optional<Decimal> percent);
  void show(size_t position);

  Receipt receipt_;
  Cursor<Bonstati> list_ = workingList<Bonstati>();
};

}  // namespace money
