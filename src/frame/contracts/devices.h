#pragma once

#include "frame/window_name.h"

namespace windows {

struct PracticeImportArguments {
  /// What is taken over: "STAMM" or "CAUFTRAG".
  QString table;
  qint64 filiale = 0;
  QString ImportFile;
};
/// Takes a customer or a contact-lens order over from the practice program PDS. Answers the customer's number.
inline constexpr WindowName<PracticeImportArguments, qint64> pds{"pds"};

struct EarlierDataArguments {
  int kind = 0;
  /// What the earlier data are found by: the customer's id, or a key of the order.
  QString value;
  QString caption;
};
/// Shows data that were kept in the shop's former program.
inline constexpr WindowName<EarlierDataArguments> allshow{"allshow"};

}  // namespace windows
