#include "money/rules/devices.h"

#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/ports.h"

namespace money {

void openDrawer() {
  if (!isBlank(oSettings.PrinterPort)) KickDrawer(oSettings.PrinterPort.trimmed());
}

void showOnCustomerDisplay(Decimal due, Decimal given) {
  const QString folder = isBlank(oSettings.cashdisplay) ? workstationPath() : resolveFolder(oSettings.cashdisplay);
  IniFile(pathWithin(folder, "cashdisplay.ini"))
      .write("Global", {{"DisplayCash", formatNumber(due)},
                        {"GetCash", formatNumber(given)},
                        {"RestCash", formatNumber(given - due)}});
}

}  // namespace money
