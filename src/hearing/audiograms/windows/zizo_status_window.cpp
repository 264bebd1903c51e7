#include "frame/contracts/hearing.h"
#include "frame/form.h"

namespace hearing {
namespace {

/// Shows two texts about work with ZIZO and closes by its button; it changes nothing.
class ZizoStatusWindow : public Form {
 public:
  explicit ZizoStatusWindow(const windows::ZizoStatus& status)
      : Form({.name = "wStatusZizo", .caption = "ZIZO", .modal = true}) {
    setContent(ui::column({ui::label(status.text)->named("lblStatus"), ui::label(status.text2)->named("lblStatus2")}));
    setbuttons({{Cmd::Close, "schließen", "Fenster schließen"}});
  }
};

}  // namespace
}  // namespace hearing

REGISTER_WINDOW(hearing::ZizoStatusWindow, windows::wStatusZizo, [] {
  return windows::ZizoStatus{"ZIZO wird vorbereitet", "bitte warten..."};
});
