/*
 * Edits one memo of the caller's cursor or, for a contact-lens order, the general memo and four
 * texts for the lenses. box() fills a control from a field and enters the pair in edited_; Save()
 * and DataChanged() then go through that list, so a text made in another way would be neither
 * saved nor missed. Changes are written to the caller's cursor, where they are visible to the
 * caller at once.
 */
#include "customers/notes/windows/stamp_button.h"
#include "data/tables/customers/stamm.h"
#include "data/tables/orders/cauftrag.h"
#include "frame/contracts/customers.h"
#include "frame/form.h"
#include "frame/printing/print.h"

namespace customers {
namespace {

// The numbers are those of the choices in texts_ and of lensTexts in the arguments: 2 opens the
// window on the internal texts.
enum class Texts { General = 1, Internal, External };

/// Shows a memo of the caller's current record in a large box; for a contact-lens order, all its texts.
class MemoWindow : public Form {
 public:
  explicit MemoWindow(const windows::MemoArguments& arguments)
      : Form({.name = "wMemos", .caption = "Bemerkung", .size = {720, 460}, .modal = true}), arguments_(arguments) {
    // Must be the first box made, because Restore() takes the front of edited_ for the main memo.
    main_ = box("edtMemo", arguments.field);
    auto* stamp = stampButton([this] { return main_; })->enabledWhen([this] { return !main_->isLocked(); });
    auto* prompt = ui::label(arguments.prompt, Label::Look::Caption)->named("txtInfo");
    if (arguments.lensTexts == 0) {
      setContent(ui::column({ui::row({prompt, ui::stretch(), stamp}), main_}));
    } else {
      texts_ = ui::optionInput("optinternextern2",
                               numberedChoices({"Memo allgemein", "interner Text", "externen Text (auf Bestellliste)"}))
                   ->withValue(arguments.lensTexts);
      setContent(ui::column(
          {prompt, ui::row({texts_, ui::stretch(), shownFor(Texts::General, stamp)}), shownFor(Texts::General, main_),
           shownFor(Texts::Internal, lensBoxes(box("edtmemo1", Cauftrag::mfaxr), box("edtmemo2", Cauftrag::mfaxl))),
           shownFor(Texts::External,
                    lensBoxes(box("edtmemo3", Cauftrag::mxfaxr), box("edtmemo4", Cauftrag::mxfaxl)))}));
    }
    // The memo of something already ordered can be read but not changed, so there are no buttons
    // for saving.
    if (arguments.schonbestellt) {
      main_->readOnly();
      setbuttons({{Cmd::Back, "Zurück", "zurück"}});
    } else {
      setbuttons({{Cmd::Save, "Übernehmen", "speichern ohne verlassen"},
                  {Cmd::SaveBack, "Speichern", "speichern und verlassen"},
                  {Cmd::Print,
                   "drucken",
                   "Bemerkung drucken",
                   [this] { tsprint(); },
                   {},
                   [this] { return shows(Texts::General); }},
                  {Cmd::Back, "abbrechen", "ohne speichern zurück"}});
    }
  }

 private:
  // Ties a box to its field. coldbem keeps the text from the opening and is not changed by
  // "Übernehmen".
  struct Edited {
    MemoBox* box;
    FieldInfo field;
    Value coldbem;
  };

  bool hasRecord() const { return arguments_.cursor.isOpen() && !arguments_.cursor.eof(); }

  bool Init() override {
    if (!hasRecord()) warn(NODATAFOUND_LOC);
    return hasRecord();
  }

  // Runs in the constructor, before Init() can refuse a cursor without a record, so it must manage
  // without one and then starts with an empty value.
  MemoBox* box(const QString& name, const FieldInfo& field) {
    const Value text = hasRecord() ? arguments_.cursor.value(field) : Value();
    edited_.push_back({forNotes(ui::memoInput(name))->withValue(text), field, text});
    return edited_.back().box;
  }

  static QWidget* lensBoxes(MemoBox* right, MemoBox* left) {
    return ui::row({ui::column({"rechte Linse", right}, 3), ui::column({"linke Linse", left}, 3)});
  }

  // A window for a single memo has no texts_ and counts as showing the general one.
  bool shows(Texts texts) const { return (texts_ ? Texts(texts_->value().toInt()) : Texts::General) == texts; }

  QWidget* shownFor(Texts texts, QWidget* widget) {
    ui::visibleWhen(widget, [this, texts] { return shows(texts); });
    return widget;
  }

  /// A text that was not touched is not written, so that it cannot undo what another workstation has stored.
  void write(const FieldInfo& field, const Value& text) const {
    if (arguments_.cursor.value(field) != text) arguments_.cursor.setValue(field, text);
  }

  // Compares with the cursor and not with coldbem, so after "Übernehmen" nothing counts as changed
  // until the next edit.
  bool DataChanged() override {
    return std::ranges::any_of(
        edited_, [this](const Edited& memo) { return memo.box->value() != arguments_.cursor.value(memo.field); });
  }

  bool Save() override {
    for (const Edited& memo : edited_) write(memo.field, memo.box->value());
    return true;
  }

  /// Cancelling a single memo also takes "Übernehmen" back.
  void Restore() override {
    // Opened with "alt" and applied as "neu", the field gets "alt" back. With lens texts, what has
    // been applied stays.
    if (arguments_.lensTexts == 0) write(arguments_.field, edited_.front().coldbem);
  }

  void tsclose() override { tsback(); }

  // Escape leaves at once when nothing has changed. Otherwise it asks, and "Cancel" keeps the
  // window open.
  void pressEscape() override {
    if (!DataChanged()) return tsback();
    if (AskToSave() != Answer::Cancel) Release();
  }

  // Prints the text in the box, saved or not. The record can come from a table without
  // Cauftrag::lf_nr, as a customer's does, and the subject is then empty.
  void tsprint() {
    const Record& record = arguments_.cursor.record();
    const QString subject =
        record.has(Cauftrag::lf_nr) ? "Auftrag " + record.value(Cauftrag::lf_nr).toText() : QString();
    print(
        [&] {
          return reportOf(ReportKey{"MEMO", "4", "ALLM"},
                          ReportData{{"memofeld", main_->value()}, {"subject", subject}});
        },
        Destination::asked("die Liste"));
  }

  windows::MemoArguments arguments_;
  std::vector<Edited> edited_;
  MemoBox* main_;
  OptionGroup* texts_ = nullptr;
};

}  // namespace

REGISTER_WINDOW(MemoWindow, windows::memos, [] {
  return windows::MemoArguments{Session().newCursor<Stamm>(Stamm::bbem.isFilled()), Stamm::bbem,
                                "Bitte gewünschten Memotext eingeben!"};
});

}  // namespace customers
