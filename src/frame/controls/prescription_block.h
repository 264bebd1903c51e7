#pragma once

#include "frame/ui.h"

/// The panel `contbestbrille`, which shows the powers of a pair of spectacles.
class PrescriptionBlock : public Chained<PrescriptionBlock, QWidget> {
 public:
  struct Eye {
    Decimal sph;
    Decimal cyl;
    qint64 ax = 0;
    Decimal add;
  };

  PrescriptionBlock();

  void setEyes(const Eye& right, const Eye& left);

 private:
  struct Boxes {
    explicit Boxes(const QString& side);
    void show(const Eye& eye) const;

    TextBox* sph;
    TextBox* cyl;
    TextBox* ax;
    TextBox* add;
  };

  Boxes right_{"r"};
  Boxes left_{"l"};
};
