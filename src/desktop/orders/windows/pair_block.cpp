/*
 * Builds the block for one pair of spectacles: prescription, frame and lenses with their prices,
 * and the state of the lens order. The inputs are bound to the desk's cursors auftrag, aufpreis
 * and auffssg, so showOrder fills just the title and the lens status by hand. The frame and lens
 * actions go through rules or dialogs that write the stored order themselves; rereadOrder must
 * follow them, or the inputs would go on showing the old rows. First and second pair run the same
 * code, with pair_ choosing the fields.
 */
#include "desktop/orders/windows/pair_block.h"

#include "accounts/prices/rules/order_totals.h"
#include "core/numbers.h"
#include "core/signed_dioptres.h"
#include "core/text.h"
#include "core/variants.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/accounts/aktiv.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/orders/spectacle_fields.h"
#include "data/tables/stock/lager.h"
#include "data/tables/stock/slager.h"
#include "desktop/orders/windows/order_slots.h"
#include "desktop/shell/rules/lens_order_status.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/contracts/optics.h"
#include "frame/contracts/stock.h"
#include "frame/controls/dioptre_box.h"
#include "optics/spectacles/rules/centration_record.h"
#include "optics/spectacles/rules/frame_booking.h"
#include "optics/spectacles/rules/prescription.h"

