#pragma once

#include "frame/ui.h"
#include "money/register/rules/receipt.h"

namespace money {

/// The address and bank data of a receipt in the payment dialog.
class AddressPanel : public QWidget {
 public:
  AddressPanel(const Session& session, const Receipt& receipt, const std::function<bool()>& editing);

  ReceiptAddress address() const;
  /// "Huber Franz Ing.".
  QString customerText() const;
  /// Lets the user take one of the customer's postal addresses, which have whole lines in place of single fields.
  void takeFurtherAddress();
  void focusFirst() const { (postal_ ? static_cast<QWidget*>(salutationLine_) : salutation_)->setFocus(); }

 private:
  QWidget* singleFields(const ReceiptAddress& start);
  QWidget* postalLines();

  const Session& session_;
  qint64 kd_nr_;
  bool postal_ = false;
  ComboBox *salutation_ = nullptr, *title_ = nullptr;
  TextBox *firstName_ = nullptr, *name_ = nullptr, *street_ = nullptr, *postCode_ = nullptr, *town_ = nullptr;
  TextBox *salutationLine_ = nullptr, *nameLine_ = nullptr, *streetLine_ = nullptr, *townLine_ = nullptr;
  TextBox *bank_ = nullptr, *account_ = nullptr, *bankCode_ = nullptr;
};

}  // namespace money
