#include "customers/search/windows/search_input.h"

#include <QValidator>

#include "frame/ui.h"

namespace customers {
namespace {

class Capitalised : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& text, int&) const override {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return Acceptable;
  }
};

}  // namespace

TextBox* searchInput(const QString& name) {
  TextBox* box = ui::textInput(name, 68);
  box->setValidator(new Capitalised(box));
  return box;
}

}  // namespace customers
