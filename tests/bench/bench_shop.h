#pragma once

#include "data/session.h"

/// Adds ten years of business in four branches to the sample shop, in blocks of 2,000 customers with 6,000 orders,
/// 20,000 positions, 10,000 receipt lines, 1,000 invoices and 500 frames.
void growShop(Session& session, int blocks);

/// A customer of branch 1 from the first block, with three orders; `index` counts from 0 to 499.
qint64 benchCustomer(int index);
