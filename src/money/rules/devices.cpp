/*
 * Opens the cash drawer at the printer's port and leaves the amounts of a payment in an ini file
 * for the customer display.
 */
#include "money/rules/devices.h"

#include "core/ini_file.h"
#include "core/numbers.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/text.h"
#include "platform/ports.h"

namespace money {

void openDrawer() {
  if (!isBlank(oSettings.PrinterPort)) KickDrawer(oSettings.PrinterPort.trimmed());
}

void showOnCustomerDisplay(Decimal due, Decimal given) {
  const QString name = "cashdisplay.ini";
  const IniFile display = isBlank(oSettings.cashdisplay)
                              ? IniFile(workstationFolder(), name)
                              : IniFile(*chosenFile(pathWithin(resolveFolder(oSettings.cashdisplay), name), true));
  // The change is worked out here: 20.00 given for 17.50 due shows 2.50, and less given than due
  // shows a negative.
  display.write(
      "Global",
      {{"DisplayCash", formatNumber(due)}, {"GetCash", formatNumber(given)}, {"RestCash", formatNumber(given - due)}});
}

}  // namespace money
