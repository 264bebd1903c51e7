#pragma once

#include "data/session.h"
#include "optics/refraction/rules/entry_fields.h"

namespace optics {

/// A line of the list of a customer's refractions.
struct Currefliste {
  FIELDS(Currefliste);
  TEXT_FIELD(feld01, 20);  // date
  TEXT_FIELD(feld02, 50);  // kind
  TEXT_FIELD(feld03, 50);  // method
  TEXT_FIELD(feld04, 50);  // right eye
  TEXT_FIELD(feld05, 50);  // left eye
  TEXT_FIELD(feld06, 50);  // refractionist
  TEXT_FIELD(refday_nr, 10);
};

/// The power in the notation, as it is without one. Unlike in an order, a missing axis stays missing.
LensPower chkcyl(const LensPower& power, std::optional<CylinderNotation> notation);
/// Sphere, cylinder, axis, addition and acuity in columns of fixed width.
QString eyeLine(const Record& entry, Side side, std::optional<CylinderNotation> notation);
/// The newest first.
Rows<Currefliste> refractionHistory(const Session& session, qint64 kd_nr, std::optional<CylinderNotation> notation);

/// The entries of a selection list, followed by what else the customer's refractions hold in that field.
QStringList suggestions(const Session& session, const FieldOf<QString>& list, const FieldOf<QString>& field,
                        qint64 kd_nr);
/// The diagnoses whose codes occur anywhere in `codes`, and the memo on them.
QString indicationHint(const Session& session, const QString& codes, const QString& memo);

}  // namespace optics
