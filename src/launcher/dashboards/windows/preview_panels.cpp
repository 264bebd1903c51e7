/*
 * Provides two panels for the start window: a saying that changes daily and the orders of the
 * chosen customer. Both draw their data from the shared Context and read it again on its activated
 * signal; the order list also follows customerChanged. They register themselves for a place in the
 * window at the end.
 */
#include "core/clock.h"
#include "core/text.h"
#include "data/tables/launcher/freude.h"
#include "frame/contracts/desktop.h"
#include "frame/controls/grid.h"
#include "frame/ui.h"
#include "launcher/dashboards/rules/customer_orders.h"
#include "launcher/dashboards/windows/symbols.h"
#include "launcher/shell/windows/context.h"
#include "launcher/shell/windows/places.h"

namespace launcher {
namespace {

/// The saying of the day, below the greeting.
class Saying : public Label {
 public:
  explicit Saying(Context& context) : Label({}) {
    named("lblSpruch")->wrapped()->setStyleSheet("font-size: 10pt; font-style: italic");
    spruchfound(context.session());
    // Picks the saying again on activation, so a program left open overnight moves on to the new
    // day.
    context.activated.listen(this, [this, &context] { spruchfound(context.session()); });
  }

 private:
  /// The sayings are counted from 2 January, so New Year's Day gets the last one.
  void spruchfound(const Session& session) {
    // 2 January gives 1, and 31 December gives 364, or 365 in a leap year. If there is no record
    // for the number, the label is left empty.
    const int number = today().dayOfYear() - 1;
    const auto saying = number == 0 ? session.rows<Freude>().last() : session.findRecno<Freude>(number);
    setText(saying ? joinFilled({"„" + (*saying)[Freude::spruch] + "“", (*saying)[Freude::autor]}, " – ") : QString());
  }
};

/// The orders of the customer who is chosen in the left panel, with their articles and prices.
class CustomerOrderList : public QWidget {
 public:
  explicit CustomerOrderList(Context& context) : context_(context) {
    const auto symbol = [](const Record& line) {
      // A feld04 of 0 marks a line without an order kind. Other lines get the symbol here and the
      // bold, coloured look below, which makes them stand out as headings.
      return line[L::feld04] == 0 ? QIcon() : kindSymbol(OrderKind(line[L::feld04]));
    };
    auto* grid = new Grid("grdAuftrListe", lines_,
                          {{.caption = "Datum/Art", .field = L::feld01, .chars = 30, .icon = symbol},
                           {.caption = "Verordnung/Artikel", .field = L::feld02, .chars = 30, .stretch = true},
                           {.caption = "Preise", .field = L::feld03, .chars = 14, .alignment = Qt::AlignRight}});
    grid->setAlternatingRowColors(false);
    grid->setVisibleRows(4)->setRowLook([](const Record& line) {
      if (line[L::feld04] == 0) return CellLook{};
      return CellLook{.text = theme().gnBlue03, .background = theme().gnBlueGrey, .bold = true};
    });
    // Passes feld05 of the line with OrderKind::None, not the kind held in feld04.
    grid->onActivated([this] { showOnDesktop(context_.customer(), {OrderKind::None, lines_[L::feld05]}); });
    ui::fill(this, grid);
    context.customerChanged.listen(this, [this] { fill(); });
    context.activated.listen(this, [this] { fill(); });
    // The listeners react only to later signals, so the first contents are read here.
    fill();
  }

 private:
  using L = CurAufListe;

  void fill() { lines_.setRows(showauftrage(context_.session(), context_.customer())); }

  Context& context_;
  Cursor<L> lines_ = workingList<L>();
};

}  // namespace

REGISTER_PANEL(Saying, Place::Saying);
REGISTER_PANEL(CustomerOrderList, Place::CustomerOrders);

}  // namespace launcher
