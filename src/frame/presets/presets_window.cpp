#include "frame/contracts/frame.h"
#include "frame/edited_in_place.h"
#include "frame/form.h"
#include "frame/presets/preset_pages.h"

namespace {

/// Where a shop maintains what steers the other windows: lists, text modules, anamnesis questions and INI keys.
class PresetsWindow : public Form {
 public:
  PresetsWindow()
      : Form({.name = "wFeldvorgaben", .caption = "Feldvorgaben", .size = {1140, 660}, .right = "progeinst"}) {
    Pages* internal = ui::pages({{"Einstellungen", internalSettingsPage(session())},
                                 {"INI-Dateien", iniViewerPage()},
                                 {"Support", supportPage()}});
    setContent(ui::pages({{"Auswahllisten", selectionListsPage(session())},
                          {"Kalender", calendarListsPage(session())},
                          {"Anamnese", anamnesisPage(session())},
                          {"Krankenkassen", insurerOrderPage(session())},
                          {"Textbausteine", textModulesPage(session())},
                          {"Intern", internal->named("pgfintern")}})
                   ->named("tspageframe1"));
    setbuttons({{Cmd::Close, "Schließen"}});
  }

 private:
  /// Everything here is edited in place, so there is nothing to ask.
  Answer AskToSave() override {
    return guarded([this] { storeEditedInPlace(session()); }) ? Answer::Yes : Answer::Cancel;
  }
};

}  // namespace

REGISTER_WINDOW(PresetsWindow, windows::feldvorgaben);
