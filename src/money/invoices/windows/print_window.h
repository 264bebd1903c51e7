#pragma once

#include "frame/contracts/orders.h"
#include "frame/form.h"

namespace money {

/// A window that offers templates for a customer's order beside what has been printed for him. It can follow the
/// desktop from order to order.
class PrintWindow : public Form, public OrderCompanion {
 public:
  bool staysOpen() const override { return !followsDesktop_ || stays_->value().toBool(); }
  void reshow(const windows::CustomerOrder& shown) override;

 protected:
  PrintWindow(Setup setup, const windows::CustomerOrder& shown, bool followsDesktop);

  void arrange(QWidget* templates, QWidget* documents);
  /// Fills both lists for `shown_`.
  virtual void fill() = 0;

  windows::CustomerOrder shown_;

 private:
  bool Init() override;

  bool followsDesktop_;
  QString subject_;
  CheckBox* stays_;
};

}  // namespace money
