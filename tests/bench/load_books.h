#pragma once

#include "data/session.h"

/// What the workstations of a load run say they stored, read from their files.
struct StoredByWorkstations {
  struct Receipt {
    QString bonnum;
    QString amount;
    qint64 article = 0;
    bool operator==(const Receipt&) const = default;
    bool operator<(const Receipt& other) const { return bonnum < other.bonnum; }
  };
  /// By register, which is the workstation's number.
  std::map<qint64, std::vector<Receipt>> receipts;
  /// The price that was saved last for each order.
  std::map<qint64, std::pair<qint64, qint64>> lastPrices;  // order: moment, price
  /// The counts that are left, by branch.
  std::map<qint64, int> counts;
};

/// Where the workstations of a run sell, and which branches' offices count.
struct LoadBranches {
  std::vector<qint64> selling;
  std::vector<qint64> counting;
};

/// The books of a bench shop before a load run, and their check afterwards through SQL: every receipt number once and
/// without gap, each register as its workstation stored it, each selling branch's stock less what was sold there with
/// a movement for each sale, each saved price in its price row and in the account, each count with one register row
/// and one table, no lock left.
class LoadBooks {
 public:
  /// Takes note of the books as they are before the run. Today's counts of the counting branches' merchandise are
  /// removed, so that the running numbers of a year do not run out over many runs.
  LoadBooks(Session& session, LoadBranches branches);

  /// Checks by EXPECT.
  void expectAgreeing(Session& session, const StoredByWorkstations& stored) const;

 private:
  LoadBranches branches_;
  qint64 lastLine_ = 0;
  qint64 nextReceipt_ = 0;
  using BranchArticle = std::pair<qint64, qint64>;
  std::map<BranchArticle, qint64> stock_;
  std::map<BranchArticle, std::pair<qint64, qint64>> movements_;  // count, pieces
};

/// A shop numbers at most 99 counts of a stock a year, and quick offices make more than that in one run. Once 90 are
/// taken, the branch's counts are checked as the books check checks them, each closed with its one table, and removed.
struct TidiedCounts {
  int removed = 0;
  QStringList faults;
};
TidiedCounts tidyAwayCounts(Session& session, qint64 branch);
