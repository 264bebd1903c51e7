/*
 * Lists the branch's receipts of one day, or the one with a typed number, and answers the number
 * of the chosen one. fill() reads the matching lines, condenses them to one head for each receipt
 * and then shows the lines of the current head below. Both grids work on lists held in memory,
 * heads_ and lines_. A typed number takes precedence over the day, and changing the day clears the
 * number.
 */
#include "money/register/windows/receipt_list.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/counters.h"
#include "frame/controls/date_range.h"
#include "frame/controls/grid.h"
#include "frame/form.h"
#include "money/register/windows/line_editor.h"

namespace money {
namespace {

using B = Bonstati;

/// The first line of each receipt of the workstation's branch with the receipt's total as its amount.
Rows<B> receiptHeads(const Session& session, const Condition& wanted) {
  // places maps a receipt number to its index in heads. An index stays valid when push_back moves
  // the rows, which a pointer would not. Lines of 30, 20 and -5 with one number give one head of
  // 45.
  Rows<B> heads;
  std::map<QString, size_t> places;
  for (const auto& line : session.rows<B>(wanted && B::filiale == oSettings.ShopNumber).all()) {
    const auto [place, isNew] = places.emplace(line[B::bonnum], heads.size());
    // The amount starts at 0 because the next line adds every line, this first one included;
    // otherwise it would count twice.
    if (isNew) heads.push_back(ReceiptLine(line).set(B::betrag, 0));
    heads[place->second].set(B::betrag, heads[place->second][B::betrag] + line[B::betrag]);
  }
  return heads;
}

Value remarkOn(const Record& head) {
  // The remark stored on a receipt that begins with "KB zu" goes before the mark for a corrected
  // one.
  if (head[B::bemerkung].startsWith("KB zu")) return head[B::bemerkung];
  return head[B::stornob] ? "korrigiert" : "";
}

class ReceiptList : public Dialog<QString> {
 public:
  explicit ReceiptList(const ReceiptListArguments& arguments)
      : Dialog({.name = "wBonliste", .caption = arguments.purpose + ": Bon auswählen", .size = {860, 580}}) {
    // Opens on the last day with receipts in this branch, so the list is not empty after a closed
    // day. Without a receipt the date is invalid and today is taken.
    const QDate latest = session().rows<B>(B::filiale == oSettings.ShopNumber).max(B::datum);
    day_ = ui::withCalendar(ui::dateInput("txtDatum", latest.isValid() ? latest : today()))->onChange([this] {
      // The number has to go first, since fill() would otherwise search by it and ignore the new
      // day.
      number_->setValue("");
      fill();
    });
    number_ = ui::textInput("txtBonnum", B::bonnum.width)->chars(12)->onChange([this] { fill(); });
    const auto customer = [](const Record& row) { return joinFilled({row[B::name], row[B::vorname]}); };
    auto* receipts = new Grid("grdBons", heads_,
                              {{.caption = "Bon", .field = B::bonnum, .chars = 9},
                               {.caption = "Datum", .field = B::datum},
                               {.caption = "Zeit", .field = B::zeit},
                               {.caption = "Kassier", .field = B::kassier, .chars = 7},
                               {.caption = "Kunde", .value = customer, .stretch = true},
                               {.caption = "Zahlart", .field = B::zahlart, .chars = 11},
                               {.caption = "Betrag", .field = B::betrag, .chars = 10},
                               {.caption = "Vermerk", .value = remarkOn, .chars = 13}});
    receipts->onActivated([this] { choose(); })->onRowChanged([this] { showLines(); });
    auto* lines = new Grid("grdZeilen", lines_,
                           {{.caption = "Menge", .field = B::stk},
                            {.caption = "Artikel", .field = B::artikel, .chars = 30, .stretch = true},
                            {.caption = "Warengruppe", .field = B::gruppe, .chars = 18},
                            {.caption = "Betrag", .field = B::betrag, .chars = 10}});
    lines->setVisibleRows(5)->onActivated([this] {
      // The grid holds a working copy, so the line is read again by its record number, and the
      // editor opens only if it is still found.
      if (const auto line = session().findRecno<B>(lines_.recno())) DoFormRetVal(contpckassazeileedit, *line);
    });
    setContent(
        ui::column({ui::row({"Bon Nr.", number_, "oder Tag", day_}), ui::grow(receipts, 3), ui::grow(lines, 2)}));
    setbuttons({{Cmd::Okay, arguments.purpose, {}, [this] { choose(); }, {}, [this] { return !heads_.eof(); }},
                {Cmd::Back, "abbrechen"}});
    // Set before the first fill, so the highest bon_id stands at the top.
    heads_.sortBy({B::bon_id.descending()});
    fill();
  }

 private:
  void fill() {
    const QString typed = number_->value().toText().trimmed();
    // Nobody types the leading zeros.
    const QString number = typed == digitsOf(typed) ? typed.rightJustified(receiptNumberDigits, '0') : typed;
    heads_.setRows(receiptHeads(session(), typed.isEmpty() ? B::datum == day_->value().toDate() : B::bonnum == number));
    showLines();
  }

  // An empty list of heads clears the lines as well, so none remain from the previous search.
  void showLines() { lines_.setRows(heads_.eof() ? Rows<B>() : storedReceipt(session(), heads_[B::bonnum])); }
  void choose() { finish(heads_[B::bonnum]); }

  Cursor<B> heads_ = workingList<B>();
  Cursor<B> lines_ = workingList<B>();
  TextBox *day_ = nullptr, *number_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(ReceiptList, bonliste);

}  // namespace money
