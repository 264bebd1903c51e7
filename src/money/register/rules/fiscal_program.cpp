/*
 * Runs the external fiscal program, in Germany only, to test for a TSE and to pass on closings and
 * cash book entries. The check depends on `DsFinVkActive`, the handing over on `DsFinVk`, so
 * either can be on without the other.
 */
#include "money/register/rules/fiscal_program.h"

#include "core/settings.h"
#include "core/variants.h"
#include "platform/programs.h"

namespace money {
namespace {

constexpr int tsePresent = 1;

/// The program answers -1, which reaches us as 255 where exit codes are one byte.
bool meansNoTse(int exitCode) { return exitCode == -1 || exitCode == 255; }

void handOver(const QStringList& arguments) {
  if (isCountry(Country::Germany) && oSettings.DsFinVk == 1) runProgram({oSettings.DsFinVkProg, arguments});
}

}  // namespace

TseCheck checkTse() {
  if (!isCountry(Country::Germany) || oSettings.DsFinVkActive == 0) return {};
  const Program check{oSettings.DsFinVkProg, {"CHECKCONNECTIONS"}};
  if (findProgram(check).isEmpty()) return {false};
  const int code = runProgram(check).exitCode;
  // Code 1 gives true, -1 or 255 a plain false; any other, say 3, gives false with a text naming
  // it.
  if (code == tsePresent || meansNoTse(code)) return {code == tsePresent};
  return {false, QString("Return Code von DSFINVK %1").arg(code)};
}

void handOverClosing(qint64 closing, const QString& voucherNumber) {
  handOver({QString::number(closing), voucherNumber});
}

void handOverCashBookEntry(const QString& voucherNumber) { handOver({voucherNumber}); }

}  // namespace money
