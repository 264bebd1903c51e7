/*
 * Asks what to delete and returns the choice without deleting anything itself. The dialog is
 * registered under a window name, through which `deleteform` opens it and gets its result.
 */
#include "frame/dialogs/delete_choice.h"

#include "frame/form.h"

namespace {

constexpr WindowName<NoArguments, Deletion> window{"deleteform"};

class DeleteChoiceDialog : public Dialog<Deletion> {
 public:
  DeleteChoiceDialog() : Dialog({.name = "deleteform", .caption = "Löschen"}) {
    // The captions stand in the order of `Deletion`, counted from 1: the third is `LensOrders`, 3.
    // The chosen number is cast straight to the enum, so both lists must change together.
    OptionGroup* choice = ui::optionInput(
        "optDelete", numberedChoices({"den angezeigten Auftrag", "alle Brillenaufträge des Kunden",
                                      "alle Kontaktlinsenaufträge des Kunden", "alle Hörgeräteaufträge des Kunden",
                                      "alle Aufträge des Kunden", "den Kunden mit allen Aufträgen"}));
    setbuttons(
        {{Cmd::Delete, "löschen", "Auswahl löschen", [this, choice] { finish(Deletion(choice->value().toInt())); }},
         {Cmd::Back, "abbrechen", "Nichts löschen und zurück"}});
    setContent(ui::group("Was soll gelöscht werden?", choice->stacked()));
  }
};

}  // namespace

std::optional<Deletion> deleteform() { return DoFormRetVal(window); }

REGISTER_WINDOW(DeleteChoiceDialog, window);
