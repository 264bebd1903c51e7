#pragma once

#include "frame/ui.h"

namespace customers {

/// Makes a box fit for notes: it takes tabs, and keeps the form of its stamps.
MemoBox* forNotes(MemoBox* box);
/// "Datum + Uhrzeit": stamps the box that `target` names and puts the cursor below the stamp.
Button* stampButton(std::function<MemoBox*()> target);

}  // namespace customers
