#pragma once

#include "data/tables/orders/order_kind.h"
#include "frame/window_name.h"

namespace windows {

struct CustomerFormArguments {
  /// 0: a new customer.
  qint64 kd_nr = 0;
};
/// Adds or edits a customer. Answers his number, or that of an existing customer whom the user has switched to.
inline constexpr WindowName<CustomerFormArguments, qint64> custadd{"custadd"};

struct SearchArguments {
  /// Opens on the page of the extended search.
  bool extended = false;
};
struct SearchResult {
  qint64 kd_nr = 0;
  OrderRef order;
  /// Nobody was chosen: the caller is asked to add a customer.
  bool newclientplease = false;
};
/// Lets the user choose a customer, perhaps with one of his orders.
inline constexpr WindowName<SearchArguments, SearchResult> findcustomer{"findcustomer"};

}  // namespace windows
