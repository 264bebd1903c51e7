/*
 * Builds tables of paired fields for the right and left side and shows such content in a modal
 * window, locked unless the order is being edited.
 */
#include "desktop/orders/windows/side_details.h"

namespace desktop {
namespace {

class DetailsWindow : public Form {
 public:
  DetailsWindow(State& desk, const QString& caption, QWidget* content)
      : Form({.name = "wAuftragDetails", .caption = caption, .modal = true, .joins = &desk.session}) {
    setbuttons({{Cmd::Close, "schließen", "schließen und zurück"}});
    setContent(content);
    ui::setLocked(content, !desk.editsOrder());
  }
};

}  // namespace

QWidget* detailTable(const AnyCursor& record, const std::vector<SideDetail>& details) {
  // The heading line starts with an empty cell above the captions. Fields fill the columns in
  // their given order, so the right one must come first.
  std::vector<std::vector<ui::Item>> lines{{{}, "rechts", "links"}};
  for (const SideDetail& detail : details) {
    lines.push_back({detail.caption});
    for (const FieldInfo& field : detail.fields) {
      if (field.type == FieldType::Memo) {
        lines.back().push_back(ui::memo(record, field)->lines(2));
      } else {
        lines.back().push_back(
            ui::edit(record, field)->chars(field.type == FieldType::Text ? 22 : 8)->wide()->blankZero());
      }
    }
  }
  return ui::table(lines, 3);
}

void showDetails(State& desk, const QString& caption, QWidget* content) {
  // The window lives only for this statement, so open() has to last until it is closed.
  DetailsWindow(desk, caption, content).open();
}

}  // namespace desktop
