/*
 * Takes a stored refraction into an order that the caller has open in the joined session. The
 * constructor looks up the measurement and its topometry by refday_nr, and the kind of order
 * decides which order table and which set of fields the window works with. Two target panels then
 * set the order's present values against the coming ones, reading both live from the order cursor,
 * the measurement row and the controls. Saving writes the ticked pairs, and for a lens order the
 * cornea values if ticked, through that same cursor.
 */
#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/prttopo.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/orders/spectacle_fields.h"
#include "frame/contracts/optics.h"
#include "frame/controls/prescription_block.h"
#include "frame/form.h"
#include "optics/refraction/rules/prism_records.h"
#include "optics/refraction/rules/take_over.h"
#include "optics/refraction/rules/topometry.h"

namespace optics {
namespace {

using E = Prtrefday;

/// The powers are asked anew after every action.
QWidget* powers(const QString& name, std::function<EyeValues(Side)> values) {
  auto* block = new PrescriptionBlock;
  const auto eye = [values](Side side) {
    const EyeValues shown = values(side);
    return PrescriptionBlock::Eye{shown.power.sph, shown.power.cyl, shown.power.ax, shown.addition};
  };
  // The values are captured as a function, not as numbers, so a change of the kind of glasses
  // reaches the panel at the next refresh.
  ui::track(block, [=] { block->setEyes(eye(Side::Right), eye(Side::Left)); });
  return block->named(name);
}

/// Takes a refraction into the caller's order. For each pair it shows what is there and what would replace it.
class DioptreView : public Form {
 public:
  explicit DioptreView(const windows::DioptreViewArguments& arguments)
      : Form({.name = "wDioptrienView", .caption = "Refraktion übernehmen", .modal = true, .joins = arguments.session}),
        isSpectacles_(arguments.kind == OrderKind::Spectacles),
        entry_(session().find<E>(E::refday_nr == arguments.refday_nr).value_or(Row<E>())),
        topometry_(session().rows<Prttopo>(Prttopo::refday_nr == arguments.refday_nr).last().value_or(Row<Prttopo>())),
        order_(session().fileselect(orderTable(isSpectacles_ ? OrderKind::Spectacles : OrderKind::ContactLenses))) {
    // With a session of its own the window has no order from a caller. Moving to the end makes
    // order_.eof() true, which keeps the take-over button disabled.
    if (hasOwnSession()) order_.goEof();
    // cornea_ stays null for spectacles and for an empty topometry, so each later use tests the
    // pointer first.
    if (!isSpectacles_ && !isemptyrecord(topometry_))
      cornea_ = ui::checkInput("chkHornhaut", "Hornhautwerte übernehmen", true);
    // The two target calls fill takes_, which isTicked dereferences without a test, so the content
    // must be built before the buttons.
    setContent(ui::column({measurement(), ui::row({target(Pair::First), target(Pair::Second)}), cornea_}));
    const auto isTicked = [this] {
      return takes_[0]->isChecked() || takes_[1]->isChecked() || (cornea_ && cornea_->isChecked());
    };
    setbuttons({{Cmd::SaveBack,
                 "übernehmen",
                 "Werte in den Auftrag übernehmen",
                 {},
                 {},
                 [=, this] { return !order_.eof() && isTicked(); }},
                {Cmd::Back, "abbrechen", "Auftrag unverändert lassen"}});
  }

 private:
  bool Init() override {
    // A recno of 0 marks the empty row that the constructor put in when the lookup found nothing.
    if (entry_.recno() == 0) warn("Die Refraktion wurde nicht gefunden.");
    return entry_.recno() != 0;
  }

  bool Save() override {
    // Pairs count from 1 and the arrays from 0, so Pair::First uses takes_[0]. With both pairs
    // ticked, both are written in this order.
    for (const Pair pair : bothPairs) {
      if (!takes_[int(pair) - 1]->isChecked()) continue;
      if (isSpectacles_) {
        takeIntoSpectacles(pair);
      } else {
        // The cursor may be typed as Cauftrag here because a lens order made the constructor open
        // that table. The same holds for the cornea below, whose tick exists only for lens orders.
        takeIntoLensOrder(entry_, Cursor<Cauftrag>(order_), pair);
      }
    }
    if (cornea_ && cornea_->isChecked()) takeCornea(topometry_, Cursor<Cauftrag>(order_));
    return true;
  }

