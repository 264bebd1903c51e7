#include <QTimer>

#include "frame/contracts/contactlenses.h"
#include "frame/controls/text_box.h"
#include "frame/form.h"
#include "frame/ui.h"

namespace contactlenses {
namespace {

/// Asks for the text of the picture just taken; closes by itself, with no text, after the given seconds.
class PictureTextPrompt : public Dialog<QString> {
 public:
  explicit PictureTextPrompt(const windows::PictureTextArguments& arguments)
      : Dialog({.name = "wBildText", .caption = "Text zum Bild eingeben"}), text_(ui::textInput("txtEingabe", 254)) {
    text_->wide();
    setContent(ui::column({text_}, 4));
    setbuttons({{Cmd::Okay, "OK", "den Text zum Bild nehmen", [this] { take(); }}, {Cmd::Back, "abbrechen"}});
    if (arguments.seconds > 0) QTimer::singleShot(arguments.seconds * 1000, this, [this] { finish({}); });
  }

 private:
  void take() {
    if (text_->commit()) finish(text_->text().trimmed());
  }

  TextBox* text_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::PictureTextPrompt, windows::PictureTextPrompt);
