/*
 * Makes the tick boxes that show how the supplier order of a frame or a contact lens stands, and
 * the menus behind them. A mark reads its state when it is built and again at each orderShown for
 * its kind. A click takes over pending typing, builds the menu from the current data and shows it;
 * the chosen action saves the order, changes the supplier lines and refreshes the desktop. The
 * tick thus follows the stored lines, not the click. The macros at the end enter both marks into
 * the slot registry, through which the pages get them.
 */
#include "desktop/orders/windows/order_line_marks.h"

#include "contactlenses/orders/rules/supplier_lines.h"
#include "core/text.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "desktop/orders/rules/order_lines.h"

namespace desktop {
namespace {

/// Shows whether something is on order. A click offers what can be done about that.
class LineBox : public QCheckBox {
 public:
  LineBox(const QString& name, const QString& toolTip, std::function<Menu()> menu) : menu_(std::move(menu)) {
    setObjectName(name);
    setToolTip(toolTip);
    setFocusPolicy(Qt::NoFocus);
  }

 private:
  // Qt calls this on a click to move the tick on. The base version is not called, so the tick
  // changes only through setChecked when the state is read again.
  void nextCheckState() override {
    guarded([this] {
      if (commitTyping(*window())) popup(menu_(), this);
    });
  }

  std::function<Menu()> menu_;
};

/// Now, and whenever an order of that kind is shown.
void follow(Desktop& desk, QWidget* widget, OrderKind kind, const std::function<void()>& show) {
  // The mark of a page that has gone to the back still hears the event, and must not look up an
  // order of another kind.
  const auto showOwnKind = [&desk, kind, show] {
    if (desk.kind() == kind) show();
  };
  desk.orderShown.listen(widget, showOwnKind);
  showOwnKind();
}

/// The supplier gets what is stored, so the order is saved first.
std::function<void()> changingLines(Desktop& desk, std::function<void()> change) {
  // The order is noted when the menu is built. If saving fails or leaves another order on show,
  // nothing is changed: the action carries the old order's number but would read the rows of the
  // new one.
  return [&desk, change, order = desk.order()] {
    if (!desk.editing.save() || desk.order() != order) return;
    change();
    desk.navigation.refreshform();
  };
}

QWidget* frameMark(Desktop& desk, SlotPlace place) {
  const Pair pair = place.pair;
  auto* box = new LineBox(QString("chkFax%1").arg(int(pair)), "Bestellung der Fassung",
                          [&desk, pair] { return frameLineMenu(desk, pair); });
  box->setMinimumWidth(box->fontMetrics().horizontalAdvance("00.00.0000") + 26);
  follow(desk, box, OrderKind::Spectacles, [&desk, box, pair] {
    const LineState state = setfsfaxstatus(desk.session, desk.order().lf_nr, pair);
    box->setText(state.caption);
    box->setChecked(state.ticked);
    setColours(box, {}, state.colour);
  });
  return box;
}

void showLine(Label* label, const LineState& state) {
  label->setText(state.caption);
  label->setToolTip(state.written.isValid() ? "eingetragen am " + formatDate(state.written) : QString());
  setColours(label, {}, state.colour);
}

QWidget* lensMark(Desktop& desk, SlotPlace place) {
  const Side side = place.side;
  const bool isRight = side == Side::Right;
  auto* box = new LineBox(isRight ? "chkFax" : "chkFaxL", "Bestellung der Linse",
                          [&desk, side] { return lensLineMenu(desk, side); });
  const QString name = isRight ? "lblBestStatusR" : "lblBestStatusL";
  Label* first = ui::label()->named(name);
  Label* last = ui::label()->named(name + "_letzt");
  first->setMinimumWidth(first->fontMetrics().horizontalAdvance("00.00.0000"));
  QWidget* mark = ui::row({box, first, last}, 4);
  follow(desk, mark, OrderKind::ContactLenses, [=, &desk] {
    const LensLines lines = setcfaxstatus(desk.session, desk.order().lf_nr, side);
    box->setChecked(lines.awaitsLens());
    showLine(first, lines.first);
    showLine(last, lines.last.value_or(LineState{"---"}));
    last->setVisible(lines.last.has_value());
  });
  return mark;
}

}  // namespace

Menu frameLineMenu(Desktop& desk, Pair pair) {
  const qint64 lf_nr = desk.order().lf_nr;
  const QString frame = QString("Fassung %1").arg(int(pair));
  if (hasFrameLine(desk.session, lf_nr, pair)) {
    return {{frame + " von der Bestellliste nehmen",
             changingLines(desk, [=, &desk] { removefromfax(desk.session, lf_nr, pair); })}};
  }
  // A frame without text cannot be ordered, so the entry is there but disabled.
  return {{frame + " bestellen",
           changingLines(desk, [=, &desk] { addFrameLine(desk.session, desk.auffssg.row(), pair); }),
           !isBlank(desk.auftrag[frameFields(pair).text])}};
}

Menu lensLineMenu(Desktop& desk, Side side) {
  using namespace contactlenses;
  const qint64 lf_nr = desk.order().lf_nr;
  const QString lens = side == Side::Right ? "Rechte Linse" : "Linke Linse";
  const Condition unsent = unsentLinesOf(lf_nr, side);
  // A line that is not unsent counts as ordered. With one sent and one unsent line the menu offers
  // "nachbestellen" and also removal; with just an unsent line it offers "bestellen" and removal.
  const bool wasOrdered = desk.session.rows<Cfax>(linesOf(lf_nr, side) && !unsent).exists();
  return {{lens + (wasOrdered ? " nachbestellen" : " bestellen"),
           changingLines(desk, [=, &desk] { addtocfaxinprg(desk.session, desk.cauftrag.row(), side); })},
          {lens + " von der Bestellliste nehmen",
           changingLines(desk, [=, &desk] { deleteincfax(desk.session, lf_nr, side); }),
           desk.session.rows<Cfax>(unsent).exists()}};
}

ORDER_SLOT(Slot::FrameOrderLine, frameMark);
ORDER_SLOT(Slot::LensOrderLine, lensMark);

}  // namespace desktop
