#include "suppliers/master/rules/supplier_address.h"

namespace suppliers {

ReportData supplierAddress(const std::optional<Row<Firmen>>& firm, const QString& name) {
  // A letter may go to one of the supplier's contacts; an order goes to the firm.
  ReportData address{{"vname", ""}};
  return address.add(firm.value_or(Row<Firmen>{Firmen::name1.to(name)}));
}

}  // namespace suppliers
