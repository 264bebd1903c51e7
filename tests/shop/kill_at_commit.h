#pragma once

#include <csignal>
#include <functional>

#include "data/database.h"
#include "data/engine/connection.h"
#include "data/session.h"

/// For a forked child that stands for a workstation killed at a moment of its work: the process ends by SIGKILL at
/// `moment` of the `nth` outermost commit of the session's connection from now on (1: the next), once `last` has run.
inline void killAtCommit(const Session& session, int nth, Connection::CommitMoment moment,
                         std::function<void()> last = {}) {
  session.database().connection().breakInAtCommit(
      [nth, moment, last = std::move(last), seen = 0](Connection::CommitMoment now) mutable {
        if (now == Connection::CommitMoment::Sending) ++seen;
        if (seen == nth && now == moment) {
          if (last) last();
          raise(SIGKILL);
        }
        return false;
      });
}
