#include "frame/access/purchase_prices.h"

#include <QPointer>

#include "frame/access/access.h"
#include "frame/controls/grid.h"
#include "frame/refresh.h"
#include "frame/ui.h"

namespace {

/// The windows in which someone signed in for purchase prices; each shows them until it closes.
std::vector<QPointer<QWidget>>& signedIn() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

bool isSignedInAt(const QWidget* window) {
  return std::ranges::any_of(signedIn(), [window](const QPointer<QWidget>& at) { return at == window; });
}

bool isSignedInAtAnOpenWindow() {
  std::erase_if(signedIn(), [](const QPointer<QWidget>& at) { return at.isNull(); });
  return std::ranges::any_of(signedIn(), [](const QPointer<QWidget>& at) { return at->isVisible(); });
}

/// Asks for the right and holds it for the window where it was asked.
bool signIn(QWidget& where) {
  if (!granted("bonitat")) return false;
  signedIn().emplace_back(where.window());
  refreshTracked(*where.window());
  return true;
}

}  // namespace

bool showsPurchasePrices() { return isSignedInAtAnOpenWindow() || grantedWithoutAsking("bonitat"); }

std::function<bool()> purchasePricesShownAt(const QWidget* widget) {
  // A refresh asks no database.
  return [widget, shown = showsPurchasePrices()] { return shown || isSignedInAt(widget->window()); };
}

bool isPurchasePrice(const FieldInfo& field) {
  // A written-down value is the purchase price less a percentage that is shown beside it; "ek" and "aw" are both of a
  // count's summary by year. A supplier's document holds its amounts before and after the bonus, gross, and the
  // gross split over up to four accounts with their sum.
  static const std::array names{
      FieldInfo::hashOf("fa_ek_prei"), FieldInfo::hashOf("ek_preis"),  FieldInfo::hashOf("nettoek"),
      FieldInfo::hashOf("netto_ek"),   FieldInfo::hashOf("hg_ek"),     FieldInfo::hashOf("su_ek_prei"),
      FieldInfo::hashOf("fa_aw_prei"), FieldInfo::hashOf("aw_preis"),  FieldInfo::hashOf("ek"),
      FieldInfo::hashOf("aw"),         FieldInfo::hashOf("lfsek"),     FieldInfo::hashOf("lfsnetto"),
      FieldInfo::hashOf("lfsbtto"),    FieldInfo::hashOf("lfsbtto01"), FieldInfo::hashOf("lfsbtto02"),
      FieldInfo::hashOf("lfsbtto03"),  FieldInfo::hashOf("lfsbtto04"), FieldInfo::hashOf("lfsbttoges")};
  return std::ranges::find(names, field.hash) != names.end();
}

std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns) {
  if (!showsPurchasePrices()) {
    std::erase_if(columns, [](const GridColumn& column) { return column.field && isPurchasePrice(*column.field); });
  }
  return columns;
}

Grid* guardingPurchasePrices(Grid* grid) {
  if (showsPurchasePrices()) return grid;
  std::vector<GridColumn> all = grid->columns();
  grid->setColumns(guardingPurchasePrices(all));
  ui::track(grid, [grid, all, shown = purchasePricesShownAt(grid), brought = false]() mutable {
    if (!brought && shown()) grid->setColumns(std::exchange(all, {})), brought = true;
  });
  return grid;
}

void showsOnlyWithPurchasePrices(QWidget* widget) { ui::visibleWhen(widget, purchasePricesShownAt(widget)); }

Button* purchasePricesSignIn(std::function<void()> shown) {
  auto where = std::make_shared<QPointer<QWidget>>();
  Button* button = ui::button("cmdEinkaufspreise", "Einkaufspreise anzeigen", [where, shown] {
    if (*where && signIn(**where) && shown) shown();
  });
  *where = button;
  button->withIcon("lock")->tip("Anmelden mit dem Recht „Einkaufspreise ansehen“");
  ui::visibleWhen(button, [shown = purchasePricesShownAt(button)] { return !shown(); });
  return button;
}

bool mayStorePurchasePrice(QWidget& window, bool entered, const QString& what) {
  if (entered || showsPurchasePrices()) return true;
  if (confirm(what + "\nEinkaufspreise sieht und erfasst nur, wer das Recht „Einkaufspreise ansehen“ hat; mit 0,00 "
                     "gespeichert stünde ein falscher Betrag da.\nJetzt dafür anmelden?")) {
    signIn(window);
  }
  return false;
}

ReportData guardingPurchasePrices(ReportData data) { return data.set(purchasePricesShown, showsPurchasePrices()); }

ReportData guardingPurchasePrices(ReportData data, const std::vector<Record>& rows) {
  if (showsPurchasePrices()) return guardingPurchasePrices(data.set("rows", rows));
  std::vector<ReportData> guarded;
  guarded.reserve(rows.size());
  for (const Record& row : rows) {
    ReportData fields(row);
    for (const FieldInfo& field : row.table().fields())
      if (isPurchasePrice(field)) fields.set(field.name, Value());
    guarded.push_back(std::move(fields));
  }
  return guardingPurchasePrices(data.set("rows", guarded));
}
