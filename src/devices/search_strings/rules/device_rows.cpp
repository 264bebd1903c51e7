/*
 * Reads six refraction values from a capture text as a `peripherie` row describes them. deviceRow
 * finds the row, readFileByRow loads the file, and readByRow narrows the text to the last
 * measurement before valueText cuts each value out of it. A text that cannot be cut stays empty
 * and reads as 0, so one absent value does not fail the whole reading. With diagnostics on, the
 * same path also records what it found.
 */
#include "devices/search_strings/rules/device_rows.h"

#include "core/shop_folders.h"
#include "devices/hub/rules/device_values.h"

namespace devices {
namespace {

using P = Peripherie;

/// Where one of the six values stands: its label, offset and length in the row, and the value it sets.
struct ValueCut {
  Field<P, QString> label;
  Field<P, qint64> offset;
  Field<P, qint64> length;
  Decimal Measurement::*member;
};

// The order of the entries is also the order of the diagnostic steps.
const ValueCut valueCuts[] = {
    {P::rsphstr, P::rsphdat, P::rsphlang, &Measurement::nr_sph},
    {P::rcylstr, P::rcyldat, P::rcyllang, &Measurement::nr_cyl},
    {P::raxstr, P::raxdat, P::raxlang, &Measurement::nr_ax},
    {P::lsphstr, P::lsphdat, P::lsphlang, &Measurement::nl_sph},
    {P::lcylstr, P::lcyldat, P::lcyllang, &Measurement::nl_cyl},
    {P::laxstr, P::laxdat, P::laxlang, &Measurement::nl_ax},
};

/// Only the first 50 characters are looked at when no search string marks the measurement.
constexpr int unmarkedLength = 50;

/// Where a label begins in the block; an empty label counts from one character before the block. A label that the
/// block lacks has no place, so its value reads 0.
std::optional<qsizetype> labelStart(const QString& block, const QString& label) {
  // Offsets count from the label's first character, so "R:" needs offset 2 for the text behind it.
  // An empty label reaches the first character with offset 1, since -1 + 1 = 0.
  if (label.isEmpty()) return -1;
  const qsizetype found = block.indexOf(label);
  return found < 0 ? std::nullopt : std::optional(found);
}

QString cutText(const QString& block, qsizetype from, qsizetype length) {
  // QString::mid would take a negative length as "up to the end", so such a cut has to be stopped
  // here.
  if (from < 0 || length <= 0) return {};
  return block.mid(from, length);
}

/// The text of a value between its offset and the separator, or, with no offset, after the separator up to the line
/// break.
QString separatedText(const QString& block, qsizetype start, qint64 offset, const QString& separator) {
  // The start is -1 for an empty label, which counts as the beginning of the block here.
  const QString rest = block.mid(std::max<qsizetype>(start, 0));
  const qsizetype separatorAt = rest.indexOf(separator);
  if (separatorAt < 0) return {};
  // In "R1.50;2.0\r\n" with separator ";" at 5, offset 1 takes 5 - 1 = 4 characters, "1.50";
  // offset 0 takes "2.0" behind the separator.
  if (offset > 0) return cutText(rest, offset, separatorAt - offset);
  const qsizetype afterSeparator = separatorAt + separator.size();
  const qsizetype lineEnd = rest.indexOf("\r\n", afterSeparator);
  // A value on a last line without a line break is dropped and so reads 0.
  return lineEnd < 0 ? QString() : rest.mid(afterSeparator, lineEnd - afterSeparator);
}

QString valueText(const Row<P>& row, const ValueCut& cut, const QString& block, Cut kind, QStringList* steps) {
  const QString label = row[cut.label].trimmed();
  const auto start = labelStart(block, label);
  if (!start) return {};
  const qint64 offset = row[cut.offset];
  const qint64 length = row[cut.length];
  // The fixed cut is recorded in separated mode too, so a labelled value leaves two steps there
  // and one in fixed mode.
  if (steps && !label.isEmpty()) steps->push_back(cutText(block, *start + offset, length).trimmed());
  if (kind == Cut::Fixed) return cutText(block, *start + offset, length).remove(' ');
  const QString separator = row[P::trenner];
  // Without a separator the first ';' of the whole block counts. If there is none, or it stands
  // before the label, the length is not positive and the text is empty.
  QString text = !separator.isEmpty() ? separatedText(block, *start, offset, separator)
                                      : cutText(block, *start + offset, block.indexOf(';') - *start).remove(' ');
  if (steps && !label.isEmpty()) steps->push_back(text);
  return text;
}

}  // namespace

std::optional<Row<Peripherie>> deviceRow(const Session& session, const QString& setting, NameMatch match) {
  const QString wanted = setting.trimmed();
  // Every name begins with an empty text, so a blank setting would otherwise match the first row.
  if (wanted.isEmpty()) return std::nullopt;
  const Qt::CaseSensitivity sensitivity = match == NameMatch::CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
  for (const Row<P>& row : session.rows<P>().all())
    if (row[P::name].trimmed().startsWith(wanted, sensitivity)) return row;
  return std::nullopt;
}

bool readByRow(const Row<Peripherie>& row, const QString& text, Cut cut, Measurement& values, QStringList& steps) {
  const bool diagnostic = row[P::verify].trimmed() == "1";
  const QString search = row[P::suchstr].trimmed();
  if (diagnostic) {
    steps.push_back("50 Zeichen aus Datei= " + text.left(unmarkedLength) + ",......");
    steps.push_back("SuchStr aus Peripherie= " + search);
  }
  QString block = text.left(unmarkedLength);
  if (!search.isEmpty()) {
    // The last occurrence marks the latest measurement. The block starts with the search string
    // itself and runs to the end of the text, without the limit of 50 characters.
    const qsizetype last = text.lastIndexOf(search);
    if (last < 0) {
      if (diagnostic) steps.push_back("SuchString in angegebener Datei nicht vorhanden!");
      return false;
    }
    block = text.mid(last);
  }
  if (diagnostic) {
    steps.push_back(block.size() > unmarkedLength
                        ? "Ausdruckslänge mit " + QString::number(block.size()) + " zu lang für Vorschau"
                        : block);
  }
  // All six values are set, so a missing one overwrites an older value with 0.
  for (const ValueCut& value : valueCuts)
    values.*value.member = deviceNumber(valueText(row, value, block, cut, diagnostic ? &steps : nullptr));
  return true;
}

bool readFileByRow(const Row<Peripherie>& row, const QString& path, Cut cut, DeviceRead& read) {
  if (path.isEmpty()) {
    read.message =
        "Für das Gerät " + row[P::name].trimmed() + " ist an diesem Arbeitsplatz keine Messdatei eingestellt.";
    return false;
  }
  const std::optional<Folder::Entry> found = chosenFile(path);
  if (!found || !found->folder.hasFile(found->name)) {
    read.message = "Die Datei " + path + " ist nicht vorhanden!";
    return false;
  }
  // The diagnostic steps go straight into the notices and remain there when the search string is
  // not found.
  if (readByRow(row, deviceText(found->folder.read(found->name)), cut, read.values, read.notices)) return true;
  read.message = "Die Datei " + path + " enthält keine Messung des Geräts " + row[P::name].trimmed() + ".";
  return false;
}

}  // namespace devices
