#include "devices/combined/rules/huvitz_export.h"

#include "devices/hub/rules/device_values.h"
#include "devices/hub/rules/file_faults.h"
#include "formats/separated_text.h"

namespace devices {
namespace {

/// The columns of one eye, counted from 1: sphere, cylinder, axis, addition, the two prisms, and the PD.
struct EyeColumns {
  int sphere, cylinder, axis, addition, prism, prism2, pd;
};
constexpr EyeColumns rightColumns{49, 50, 51, 52, 53, 54, 10};
constexpr EyeColumns leftColumns{55, 56, 57, 58, 59, 60, 11};
constexpr int usedColumns = 60;

/// A prism column: the base letter, then the value. An empty column leaves the prism as it was.
void takePrism(const QString& column, Decimal Measurement::*prism, QString Measurement::*base, Measurement& values) {
  const QString text = column.trimmed();
  if (text.isEmpty()) return;
  values.*base = huvitzBase(text.front());
  values.*prism = deviceNumber(QStringView(text).mid(1));
}

void takeEye(const QStringList& line, const EyeColumns& columns, Side side, Measurement& values) {
  const EyeMembers& eye = eyeMembers(Pair::First, side);
  const auto number = [&](int column) { return deviceNumber(line[column - 1].trimmed()); };
  values.*eye.sphere = number(columns.sphere);
  values.*eye.cylinder = number(columns.cylinder);
  values.*eye.axis = number(columns.axis);
  values.*eye.addition = number(columns.addition);
  values.*eye.pd = number(columns.pd);
  takePrism(line[columns.prism - 1], eye.prism, eye.base, values);
  takePrism(line[columns.prism2 - 1], eye.prism2, eye.base2, values);
}

}  // namespace

QString huvitzBase(QChar letter) {
  switch (letter.toUpper().unicode()) {
    case 'I': return "IN";
    case 'O': return "AU";
    case 'U': return "OB";
    case 'D': return "UN";
    default: return {};
  }
}

bool readHuvitzExport(const QByteArray& bytes, Measurement& values) {
  requireEndedLastLine(bytes);
  const QList<QStringList> lines = parseSeparated(deviceText(bytes), ',');
  if (lines.isEmpty()) return false;
  if (lines.back().size() < usedColumns) {
    throw FileFault(linePlace(lines.size()),
                    QString("hat %1 statt %2 Felder").arg(lines.back().size()).arg(usedColumns));
  }
  // The unit writes one layout: a line of another count of fields is of another kind, or has a decimal comma that
  // split a value in two.
  for (qsizetype line = 0; line + 1 < lines.size(); ++line) {
    if (lines[line].size() != lines.back().size()) {
      throw FileFault(
          linePlace(lines.size()),
          QString("hat %1 Felder, Zeile %2 aber %3").arg(lines.back().size()).arg(line + 1).arg(lines[line].size()));
    }
  }
  takeEye(lines.back(), rightColumns, Side::Right, values);
  takeEye(lines.back(), leftColumns, Side::Left, values);
  return true;
}

}  // namespace devices
