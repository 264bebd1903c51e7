/*
 * Holds the table of options and converts between a string of codes and an array of ticks. A tick
 * belongs to the option at the same index, so both directions rely on the table's order.
 */
#include "suppliers/orderfiles/rules/processing_options.h"

namespace suppliers {

const std::array<ProcessingOption, processingOptionCount>& processingOptions() {
  static const std::array<ProcessingOption, processingOptionCount> options{{
      {'N', "Nylor (Rohglsranddicke 1.8mm)"},
      {'D', "Dünn"},
      {'A', "Dickenangleich"},
      {'M', "Mattiert"},
      {'F', "Flach"},
      {'I', "Höhenausgleichsprisma (slab off)"},
      {'.', "Rund statt oval (nur bei Plus)"},
      {'-', "Formengerandet"},
      {'R', "MDR (max Dickenreduktion)"},
      {'=', "Beispielformdaten (R+H Formen 1..9)"},
      {'P', "Mio (Glastyp abhängig; siehe SF 6.x)"},
      {'Y', "Metris (Glastyp abhängig; SF 6.x)"},
      {'B', "Formmusterdaten (z.B. Tableau oder andere)"},
      {'S', "Sonderdicke"},
      {'C', "Dickenberechnung auf Anfrage (keine Bestellung)"},
  }};
  return options;
}

ProcessingTicks ticksOf(const QString& codes) {
  ProcessingTicks ticks{};
  for (const QChar code : codes.trimmed()) {
    for (std::size_t option = 0; option < ticks.size(); ++option) {
      // Codes may come in any order and more than once: "DNXD" ticks N and D, and codesOf turns
      // that into "ND". Case counts.
      if (processingOptions()[option].code == code) ticks[option] = true;
    }
  }
  return ticks;
}

// All ticked codes are returned, up to fifteen; the limit `transmittedCodes` is not applied here.
QString codesOf(const ProcessingTicks& ticks) {
  QString codes;
  for (std::size_t option = 0; option < ticks.size(); ++option) {
    if (ticks[option]) codes += processingOptions()[option].code;
  }
  return codes;
}

}  // namespace suppliers
