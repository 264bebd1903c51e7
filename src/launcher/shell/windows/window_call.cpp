/*
 * Reads a menu entry's call into a window name and values, and turns the values into the arguments
 * of the window's contract. For "'tagsicht', 2" the name is tagsicht, number(0, 1) gives 2, and
 * that becomes the day view's kind.
 */
#include "launcher/shell/windows/window_call.h"

#include "core/text.h"
#include "data/evaluator.h"
#include "frame/contracts/messaging.h"
#include "frame/contracts/money.h"
#include "frame/contracts/stock.h"

namespace launcher {

WindowCall WindowCall::parse(const QString& text) {
  // Windows are not told who calls them.
  QStringList parts = text.split(',');
  parts.removeIf([](const QString& part) { return sameText(part, u"Thisform"); });
  // Joining with the same comma restores quoted texts that the split had cut at a comma of their
  // own.
  const std::vector<Value> values = Evaluator().evaluateList(parts.join(','));
  if (values.empty()) return {};
  return {values.front().as<QString>(), {values.begin() + 1, values.end()}};
}

int WindowCall::number(size_t position, int fallback) const {
  return position < values.size() ? int(values[position].as<qint64>()) : fallback;
}

std::any WindowCall::arguments() const {
  if (values.empty()) return {};
  const auto is = [this](const auto& window) { return sameText(name, QString(window.name)); };
  const int kind = number(0, 1);
  if (is(windows::wHauptFormLager)) return windows::StockArguments{StockKind(kind)};
  if (is(windows::tagsicht)) return windows::DayViewArguments{.kind = windows::DayViewArguments::Kind(kind)};
  if (is(windows::deskmail)) return windows::MailingArguments{.kind = windows::MailingArguments::Kind(kind)};
  // Other windows open with their defaults; values given for them are not passed on.
  return {};
}

}  // namespace launcher
