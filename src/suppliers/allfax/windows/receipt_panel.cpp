/*
 * Shows one supplier order line for goods receipt and reads back what the user entered. The widget
 * method builds the inputs and sets the pointers that show, receipt and the lot handlers use, so
 * it has to run before them. The line passed to show is kept in line_, and the SMS button and both
 * lot handlers read it when they are triggered, so they act on the line shown last. Date, delivery
 * note number, tick and status are only collected by receipt, while a typed lot number goes to
 * setloteintrag when its box is left.
 */
#include "suppliers/allfax/windows/receipt_panel.h"

#include "core/clock.h"
#include "data/procedures/batches.h"
#include "frame/contracts/customers.h"
#include "frame/contracts/messaging.h"
#include "frame/ui.h"
#include "frame/windows.h"

namespace suppliers {

ReceiptPanel::ReceiptPanel(Session& session) : session_(session), statuses_(orderStatuses(session)) {}

// The handlers capture the side and find their box again through boxOf, so one pair of methods
// serves both eyes.
TextBox* ReceiptPanel::lotBox(Box box) {
  const bool right = box == Box::Right;
  return ui::textInput(right ? "txtlotnummern" : "txtlotnummern2", 40)
      ->chars(14)
      ->tip(right ? "Lotnummer rechts, Doppelklick: Lotnummern" : "Lotnummer links, Doppelklick: Lotnummern")
      ->onDoubleClick([this, box] { pickLot(box); })
      ->onLeave([this, box] { recordTypedLot(box); });
}

QWidget* ReceiptPanel::widget() {
  customerNumber_ = ui::label("Kundennummer");
  customerNumber_->setObjectName("lblkd_nr");
  customerName_ = ui::label("Kundenname");
  customerName_->setObjectName("lblname");
  orderNumber_ = ui::label("Auftragnummer");
  orderNumber_->setObjectName("lbllf_nr");
  liefdat_ = ui::dateInput("txtliefdat");
  lfs_nr_ = ui::textInput("txtlfs_nr", 30)->chars(14);
  right_ = lotBox(Box::Right);
  left_ = lotBox(Box::Left);
  liefern_ = ui::checkInput("chkliefern", "Geliefert");
  // Ticking puts today's date over any date already entered; removing the tick leaves the date
  // alone.
  liefern_->onChange([this] {
    if (liefern_->value().toBool()) liefdat_->setValue(today());
  });
  status_ = ui::comboInput("combostatus1", numberedChoices(statuses_));
  status_->setValue(Value());
  auto* sms = ui::button("cmdSMS", "SMS", [this] {
    showDesk(windows::comunic, {.kind = windows::MessageArguments::Kind::Sms, .kd_nr = line_.kd_nr});
  });
  sms->withIcon("phone")->setToolTip("SMS an den Kunden");
  return ui::group("Wareneingang", ui::column({ui::fields({{"Kunde", customerNumber_},
                                                           {"Name", customerName_},
                                                           {"Auftrag", orderNumber_},
                                                           {"LFS - Datum", liefdat_},
                                                           {"LFS - Nummer", lfs_nr_},
                                                           {"Lotnummern", ui::table({{"R:", right_}, {"L:", left_}})},
                                                           {"", liefern_},
                                                           {"Status", status_}}),
                                               ui::row({sms, ui::stretch()}), ui::stretch()}));
}

void ReceiptPanel::show(const ReceiptLine& line) {
  line_ = line;
  customerNumber_->setText(QString::number(line.kd_nr));
  customerName_->setText(line.name);
  orderNumber_->setText(QString::number(line.lf_nr));
  liefdat_->setValue(line.stored.liefdat);
  lfs_nr_->setValue(line.stored.lfs_nr);
  liefern_->setValue(line.stored.liefern);
  // The lot numbers are looked up by order number and side, as the stored receipt in the line
  // carries none.
  right_->setValue(shownBatch(session_, line.lf_nr, Side::Right));
  left_->setValue(shownBatch(session_, line.lf_nr, Side::Left));
  const int entry = preselectedStatus(statuses_, orderStatus(session_, line.lf_nr));
  // A result of 0 or below means that no entry matches and leaves the status empty.
  status_->setValue(entry > 0 ? Value(qint64(entry)) : Value());
}

GoodsReceipt ReceiptPanel::receipt() const {
  // The combo's value is a position counted from 1, so entry 3 gives statuses_[2]. A position
  // outside the list gives an empty status text.
  const qint64 entry = status_->value().toDecimal().toInt();
  return {liefdat_->value().toDate(), lfs_nr_->value().toText().trimmed(), liefern_->value().toBool(),
          entry > 0 && entry <= statuses_.size() ? statuses_[entry - 1] : QString()};
}

void ReceiptPanel::pickLot(Box box) {
  // Each box stands for its own eye, whatever side the line names.
  const auto chosen =
      DoFormRetVal(windows::lotnummern, {.kd_nr = line_.kd_nr,
                                         .lf_nr = line_.lf_nr,
                                         .kundename = line_.name.trimmed(),
                                         .clbez = line_.text,
                                         .seite = batchSide(box == Box::Right ? Side::Right : Side::Left),
                                         .datum = liefdat_->value().toDate()});
  // Leaving the dialog without a lot keeps what the box already shows.
  if (!chosen || chosen->retlot.trimmed().isEmpty()) return;
  // Lot and count are shown together: lot AB12 with a count of 2 becomes "AB12 +2".
  boxOf(box)->setValue(chosen->retlot.trimmed() + " +" + QString::number(chosen->retanzahl));
}

void ReceiptPanel::recordTypedLot(Box box) {
  const QString lot = boxOf(box)->value().toText();
  // Before the first show the order number is 0, so there is no order to which a lot could be
  // recorded.
  if (lot.trimmed().isEmpty() || line_.lf_nr <= 0) return;
  setloteintrag(
      session_,
      Row<Lotnummern>{Lotnummern::kd_nr.to(line_.kd_nr), Lotnummern::lf_nr.to(line_.lf_nr),
                      Lotnummern::kundename.to(line_.name), Lotnummern::clbez.to(line_.text), Lotnummern::lot.to(lot),
                      Lotnummern::seite.to(batchSide(box == Box::Right ? Side::Right : Side::Left))});
}

}  // namespace suppliers
