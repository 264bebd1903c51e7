/*
 * Builds the parts that give the start pages a common look: a painted tile with a picture, a
 * heading label and a card that fills the page.
 */
#include "launcher/dashboards/windows/start_page.h"

#include "launcher/shell/windows/info_panels.h"

namespace launcher {
namespace {

class Emblem : public QWidget {
 public:
  explicit Emblem(QString icon) : icon_(std::move(icon)) { setFixedSize(42, 42); }

 private:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintBranchColours(painter, rect(), 9);
    // Ten pixels off each side of the 42-pixel tile leave a square of 22 pixels for the picture.
    icon(icon_, Qt::white).paint(&painter, rect().adjusted(10, 10, -10, -10));
  }

  QString icon_;
};

}  // namespace

QWidget* pageEmblem(const QString& icon) { return new Emblem(icon); }

Label* pageHeading(const QString& name) {
  Label* heading = ui::label({}, Label::Look::Heading)->named(name);
  heading->setStyleSheet("font-size: 13pt");
  return heading;
}

void fillPage(QWidget* page, ui::Item content) {
  QWidget* card = ui::group({}, content);
  card->layout()->setContentsMargins(14, 12, 14, 12);
  ui::fill(page, card);
}

}  // namespace launcher
