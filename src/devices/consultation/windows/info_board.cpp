#include "frame/contracts/devices.h"
#include "frame/form.h"

namespace devices {
namespace {

/// Tells which values an import has taken over, a line for each eye.
class InfoBoard : public Form {
 public:
  explicit InfoBoard(const windows::TakenValues& taken)
      : Form({.name = "infoboard", .caption = "Übernommene Werte", .modal = true}) {
    std::vector<ui::Item> lines{ui::label("Von " + taken.system + " übernommen:", Label::Look::Strong)};
    for (const QString& line : taken.lines) lines.push_back(ui::label(line));
    setContent(ui::column(lines));
    setbuttons({{Cmd::Okay, "OK", "Schließen", [this] { tsclose(); }}});
  }
};

}  // namespace

REGISTER_WINDOW(InfoBoard, windows::infoboard);

}  // namespace devices
