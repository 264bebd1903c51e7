#pragma once

#include "core/decimal.h"
#include "data/session.h"
#include "data/tables/orders/side.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

struct HearingAidChoice {
  /// Who asks: the order is filled in the window itself, the others get the chosen number back.
  enum class Caller { Order, EarMouldOrder, OrderDesk, Invoice, DeviceEntry, StockDesk };
  enum class Kind { HearingAids = 1, EarMoulds = 2, StockDevices = 3 };

  Caller caller = Caller::Order;
  /// For the ear-mould order StockDevices stands for its ear moulds.
  Kind kind = Kind::HearingAids;
  /// The hearing-aid order, or 0.
  qint64 lf_nr = 0;
  qint64 kd_nr = 0;
};
/// Picks hearing aids and ear moulds from the stock and the catalogues. In the order the window stores the order's
/// sides itself; a chooser answers the number of the chosen row, 0 when none was chosen.
inline constexpr WindowName<HearingAidChoice, qint64> hoer{"hoer"};

struct EarMouldViewArguments {
  /// The key of a row of `otofax`.
  qint64 recid = 0;
};
/// Shows an ear-mould order.
inline constexpr WindowName<EarMouldViewArguments> otoview{"otoview"};

struct EarMouldOrderArguments {
  /// The hearing-aid order whose ear moulds are ordered.
  qint64 lf_nr = 0;
  /// The ear-mould order to show first; 0 for the order's first.
  qint64 recid = 0;
};
/// Orders ear moulds from the laboratory.
inline constexpr WindowName<EarMouldOrderArguments> otoplastik{"otoplastik"};

struct DeviceHistoryArguments {
  /// The devices of the order, right and left, or the one device to follow.
  QString hgr_nr = {};
  QString hgl_nr = {};
  /// Opened for the customer's order, which the window then knows.
  bool fromOrder = false;
  bool earMoulds = false;
  /// The repair tickets of the customer in place of the history.
  bool repairs = false;
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};
/// The history of a customer's devices and ear moulds, or of one device across all customers.
inline constexpr WindowName<DeviceHistoryArguments> hghistoplus{"hghistoplus"};

struct NumberChangeArguments {
  QString hg_nr;
  /// "re" or "li".
  QString seite;
};
/// Gives a device another serial number.
inline constexpr WindowName<NumberChangeArguments> hgnumchange{"hgnumchange"};

struct FittingReport {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  /// The order was in edit mode.
  bool edit = false;
  /// What the customer pays for the order.
  Decimal amount = {};
  /// The desktop's session. The report joins it while the order is edited or not yet stored, so that the desktop's
  /// save stores the report and its undo takes it back.
  Session* desktop = nullptr;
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

struct ZizoInfo {
  /// Name, first name, title and birth date of the customer whom ZIZO runs for.
  QString customer;
  qint64 kd_nr = 0;
  /// False when it reports a start that failed.
  bool first = true;
};
/// Tells how a ZIZO session starts and ends; modeless, beside the desktop.
inline constexpr WindowName<ZizoInfo> zizoinfo4{"zizoinfo4"};

struct ZizoStatus {
  QString text;
  QString text2;
};
/// Shows two texts about work with ZIZO, and nothing more.
inline constexpr WindowName<ZizoStatus> wStatusZizo{"wStatusZizo"};

}  // namespace windows
