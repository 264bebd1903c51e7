#include "customers/search/windows/search_input.h"

#include <QValidator>

#include "frame/ui.h"

namespace customers {
namespace {

class Capitalised : public QValidator {
 public:
  Capitalised(QObject* parent, std::function<bool()> capitalises)
      : QValidator(parent), capitalises_(std::move(capitalises)) {}
  State validate(QString& text, int&) const override {
    if (!text.isEmpty() && (!capitalises_ || capitalises_())) text[0] = text[0].toUpper();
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
