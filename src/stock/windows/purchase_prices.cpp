/*
 * Decides whether purchase prices are shown, and takes their columns out of lists or masks their
 * boxes when they are not.
 */
#include "stock/windows/purchase_prices.h"

#include "frame/access/access.h"

namespace stock {

bool showsPurchasePrices() { return grantedWithoutAsking("bonitat"); }

bool isPurchasePrice(const FieldInfo& field) {
  // Fields are compared by the hash of their name, so the same name counts in whichever table it
  // occurs.
  static const std::array names{FieldInfo::hashOf("fa_ek_prei"), FieldInfo::hashOf("ek_preis"),
                                FieldInfo::hashOf("nettoek"),    FieldInfo::hashOf("netto_ek"),
                                FieldInfo::hashOf("hg_ek"),      FieldInfo::hashOf("su_ek_prei")};
  return std::ranges::find(names, field.hash) != names.end();
}

std::vector<GridColumn> guardingPurchasePrices(std::vector<GridColumn> columns) {
  if (!showsPurchasePrices()) {
    // Columns with a computed value have no field and therefore stay.
    std::erase_if(columns, [](const GridColumn& column) { return column.field && isPurchasePrice(*column.field); });
  }
  return columns;
}

TextBox* guardingPurchasePrice(TextBox* box) {
  if (!showsPurchasePrices()) box->setEchoMode(QLineEdit::Password);
  return box;
}

}  // namespace stock
