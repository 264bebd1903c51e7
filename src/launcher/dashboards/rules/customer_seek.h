#pragma once

#include "data/session.h"
#include "data/tables/customers/stamm.h"

namespace launcher {

enum class SeekKind { Name = 1, FirstName, Street, PostCode, Town, BirthDate, CustomerNumber, OrderNumber };

/// The order in which the customers are listed for it.
Order<Stamm> orderFor(SeekKind kind);
/// Moves the cursor, which is in that order, to the first customer who fits the text; to none when nobody does. An
/// unknown order number leaves it where it is.
void seekCustomer(const Session& session, const Cursor<Stamm>& customers, SeekKind kind, const QString& text);

}  // namespace launcher
