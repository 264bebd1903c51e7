#pragma once

#include "data/session.h"
#include "frame/controls/choices.h"

namespace money {

enum class AskRight { ForOtherBranches, Always };

/// The list `comboFiliale` with "Alle Filialen" and the branches. It starts on the workstation's branch, and returns
/// there when the right is refused.
ComboBox* guardedBranchChoice(const Session& session, const QString& right, AskRight when);

}  // namespace money
