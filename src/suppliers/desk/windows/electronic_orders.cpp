#include "suppliers/desk/windows/electronic_orders.h"

#include <QDir>
#include <QFileInfo>

#include "core/paths.h"
#include "core/settings.h"
#include "frame/message_box.h"
#include "suppliers/desk/rules/order_files.h"

namespace suppliers {
namespace {

QString deliveryGlassFolder() { return resolveFolder(oSettings.DeliverGlassPath); }

/// WinGlobe takes the current line into its own order table.
DeskAction winGlobe() {
  return {"cmdOrder", "Winglobe", "Die aktuelle Position an WinGlobe übergeben", [](DeskView& view) {
            if (view.lines.eof()) return;
            guarded([&] { appendWinGlobeOrder(deliveryGlassFolder(), view.lines.row()); });
            view.refresh();
          }};
}

}  // namespace

std::vector<DeskAction> electronicOrders(const DeskView& view) {
  std::vector<DeskAction> actions;
  const QString folder = deliveryGlassFolder();
  if (view.filter.supplier.isEmpty() && !folder.isEmpty() &&
      QFileInfo::exists(QDir(folder).filePath("auftragwg.dbf"))) {
    actions.push_back(winGlobe());
  }
  return actions;
}

}  // namespace suppliers