  void takeIntoSpectacles(Pair pair) {
    const QString kind = kindOf(pair);
    // Compared before takeIntoPair, which is handed the new kind together with the order's cursor;
    // afterwards the old kind might be gone.
    const bool isOtherKind = kind != order_.record()[pairFields(pair).kindOfGlasses];
    takeIntoPair(entry_, Cursor<Auftrag>(order_), pair, kind);
    // The line text is replaced only when the kind differs and the selection list knows the new
    // one. Taking the same kind again therefore leaves a text that is already there.
    const auto listed = isOtherKind ? findEntry(session(), Popdat::br_art, kind) : std::nullopt;
    if (listed) session().fileselect<Aufpreis>().set(pairFields(pair).lineText, (*listed)[Popdat::br_text]);
  }

  // Read from the combo at each call, so an unsaved choice counts. Lens orders have no such combo,
  // and the empty kind spares them the null pointer.
  QString kindOf(Pair pair) const { return isSpectacles_ ? kinds_[int(pair) - 1]->value().toText() : QString(); }

  EyeValues present(Pair pair, Side side) const {
    const Record& order = order_.record();
    if (isSpectacles_) {
      const EyeFields& eye = eyeFields(pair, side);
      return {{order[eye.sphere], order[eye.cylinder], order[eye.axis]}, order[eye.addition]};
    }
    const RefractionEyeFields& eye = refractionEyeFields(pair, side);
    // A lens order keeps one addition for the pair, not one per eye, so both sides show the same
    // value. coming() matches this with commonAddition.
    return {{order[eye.sphere], order[eye.cylinder], order[eye.axis]}, order[refractionFields(pair).addition]};
  }

  EyeValues coming(Pair pair, Side side) const {
    EyeValues values = prescribed(entry_, side, kindOf(pair));
    if (!isSpectacles_) values.addition = commonAddition(entry_);
    return values;
  }

  QWidget* measurement() {
    std::vector<ui::Item> details{
        ui::label(joinFilled({entry_[E::refart], entry_[E::refmit], entry_[E::fer_naeh]}, ", ")),
        ui::label(entry_[E::refraktion])};
    for (const Side side : bothSides) {
      // The entry's prism is completed before it is put into words; an empty text means there is
      // nothing to show, and that eye gets no line.
      const QString prism = componentsText(completed(readPrism(entry_, entryPrismColumns(side)), side));
      if (!prism.isEmpty()) details.push_back(ui::label("Prisma " + sideLetter(side) + ": " + prism));
    }
    if (entry_[E::achtung]) details.push_back(ui::label("Achtung!", Label::Look::Alert));
    return ui::group(joinFilled({"Messung vom", formatDate(entry_[E::wann]), entry_[E::zeit]}),
                     ui::row({powers("contMessung", [this](Side side) { return prescribed(entry_, side); }),
                              ui::grow(ui::column(details, 3))},
                             30));
  }

  QWidget* target(Pair pair) {
    const int index = int(pair) - 1;
    const QString number = QString::number(int(pair));
    const QString title = (isSpectacles_ ? "Brille " : "Refraktion ") + number;
    CheckBox* takes = takes_[index] =
        ui::checkInput("chkBrille" + number, "in " + title + " übernehmen", pair == Pair::First);
    if (isSpectacles_) {
      const QString kind = order_.record()[pairFields(pair).kindOfGlasses];
      // The order's own kind comes first; if it is blank, the fer_naeh of the refraction is
      // proposed. The combo must exist before the "neu" panel below, whose values ask kindOf for
      // it.
      kinds_[index] = ui::comboInput("combofer_naeh" + number, textChoices(selectionList(session(), Popdat::br_art)))
                          ->withValue(isBlank(kind) ? entry_[E::fer_naeh] : kind)
                          ->chars(14);
    }
    QWidget* change =
        ui::column({ui::fields({{"Art der Brille", kinds_[index]}}), ui::label("neu", Label::Look::Strong),
                    powers("contNeu" + number, [=, this](Side side) { return coming(pair, side); })},
                   4);
    ui::enabledWhen(change, [takes] { return takes->isChecked(); });
    return ui::group(title,
                     ui::column({ui::label("bisher", Label::Look::Strong),
                                 powers("contBisher" + number, [=, this](Side side) { return present(pair, side); }),
                                 ui::line(), takes, change},
                                6));
  }

  // Must stay ahead of order_: members are initialised in the order of their declaration, and
  // order_ reads this flag to choose its table.
  bool isSpectacles_;
  Row<E> entry_;
  Row<Prttopo> topometry_;
  AnyCursor order_;
  std::array<CheckBox*, 2> takes_{};
  std::array<ComboBox*, 2> kinds_{};
  CheckBox* cornea_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(DioptreView, windows::dioptrienview, [] { return windows::DioptreViewArguments{"1"}; });

}  // namespace optics
