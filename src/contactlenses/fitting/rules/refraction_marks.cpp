/*
 * Looks up one refraction by its trimmed number and reduces its row to three yes-or-no marks, so
 * that a caller need not know the columns behind them.
 */
#include "contactlenses/fitting/rules/refraction_marks.h"

#include "core/text.h"
#include "data/tables/optics/prtrefday.h"

namespace contactlenses {

using R = Prtrefday;

RefractionMarks refractionMarks(const Session& session, const QString& refday_nr) {
  const auto refraction = session.find<R>(R::refday_nr == refday_nr.trimmed());
  // A blank number gives no marks even if the lookup found a row; the dereference below relies on
  // this check.
  if (refday_nr.trimmed().isEmpty() || !refraction) return {};
  const Row<R>& entry = *refraction;
  const auto findings = {R::r_perrla, R::r_cover, R::r_farb,   R::r_amsler, R::r_mot,   R::r_voab,
                         R::r_brmed,  R::r_hohau, R::r_kammer, R::l_perrla, R::l_cover, R::l_farb,
                         R::l_amsler, R::l_mot,   R::l_voab,   R::l_brmed,  R::l_hohau, R::l_kammer};
  return {.angleVision = entry[R::prisdez] > 0,
          .pressure = !isBlank(entry[R::druckmess]),
          .findings = std::ranges::any_of(findings, [&](const auto& field) { return !isBlank(entry[field]); })};
}

}  // namespace contactlenses
