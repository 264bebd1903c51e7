/*
 * Reads the values offered for an ear mould from preset rows, in which each attribute has its own
 * column. A caller picks the rows by laboratory and the column by option, and presets turns the
 * filled cells into values with hints.
 */
#include "hearing/choice/rules/ear_mould_presets.h"

namespace hearing {

Field<Otopref, QString> presetColumn(MouldOption option) {
  using O = Otopref;
  // Indexed by the enum's number, so both must keep the same order: Form is 2 and gives oform.
  static const Field<O, QString> columns[] = {O::ogruppe, O::oart,    O::oform,    O::omat,    O::ozusatz,
                                              O::ofarbe,  O::ovent,   O::ohorn,    O::ooberfl, O::ozapfl,
                                              O::ocersch, O::oschall, O::oglitter, O::omuster, O::ohoerer};
  return columns[int(option)];
}

Rows<Otopref> presetRows(const Session& session, const QString& laboratory) {
  const QString name = laboratory.trimmed();
  if (!name.isEmpty()) {
    Rows<Otopref> own = session.rows<Otopref>(Otopref::liefer.is(name)).all();
    // Rows of its own replace the standard ones entirely; the two are not mixed.
    if (!own.empty()) return own;
  }
  return session.rows<Otopref>(Otopref::liefer.is("STANDARD")).all();
}

std::vector<Preset> presets(const Rows<Otopref>& rows, const Field<Otopref, QString>& column) {
  std::vector<Preset> result;
  for (const Row<Otopref>& row : rows) {
    const QString cell = row[column];
    if (cell.trimmed().isEmpty()) continue;
    const qsizetype separator = cell.indexOf("<:>");
    if (separator < 0) {
      result.push_back({cell.trimmed(), {}});
    } else {
      // Skips the three characters of the separator: "Ring<:>soft" gives the value "Ring" and the
      // hint "soft".
      result.push_back({cell.left(separator).trimmed(), cell.mid(separator + 3).trimmed()});
    }
  }
  return result;
}

}  // namespace hearing
