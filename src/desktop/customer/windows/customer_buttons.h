#pragma once

#include "desktop/shell/windows/desktop.h"

// The buttons of the customer panel that lead to other windows.

namespace desktop {

/// Edit mode, customer form, addresses, messages and credit, as one block.
QWidget* customerButtons(Desktop& desk);
Button* indicationButton(Desktop& desk);
/// Takes the customer over from a doctor's program; null when the shop has none.
Button* practiceButton(Desktop& desk);
/// Opens the telephone pop-up, or brings the one that is open forward.
Button* telephoneButton(Desktop& desk);
/// Reads a card on a terminal server; null for other readers.
Button* cardButton(Desktop& desk);

void openIndications(Desktop& desk);
/// Shows the data of the card in a reader's file, and on "Ja" puts them into the customer, pending.
void terminalread(Desktop& desk, const QString& tcCardReaderPath);

}  // namespace desktop
