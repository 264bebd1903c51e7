/*
 * Converts a prism between its horizontal and vertical components and the single resulting amount
 * with an angle, and fills in bases while the user types. completed chooses the direction:
 * resolved works from components, reszupris from the result. presetBases and setbasis change bases
 * only, so the angle is out of date until resolved runs again.
 */
#include "optics/refraction/rules/prisms.h"

#include <QtMath>

#include "core/numbers.h"
#include "core/text.h"

namespace optics {
namespace {

bool isOut(const EyePrism& prism) { return prism.horizontalBase.startsWith(baseOut); }
bool isUp(const EyePrism& prism) { return prism.verticalBase.startsWith(baseUp); }
QString oppositeVerticalBase(const EyePrism& prism) { return isUp(prism) ? baseDown : baseUp; }

void fillEmpty(QString& base, const QString& preset) {
  if (base.isEmpty()) base = preset;
}

void dropUnusedBases(EyePrism& prism) {
  if (!prism.hasComponents()) prism.horizontalBase = prism.verticalBase = QString();
}

}  // namespace

// For the right eye, 3 in and 4 up give theta 53.13, the result 5.00 and the angle 53. With the
// base down the angle is 360 - 53.13, rounded to 307; for the left eye, in and up give 180 -
// 53.13, rounded to 127.
EyePrism resolved(EyePrism prism, Side side) {
  const Decimal h = prism.horizontal.abs();
  const Decimal v = prism.vertical.abs();
  // Stored prisms rest on the angle being rounded before the amount is derived from it.
  const Decimal theta = Decimal::fromDouble(qRadiansToDegrees(std::atan2(v.toDouble(), h.toDouble())), 2);
  // A zero theta would divide by sin 0. With no horizontal part, or a vertical one too small to
  // tilt the angle, the sum serves as the result.
  prism.resulting = h.isZero() || theta.isZero()
                        ? (h + v).rounded()
                        : Decimal::fromDouble(v.toDouble() / std::sin(qDegreesToRadians(theta.toDouble())), 2);

  const bool towardsZero = isOut(prism) == (side == Side::Left);
  Decimal angle = towardsZero ? theta : 180 - theta;
  // Zero is left alone, as a purely horizontal prism without a vertical base would otherwise get
  // 360.
  if (!isUp(prism) && !angle.isZero()) angle = 360 - angle;
  prism.angle = prism.resulting.isZero() ? 0 : angle.rounded(0).toInt();
  return prism;
}

// For the right eye, 5.00 at 307° gives 3.01 in and 3.99 down: the whole-degree angle means that a
// round trip need not restore the exact components.
EyePrism reszupris(EyePrism prism, Side side) {
  const double radians = qDegreesToRadians(double(prism.angle));
  // Rounded in two steps, so that an exact half such as 0.25 × sin 30° does not depend on the last binary digit.
  const auto share = [&](double factor) {
    return Decimal::fromDouble(prism.resulting.toDouble() * factor).abs().rounded();
  };
  prism.horizontal = share(std::cos(radians));
  prism.vertical = share(std::sin(radians));
  if (prism.angle < 0 || prism.angle > 360) return prism;
  const bool towardsZero = prism.angle <= 90 || prism.angle > 270;
  prism.horizontalBase = towardsZero == (side == Side::Right) ? baseIn : baseOut;
  prism.verticalBase = prism.angle <= 180 ? baseUp : baseDown;
  return prism;
}

EyePrism completed(const EyePrism& prism, Side side) {
  // Components win where both forms are present; the result is used only when both components are
  // zero.
  return !prism.hasComponents() && !prism.resulting.isZero() ? reszupris(prism, side) : resolved(prism, side);
}

EyePrism withUsualBases(EyePrism prism) {
  fillEmpty(prism.horizontalBase, baseIn);
  fillEmpty(prism.verticalBase, baseUp);
  // Comes after the filling, so that an eye without amounts ends with no bases.
  dropUnusedBases(prism);
  return prism;
}

void presetBases(Prisms& prisms, Side side, Component entered) {
  EyePrism& eye = prisms[side];
  if (!eye.amount(entered).isZero()) {
    fillEmpty(eye.horizontalBase, side == Side::Right ? baseIn : prisms.right.horizontalBase);
    if (entered == Component::Vertical && side == Side::Right) fillEmpty(eye.verticalBase, baseUp);
    // Overwrites a base already there, unlike the horizontal one. If the right eye has no vertical
    // base, it counts as down and the left gets up.
    if (entered == Component::Vertical && side == Side::Left) eye.verticalBase = oppositeVerticalBase(prisms.right);
  }
  // Zeroing the horizontal amount alone leaves the bases in place; they are dropped when the
  // vertical one is entered and both are zero.
  if (entered == Component::Vertical) dropUnusedBases(eye);
}

void setbasis(Prisms& prisms, Side side, Component chosen) {
  const EyePrism& eye = prisms[side];
  if (eye.amount(chosen).isZero()) return;
  if (chosen == Component::Horizontal) {
    prisms[otherSide(side)].horizontalBase = eye.horizontalBase;
  } else {
    prisms[otherSide(side)].verticalBase = oppositeVerticalBase(eye);
  }
}

QString componentsText(const EyePrism& prism) {
  const auto part = [](Decimal amount, const char* base) { return amount.isZero() ? "" : formatNumber(amount) + base; };
  return joinFilled({part(prism.horizontal, isOut(prism) ? " außen" : " innen"),
                     part(prism.vertical, isUp(prism) ? " oben" : " unten")},
                    ", ");
}

}  // namespace optics
