#pragma once

#include "customers/record/windows/insurer_fields.h"
#include "desktop/shell/windows/desktop.h"

namespace desktop {

/// The health insurance in the customer panel, under the Austrian or the German rules.
class InsurerPage : public QFrame {
 public:
  InsurerPage(Desktop& desk, const customers::CustomerFields& fields);

 private:
  QWidget* austrianPage();
  QWidget* germanPage();
  QWidget* insurerLine(TextBox* number);
  TextBox* lastApproval();
  ComboBox* frequentInsurers();
  Button* addressBookButton();

  void pickInsurer();
  void openAddressBook();

  Desktop& desk_;
  const customers::CustomerFields& fields_;
  customers::InsurerFields insurer_;
};

}  // namespace desktop
