/*
 * Seeks the customer while the window is built, and lets Init() turn the window down with a
 * warning if the seek found nobody.
 */
#include "customers/record/windows/stored_customer_window.h"

#include "customers/record/windows/customer_fields.h"

namespace customers {

// The comma expression makes the setup modal before Form receives it. Form must be built first,
// since stamm_ comes from its session.
StoredCustomerWindow::StoredCustomerWindow(Setup setup, qint64 kd_nr)
    : Form((setup.modal = true, setup)), stamm_(session().fileselect<Stamm>()) {
  stamm_.newseek(Stamm::by_kd_nr, kd_nr);
}

bool StoredCustomerWindow::Init() {
  if (stamm_.eof()) warn("Die Stammdaten des Kunden wurden nicht gefunden!");
  return !stamm_.eof();
}

QWidget* StoredCustomerWindow::customerHeading() const {
  return ui::label(customerCaption(stamm_.row()), Label::Look::Heading);
}

}  // namespace customers
