/*
 * Keeps the branch, view and customer that the main window's panels share, and announces changes
 * to them. State is set before an event goes out, so listeners read the new values.
 */
#include "launcher/shell/windows/context.h"

#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/access/access.h"

namespace launcher {
namespace {

void adoptBranch(const Session& session) {
  // The week rule is read from the settings, so these have to be loaded first.
  loadBranchSettings(session);
  weekRule() = {oSettings.onFirstWeek, oSettings.onFirstDayofWeek};
  setTheme(branchColours(oSettings.ShopNumber));
}

/// Asks the right of a list of the start panel, whichever button, or return from the search, leads to it.
bool mayShow(View view) {
  switch (view) {
    case View::Orders: return granted("activ");
    case View::OpenInvoices: return granted("rechsicht");
    default: return true;
  }
}

}  // namespace

Context::Context(Form& window) : window_(window), homeBranch_(oSettings.ShopNumber) { adoptBranch(session()); }

QString Context::homeBranchName() const { return branchShortName(session(), homeBranch_); }

void Context::menuextras(int branch) {
  oSettings.ShopNumber = branch;
  oSettings.ReadFromIni();
  adoptBranch(session());
  branchChanged.announce();
}

void Context::setsize(View view) {
  // A refused view leaves everything as it was. Pressing the shown view again asks no right.
  if (view_ != view && !mayShow(view)) return;
  view_ = view;
  if (std::exchange(customer_, 0) != 0) customerChanged.announce();
  viewChosen.announce();
  window_.RefreshForm();
}

void Context::showCustomer(qint64 kd_nr) {
  view_ = View::Menu;
  // Showing the same customer again announces nothing, which keeps the list's row changes from
  // going round in circles.
  if (std::exchange(customer_, kd_nr) != kd_nr) customerChanged.announce();
  window_.RefreshForm();
}

}  // namespace launcher
