/*
 * Shows the lenses and care products of an order, adds them up and derives a monthly price for the
 * package. The constructor builds the boxes, which hold the only copy of the figures; later steps
 * read them back instead of the order. zuweisenfromkonto() fills them and ends in sum(), which
 * writes the totals and calls zahlcheck() for the monthly price. Ticking an eye or removing a care
 * item enters the same chain at sum(), while a new term or quota needs just zahlcheck().
 */
#include "contactlenses/subscriptions/windows/data_block.h"

#include "contactlenses/orders/rules/care_products.h"
#include "contactlenses/subscriptions/windows/payment_terms_panel.h"
#include "frame/field_labels.h"
#include "frame/ui.h"

namespace contactlenses {

namespace {
TextBox* shown(const QString& name, int chars = 8) { return ui::textInput(name)->chars(chars)->readOnly(); }
TextBox* money(const QString& name) { return ui::numberInput(name, 9, 2)->chars(9)->readOnly(); }
TextBox* dioptres(const QString& name) { return ui::numberInput(name, 6, 2)->withSign()->chars(6)->readOnly(); }
TextBox* whole(const QString& name) { return ui::numberInput(name, 5, 0)->chars(4)->readOnly(); }
// Months covered by the quota choices 1 to 4, looked up with the choice minus one; the order must
// match the captions of comboKontingent.
constexpr int quotaMonths[] = {6, 12, 18, 24};
}  // namespace

// The session is kept by reference and used at every refill, so it must outlive the block. eyes()
// and care() create the boxes that sum() and zuweisenfromkonto() use without a null check, so both
// must have run before either is called.
DataBlock::DataBlock(const Session& session, std::function<void()> exported) : session_(session) {
  setObjectName("Contmilabodata1");
  lenses_ = money("txtgesamtcl");
  careTotal_ = money("txtgesamtpf");
  all_ = money("txtgesamtall");
  monthly_ = money("txtMonatPreis");
  name_ = ui::textInput("txtabonam", 60)->wide();
  term_ = ui::comboInput("comboZahlBed", paymentTermChoices(session))->onChange([this] { zahlcheck(); });
  quota_ = ui::comboInput("comboKontingent", numberedChoices({"Halbjahreskontingent", "1.0 Jahreskontingent",
                                                              "1.5 Jahreskontingent", "2.0 Jahreskontingent"}))
               ->onChange([this] { zahlcheck(); });
  count_ = ui::label()->named("txtEditAnzeige");
  last_ = ui::label({}, Label::Look::Note)->named("txtexportinfo");
  auto* totals = ui::fields({{"Linsen", lenses_}, {"Pflege", careTotal_}, {"Gesamt", all_}, {"Preis/Monat", monthly_}});
  auto* package = ui::fields({{"Paketname", name_}, {"Zahlungsbedingung", term_}, {"Kontingent", quota_}});
  auto* exporting =
      ui::button("cmdExport", "exportieren", std::move(exported))->withIcon("box-arrow-up-right")->primary();
  ui::fill(this, ui::group("Datenblock", ui::column({eyes(), care(), ui::row({package, ui::stretch(), totals}),
                                                     ui::row({count_, ui::stretch(), last_, exporting}, 8)},
                                                    6)));
  ContainerInit(*this);
}

QWidget* DataBlock::eyes() {
  std::vector<std::vector<ui::Item>> rows{{"", "Linse", "Preis", "Stück", "sph", "cyl", "ax", "add", "vis", ""}};
  const char* suffixes[] = {"_r", "_l"};
  const char* captions[] = {"rechte Kontaktlinse(n)", "linke Kontaktlinse(n)"};
  const char* boxes[] = {"chkrechtelinse", "chklinkelinse"};
  for (int side = 0; side < 2; ++side) {
    const QString s = suffixes[side];
    Eye& eye = eyes_[side];
    // The values fill Eye in the order its members are declared; a member moved in the header
    // would put boxes in the wrong place without an error, as most share one type.
    eye = {shown("txtBez" + s, 26),   money("txtPr_cl" + s),     whole("txtstk" + s),
           dioptres("txtRefsph" + s), dioptres("txtRefcyl" + s), whole("txtRefax" + s),
           dioptres("txtRefadd" + s), money("txtRefvi" + s),     ui::checkInput(boxes[side], captions[side], true)};
    eye.included->onChange([this] { sum(); });
    rows.push_back({side == 0 ? "R" : "L", eye.name, eye.price, eye.pieces, eye.sphere, eye.cylinder, eye.axis,
                    eye.addition, eye.acuity, eye.included});
  }
  return ui::table(rows);
}

QWidget* DataBlock::care() {
  std::vector<std::vector<ui::Item>> rows{{"Pflege", "Inhalt", "Art.-Nr.", "Preis", "Stück", ""}};
  for (int item = 0; item < 5; ++item) {
    // Two digits with a leading zero: item 0 becomes "01" and its first box "txtartpf01".
    const QString n = QString("%1").arg(item + 1, 2, 10, QChar('0'));
    CareItem& line = care_[item];
    line = {shown("txtartpf" + n, 26), shown("txtml" + n, 6),  shown("txtart_nrpf" + n, 9),
            money("txtpreispf" + n),   shown("txtstk" + n, 4), shown("txtpf" + n, 8)};
    // The menu counts care items from 1, the array from 0, hence the plus one here and the minus
    // one in rightclickforall().
    for (TextBox* box : {line.text, line.content, line.pieces, line.further}) {
      ui::onRightClick(box, [this, item] { rightclickforall(item + 1); });
    }
    rows.push_back({line.text, line.content, line.number, line.price, line.pieces, line.further});
  }
  return ui::table(rows);
}

void DataBlock::zuweisenfromkonto(const Row<Cauftrag>& order) {
  // Pairs the order's fields with the boxes of one eye. Entry 0 is the right eye and entry 1 the
  // left, as in eyes_, so that one loop serves both.
  const struct {
    FieldOf<QString> name;
    FieldOf<Decimal> price;
    FieldOf<qint64> pieces;
    FieldOf<Decimal> sphere, cylinder;
    FieldOf<qint64> axis;
    FieldOf<Decimal> addition, acuity;
  } sides[] = {{Cauftrag::re_bez, Cauftrag::pr_cl_re, Cauftrag::restk, Cauftrag::rs_1, Cauftrag::rc_1, Cauftrag::ra_1,
                Cauftrag::add1, Cauftrag::rv_1},
               {Cauftrag::li_bez, Cauftrag::pr_cl_li, Cauftrag::listk, Cauftrag::ls_1, Cauftrag::lc_1, Cauftrag::la_1,
                Cauftrag::add1, Cauftrag::lv_1}};
  const Record& row = order;
  for (int side = 0; side < 2; ++side) {
    const auto& from = sides[side];
    const Eye& eye = eyes_[side];
    eye.name->setValue(row[from.name]);
    eye.price->setValue(row[from.price]);
    eye.pieces->setValue(row[from.pieces]);
    eye.sphere->setValue(row[from.sphere]);
    eye.cylinder->setValue(row[from.cylinder]);
    eye.axis->setValue(row[from.axis]);
    eye.addition->setValue(row[from.addition]);
    eye.acuity->setValue(row[from.acuity]);
  }
  // The care products are in a record of their own under the same lf_nr. An order without one is
  // valid: the lines below then get empty texts and zeros, which also wipes what an earlier order
  // left in the boxes.
  const auto products = session_.find<Clpflege>(Clpflege::lf_nr == order[Cauftrag::lf_nr]);
  for (int item = 0; item < 5; ++item) {
    const CareSlot& slot = careSlots[item];
    const CareItem& line = care_[item];
    line.text->setValue(products ? (*products)[slot.product] : QString());
    line.content->setValue(products ? (*products)[slot.content] : QString());
    line.content->setToolTip(line.content->value().toText());
    line.number->setValue(products ? QString::number((*products)[slot.articleNumber]) : QString("0"));
    line.price->setValue(products ? (*products)[slot.price] : Decimal());
    line.pieces->setValue(products ? QString::number((*products)[slot.pieces]) : QString("0"));
    line.further->setValue(products ? (*products)[slot.kind] : QString());
    line.further->setToolTip(line.text->value().toText());
  }
  sum();
}

// Adds up what the boxes show and passes the total on to zahlcheck(), which reads it from all_;
// that box must therefore be set before the call.
void DataBlock::sum() {
  Decimal lenses, care;
  // A lens price counts once per ticked eye, whatever number of pieces is shown.
  for (const Eye& eye : eyes_) {
    if (eye.included->value().toBool()) lenses += eye.price->value().toDecimal();
  }
  // Care prices are per piece: 12.50 with 3 pieces adds 37.50. The pieces are held as text, and
  // text that is no whole number counts as 0.
  for (const CareItem& line : care_)
    care += line.price->value().toDecimal() * Decimal(line.pieces->value().toText().toLongLong());
  lenses_->setValue(lenses);
  careTotal_->setValue(care);
  all_->setValue(lenses + care);
  zahlcheck();
}

void DataBlock::zahlcheck() {
  // The clamp keeps the index inside quotaMonths; a value of 0 counts as the first choice, 6
  // months. With a total of 240.00 and choice 2 the price is 240.00 / 12 = 20.00.
  const qint64 quota = std::clamp<qint64>(quota_->value().toInt(), 1, 4);
  monthly_->setValue((all_->value().toDecimal() / Decimal(quotaMonths[quota - 1])).rounded(2));
}

void DataBlock::rightclickforall(int item) {
  if (item < 1 || item > 5) return;
  popup({{QString("Pflege %1 aus dem Datenblock nehmen").arg(item), [this, item] {
            const CareItem& line = care_[item - 1];
            // Only the boxes change, not the stored order, so the next zuweisenfromkonto() brings
            // the item back. With price and pieces at zero, sum() no longer counts it.
            for (TextBox* box : {line.text, line.content, line.further}) box->setValue(QString());
            line.price->setValue(Decimal());
            line.pieces->setValue(QString("0"));
            sum();
          }}});
}

QString DataBlock::packageName() const { return name_->value().toText(); }
void DataBlock::setPackageName(const QString& name) { name_->setValue(name); }

void DataBlock::showExport(const QString& count, const QString& last) {
  count_->setText(count);
  last_->setText(last);
}

}  // namespace contactlenses
