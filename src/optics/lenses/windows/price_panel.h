#pragma once

#include "frame/ui.h"
#include "optics/lenses/rules/lens_choice.h"

namespace optics {

/// The prices of both lenses and their extras. The purchase prices show only after the right has been passed.
class LensPricePanel : public QWidget {
 public:
  explicit LensPricePanel(LensChoice& choice);

 private:
  using Line = std::vector<ui::Item>;

  template <class Item>
  Line itemLine(const QString& caption, const QString& subject, const Item& right, const Item& left);
  Line ownPriceLine();
  Line salesPriceLine();
  Line purchaseLine(const QString& caption, const QString& name, std::function<Decimal(Side)> amount);
  TextBox* priceBox(const AnyCursor& cursor, const FieldInfo& field, Side side, const QString& subject);
  QWidget* forPurchaseView(QWidget* widget);
  Decimal pairPrice() const;

  LensChoice& choice_;
  bool showsPurchase_ = false;
};

}  // namespace optics
