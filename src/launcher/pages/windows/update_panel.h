#pragma once

#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "launcher/pages/rules/catalogue_suppliers.h"
#include "suppliers/portal/rules/portal_tables.h"

namespace launcher {

/// Lists the price lists or catalogues that can be updated, and shows the progress of a portal update.
class UpdatePanel : public QWidget {
 public:
  UpdatePanel();

  bool isInUse() const { return role_ != Role::None; }
  void glasupdate(const Session& session);
  void hgupdate(const Session& session);
  void showCatalogues(const QString& heading, const Cursor<suppliers::Cataloginfo>& catalogues);
  /// On the screen at once.
  void showProgress(const QString& text);
  void leave() { take(Role::None, {}); }

 private:
  enum class Role { None, Lenses, HearingAids, Portal };

  QWidget* commands();
  void take(Role role, const QString& heading);
  void showSuppliers(const Rows<Curlief>& rows);
  void fetch(bool ownFile);
  /// Writes how their update goes into the suppliers' rows.
  void markSuppliers(const Field<Curlief, QString>& code, const QStringList& suppliers, const QString& state);

  Role role_ = Role::None;
  Cursor<Curlief> curlief_ = workingList<Curlief>();
  Label* heading_ = ui::label({}, Label::Look::Heading)->named("lblUpdateTitel");
  Label* progress_ =
      ui::label("Die Daten werden in das Programm eingebunden, kann etwas dauern...", Label::Look::Strong)
          ->named("lblUpdateFortschritt");
  Grid* list_ = new Grid("grdzuvor");
  CheckBox* all_ = ui::checkInput("chkalle", "Alle");
};

}  // namespace launcher
