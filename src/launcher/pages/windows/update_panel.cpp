/*
 * Puts one grid to three uses, told apart by role_: lens price lists, hearing aid catalogues and
 * the portal's catalogues. take() sets the role and refreshes the tracked conditions, from which
 * captions and visibility follow; Role::None ends the use. For suppliers the grid shows the
 * panel's own cursor curlief_, and fetch() sends their codes to an update window and writes the
 * outcome back into the rows. In the portal role it shows a cursor handed in by the caller, who
 * also calls showProgress().
 */
#include "launcher/pages/windows/update_panel.h"

#include <QCoreApplication>

#include "frame/contracts/suppliers.h"
#include "frame/windows.h"

namespace launcher {

UpdatePanel::UpdatePanel() {
  setObjectName("clportalafterupdate1");
  list_->setVisibleRows(4);
  ui::visibleWhen(progress_, [this] { return role_ == Role::Portal; });
  ui::fill(this, ui::group({}, ui::column({heading_, ui::grow(list_), progress_, commands()})));
}

QWidget* UpdatePanel::commands() {
  const auto hasRow = [this] { return !curlief_.eof(); };
  Button* start = ui::button("cmdStarten", {}, [this] { fetch(false); })->primary()->enabledWhen(hasRow);
  Button* own = ui::button("cmdeigeneliste", {}, [this] { fetch(true); })->enabledWhen(hasRow);
  own->tip("Wählen Sie einen Lieferanten um für diesen eine eigene Preisliste einzuspielen");
  // Both captions depend on the role, the tick and the current row, so they are worked out again
  // at each refresh.
  ui::track(this, [=, this] {
    const bool lenses = role_ == Role::Lenses;
    const char* every = lenses ? "alle Preislisten erstellen..." : "alle Kataloge erstellen...";
    const char* chosen = lenses ? "gewählte Preisliste erstellen..." : "gewählten Katalog erstellen...";
    start->setText(all_->isChecked() ? every : chosen);
    // Without a row there is no supplier to name, so this returns before curlief_ is read.
    if (!hasRow()) return own->setText(lenses ? "eigene Preisliste erstellen..." : "eigenen Katalog erstellen...");
    own->setText((lenses ? "eigene Preisliste für " : "eigenen Katalog für ") + curlief_[Curlief::lieferant].trimmed() +
                 " erstellen...");
  });
  QWidget* row = ui::row(
      {all_, start, own, ui::stretch(), ui::button("cmddanke", "zurück", [this] { leave(); })->withIcon("arrow-left")});
  ui::visibleWhen(row, [this] { return role_ != Role::Portal; });
  return row;
}

void UpdatePanel::take(Role role, const QString& heading) {
  role_ = role;
  heading_->setText(heading);
  // The role must be set before this, since the conditions read it. The whole window is refreshed,
  // not just this panel.
  refreshTracked(*window());
}

void UpdatePanel::glasupdate(const Session& session) {
  // The rows come before take(), whose refresh already reads the current supplier for the button's
  // caption.
  showSuppliers(lensSuppliers(session));
  take(Role::Lenses, "Glaspreislisten");
}

void UpdatePanel::hgupdate(const Session& session) {
  showSuppliers(hearingAidSuppliers(session));
  take(Role::HearingAids, "Hörgerätekataloge");
}

void UpdatePanel::showSuppliers(const Rows<Curlief>& rows) {
  curlief_.setRows(rows);
  list_->setSource(curlief_, {{.caption = "Lieferant", .field = Curlief::lieferant, .chars = 24},
                              {.caption = "HST-Code", .field = Curlief::hstcode},
                              {.caption = "KurzBez", .field = Curlief::kurzbez, .chars = 12},
                              {.caption = "Pfad", .field = Curlief::pfad, .chars = 20, .stretch = true},
                              {.caption = "Update", .field = Curlief::okay}});
}

void UpdatePanel::showCatalogues(const QString& heading, const Cursor<suppliers::Cataloginfo>& catalogues) {
  using suppliers::Cataloginfo;
  list_->setSource(catalogues, {{.caption = "CompanyID", .field = Cataloginfo::companyid, .chars = 14},
                                {.caption = "Name", .field = Cataloginfo::name1, .chars = 30, .stretch = true},
                                {.caption = "Rev.Nummer", .field = Cataloginfo::newrevnr, .chars = 12},
                                {.caption = "Rev.Datum", .field = Cataloginfo::newrevdat, .chars = 22}});
  take(Role::Portal, heading);
}

void UpdatePanel::showProgress(const QString& text) {
  progress_->setText(text);
  list_->catchUp();
  // The caller's loop keeps the event loop waiting, so painting is let through here. User input is
  // held back, so that no click can start something else in the middle of the update.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void UpdatePanel::fetch(bool ownFile) {
  const bool lenses = role_ == Role::Lenses;
  // The two update windows know suppliers by different codes: lenses by hstcode, hearing aids by
  // kurzbez. The same field must serve for collecting and marking, or the answers would not find
  // their rows.
  const auto code = lenses ? Curlief::hstcode : Curlief::kurzbez;
  QStringList wanted;
  // A file of one's own is for a single supplier, so the current row is taken even while "Alle" is
  // ticked. The codes are collected before markSuppliers() starts to move the cursor.
  for (const Row<Curlief>& row : all_->isChecked() && !ownFile ? curlief_.rows() : Rows<Curlief>{curlief_.row()})
    wanted << row[code];
  markSuppliers(code, wanted, lenses ? "in Progress..." : "Update läuft...");
  const auto updated = DoFormRetVal(lenses ? windows::gplUpdate : windows::hglUpdate, {wanted, ownFile});
  // First clears the running mark from all wanted suppliers, then marks those the window reports
  // as updated. Of three wanted and two updated, the third ends up blank; without a result all
  // three do.
  markSuppliers(code, wanted, {});
  markSuppliers(code, updated.value_or(QStringList()), lenses ? "done" : "Update abgeschlossen");
}

void UpdatePanel::markSuppliers(const Field<Curlief, QString>& code, const QStringList& suppliers,
                                const QString& state) {
  for (const QString& supplier : suppliers) {
    // locate() makes the found row the current one, which set() then writes to; a code that is not
    // in the list is passed over.
    if (curlief_.locate(code == supplier)) curlief_.set(Curlief::okay, state);
  }
  list_->catchUp();
}

}  // namespace launcher
