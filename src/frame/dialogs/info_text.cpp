/*
 * Shows a long text in a dialog and returns the button pressed as an `InfoAnswer`. The base class
 * builds the layout and the buttons, each of which finishes the dialog with its own result; the
 * two derived dialogs differ in caption and buttons. Both are registered under window names, and
 * `infofrage` opens the one with a choice.
 */
#include "frame/dialogs/info_text.h"

#include "frame/form.h"

namespace {

constexpr WindowName<QString, InfoAnswer> question{"infofrage"};
constexpr WindowName<QString, InfoAnswer> notice{"infotext"};

/// A read-only text over buttons, of which the first has the focus.
class InfoDialog : public Dialog<InfoAnswer> {
 protected:
  InfoDialog(const QString& name, const QString& caption)
      : Dialog({.name = name, .caption = caption, .size = {540, 300}}) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
  }

  Button* answer(const QString& name, const QString& caption, InfoAnswer result) {
    return ui::button(name, caption, [this, result] { finish(result); });
  }

  // `second` stays null for the notice, which has a single button.
  void present(const QString& text, Button* first, Button* second = nullptr) {
    MemoBox* box = ui::memoInput("edtInfo")->withValue(text.trimmed())->readOnly();
    setContent(ui::column({ui::row({ui::column({ui::picture("info-circle", 40)}), box}, 16),
                           ui::row({ui::stretch(), first->primary(), second})},
                          12),
               16);
    // Comes after `setContent`, when the button already belongs to the dialog.
    first->setFocus();
  }

  // Escape counts as `Cancel` in the notice too, although it has no such button.
  void pressEscape() override { finish(InfoAnswer::Cancel); }
};

struct QuestionDialog : InfoDialog {
  explicit QuestionDialog(const QString& text) : InfoDialog("wInfofrag", "Yol marlo") {
    present(text, answer("cmdOkay", "okay", InfoAnswer::Okay), answer("cmdAbbrechen", "abbrechen", InfoAnswer::Cancel));
  }
};

struct NoticeDialog : InfoDialog {
  explicit NoticeDialog(const QString& text) : InfoDialog("wInfoText", "Plausibilitätsinformation") {
    present(text, answer("cmdOkay", "Info zur Kenntnis genommen", InfoAnswer::Okay));
  }
};

QString sampleText() { return "Die Pupillendistanz fehlt.\nRechts ist ein Zylinder ohne Achse eingetragen."; }

}  // namespace

// A dialog that ends without a result gives `Closed`, so callers can tell this from `Cancel`,
// which the button and Escape give.
InfoAnswer infofrage(const QString& text) { return DoFormRetVal(question, text).value_or(InfoAnswer::Closed); }

REGISTER_WINDOW(QuestionDialog, question, sampleText);
REGISTER_WINDOW(NoticeDialog, notice, sampleText);
