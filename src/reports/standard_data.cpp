#include "reports/standard_data.h"

#include "core/paths.h"
#include "core/setting_keys.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"

namespace {

Row<Filialen> ownBranch() {
  if (!Database::hasCurrent()) return {};
  return Session().find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber).value_or(Row<Filialen>());
}

ReportData openSettings() {
  ReportData data;
  for (const SettingKey& key : settingKeys()) {
    if (key.kind == SettingKey::Kind::Secret || key.kind == SettingKey::Kind::Hashed) continue;
    std::visit([&](auto member) { data.set(key.name, Value(oSettings.*member)); }, key.member);
  }
  return data;
}

}  // namespace

ReportData standardData() {
  const QString logo = programPath("reports/logo.png");
  return ReportData{{"today", today()},
                    {"time", timeText().left(5)},
                    {"title", ""},
                    {"subtitle", ""},
                    {"currency", isCountry(Country::Switzerland) ? "CHF" : "€"}}
      .set("branch", ownBranch())
      .set("settings", openSettings())
      .set("logo", QFileInfo::exists(logo) ? QImage(logo) : QImage());
}
