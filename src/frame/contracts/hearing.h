#pragma once

#include "core/decimal.h"
#include "data/tables/orders/side.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct EarMouldViewArguments {
  /// The key of a row of `otofax`.
  qint64 recid = 0;
};
/// Shows an ear-mould order.
inline constexpr WindowName<EarMouldViewArguments> otoview{"otoview"};

struct EarMouldOrderArguments {
  /// The hearing-aid order.
  qint64 lf_nr = 0;
  /// The side of a new ear-mould order.
  Side side = Side::Right;
  /// The ear-mould order to change; 0 for a new one.
  qint64 recid = 0;
  /// Lists all of the customer's ear-mould orders.
  bool ofCustomer = false;
};
/// Orders ear moulds from the laboratory.
inline constexpr WindowName<EarMouldOrderArguments> otoplastik{"otoplastik"};

struct FittingReport {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The order was in edit mode.
  bool edit = false;
  /// What the customer pays for the order.
  Decimal amount = {};
};
/// The fitting report: its four editions for Austria and Italy, and that of the other countries.
inline constexpr WindowName<FittingReport> anpashg{"anpashg"};
inline constexpr WindowName<FittingReport> anpashg01{"anpashg01"};
inline constexpr WindowName<FittingReport> anpashg02{"anpashg02"};
inline constexpr WindowName<FittingReport> anpashg03{"anpashg03"};
inline constexpr WindowName<FittingReport> anpashgd{"anpashgd"};

struct DoctorLetter {
  enum class Time { BeforeFitting = 1, AfterFitting = 2 };

  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  bool edit = false;
  Time time = Time::BeforeFitting;
};
inline constexpr WindowName<DoctorLetter> arztbrief{"arztbrief"};

/// Hands the customer to the audiometry program ZIZO.
inline constexpr WindowName<CustomerOrder> zizo40show{"zizo40show"};

}  // namespace windows
