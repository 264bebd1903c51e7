#include "money/rules/fiscal_program.h"

#include "core/error.h"
#include "core/settings.h"
#include "core/variants.h"
#include "platform/programs.h"

namespace money {
namespace {

constexpr int tsePresent = 1;

/// The program answers -1, which reaches us as 255 where exit codes are one byte.
bool meansNoTse(int exitCode) { return exitCode == -1 || exitCode == 255; }

StepResult handOver(const QStringList& arguments, WaitObserver* observer) {
  if (!handsOver()) return {StepState::Done};
  const Program program{oSettings.DsFinVkProg, arguments};
  ProgramResult ran;
  try {
    ran = runProgram(program, receiverBound(), observer);
  } catch (const ProgramTookTooLong& error) {
    // It was at work when its time was up or its wait was given up.
    return {StepState::InDoubt, error.message()};
  } catch (const Error& error) {
    // One that never started, missing or not executable, has nothing.
    return {StepState::Refused, error.message()};
  }
  if (ran.crashed)
    return {StepState::InDoubt, QString("Das Fiskalprogramm %1 ist abgestürzt.").arg(oSettings.DsFinVkProg)};
  const int code = ran.exitCode;
  if (code == 0) return {StepState::Done};
  // No other code of its hand-over has a meaning: it may have taken the record before it failed.
  return {StepState::InDoubt, QString("Das Fiskalprogramm %1 hat mit dem Code %2 geendet, der nicht sagt, ob es die "
                                      "Daten übernommen hat.")
                                  .arg(oSettings.DsFinVkProg)
                                  .arg(code)};
}

}  // namespace

bool handsOver() { return isCountry(Country::Germany) && oSettings.DsFinVk == 1; }

TseCheck checkTse(WaitObserver* observer) {
  if (!isCountry(Country::Germany) || oSettings.DsFinVkActive == 0) return {};
  const Program check{oSettings.DsFinVkProg, {"CHECKCONNECTIONS"}};
  if (findProgram(check).isEmpty()) return {false};
  int code = 0;
  try {
    code = runProgram(check, receiverBound(), observer).exitCode;
  } catch (const ProgramTookTooLong& error) {
    return {false, error.message()};
  }
  if (code == tsePresent || meansNoTse(code)) return {code == tsePresent};
  return {false, QString("Return Code von DSFINVK %1").arg(code)};
}

StepResult handOverClosing(qint64 closing, const QString& voucherNumber, WaitObserver* observer) {
  return handOver({QString::number(closing), voucherNumber}, observer);
}

StepResult handOverCashBookEntry(const QString& voucherNumber, WaitObserver* observer) {
  return handOver({voucherNumber}, observer);
}

}  // namespace money
