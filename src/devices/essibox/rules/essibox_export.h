#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <optional>

#include "core/ini_file.h"
#include "data/session.h"
#include "data/tables/customers/stamm.h"

// What the ESSIBox is given of a customer: a copy of a template of the JOIA subjective format whose sample texts are
// replaced by the customer's values and, with a prescription, by the values of an order or a refraction entry; then
// the customer's keys in the companion program's handshake file.

namespace devices {

/// The prescription's values by the marker texts that stand for them in the template; an empty value leaves the
/// element empty.
using EssiboxMarkers = std::map<QString, QString>;

/// The customer of a hand-over and, when it goes with data, the prescription of its record.
struct EssiboxSource {
  Row<Stamm> customer;
  std::optional<EssiboxMarkers> prescription;
};

/// The record of `source` ("STAMM", "AUFTRAG", "CAUFTRAG" or "PRTREFDAY", in any letter case) with the key `number`,
/// and its customer. Nothing when either is not found or the source is none of the four.
std::optional<EssiboxSource> essiboxSource(Session& session, const QString& source, const QString& number,
                                           bool withData);

/// "EssiBox_in_schablone.xml" for a customer with a prescription, "EssiBox_in_stamm.xml" for one without.
QString essiboxTemplateName(bool withData);
/// "in\EssiBox_05032025140709.xml" for 5 March 2025 at 14:07:09.
QString essiboxDocumentName(const QDateTime& at);

/// The template with every marker replaced, in the character set that it declares (UTF-8 when it declares none).
/// Values are escaped for XML, and a character that the set lacks is written as a character reference. Throws Error
/// for a character set that we cannot write.
QByteArray fillEssiboxTemplate(const QByteArray& templateBytes, const EssiboxSource& source, const QDateTime& at);

/// The keys of the section "ESSIBox" of `InterfaceControl.ini`, in the order in which they are written.
IniEntries essiboxSection(const Row<Stamm>& customer);

}  // namespace devices
