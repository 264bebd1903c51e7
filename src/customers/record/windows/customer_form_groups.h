#pragma once

#include "customers/record/windows/insurer_fields.h"

// The groups of fields of the customer form, but for name and address. Their captions come from the label table.

namespace customers {

QWidget* insuranceGroup(const CustomerFields& fields, const InsurerFields& insurer);
QWidget* contactGroup(const CustomerFields& fields);
QWidget* bankGroup(const CustomerFields& fields);
QWidget* memoGroup(const CustomerFields& fields);

/// Hides the control, with its caption, in a single-user installation.
QWidget* unlessStandalone(QWidget* control);

}  // namespace customers
