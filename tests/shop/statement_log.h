#pragma once

#include <QRegularExpression>
#include <QStringList>

#include "data/database.h"
#include "data/engine/connection.h"
#include "data/session.h"

/// The statements that the session sends to its engine while the log lives, for tests of how many round trips a step
/// takes.
class StatementLog {
 public:
  explicit StatementLog(const Session& session) : connection_(session.database().connection()) {
    connection_.listenToStatements([this](const QString& text) { statements_ << text; });
  }
  ~StatementLog() { connection_.listenToStatements({}); }
  StatementLog(const StatementLog&) = delete;
  StatementLog& operator=(const StatementLog&) = delete;

  /// Those that read rows of the table, holding them or not; a count of them is no such read.
  qsizetype readsOf(const QString& table) const {
    return count("^SELECT (?!COUNT\\().* FROM (main\\.)?\"" + table + "\"( |$)");
  }
  /// Those that change rows of the table.
  qsizetype writesOf(const QString& table) const {
    return count("^(UPDATE (main\\.)?\"" + table + "\"|INSERT INTO (main\\.)?\"" + table + "\") ");
  }
  const QStringList& all() const { return statements_; }
  /// All but the counts, which a workstation asks again only once the few seconds that it keeps one have passed, so
  /// that how many of them it sends hangs on how fast it ran.
  qsizetype allButCounts() const { return statements_.size() - count("^SELECT COUNT\\("); }

 private:
  qsizetype count(const QString& pattern) const {
    const QRegularExpression expression(pattern);
    return std::ranges::count_if(statements_, [&](const QString& text) { return expression.match(text).hasMatch(); });
  }

  Connection& connection_;
  QStringList statements_;
};
