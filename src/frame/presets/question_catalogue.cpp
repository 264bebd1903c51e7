/*
 * Manages questions as rows that each repeat the name, kind and sort number of their category, so
 * that a category is just the set of rows with the same `kategorie`. A question that joins a
 * category, new or moved, takes over these shared fields through placeIn(), while rename() and
 * setKind() rewrite them on all rows of the category.
 */
#include "frame/presets/question_catalogue.h"

#include "frame/presets/preset_lists.h"

Query<Prtkatag> QuestionCatalogue::rowsIn(const QString& category) const {
  return session_.rows<Prtkatag>(Prtkatag::kategorie == category);
}

QStringList QuestionCatalogue::categories() const {
  QStringList names;
  for (const auto& row : session_.rows<Prtkatag>().orderBy({Prtkatag::katsort}).all()) {
    names << row[Prtkatag::kategorie];
  }
  // Each question brings its category along, so the names repeat; the first occurrence keeps the
  // order of `katsort`.
  names.removeDuplicates();
  return names;
}

Rows<Prtkatag> QuestionCatalogue::questions(const QString& category) const {
  return rowsIn(category).orderBy({Prtkatag::fragsort}).all();
}

std::vector<Assignment> QuestionCatalogue::placeIn(const QString& category) const {
  const auto sibling = rowsIn(category).first();
  // 999 sorts the question behind those that move() has numbered from 1. A category without rows
  // gets the next free place: if the highest `katsort` is 7, it becomes 8.
  return {Prtkatag::kategorie.to(category), Prtkatag::fragsort.to(999),
          Prtkatag::orderart.to(sibling ? (*sibling)[Prtkatag::orderart] : int(QuestionKind::General)),
          Prtkatag::katsort.to(sibling ? (*sibling)[Prtkatag::katsort]
                                       : session_.rows<Prtkatag>().max(Prtkatag::katsort) + 1)};
}

Row<Prtkatag> QuestionCatalogue::addQuestion(const QString& category) const {
  Row<Prtkatag> question{Prtkatag::bez.to("neue Frage"), Prtkatag::lbez.to(true)};
  question.assign(placeIn(category));
  return session_.insert(question);
}

void QuestionCatalogue::rename(const QString& category, const QString& name, std::optional<QuestionKind> kind) const {
  Transaction transaction{session_};
  rowsIn(category).update({Prtkatag::kategorie.to(name)});
  // The rows already carry the new name here, so the old one would find none. If the name was in
  // use before, both categories are now one and the kind applies to all its rows.
  if (kind) setKind(name, *kind);
  transaction.commit();
}

void QuestionCatalogue::setKind(const QString& category, QuestionKind kind) const {
  rowsIn(category).update({Prtkatag::orderart.to(int(kind))});
}

void QuestionCatalogue::reword(Row<Prtkatag> question, const QString& text) const {
  // Compared: a wording that another desk has stored meanwhile stands.
  session_.update(question.set(Prtkatag::bez, text));
}

void QuestionCatalogue::moveToCategory(Row<Prtkatag> question, const QString& category) const {
  question.assign(placeIn(category));
  // Forced: the move is the choice made now, and its place is counted from the category as stored.
  session_.update(question, Force::Yes);
}

void QuestionCatalogue::move(const QString& category, int from, int to) const {
  Rows<Prtkatag> rows = questions(category);
  // Positions outside the list store nothing; a valid move renumbers the whole category.
  if (moveElement(rows, from, to)) storeOrder(session_, rows, Prtkatag::fragsort);
}
