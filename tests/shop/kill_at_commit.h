#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <QStringList>
#include <csignal>
#include <functional>

#include "data/database.h"
#include "data/engine/connection.h"
#include "data/installation/open_shop.h"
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

/// What a workstation killed at `moment` of its `nth` commit had done by then: `work` runs in a forked child on a
/// connection of its own to the shop, and `seen` tells, just before the kill, what its receiver has (numbers sent,
/// events pushed). Answers none where the child was not killed, which the caller's test then reports.
inline std::optional<QStringList> seenBeforeKill(int nth, Connection::CommitMoment moment,
                                                 const std::function<void(Session&)>& work,
                                                 const std::function<QStringList()>& seen) {
  int ends[2];
  if (pipe(ends) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    const auto own = openShopDatabase();
    Session session{*own};
    killAtCommit(session, nth, moment, [&] {
      const QByteArray text = seen().join('\n').toUtf8();
      [[maybe_unused]] const ssize_t written = write(ends[1], text.data(), size_t(text.size()));
    });
    // Whatever ends the work otherwise ends the child, never the test that forked it.
    try {
      work(session);
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  close(ends[1]);
  QByteArray text;
  char buffer[256];
  for (ssize_t length; (length = read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, length);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) return std::nullopt;
  return QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts);
}
