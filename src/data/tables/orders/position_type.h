#pragma once

#include <QString>

/// What a position of the account books. `konto.pos_typ` stores the number as a text of at least two digits.
enum class PositionType {
  None = 0,
  Frame1 = 1,
  RightLens1,
  LeftLens1,
  Frame2,
  RightLens2,
  LeftLens2,
  RightContactLens,
  LeftContactLens,
  RightHearingAid,
  LeftHearingAid,
  RightEarMould,
  LeftEarMould,
  Service = 14,
  Work,
  TradeGoods,
  Other,
  InsurerShare,
  Deductible,
  Discount,
  Deposit,
  Balancing = 150,
};

inline QString positionCode(PositionType type) { return QString::number(int(type)).rightJustified(2, '0'); }
inline PositionType positionTypeOf(const QString& code) { return PositionType(code.trimmed().toInt()); }
