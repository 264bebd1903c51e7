/*
 * Builds the group of code lists that describe a frame, filled from the Popdat table and bound to
 * the frame's row. The class list differs from the others: it does not open by itself, and when it
 * is left with a changed code its letters preset gender, material and edging kind. It then sets
 * the fashion list to a fixed row and moves the focus there, which opens that list.
 */
#include "stock/windows/frame_codes.h"

#include <QFocusEvent>
#include <QTimer>

#include "core/text.h"
#include "data/procedures/selection_lists.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/stock/frame_article.h"
#include "frame/ui.h"

namespace stock {
namespace {

// Codes of one to three letters preset the other lists; longer ones leave them alone.
constexpr int longestPresettingCode = 3;
// Counted from zero, so this is the third row. The list needs at least three rows for the preset
// to apply.
constexpr int presetFashionRow = 2;

// Choices passed in stay ahead of the rows from the table. The trimmed code serves as value and as
// shown text, and the description goes into the extra column.
Choices fillfrompopdat(const Session& session, const FieldOf<QString>& code, const FieldOf<QString>& text,
                       Choices choices = {}) {
  for (const Record& row : selectionRows(session, code)) {
    choices.push_back({row[code].trimmed(), row[code].trimmed(), {row[text]}});
  }
  return choices;
}

/// Shows the code, and in the open list its text too.
class CodeList : public ComboBox {
 public:
  CodeList(const char* name, const AnyCursor& frame, const FieldInfo& field, Choices choices)
      : ComboBox(frame, field, std::move(choices)) {
    named(name)->chars(11);
  }

  /// Chooses the first code that begins with the letter, if there is one.
  void searchcombo(const QString& letter) {
    // Compares with the shown text but sets the value. An empty letter or one without a match
    // leaves the list as it was.
    const auto found = std::ranges::find_if(choices(), [&](const Choice& row) { return beginsWith(row.text, letter); });
    if (!letter.isEmpty() && found != choices().end()) setValue(found->value);
  }

  /// For the class list, which stays closed: runs when it is left with another code.
  void onLeaveChanged(std::function<void()> handler) {
    // Setting a handler also stops the list from opening on Tab, because focusInEvent tests left_.
    left_ = std::move(handler);
    onChange([this] { changedSinceEntry_ = true; });
  }

 private:
  void focusInEvent(QFocusEvent* event) override {
    ComboBox::focusInEvent(event);
    if (left_ || event->reason() != Qt::TabFocusReason) return;
    // Opening waits until the focus event has been dealt with. By then the focus may have moved
    // on, hence the second check.
    QTimer::singleShot(0, this, [this] {
      if (hasFocus()) showPopup();
    });
  }

  void focusOutEvent(QFocusEvent* event) override {
    ComboBox::focusOutEvent(event);
    // Opening the list's own popup also takes the focus away, but that is not leaving; the test
    // comes first, so the change mark survives it. The exchange clears the mark, so one change
    // runs the handler once. Lists without a handler never set the mark.
    if (event->reason() != Qt::PopupFocusReason && std::exchange(changedSinceEntry_, false)) guarded(left_);
  }

  std::function<void()> left_;
  bool changedSinceEntry_ = false;
};

// The added rows carry an empty value, which the leave handler takes as no code and so presets
// nothing.
Choices classCodes(const Session& session, const Stock& stock) {
  if (stock.kind == StockKind::Frames) {
    return fillfrompopdat(session, Popdat::faartklasf, Popdat::faarttext, {{"", "", {"keine Dateneingabe"}}});
  }
  return fillfrompopdat(session, Popdat::faartklass, Popdat::faartstext,
                        {{"", "keine Daten", {"keine Daten"}}, {"", "weiter zur Eingabe", {"weiter zur Eingabe"}}});
}

}  // namespace

QWidget* frameCodes(const Session& session, const Stock& stock, const AnyCursor& frame) {
  const auto list = [&](const char* name, const FieldInfo& field, const FieldOf<QString>& code,
                        const FieldOf<QString>& text) {
    return new CodeList(name, frame, field, fillfrompopdat(session, code, text));
  };
  auto* articleClass = new CodeList("comboart", frame, FrameArticle::fa_art, classCodes(session, stock));
  auto* gender = list("comboGeschlecht", FrameArticle::gend, Popdat::fa_gend, Popdat::fatxt_gend);
  auto* material = list("comboMaterial", FrameArticle::mate, Popdat::fa_mate, Popdat::fatxt_mate);
  auto* edging = list("comboFsArt", FrameArticle::arte, Popdat::fa_art, Popdat::fatxt_art);
  auto* fashion = list("comboMode", FrameArticle::mode, Popdat::fa_mode, Popdat::fatxt_mode);
  auto* age = list("comboAlter", FrameArticle::alte, Popdat::fa_alte, Popdat::fatxt_alte);

  articleClass->onLeaveChanged([=] {
    const QString code = articleClass->value().toText();
    if (code.isEmpty() || code.size() > longestPresettingCode) return;
    gender->searchcombo(code.left(1));
    material->searchcombo(code.mid(1, 1));
    // With three letters each list gets its own: "ABC" gives gender A, material B, edging C. With
    // two the second serves twice: "AB" gives material B and edging B. With one, material and
    // edging get an empty letter and stay unchanged.
    edging->searchcombo(code.mid(code.size() == longestPresettingCode ? 2 : 1, 1));
    if (std::ssize(fashion->choices()) > presetFashionRow)
      fashion->setValue(fashion->choices()[presetFashionRow].value);
    // The focus is on its way to another control just now.
    QTimer::singleShot(0, fashion, [fashion] { fashion->setFocus(Qt::TabFocusReason); });
  });
  return ui::group("Merkmale", ui::fields({{"Art der Brille", articleClass},
                                           {"Geschlecht", gender},
                                           {"Material", material},
                                           {"Einschleifart", edging},
                                           {"Mode", fashion},
                                           {"Alter", age},
                                           {"", ui::check(frame, FrameArticle::halbbrille, "Halbbrille")}}));
}

}  // namespace stock
