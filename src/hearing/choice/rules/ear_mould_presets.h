#pragma once

#include "data/session.h"
#include "data/tables/hearing/otopref.h"

// The values that the shop offers for the attributes of an ear mould, by laboratory.

namespace hearing {

struct Preset {
  QString value;
  QString hint;
};

/// The attributes of an ear mould that the presets offer values for.
enum class MouldOption {
  Group,
  Kind,
  Form,
  Material,
  Addition,
  Colour,
  Vent,
  Horn,
  Surface,
  CanalPart,
  WaxGuard,
  SoundDelivery,
  Glitter,
  Pattern,
  Receiver
};
/// The column of the presets that holds the option's values.
Field<Otopref, QString> presetColumn(MouldOption option);

/// The preset rows of the laboratory, ignoring case and blanks; those of "STANDARD" when it has none.
Rows<Otopref> presetRows(const Session& session, const QString& laboratory);
/// The filled cells of one column, in row order.
std::vector<Preset> presets(const Rows<Otopref>& rows, const Field<Otopref, QString>& column);

}  // namespace hearing
