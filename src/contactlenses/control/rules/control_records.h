#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtnachk.h"

// A control examination as its window creates, completes and stores it.

namespace contactlenses {

enum class ControlKind { Fitting = 1, FollowUp = 2, WithRepurchase = 3 };

/// A new control of the customer's order, dated now. It takes the values, not the texts, of the customer's oldest
/// control of that order, else of the oldest control at all.
Row<Prtkontrl> newControlOfKind(const Session& session, qint64 kd_nr, qint64 lf_nr, ControlKind kind,
                                const QString& examiner);
/// The repurchase that a control of that kind comes with.
Row<Prtnachk> repurchaseFor(const Record& control);

/// What a control lacks for its drawing: sizes, lid apertures, lens kinds and the date.
std::vector<Assignment> drawingDefaults(const Record& control);
/// The lens diameters of the drawing as those of the session's lenses, where these are known.
std::vector<Assignment> lensDiametersOfSession(const Record& control);

/// Writes the over-refraction and acuity of the control into its session, with full stops, when exactly one session
/// has its number. Answers whether it did.
bool overRefractionIntoSession(Session& session, const Record& control);

/// When the finding memos' labels of the control window have been placed beside their boxes, takes all ten off again:
/// the boxes carry no label from the label table. Stored at once.
void repairFindingLabels(Session& session);

/// The right eye's findings, texts and grades, for the left eye too.
std::vector<Assignment> findingsCopiedToLeft(const Record& control);

}  // namespace contactlenses
