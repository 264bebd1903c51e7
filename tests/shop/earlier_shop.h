#pragma once

#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "data/database.h"

// The shops that earlier deliveries made (tests/earlier_shops, see the script "make" there), each as a copy of its
// own for a test that updates it with the delivery of today.

struct EarlierShop {
  QString delivery;
  bool onServer;

  friend void PrintTo(const EarlierShop& shop, std::ostream* out) {
    *out << shop.delivery.toStdString() << (shop.onServer ? " on the server" : " on its container");
  }
  /// "6e360bf1_server", for a test's name.
  std::string name() const;
};

/// Each earlier delivery's shops, on its container and on the server; with `owingJobs`, only those of the deliveries
/// whose shops owe jobs of the outbox (their "owed.txt").
std::vector<EarlierShop> earlierShops(bool owingJobs = false);

/// An earlier shop copied into a temporary folder; one on the server has its database restored from its dump to a
/// fresh database on the test's server, which its main file names from now on, with the server's root certificate
/// still to be put in place (`addServerRoot`).
class EarlierShopCopy {
 public:
  explicit EarlierShopCopy(const EarlierShop& shop);

  QString root() const { return root_.path(); }
  QString program() const;
  const ServerLogin& login() const { return login_; }
  /// The kinds of the outbox's jobs that the shop owes, as its delivery wrote them in "owed.txt".
  QStringList owedKinds() const;
  /// Puts the root certificate of the test's server where the update of today looks for it.
  void addServerRoot() const;

 private:
  void restoreServer();

  EarlierShop shop_;
  QTemporaryDir root_;
  ServerLogin login_;
};
