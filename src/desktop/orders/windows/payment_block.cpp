#include "desktop/orders/windows/payment_block.h"

#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounts/prices/rules/payment_state.h"
#include "core/numbers.h"
#include "core/variants.h"
#include "data/tables/money/rechnung.h"
#include "data/tables/money/zahlart.h"
#include "desktop/shell/rules/soft_colours.h"
#include "frame/contracts/optics.h"

namespace desktop {
namespace {

struct StatusLook {
  QString caption;
  QColor text;
  QColor background;
};

StatusLook lookOf(accounts::PaymentStatus status) {
  const QColor lightGreen = softened({206, 255, 206});
  if (isFirm("QUISTEL")) return {"Finale", theme().gnBlue02, Qt::white};
  if (status == accounts::PaymentStatus::Paid) return {"Bezahlt", {0, 217, 0}, lightGreen};
  if (status == accounts::PaymentStatus::HandedOver) {
    return {"Abgegeben", {206, 206, 0}, isFirm("ZORKIN") ? lightGreen : softened({255, 255, 196})};
  }
  return {"Finale", {255, 0, 0}, isFirm("NOSTRAL") ? QColor(255, 0, 0) : softened({255, 223, 223})};
}

Choices paymentKinds() {
  QStringList texts;
  for (const auto& kind : Session().rows<Zahlart>().all()) texts << kind[Zahlart::text];
  return textChoices(texts);
}

QString receiptList(const std::map<QString, QDate>& receipts) {
  QStringList lines;
  for (const auto& [number, date] : receipts) lines << number + " - " + formatDate(date);
  return lines.size() <= 5 ? lines.join('\n') : QString();
}

}  // namespace

PaymentBlock::PaymentBlock(Desktop& desk, const QString& name, OrderKind kind)
    : Block(desk, name, Locking::ByControl), order_(desk.session.fileselect(orderTable(kind))) {
  const auto complete = [&desk] {
    // The opener ends the edit mode unless the window is to have it, so the session is chosen afterwards.
    desk.opener.oappdoform(windows::finale.name, [&] {
      DoForm(windows::finale, {desk.order(), desk.editsOrder() ? &desk.session : nullptr});
    });
  };
  // While the order is only shown, how it was settled in the end stands in place of the agreed payment kind.
  auto* paymentKind = new QStackedWidget;
  paymentKind->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  // The stack shows its first page at once, and a shown page is polished. Given their controls only afterwards, the
  // controls are polished once, in their window, and not again for each container that the block is put into.
  QWidget* agreed = ui::combo(order_, OrderHead::zahlart, {})->chars(10)->fetching(paymentKinds)->editableWhen([&desk] {
    return desk.editsOrder();
  });
  QWidget* settled = ui::display(order_, OrderHead::zszahlart)->chars(10)->wide()->keep(settlement_);
  for (QWidget* control : {agreed, settled}) {
    auto* page = new QWidget;
    (new QVBoxLayout(page))->setContentsMargins({});
    paymentKind->addWidget(page);
    page->layout()->addWidget(control);
  }
  ui::track(paymentKind, [this, paymentKind, &desk] {
    paymentKind->setCurrentIndex(desk.editsOrder() || order_[OrderHead::zszahlart].isEmpty() ? 0 : 1);
  });
  setContent(ui::row({smallButton("cmdFinale", "Finale", complete)->tip("Auftrag abschließen")->keep(complete_),
                      ui::space(4), "am", ui::display(order_, OrderHead::datumrech), "Zahlart", paymentKind, "Beleg",
                      ui::grow(ui::display(order_, OrderHead::zahlcode)->chars(8)->wide()->keep(receipt_)), "Mahnstufe",
                      ui::display(order_, OrderHead::mahnstufe)->blankZero(), "Abgabe",
                      ui::display(order_, OrderHead::abgabe)->chars(8), "Rechnung",
                      invoices_->chars(9)->tip("bereits vorhandene Ausdrucke")},
                     5));
  complete_->setMinimumWidth(fontMetrics().horizontalAdvance("Abgegeben") + 26);
  ui::track(this, [this] { showStatus(); });
}

void PaymentBlock::showOrder() {
  const accounts::PaymentSources sources = accounts::updatePaymentState(desk.session, order_.row());
  // What was typed here stays pending.
  if (sources.stored) order_.requery();
  receipt_->setToolTip(receiptList(sources.receipts));
  settlement_->setToolTip(sources.invoiceSettlement.value_or(order_[OrderHead::zszahlart]));
  listInvoices();
}

void PaymentBlock::showStatus() {
  const StatusLook look = lookOf(accounts::paymentStatus(order_.record()));
  complete_->setText(look.caption);
  setColours(complete_, Qt::white, look.text.darker(160));
  setColour(look.background);
}

void PaymentBlock::listInvoices() {
  using R = Rechnung;
  Choices choices;
  const Condition ofOrder = R::lf_nr == desk.order().lf_nr && R::basisprint == int(desk.kind()) && R::ordmark == true;
  for (const auto& invoice : desk.session.rows<R>(ofOrder).all()) {
    choices.push_back(
        {invoice[R::rechnum], invoice[R::rechnum], {formatMoney(invoice[R::btto]), formatDate(invoice[R::bezdat])}});
  }
  invoices_->setChoices(choices);
  invoices_->setValue(choices.empty() ? Value() : choices.back().value);
  invoices_->setEnabled(!choices.empty());
}

}  // namespace desktop
