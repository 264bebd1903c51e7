#pragma once

#include "devices/hub/rules/readers.h"

// The phoropter import of the models that leave a result file of their own.

namespace devices {

/// Reads the result of the model that `PhorSystem` names; into the refraction protocol it becomes an entry of its
/// own. False with `read.message` set when there is nothing to take over, or when no such model is set.
bool phoropterimport(DeviceRead& read);
/// Whether the model is one that `phoropterimport` serves.
bool hasOwnResultFile(const QString& model);

}  // namespace devices
