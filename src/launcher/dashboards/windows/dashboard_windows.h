#pragma once

#include "frame/window_name.h"
#include "launcher/dashboards/rules/appointments.h"
#include "launcher/dashboards/rules/order_report.h"

// The dialogs that only the main window's lists open.
namespace launcher {

struct ActiveOrderArguments {
  OrderRef order;
  qint64 brille = 1;
};
/// Edits due date, status and remark of an active order.
inline constexpr WindowName<ActiveOrderArguments> aktivclientnew{"aktivclientnew"};

/// Asks which orders the printed order list is to hold.
inline constexpr WindowName<NoArguments, OrderSelection> paraclassfilter{"paraclassfilter"};

struct AppointmentListArguments {
  QString period;
  /// A short code, or "Alle".
  QString employee = "Alle";
  Rows<Curtermin> rows = {};
};
/// The appointments of the strip in a large list that can be printed.
inline constexpr WindowName<AppointmentListArguments> terminliste1{"terminliste1"};

}  // namespace launcher