namespace desktop {

PairBlock::PairBlock(Desktop& desk, Pair pair)
    : Block(desk, pair == Pair::First ? "contbrille21" : "contbrille221"), pair_(pair) {
  setContent(ui::row({overview(), ui::grow(ui::column({prescription(), goods(), ui::stretch()}, 4))}, 10));
}

QWidget* PairBlock::overview() {
  const bool isFirst = pair_ == Pair::First;
  const auto prisms = [this] { desk.opener.oappdoform(windows::prisma, {int(pair_), &desk.session}); };
  const auto centration = [this] {
    desk.opener.oappdoform(
        windows::zentrierdaten,
        {.kd_nr = desk.kd_nr(), .lf_nr = desk.order().lf_nr, .pair = pair_, .session = &desk.session});
  };
  // The endings R and L of these names tell first and second pair apart here, not the sides.
  lensStatus_->named(isFirst ? "lblStatusTextR" : "lblStatusTextL")->tip("Stand der Glasbestellung");
  return ui::column(
      {smallButton(numbered("cmdbrille"), numbered("Brille "), [this] { offerFrameMenu(); })->keep(title_),
       ui::combopop(desk.auftrag, pairFields(pair_).kindOfGlasses, Popdat::br_art)
           ->chars(13)
           ->tip("Art der Brille")
           ->onChange([this] { takeKindOfGlasses(); }),
       ui::row(
           {"bis", ui::grow(ui::edit(desk.auftrag, isFirst ? FieldInfo(Auftrag::akbis1) : FieldInfo(Auftrag::akbis2))
                                ->tip("fertig bis"))},
           4),
       ui::row({smallButton(numbered("cmdGlaeser"), "Gläser", [this] { startglaser(); })
                    ->tip("Gläser wählen und bestellen"),
                smallButton(numbered("cmdPrisma"), "Prismen", prisms)},
               3),
       smallButton(numbered("cmdZentrier"), "Zentrierdaten", centration)->tip("Zentrierdaten messen"),
       ui::row({lensStatus_, lensDate_->named(numbered("txtBestDat"))}, 4)},
      3);
}

QWidget* PairBlock::prescription() {
  const AnyCursor order = desk.auftrag;
  const auto eye = [this](Side side) -> const EyeFields& { return eyeFields(pair_, side); };
  const auto prism = [this](Side side) -> const PrismFields& { return prismFields(pair_, side); };
  const auto measure = [&](const FieldInfo& field, int places) {
    return ui::edit(order, field)->chars(4)->places(places)->blankZero();
  };
  // One prism direction: amount and base. A change in either input recomputes the resulting prism
  // of that side, which the row "Prisma res." then shows. The handler outlives this method, so it
  // holds the side by value.
  const auto component = [&](Side side, const FieldInfo& amount, const FieldInfo& base, const QStringList& bases) {
    const auto resolve = [this, side] { optics::resolvePrism(desk.auftrag, pair_, side); };
    return ui::row({ui::prism(order, amount)->chars(5)->onChange(resolve),
                    ui::combo(order, base, textChoices(bases))->chars(2)->tip("Basis")->onChange(resolve)},
                   2);
  };
  const auto resulting = [this](const PrismFields& fields) {
    // No resulting prism leaves the cell empty; otherwise an angle of 90 ends the text with "/
    // 90°".
    const Decimal amount = desk.auftrag[fields.resulting];
    return amount.isZero() ? ""
                           : QString("%1 / %2°").arg(formatNumber(amount)).arg(desk.auftrag[fields.resultingAngle]);
  };
  // Each row is asked for a control per side. Binocular acuity belongs to the pair, so its row
  // gives one input, for the left side, and null for the right.
  return sideTable(
      {{"Sph", [&](Side side) { return ui::sphere(order, eye(side).sphere)->chars(6); }},
       {"Cyl", [&](Side side) { return ui::cylinder(order, eye(side).cylinder)->chars(6); }},
       {"Achse", [&](Side side) { return ui::axis(order, eye(side).axis)->chars(3); }},
       {"Add",
        [&](Side side) {
          return ui::addition(order, eye(side).addition)->chars(4)->validate([](const Value& typed) {
            return formatdioptrienvalue(typed.toDecimal(), PlusMinus::Plus);
          });
        }},
       {"Prisma hor.",
        [&](Side side) {
          return component(side, prism(side).horizontal, prism(side).horizontalBase, {"", "IN", "AU"});
        }},
       {"Prisma vert.",
        [&](Side side) {
          return component(side, prism(side).vertical, prism(side).verticalBase, {"", "OB", "UN"});
        }},
       {"Prisma res.",
        [&](Side side) {
          // The label keeps a reference to the entry from prismFields, which therefore has to
          // outlive it; `resulting` is copied.
          return ui::grow(ui::label()->showing([resulting, &fields = prism(side)] { return resulting(fields); }));
        }},
       {"PD", [&](Side side) { return measure(eye(side).pd, 1); }},
       {"Höhe", [&](Side side) { return ui::edit(order, eye(side).fittingHeight)->chars(3); }},
       {"Visus", [&](Side side) { return measure(eye(side).acuity, 2); }},
       {"bin.",
        [&](Side side) { return side == Side::Left ? measure(pairFields(pair_).binocularAcuity, 2) : nullptr; }}});
}

QWidget* PairBlock::goods() {
  // One line draws on three rows: the text from auftrag, the lot from auffssg, the price from
  // aufpreis.
  const FrameFields& frame = frameFields(pair_);
  std::vector<std::vector<ui::Item>> lines{
      {"Fassung", ui::grow(frameBox(), 5),
       ui::grow(ui::row({ui::grow(ui::edit(desk.auffssg, frame.batch)->chars(6)->wide()->hint("Lot-Nr.")),
                         makeSlot(Slot::FrameOrderLine, desk, {OrderKind::Spectacles, pair_})},
                        4),
                2),
       amountBox(desk.aufpreis, frame.price)->hint("Preis")}};
  for (const Side side : bothSides) {
    const LensFields& lens = lensFields(pair_, side);
    lines.push_back({side == Side::Right ? "Glas R" : "Glas L",
                     ui::edit(desk.auftrag, lens.text)
                         ->wide()
                         ->withPicker("Gläser wählen und bestellen", [this] { startglaser(); }),
                     ui::edit(desk.auftrag, eyeFields(pair_, side).remark)->chars(6)->wide()->hint("Anmerkung"),
                     amountBox(desk.aufpreis, lens.price)->hint("Preis")});
  }
  return ui::table(lines, 2);
}

TextBox* PairBlock::frameBox() {
  const auto field = frameFields(pair_).text;
  return ui::edit(desk.auftrag, field)
      ->wide()
      ->hint("Artikelnummer, Barcode oder Text")
      ->withPicker("Fassung suchen oder entfernen", [this] { offerFrameMenu(); })
      ->onRightClick([this] { offerFrameMenu(); })
      ->validate([this, field](const Value& typed) -> Value {
        // Short numbers are the names of models.
        const QString text = typed.toText().trimmed();
        // Only six or more digits and nothing else are looked up as an article. 4711 is too short
        // and AB123456 loses its letters in digitsOf, so both stay as typed; 123456 is fetched.
        if (text.size() < 6 || text != digitsOf(text)) return typed;
        optics::fsgnumhol(desk.session, pair_, desk.auftrag.row(), text);
        rereadOrder();
        // The lookup has written the frame into the order, so its text is returned in place of the
        // number, which would otherwise overwrite it.
        return desk.auftrag[field];
      });
}

void PairBlock::showOrder() {
  const qint64 lf_nr = desk.order().lf_nr;
  const bool isActive = desk.session.rows<Aktiv>(Aktiv::lf_nr == lf_nr && Aktiv::brille == int(pair_)).exists();
  // Colour and tooltip are set in both cases, since the block is reused and would keep the marks
  // of the order before.
  setColours(title_, isActive ? activeColour() : Qt::white);
  title_->setToolTip(isActive ? "steht in der Liste der aktiven Aufträge" : "");

  // For one firm the lookup is skipped and an empty status clears the labels.
  const LensOrderStatus status = isFirm("QUISTEL") ? LensOrderStatus() : setbestellstatus(desk.session, lf_nr, pair_);
  lensStatus_->setText(status.text);
  // Qt's darker(130) divides the brightness by 1.3, so 208 becomes 160.
  setColours(lensStatus_, {}, status.colour.darker(130));
  lensDate_->setText(formatDate(status.date));
}

void PairBlock::takeKindOfGlasses() {
  const PairFields& fields = pairFields(pair_);
  // A kind that is not in the selection list leaves the line text as it was.
  if (const auto entry = findEntry(desk.session, Popdat::br_art, desk.auftrag[fields.kindOfGlasses])) {
    desk.aufpreis.set(fields.lineText, (*entry)[Popdat::br_text]);
  }
  if (pair_ == Pair::Second) optics::deriveSecondPair(desk.auftrag);
}

void PairBlock::offerFrameMenu() {
  // The entries depend on what the cursors hold, so typing must get there first; if that fails, no
  // menu opens.
  if (!desk.window.WriteBuffer()) return;
  const FrameFields& frame = frameFields(pair_);
  const bool isFromStock = desk.auffssg[frame.articleNumber] != 0;
  const auto brpop = [this](optics::FrameReturn how) {
    return [this, how] {
      whileEditing(desk, [&] {
        optics::fassdelete(desk.session, pair_, desk.order().lf_nr, how);
        rereadOrder();
      });
    };
  };
  // A frame that was only typed has article number 0, so just "Fassung entfernen" can be chosen;
  // the other three need a stock article. With neither text nor article all four are off.
  popup({{"Fassung aus dem Lager …", [this] { chooseFrame(tableOf<Lager>()); }},
         {"Sonnenbrille aus dem Lager …", [this] { chooseFrame(tableOf<Slager>()); }},
         {},
         {"Fassung entfernen", brpop({}), isFromStock || !isBlank(desk.auftrag[frame.text])},
         {"Entfernen, mit neuem Etikett", brpop({.queuesLabel = true}), isFromStock},
         {"Zurück ins Lager, Daten bleiben im Auftrag", brpop({.keepsData = true}), isFromStock},
         {"Zurück ins Lager mit neuem Etikett, Daten bleiben", brpop({.keepsData = true, .queuesLabel = true}),
          isFromStock}});
}

void PairBlock::chooseFrame(const TablePtr& stock) {
  whileEditing(desk, [&] {
    const auto choice = DoFormRetVal(windows::fassung, {.table = stock->name});
    // A cancelled dialog gives no choice, and a record that is not found gives no frame; both
    // leave the order as it is.
    const auto frame = choice ? desk.session.findRecno(stock, choice->retval) : std::nullopt;
    if (!frame) return;
    optics::fsgnumhol(desk.session, pair_, desk.auftrag.row(), Row<ItemStock>(*frame));
    rereadOrder();
  });
}

void PairBlock::rereadOrder() {
  for (const AnyCursor& rows : std::vector<AnyCursor>{desk.auftrag, desk.aufpreis, desk.auffssg}) rows.requery();
}

void PairBlock::startglaser() {
  // The set in the loop below drops a duplicate: for the first pair the loop runs once, for the
  // second it covers both pairs.
  desk.opener.oappdoform(windows::glaeser.name, [this] {
    // The centration data come back into the order afterwards, so they must have what was typed since.
    for (const Pair pair : std::set{Pair::First, pair_})
      optics::fsgcompare(desk.session, pair, desk.auftrag.row(), desk.auffssg.row());
    // Closing the dialog without a result counts as not ordered. The order is still reread, but
    // centration, price and saving below are left out.
    const bool ordered = DoFormRetVal(windows::glaeser, {desk.order().lf_nr, pair_, &desk.session}).value_or(false);
    // The lens order has stored its lenses and prescription into the order.
    rereadOrder();
    if (!ordered) return;
    // The sequence matters: the centration goes into the order first, because the price is worked
    // out from that record, and saving comes last to store both results.
    desk.auftrag.assign(optics::fsgcompare(desk.session, Pair::First, desk.auftrag.row(), desk.auffssg.row(),
                                           optics::CentrationCopy::IntoOrder));
    desk.aufpreis.assign(
        accounts::preisberech(desk.session, OrderKind::Spectacles, desk.auftrag.record(), desk.aufpreis.record()));
    desk.editing.save();
  });
}

}  // namespace desktop
