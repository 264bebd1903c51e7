#include "money/cashbook/rules/cash_book_csv.h"

#include "data/database.h"
#include "data/tables/frame/popdat.h"
#include "data/tables/money/filialbuch.h"
#include "money/cashbook/rules/cash_book.h"
#include "money/cashbook/rules/name_match.h"
#include "money/exports/rules/fibu.h"
#include "money/rules/takings.h"
#include "money/rules/vat_rates.h"

namespace money {
namespace {

constexpr char header[] =
    "satzart;konto;gkonto;belegnr;belegdatum;buchsymbol;prozent;betrag;steuercode;buchcode;steuer;text\r\n";

struct Accounts {
  QString konto, gkonto, buchcode, steuercode;
};

/// Finds the accounts of an entry by its text.
class AccountFinder {
 public:
  explicit AccountFinder(const Session& session) : presets_(session.rows<Popdat>(Popdat::buchtext.isFilled()).all()) {
    if (session.database().hasTable("filialbuch")) ofBranches_ = session.rows<Filialbuch>().all();
  }

  Accounts getkonto(const Row<Buch>& entry) const {
    const Row<Popdat>* found = matchByName(presets_, Popdat::buchtext, entry[Buch::text], beginsWith);
    if (!found) return {"00000", "00000", "2", "0"};
    const Row<Popdat>& preset = *found;
    if (ofBranches_) return getnummer(preset[Popdat::buchktnr], entry[Buch::filiale]);
    return {preset[Popdat::buchktnr], preset[Popdat::buchgktnr], preset[Popdat::buchcode], preset[Popdat::steuercode]};
  }

 private:
  Accounts getnummer(const QString& account, qint64 branch) const {
    using F = Filialbuch;
    for (const auto& own : *ofBranches_) {
      if (own[F::filiale] == branch && sameText(own[F::ktnr], account))
        return {own[F::filktnr], own[F::filgktnr], own[F::filbucod], own[F::filsteucod]};
    }
    return {};
  }

  Rows<Popdat> presets_;
  std::optional<Rows<Filialbuch>> ofBranches_;
};

struct Amounts {
  QString prozent, betrag, steuer;
};

QString written(Decimal amount) { return exportAmount(amount, ','); }

Decimal signedGross(const Row<Buch>& entry) {
  return entry[Buch::soll].isZero() ? -entry[Buch::haben] : entry[Buch::soll];
}

/// Takings have their tax on the receipts, and money moved to or from the bank or the owner has none, as stored
/// before such entries were booked without a rate too.
bool bearsNoVat(const QString& text, const Rows<Zahlart>& kinds) {
  return matchByName(kinds, Zahlart::text, text) || sameText(text, u"LOSUNG") || onlyMovesMoney(text);
}

Amounts grossAmounts(const Row<Buch>& entry, const Rows<Zahlart>& kinds) {
  const Decimal gross = signedGross(entry), rate = entry[Buch::mwstproz];
  if (bearsNoVat(entry[Buch::text], kinds)) return {"", written(gross), ""};
  // The accountant's import reads the net as the figure and the tax as what it leaves.
  const Decimal net = roundedNetIn(gross, rate);
  return {rate.isZero() ? "" : written(rate), written(gross), written(gross - net)};
}

Amounts netAmounts(const Row<Buch>& entry) {
  const Decimal gross = signedGross(entry), rate = entry[Buch::mwstproz];
  if (!containsText(entry[Buch::text], u"LOSUNG")) return {"", written(gross), ""};
  // The net file's own rule: one per cent of the net to four places, from which net and tax are both taken.
  const Decimal unit = (gross / (rate + 100)).rounded(4);
  return {rate.rounded(0).toString(0), written(unit * 100), written((unit * rate).rounded(4))};
}

}  // namespace

QString cashBookCsv(const Session& session, Period period, qint64 branch, CsvAmounts form) {
  const AccountFinder finder(session);
  const auto kinds = paymentKinds(session);
  QString lines;
  session.rows<Buch>(entriesOf(period, branch)).forEach([&](const Row<Buch>& entry) {
    const Accounts accounts = finder.getkonto(entry);
    const Amounts amounts = form == CsvAmounts::Gross ? grossAmounts(entry, kinds) : netAmounts(entry);
    // The empty last value makes the line end with a separator, unlike the header.
    lines += bookingLine({"0", accounts.konto, accounts.gkonto, entry[Buch::belegnr], formatDate(entry[Buch::datum]),
                          "KA", amounts.prozent, amounts.betrag, accounts.steuercode, accounts.buchcode, amounts.steuer,
                          entry[Buch::text], ""},
                         Formulas::AsText);
  });
  return lines.isEmpty() ? lines : header + lines;
}

QString cashBookCsvName() { return "kabuch_to_csv_" + now().toString("ddMMyyyyhhmmss") + ".csv"; }

}  // namespace money
