#include "frame/contracts/staff.h"
#include "frame/form.h"

namespace staff {
namespace {

/// Asks for a text of several lines. There is no cancelling: the text counts as it stands when the window closes.
class MemoTextWindow : public Dialog<QString> {
 public:
  explicit MemoTextWindow(const windows::MemoTextArguments& arguments)
      : Dialog({.name = "wMemoText", .caption = "Texteingabe", .size = {560, 300}}),
        text_(ui::memoInput("edtMemotext")->withValue(arguments.text)) {
    setContent(ui::column({ui::label(arguments.prompt, Label::Look::Strong)->wrapped(), ui::grow(text_)}));
    setbuttons({{Cmd::Close, "übernehmen", "Text übernehmen und zurück", {}, "check-lg"}});
  }

 private:
  void Destroy() override { uRetVal = text_->value().toText(); }

  MemoBox* text_;
};

}  // namespace

REGISTER_WINDOW(MemoTextWindow, windows::memotext, [] {
  return windows::MemoTextArguments{"Grund des Dienstgangs", "Hausbesuch im Seniorenheim"};
});

}  // namespace staff
