/*
 * Asks for a search text and the field to search, and hands both back to the caller, which does
 * the searching. The subject of the request decides which fields are offered.
 */
#include "frame/contracts/stock.h"
#include "frame/form.h"

namespace stock {
namespace {

// The first part of a choice is the key that goes back in the request, the second its caption. The
// stock desk compares the key with "HGNR", so the two have to change together.
Choices searchFields(windows::SeekSubject subject) {
  const Choice number{"LGBC", "Lagernr./Barcode"};
  switch (subject) {
    case windows::SeekSubject::HearingAids: return {{"HGNR", "Gerätenummer"}, number};
    case windows::SeekSubject::Names: return {{"NAME", "Namen"}};
    default: return {number};
  }
}

/// Asks for a value and the field to look for it in.
class SeekPrompt : public Dialog<windows::SeekRequest> {
 public:
  explicit SeekPrompt(const windows::SeekArguments& arguments)
      : Dialog({.name = "wSeekLager", .caption = "Seeklager"}) {
    ComboBox* field = ui::comboInput("comboSuchfeld", searchFields(arguments.subject));
    value_ = ui::textInput("txtSuchwert", 60)->withValue(arguments.preset)->wide();
    auto* next = ui::button("cmdWeiter", "weiter >>", [this, field] {
      finish({value_->value().toText(), field->value().toText()});
    });
    auto* back = ui::button("cmdBack", "zurück", [this] { tsback(); })->discarding();
    setContent(
        ui::column({ui::row({"Suche nach ", field->wide()}), value_, ui::row({ui::stretch(), next->primary(), back})}));
  }

 private:
  // A preset value is selected, so typing replaces it.
  void FirstActivate() override {
    value_->setFocus();
    value_->selectAll();
  }

  TextBox* value_;
};

}  // namespace

REGISTER_WINDOW(SeekPrompt, windows::seeklager);

}  // namespace stock
