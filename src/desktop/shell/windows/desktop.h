#pragma once

#include "desktop/shell/windows/editing.h"
#include "desktop/shell/windows/navigation.h"
#include "desktop/shell/windows/order_tabs.h"
#include "desktop/shell/windows/privacy_screen.h"
#include "desktop/shell/windows/record_commands.h"
#include "desktop/shell/windows/window_opener.h"
#include "suppliers/icom/rules/icom_functions.h"
#include "suppliers/icom/rules/xml_functions.h"

namespace desktop {

/// The link to i.Com and its XML reader and writer, made when the combined system is i.Com (`KombiSystem` "ICOM...");
/// without it both are null. The measuring systems' import and the i.Com start use them.
struct IcomLink {
  IcomLink();
  std::unique_ptr<suppliers::IcomFunctions> iCom;
  std::unique_ptr<suppliers::XmlFunctions> oXMLCom;
};

/// What a panel of the desktop works with: the shared state and the shell's services. See docs/desktop.md.
class Desktop : public State {
 public:
  explicit Desktop(Form& window) : State(window) {}

  Editing editing{*this};
  OrderTabs tabs{*this};
  Navigation navigation{*this};
  WindowOpener opener{*this};
  RecordCommands records{*this};
  PrivacyScreen privacy{*this};
  IcomLink icom;
};

/// The places of the desktop window that are filled by panels; docs/desktop.md gives their sizes.
enum class Place {
  CommandBar,  // its right end
  Customer,  // covered by the privacy screen
  ButtonBar,
  OrderButtons,  // to the right of the order tabs; standard view only
  OrderPanel,  // standard view only
  Overview,  // in place of tabs, order buttons and order panel
  StatusLine  // to the right of the branch's address
};

struct Panel {
  Place place;
  /// The panels of a place stand side by side, the lowest rank at the left.
  int rank;
  /// Called before the first customer is shown. Null for a part that only listens, with `desk.window` as the owner.
  std::function<QWidget*(Desktop& desk)> make;
};

bool registerPanel(Panel panel);
/// Makes the panels of a place, in a row.
QWidget* makePanels(Place place, Desktop& desk);
/// The open desktop, for the desktop's own windows and for tests; else null.
Desktop* openDesktop();

/// At the end of a panel's file: `DESKTOP_PANEL(Place::Customer, 0, [](Desktop& desk) { return new Panel(desk); });`
#define DESKTOP_PANEL(...) \
  [[maybe_unused]] static const bool ZELTO_JOIN(placed, __LINE__) = ::desktop::registerPanel({__VA_ARGS__})

}  // namespace desktop
