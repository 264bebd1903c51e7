/*
 * Lets the user pick one stored shape, either in a grid or in a strip of previews around the same
 * current row. The position in shapes_ is what both views share: a click on a preview, a step
 * button or the grid moves it, and drawStrip() then rebuilds the previews and the record number
 * behind each slot. handBack() ends the dialog with the shape's formlf_nr, or with 0 when there is
 * no shape to return.
 */
#include "data/tables/optics/formtable.h"
#include "frame/contracts/optics.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "optics/centration/rules/shape_lists.h"
#include "optics/centration/windows/shape_previews.h"

namespace optics {
namespace {

using T = Formtable;
// Also sizes the canvas at 96 pixels a slot: 8 slots give 768, which leaves each 90 pixel preview
// 6 to spare.
constexpr int slots = 8;

/// Browses the stored shapes in a list with eight previews around the current row, and hands one back.
class ApproachWindow : public Dialog<qint64> {
 public:
  ApproachWindow()
      : Dialog({.name = "wFormenapproach", .caption = "Formen"}),
        shapes_(workingList<T>(session().rows<T>().orderBy({{T::formlf_nr}}).all())),
        canvas_(new Canvas("shpStrip", {slots * 96, 74})),
        previews_(*canvas_, slots, {90, 68}, false, Qt::Horizontal) {
    canvas_->setBackground(Qt::transparent);
    canvas_->onPress([this](QPointF at) { choose(previews_.slotAt(at)); });
    ui::onDoubleClick(canvas_, [this] { handBack(); });
    grid_ = new Grid("grdFormen", shapes_,
                     {{.caption = "Bezeichnung", .field = T::formtext, .chars = 24},
                      {.caption = "Lieferant", .field = T::formliefer, .chars = 14},
                      {.caption = "Linie", .field = T::formlinie, .chars = 12},
                      {.caption = "Modell", .field = T::formnum, .chars = 12},
                      {.caption = "Breite", .field = T::formbreite},
                      {.caption = "Höhe", .field = T::formhohe},
                      {.caption = "Source", .field = T::datasource, .chars = 10},
                      {.caption = "Tracer", .field = T::tracer}});
    grid_->setVisibleRows(10)->onRowChanged([this] { drawStrip(); })->onActivated([this] { handBack(); });
    ui::setLocked(grid_, true);
    setContent(
        ui::column({ui::row({ui::iconButton("cmdBack", "arrow-left", "voriger", [this] { step(false); }), canvas_,
                             ui::iconButton("cmdnext", "arrow-right", "nächster", [this] { step(true); })},
                            6),
                    grid_},
                   8));
    setbuttons({{Cmd::SaveBack, "Form übernehmen", "übernehmen", [this] { handBack(); }},
                {Cmd::Close, "Schließen", "Schließen", [this] { Release(); }}});
    // The strip is laid out around the current record, so the position is set before the first
    // drawing.
    shapes_.first();
    drawStrip();
  }

 private:
  void FirstActivate() override { grid_->setFocus(); }

  // Counts from 1; a record that is not in the list gives the number of rows plus one.
  int rowOf(qint64 recno) const {
    const std::vector<Record> rows = shapes_.records();
    const auto found = std::ranges::find_if(rows, [&](const Record& row) { return row.recno() == recno; });
    return int(found - rows.begin()) + 1;
  }

  void drawStrip() {
    const std::vector<Record> rows = shapes_.records();
    const Strip strip = stripAround(shapes_.eof() ? 1 : rowOf(shapes_.recno()), int(rows.size()));
    // Cleared first, so that a slot left without a row cannot keep the record number of an earlier
    // strip.
    shown_.fill(0);
    for (int k = 1; k <= slots; ++k) {
      // A position from 0: with strip.first at 3, slot 1 shows rows[3]. A negative sum becomes a
      // huge unsigned number, so the size test also catches places before the list.
      const std::size_t at = std::size_t(strip.first + k - 1);
      const bool filled = at < rows.size();
      if (filled) shown_[k - 1] = rows[at].recno();
      previews_.show(k, filled ? storedOutline(Row<T>(rows[at])[T::formmemo], lastTracer_) : Shape());
    }
    previews_.highlight(rows.empty() ? 0 : strip.highlighted, QColor(0, 255, 202), QColor(185, 185, 255));
  }

  void choose(int slot) {
    if (slot < 1 || shown_[slot - 1] == 0) return;
    shapes_.go(shown_[slot - 1]);
    drawStrip();
  }

  void step(bool forward) {
    if (shapes_.eof()) return;
    // When next() or prior() fails at an end of the list, the position is put back on the last or
    // first row.
    forward ? shapes_.next() || shapes_.last() : shapes_.prior() || shapes_.first();
    drawStrip();
  }

  void handBack() {
    if (shapes_.eof()) return finish(0);
    // Asks the table again, so a shape that is no longer found there is answered with 0.
    const auto stored = session().find<T>(T::formlf_nr == shapes_[T::formlf_nr]);
    finish(stored ? (*stored)[T::formlf_nr] : 0);
  }

  // shapes_, canvas_ and previews_ are initialised in this order, and previews_ needs the finished
  // canvas.
  Cursor<T> shapes_;
  Canvas* canvas_;
  ShapePreviews previews_;
  Grid* grid_ = nullptr;
  // Record number behind each slot, slot 1 at index 0; 0 marks an empty slot, which choose()
  // ignores.
  std::array<qint64, slots> shown_{};
  /// Kept from one strip to the next, as each tracer preview is scaled against the one drawn before it.
  PreviewSize lastTracer_;
};

}  // namespace

REGISTER_WINDOW(ApproachWindow, windows::formapproach);

}  // namespace optics
