#pragma once

#include "data/session.h"
#include "messaging/mailmerge/rules/crm_selection.h"

// The recipients of a customer's mailing concept: the concept's planned letters, and for each of them the customers
// that the shop's conditions select, as the mail merge takes them.

namespace messaging {

/// One planned letter of a concept, in the order of the concept's steps.
struct ConceptMailing {
  /// From 1.
  int position = 0;
  QString letter;
  QDate date;
  QString report;
  /// The step's own remark; the mail text when there is one.
  QString remark;
};

/// A concept as its package keeps it.
struct ConceptPlan {
  qint64 abo_nr = 0;
  QString description;
  /// The telephone survey's text or the package's remark.
  QString memo;
  /// The order kind that the concept's package was made for; 0 when it has none.
  int orderKind = 0;
  std::vector<ConceptMailing> mailings;
};

/// The saved concept of that number; none when there is no concept package of it.
std::optional<ConceptPlan> conceptPlan(const Session& session, qint64 abo_nr);

/// The conditions that the user sets for all letters of a concept.
struct RecipientConditions {
  /// 1 spectacles, 2 contact lenses, 3 hearing aids.
  int orderKind = 2;
  QDate from;
  QDate to;
  int ageFrom = 0;
  int ageTo = 120;
  Decimal minAmount;
  /// As typed: kinds of spectacle pairs, separated by commas or semicolons.
  QString articleKinds;
  bool consentOnly = true;
  /// "Brief" or "SMS".
  QString channel = "Brief";
  /// A customer and his order, or 0 for all customers.
  qint64 kd_nr = 0;
  qint64 lf_nr = 0;
};

/// What is wrong with the conditions, in German; empty when they can be used.
QString conditionsProblem(const RecipientConditions& conditions);

/// The typed article kinds as the selection compares them: trimmed, in capitals, without empty ones.
QStringList articleKindsOf(const QString& typed);

/// The selection of one letter of the concept.
CrmSelection selectionFor(const ConceptPlan& plan, const ConceptMailing& mailing,
                          const RecipientConditions& conditions);

/// The recipients of one letter as a working list.
AnyCursor recipientsOf(const Session& session, const ConceptPlan& plan, const ConceptMailing& mailing,
                       const RecipientConditions& conditions);

/// The name offered for a letter's data source: the concept's number and the letter's position, "konzept12_03".
QString dataSourceName(const ConceptPlan& plan, const ConceptMailing& mailing);

}  // namespace messaging
