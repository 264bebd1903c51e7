#include "data/procedures/owed_steps.h"

#include "data/database.h"
#include "data/outbox/outbox.h"
#include "data/tables/money/owed_steps.h"

namespace {

/// The number of a step done, whose row is only removed.
constexpr qint64 doneStep = 0;

std::vector<OlderStep>& enrolled() {
  static std::vector<OlderStep> steps;
  return steps;
}

/// Takes each row over in one transaction, begun as it was, as the workstation, branch and register that it names.
void carryOverOwedSteps(Session& session) {
  using Older = OwedSteps;
  if (!session.database().hasTable("owed_steps")) return;
  std::vector<qint64> numbers{doneStep};
  for (const OlderStep& step : enrolled()) numbers.push_back(step.step);
  const Condition known = Older::step.in(numbers);
  if (!session.rows<Older>(known).exists()) return;
  Transaction transaction{session};
  transaction.names("Aufträge früherer Versionen (übernommen)");
  for (const Row<Older>& row : session.rows<Older>(known).all()) {
    // Held and removed first, so that of two workstations that open the shop at once only one takes each row over.
    const std::optional<Row<Older>> held = session.hold<Older>(row.recno());
    if (!held) continue;
    session.remove(*held);
    const auto step = std::ranges::find(enrolled(), row[Older::step], &OlderStep::step);
    if (step == enrolled().end()) continue;  // done
    outbox::takeOver(session, step->kind, row[Older::subject], row[Older::kabuchnr],
                     {.stored = row[Older::stored],
                      .workstation = row[Older::compname],
                      .filiale = row[Older::filiale],
                      .kassa_nr = row[Older::kassa_nr],
                      .begunBy = row[Older::begun_by],
                      .begun = row[Older::begun],
                      .begunWith = row[Older::begun_with]});
  }
  transaction.commit();
}

[[maybe_unused]] const bool carried = outbox::enrollCarryOver(carryOverOwedSteps);

}  // namespace

bool enrollOlderSteps(std::initializer_list<OlderStep> steps) {
  for (const OlderStep& step : steps) {
    if (std::ranges::find(enrolled(), step.step, &OlderStep::step) != enrolled().end())
      qFatal("The older step %lld is enrolled twice.", step.step);
    enrolled().push_back(step);
  }
  return true;
}
