#pragma once

#include "customers/search/rules/repurchase.h"
#include "frame/ui.h"

namespace customers {

/// The lenses and prices of a repurchase, to be checked before they are sold.
class RepurchasePage : public QWidget {
 public:
  /// `focusConfirm` is called when the last article has been scanned and nothing is left to enter.
  RepurchasePage(Session& session, Repurchase& sale, std::function<void()> focusConfirm);

  void focusPieces() { focusOn(repurchaseFields(Side::Right).quantity); }
  /// Offers the stock's price for each side that has another one.
  void checkPrices();

 private:
  QWidget* lensGroup(Side side);
  QWidget* saleGroup();
  TextBox* edit(const FieldInfo& field, int chars);
  TextBox* piecesBox(Side side);
  TextBox* articleBox(Side side);
  /// An empty box of the left side takes the right side's value when it is entered.
  template <class V>
  TextBox* sameAsRight(Side side, FieldOf<V> RepurchaseFields::*field, int chars);
  void chooseBatch(Side side);
  void focusOn(const FieldInfo& field) { findChild<QWidget*>(QString("txt") + field.name)->setFocus(); }

  Session& session_;
  Repurchase& sale_;
  Cursor<Prtnachk> row_;
  std::function<void()> focusConfirm_;
};

}  // namespace customers
