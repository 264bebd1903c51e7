#pragma once

#include "data/tables/orders/side.h"
#include "frame/ui.h"

namespace optics {

/// A list of catalogue entries that also takes a typed text. It is built whenever the user enters it. `taken` gets the
/// chosen entry, which tells entries of equal text apart, or null for a text of the user's own.
ComboBox* catalogueList(const AnyCursor& line, const FieldInfo& field, std::function<Choices()> entries,
                        std::function<void(const Choice*)> taken);

/// A control's name for one side: "txtRzu1" from "txt" and "zu1".
QString sideName(const QString& prefix, Side side, const QString& rest);

}  // namespace optics
