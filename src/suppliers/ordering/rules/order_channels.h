#pragma once

#include "data/cursor.h"
#include "data/tables/suppliers/order_line_fields.h"

namespace suppliers {

/// How an order line reaches its supplier, with the numbers that `bestart` stores.
enum class OrderChannel { Electronic = 1, Fax, Email, Phone, Stock, Post, Association };

/// The word that `bestartxt` stores: "DFÜ", "FAX", "EMAIL" ...
QString channelWord(OrderChannel channel);
/// As the user chooses them, in the order of their numbers.
QStringList channelCaptions();
std::optional<OrderChannel> channelWithCaption(const QString& caption);

/// Makes the current line an open one of that channel or, with Stock, one for which nothing is ordered. What it said
/// about sending and delivery is dropped.
void openLine(const Cursor<OrderLineFields>& line, OrderChannel channel);

bool isSent(const Record& line);
bool isFromStock(const Record& line);

}  // namespace suppliers
