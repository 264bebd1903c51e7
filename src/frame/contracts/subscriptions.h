#pragma once

#include <QDate>
#include <functional>

#include "data/session.h"
#include "frame/contracts/orders.h"
#include "frame/window_name.h"

namespace windows {

/// The co-payment insurance of an order.
inline constexpr WindowName<CustomerOrder> szk{"szk"};
/// Lists the customer's co-payment insurances. Answers true when `szk` is not to follow.
inline constexpr WindowName<CustomerOrder, bool> szkaufstellung{"szkaufstellung"};
/// What some firms have in place of the insurance.
inline constexpr WindowName<CustomerOrder> abgabeinfo{"abgabeinfo"};
/// The flat-rate calculator.
inline constexpr WindowName<CustomerOrder> flaterate{"flaterate"};
/// The subscription of an order, and the older window for it.
inline constexpr WindowName<CustomerOrder> aboapi{"aboapi"};
inline constexpr WindowName<CustomerOrder> abo{"abo"};

struct PackageArguments {
  /// The package to show first; 0 for the customer's first.
  qint64 abo_nr = 0;
  qint64 kd_nr = 0;
  /// The order that the packages were made from.
  qint64 lf_nr = 0;
  /// The order kind of a package made here: 1 spectacles, 2 contact lenses, 3 hearing aids.
  int nart = 2;
  /// The window keeps mailing concepts in place of service packages.
  bool konzept = false;
  /// The name of the window that opens it; the package overview lets the positions be edited in place.
  QString caller = {};
};
/// The customer's service packages, one page each, with their positions, debits and side panels.
inline constexpr WindowName<PackageArguments> abogoodsql{"abogoodsql"};

struct PackagePanelArguments {
  /// The subscription window's session, whose package the panel works on; none for a session of its own.
  Session* session = nullptr;
  /// 1 options and state, 2 contact data, 3 delivery mode, 4 payment data, 5 lens values.
  int panel = 2;
  qint64 abo_nr = 0;
  bool konzept = false;
  /// Runs the handler of the subscription window's main panel control of that name, with the value the panel chose.
  std::function<void(const QString& control, const Value& value)> mainPanel = {};
};
/// A side panel of a package, modal.
inline constexpr WindowName<PackagePanelArguments> containershow{"containershow"};

/// The packages of a contact-lens order, with the data block that makes and updates them.
inline constexpr WindowName<CustomerOrder> WQAVOSYSTEM{"WQAVOSYSTEM"};

/// What a financing comparison hands over.
struct FinancingChoice {
  int slot = 0;
  int rhythm = 0;
  QString rhythmText;
  Decimal fee, controls, deposit, insurer, discount, fourthDeduction, end;
  int rates = 1;
  /// The financed groups with their amounts.
  std::vector<std::pair<QString, Decimal>> groups;
};
struct FinancingArguments {
  CustomerOrder order;
  /// 1 to 4; 0 when all slots are taken.
  int slot = 0;
  std::function<void(const FinancingChoice&)> handOver = {};
};
/// A rate plan for an order, modeless, so that several can be compared.
inline constexpr WindowName<FinancingArguments> brillenabo{"brillenabo"};

/// A mailing concept as the concept dialog hands it over.
struct ConceptChoice {
  struct Step {
    QString letter;
    QDate date;
    Decimal code;
    QString report;
  };
  std::vector<Step> steps;
  bool telma = false, loop = false;
  QString telmaText, description;
  /// The place of the chosen concept in the list, from 1; 0 for none.
  int position = 0;
};
/// Chooses a preset concept of a kind and lets its steps be changed.
inline constexpr WindowName<int, ConceptChoice> mailkonzept{"mailkonzept"};

}  // namespace windows
