/*
 * Edits a customer's remarks side by side, each with its own priority. The constructor builds one
 * line per kind, and `line` enters the line's box in `boxes_` under its `OrderKind`. `chosen_`
 * ties the parts together: it decides which box can be edited, which button is highlighted and
 * which box the stamp button writes to. A click on a line's button moves it through `choose`, and
 * so does the focus entering a box.
 */
#include "core/variants.h"
#include "customers/notes/rules/memo_texts.h"
#include "customers/notes/windows/stamp_button.h"
#include "customers/record/windows/stored_customer_window.h"
#include "frame/contracts/customers.h"
#include "frame/printing/print.h"

namespace customers {
namespace {

/// The remarks on a customer, one for each line of business, with their priorities.
class RemarksWindow : public StoredCustomerWindow {
 public:
  // `chosen_` must name a line that is built, as `boxes_.at` throws on a missing key. With
  // `tlonlyhg` only the hearing-aid line exists, so it wins over `kind`.
  explicit RemarksWindow(const windows::RemarkArguments& arguments)
      : StoredCustomerWindow({.name = "wStMem", .caption = "Kundenbemerkung", .size = {760, 520}}, arguments.kd_nr),
        chosen_(arguments.tlonlyhg                  ? OrderKind::HearingAids
                : arguments.kind == OrderKind::None ? OrderKind::Spectacles
                                                    : arguments.kind) {
    // `boxes_` is still empty here; the lambda looks the box up at the click.
    std::vector<ui::Item> lines{
        ui::row({customerHeading(), ui::stretch(), stampButton([this] { return boxes_.at(chosen_); })})};
    if (!arguments.tlonlyhg) {
      lines.push_back(line(remarkFields[0], "cmdBR", "Brille", "eyeglasses"));
      lines.push_back(line(remarkFields[1], "cmdCL", "Linse", "eye"));
    }
    lines.push_back(line(remarkFields[2], "cmdHG", isFirm("DORVANT") ? "Rechnung" : "Hörgerät",
                         isFirm("DORVANT") ? "receipt" : "ear"));
    setContent(ui::column(lines));
    setbuttons({{Cmd::Print, "Drucken", "Speichern und Drucken", [this] { tsprint(); }},
                {Cmd::Save, "Übernehmen", "Änderungen übernehmen"},
                {Cmd::SaveBack, "Speichern", "Speichern und zurück"},
                {Cmd::Close, "Abbrechen", "Änderungen verwerfen und zurück"}});
    setFontsizing(false);
  }

 private:
  QWidget* line(const RemarkFields& fields, const QString& name, const QString& caption, const QString& picture) {
    const OrderKind kind = fields.kind;
    if (!stamm_.eof()) {
      const Remark remark = remarkOf(stamm_.record(), fields);
      stamm_.set(fields.text, remark.text).set(fields.priority, remark.priority);
    }
    const auto isChosen = [this, kind] { return chosen_ == kind; };
    const auto chooseIt = [this, kind] { choose(kind); };
    // The focus handler sets `chosen_` alone: `choose` would set the focus again from within it.
    boxes_[kind] =
        forNotes(ui::memo(stamm_, fields.text))->editableWhen(isChosen)->onFocus([this, kind] { chosen_ = kind; });
    return ui::group(
        "", ui::row({ui::column({ui::button(name, caption, chooseIt)->withIcon(picture)->highlightedWhen(isChosen),
                                 ui::options(stamm_, fields.priority, numberedChoices({"ok", "!", "!!"}))}),
                     ui::grow(boxes_[kind])}));
  }

  // `chosen_` changes before the refresh, because the conditions built in `line` read it.
  void choose(OrderKind kind) {
    chosen_ = kind;
    RefreshForm();
    boxes_.at(kind)->setFocus();
  }

  void FirstActivate() override { choose(chosen_); }
  void tsclose() override { tsback(); }

  void tsprint() {
    Save();
    print(
        [&] {
          // Reads the record after `Save`.
          return reportOf(ReportKey{"MEMO", "4", "MEM4"}, ReportData().set("stamm", stamm_.record()));
        },
        Destination::asked("die Liste"));
  }

  OrderKind chosen_;
  std::map<OrderKind, MemoBox*> boxes_;
};

}  // namespace

REGISTER_WINDOW(RemarksWindow, windows::stmem, [] { return windows::RemarkArguments{100001}; });

}  // namespace customers
