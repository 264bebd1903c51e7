// A random user works through every registered window; nothing may crash or reach the error log. ZELTO_SEED and
// ZELTO_ACTIONS choose another and a longer run; see scripts/random-user.

#include "driver/random_user.h"

#include "driver/window_test.h"
#include "platform/opener.h"

namespace {

int setting(const char* variable, int fallback) {
  return qEnvironmentVariableIsSet(variable) ? qEnvironmentVariableIntValue(variable) : fallback;
}

std::vector<QString> windowNames() {
  std::vector<QString> names;
  for (const WindowEntry& entry : registeredWindows()) names.push_back(entry.name);
  return names;
}

class AtRandom : public WindowTest, public testing::WithParamInterface<QString> {};

TEST_P(AtRandom, NothingGoesWrong) {
  const WindowEntry& entry = *std::ranges::find(registeredWindows(), GetParam(), &WindowEntry::name);
  const RecordingOpener opener;
  RandomUser person(unsigned(setting("ZELTO_SEED", 1)) + unsigned(qChecksum(entry.name.toUtf8())));
  const std::any arguments = entry.sample ? entry.sample() : std::any();
  for (int left = setting("ZELTO_ACTIONS", 40); left > 0;) {
    if (Form::active()) {
      person.act();
      --left;
    } else {
      guarded([&] { openWindow(entry.name, arguments); });
      left -= 10;
    }
    ASSERT_EQ(takeErrorLog(), "") << person.recentActions();
  }
}

INSTANTIATE_TEST_SUITE_P(RandomUser, AtRandom, testing::ValuesIn(windowNames()),
                         [](const auto& info) { return info.param.toStdString(); });

}  // namespace
