#include "launcher/shell/windows/context.h"

#include "core/settings.h"
#include "data/procedures/branches.h"
#include "frame/access/access.h"

namespace launcher {
namespace {

void adoptBranch(const Session& session) {
  loadBranchSettings(session);
  weekRule() = {oSettings.onFirstWeek, oSettings.onFirstDayofWeek};
  setTheme(branchColours(oSettings.ShopNumber));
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
  if (view == View::Orders && view_ != view && !granted("activ")) return;
  view_ = view;
  if (std::exchange(customer_, 0) != 0) customerChanged.announce();
  viewChosen.announce();
  window_.RefreshForm();
}

void Context::showCustomer(qint64 kd_nr) {
  view_ = View::Menu;
  if (std::exchange(customer_, kd_nr) != kd_nr) customerChanged.announce();
  window_.RefreshForm();
}

}  // namespace launcher
