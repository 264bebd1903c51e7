/*
 * Checks against a fake backend which calls each dial mode leads to, and that an SMS without a
 * connection costs no credit. The fake and the test append to one string, so "dial work hangup "
 * proves that the work fell between dialling and hanging up.
 */
#include <gtest/gtest.h>

#include "core/messages.h"
#include "driver/window_test.h"
#include "messaging/connection/rules/dial_up.h"
#include "messaging/credit/rules/sms_credit.h"
#include "messaging/sms/rules/send_sms.h"

namespace messaging {
namespace {

/// Notes what was done to the line.
class FakeConnection : public ConnectionBackend {
 public:
  FakeConnection(int mode, bool online) : mode_(mode), online_(online) {}

  bool isOnline() override { return online_; }
  int mode() override { return mode_; }
  bool dial() override {
    done += "dial ";
    online_ = dialWorks;
    return dialWorks;
  }
  void hangUp() override {
    done += "hangup ";
    online_ = false;
  }

  QString done;
  bool dialWorks = true;

 private:
  int mode_;
  bool online_;
};

// Mode 82 found online expects no closing hangup, as the state before dialling was 1. Mode 7 is
// none of the known ones, so lMakeConnection keeps its initial false and nothing is dialled.
TEST(DialUp, DialsAndHangsUpByTheMode) {
  const struct {
    int mode;
    bool online, dialWorks, worked;
    const char* done;
  } cases[] = {
      {18, false, true, false, ""},
      {18, true, true, true, "work "},
      {81, false, true, true, "dial work hangup "},
      {81, false, false, false, "dial "},
      {81, true, true, true, "work "},
      {82, true, true, true, "hangup dial work "},
      {82, false, true, true, "dial work hangup "},
      {7, false, true, false, ""},
  };
  for (const auto& c : cases) {
    FakeConnection line(c.mode, c.online);
    line.dialWorks = c.dialWorks;
    {
      // The block ends the held line before done is compared, since its destructor may add the
      // last "hangup ".
      HeldLine held(line);
      const bool online = held.take();
      if (online) line.done += "work ";
      EXPECT_EQ(online, c.worked) << c.mode << c.online;
    }
    EXPECT_EQ(line.done, c.done) << c.mode << c.online;
  }
}

TEST(DialUp, HangsUpOnlyWhatItDialled) {
  FakeConnection line(18, true);
  DialUp connection(line);
  EXPECT_EQ(connection.Dial(), 0);
  connection.HangUp();
  EXPECT_EQ(line.done, "");
}

class OfflineSms : public EmptyWindowTest {};

TEST_F(OfflineSms, SendsNothingWithoutConnection) {
  // Mode 18 never dials, so the send stays offline, and the 5 units must still be there
  // afterwards.
  setSmsCredit(session, 5);
  FakeConnection line(18, false);
  const SmsOutcome outcome = sendPaidSms(session, {.receiver = "436641", .text = "Hallo"}, line);
  EXPECT_FALSE(outcome.sent);
  EXPECT_EQ(outcome.error, NOCONNECT_LOC);
  EXPECT_EQ(smsCredit(session), 5);
}

}  // namespace
}  // namespace messaging
