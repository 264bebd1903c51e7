#pragma once

#include <QString>
#include <optional>

namespace accounts {

/// Asks whether the article of that name is to leave the stock.
bool confirmBooking(const QString& name);
/// At least one piece; nothing when the user cancels.
std::optional<qint64> askQuantity();

}  // namespace accounts
