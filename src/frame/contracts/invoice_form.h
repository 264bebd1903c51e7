#pragma once

#include "core/settings.h"
#include "core/variants.h"
#include "frame/contracts/money.h"

namespace windows {

/// The invoice form of the shop's country: `DoForm(windows::invoiceForm(), {...})`.
inline WindowName<InvoiceArguments> invoiceForm() {
  if (isCountry(Country::Austria, Country::Switzerland, Country::Italy)) return rechnunga;
  return oSettings.trebeis.trimmed().isEmpty() ? rechnungde : rechnung;
}

}  // namespace windows
