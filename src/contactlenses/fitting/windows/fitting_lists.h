#pragma once

#include "data/session.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/contactlenses/prtanpday.h"
#include "data/tables/contactlenses/prtkontrl.h"

class Grid;

namespace contactlenses {

/// The three lists of the fitting protocol: the customer's fittings, the sessions of the current fitting and the
/// controls. Each is read again from its table after every change; the newest row is then current.
class FittingLists {
 public:
  FittingLists(Session& session, qint64 kd_nr);

  Grid* fittingGrid() const { return fittingGrid_; }
  Grid* sessionGrid() const { return sessionGrid_; }
  Grid* controlGrid() const { return controlGrid_; }

  const Cursor<Prtanpass>& fittings() const { return fittings_; }
  const Cursor<Prtanpday>& sessions() const { return sessions_; }
  const Cursor<Prtkontrl>& controls() const { return controls_; }

  QString fitting() const { return fittings_.eof() ? QString() : fittings_[Prtanpass::anpas_nr]; }
  QString currentSession() const { return sessions_.eof() ? QString() : sessions_[Prtanpday::anpday_nr]; }
  QString currentControl() const { return controls_.eof() ? QString() : controls_[Prtkontrl::cont_nr]; }

  /// Reads the fittings again and makes the newest, or the given one, current; the other lists follow.
  void rebuildFittings(const QString& current = {});
  /// Reads the sessions of the current fitting again, on the given one or the newest.
  void rebuildSessions(const QString& current = {});
  void rebuildControls(const QString& current = {});
  /// The current fitting has become another one.
  void fittingChosen();

  bool allControls = false;

 private:
  void buildFittingGrid();
  void buildSessionGrid();
  void buildControlGrid();

  qint64 kd_nr_;
  Cursor<Prtanpass> fittings_;
  Cursor<Prtanpday> sessions_;
  Cursor<Prtkontrl> controls_;
  Grid* fittingGrid_ = nullptr;
  Grid* sessionGrid_ = nullptr;
  Grid* controlGrid_ = nullptr;
  /// Decided by the newest session: whether the lens column names both lenses.
  bool bothNames_ = false;
};

}  // namespace contactlenses
