/*
 * Converts colours between QColor and their two stored forms, and keeps the shared window colours.
 * Those start from built-in defaults, which setcolor overlays with the ini file's general section.
 * branchColours overlays the result once more and returns a copy, so it needs setcolor to have
 * run.
 */
#include "core/colours.h"

#include <QRegularExpression>

#include "core/ini_file.h"

std::optional<QColor> parseRgb(const QString& text) {
  static const QRegularExpression form(R"(^(?:RGB\()?(\d{1,3}),(\d{1,3}),(\d{1,3})\)?$)");
  // Upper case and the removal of blanks let "rgb(29, 109, 189)" match the one pattern.
  const auto match = form.match(text.toUpper().remove(' '));
  if (!match.hasMatch()) return std::nullopt;
  const int red = match.captured(1).toInt();
  const int green = match.captured(2).toInt();
  const int blue = match.captured(3).toInt();
  // Three digits can spell up to 999.
  if (std::max({red, green, blue}) > 255) return std::nullopt;
  return QColor(red, green, blue);
}

std::optional<QColor> parseColour(const QString& text) {
  bool isNumber = false;
  const uint number = text.trimmed().toUInt(&isNumber);
  // A plain number has no commas, so the two forms cannot be confused. Above 0xFFFFFF it would
  // have bits beyond the three parts.
  return isNumber && number <= 0xFFFFFF ? colourOfNumber(number) : parseRgb(text);
}

QString rgbText(const QColor& colour) {
  return QString("RGB(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QColor colourOfNumber(qint64 number) {
  return {FarbCodeInRGB(number, 'R'), FarbCodeInRGB(number, 'G'), FarbCodeInRGB(number, 'B')};
}

// Red is in the lowest byte: 29, 109, 189 gives 29 + 27904 + 12386304 = 12414237.
qint64 colourNumber(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

// Any letter but 'B' and 'G' gives red.
int FarbCodeInRGB(qint64 number, char part) { return int(number >> (part == 'B' ? 16 : part == 'G' ? 8 : 0) & 0xFF); }

namespace {

ShopColours changedBy(const QString& section, ShopColours colours) {
  constexpr std::pair<const char*, QColor ShopColours::*> keys[] = {
      {"blue01", &ShopColours::gnBlue01},       {"blue02", &ShopColours::gnBlue02},
      {"blue03", &ShopColours::gnBlue03},       {"bluegrey", &ShopColours::gnBlueGrey},
      {"colorgrey", &ShopColours::gnColorGrey}, {"fore01", &ShopColours::gnFore01},
      {"fore02", &ShopColours::gnFore02}};
  const IniText ini = startIni().read();
  // A text that cannot be read as a colour leaves the one passed in.
  for (const auto& [key, colour] : keys) colours.*colour = parseRgb(ini.value(section, key)).value_or(colours.*colour);
  return colours;
}

}  // namespace

ShopColours& shopColours() {
  static ShopColours colours;
  return colours;
}

void setcolor() { shopColours() = changedBy("Defaults", {}); }

ShopColours branchColours(int branch) { return changedBy(QString("Filialenfarbe%1").arg(branch), shopColours()); }
