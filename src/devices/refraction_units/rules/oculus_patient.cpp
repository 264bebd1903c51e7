/*
 * Lays out the customer's data by line position, with outgoingText run over each line before they
 * are joined and encoded.
 */
#include "devices/refraction_units/rules/oculus_patient.h"

#include "core/files.h"
#include "devices/refraction_units/rules/exchange_texts.h"
#include "formats/outgoing_text.h"

namespace devices {

QByteArray oculusPatient(const Row<Stamm>& customer, OculusPatientStyle style) {
  QStringList lines{customer[Stamm::name].trimmed(), customer[Stamm::vorname].trimmed(),
                    pointedDate(customer[Stamm::gebdat], style.fourDigitYear), QString::number(customer[Stamm::kd_nr]),
                    style.zeroIdentifier ? "0" : "35"};
  for (int empty = 6; empty <= 11; ++empty) lines << QString();
  lines << genderWord(int(customer[Stamm::gesch]), customer[Stamm::anrede]);
  // A line break in a name would move every later line.
  for (QString& line : lines) line = outgoingText(line, {});
  return toWindows1252(lines.join("\r\n"));
}

}  // namespace devices
