#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <functional>

#include "core/error.h"

/// Runs the action in a child process of the test program, ended after that many seconds, so that an action that waits
/// for ever fails its test rather than holding the test program: the message of the Error that it throws, empty when
/// it throws none, or "wartet ohne Ende" when its time ran out.
inline QString errorInChild(const std::function<void()>& action, unsigned seconds = 10) {
  int pipe[2];
  if (::pipe(pipe) != 0) return "kein Kindprozess";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe[0]);
    alarm(seconds);
    QByteArray message;
    try {
      action();
    } catch (const Error& error) {
      message = error.message().toUtf8();
      if (message.isEmpty()) message = "Error";
    }
    for (qsizetype written = 0; written < message.size();) {
      const ssize_t step = write(pipe[1], message.constData() + written, message.size() - written);
      if (step <= 0) break;
      written += step;
    }
    _exit(0);
  }
  close(pipe[1]);
  QByteArray message;
  char buffer[4096];
  for (ssize_t length; (length = read(pipe[0], buffer, sizeof buffer)) > 0;) message.append(buffer, length);
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) return "wartet ohne Ende";
  if (!WIFEXITED(status)) return QString("endet mit dem Signal %1").arg(WTERMSIG(status));
  return QString::fromUtf8(message);
}
