#include "money/rules/fiscal_program.h"

#include "core/error.h"
#include "core/settings.h"
#include "core/variants.h"
#include "platform/programs.h"

namespace money {
namespace {

constexpr int tsePresent = 1;
constexpr int crashed = -2;

/// The program answers -1, which reaches us as 255 where exit codes are one byte.
bool meansNoTse(int exitCode) { return exitCode == -1 || exitCode == 255; }

void handOver(const QStringList& arguments) {
  if (!handsOver()) return;
  const Program program{oSettings.DsFinVkProg, arguments};
  int code = 0;
  try {
    code = runProgram(program).exitCode;
  } catch (const ProgramTookTooLong& error) {
    // It was at work when its time was up. One that never started, missing or not executable, has nothing: its
    // Error goes on as a failed hand-over.
    throw HandOverInDoubt(error.message());
  }
  if (code == crashed)
    throw HandOverInDoubt(QString("Das Fiskalprogramm %1 ist abgestürzt.").arg(oSettings.DsFinVkProg));
  if (code != 0)
    throw Error(
        QString("Das Fiskalprogramm %1 hat mit dem Fehlercode %2 geendet.").arg(oSettings.DsFinVkProg).arg(code));
}

}  // namespace

bool handsOver() { return isCountry(Country::Germany) && oSettings.DsFinVk == 1; }

TseCheck checkTse() {
  if (!isCountry(Country::Germany) || oSettings.DsFinVkActive == 0) return {};
  const Program check{oSettings.DsFinVkProg, {"CHECKCONNECTIONS"}};
  if (findProgram(check).isEmpty()) return {false};
  const int code = runProgram(check).exitCode;
  if (code == tsePresent || meansNoTse(code)) return {code == tsePresent};
  return {false, QString("Return Code von DSFINVK %1").arg(code)};
}

void handOverClosing(qint64 closing, const QString& voucherNumber) {
  handOver({QString::number(closing), voucherNumber});
}

void handOverCashBookEntry(const QString& voucherNumber) { handOver({voucherNumber}); }

}  // namespace money
