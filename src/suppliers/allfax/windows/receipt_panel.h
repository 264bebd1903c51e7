#pragma once

#include "data/session.h"
#include "suppliers/allfax/rules/goods_receipt.h"

class Label;
class TextBox;
class CheckBox;
class ComboBox;
class QWidget;

namespace suppliers {

/// Whom and what a receipt is about, from the supplier order line.
struct ReceiptLine {
  qint64 kd_nr = 0;
  QString name;
  qint64 lf_nr = 0;
  /// The ordered article, handed on with every lot number.
  QString text;
  QString side;
  GoodsReceipt stored;
};

/// The goods-receipt panel (`contbestannahme`): delivery note, lot numbers of both sides, the delivered tick, the
/// order's status and an SMS to the customer. It stores only typed lot numbers; its host stores the rest.
class ReceiptPanel {
 public:
  explicit ReceiptPanel(Session& session);

  /// Built once, with the status list of the shop.
  QWidget* widget();
  void show(const ReceiptLine& line);
  GoodsReceipt receipt() const;

 private:
  enum class Box { Right, Left };
  TextBox* lotBox(Box box);
  void pickLot(Box box);
  void recordTypedLot(Box box);
  TextBox* boxOf(Box box) const { return box == Box::Right ? right_ : left_; }

  Session& session_;
  ReceiptLine line_;
  QStringList statuses_;
  Label* customerNumber_ = nullptr;
  Label* customerName_ = nullptr;
  Label* orderNumber_ = nullptr;
  TextBox* liefdat_ = nullptr;
  TextBox* lfs_nr_ = nullptr;
  TextBox* right_ = nullptr;
  TextBox* left_ = nullptr;
  CheckBox* liefern_ = nullptr;
  ComboBox* status_ = nullptr;
};

}  // namespace suppliers
