/*
 * Reads the delivery ranges of a catalogue key from `clarten` and turns the rows of one kind into
 * the texts to choose from. rangesOf gives the range numbers, rangeRows the rows of one range and
 * kind, and rangeValues expands those rows. Inside, each text travels with a decimal key, so the
 * order is that of the numbers and not of the written texts.
 */
#include "contactlenses/lenschoice/rules/delivery_ranges.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/text.h"

namespace contactlenses {
namespace {

/// A series that would need more entries than this is cut, so that a list stays of a size one can choose from.
constexpr int mostValues = 2000;
// Sort key of the first text that has no number of its own; with it such texts follow values below
// 500.
constexpr int firstTextNumber = 500;

struct Entry {
  QString text;
  Decimal key;
};

// With a sign, zero counts as positive: 0 becomes "+0,00". A negative number brings its own minus.
QString written(Decimal value, const RangeKind& kind) {
  const QString number = formatNumber(value.rounded(kind.decimals), kind.decimals).trimmed();
  return kind.withSign && value.sign() >= 0 ? "+" + number : number;
}

void addSeries(const Row<Clarten>& row, const RangeKind& kind, std::vector<Entry>& entries) {
  const Decimal start = leadingNumber(row[Clarten::vonwert]);
  const Decimal end = leadingNumber(row[Clarten::biswert]);
  const Decimal step = leadingNumber(row[Clarten::stufewert]);
  // A zero step would never reach the end of the loop below.
  if (step.isZero()) return entries.push_back({written(start, kind), start});
  // The sign of the step sets the direction: 180 to 10 by -10 runs downwards. A step that points
  // away from the end gives no value.
  for (Decimal value = start; step.sign() > 0 ? value <= end : value >= end; value = value + step) {
    entries.push_back({written(value, kind), value});
    // Counts the entries of all rows so far, not only those of this series.
    if (int(entries.size()) >= mostValues) return;
  }
}

}  // namespace

Rows<Clarten> rangeRows(const Session& session, qint64 kat_nr, qint64 liefber, const QString& kind) {
  Rows<Clarten> rows = session.rows<Clarten>(Clarten::kat_nr == kat_nr && Clarten::liefber == liefber)
                           .orderBy({Clarten::clart_id})
                           .all();
  std::erase_if(rows, [&](const Row<Clarten>& row) { return !sameText(row[Clarten::art].trimmed(), kind); });
  return rows;
}

std::vector<std::pair<qint64, QString>> rangesOf(const Session& session, qint64 kat_nr) {
  std::vector<std::pair<qint64, QString>> ranges;
  for (const auto& row : session.rows<Clarten>(Clarten::kat_nr == kat_nr).orderBy({Clarten::liefber}).all()) {
    // The rows are sorted by liefber, so comparing with the last range is enough to find repeats.
    if (!ranges.empty() && ranges.back().first == row[Clarten::liefber]) continue;
    ranges.push_back({row[Clarten::liefber], joinFilled({QString::number(row[Clarten::liefber]), row[Clarten::text]})});
  }
  return ranges;
}

QStringList rangeValues(const Rows<Clarten>& rows, const RangeKind& kind) {
  std::vector<Entry> entries;
  int textNumber = firstTextNumber;
  for (const Row<Clarten>& row : rows) {
    if (!row[Clarten::edittext]) {
      addSeries(row, kind, entries);
    } else if (!isBlank(row[Clarten::text])) {
      const Decimal value = leadingNumber(row[Clarten::text]);
      // Each text row raises the number, even one with its own value: after "12", "blau" gets 501.
      entries.push_back({row[Clarten::text].trimmed().left(50), value.isZero() ? Decimal(textNumber) : value});
      ++textNumber;
    }
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  QStringList values;
  std::vector<Entry> kept;
  for (const Entry& entry : entries) {
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const Entry& seen) { return seen.text == entry.text && seen.key == entry.key; }))
      continue;
    kept.push_back(entry);
    values << entry.text;
  }
  return values;
}

}  // namespace contactlenses
