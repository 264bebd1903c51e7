#include "money/invoices/windows/dunning_letters.h"

#include "data/outbox/dispatch.h"
#include "frame/printing/print.h"
#include "money/rules/owed_jobs.h"
#include "reports/catalogue.h"

namespace money {
namespace {

using R = Rechnung;

/// "Zahlungserinnerung", "2. Mahnung" or "Letzte Mahnung".
QString letterName(const Row<R>& letter) {
  switch (letter[R::mstufe]) {
    case 1: return "Zahlungserinnerung";
    case 2: return "2. Mahnung";
    default: return "Letzte Mahnung";
  }
}

/// The letter recorded for the job's invoice, while it is still to be printed. An invoice gone, paid or cancelled since
/// needs its letter no more.
std::optional<Row<R>> stillOwedLetter(const Session& session, const InvoiceKey& invoice) {
  auto letter = recordedLetter(session, invoice.rech_id);
  if (letter && !(*letter)[R::bezdat].isValid() && !(*letter)[R::storno]) return letter;
  return std::nullopt;
}

/// What is so of a letter that is no longer needed, where that cannot be recorded.
const QString notNeeded = "Die Mahnung wird nicht gedruckt, da ihre Rechnung nicht mehr offen ist.";

/// The letter of the last level recorded, as the original or a copy. An original that failed is owed again, to be
/// printed by the next click or opening; a copy that failed leaves it in doubt.
StepResult printJob(const Session& session, const InvoiceKey& invoice, Letter kind, const outbox::User& user) {
  const auto letter = recordedLetter(session, invoice.rech_id);
  // Its invoice is gone: there is nothing to print, now or later.
  if (!letter) return {StepState::Done};
  if (printDunningLetter(session, *letter, kind, user.tell)) return {StepState::Done};
  if (kind == Letter::Original)
    user.tell(QString("Die Mahnung zur Rechnung %1 ist eingetragen, wurde aber nicht gedruckt.\n"
                      "„Mahnung drucken“ druckt sie noch einmal, ohne eine weitere einzutragen; sonst bietet sie das "
                      "nächste Öffnen der Mahnungen an.")
                  .arg((*letter)[R::rechnum]));
  return {StepState::Refused};
}

[[maybe_unused]] const bool enrolled = outbox::enroll(
    kinds::dunningLetter,
    {.send = [](Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&,
                const outbox::User& user) { return printJob(session, invoice, Letter::Original, user); },
     .doubt = [](Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&, const QString&,
                 const outbox::User&) -> outbox::Doubt {
       const auto letter = stillOwedLetter(session, invoice);
       if (!letter) return outbox::SettleDone{notNeeded};
       // It may be with the customer: printed again only as a copy.
       return outbox::Ask::again(QString("Die %1 zur Rechnung %2 ist eingetragen. Ob sie gedruckt wurde, ist nicht "
                                         "bekannt: ihr Druck wurde begonnen, aber nie als erledigt vermerkt.")
                                     .arg(letterName(*letter), (*letter)[R::rechnum]),
                                 "Kopie drucken", "Nicht drucken");
     },
     .again = [](Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&,
                 const outbox::User& user) { return printJob(session, invoice, Letter::Copy, user); },
     .offer = [](Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&,
                 const outbox::User& user) -> outbox::Offered {
       const auto letter = stillOwedLetter(session, invoice);
       if (!letter) return {outbox::Answer::Done, notNeeded};
       return user.ask(QString("Die %1 zur Rechnung %2 ist eingetragen, wurde aber nie gedruckt.")
                           .arg(letterName(*letter), (*letter)[R::rechnum]),
                       {"Jetzt drucken", "Später"}) == 1
                  ? outbox::Answer::Again
                  : outbox::Answer::Later;
     },
     .settles = outbox::nothing,
     .locksFirst = outbox::nothing,
     .told = [](const Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&,
                StepState state) -> QString {
       const auto letter = recordedLetter(session, invoice.rech_id);
       if (!letter) return "Die Rechnung der Mahnung ist nicht mehr vorhanden.";
       return QString(state == StepState::Done
                          ? "Die Mahnung zur Rechnung %1 ist gedruckt."
                          : "Die Mahnung zur Rechnung %1 ist eingetragen, wurde aber nicht gedruckt.")
           .arg((*letter)[R::rechnum]);
     },
     .asked = outbox::Asked::BeforeItsNextChance,
     .elsewhere = [](const Session& session, const outbox::Job&, const InvoiceKey& invoice, const auto&,
                     const outbox::Elsewhere& where) -> QString {
       const auto letter = recordedLetter(session, invoice.rech_id);
       if (!letter) return {};
       return QString(where.live ? "Die Mahnung zur Rechnung %1 wird %2 gedruckt; hier geschieht nichts damit."
                                 : "Die Mahnung zur Rechnung %1 ist %2 schon gedruckt oder erledigt worden; hier "
                                   "geschieht nichts damit.")
           .arg((*letter)[R::rechnum], where.at());
     }});

}  // namespace

bool printDunningLetter(const Session& session, const Row<Rechnung>& letter, Letter kind,
                        const std::function<void(const QString&)>& tell) {
  const auto data = dunningData(session, letter, kind);
  if (!data) {
    tell("Es wurde kein zugehöriger Auftrag gefunden!");
    return false;
  }
  return bool(::print([&] { return lilaReportOf(dunningLetter(letter), *data); }, Destination::screen()));
}

}  // namespace money
