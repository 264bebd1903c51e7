#pragma once

#include "data/session.h"

// Which measurements a refraction holds, as the fitting protocol marks its measurement buttons.

namespace contactlenses {

struct RefractionMarks {
  bool angleVision = false;  // a prism or a decentration is chosen
  bool pressure = false;  // a pressure method is named
  bool findings = false;  // any finding of either eye is written
};

/// All false when there is no such refraction.
RefractionMarks refractionMarks(const Session& session, const QString& refday_nr);

}  // namespace contactlenses
