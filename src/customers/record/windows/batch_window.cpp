/*
 * Lists batch numbers in a grid and, unless it was opened only to show them, lets the user record
 * new ones and take one over. The arguments decide everything: `listed` turns them into the filter
 * for the cursor, and that filter also serves for counting. `add` stores a batch and reads the
 * list again, while `take` closes the window with the chosen batch and the number of its kind.
 */
#include "core/text.h"
#include "data/procedures/batches.h"
#include "frame/contracts/customers.h"
#include "frame/controls/grid.h"
#include "frame/form.h"

namespace customers {
namespace {

constexpr char bothSidesCode[] = "BI";

/// Lists and records the batch numbers of an order's or a sale's contact lenses, or only lists all of a customer's.
class BatchWindow : public Dialog<windows::LotResult> {
 public:
  explicit BatchWindow(windows::LotArguments arguments)
      : Dialog({.name = "wLotnummern", .caption = "Lotnummern", .size = {760, 420}}),
        arguments_(std::move(arguments)),
        batches_(session().newCursor<Lotnummern>(listed())) {
    batches_.last();
    auto* grid = new Grid("grdLot", batches_,
                          {{.caption = "Datum", .field = Lotnummern::eintragdat},
                           {.caption = "Auftrag", .field = Lotnummern::lf_nr, .blankZero = true},
                           {.caption = "Seite", .field = Lotnummern::seite},
                           {.caption = "Linse", .field = Lotnummern::clbez, .chars = 24, .stretch = true},
                           {.caption = "Lotnummer", .field = Lotnummern::lot, .chars = 18},
                           {.caption = "Ablauf", .field = Lotnummern::expire}});
    QWidget* heading =
        ui::label(joinFilled({arguments_.kundename, onlyLists() ? "" : arguments_.clbez}, " · "), Label::Look::Heading);
    setContent(ui::column({heading, onlyLists() ? nullptr : entry(), ui::grow(grid)}));

    // Keeps deleting and taking over unavailable while the list is empty, since both work on the
    // current row.
    const auto hasRow = [this] { return !batches_.eof(); };
    std::vector<BarButton> buttons{{Cmd::Delete, "löschen", "Lotnummer löschen", [this] { remove(); }, {}, hasRow},
                                   {Cmd::Close, "schließen", "schließen und zurück"}};
    if (!onlyLists()) {
      buttons.insert(buttons.begin(),
                     {Cmd::Okay, "übernehmen", "Lotnummer übernehmen", [this] { take(); }, {}, hasRow});
      grid->onActivated([this] { take(); });
    }
    setbuttons(buttons);
  }

 private:
  // `clbez` has two uses: normally it names the lens, but the word "show" in it switches to
  // listing only.
  bool onlyLists() const { return sameText(arguments_.clbez, u"show"); }

  // An order's number alone identifies its batches. Without one, as in a sale, customer and lens
  // have to match. For order 1000001 and side "RE" the filter is that number and that side; with
  // "BI" both sides are listed.
  Condition listed() const {
    if (onlyLists()) return Lotnummern::kd_nr == arguments_.kd_nr;
    Condition rows = Lotnummern::lf_nr == arguments_.lf_nr;
    if (arguments_.lf_nr == 0) rows &= Lotnummern::kd_nr == arguments_.kd_nr && Lotnummern::clbez == arguments_.clbez;
    return arguments_.seite == bothSidesCode ? rows : rows && Lotnummern::seite == arguments_.seite;
  }

  QWidget* entry() {
    lot_ = ui::textInput("txtLot", Lotnummern::lot.width)->chars(20)->wide()->onEnter([this] { add(); });
    expiry_ = ui::dateInput("txtExpire")->onEnter([this] { add(); });
    const bool offersBoth = arguments_.seite == bothSidesCode;
    // With both sides the user picks one for each batch, so "BI" itself is never offered here.
    side_ =
        ui::comboInput("comboSeite", textChoices(offersBoth ? QStringList{"RE", "LI"} : QStringList{arguments_.seite}));
    return ui::group({}, ui::row({"Lotnummer", lot_, "Ablauf", expiry_, "Seite", side_,
                                  ui::button("cmdNeu", "eintragen", [this] { add(); })->withIcon("plus-lg")}));
  }

  void add() {
    const QString lot = lot_->value().toText().trimmed();
    // The plus sign is kept free because the result is shown with a count, as in "A1 +2".
    if (lot.isEmpty() || lot.contains('+')) throw Refusal("Bitte eine Lotnummer ohne \"+\" eingeben.");
    const Row<Lotnummern> batch{Lotnummern::kd_nr.to(arguments_.kd_nr),
                                Lotnummern::lf_nr.to(arguments_.lf_nr),
                                Lotnummern::kundename.to(arguments_.kundename),
                                Lotnummern::clbez.to(arguments_.clbez),
                                Lotnummern::lot.to(lot),
                                Lotnummern::seite.to(side_->value().toText()),
                                Lotnummern::eintragdat.to(arguments_.datum),
                                Lotnummern::expire.to(expiry_->value().toDate())};
    // A refusal leaves the boxes as they are, so the entry can be corrected.
    if (!setloteintrag(session(), batch)) throw Refusal("Diese Lotnummer ist bereits eingetragen.");
    // Only the lot number is cleared; expiry and side stay for the next box of the same delivery.
    lot_->setValue("");
    lot_->setFocus();
    batches_.requery();
    batches_.last();
  }

  void remove() {
    if (!confirm(DELETEREC_LOC, YOL_LOC, Answer::No)) return;
    batches_.newtabledelete();
    batches_.newtableupdate();
  }

  void take() {
    // Counts the listed batches on the chosen row's side, whatever their lot number. With two "RE"
    // and three "LI" in the list, taking an "LI" row hands back 3.
    const qint64 count =
        session().rows<Lotnummern>(listed() && Lotnummern::seite == batches_[Lotnummern::seite]).count();
    finish({batches_[Lotnummern::lot], batches_[Lotnummern::expire], int(count)});
  }

  // Must be declared before `batches_`, whose initializer calls `listed` and so reads the
  // arguments.
  windows::LotArguments arguments_;
  Cursor<Lotnummern> batches_;
  // These three stay null when the window only lists, because `entry` is not called then. `add`
  // uses them unchecked and may be reached only from the controls made there.
  TextBox* lot_ = nullptr;
  TextBox* expiry_ = nullptr;
  ComboBox* side_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(BatchWindow, windows::lotnummern, [] {
  return windows::LotArguments{100001, 1000001, "Huber Franz", "Monatslinse", "RE"};
});

}  // namespace customers
