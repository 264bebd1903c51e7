/*
 * Builds the data that is given to every layout beside the report's own. Branch, date, time and
 * logo are fetched at each call, while the settings come from a copy kept per thread for as long
 * as no value changes.
 */
#include "reports/standard_data.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/setting_keys.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/database.h"
#include "data/session.h"
#include "data/tables/frame/filialen.h"

namespace {

// Without a database, or without a row for this shop number, the row is empty, so a printout does
// not fail for it.
Row<Filialen> ownBranch() {
  if (!Database::hasCurrent()) return {};
  return Session().find<Filialen>(Filialen::fil_nr == oSettings.ShopNumber).value_or(Row<Filialen>());
}

bool isOpen(const SettingKey& key) {
  return key.kind != SettingKey::Kind::Secret && key.kind != SettingKey::Kind::Hashed;
}

/// Every printout carries the settings, and they seldom change between two: they are gathered anew only when one of
/// them differs from the last printout's.
ReportData openSettings() {
  using Setting = std::variant<QString, int, Decimal, bool>;
  thread_local std::vector<Setting> lastValues;
  thread_local ReportData last;
  // The values are listed in the order of settingKeys(), which lets one comparison with the last
  // list find a change.
  std::vector<Setting> values;
  values.reserve(lastValues.size());
  for (const SettingKey& key : settingKeys()) {
    if (isOpen(key)) std::visit([&](auto member) { values.emplace_back(oSettings.*member); }, key.member);
  }
  if (values == lastValues) return last;
  ReportData data;
  auto value = values.begin();
  for (const SettingKey& key : settingKeys()) {
    // The iterator moves on only for open keys. Both loops must therefore skip the same keys, or
    // values would land under the wrong names.
    if (isOpen(key)) std::visit([&](const auto& setting) { data.set(key.name, Value(setting)); }, *value++);
  }
  last = data;
  lastValues = std::move(values);
  return data;
}

}  // namespace

ReportData standardData() {
  return ReportData{{"today", today()},
                    {"time", timeText().left(5)},
                    {"title", ""},
                    {"subtitle", ""},
                    {"currency", isCountry(Country::Switzerland) ? "CHF" : "€"}}
      .set("branch", ownBranch())
      .set("settings", openSettings())
      .set("logo", QImage::fromData(templatesFolder().readIfThere("logo.png").value_or(QByteArray())));
}
