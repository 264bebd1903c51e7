#pragma once

#include "accounts/account/rules/customer_account.h"

namespace accounts {

/// A line of the slip that shows one purchase: a title, a position, a number or the total.
struct CurSelect {
  FIELDS(CurSelect);
  TEXT_FIELD(csstk, 6);  // quantity
  TEXT_FIELD(csart, 100);  // description or number
  TEXT_FIELD(cspreis, 10);
  TEXT_FIELD(csbetrag, 10);  // amount, date or total
  TEXT_FIELD(cstext, 70);  // date or remark; not shown
  TEXT_FIELD(csmodul, 25);  // of a position: "BRILLE", "LINSE", "HÖRGERÄT", "BON" or "NACHKAUF"
  INT_FIELD(csrecno, 10);  // record number of its source
};

/// The slip of an account entry. An order that was paid at the register shows its receipt.
Rows<CurSelect> purchaseDetail(const Session& session, const Row<CurKonto>& entry);

}  // namespace accounts
