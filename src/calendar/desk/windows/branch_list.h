#pragma once

#include "frame/controls/choices.h"

class Session;

namespace calendar {

/// The branches with a short name by number, after an entry 0 for none or all of them ("Filiale wählen!"). It starts
/// on the own branch, or on that entry when the own branch is not listed.
ComboBox* branchList(const Session& session, const QString& name, const QString& noneOrAll);

}  // namespace calendar
