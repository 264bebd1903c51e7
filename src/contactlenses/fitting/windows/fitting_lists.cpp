/*
 * Keeps three cursors and their grids in step, from the fitting down to its sessions and controls.
 * Choosing a fitting sets the filter of the sessions, and reading the sessions again ends by
 * reading the controls again, so a change at one level always reaches the levels below it. Moving
 * between sessions only repaints the control grid, whose marker column depends on the current
 * session. All three cursors sort the newest row first, and the fallback to the first row relies
 * on that.
 */
#include "contactlenses/fitting/windows/fitting_lists.h"

#include "contactlenses/fitting/rules/fitting_records.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/variants.h"
#include "frame/controls/grid.h"

namespace contactlenses {
namespace {

// The background tells which eye has its definitive lens: green for both, red for the right, blue
// for the left, white for none. Both has to be tested first, or such a row would be coloured as
// right only.
CellLook sessionLook(const Record& row) {
  const bool right = row[Prtanpday::defin_r];
  const bool left = row[Prtanpday::defin_l];
  const QColor text = right || left ? QColor(Qt::black) : QColor(64, 0, 64);
  if (right && left) return {text, QColor(200, 255, 200)};
  if (right) return {text, QColor(255, 200, 200)};
  if (left) return {text, QColor(200, 200, 255)};
  return {text, QColor(Qt::white)};
}

/// A power that the protocol keeps as text ("+1.25"), with the shop's separator.
GridColumn power(const QString& caption, const Field<ProtocolLenses, QString>& field) {
  return {.caption = caption,
          .field = field,
          .value = [field](const Record& row) { return withShopSeparator(row[field].trimmed()); },
          .chars = 6,
          .alignment = Qt::AlignRight};
}

/// The powers of both lenses, as sessions and controls show them.
std::vector<GridColumn> powerColumns() {
  using P = ProtocolLenses;
  return {
      power("R-sph", P::refsph_r), power("R-cyl", P::refcyl_r), {.caption = "R-ax", .field = P::refax_r, .chars = 4},
      power("L-sph", P::refsph_l), power("L-cyl", P::refcyl_l), {.caption = "L-ax", .field = P::refax_l, .chars = 4}};
}

/// The columns with the powers in their place.
std::vector<GridColumn> withPowers(std::vector<GridColumn> before, const std::vector<GridColumn>& after) {
  // The temporary vector lives until the loop ends, so its columns can be moved out. The result is
  // always the columns before, then the six powers, then the columns after.
  for (GridColumn& column : powerColumns()) before.push_back(std::move(column));
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

}  // namespace

// The sessions start on the placeholder "-" instead of a fitting number, because no fitting is
// chosen yet; fittingChosen() sets the real filter. The grids are built last, as they take the
// cursors that are sorted here.
FittingLists::FittingLists(Session& session, qint64 kd_nr)
    : kd_nr_(kd_nr),
      fittings_(session.newCursor<Prtanpass>(Prtanpass::kd_nr == kd_nr)),
      sessions_(session.newCursor<Prtanpday>(Prtanpday::anpas_nr == QString("-"))),
      controls_(session.newCursor<Prtkontrl>(Prtkontrl::kd_nr == kd_nr)) {
  fittings_.sortBy({Prtanpass::wann.descending(), Prtanpass::zeit.descending()});
  sessions_.sortBy({Prtanpday::wann.descending(), Prtanpday::zeit.descending()});
  controls_.sortBy({Prtkontrl::kontrodat.descending(), Prtkontrl::uhrzeit.descending()});
  buildFittingGrid();
  buildSessionGrid();
  buildControlGrid();
}

void FittingLists::buildFittingGrid() {
  using P = Prtanpass;
  fittingGrid_ = new Grid("grdAnpass", fittings_,
                          {{.caption = "Art", .field = P::anpsitz, .chars = 14},
                           {.caption = "Angelegt am", .field = P::wann},
                           {.caption = "um", .field = P::zeit},
                           {.caption = "Name", .field = P::name, .chars = 24, .stretch = true},
                           {.caption = "Geb.Dat.", .field = P::gebdat},
                           {.caption = "Anpasser", .field = P::zugriffnam, .chars = 18},
                           {.caption = "Filiale", .field = P::filiale, .chars = 4},
                           {.caption = "Anpass-Id", .field = P::anpas_nr, .chars = 8}});
  fittingGrid_->setVisibleRows(4);
  fittingGrid_->onRowChanged([this] { fittingChosen(); });
}

void FittingLists::buildSessionGrid() {
  using P = Prtanpday;
  // Reads bothNames_ whenever a cell is drawn, not once here, so the refresh in rebuildSessions()
  // is enough to switch the column between one name and two.
  const auto lenses = [this](const Record& row) { return lensColumn(row, bothNames_); };
  sessionGrid_ = new Grid(
      "grdAnpassday", sessions_,
      withPowers({{.caption = "Datum", .field = P::wann},
                  {.caption = "Pkg", .field = P::ein_r, .chars = 6},
                  {.caption = "CL-ART R", .field = P::clart_r, .chars = 12},
                  {.caption = isFirm("ELMSKOR") ? "Art" : "Linsen", .value = lenses, .chars = 40, .stretch = true}},
                 {{.caption = "Anpasser", .field = P::zugriffnam, .chars = 16},
                  {.caption = "Probe-Id", .field = P::anpday_nr, .chars = 8},
                  {.caption = "Anpass-Id", .field = P::anpas_nr, .chars = 8}}));
  sessionGrid_->setRowLook(sessionLook)->setVisibleRows(5);
  sessionGrid_->onRowChanged([this] {
    sessionGrid_->setToolTip(sessions_.eof() ? QString()
                                             : "Daten der gewählten Linsen: \nR: " + sessions_[P::bez_r].trimmed() +
                                                   "\nL: " + sessions_[P::bez_l].trimmed() + "\n" +
                                                   sessions_[P::zugriffnam].trimmed());
    // The "X" column of the controls compares with the current session, so it has to be drawn
    // again whenever that session changes.
    controlGrid_->refresh();
  });
}

void FittingLists::buildControlGrid() {
  using P = Prtkontrl;
  const auto ofSession = [this](const Record& row) {
    return !sessions_.eof() && row[P::anpday_nr].trimmed() == currentSession().trimmed() ? "X" : "";
  };
  std::vector<GridColumn> columns =
      withPowers({{.caption = "Datum", .field = P::kontrodat},
                  {.caption = "Zeit", .field = P::uhrzeit},
                  {.caption = "Name", .field = P::name, .chars = 20, .stretch = true}},
                 {{.caption = "Kontrolle durchgeführt", .field = P::zugriffnam, .chars = 16},
                  {.caption = isFirm("ELMSKOR") ? "Linsen" : "Art", .field = P::kobem, .chars = 16},
                  {.caption = "Probe-Id", .field = P::anpday_nr, .chars = 8},
                  {.caption = "X", .value = ofSession, .chars = 2}});
  // The list keeps its proportions at any width.
  const int shares[] = {80, 60, 250, 40, 40, 40, 40, 40, 40, 150, 150, 80, 30};
  // The shares are matched to the columns by position: 3 before the powers, 6 powers and 4 after
  // them make 13. A column that is added or moved needs its share at the same place, since the
  // loop reads one for each column.
  for (std::size_t column = 0; column < columns.size(); ++column) columns[column].share = shares[column];
  controlGrid_ = new Grid("grdKontrolle", controls_, std::move(columns));
  controlGrid_->setVisibleRows(4);
}

void FittingLists::rebuildFittings(const QString& current) {
  fittings_.requery();
  // An empty number, or one that is no longer in the list, falls back to the first row, which is
  // the newest by the sort order.
  if (current.isEmpty() || !fittings_.locate(Prtanpass::anpas_nr == current.trimmed())) fittings_.first();
  fittingChosen();
}

void FittingLists::fittingChosen() {
  // Without a current fitting the filter goes back to the placeholder, so sessions of the fitting
  // shown before do not stay on screen.
  sessions_.setFilter(Prtanpday::anpas_nr == (fittings_.eof() ? QString("-") : fitting()));
  rebuildSessions();
}

void FittingLists::rebuildSessions(const QString& current) {
  sessions_.requery();
  const auto newest = sessions_.records();
  // Looks at the newest session only, whichever one becomes current below. With "A" on the right
  // and "B" on the left the column names both lenses in every row; with "A" on both sides it does
  // not. It has to be settled before the grid is refreshed.
  bothNames_ =
      !newest.empty() && newest.front()[Prtanpday::bez_r].trimmed() != newest.front()[Prtanpday::bez_l].trimmed();
  if (current.isEmpty() || !sessions_.locate(Prtanpday::anpday_nr == current.trimmed())) sessions_.first();
  sessionGrid_->refresh();
  rebuildControls();
}

void FittingLists::rebuildControls(const QString& current) {
  // The customer is always part of the filter. The fitting narrows it further unless allControls
  // is set, so without a fitting the list can still show all controls of the customer.
  Condition scope = Prtkontrl::kd_nr == kd_nr_;
  if (!allControls) scope = scope && Prtkontrl::anpas_nr == (fittings_.eof() ? QString("-") : fitting());
  controls_.setFilter(scope);
  if (!current.isEmpty()) controls_.locate(Prtkontrl::cont_nr == current.trimmed());
  controlGrid_->refresh();
}

}  // namespace contactlenses
