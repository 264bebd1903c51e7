/*
 * Asks for one invoice number and hands it back trimmed to whoever opened the dialog; it changes
 * no data itself. The Enter key and the Ok button take the same path.
 */
#include "frame/contracts/insurers.h"
#include "frame/form.h"

namespace money {
namespace {

/// Asks which insurer invoice number is to be undone, preset with that of the claim the desk stands on.
class InvoiceUndoWindow : public Dialog<windows::InvoiceNumber> {
 public:
  explicit InvoiceUndoWindow(const windows::InvoiceNumber& preset)
      : Dialog({.name = "wAbrechDel", .caption = "Rechnungsnummer rückgängig machen"}) {
    number_ =
        ui::textInput("txtRechNr", 10)->withValue(preset.rechnr.trimmed())->chars(14)->onEnter([this] { take(); });
    setContent(ui::column({ui::label("Welche Rechnungsnummer soll rückgängig gemacht werden?"),
                           ui::fields({{"Rech.Nr.", number_}}),
                           ui::label("Die Krankenkassendaten dieser Rechnung stehen danach wieder zur Abrechnung "
                                     "bereit.",
                                     Label::Look::Note)}));
    setbuttons({{Cmd::Okay, "Ok", "Rechnungsnummer rückgängig machen", [this] { take(); }},
                {Cmd::Close, "abbrechen", "nichts ändern"}});
  }

 private:
  void take() {
    // Typing still in progress is committed first; if that fails, the dialog stays open with no
    // result. An empty number is not held back here, so the opener has to expect one.
    if (commitTyping(*this)) finish({number_->value().toText().trimmed()});
  }

  TextBox* number_;
};

}  // namespace

REGISTER_WINDOW(InvoiceUndoWindow, windows::abrechdel);

}  // namespace money
