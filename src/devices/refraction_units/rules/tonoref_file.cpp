/*
 * Turns the XML result into a TonorefReading: pressures stay texts, thicknesses become numbers,
 * and picture paths are cut down to file names. tonorefPictureFolder separately derives the folder
 * of the pictures from that of the results.
 */
#include "devices/refraction_units/rules/tonoref_file.h"

#include <QRegularExpression>

#include "devices/hub/rules/xml_path.h"

namespace devices {
namespace {

/// The bare file name of a path that the device writes, with backslashes or slashes.
QString bareFileName(const QString& path) {
  const QString trimmed = path.trimmed();
  // lastIndexOf gives -1 for a missing separator, so a path without one starts at 0 and is kept
  // whole; "C:\JPG\a.jpg" is cut at 7 and gives "a.jpg".
  return trimmed.mid(int(std::max(trimmed.lastIndexOf('\\'), trimmed.lastIndexOf('/'))) + 1);
}

// With a comma as separator, " +14.5" becomes "14,5".
QString pressure(const XmlDocument& xml, const QString& side, QChar separator) {
  return xml.text("/Data/" + side + "/NT/CorrectedIOP/Corrected/mmHg").trimmed().replace('.', separator).remove('+');
}

/// Read with the separator in force, so that with "," a thickness "545.5" counts 545.
Decimal thickness(const XmlDocument& xml, const QString& side, QChar separator) {
  const QString text = xml.text("/Data/" + side + "/PACHY/PACHYAverage/Thickness").trimmed();
  QString number;
  for (const QChar c : text) {
    // A sign counts only before the first digit, and the first other character ends the number.
    // What parse then refuses becomes zero.
    if (!c.isDigit() && c != separator && !(number.isEmpty() && (c == '-' || c == '+'))) break;
    number += c == separator ? QChar('.') : c;
  }
  return Decimal::parse(number).value_or(Decimal());
}

}  // namespace

std::optional<TonorefReading> readTonorefFile(const QByteArray& bytes, QChar decimalSeparator) {
  const auto xml = XmlDocument::parse(bytes);
  if (!xml || !xml->has("/Data")) return std::nullopt;
  TonorefReading reading;
  reading.einheit = xml->text("/Data/Company").trimmed() + " " + xml->text("/Data/ModelName").trimmed();
  reading.time = xml->text("/Data/Time");
  reading.r_druck = pressure(*xml, "R", decimalSeparator);
  reading.l_druck = pressure(*xml, "L", decimalSeparator);
  reading.re_pachavg = thickness(*xml, "R", decimalSeparator);
  reading.li_pachavg = thickness(*xml, "L", decimalSeparator);
  reading.r_picture = bareFileName(xml->text("/Data/R/PACHY/PACHYImage"));
  reading.l_picture = bareFileName(xml->text("/Data/L/PACHY/PACHYImage"));
  return reading;
}

QString tonorefPictureFolder(const QString& resultFolder) {
  // A separator is needed on both sides, so a folder that ends in "TXT" without one stays
  // unchanged. Slashes around a match turn into backslashes: "D:/txt/" gives "D:\JPG\".
  static const QRegularExpression txt(R"([\\/]TXT[\\/])", QRegularExpression::CaseInsensitiveOption);
  return QString(resultFolder).replace(txt, "\\JPG\\");
}

}  // namespace devices
