#pragma once

#include "frame/window_name.h"

// The windows that only the anamnesis opens.
namespace customers {

struct OverviewArguments {
  qint64 kd_nr = 0;
  /// The chosen anamnesis is to be taken over into a new one.
  bool forNew = false;
};
/// Answers the number of the chosen anamnesis.
inline constexpr WindowName<OverviewArguments, QString> zuweisanam{"zuweisanam"};

struct VisionProfileArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// 0 for a new profile.
  qint64 requestnr = 0;
};
inline constexpr WindowName<VisionProfileArguments> sehprofil{"sehprofil"};

}  // namespace customers
