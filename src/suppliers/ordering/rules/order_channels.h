#pragma once

#include "data/cursor.h"
#include "data/session.h"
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
/// Whether the line stored is as it was read, its mark and change stamp aside: no other desk changed, stamped or
/// deleted it meanwhile.
bool isAsRead(const Record& read, const Record& stored);
bool isFromStock(const Record& line);

/// What the stamp of the lines that went out on a list, a mail or a call did.
struct SentStamp {
  qint64 stamped = 0;
  /// Lines that another desk changed, stamped or removed after they were read for it: left as they stand.
  qint64 changedElsewhere = 0;
};
/// Stamps the lines of one table as `stamp` sets them, in one transaction that holds them: exactly those read for the
/// list, mail or call that went out (`sent`, as they were read then), and of those only the ones stored unchanged
/// since, their mark aside. A line that another desk added meanwhile was never on it and stays open; one that another
/// desk changed or stamped meanwhile is not stamped again, but counted.
SentStamp stampAsSent(Session& session, const std::vector<Record>& sent, const std::function<void(Record&)>& stamp);
/// What the user reads of the lines that another desk changed meanwhile; empty where there are none.
QString changedElsewhereText(const SentStamp& stamp);

}  // namespace suppliers
