#pragma once

#include <QWidget>
#include <functional>

#include "data/session.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abobzhlg.h"

// Small panels that windows of the subscription work place on themselves.

namespace contactlenses {

/// The letter services of the contact-lens lists, after "Bitte wählen" ("NOD"); saving hands the chosen short code
/// to the host.
QWidget* letterServicePanel(const Session& session, std::function<void(const QString& code)> store);

/// A call to a customer: name, telephone numbers, up to five questions with six answers each, result and done flag.
struct CallQuestions {
  QString name;
  QStringList phones;
  QStringList questions;
  QStringList results;
};
struct CallAnswers {
  /// 1 to 6 for each question; 0 where none is chosen.
  std::vector<int> answers;
  QString result, text;
  bool done = false;
};
/// "speichern und zurück" hands the answers to the host's save before going back; "abbrechen/zurück" only goes back.
QWidget* callQuestionnaire(const CallQuestions& call, std::function<void(const CallAnswers&)> save,
                           std::function<void()> back);

/// The debits of a package that a list window keeps in cursors of its own: a term list that rebuilds and stores them at
/// once, "Setze Datum" for the current debit, "Änderungen speichern", and a button that closes the panel.
QWidget* debitListPanel(Session& session, const Cursor<Abo>& curaktabo, const Cursor<Abobzhlg>& curabobzhlg,
                        std::function<void()> close);

}  // namespace contactlenses
