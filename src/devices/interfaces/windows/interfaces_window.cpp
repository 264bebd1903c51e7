#include "devices/interfaces/windows/interface_panel.h"
#include "frame/contracts/devices.h"
#include "frame/form.h"

namespace devices {
namespace {

/// This workstation's connections to the shop's measuring devices, a page for each kind. Each page stores its own
/// kind, so that a menu opened afterwards offers the device as stored.
class InterfacesWindow : public Form {
 public:
  InterfacesWindow()
      : Form({.name = "setInterfaces",
              .caption = "Externe Schnittstellen",
              .size = {960, 480},
              .modal = true,
              .right = "progeinst"}) {
    std::vector<ui::Captioned> pages;
    for (const DeviceKind& kind : deviceKinds()) {
      panels_.push_back(new InterfacePanel(session(), kind));
      pages.push_back({kind.page, panels_.back()});
    }
    setContent(ui::pages(pages));
    setbuttons({{Cmd::Close, "schließen", "Fenster schließen"}});
  }

 private:
  bool DataChanged() override {
    return Form::DataChanged() || std::ranges::any_of(panels_, &InterfacePanel::isChanged);
  }

  bool Save() override {
    for (InterfacePanel* panel : panels_) {
      if (panel->isChanged()) panel->save();
    }
    return true;
  }

  std::vector<InterfacePanel*> panels_;
};

}  // namespace

REGISTER_WINDOW(InterfacesWindow, windows::setInterfaces);

}  // namespace devices
