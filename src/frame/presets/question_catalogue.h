#pragma once

#include "data/session.h"
#include "data/tables/customers/prtkatag.h"

/// The line of business to which a category of questions belongs.
enum class QuestionKind { Spectacles = 1, ContactLenses, HearingAids, General };

/// The shop's anamnesis questions. A category exists as long as it has a question.
class QuestionCatalogue {
 public:
  explicit QuestionCatalogue(Session& session) : session_(session) {}

  QStringList categories() const;
  Rows<Prtkatag> questions(const QString& category) const;

  /// Each of these answers the new question.
  Row<Prtkatag> addCategory() const { return addQuestion("neue Kategorie"); }
  Row<Prtkatag> addQuestion(const QString& category) const;

  /// Without a kind the questions keep theirs.
  void rename(const QString& category, const QString& name, std::optional<QuestionKind> kind) const;
  void setKind(const QString& category, QuestionKind kind) const;
  void removeCategory(const QString& category) const { rowsIn(category).remove(); }

  void reword(Row<Prtkatag> question, const QString& text) const;
  void moveToCategory(Row<Prtkatag> question, const QString& category) const;
  void move(const QString& category, int from, int to) const;
  void remove(const Row<Prtkatag>& question) const { session_.remove(question); }

 private:
  Query<Prtkatag> rowsIn(const QString& category) const;
  /// What makes a question the last one of a category, old or new.
  std::vector<Assignment> placeIn(const QString& category) const;

  Session& session_;
};
