#pragma once

#include <QStringList>
#include <unordered_map>

#include "data/engine/commit_doubt.h"

/// The commits of a workstation whose outcome is in doubt: kept in files for the next runs, settled by asking the
/// engine, and told to the user. The engine hands over facts only; what the user reads of a commit's outcome is worded
/// by `data/database_words.h`.
class CommitDoubts : public CommitOutcomes {
 public:
  QString told(CommitEnd end, const QString& place, const QString& action,
               const std::optional<DataFacts>& why) const override;
  /// Keeps the doubt, in a file too, and answers what the user is told of it: what became of the COMMIT, and that and
  /// how its outcome will be known.
  QString leftInDoubt(const CommitDoubt& doubt, const QString& place) override;
  /// Keeps the doubts in a file too, so that the next run of the program settles those that this one could not: in the
  /// first of `files` that can be written (the workstation's, then a place on another disk), the others then emptied of
  /// them. Takes over those that the files hold, also those kept by older versions.
  void keepIn(const QStringList& files);
  /// Asks about each doubt; one settled goes to the data log and to what `take` tells.
  void settle(const QString& place, const Ask& ask) override;
  bool anyUnsettled() const override { return !unsettled_.empty(); }
  /// For each doubt settled since the last call, what it was and whether it was stored, and, once, each one still in
  /// doubt.
  QStringList take(const QString& place);
  /// Whether the action left in doubt was stored, once settled. One stored stays known so, also to the next runs, until
  /// `forgetStored`.
  std::optional<bool> wasStored(const QString& action) const;
  /// Forgets, in the file too, which actions in doubt were stored, once what they left undone is owed again.
  void forgetStored();

 private:
  struct Kept {
    CommitDoubt doubt;
    /// Whether `take` has told that it is in doubt.
    bool told = false;
  };

  /// Writes the doubts, and those known stored until `forgetStored`, into a file of `keepIn`, each failure into the
  /// log. Nothing where they are kept; else why no file took them, empty where none was given.
  std::optional<QString> keep();

  std::vector<Kept> unsettled_;
  /// Settled and told, but still in a file that could not be emptied of them: kept as told beside it, so that the next
  /// run does not tell them again.
  std::vector<CommitDoubt> told_;
  QStringList files_;
  /// What `take` has not told yet.
  QStringList settled_;
  /// Of each named action settled in this run, or stored and not yet forgotten in an earlier one, whether it was
  /// stored.
  std::unordered_map<QString, bool> stored_;
  /// The named actions settled as stored whose knowing outlives the run, until `forgetStored`: what followed their
  /// COMMIT was never done.
  std::vector<CommitDoubt> storedAfterDoubt_;
};
