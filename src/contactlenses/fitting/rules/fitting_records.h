#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/frame/employ.h"
#include "data/tables/orders/side.h"

// Fittings, their sessions and controls, as the fitting protocol creates, copies and deletes them. Each step is stored
// at once.

namespace contactlenses {

/// Whom and which order new records of a fitting protocol are for, and who fits.
struct FittingContext {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;  // 0: no contact-lens order
  QString customerName;
  QDate gebdat;
  QDate auftrdate;
  QString fitter;  // "Mag. Anna Berger"; empty when nobody is chosen
};

/// Reads the customer and the order date; `fitter` stays empty.
FittingContext fittingContext(const Session& session, qint64 kd_nr, qint64 lf_nr);
/// "Mag. Anna Berger", as fittings, sessions and controls name their fitter.
QString fitterName(const Row<Employ>& employee);
/// The contact-lens fitters of a branch, in the order of the staff list.
Rows<Employ> fittersAt(const Session& session, qint64 branch);

enum class FittingKind { Fitting = 1, FollowUp = 2, Single = 3 };
QString fittingKindText(FittingKind kind);

/// Answers the new fitting's number.
QString newFitting(Session& session, const FittingContext& context, FittingKind kind);
/// A fitting with a session under it and, while the main settings file's `kontrollnew` is 0, a control of it. A
/// missing `kontrollnew` is written as 0. Answers the fitting's number.
QString addNewFitting(Session& session, const FittingContext& context);
/// A new session of the fitting, with placeholders for the lens names. Answers its number.
QString newSession(Session& session, const FittingContext& context, const QString& anpas_nr);

enum class SessionCopy { Plain, WithOverRefraction };
/// A copy of a session at this moment. The definitive marks move to the copy, the special options are copied too.
/// With the over-refraction, remarks are left out and the over-refraction is added into the powers.
QString copySession(Session& session, const QString& anpday_nr, SessionCopy copy);
/// A new session from the newest definitive lens of each side of the fitting; the marks move to it. Nothing when a
/// side has none.
std::optional<QString> sessionFromDefinitive(Session& session, const QString& anpas_nr);
/// The lens power plus its over-refraction, six characters wide, right-aligned, with two decimals and the shop's
/// separator. Either text may use a point or a comma; an empty one counts as 0.
QString addedPower(const QString& power, const QString& overRefraction);

/// Sphere, cylinder and axis of one side after the over-refraction has been added.
struct OverRefracted {
  QString sphere, cylinder, axis, overSphere, overCylinder, overAxis;
};
OverRefracted addOverRefraction(const OverRefracted& side);

/// A new control of the fitting, empty or with the values of another control, with the lenses of a session.
QString newControl(Session& session, const FittingContext& context, const QString& anpas_nr,
                   const QString& templateControl, const QString& anpday_nr);
/// Copies a session's lenses into a control.
void setclwerte(Record& control, const Row<Prtanpday>& session);

/// Copies the first special-options row of a side of one session to another session.
void copyOptions(Session& session, const QString& fromSession, Side side, const QString& toSession);

/// Gives the order's controls that belong to no fitting a fitting of the kind "Sitzung", and a session when the order
/// has none under a fitting. Answers whether it made a fitting.
bool attachLooseControls(Session& session, qint64 lf_nr);

/// Marks the record as deleted; what refers to it stays.
void deleteRecord(Session& session, const Record& record);

/// "  R Def." or eight blanks, as the session list marks a definitive lens.
QString definitiveMark(const Record& session, Side side);
/// What the session list shows of the lenses, decided by the newest session.
QString lensColumn(const Record& session, bool showBothNames);

}  // namespace contactlenses
