/*
 * Builds one page of inputs for each side, bound to the order's fields through the field set that
 * device(side) returns. Edits to the descriptive fields run sethoer() for that side, while an edit
 * to the device number goes to the owner's callback. Copying writes one side's fields into the
 * other's and then turns to that page.
 */
#include "hearing/choice/windows/device_sides.h"

#include "core/settings.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/hearing_aid_fields.h"
#include "frame/refresh.h"
#include "frame/ui.h"
#include "hearing/choice/rules/choice_lists.h"
#include "hearing/choice/rules/order_sides.h"

namespace hearing {
namespace {

constexpr auto device = hearingAidFields;

}  // namespace

// The members are initialised before page() runs, which binds its inputs to order_. The pages must
// stand in the numeric order of Side, because showSide() uses the side as the page index.
DeviceSides::DeviceSides(const Session& session, const Cursor<Hgauftr>& order, std::function<void(Side)> numberChanged)
    : session_(session), order_(order), numberChanged_(std::move(numberChanged)) {
  setObjectName("conthoerhg1");
  pages_ = ui::pages({{"HG rechts", page(Side::Right)}, {"HG links", page(Side::Left)}});
  pages_->setObjectName("pgfRL");
  ui::fill(this, pages_);
}

void DeviceSides::showSide(Side side) { pages_->setCurrentIndex(int(side)); }

QWidget* DeviceSides::page(Side side) {
  const HearingAidFields& fields = device(side);
  // These two helpers capture by reference and are only used while the page is being built. The
  // handlers that outlive this call capture this and side by value instead.
  const auto text = [&](const Field<Hgauftr, QString>& field, int chars) {
    return ui::edit(order_, field)->chars(chars);
  };
  // What the summary is made of rebuilds it when typed.
  const auto described = [&](const Field<Hgauftr, QString>& field, int chars) {
    return text(field, chars)->onChange([this, side] { sethoer(order_, side); });
  };
  auto* number = text(fields.number, 16)->onChange([this, side] { numberChanged_(side); });
  auto* summary = ui::edit(order_, fields.text)->wide();
  // Looks the memo field up again through device(side), since the local fields reference is gone
  // by the time this runs.
  ui::track(summary, [this, summary, side] { summary->setToolTip(order_[device(side).memo]); });
  auto* state = ui::combopop(order_, fields.state, Popdat::retour)->chars(12);
  const bool right = side == Side::Right;
  auto* copy =
      ui::button(right ? "cmdCopyToLeft" : "cmdCopyToRight",
                 right ? "nach links kopieren ->" : "<- nach rechts kopieren", [this, side] { copyToOtherSide(side); });
  // The button is created on both pages in any case; the client code only decides whether it
  // shows.
  ui::visibleWhen(copy, [] { return oSettings.ClientToCode.trimmed() == "IVENTH"; });
  return ui::column(
      {ui::row({ui::fields({{"HG.Nr.", number},
                            {"Lfs. Nr.", text(fields.runningNumber, 16)},
                            {"Lieferant", text(fields.supplier, 16)},
                            {"Pos.Nr.", text(fields.tariffPosition, 16)},
                            {"Preis", ui::edit(order_, fields.price)->chars(10)}}),
                ui::fields({{"Hg-Art", described(fields.kind, 16)},
                            {"Marke", described(fields.brand, 16)},
                            {"Modell", described(fields.model, 16)},
                            {"Bezeich.", described(fields.description, 16)},
                            {"Batterie", text(fields.battery, 10)}}),
                ui::fields({{"Farbe", colour(side)}, {"Status", state}, {"PDF-Datei", described(fields.pdfFile, 20)}})},
               16),
       ui::fields({{right ? "HG-rechts" : "HG-links", summary}}), ui::row({ui::stretch(), copy})});
}

/// The colour as typed, or one of those that the shop lists for the side's model.
QWidget* DeviceSides::colour(Side side) {
  const Field<Hgauftr, QString> model = device(side).model;
  auto* box = ui::combo(order_, device(side).colour, {})->typable()->chars(14);
  // The model is read from the order when the choices are fetched, so the colours follow a model
  // typed in the meantime.
  box->fetching([this, model] { return textChoices(modelColours(session_, order_[model])); });
  return box->onChange([this, side] { sethoer(order_, side); });
}

void DeviceSides::copyToOtherSide(Side from) {
  using F = HearingAidFields;
  // Number, running number, colour and state are not in the list, so the other side keeps its own.
  // The summary is copied as it stands, without a call to sethoer() here.
  for (const auto member : {&F::supplier, &F::tariffPosition, &F::kind, &F::brand, &F::model, &F::description,
                            &F::battery, &F::pdfFile, &F::text}) {
    order_.set(device(otherSide(from)).*member, order_[device(from).*member]);
  }
  // The loop needs member pointers of one type, so the price is set on its own.
  order_.set(device(otherSide(from)).price, order_[device(from).price]);
  showSide(otherSide(from));
}

}  // namespace hearing
