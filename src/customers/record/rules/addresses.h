#pragma once

#include "data/session.h"
#include "data/tables/customers/adress.h"
#include "data/tables/customers/stamm.h"

namespace customers {

/// The lines of address 1 or 2: free, salutation, name, street, post code and town, country, free, free.
const std::array<Field<Adress, QString>, 8>& addressLines(int address);

/// The row that a customer starts with: address 1, made from his record, is in use.
Row<Adress> defaultAddresses(const Row<Stamm>& customer);

/// Brings lines 2 to 5 of address 1 up to date after the customer was saved; which address is in use stays. On a server
/// a customer without a row gets one.
void saveadress(Session& session, const Row<Stamm>& customer);

}  // namespace customers
