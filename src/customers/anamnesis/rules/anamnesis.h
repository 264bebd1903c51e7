#pragma once

#include "data/session.h"
#include "data/tables/customers/prtanam.h"
#include "data/tables/customers/prtanamday.h"
#include "data/tables/orders/order_kind.h"

namespace customers {

/// The questions of one category of the catalogue.
struct Questionnaire {
  QString kategorie;
  /// An order kind; anything else is general.
  qint64 orderart = 0;
};

/// The ratings of an answer, which are stored as their positions from 1.
struct Rating {
  const char* text;
  const char* icon;
  const char* colour;
};
inline constexpr std::array<Rating, 7> ratings{{{"leer", "circle", "#b9c2cc"},
                                                {"Sehr gut", "emoji-laughing", "#1b8a3a"},
                                                {"gut", "emoji-smile", "#5f9f2a"},
                                                {"mittelmäßig", "emoji-neutral", "#c49a00"},
                                                {"eher schlecht", "emoji-frown", "#d9701a"},
                                                {"ganz schlecht", "emoji-angry", "#c0272d"},
                                                {"keine Angaben", "dash-circle", "#6b7683"}}};
const Rating& ratingOf(qint64 state);

/// By kind, then in the catalogue's order.
std::vector<Questionnaire> questionnaires(const Session& session);
/// Its questions as answers that are still empty.
Rows<Prtanamday> emptyAnswers(const Session& session, const Questionnaire& questionnaire);
/// The answers of an anamnesis to questions that the catalogue still has.
Rows<Prtanamday> storedAnswers(const Session& session, const QString& anam_nr);

/// Whom an anamnesis is about, and who takes it.
struct Interview {
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
  QDate orderDate;
  QString employee;
};
/// Stores a new anamnesis with copies of the answers, and answers its number.
QString storeAnamnesis(Session& session, const Interview& interview, const Questionnaire& questionnaire,
                       const Rows<Prtanamday>& answers);
/// Writes the changed fields of answers back into the stored ones.
void storeChangedAnswers(Session& session, const Rows<Prtanamday>& answers);

/// "Brillen-Anamnese vom: 17.03.2026 um 10:00:00 Bearbeiter: Berger Anna".
QString anamnesisCaption(const Row<Prtanam>& head);
/// The questions that have something to say, each followed by its remarks.
QStringList answerLines(const Session& session, const Row<Prtanam>& head);

}  // namespace customers
