/*
 * Orders the caller's rows in place and reports how it did so. The entries offered come from the
 * open cursor, the movers list returns positions among them, and sort turns these back into
 * entries for sortRows and for the answer.
 */
#include "frame/contracts/messaging.h"
#include "frame/controls/movers_list.h"
#include "frame/form.h"
#include "messaging/mailmerge/rules/data_source_edits.h"

namespace messaging {
namespace {

/// Sorts the rows of a data source by fields that the user picks in an order and a direction.
class SortDialog : public Dialog<windows::SortResult> {
 public:
  // The members depend on their declared order: offered_ reads rows_, and movers_ is built from
  // offered_.
  explicit SortDialog(const windows::SortArguments& arguments)
      : Dialog({.name = "wSortMail", .caption = "Sortieren"}),
        rows_(arguments.rows),
        offered_(rows_.isOpen() ? sortEntriesOf(rows_) : QStringList()),
        movers_(new MoversList(offered_)) {
    setContent(ui::column(
        {ui::grow(movers_),
         ui::row({ui::stretch(), ui::button("cmdSort", "Sortieren", [this] { sort(); })->primary()->enabledWhen([this] {
                    return !movers_->selected().isEmpty();
                  })})}));
    setbuttons({{Cmd::Back, "zurück", "Fenster verlassen"}});
  }

 private:
  void sort() {
    QStringList entries;
    // Picked positions 2 and 0 give offered_[2] first and offered_[0] second, so the picked order
    // becomes the sort order.
    for (const int position : movers_->selected()) entries << offered_[position];
    const bool descending = movers_->direction() == Direction::Descending;
    sortRows(rows_, entries, descending);
    rows_.first();
    finish({sortExpression(rows_, entries), entries, descending});
  }

  AnyCursor rows_;
  QStringList offered_;
  MoversList* movers_;
};

}  // namespace

REGISTER_WINDOW(SortDialog, windows::sortmail);

}  // namespace messaging
