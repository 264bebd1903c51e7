/*
 * Keeps the registered panels sorted by rank and makes the widgets for each place of the desktop
 * window from them; it also sets up the i.Com link if the settings call for it.
 */
#include "desktop/shell/windows/desktop.h"

#include "core/settings.h"

namespace desktop {
namespace {

// Created on first use, so panels can register during static initialisation, whichever file comes
// first.
std::vector<Panel>& panels() {
  static std::vector<Panel> registered;
  return registered;
}

}  // namespace

IcomLink::IcomLink() {
  if (!suppliers::isIcomSystem(oSettings.KombiSystem)) return;
  iCom = std::make_unique<suppliers::IcomFunctions>();
  oXMLCom = std::make_unique<suppliers::XmlFunctions>();
}

bool registerPanel(Panel panel) {
  // A panel of equal rank goes behind those already there.
  panels().insert(std::ranges::upper_bound(panels(), panel.rank, {}, &Panel::rank), std::move(panel));
  return true;
}

QWidget* makePanels(Place place, Desktop& desk) {
  const bool fillsPlace = place == Place::Customer || place == Place::OrderPanel || place == Place::Overview;
  std::vector<ui::Item> items;
  for (const Panel& panel : panels()) {
    QWidget* widget = panel.place == place ? panel.make(desk) : nullptr;
    // In a place to be filled, only the first widget made takes the spare width; a null one is
    // skipped and does not count as first.
    if (widget) items.push_back(fillsPlace && items.empty() ? ui::grow(widget) : widget);
  }
  if (place == Place::ButtonBar) items.push_back(ui::stretch());
  return ui::row(items, 4);
}

}  // namespace desktop
