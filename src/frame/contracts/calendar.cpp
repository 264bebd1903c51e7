/*
 * Hands out work plan pages through one registered maker function; registering another replaces
 * it.
 */
#include "frame/contracts/calendar.h"

namespace {

// Being a function-local static, the maker is constructed on first use, even during static
// initialization.
std::function<WorkPlanPage*(Session&, WorkPlanPageHost&)>& pageMaker() {
  static std::function<WorkPlanPage*(Session&, WorkPlanPageHost&)> make;
  return make;
}

}  // namespace

WorkPlanPage* makeWorkPlanPage(Session& session, WorkPlanPageHost& host) {
  return pageMaker() ? pageMaker()(session, host) : nullptr;
}

bool provideWorkPlanPage(std::function<WorkPlanPage*(Session&, WorkPlanPageHost&)> make) {
  pageMaker() = std::move(make);
  return true;
}
