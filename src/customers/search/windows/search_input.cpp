/*
 * Cleans a search text while it is typed, with a validator that rewrites the text but accepts
 * whatever comes, so no keystroke is refused.
 */
#include "customers/search/windows/search_input.h"

#include <QValidator>

#include "customers/record/rules/customer_record.h"
#include "frame/ui.h"

namespace customers {
namespace {

class Capitalised : public QValidator {
 public:
  Capitalised(QObject* parent, std::function<bool()> capitalises)
      : QValidator(parent), capitalises_(std::move(capitalises)) {}
  State validate(QString& text, int& position) const override {
    // A name pasted with blanks before it is looked for without them.
    const qsizetype before = text.size();
    if (!capitalises_ || capitalises_()) {
      text = typedName(text);
    } else {
      while (!text.isEmpty() && text[0].isSpace()) text.remove(0, 1);
    }
    // The cursor moves back by as many characters as were removed: two blanks before a pasted name
    // shift it from 5 to 3. It never falls below 0.
    position = std::max(0, position - int(before - text.size()));
    return Acceptable;
  }

 private:
  std::function<bool()> capitalises_;
};

}  // namespace

TextBox* searchInput(const QString& name, std::function<bool()> capitalises) {
  TextBox* box = ui::textInput(name, 68);
  box->setValidator(new Capitalised(box, std::move(capitalises)));
  return box;
}

}  // namespace customers
