#pragma once

#include "data/tables/customers/stamm.h"
#include "frame/form.h"

namespace customers {

/// A modal window about one stored customer, on whom its cursor stands. Without him it does not open.
class StoredCustomerWindow : public Form {
 protected:
  StoredCustomerWindow(Setup setup, qint64 kd_nr);

  bool Init() override;
  qint64 kd_nr() const { return stamm_[Stamm::kd_nr]; }
  /// His name and number, as a heading.
  QWidget* customerHeading() const;

  const Cursor<Stamm> stamm_;
};

}  // namespace customers
