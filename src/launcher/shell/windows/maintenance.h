#pragma once

#include <QStringList>

class Session;

// The repairs that the settings page offers, with their questions and messages.

namespace launcher {

QStringList repairCaptions();
/// Asks, and runs the repair at this position of the list, counted from 1.
void dointern(Session& session, int position);
/// Clears the completed orders out of the list of active orders, for the main user or after the right "zelto".
void delaktivfornotaktuell(Session& session);

}  // namespace launcher
