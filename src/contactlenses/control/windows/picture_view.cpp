/*
 * Shows one picture file in a modal window and fits it to the window at each resize. The file is
 * read once, on opening, and every scaling starts from that image, so repeated resizing does not
 * add up losses.
 */
#include <QImage>
#include <QLabel>
#include <QResizeEvent>

#include "core/messages.h"
#include "core/paths.h"
#include "frame/contracts/contactlenses.h"
#include "frame/form.h"

namespace contactlenses {
namespace {

/// A picture of a control's eye as large as the window allows, in its proportions.
class PictureView : public Form {
 public:
  explicit PictureView(const windows::PictureArguments& arguments)
      : Form({.name = "PictureFormView", .caption = "Bild", .size = {900, 680}, .modal = true}),
        image_(resolvePath(arguments.file)),
        file_(arguments.file),
        shown_(new QLabel) {
    shown_->setObjectName("imgPicture");
    shown_->setAlignment(Qt::AlignCenter);
    // An explicit minimum replaces the one QLabel derives from its pixmap, which would keep the
    // window from being made smaller again.
    shown_->setMinimumSize(320, 240);
    setContent(shown_);
    setbuttons({{Cmd::Close, "schließen"}});
  }

 private:
  bool Init() override {
    if (image_.isNull()) shown_->setText(QString(FILENOTEXIST_LOC) + " " + resolvePath(file_));
    // The headline takes what follows the last backslash: "a\b\c.jpg" gives "c.jpg".
    contsteuerbutton().setHeadline("Bild: " + file_.section('\\', -1));
    return true;
  }

  void resizeEvent(QResizeEvent* event) override {
    Form::resizeEvent(event);
    if (!image_.isNull()) {
      shown_->setPixmap(
          QPixmap::fromImage(image_.scaled(shown_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
  }

  QImage image_;
  QString file_;
  QLabel* shown_;
};

}  // namespace
}  // namespace contactlenses

REGISTER_WINDOW(contactlenses::PictureView, windows::PictureFormView);
