#pragma once

#include "frame/contracts/orders.h"
#include "frame/window_name.h"

/// The windows of the appointment planner.
namespace windows {

/// The opening hours.
inline constexpr WindowName<> timeopen{"timeopen"};

/// A customer's appointments.
inline constexpr WindowName<CustomerOrder> custterm{"custterm"};

struct FreeTimeArguments {
  QDate from = {};
  qint64 kd_nr = 0;
  QString caller = {};
};
/// Searches the room planner for a free time. True when an appointment was made.
inline constexpr WindowName<FreeTimeArguments, bool> terminsuchen{"terminsuchen"};
inline constexpr WindowName<> raumtermine{"raumtermine"};
inline constexpr WindowName<> wartezimmer{"wartezimmer"};

}  // namespace windows
