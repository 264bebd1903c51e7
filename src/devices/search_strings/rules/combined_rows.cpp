/*
 * Splits the combined unit's capture text into measurements, device blocks and rows, and puts the
 * values of the rows into the first correction. combinedBlocks collects the blocks of one device,
 * kombizuweis cuts a block into rows, and takeRow picks the reader by the first two characters.
 * The readers cut fixed columns. Values that no row mentions stay as they were, so a caller that
 * wants a fresh correction clears it first.
 */
#include "devices/search_strings/rules/combined_rows.h"

#include "devices/hub/rules/device_values.h"

namespace devices {
namespace {

const QString measurementStart = QStringLiteral("\x01");
// The leading carriage return belongs to the mark, so the last block of a measurement comes out
// without it.
const QString measurementEnd = QStringLiteral("\r\x04\r");
const QString rowEnd = QStringLiteral("\r\x02");

/// A sphere, cylinder or addition: a leading minus makes the value negative, wherever blanks stand after it.
Decimal signedNumber(QString text) {
  if (text.startsWith('-')) return -deviceNumber(text.remove('-'));
  return deviceNumber(text.remove('+'));
}

Decimal unsignedNumber(QString text) { return deviceNumber(text.remove('+')); }

/// Positions count from 1, as the unit's layout gives them.
QString positions(const QString& row, int from, int to) { return row.mid(from - 1, to - from + 1); }

void blocksOfMeasurement(const QString& measurement, const QString& device, std::vector<QString>& blocks) {
  qsizetype at = measurement.indexOf('@');
  while (at >= 0) {
    const qsizetype next = measurement.indexOf('@', at + 1);
    // A block that another follows also loses the carriage return before the next '@': in
    // "@LM\r@AR" the marks stand at 0 and 4, so 4 - 0 - 2 = 2 characters give "LM".
    const QString block = next < 0 ? measurement.mid(at + 1) : measurement.mid(at + 1, next - at - 2);
    if (block.startsWith(device)) blocks.push_back(block);
    at = next;
  }
}

// An unknown kind sets nothing, such as the "RT" row that opens a phoropter block.
void takeRow(const QString& row, Measurement& values) {
  const QString kind = row.left(2);
  const QString folded = kind.toUpper();
  if (folded == "FR" || kind == " R" || kind == "OR") return get_dpt(row, 1, values);
  if (folded == "FL" || kind == " L" || kind == "OL") return get_dpt(row, 2, values);
  if (kind == "AR") return get_add(row, 1, values);
  if (kind == "AL") return get_add(row, 2, values);
  if (kind == "VR") return get_visus(row, 1, values);
  if (kind == "VL") return get_visus(row, 2, values);
  if (kind == "VB") return get_visus(row, 3, values);
  if (kind == "PD") return get_pd(row, values);
  // "WD", the working distance, has no place among the values that orders and entries take.
}

}  // namespace

std::vector<QString> combinedBlocks(const QString& text, const QString& device) {
  std::vector<QString> blocks;
  qsizetype start = text.indexOf(measurementStart);
  while (start >= 0) {
    const qsizetype end = text.indexOf(measurementEnd, start);
    // A measurement without its end mark is left out.
    if (end < 0) break;
    blocksOfMeasurement(text.mid(start + 1, end - start - 1), device, blocks);
    // The search goes on from the end mark, so text between two measurements is skipped.
    start = text.indexOf(measurementStart, end);
  }
  return blocks;
}

void kombizuweis(const QString& block, Measurement& values) {
  // Splitting takes the carriage return off each row, so it is put back here.
  for (const QString& row : QString(block + rowEnd).split(rowEnd, Qt::SkipEmptyParts)) takeRow(row + '\r', values);
}

void get_dpt(const QString& row, int side, Measurement& values) {
  const EyeMembers& eye = eyeMembers(Pair::First, side == 1 ? Side::Right : Side::Left);
  // In "FR- 1.25-00.50175" the columns give "- 1.25", "-00.50" and "175", so -1.25, -0.50 and axis
  // 175.
  values.*eye.sphere = signedNumber(positions(row, 3, 8));
  values.*eye.cylinder = signedNumber(positions(row, 9, 14));
  values.*eye.axis = deviceNumber(positions(row, 15, 17));
}

void get_add(const QString& row, int side, Measurement& values) {
  values.*eyeMembers(Pair::First, side == 1 ? Side::Right : Side::Left).addition = signedNumber(positions(row, 3, 8));
}

void get_visus(const QString& row, int side, Measurement& values) {
  const Decimal acuity = unsignedNumber(positions(row, 3, 6));
  if (side == 3) {
    values.nvisbin = acuity;
  } else {
    values.*eyeMembers(Pair::First, side == 1 ? Side::Right : Side::Left).acuity = acuity;
  }
}

void get_pd(const QString& row, Measurement& values) {
  values.nr_pd = values.nl_pd = unsignedNumber(positions(row, 3, 6)) / 2;
}

bool readCombinedFile(const QByteArray& bytes, const QString& device, Measurement& values) {
  const std::vector<QString> blocks = combinedBlocks(deviceText(bytes), device);
  for (const QString& block : blocks) kombizuweis(block, values);
  // True once a block was found, even if none of its rows set a value.
  return !blocks.empty();
}

}  // namespace devices
