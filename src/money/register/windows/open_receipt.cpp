/*
 * Keeps the receipt being entered and the list behind its grid in step. The lines in receipt_ are
 * the ones that count; list_ is a copy of them whose record number, counted from 1, tells which
 * line is current. Changes are made in receipt_ first and then brought to the list, either whole
 * by show() or for one row by reprice(). Lines of an order are not repriced here and leave the
 * receipt only together.
 */
#include "money/register/windows/open_receipt.h"

#include "frame/dialogs/prompts.h"
#include "frame/windows.h"
#include "money/register/rules/receipt_lines.h"
#include "money/register/windows/line_editor.h"

namespace money {
namespace {

using B = Bonstati;

bool isOfOrder(const Record& line) { return line[B::lf_nr] != 0 || line[B::kauf_nr] != 0; }

void requireFree(const Record& line) {
  if (isOfOrder(line)) throw Refusal("Menge und Preis dieser Zeile werden im Auftrag geändert.");
}

}  // namespace

bool OpenReceipt::hasOrder() const { return std::ranges::any_of(receipt_.lines, isOfOrder); }

Grid* OpenReceipt::makeGrid(const std::function<void()>& picked) {
  const auto isFree = [](const Record& line) { return !isOfOrder(line); };
  // The price column shows and stores the list price, so typing one keeps the line's discount,
  // unlike in the line editor. Each editable column passes on only its own value to reprice().
  auto* grid =
      new Grid("grdBon", list_,
               {{.caption = "Artikel", .field = B::artikel, .chars = 24, .stretch = true, .clicked = picked},
                {.caption = "Warengruppe", .field = B::gruppe, .chars = 15, .clicked = picked},
                {.caption = "Menge",
                 .field = B::stk,
                 .chars = 6,
                 .editable = isFree,
                 .store = [this](const Value& typed) { reprice(typed.toInt(), {}, {}); }},
                {.caption = "Preis",
                 .value = [](const Record& line) { return listPrice(ReceiptLine(line)); },
                 .chars = 9,
                 .alignment = Qt::AlignRight | Qt::AlignVCenter,
                 .editable = isFree,
                 .store = [this](const Value& typed) { reprice({}, typed.toDecimal().rounded(), {}); }},
                {.caption = "Rabatt %",
                 .field = B::proznachl,
                 .chars = 8,
                 .blankZero = true,
                 .editable = isFree,
                 .store = [this](const Value& typed) { reprice({}, {}, typed.toDecimal()); }},
                {.caption = "Betrag", .field = B::betrag, .chars = 10, .clicked = picked, .look = [](const Record&) {
                   return CellLook{.bold = true};
                 }}});
  return grid->setLinesPerRow(2)->setVisibleRows(4)->setEmptyText(
      "Artikel scannen, oder einen Betrag eingeben und die Warengruppe drücken");
}

void OpenReceipt::replace(Receipt receipt) {
  receipt_ = std::move(receipt);
  show(0);
}

// The line to select is the one addLine names, which is not assumed to be the last.
void OpenReceipt::add(const ReceiptLine& line) { show(addLine(receipt_.lines, line)); }

void OpenReceipt::addOrder(const Session& session, const Rows<B>& lines, qint64 kd_nr, const HandOver& handOver) {
  // Must come before the lines are inserted: it refuses a receipt that already has an order, and
  // would otherwise trip over the new lines. If it throws, the receipt is unchanged.
  setCustomer(session, kd_nr);
  receipt_.handOver = handOver;
  receipt_.lines.insert(receipt_.lines.begin(), lines.begin(), lines.end());
  show(0);
}

void OpenReceipt::setCustomer(const Session& session, qint64 kd_nr) {
  if (hasOrder()) throw Refusal("Auf dem Bon steht bereits ein Auftrag. Bitte zuerst kassieren oder entfernen.");
  receipt_.setCustomer(session, kd_nr);
}

void OpenReceipt::step(int lines) {
  // The check for an empty receipt is needed because clamp is undefined when its upper bound, 0,
  // lies below the lower one. On the last of three lines a step of 1 stays at 3.
  if (!isEmpty()) list_.go(std::clamp<qint64>(list_.recno() + lines, 1, qint64(receipt_.lines.size())));
}

void OpenReceipt::changeQuantity(int step) {
  const qint64 quantity = current()[B::stk] + step;
  // Zero is skipped: from 1 a step of -1 leads to -1, and from there a step of 1 back to 1.
  reprice(quantity == 0 ? step : quantity, {}, {});
}

void OpenReceipt::askDiscount() {
  // Checked before asking, so that nobody types a discount that reprice() would then refuse.
  requireFree(current());
  if (const auto percent = dnumhol("Rabatt in Prozent", current()[B::proznachl], 2)) reprice({}, {}, percent);
}

void OpenReceipt::editLine() {
  // The dialog works on a copy, so cancelling leaves the receipt as it was.
  ReceiptLine line = current();
  const auto edited = DoFormRetVal(contpckassazeileedit, line.set(B::b_mwst, vatOf(line)));
  if (!edited) return;
  current() = *edited;
  show(position());
}

void OpenReceipt::removeLine() {
  const size_t removed = position();
  if (isOfOrder(current())) {
    std::erase_if(receipt_.lines, isOfOrder);
    // The hand-over data belongs to the order and goes with it.
    receipt_.handOver = {};
  } else {
    receipt_.lines.erase(receipt_.lines.begin() + removed);
  }
  // The line that moved up becomes current, or the last one if the end was removed.
  show(removed);
}

// An argument left empty keeps the line's present value: reprice(3, {}, {}) changes the quantity
// and retains list price and discount.
void OpenReceipt::reprice(std::optional<qint64> quantity, std::optional<Decimal> price,
                          std::optional<Decimal> percent) {
  ReceiptLine& line = current();
  requireFree(line);
  // The namespace is needed, as the member function of the same name hides the free one.
  money::reprice(line, quantity.value_or(line[B::stk]), price.value_or(listPrice(line)),
                 percent.value_or(line[B::proznachl]));
  list_.copyFrom(line);
}

void OpenReceipt::show(size_t position) {
  list_.setRows(receipt_.lines);
  // Positions count from 0 and the list from 1. A position past the end, as after removing an
  // order's lines, falls back to the last line.
  if (!list_.go(qint64(position) + 1)) list_.last();
}

}  // namespace money
