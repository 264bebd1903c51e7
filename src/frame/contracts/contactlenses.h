#pragma once

#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct ContactLensOrderArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};
/// Chooses the lenses of a contact-lens order from the catalogue and writes them into it.
inline constexpr WindowName<ContactLensOrderArguments> linsenew2{"linsenew2"};
/// Orders the lenses of an order again.
inline constexpr WindowName<ContactLensOrderArguments> clnachorder{"clnachorder"};
/// The customer's records of care and cleaning.
inline constexpr WindowName<ContactLensOrderArguments> prtpflege{"prtpflege"};

/// Modal: the customer's fittings, controls and repurchases. The caller holds the lock on them.
inline constexpr WindowName<CustomerOrder> prtanpas{"prtanpas"};

struct LensDataArguments {
  /// A contact-lens order, or else a session of a fitting.
  qint64 lf_nr = 0;
  QString anpday_nr = {};
};
/// Edits all parameters of the two lenses.
inline constexpr WindowName<LensDataArguments> clerweitert{"clerweitert"};

struct ControlArguments {
  enum class Kind { FollowUp = 2, WithRepurchase = 3 };
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// Empty for a new control of that kind.
  QString cont_nr = {};
  Kind conach = Kind::FollowUp;
};
/// A control examination of contact lenses.
inline constexpr WindowName<ControlArguments> prtkontrl{"prtkontrl"};

struct RepurchaseArguments {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// 0 for a new one.
  qint64 kauf_nr = 0;
};
/// Enters or changes a repurchase of a contact-lens order's lenses.
inline constexpr WindowName<RepurchaseArguments> prtnachknew{"prtnachknew"};
/// All repurchases of a customer.
inline constexpr WindowName<ContactLensOrderArguments> nachkusicht{"nachkusicht"};

}  // namespace windows
