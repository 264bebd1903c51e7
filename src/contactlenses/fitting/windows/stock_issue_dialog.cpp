/*
 * Confirms the stock lenses picked for each eye and returns the pieces to take, together with the
 * stock change if booking is offered. The constructor looks up both records, and whether one was
 * found decides what each eye's controls show and allow. take() then checks the entries and closes
 * the dialog with the answer.
 */
#include "core/text.h"
#include "data/tables/stock/clager.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"
#include "frame/message_box.h"

namespace contactlenses {
namespace {

/// Asks how many pieces of the chosen stock lenses each eye takes.
class StockIssueDialog : public Dialog<windows::StockIssue> {
 public:
  explicit StockIssueDialog(const windows::StockIssueArguments& arguments)
      : Dialog({.name = "wLagerAbbuchen", .caption = "Lagerlinsen", .headline = "Lagerlinsen übernehmen"}),
        right_(lens(arguments.right)),
        left_(lens(arguments.left)),
        offerBooking_(arguments.offerBooking) {
    // An eye with a lens starts at 1 piece; one without stays at 0 in a disabled box.
    pieces_[0] =
        ui::numberInput("txtStkRechts", 3, 0)->withValue(right_ ? 1 : 0)->enabledWhen([this] { return bool(right_); });
    pieces_[1] =
        ui::numberInput("txtStkLinks", 3, 0)->withValue(left_ ? 1 : 0)->enabledWhen([this] { return bool(left_); });
    for (const int eye : {0, 1}) {
      const bool chosen = eye == 0 ? bool(right_) : bool(left_);
      bookOut_[eye] = ui::checkInput(eye == 0 ? "chkAbbuchenRe" : "chkAbbuchenLi", "vom Lager abbuchen", chosen);
      // chosen is captured by value because it ends with each pass of the loop, while the
      // condition is evaluated later.
      bookOut_[eye]->visibleWhen([this, chosen] { return offerBooking_ && chosen; });
    }
    setContent(ui::fields({{"Rechts", ui::row({pieces_[0], ui::label(describe(right_)), bookOut_[0], ui::stretch()})},
                           {"Links", ui::row({pieces_[1], ui::label(describe(left_)), bookOut_[1], ui::stretch()})}}));
    setbuttons({{Cmd::Okay, "übernehmen", "die Linsen in die Sitzung übernehmen", [this] { take(); }},
                {Cmd::Back, "abbrechen", "nichts übernehmen"}});
  }

 private:
  // A number of 0 or less and a number without a record both give no lens.
  std::optional<Row<Clager>> lens(qint64 recno) const {
    return recno > 0 ? session().findRecno<Clager>(recno) : std::nullopt;
  }

  static QString describe(const std::optional<Row<Clager>>& lens) {
    if (!lens) return "keine Linse gewählt";
    return joinFilled({(*lens)[Clager::bez], (*lens)[Clager::sta], (*lens)[Clager::cyl]}) +
           QString(" (Bestand %1)").arg((*lens)[Clager::bestand]);
  }

  void take() {
    const qint64 right = pieces_[0]->value().toInt();
    const qint64 left = pieces_[1]->value().toInt();
    // Both counts are checked before finish, so 11 for one eye refuses the whole answer; -10, 0
    // and 10 pass.
    for (const qint64 pieces : {right, left}) {
      if (pieces < -10 || pieces > 10) throw Refusal("Bitte je Auge zwischen -10 und 10 Stück eingeben.");
    }
    // The stock moves against the pieces: 2 pieces give -2, and -1 gives 1. It stays 0 when
    // booking is not offered or the box is not ticked.
    const auto booked = [this](int eye, qint64 pieces) {
      return offerBooking_ && bookOut_[eye]->isChecked() ? -pieces : qint64(0);
    };
    finish({.right = bool(right_),
            .left = bool(left_),
            .piecesRight = right,
            .piecesLeft = left,
            .stockRight = booked(0, right),
            .stockLeft = booked(1, left)});
  }

  std::optional<Row<Clager>> right_;
  std::optional<Row<Clager>> left_;
  bool offerBooking_;
  TextBox* pieces_[2] = {};
  CheckBox* bookOut_[2] = {};
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::StockIssueDialog, windows::lagerabbuchen,
                [] { return windows::StockIssueArguments{.right = 1, .left = 3}; });
