#pragma once

#include "frame/ui.h"

namespace optics {

/// The limits of a measure: the arrow keys step it within the spin range, typing is held to the typed range.
struct MeasureLimits {
  double step = 0.1;
  double spinMin = 0, spinMax = 99;
  double typedMin = -999, typedMax = 999;
  int places = 1;
};

/// A box for a measure in millimetres or degrees; on a field, or keeping its value itself without one.
TextBox* measureBox(TextBox* box, const MeasureLimits& limits);
TextBox* measureBox(const AnyCursor& cursor, const FieldInfo& field, const MeasureLimits& limits);
TextBox* measureInput(const QString& name, const MeasureLimits& limits, double start = 0);

double numberIn(const Input& input);

}  // namespace optics
