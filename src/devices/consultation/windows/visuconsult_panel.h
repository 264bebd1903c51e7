#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "core/decimal.h"
#include "data/tables/orders/side.h"

class Button;
class TextBox;

namespace devices {

struct ConsultRefraction {
  Decimal sph, cyl, ax, add;
};
struct ConsultCornea {
  Decimal steep, steepAxis, flat, flatAxis;
};
/// What the panel shows, each per eye by `Side`, as the user may have corrected it.
struct ConsultValues {
  std::array<ConsultRefraction, 2> first, second;
  std::array<ConsultCornea, 2> cornea;
  /// The pupillary distances.
  std::array<Decimal, 2> perEye;
  std::array<Decimal, 2> acuity;
  QString note;
};

/// `contvisuconsult`: a consultation's refractions, keratometry, PDs and acuities in boxes that the user may correct,
/// with the buttons that store them. Its host says what each button stores.
class VisuconsultPanel : public QWidget {
 public:
  enum class Store { FirstRefraction, Order, SecondRefraction, Keratometer };

  explicit VisuconsultPanel(std::function<void(Store)> store);

  void setValues(const ConsultValues& values);
  ConsultValues values() const;

 private:
  struct RefractionBoxes {
    std::array<std::array<TextBox*, 4>, 2> eyes;
  };
  QWidget* refractionTable(const QString& block, RefractionBoxes& boxes);
  QWidget* corneaTable();
  Button* storeButton(const QString& name, const QString& caption, Store what);

  std::function<void(Store)> store_;
  RefractionBoxes first_, second_;
  std::array<std::array<TextBox*, 4>, 2> cornea_;
  std::array<TextBox*, 2> perEye_, acuity_;
  TextBox* note_;
};

}  // namespace devices
