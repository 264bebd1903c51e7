#include "money/rules/owed_jobs.h"

namespace money {
namespace {

[[maybe_unused]] const bool declared =
    outbox::declare({kinds::receiptPrintout, kinds::closingReport, kinds::closingHandOver, kinds::cashBookHandOver,
                     kinds::closingExport, kinds::dunningLetter, kinds::voucherPrintout});

}  // namespace
}  // namespace money
