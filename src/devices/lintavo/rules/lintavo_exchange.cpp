/*
 * Stateless helpers for the exchange window: they decide which devices it offers, lay out a
 * reading as text and check an edited document.
 */
#include "devices/lintavo/rules/lintavo_exchange.h"

#include "devices/hub/rules/xml_path.h"

namespace devices {

QStringList lintavoDevices(const QString& mesSystem, const QString& keratometerSystem) {
  QStringList devices;
  // The measuring system must match in full, while a Medmont name only has to begin that way, as
  // in "medmont e-300".
  if (mesSystem.trimmed().compare("VISIOFFICE", Qt::CaseInsensitive) == 0) devices << "VISIOFFICE";
  if (keratometerSystem.trimmed().startsWith("MEDMONT", Qt::CaseInsensitive)) devices << "MEDMONT";
  return devices;
}

QString visiofficeText(const Measurement& values, QChar decimalSeparator) {
  // With a comma as separator -1.25 becomes "-1,25" and is padded to "  -1,25", which keeps both
  // eyes' columns in line.
  const auto number = [&](Decimal value) { return value.toString(2).replace('.', decimalSeparator).rightJustified(7); };
  QStringList lines{"Visioffice " + values.einheit.trimmed(), ""};
  for (const bool right : {true, false}) {
    const Measurement& v = values;
    lines << (right ? "Rechtes Auge: sph " : "Linkes  Auge: sph ") + number(right ? v.nr_sph : v.nl_sph) + "  cyl " +
                 number(right ? v.nr_cyl : v.nl_cyl) + "  ax " + number(right ? v.nr_ax : v.nl_ax) + "  add " +
                 number(right ? v.addr : v.addl);
    lines << "  PD fern: " + number(right ? v.ipdr : v.ipdl) + "  PD nah: " + number(right ? v.npdr : v.npdl);
    lines << "  Einschleifhöhe: " + number(right ? v.ochtr : v.ochtl) + "  HSA: " + number(right ? v.r_hsa : v.l_hsa);
    lines << "";
  }
  return lines.join('\r');
}

// Trimmed first, since an XML declaration may not follow blanks.
bool isWellFormedXml(const QString& text) { return XmlDocument::parse(text.trimmed().toUtf8()).has_value(); }

}  // namespace devices
