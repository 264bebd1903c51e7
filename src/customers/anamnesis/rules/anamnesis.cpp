/*
 * Turns the question catalogue into questionnaires, stores filled-in ones and puts stored ones
 * into words for lists and captions. A new anamnesis starts as rows from emptyAnswers() that live
 * in memory until storeAnamnesis() writes a head row and one row per answer under the head's
 * number. Later edits go through storeChangedAnswers(), which finds each stored row by its
 * anama_nr. storedAnswers() and answerLines() read the rows back by the head's anam_nr. The
 * functions keep no state between calls; whatever they need comes from the session and the
 * arguments.
 */
#include "customers/anamnesis/rules/anamnesis.h"

#include "core/settings.h"
#include "core/text.h"
#include "data/assignments.h"
#include "data/tables/customers/prtkatag.h"
#include "data/tables/customers/stamm.h"

namespace customers {

// Positions count from 1 and the array from 0, so state 3 gives ratings[2], "gut". A state outside
// 1 to 7, such as the 0 of a field never set, falls back to ratings[0], "leer".
const Rating& ratingOf(qint64 state) { return ratings[state >= 1 && state <= std::ssize(ratings) ? state - 1 : 0]; }

// The catalogue has a row per question, so each pair of kategorie and orderart is kept at its
// first appearance only. The search runs over all pairs found so far, so a pair whose rows are not
// adjacent still appears once.
std::vector<Questionnaire> questionnaires(const Session& session) {
  std::vector<Questionnaire> all;
  for (const auto& question : session.rows<Prtkatag>().orderBy({Prtkatag::orderart, Prtkatag::katsort}).all()) {
    const Questionnaire own{question[Prtkatag::kategorie], question[Prtkatag::orderart]};
    const auto isSame = [&](const Questionnaire& known) {
      return known.kategorie == own.kategorie && known.orderart == own.orderart;
    };
    if (std::ranges::none_of(all, isSame)) all.push_back(own);
  }
  return all;
}

Rows<Prtanamday> emptyAnswers(const Session& session, const Questionnaire& questionnaire) {
  Rows<Prtanamday> answers;
  for (const auto& question :
       session.rows<Prtkatag>(Prtkatag::kategorie == questionnaire.kategorie).orderBy({Prtkatag::fragsort}).all()) {
    // State 1 is "leer", the first rating, so a fresh answer starts on a real position in all
    // three columns.
    answers.push_back({Prtanamday::zustand_b.to(1), Prtanamday::zustand_r.to(1), Prtanamday::zustand_l.to(1)});
    answers.back().copyFrom(question);
  }
  return answers;
}

Rows<Prtanamday> storedAnswers(const Session& session, const QString& anam_nr) {
  // Questions are matched by their wording in bez. An answer whose question has been reworded or
  // dropped from the catalogue is left out of the result, but its row stays in the database.
  const QStringList asked = session.rows<Prtkatag>().distinct(Prtkatag::bez);
  Rows<Prtanamday> answers = session.rows<Prtanamday>(Prtanamday::anam_nr == anam_nr).all();
  std::erase_if(answers, [&](const auto& answer) { return !asked.contains(answer[Prtanamday::bez]); });
  return answers;
}

QString storeAnamnesis(Session& session, const Interview& interview, const Questionnaire& questionnaire,
                       const Rows<Prtanamday>& answers) {
  // The head and its answers are written in one transaction, so that a failure halfway does not
  // leave a head with only some of its answers.
  Transaction transaction{session};
  // A customer who is not found gives an empty row, and the name and date of birth are then stored
  // blank.
  const auto customer = session.find<Stamm>(Stamm::kd_nr == interview.kd_nr).value_or(Row<Stamm>());
  // These values go into the head and into each answer alike. They are computed once, so all rows
  // of one anamnesis carry the same date and time.
  const std::vector<Assignment> occasion{
      Prtanam::kd_nr.to(interview.kd_nr),
      Prtanam::lf_nr.to(interview.lf_nr),
      Prtanam::filiale.to(oSettings.ShopNumber),
      Prtanam::wann.to(today()),
      Prtanam::zeit.to(timeText()),
      Prtanam::gebdat.to(customer[Stamm::gebdat]),
      Prtanam::name.to(joinFilled({customer[Stamm::name], customer[Stamm::vorname], customer[Stamm::titel]}))};
  Row<Prtanam> head{Prtanam::kategorie.to(questionnaire.kategorie), Prtanam::orderart.to(questionnaire.orderart),
                    Prtanam::auftrdate.to(interview.orderDate), Prtanam::zugriffnam.to(interview.employee)};
  head.assign(changeStamp("N"));
  head.assign(occasion);
  // The insert hands back the stored row, whose anam_nr the answers need. The head must therefore
  // be written before them.
  const QString number = session.insert(head)[Prtanam::anam_nr];
  for (const auto& answer : answers) {
    Row<Prtanamday> copy;
    // The answers may come from an older anamnesis. Leaving out anama_nr keeps the copy from
    // carrying the key of the row it was taken from, and assigning the occasion afterwards
    // replaces the older date, time and order.
    copy.copyFrom(answer, {Prtanamday::anama_nr});
    copy.assign(occasion);
    session.insert(copy.set(Prtanamday::anam_nr, number));
  }
  transaction.commit();
  return number;
}

void storeChangedAnswers(Session& session, const Rows<Prtanamday>& answers) {
  Transaction transaction{session};
  for (const auto& answer : answers) {
    std::vector<Assignment> changes;
    for (const FieldInfo& field : answer.table().fields()) {
      // Only changed fields are collected, so the update leaves the other columns of the stored
      // row as they are. A row without changes causes no statement.
      if (answer.isChanged(field)) changes.push_back({field, answer.value(field)});
    }
    if (!changes.empty())
      session.rows<Prtanamday>(Prtanamday::anama_nr == answer[Prtanamday::anama_nr]).update(changes);
  }
  transaction.commit();
}

QString anamnesisCaption(const Row<Prtanam>& head) {
  // An orderart of 1 to 3 picks the prefix; another value gives an empty one, and the caption then
  // begins with "Anamnese vom:".
  return QStringList{"Brillen-", "Kontaktlinsen-", "Hörgeräte-"}.value(head[Prtanam::orderart] - 1) +
         "Anamnese vom: " + formatDate(head[Prtanam::wann]) + " um " + head[Prtanam::zugrifftim] +
         " Bearbeiter: " + head[Prtanam::zugriffnam];
}

QStringList answerLines(const Session& session, const Row<Prtanam>& head) {
  constexpr std::pair<const char*, Field<Prtanamday, QString>> sides[] = {
      {"    Beidseits: ", Prtanamday::bem_b}, {"    rechts: ", Prtanamday::bem_r}, {"    links: ", Prtanamday::bem_l}};
  QStringList lines;
  const Condition ofHead = Prtanamday::anam_nr == head[Prtanam::anam_nr] && Prtanamday::kd_nr == head[Prtanam::kd_nr];
  for (const auto& answer : session.rows<Prtanamday>(ofHead).all()) {
    QStringList remarks;
    for (const auto& [label, field] : sides) {
      if (!isBlank(answer[field])) remarks << label + answer[field].simplified();
    }
    // A question without remarks appears only when its trotzempty is set. Ratings are not looked
    // at here, so a question that was only rated is left out as well.
    if (!remarks.isEmpty() || answer[Prtanamday::trotzempty]) lines << answer[Prtanamday::bez].trimmed() << remarks;
  }
  return lines;
}

}  // namespace customers
