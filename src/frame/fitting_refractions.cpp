/*
 * Holds one factory in a function-local static, constructed on first use, so it can be registered
 * during static initialisation.
 */
#include "frame/fitting_refractions.h"

namespace {

FittingRefractionsMaker& maker() {
  static FittingRefractionsMaker provided;
  return provided;
}

}  // namespace

bool provideFittingRefractions(FittingRefractionsMaker made) {
  maker() = std::move(made);
  return true;
}

std::unique_ptr<FittingRefractions> makeFittingRefractions(Session& session) {
  return maker() ? maker()(session) : nullptr;
}
