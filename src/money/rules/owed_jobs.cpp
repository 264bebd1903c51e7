#include "money/rules/owed_jobs.h"

#include "data/procedures/owed_steps.h"

namespace money {
namespace {

[[maybe_unused]] const bool declared =
    outbox::declare({kinds::receiptPrintout, kinds::closingReport, kinds::closingHandOver, kinds::cashBookHandOver,
                     kinds::closingExport, kinds::dunningLetter, kinds::voucherPrintout}) &&
    // What older versions owed of them, by their steps' numbers there.
    enrollOlderSteps({{1, kinds::receiptPrintout},
                      {2, kinds::closingReport},
                      {3, kinds::closingHandOver},
                      {4, kinds::cashBookHandOver},
                      {6, kinds::closingExport},
                      {7, kinds::dunningLetter}});

}  // namespace
}  // namespace money
