/*
 * Builds the form on which a contact lens repurchase is checked: a group of boxes for each eye and
 * one for discount, total and remark. Most boxes are bound to row_, the cursor taken from the
 * Repurchase object, while articles and repricing go through takeArticle and preisberech of that
 * object. The helpers get a Side and fetch its columns from repurchaseFields, so both eyes share
 * their code. Focus moves and the batch picker find a box by its object name, txt plus the field
 * name.
 */
#include "customers/search/windows/repurchase_page.h"

#include "core/numbers.h"
#include "core/text.h"
#include "data/tables/frame/popdat.h"
#include "frame/contracts/customers.h"
#include "frame/windows.h"

namespace customers {
namespace {

using N = Prtnachk;

/// Controls side by side, each below its caption.
QWidget* captionedRow(const std::vector<ui::Captioned>& controls) {
  // Both lists grow in step, so each caption stands above its own control; the empty caption of
  // the check box still holds its place.
  std::vector<ui::Item> captions;
  std::vector<ui::Item> boxes;
  for (const auto& [caption, control] : controls) {
    captions.push_back(caption);
    boxes.push_back(control);
  }
  return ui::table({captions, boxes}, 3);
}

// Works on the digits alone: 12/27 and 1227 both give 1227 and come out as 12/27, while 3/27 has
// three digits and is refused. Input without digits gives an empty date.
Value asMonthAndYear(const Value& typed) {
  const QString digits = digitsOf(typed.toText());
  if (digits.isEmpty()) return "";
  if (digits.size() != 4) throw Refusal("Bitte das Ablaufdatum als Monat und Jahr eingeben, zum Beispiel 12/27.");
  return QString(digits.left(2) + '/' + digits.mid(2));
}

}  // namespace

RepurchasePage::RepurchasePage(Session& session, Repurchase& sale, std::function<void()> focusConfirm)
    : session_(session), sale_(sale), row_(sale.row()), focusConfirm_(std::move(focusConfirm)) {
  ui::fill(this, ui::column({ui::row({lensGroup(Side::Right), lensGroup(Side::Left)}), ui::grow(saleGroup())}));
  setObjectName("PageNachkauf");
}

// A side is passed over when there is no expected price or the row already holds it. Without
// consent the row keeps its amount. SearchWindow calls this ahead of storing, so that an accepted
// price is part of what is stored.
void RepurchasePage::checkPrices() {
  for (const Side side : bothSides) {
    const FieldOf<Decimal>& amount = repurchaseFields(side).amount;
    const std::optional<Decimal> expected = sale_.expectedAmount(side);
    if (!expected || *expected == row_.record()[amount]) continue;
    // The n after %1 is the German ending: rechte becomes rechten.
    const QString question = QString("Preis der %1n Linse auf %2 ändern?")
                                 .arg(side == Side::Right ? "rechte" : "linke", formatMoney(*expected));
    if (confirm(question)) row_.setValue(amount, *expected);
  }
}

TextBox* RepurchasePage::edit(const FieldInfo& field, int chars) { return ui::edit(row_, field)->chars(chars)->wide(); }

// `field` points to a member of RepurchaseFields, so one pointer selects both the left column to
// fill and the right column to copy from. The right box has no source and is returned as it is. On
// the left, a locked box or one with a value is left alone, so a differing entry survives later
// visits.
template <class V>
TextBox* RepurchasePage::sameAsRight(Side side, FieldOf<V> RepurchaseFields::*field, int chars) {
  TextBox* box = edit(repurchaseFields(side).*field, chars);
  if (side == Side::Right) return box;
  return box->onFocus([=, this] {
    if (!box->isLocked() && box->value().isEmpty()) box->setValue(row_.value(repurchaseFields(Side::Right).*field));
  });
}

QWidget* RepurchasePage::lensGroup(Side side) {
  using F = RepurchaseFields;
  const F& lens = repurchaseFields(side);
  const bool isRight = side == Side::Right;
  std::vector<ui::Item> rows;
  rows.push_back(captionedRow({{"", ui::check(row_, lens.isBought, sideLetter(side))},
                               {"Stück", piecesBox(side)},
                               {"Artikelnr. / Barcode", articleBox(side)},
                               {"Katalognr.", edit(lens.catalogueNumber, 8)->blankZero()},
                               {"Einheit", edit(lens.unit, 8)},
                               {"Preis", ui::display(row_, lens.amount)->chars(9)}}));
  rows.push_back(captionedRow({{"Bezeichnung", edit(lens.description, 24)},
                               {"Gruppe", edit(lens.group, 14)},
                               {"Lieferant", edit(lens.supplier, 14)}}));
  rows.push_back(captionedRow({{"BC 1", edit(lens.baseCurve, 5)->decimalText()},
                               {"BC 2", edit(lens.baseCurve2, 5)->decimalText()},
                               {"Sph", edit(lens.power, 5)->decimalText()},
                               {"Cyl", edit(lens.cylinder, 5)->decimalText()},
                               {"Achse", edit(lens.axis, 4)},
                               {"Ø", edit(lens.diameter, 5)->decimalText()},
                               {"Add", edit(lens.addition, 5)->decimalText()},
                               {"Exz.", edit(lens.eccentricity, 4)->decimalText()}}));
  const auto batches = [this, side] { chooseBatch(side); };
  rows.push_back(
      captionedRow({{"Lieferschein", sameAsRight(side, &F::deliveryNote, 12)},
                    {"Charge", edit(lens.batch, 14)->withPicker("Chargennummern", batches)->onDoubleClick(batches)},
                    {"Ablauf", sameAsRight(side, &F::expiry, 5)->validate(asMonthAndYear)},
                    {"Abgabe", sameAsRight(side, &F::handOver, 10)}}));
  rows.push_back(captionedRow({{"Material", edit(lens.material, 18)}, {"Bemerkung", edit(lens.remark, 30)}}));
  rows.push_back(captionedRow({{"Anpassbemerkung", ui::memo(row_, lens.fittingRemark)->lines(2)}}));
  return ui::group(isRight ? "CL-R" : "CL -L", ui::column(rows, 5));
}

QWidget* RepurchasePage::saleGroup() {
  Label* customer = ui::label({}, Label::Look::Strong)->showing([this] {
    return row_.eof() ? "Kein Nachkauf gewählt" : QString("%1, Auftrag %2").arg(row_[N::name]).arg(row_[N::lf_nr]);
  });
  ComboBox* care = ui::combopop(row_, N::pflege, Popdat::pflege)->chars(28);
  ui::track(care, [this, care] { care->setToolTip(row_[N::pflege]); });
  MemoBox* remark = ui::memo(row_, N::nachbem)->named("edtNachBem");
  // A finished change of the discount reprices both sides, each with the pieces held in the row.
  TextBox* discount = ui::edit(row_, N::pr_nachl)->named("txtnachl")->chars(10)->onChange([this] {
    for (const Side side : bothSides) sale_.preisberech(side, row_.record()[repurchaseFields(side).quantity]);
  });
  discount->onType([this] { refreshTracked(*window()); });
  // Takes the discount from the box and not from the row, so the total follows each keystroke
  // through refreshTracked: 45 and 45 less a typed 10 shows 80.
  TextBox* total = ui::numberInput("txtbetrag")->chars(10)->showing([this, discount] {
    return row_[N::pr_cl_r] + row_[N::pr_cl_l] - discount->typedValue().toDecimal();
  });
  return ui::group({}, ui::row({ui::column({customer, ui::fields({{"Pflegesystem", care}}), ui::stretch()}),
                                ui::grow(ui::column({"Bemerkung zum Nachkauf", remark}, 3)),
                                ui::fields({{"Nachlass", discount}, {"Betrag", total}})},
                               20));
}

TextBox* RepurchasePage::piecesBox(Side side) {
  TextBox* box = edit(repurchaseFields(side).quantity, 4);
  // Uses the typed value of the box, so the price follows while the number is still being entered;
  // onChange runs it again for the finished one.
  const auto reprice = [=, this] { sale_.preisberech(side, box->typedValue().toInt()); };
  return box->onType(reprice)->onChange(reprice);
}

TextBox* RepurchasePage::articleBox(Side side) {
  // Not bound, because a barcode is wider than the field.
  const FieldOf<qint64> field = repurchaseFields(side).articleNumber;
  TextBox* box = ui::numberInput(QString("txt") + field.name, 14, 0)->blankZero()->wide();
  // Without a binding, the box has to be refilled by hand when the row changes.
  row_.changed().listen(box, [=, this](AnyCursor::Change) { box->setValue(row_.value(field)); });
  box->editableWhen([this] { return sale_.isPrepared(); });
  // Empty input stores 0, and a number that prtseekartic doesn't find is refused. What is returned
  // is the row's article number after takeArticle, so the box shows that and not the text as
  // scanned.
  box->validate([=, this](const Value& typed) {
    if (typed.isEmpty()) {
      row_.setValue(field, 0);
    } else if (const auto article = prtseekartic(session_, typed.toInt())) {
      sale_.takeArticle(side, *article);
    } else {
      throw Refusal("Artikelnummer wurde nicht gefunden!");
    }
    return row_.value(field);
  });
  // Enter leads through the form: from the right article to the left pieces, and from the left
  // article to the right batch if that is still empty, otherwise to the confirm button.
  return box->onEnter([this, side] {
    if (side == Side::Right) return focusOn(N::stk_l);
    row_[N::charge_r].isEmpty() ? focusOn(N::charge_r) : focusConfirm_();
  });
}

void RepurchasePage::chooseBatch(Side side) {
  const RepurchaseFields& lens = repurchaseFields(side);
  // The picker and the double click both end here, so a read-only batch box has to be respected at
  // this point.
  if (findChild<QLineEdit*>(QString("txt") + lens.batch.name)->isReadOnly()) return;
  const auto batch = DoFormRetVal(windows::lotnummern, {.kd_nr = row_[N::kd_nr],
                                                        .lf_nr = row_[N::lf_nr],
                                                        .kundename = row_[N::name],
                                                        .clbez = row_.record()[lens.description],
                                                        .seite = side == Side::Right ? "RE" : "LI",
                                                        .datum = row_[N::datum]});
  // A cancelled dialog or a blank batch keeps the value that is there.
  if (batch && !isBlank(batch->retlot)) row_.setValue(lens.batch, batch->shown());
}

}  // namespace customers
