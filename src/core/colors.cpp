/*
 * Holds one shared set of window colours and overlays it with values from the ini file. setcolor
 * begins with the built-in defaults, so a repeated call forgets the earlier values. branchColors
 * overlays a copy of the shared set, so setcolor has to run first.
 */
#include "core/colors.h"

#include "core/colours.h"
#include "core/ini_file.h"

namespace {

ShopColors changedBy(const QString& section, ShopColors colors) {
  constexpr std::pair<const char*, QColor ShopColors::*> keys[] = {
      {"blue01", &ShopColors::gnBlue01},     {"blue02", &ShopColors::gnBlue02},       {"blue03", &ShopColors::gnBlue03},
      {"bluegrey", &ShopColors::gnBlueGrey}, {"colorgrey", &ShopColors::gnColorGrey}, {"fore01", &ShopColors::gnFore01},
      {"fore02", &ShopColors::gnFore02}};
  const IniText ini = startIni().read();
  // A text that parseRgb cannot read leaves the colour passed in.
  for (const auto& [key, color] : keys) colors.*color = parseRgb(ini.value(section, key)).value_or(colors.*color);
  return colors;
}

}  // namespace

ShopColors& shopColors() {
  static ShopColors colors;
  return colors;
}

void setcolor() { shopColors() = changedBy("Defaults", {}); }

ShopColors branchColors(int branch) { return changedBy(QString("Filialenfarbe%1").arg(branch), shopColors()); }
