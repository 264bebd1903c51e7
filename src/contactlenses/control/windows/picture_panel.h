#pragma once

#include <QWidget>

#include "data/session.h"
#include "data/tables/contactlenses/prtkontrl.h"
#include "data/tables/contactlenses/prtpic.h"
#include "data/tables/orders/side.h"

class QLabel;
class QTimer;

namespace contactlenses {

/// The pictures of one eye of a control, one at a time with a counter, with the paint program and the camera.
class PicturePanel : public QWidget {
 public:
  PicturePanel(Session& session, const Cursor<Prtkontrl>& control, Side side);

  /// Reads the eye's pictures again and shows the last one.
  void reload();
  /// Looks whether the camera program has left pictures, and takes them.
  void pollCamera();

 private:
  void show(int number);
  void edit();
  void draw();
  void remove();
  void callCamera();
  void paint(const QString& path);

  Session& session_;
  const Cursor<Prtkontrl> control_;
  Side side_;
  Rows<Prtpic> pictures_;
  int shown_ = 0;  // from 1; 0 for none
  QLabel* picture_ = nullptr;
  QTimer* camera_ = nullptr;
};

}  // namespace contactlenses
