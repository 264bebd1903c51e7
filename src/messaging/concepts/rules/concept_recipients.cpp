/*
 * Turns a stored package into a plan of numbered letters, and a letter plus the user's conditions
 * into a recipient query. conceptPlan() comes first, as its texts and positions feed
 * selectionFor(). recipientsOf() checks the conditions, builds the selection and runs it. Nothing
 * is kept between calls and nothing is written here.
 */
#include "messaging/concepts/rules/concept_recipients.h"

#include <QRegularExpression>

#include "contactlenses/subscriptions/rules/packages.h"
#include "data/tables/subscriptions/abo.h"
#include "data/tables/subscriptions/abopos.h"

namespace messaging {
namespace {

/// The order table of each kind, as the selection knows them.
QString orderTableOf(int orderKind) {
  // The empty name for an unknown kind is also how conditionsProblem() recognises that no valid
  // kind was chosen.
  switch (orderKind) {
    case 1: return "auftrag";
    case 2: return "cauftrag";
    case 3: return "hgauftr";
    default: return {};
  }
}

}  // namespace

std::optional<ConceptPlan> conceptPlan(const Session& session, qint64 abo_nr) {
  const auto package =
      session.find<Abo>(Abo::abo_nr == abo_nr && Abo::abotrue == int(contactlenses::PackageUse::Concept));
  if (abo_nr == 0 || !package) return std::nullopt;
  // The order kind is taken over as stored, without a range check, so callers have to expect
  // values other than 1 to 3.
  ConceptPlan plan{.abo_nr = abo_nr,
                   .description = (*package)[Abo::abonam].trimmed(),
                   .memo = (*package)[Abo::abobem],
                   .orderKind = int((*package)[Abo::art]),
                   .mailings = {}};
  for (const Row<Abopos>& step : session.rows<Abopos>(Abopos::abo_nr == abo_nr).orderBy({Abopos::abopos_nr}).all()) {
    const QString letter = step[Abopos::bez].trimmed();
    if (letter.isEmpty() || letter == contactlenses::emptySlot) continue;
    // The position counts the letters kept, not the steps read: steps "A", blank, "B" give
    // positions 1 and 2. Users index lists with position - 1, so there must be no gaps.
    plan.mailings.push_back({.position = int(plan.mailings.size()) + 1,
                             .letter = letter,
                             .date = step[Abopos::bezug],
                             .report = step[Abopos::lieferant].trimmed(),
                             .remark = step[Abopos::posbem].trimmed()});
  }
  return plan;
}

QStringList articleKindsOf(const QString& typed) {
  QStringList kinds;
  // Blank parts are dropped, duplicates stay: "gleitsicht; Ferne ," gives GLEITSICHT and FERNE.
  for (const QString& kind : typed.split(QRegularExpression("[,;]"))) {
    if (!kind.trimmed().isEmpty()) kinds << kind.trimmed().toUpper();
  }
  return kinds;
}

QString conditionsProblem(const RecipientConditions& conditions) {
  if (orderTableOf(conditions.orderKind).isEmpty()) return "Bitte eine Auftragsart wählen.";
  // A single customer needs just his order; period, ages, amount and article kinds are then not
  // looked at.
  if (conditions.kd_nr != 0) {
    return conditions.lf_nr == 0 ? "Für diesen Kunden ist kein Auftrag angegeben." : QString();
  }
  if (!conditions.from.isValid() || !conditions.to.isValid())
    return "Bitte den Zeitraum mit einem Von- und einem Bis-Datum angeben.";
  if (conditions.from > conditions.to) return "Das Von-Datum liegt nach dem Bis-Datum.";
  // Equal bounds pass, so 40 to 40 selects one age; 70 to 60 is refused.
  if (conditions.ageFrom < 0 || conditions.ageFrom > conditions.ageTo)
    return "Bitte ein Alter von ... bis angeben, bei dem das Von-Alter nicht über dem Bis-Alter liegt.";
  if (conditions.minAmount < Decimal()) return "Der Mindestbetrag darf nicht negativ sein.";
  if (conditions.orderKind == 1 && articleKindsOf(conditions.articleKinds).isEmpty())
    return "Für Brillen bitte mindestens eine Artikelart angeben, z. B. GLEITSICHT.";
  return {};
}

CrmSelection selectionFor(const ConceptPlan& plan, const ConceptMailing& mailing,
                          const RecipientConditions& conditions) {
  // Without a remark the letter's name serves as mail text. An order number given without a
  // customer is dropped to 0.
  return {.tnorderart = conditions.orderKind,
          .tcalias = orderTableOf(conditions.orderKind),
          .tccursorortable = "C",
          .tccursorortabletext = "curkonzept",
          .tclangtext = plan.description,
          .tckurztext = mailing.letter,
          .tcmailtext = mailing.remark.isEmpty() ? mailing.letter : mailing.remark,
          .tcmailrep = mailing.report,
          .tcletterorsms = conditions.channel,
          .tmmemotext = plan.memo,
          .tnminbetrag = conditions.minAmount,
          .tcartikelart = articleKindsOf(conditions.articleKinds),
          .tdvondat = conditions.from,
          .tdbisdat = conditions.to,
          .tnvonalter = conditions.ageFrom,
          .tnbisalter = conditions.ageTo,
          .tnmklf_nr = plan.abo_nr,
          .tnsort = mailing.position,
          .tnkd_nr = conditions.kd_nr,
          .tnlf_nr = conditions.kd_nr == 0 ? 0 : conditions.lf_nr,
          .tlwerbja = conditions.consentOnly};
}

AnyCursor recipientsOf(const Session& session, const ConceptPlan& plan, const ConceptMailing& mailing,
                       const RecipientConditions& conditions) {
  // Throws for callers that didn't check; a window that wants to show the message itself calls
  // conditionsProblem() beforehand.
  if (const QString problem = conditionsProblem(conditions); !problem.isEmpty()) throw Refusal(problem);
  const CrmResult result = SelectForCrm(session, selectionFor(plan, mailing, conditions));
  return result.cursor;
}

QString dataSourceName(const ConceptPlan& plan, const ConceptMailing& mailing) {
  // Two digits are the minimum width, so names sort in letter order up to position 99; position
  // 100 simply gets three digits.
  return QString("konzept%1_%2").arg(plan.abo_nr).arg(mailing.position, 2, 10, QChar('0'));
}

}  // namespace messaging
