/*
 * Keeps the marks and batch boxes of the desktop in step with the shown customer and order. Each
 * control is brought up to date once when it is built and again whenever an order is shown. A
 * typed batch is recorded for its side of a contact lens order, and the box is then filled from
 * what was recorded. A separate step brings the price lines of a spectacle order into line with
 * the kinds of glasses chosen.
 */
#include "desktop/customer/windows/indicators.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/procedures/batches.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/contactlenses/prtanpass.h"
#include "data/tables/customers/memges.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/vorlagentab.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/optics/prtrefday.h"
#include "data/tables/orders/contact_lens_fields.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/suppliers/linkfiles.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/contracts/customers.h"

namespace desktop {
namespace {

// Works for any table with a kd_nr. Without a customer the answer is no, and no query is made.
template <class T>
bool customerHas(const Desktop& desk) {
  return desk.kd_nr() != 0 && desk.session.rows<T>(T::kd_nr == desk.kd_nr()).exists();
}

bool hasRecords(const Desktop& desk, Indicator indicator) {
  switch (indicator) {
    case Indicator::Fittings: return customerHas<Prtanpass>(desk);
    case Indicator::Anamneses: return customerHas<Prtanam>(desk);
    case Indicator::Documents: return customerHas<Linkfiles>(desk);
    case Indicator::Templates: return customerHas<Vorlagentab>(desk);
    case Indicator::Journal: return customerHas<Memges>(desk);
    case Indicator::Refractions: return customerHas<Prtrefday>(desk);
  }
  // Reached only by a value outside the enumeration. Without a default branch, the compiler can
  // warn when a new indicator has no case.
  return false;
}

/// Also at once, for a page that is built when the order is shown already.
Button* following(Desktop& desk, Button* button, const std::function<void()>& update) {
  desk.orderShown.listen(button, update);
  update();
  return button;
}

Field<Cauftrag, QString> batchField(Side side) { return contactLensFields(side).batch; }
QString lensOf(const Desktop& desk, Side side) { return desk.cauftrag[contactLensFields(side).description]; }

void showBatch(Desktop& desk, Side side) {
  if (desk.kind() != OrderKind::ContactLenses) return;
  const QString shown = shownBatch(desk.session, desk.order().lf_nr, side);
  // An order without a recorded batch keeps what its field holds.
  if (!shown.isEmpty()) desk.cauftrag.set(batchField(side), shown);
}

void checkloteintrag(Desktop& desk, Side side) {
  const Cursor<Cauftrag>& order = desk.cauftrag;
  // The row is built from the order's current fields, so the typed batch has to be in the cursor
  // already; the box puts it there before its change is reported.
  const Row<Lotnummern> batch{
      Lotnummern::kd_nr.to(order[Cauftrag::kd_nr]),    Lotnummern::lf_nr.to(order[Cauftrag::lf_nr]),
      Lotnummern::kundename.to(order[Cauftrag::name]), Lotnummern::clbez.to(lensOf(desk, side)),
      Lotnummern::lot.to(order[batchField(side)]),     Lotnummern::seite.to(batchSide(side))};
  // The box is filled again only when the entry was taken, so it then shows the batch as recorded.
  if (setloteintrag(desk.session, batch)) showBatch(desk, side);
}

void listBatches(Desktop& desk, Side side) {
  // The pending input has to be written before the list opens; if that fails, or there is no
  // order, the list stays closed.
  if (desk.cauftrag.eof() || !desk.window.WriteBuffer()) return;
  DoFormRetVal(windows::lotnummern, {.kd_nr = desk.kd_nr(),
                                     .lf_nr = desk.order().lf_nr,
                                     .kundename = desk.cauftrag[Cauftrag::name],
                                     .clbez = lensOf(desk, side),
                                     .seite = batchSide(side)});
  // The batches may have changed in the list, so the box is read again.
  showBatch(desk, side);
}

}  // namespace

Button* setmarker(Desktop& desk, Indicator indicator, Button* button) {
  return following(desk, button, [=, &desk] {
    button->withIcon(hasRecords(desk, indicator) ? "file-earmark-text-fill" : "file-earmark");
  });
}

Button* markSubscriptions(Desktop& desk, Button* button) {
  return following(desk, button, [button, &desk] {
    // For other kinds of order the button keeps the colour it has.
    if (desk.kind() != OrderKind::ContactLenses) return;
    setColours(button, oSettings.aios > 0 && customerHas<Abo>(desk) ? softened(Qt::green) : QColor());
  });
}

TextBox* batchBox(Desktop& desk, Side side) {
  TextBox* box = ui::edit(desk.cauftrag, batchField(side));
  desk.orderShown.listen(box, [&desk, side] { showBatch(desk, side); });
  // Needed as well as the listener, for a box that is built after its order was shown.
  showBatch(desk, side);
  return box->named(side == Side::Right ? "txtcharge_re" : "txtcharge_li")
      ->onChange([&desk, side] { checkloteintrag(desk, side); })
      ->onDoubleClick([&desk, side] { listBatches(desk, side); });
}

void checkalles(Desktop& desk) {
  if (desk.kind() != OrderKind::Spectacles) return;
  // Each kind of glasses is paired with its own price line, so the second pair never writes into
  // the first.
  for (const auto& [kind, line] :
       {std::pair{Auftrag::fer_naeh, Aufpreis::br1bez}, std::pair{Auftrag::fer_naeh2, Aufpreis::br2bez}}) {
    if (desk.auftrag[kind].isEmpty()) continue;
    const auto entry = findEntry(desk.session, Popdat::br_art, desk.auftrag[kind]);
    // A kind with no entry in the list leaves its line alone, and so does a text that agrees
    // already. "Nähe", for example, turns a differing line into "Lesebrille".
    if (entry && !sameText((*entry)[Popdat::br_text], desk.aufpreis[line])) {
      desk.aufpreis.set(line, (*entry)[Popdat::br_text].trimmed());
    }
  }
  // Saves once for both lines, and not at all when neither had to change.
  if (desk.aufpreis.hasChanges()) desk.editing.save();
}

}  // namespace desktop
