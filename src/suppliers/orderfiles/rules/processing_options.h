#pragma once

#include <QString>
#include <array>

// Rupp+Hubrach's processing options of a lens, each a one-character code; an order file carries five at most.

namespace suppliers {

struct ProcessingOption {
  QChar code;
  const char* caption;
};
inline constexpr int processingOptionCount = 15;
using ProcessingTicks = std::array<bool, processingOptionCount>;

/// In the order in which their codes are written.
const std::array<ProcessingOption, processingOptionCount>& processingOptions();

/// The options that a code string names; other characters are passed over.
ProcessingTicks ticksOf(const QString& codes);
/// The codes of the ticked options, in the options' order.
QString codesOf(const ProcessingTicks& ticks);

inline constexpr int transmittedCodes = 5;

}  // namespace suppliers
