/*
 * Builds a popup menu from the rows of a dBase file; a chosen entry opens its view through
 * custpopsicht. applies() tests each row against the kind and date of the shown order, and if none
 * passes, no menu appears.
 */
#include "desktop/commands/windows/earlier_data.h"

#include "core/paths.h"
#include "core/shop_folders.h"
#include "data/dbase_rows.h"
#include "desktop/shell/windows/outside_data.h"

namespace desktop {
namespace {

/// Entries with a `vorfilter` are only for the orders of this time.
const Period changeOver{QDate(2023, 2, 17), QDate(2023, 10, 9)};

bool applies(const Record& entry, const Desktop& desk) {
  const auto isForKind = [&](const QString& field) { return entry.value(field).as<qint64>() == int(desk.kind()); };
  const QDate date = desk.head()[OrderHead::datum];
  // A blank `vorfilter` lets the row through whatever the date; otherwise both end days of the
  // period still count.
  const bool isInTime = entry.value("vorfilter").isEmpty() || (date >= changeOver.from && date <= changeOver.to);
  return isInTime && (isForKind("order1") || isForKind("order2") || isForKind("order3"));
}

}  // namespace

void offerEarlierData(Desktop& desk) {
  Menu menu;
  for (const Record& entry : openDbase({dataFolder(), "dbfexport\\aallshow.dbf"}).records()) {
    if (!applies(entry, desk)) continue;
    const QString caption = entry.value("infotext").as<QString>().trimmed();
    // Runs after the loop has ended, so it keeps copies of the entry and caption and refers only
    // to the desktop.
    menu.push_back({caption, [=, &desk] {
                      custpopsicht(desk, caption, entry.value("custidfeld").as<QString>(),
                                   int(entry.value("aallbar").as<qint64>()));
                    }});
  }
  if (!menu.empty()) popup(menu);
}

}  // namespace desktop
