#pragma once

#include "frame/message_box.h"

namespace money {

/// Runs a step that follows a booking until it succeeds or the user gives it up. The step tells why it failed.
inline void repeatable(const QString& failure, const std::function<bool()>& step) {
  while (!step() && paraclass(failure, {"Wiederholen", "Überspringen"}) == 1) {
  }
}

}  // namespace money
