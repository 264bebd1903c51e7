/*
 * Runs the payment dialog again after a conflicting booking, until book returns or the user
 * cancels.
 */
#include "money/invoices/windows/overview_page.h"

#include "data/errors.h"
#include "frame/windows.h"

namespace money {

bool OverviewPage::payUntilStored(const std::function<windows::PaymentArguments()>& shown,
                                  const std::function<bool(const windows::PaymentEntry&)>& book) {
  // Only a ConflictError leads to another round; other exceptions pass to the caller.
  while (const auto payment = DoFormRetVal(windows::bezfromall, shown())) {
    try {
      return book(*payment);
    } catch (const ConflictError& conflict) {
      warn(conflict.message());
    }
  }
  return false;
}

}  // namespace money
