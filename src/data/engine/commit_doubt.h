#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

#include "data/errors.h"

// What the engine knows of a commit that did not simply commit. It hands over facts only; what the user reads of them
// is worded by the part that keeps the commits' outcomes (`CommitOutcomes`).

/// A commit whose answer was lost or given up, as the engine knows it.
struct CommitDoubt {
  /// The random number that the transaction wrote into `commit_marks` just before its COMMIT: found there, it was
  /// stored. 0 in a doubt that an older version of the program kept, which knew the transaction by the server's number
  /// for it (`line` then holds that number and its process).
  qint64 mark = 0;
  /// The name of the line to the server that sent the COMMIT.
  QString line;
  QDateTime at;
  /// What it stored, as `Transaction::names` named it; empty where nothing named it.
  QString action;
  /// Whether the server had stopped answering and the wait was given up, rather than the line broken.
  bool silent = false;
};

/// How a COMMIT ended that left no doubt and did not simply commit.
enum class CommitEnd {
  /// Another statement came while the answer to a COMMIT was awaited; it is not run.
  StillCommitting,
  /// The line had broken before the COMMIT went, which therefore stored nothing.
  LineGoneBefore,
  /// The engine answered the COMMIT with a failure, or the server did not answer one that wrote nothing: nothing was
  /// stored.
  NothingStored,
  /// The line broke at the COMMIT, and the engine, asked on a new line, says that it was stored.
  StoredAfterAll,
  /// The same, where it says that nothing was stored.
  NothingStoredAfterAll,
};

/// Where the engine hands over what became of its commits: it keeps those in doubt, which the engine asks about
/// with each new line, and words every message of a commit's outcome.
class CommitOutcomes {
 public:
  /// Whether the transaction of a doubt was stored, asked of the engine; nothing while that cannot be known. It never
  /// throws: a question that fails leaves the doubt.
  using Ask = std::function<std::optional<bool>(const CommitDoubt&)>;

  virtual ~CommitOutcomes() = default;
  /// What the user is told of a COMMIT of `action` at the database `place` that ended so; `why` is the engine's account
  /// of a failure, where it gave one.
  virtual QString told(CommitEnd end, const QString& place, const QString& action,
                       const std::optional<DataFacts>& why = std::nullopt) const = 0;
  /// Keeps the doubt, and answers what the user is told of it.
  virtual QString leftInDoubt(const CommitDoubt& doubt, const QString& place) = 0;
  virtual bool anyUnsettled() const = 0;
  /// Asks the engine about each doubt that is kept.
  virtual void settle(const QString& place, const Ask& ask) = 0;
};
