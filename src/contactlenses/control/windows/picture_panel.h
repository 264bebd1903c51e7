#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtpic.h"
#include "data/tables/orders/side.h"

#include <memory>

class QLabel;
class QTimer;
class StartedProgram;
class TextBox;

namespace contactlenses {

/// What a picture panel lists, and what a double click on the picture does.
struct PictureOptions {
  /// All the customer's pictures of the eye, whatever the shop's setting says.
  bool byCustomer = false;
  /// A double click opens the picture in the paint program instead of enlarging it.
  bool paintOnDoubleClick = false;
};

/// The pictures of one eye of a control, one at a time with a counter, with the paint program and the camera.
class PicturePanel : public QWidget {
 public:
  PicturePanel(Session& session, const Cursor<Prtkontrl>& control, Side side, PictureOptions options = {});
  ~PicturePanel() override;

  /// The measuring line over the picture on or off; its scale in pixels per millimetre.
  void setMeasuring(bool shown, double scale);
  /// Where the picture is shown, for what is laid over it.
  QWidget* picture() const;
  /// Reads the eye's pictures again and shows the last one.
  void reload();
  /// Looks whether the camera program has left pictures, and takes them.
  void pollCamera();
  /// Looks whether the camera program started with a target file still runs; once it has ended, keeps or drops the
  /// picture that it was to make.
  void watchCamera();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show(int number);
  void edit();
  void draw();
  void remove();
  void callCamera();
  void startCamera();
  bool cameraRuns() const;
  void cameraEnded();
  void paint(const QString& path);

  Session& session_;
  const Cursor<Prtkontrl> control_;
  Side side_;
  PictureOptions options_;
  Rows<Prtpic> pictures_;
  int shown_ = 0;  // from 1; 0 for none
  QLabel* picture_ = nullptr;
  QLabel* placeholder_ = nullptr;
  class MeasuringLine* line_ = nullptr;
  TextBox* measureLength_ = nullptr;
  TextBox* factor_ = nullptr;
  TextBox* text_ = nullptr;
  QTimer* camera_ = nullptr;
  // The camera program started with a target file, the picture record reserved for it and its status window.
  std::unique_ptr<StartedProgram> started_;
  Row<Prtpic> expected_;
  bool awaiting_ = false;
  QWidget* status_ = nullptr;
  bool savePicture_ = false;  // ask for the picture's text once the camera program has ended
};

}  // namespace contactlenses
