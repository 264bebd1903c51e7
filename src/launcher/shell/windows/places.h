#pragma once

#include "launcher/shell/windows/context.h"

// How panels and operations plug into the main window from their own files; see docs/main-window.md.

namespace launcher {

enum class Place {
  /// In place of the pages, for every view but View::Menu.
  StartPanel,
  /// The strip at the bottom.
  Appointments,
  /// On the preview page: a line below the greeting, and what replaces the page while a customer is chosen.
  Saying,
  CustomerOrders,
  /// The pages after "Vorschau".
  OrdersPage,
  AdministrationPage,
  AccountingPage,
  SettingsPage,
  InfoPage,
  SubscriptionsPage,
};

using PanelMaker = std::function<QWidget*(Context&)>;
bool registerPanel(Place place, PanelMaker make);
/// The room for a place's panel, which is built when the room is first shown.
QWidget* roomFor(Place place, Context& context);

using Operation = std::function<void(Context&)>;
bool registerOperation(const QString& name, Operation operation);
/// Runs the operation that a text from data names, "tsinfo" or "Thisform.tsinfo()"; false when there is none.
bool runOperation(const QString& call, Context& context);

}  // namespace launcher

/// `REGISTER_PANEL(InfoPage, Place::InfoPage);` at the end of the file of a widget that is made from a `Context&`.
#define REGISTER_PANEL(Panel, place)                                \
  [[maybe_unused]] static const bool ZELTO_JOIN(placed, __LINE__) = \
      ::launcher::registerPanel(place, [](::launcher::Context& context) -> QWidget* { return new Panel(context); })

/// Offers a function of the `Context&` to menu entries of type "M" and to the link pictures.
#define REGISTER_OPERATION(name, ...) \
  [[maybe_unused]] static const bool ZELTO_JOIN(offered, __LINE__) = ::launcher::registerOperation(name, __VA_ARGS__)
