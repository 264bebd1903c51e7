#pragma once

// Workstations as real processes on one shop, for steps that several of them take at the same moment.

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/installation/installer.h"
#include "data/installation/open_shop.h"
#include "data/procedures/workstations.h"
#include "shop/test_shop.h"

namespace walks {

/// The program of one workstation, which is a cash register too, in a process of its own.
class Workstation {
 public:
  /// No shop may be open: a connection must not be shared with another process.
  Workstation(const TestShop& shop, int number, const std::function<void(Session&)>& work) : process_(fork()) {
    if (process_ != 0) return;
    try {
      openShop(Installer::programFolder(shop.path()), QString("PC%1").arg(number));
      oSettings.CashNumber = number;
      Session session;
      resetWorkstation(session);
      work(session);
      _exit(0);
    } catch (const std::exception& error) {
      std::cerr << "PC" << number << ": " << error.what() << std::endl;
      _exit(1);
    }
  }

  bool endsWell() const { return status() == 0; }
  /// False when it had ended by itself.
  bool kill() const {
    ::kill(process_, SIGKILL);
    const int end = status();
    return WIFSIGNALED(end) && WTERMSIG(end) == SIGKILL;
  }

 private:
  int status() const {
    int status = -1;
    waitpid(process_, &status, 0);
    return status;
  }

  pid_t process_;
};

/// Lets one process wait for another.
class Signal {
 public:
  Signal() { EXPECT_EQ(pipe(ends_), 0); }
  ~Signal() { std::ranges::for_each(ends_, close); }

  void give() const { EXPECT_EQ(write(ends_[1], "!", 1), 1); }
  bool await() const {
    pollfd readable{ends_[0], POLLIN, 0};
    char sign = 0;
    return poll(&readable, 1, 120'000) == 1 && read(ends_[0], &sign, 1) == 1;
  }

 private:
  int ends_[2];
};

}  // namespace walks
