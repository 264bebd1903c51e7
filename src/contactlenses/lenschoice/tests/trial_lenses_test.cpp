/*
 * Checks which pack sizes are removed from trial descriptions and which stay.
 */
#include "contactlenses/lenschoice/rules/trial_lenses.h"

#include <gtest/gtest.h>

namespace contactlenses {
namespace {

TEST(TrialLenses, DescriptionsLoseTheirPackSize) {
  // Only the phrase itself goes, not the blanks around it, hence the trailing blanks and the
  // double one in "DAY  PROBE".
  const std::pair<QString, QString> cases[] = {
      {"Lentica Month (6er Box)", "LENTICA MONTH "}, {"Lentica Month 6er Box", "LENTICA MONTH "},
      {"Day (30-Pack) Probe", "DAY  PROBE"},         {"Toric 6er Packung", "TORIC "},
      {"Toric 12er Box", "TORIC 12ER BOX"},          {"Toric (2er-Box)", "TORIC "}};
  for (const auto& [given, expected] : cases) EXPECT_EQ(trialDescription(given), expected) << given.toStdString();
}

}  // namespace
}  // namespace contactlenses
