#include "frame/access/purchase_prices.h"

#include "frame/access/access.h"

bool showsPurchasePrices() { return grantedWithoutAsking("bonitat"); }

bool isPurchasePrice(const FieldInfo& field) {
  // A written-down value is the purchase price less a percentage that is shown beside it; "ek" and "aw" are both of a
  // count's summary by year.
  static const std::array names{FieldInfo::hashOf("fa_ek_prei"), FieldInfo::hashOf("ek_preis"),
                                FieldInfo::hashOf("nettoek"),    FieldInfo::hashOf("netto_ek"),
                                FieldInfo::hashOf("hg_ek"),      FieldInfo::hashOf("su_ek_prei"),
                                FieldInfo::hashOf("fa_aw_prei"), FieldInfo::hashOf("aw_preis"),
                                FieldInfo::hashOf("ek"),         FieldInfo::hashOf("aw")};
  return std::ranges::find(names, field.hash) != names.end();
}

std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns) {
  if (!showsPurchasePrices()) {
    std::erase_if(columns, [](const GridColumn& column) { return column.field && isPurchasePrice(*column.field); });
  }
  return columns;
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
