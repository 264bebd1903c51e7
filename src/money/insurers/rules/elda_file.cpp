/*
 * Builds the billing text of one insurer invoice and stores it in the send folder. `eldaVersions`,
 * `eldaGroupOf` and `eldaRunOf` supply what a run needs; `writeEldaFile` then checks dates, adapts
 * position numbers, loads the long texts and hands all to a single-use `EldaWriter`. The writer
 * appends records to one text while its counters and sums grow, so their order is binding: aid
 * records feed the claim's record, claims feed the invoice's record, and the counts close the
 * file. `writeFileOnCommit` ties the file's name to the transaction, and `finishEldaFiles` later
 * names what was left waiting.
 */
#include "money/insurers/rules/elda_file.h"

#include "core/checks.h"
#include "core/error.h"
#include "core/files.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/variants.h"
#include "data/committed_files/committed_files.h"
#include "data/tables/insurers/ka_ab_memo.h"
#include "money/insurers/rules/claim_slots.h"
#include "money/insurers/rules/elda_record.h"

namespace money {
namespace {

/// The person the insurer knows: the patient, or the main insured member through whom the patient is covered.
struct Insured {
  QString surname;
  QString firstName;
  QString number;
  QDate birth;
  QString birthText;
  int gender = 0;
};

// With `selbsver` set the patient is the insured person; otherwise the m-fields of the main
// insured member apply, and `claim()` adds record 02 for the patient. The braces fill `Insured` by
// position, and four of its fields are strings, so a changed field order would still compile.
Insured insuredOf(const Row<KaAb>& claim) {
  if (claim[KaAb::selbsver])
    return {claim[KaAb::kaname],   claim[KaAb::kavorname], claim[KaAb::kavers_nr],
            claim[KaAb::kagebdat], claim[KaAb::kasgebdat], int(claim[KaAb::kagesch])};
  return {claim[KaAb::mname],   claim[KaAb::mvorname], claim[KaAb::mvers_nr],
          claim[KaAb::mgebdat], claim[KaAb::msgebdat], int(claim[KaAb::mgesch])};
}

// Both ways write four digits for day and month plus `yearDigits`, so the field is as wide with a
// text as with a date: 6 characters for two year digits, 8 for four.
void birthDate(EldaRecord& record, const QDate& birth, const QString& text, int yearDigits) {
  if (birth.isValid())
    record.date(birth, yearDigits);
  else
    record.textDate(text, yearDigits);
}

// Form numbers other than 3, 6 and 9 fall to "67": an unknown form gets a code here, not a
// refusal.
QString specialty(int formular) { return formular == 3 || formular == 6 ? "40" : formular == 9 ? "99" : "67"; }
QString subSpecialty(int formular) {
  if (formular == 1 || formular == 4 || formular == 7) return "20";
  if (formular == 2 || formular == 5 || formular == 8) return "21";
  return "00";
}
// Always three characters, since `fixed()` neither pads nor cuts: "7" gives "007", and "12 34" is
// cut to "12 ", trimmed and filled to "012".
QString category(const QString& gruppe) {
  const QString group = gruppe.trimmed();
  if (group.isEmpty()) return "000";
  return group.left(3).trimmed().rightJustified(3, '0');
}
// `day` is the day the file is made, not the claim's, so an old claim billed today still states
// its side. Each answer is one character, which keeps the record's width.
QString sideCode(const QString& seite, const QDate& day) {
  if (day < QDate(2018, 10, 29)) return " ";
  return seite == "B" ? "3" : seite == "R" ? "1" : seite == "L" ? "2" : " ";
}

/// Sphere and cylinder of both eyes, or an empty block.
struct Dioptres {
  QString kind = " ";
  std::array<Decimal, 4> values{};  // right sphere, right cylinder, left sphere, left cylinder
};
// The values count only if the claim marks them with "F"; figures stored without the mark do not
// reach the file. `nearOf` does the same with "N".
Dioptres farOf(const Row<KaAb>& c) {
  if (!c[KaAb::kaferne].trimmed().startsWith('F')) return {};
  return {"F", {c[KaAb::kafspwr], c[KaAb::kafzlwr], c[KaAb::kafspwl], c[KaAb::kafzlwl]}};
}
Dioptres nearOf(const Row<KaAb>& c) {
  if (!c[KaAb::kanahe].trimmed().startsWith('N')) return {};
  return {"N", {c[KaAb::kanspwr], c[KaAb::kanzlwr], c[KaAb::kanspwl], c[KaAb::kanzlwl]}};
}
// Writes 21 characters whether filled or empty: the kind, then four times a sign and four digits.
// A sphere of -1.25 becomes "-0125". The sign has its own place, and `amount()` writes zeros for a
// negative value, hence `abs()`.
void dioptreBlock(EldaRecord& record, const Dioptres& block) {
  record.fixed(block.kind);
  for (const Decimal value : block.values) record.sign(value).amount(value.abs(), 4);
}

/// The amounts of one aid, as its summary record carries them.
struct Aid {
  Decimal insurerShare;  // less discount
  Decimal insurerVat;
  Decimal insuredShare;
  Decimal insuredVat;
  Decimal gross;
  Decimal net;
  Decimal discount;
  Decimal surcharge;  // in hundredths
};

// Writes one file and is then spent: counters and sums are not reset between calls of `file()`. It
// keeps references to the run, group and memos, which must outlive it.
class EldaWriter {
 public:
  EldaWriter(const EldaRun& run, const EldaGroup& group, const EldaMemos& memos)
      : run_(run), insurer_(group.insurer), branch_(group.branch), formular_(group.formular), memos_(memos) {
    partner_ = branch_[contractPartnerOf(group.formular).field];
    producer_ = (branch_[Filialen::titel].trimmed() + " " + branch_[Filialen::name1].trimmed()).trimmed();
  }

  // Record order is the file's format. `invoiceSums` needs the totals of all claims, `counts` must
  // follow every record that it counts, and the closing lead needs the final record number.
  QByteArray file(const Rows<KaAb>& claims) {
    lead("00");
    record00();
    for (const Row<KaAb>& claim : claims) this->claim(claim);
    // `front()` on an empty list is undefined behaviour, so a run without claims passes a zero
    // discount.
    invoiceSums(claims.empty() ? Decimal{} : claims.front()[KaAb::rabbetrag]);
    // Version "18" gets the IBAN record, "17" does not. A number that is no integer reads as 0 and
    // gets none.
    if (run_.version.number.toInt() > 17) iban();
    counts();
    lead("99");
    return toWindows1252(text_);
  }

 private:
  // Starts a record with the 22 characters that numbered records share: 2+1+6+2+2+2+5 and the
  // type, which therefore stands at offset 20, where `EldaRecord::digits` looks it up for its
  // message. Counting happens here and not in `append`, so a record started but not appended would
  // leave a gap in the numbers and a wrong count.
  EldaRecord numbered(const QString& type) {
    ++count_[type];
    EldaRecord record(claimName_);
    record.text(insurer_[Kadress::str], 2)
        .text(insurer_[Kadress::bl], 1)
        .numberOf(partner_, 6)
        .numberOf(branch_[Filialen::vpadr], 2)
        .fixed(QString("%1").arg(run_.year % 100, 2, 10, QChar('0')))
        .fixed(QString("%1").arg(run_.month, 2, 10, QChar('0')))
        .number(++recordNumber_, 5)
        .fixed(type);
    return record;
  }
  void append(const EldaRecord& record) { text_ += record.line(); }

  /// The unnumbered first and last records.
  void lead(const QString& type) {
    EldaRecord record;
    record.fixed(type).blanks(7).text(insurer_[Kadress::uvst], 2).text(partner_, 7).text(insurer_[Kadress::str], 2);
    // The total includes the two lead records, which `numbered()` does not count: after 40
    // numbered records it states 000042.
    if (type == "99") {
      append(record.number(recordNumber_ + 2, 6).blanksToEnd());
      return;
    }
    record.fixed("HHHH000001")
        .date(run_.created.date(), 4)
        .fixed(run_.created.time().toString("HHmmss"))
        .text(producer_, 45)
        .text(run_.country, 3)
        .text(branch_[Filialen::plz], 7)
        .text(insurer_[Kadress::str], 2)
        .blanks(18)
        .text(run_.version.number, 2);
    append(record.blanksToEnd());
  }

  // Shares its type with the opening lead but is a numbered record, number 00001, so it is part of
  // the closing total. `counts()` has no field for it.
  void record00() {
    EldaRecord record = numbered("00");
    record.fixed("01")
        .date(run_.created.date(), 2)
        .text(run_.version.number, 2)
        .blanks(7)
        .numberOf(partner_, 6)
        .numberOf(partner_, 6)
        .numberOf(branch_[Filialen::vpadr], 2)
        .fixed(specialty(formular_))
        .number(branch_[Filialen::bl], 1)
        .text(branch_[Filialen::atunr], 14)
        .text(insurer_[Kadress::uid], 14)
        .fixed("000000000")
        .fixed(subSpecialty(formular_))
        .numberOf(branch_[Filialen::vpadr], 3)
        .fixed("000");
    append(record.blanksToEnd());
  }

  // Writes a claim's records, then adds the claim to the invoice's totals. `positions` must run
  // before `claimSums`, which writes the sums that the aid records have gathered.
  void claim(const Row<KaAb>& claim) {
    // Handed to the records by `numbered()`, so that a value too long for its field is refused
    // with the claim's name. It is cleared at the end, because the invoice's own records belong to
    // no claim.
    claimName_ = QString("Krankenkassendaten Nr. %1 (%2 %3)")
                     .arg(claim[KaAb::ka_ab_id])
                     .arg(claim[KaAb::kaname].trimmed(), claim[KaAb::kavorname].trimmed());
    const Insured insured = insuredOf(claim);
    voucher(claim, insured);
    if (!claim[KaAb::selbsver]) dependant(claim);
    address(claim);
    const QString country = claim[KaAb::lkz].trimmed();
    // An empty country counts as the shop's own, as in `address`, and asks for no foreign card.
    if (!country.isEmpty() && country != run_.country) foreignCard(claim, insured);
    positions(claim);
    // A credit is subtracted from the totals. `invoicedShare` already carries this sign, so it
    // must not be multiplied again.
    const Decimal sign = claim[KaAb::vorz] == 0 ? 1 : -1;
    totals_.insurerShare += invoicedShare(claim);
    // Taken anew from the running sum, not added up per claim, so that after the last claim it is
    // the VAT of the whole share at one rate, the base that `invoicedVat` uses too.
    totals_.insurerVat = vatIn(totals_.insurerShare, run_.vat);
    totals_.insuredShare += claim[KaAb::sbsum] * sign;
    totals_.insuredVat += claim[KaAb::usbsum] * sign;
    totals_.gross += claim[KaAb::btto] * sign;
    totals_.net += claim[KaAb::ntto] * sign;
    claimSums(claim);
    claimName_.clear();
  }

  // Names the insured person, who need not be the patient. The voucher number runs on through the
  // file and does not restart per claim. The last field marks a credit with "1"; the claim's later
  // records state its amounts without turning their sign.
  void voucher(const Row<KaAb>& claim, const Insured& insured) {
    EldaRecord record = numbered("01");
    record.text(insurer_[Kadress::str], 2)
        .text(insurer_[Kadress::bl], 1)
        .number(++voucherNumber_, 5)
        .fixed("00")
        .text(insured.surname, 30)
        .text(insured.firstName, 15)
        .numberOf(insured.number, 4);
    birthDate(record, insured.birth, insured.birthText, 2);
    // A claim without a positive doctor number is written with 402000, not with zeros.
    const int doctor = int(claim[KaAb::vpnrarzt]);
    record.fixed(category(claim[KaAb::gruppe]))
        .date(claim[KaAb::vodatum], 2)
        .date(claim[KaAb::datum], 2)
        .number(doctor > 0 ? doctor : 402000, 6)
        .blanks(1)
        .fixed("000000")
        .numberOf(partner_, 6)
        .numberOf(branch_[Filialen::vpadr], 2)
        .fixed(specialty(formular_))
        .number(branch_[Filialen::bl], 1)
        .fixed(claim[KaAb::vorz] == 0 ? "0" : "1");
    append(record.blanksToEnd());
  }

  // Takes the claim's own name and number, the patient's, where record 01 has just named the main
  // insured member.
  void dependant(const Row<KaAb>& claim) {
    EldaRecord record = numbered("02");
    record.numberOf(claim[KaAb::kavers_nr], 4);
    birthDate(record, claim[KaAb::kagebdat], claim[KaAb::kasgebdat], 2);
    append(record.text(claim[KaAb::kaname], 30).text(claim[KaAb::kavorname], 15).blanksToEnd());
  }

  void address(const Row<KaAb>& claim) {
    const QString country = claim[KaAb::lkz].trimmed();
    EldaRecord record = numbered("06");
    record.text(country.isEmpty() ? run_.country : country, 3)
        .text(claim[KaAb::kaplz], 9)
        .text(claim[KaAb::kastrasse], 30)
        .text(claim[KaAb::kaort], 25);
    if (run_.newerTails) record.blanks(13).fixed("2");
    append(record.blanksToEnd());
  }

  // Two records of the same type, told apart by "P" for the person and "E" for the card; both go
  // into the count of type 07.
  void foreignCard(const Row<KaAb>& claim, const Insured& insured) {
    // The names are cut to 30 and 15, their widths in record 01, although the fields here hold 40
    // and 35. Nothing fills this record up: 22+1+2+20+40+35 and a date of 8 make 128 characters,
    // so a change to one width must be made up elsewhere, or `line()` throws.
    EldaRecord person = numbered("07");
    person.fixed("P")
        .text(claim[KaAb::estaat], 2)
        .text(claim[KaAb::evsnr], 20)
        .text(insured.surname.trimmed().left(30), 40)
        .text(insured.firstName.trimmed().left(15), 35);
    birthDate(person, insured.birth, insured.birthText, 4);
    append(person);
    EldaRecord card = numbered("07");
    // The gender 2 gives "W"; every other value, an unset 0 included, gives "M".
    card.fixed("E")
        .fixed(insured.gender == 2 ? "W" : "M")
        .text(claim[KaAb::eic], 10)
        .text(claim[KaAb::eakro], 21)
        .numberOf(claim[KaAb::ekanr], 20)
        .date(claim[KaAb::eaend], 4)
        .text(claim[KaAb::eform], 4);
    append(card.blanksToEnd());
  }

  // Splits the slots into aids at the separator. With slots A, B, separator, C and an insured
  // share of 30.00, A and B are closed by a summary with aid number 1, C by one with number 2, and
  // each states 15.00, as `aidCount` is 2 for both. Without a separator one summary takes the
  // whole.
  void positions(const Row<KaAb>& claim) {
    // Gaps between filled slots are passed over, but a slot keeps its own number, which `freeText`
    // needs to find the long text.
    std::vector<ClaimSlot> slots;
    for (int n = 1; n <= billedSlots; ++n)
      if (ClaimSlot slot = slotOf(claim, n); slot.isFilled()) slots.push_back(std::move(slot));
    // Has to be known before the first position is written: with two aids the first gets the far
    // values and the second the near ones, while a single aid gets both.
    const bool twoAids = std::ranges::any_of(slots, &ClaimSlot::isAidSeparator);
    int aidCount = 1;
    int aidNumber = 0;
    int positions = 0;
    VatByRate aid;
    for (const ClaimSlot& slot : slots) {
      if (!slot.isAidSeparator()) {
        ++positions;
        position(claim, slot, !twoAids || aidCount == 1 ? farOf(claim) : Dioptres{},
                 !twoAids || aidCount == 2 ? nearOf(claim) : Dioptres{});
      }
      // Also for the separator itself, whose text thus stands before the summary of the aid that
      // it closes.
      freeText(claim, slot.number);
      // A separator with no position before it closes nothing, so no summary is written for an
      // empty aid.
      if (slot.isAidSeparator() && positions > 0) {
        aidSummary(claim, aid, ++aidCount, ++aidNumber);
        positions = 0;
        aid = {};
      } else {
        // Work and material go in under their own rates, because `aidSummary` takes the VAT from
        // the sum of each rate.
        aid.add(slot.arbuza, slot.netto).add(slot.matuza, slot.brutto);
      }
    }
    // The last aid has no separator behind it and is closed here.
    if (positions > 0) aidSummary(claim, aid, aidCount, ++aidNumber);
  }

  void position(const Row<KaAb>& claim, const ClaimSlot& slot, const Dioptres& far, const Dioptres& near) {
    // A number with eight zeros in a row marks a free position: its number field is all zeros and
    // the slot's text says what it is. Other positions leave that text blank.
    const bool free = slot.pos.contains("00000000");
    // Asks the claim and not `far`: the positions of a second aid have an empty far block but
    // still carry the addition.
    const bool withAddition = claim[KaAb::kaferne].trimmed().startsWith('F');
    const Decimal addition = claim[KaAb::kaaddwr];
    EldaRecord record = numbered("30");
    if (free)
      record.fixed(QString(18, '0'));
    else
      record.text(slot.pos, 18);
    // The quantity is in hundredths: 2 pieces are written as 000200.
    record.number(slot.anz * 100, 6)
        .amount(slot.net(), 8)
        .numberOf(slot.vart, 2)
        .number(run_.vat, 2)
        .fixed("000")
        .text(free ? slot.text : QString(), 15);
    dioptreBlock(record, far);
    dioptreBlock(record, near);
    if (withAddition)
      record.sign(addition).amount(addition.abs(), 4);
    else
      record.fixed(" 0000");
    append(record.fixed(" 0").fixed(sideCode(slot.seite, run_.created.date())).blanksToEnd());
  }

  // Cuts the text into records of 100 characters: 250 characters give three, an empty text none.
  // `memos_` is tested first because calling an empty `std::function` throws.
  void freeText(const Row<KaAb>& claim, int slot) {
    const QString text = eldaFreeText(memos_ ? memos_(int(claim[KaAb::ka_ab_id]), slot) : QString());
    for (qsizetype from = 0; from < text.size(); from += 100) {
      EldaRecord record = numbered("39");
      append(record.row(text.mid(from, 100), 100).blanksToEnd());
    }
  }

  /// The claim's insured share and discount are shared between its aids.
  Aid aidOf(const Row<KaAb>& claim, Decimal net, Decimal gross, int aidCount, int aidNumber) const {
    const Decimal rate = run_.vat;
    Aid aid;
    aid.net = net;
    // The claim has surcharges for its first and second aid; a further one gets zero.
    const Decimal surcharge = aidNumber == 1   ? claim[KaAb::aufzahl01]
                              : aidNumber == 2 ? claim[KaAb::aufzahl02]
                                               : Decimal{};
    // Scaled here because `aidSummary` writes it with `number()`, which rounds to whole units:
    // 5.50 becomes 550.
    if (run_.surcharges && surcharge.sign() > 0) aid.surcharge = surcharge * 100;
    Decimal vat = gross - net;
    // For an insurer with `modus` the VAT is put on the net at the run's rate and the gross
    // rebuilt from both, in place of the positions' own: a net of 100.00 at 20 percent gives 20.00
    // and 120.00. The shares below must be taken from this gross.
    if (insurer_[Kadress::modus]) {
      vat = vatOnNet(net, rate);
      gross = net + vat;
    }
    aid.gross = gross;
    aid.insuredShare = (claim[KaAb::sbsum] / aidCount).rounded(2);
    aid.insuredVat = vatIn(aid.insuredShare, rate);
    aid.insurerShare = gross - aid.insuredShare;
    // The remainder, not a calculation of its own, so that without a discount both VAT amounts add
    // up to the aid's.
    aid.insurerVat = vat - aid.insuredVat;
    // The share is lowered first, then its VAT and the stated discount follow from it. With gross
    // 120.00, net 100.00, 20 percent, no insured share and 12.00 off, the share is 108.00, its VAT
    // 18.00 and the discount, now without VAT, 100.00 - 90.00 = 10.00.
    if (claim[KaAb::rabproz] != 0) {
      aid.insurerShare -= (claim[KaAb::rabbetrag] / aidCount).rounded(2);
      aid.insurerVat = vatIn(aid.insurerShare, rate);
      aid.discount = net - (aid.insurerShare - aid.insurerVat);
    }
    return aid;
  }

  /// An aid's net is what the VAT of its positions leaves, rounded once over each rate's sum as the claim's is.
  void aidSummary(const Row<KaAb>& claim, const VatByRate& billed, int aidCount, int aidNumber) {
    const Aid aid = aidOf(claim, billed.gross() - billed.vat(), billed.gross(), aidCount, aidNumber);
    EldaRecord record = numbered("32");
    record.number(claim[KaAb::rabproz], 2)
        .amount(aid.insurerShare, 10)
        .amount(aid.insurerVat, 8)
        .amount(aid.insuredShare, 8)
        .amount(aid.insuredVat, 6)
        .amount(aid.gross, 10)
        .amount(aid.net, 10)
        .date(claim[KaAb::abgabdat], 2)
        .fixed("000000")
        .numberOf(aidNumber == 1 ? claim[KaAb::reha1] : claim[KaAb::reha2], 2)
        .fixed("00000")
        .fixed(claim[KaAb::rabbetrag].isZero() ? "N" : "J")
        .amount(aid.discount, 8)
        .number(aid.surcharge, 6)
        .fixed("00000000");
    if (run_.newerTails) record.fixed("0000");
    append(record.blanksToEnd());
    // Gathered for record 34, so that the claim's insurer amounts are the sums of what its aids
    // state, roundings included.
    claimShare_ += aid.insurerShare;
    claimVat_ += aid.insurerVat;
  }

  // Insurer share and VAT come from the aids just written, the other amounts straight from the
  // claim.
  void claimSums(const Row<KaAb>& claim) {
    EldaRecord record = numbered("34");
    record.amount(claimShare_, 10)
        .amount(claimVat_, 8)
        .amount(claim[KaAb::sbsum], 8)
        .amount(claim[KaAb::usbsum], 6)
        .amount(claim[KaAb::btto], 10)
        .amount(claim[KaAb::ntto], 10)
        .fixed("0000000000")
        .text(claim[KaAb::bewnr], 8)
        .fixed("0000000000");
    if (run_.newerTails) record.fixed("0000");
    append(record.blanksToEnd());
    // Without this the next claim would start with this one's sums.
    claimShare_ = claimVat_ = {};
  }

  void invoiceSums(Decimal firstDiscount) {
    EldaRecord record = numbered("36");
    record.text(run_.rechnr, 10)
        .date(run_.issued, 2)
        .amount(totals_.insurerShare, 10)
        .amount(totals_.insurerVat, 8)
        .amount(totals_.insuredShare, 8)
        .amount(totals_.insuredVat, 8)
        .fixed("000000000000")
        .number(firstDiscount * 100, 8)
        .fixed("000000000000")
        .amount(totals_.gross, 10)
        .amount(totals_.net, 10);
    if (run_.newerTails) record.fixed("0000");
    append(record.blanksToEnd());
  }

  // Uses type 39 like the long texts and is counted with them.
  void iban() {
    EldaRecord record = numbered("39");
    append(record.text("IBAN:" + branch_[Filialen::iban1].trimmed(), 100).blanksToEnd());
  }

  void counts() {
    // The counts are taken before record 99 counts itself.
    const auto counted = count_;
    EldaRecord record = numbered("99");
    // The list's order is the order of the fields, with 07 at the end. A type that did not occur
    // is written as 00000, so the fields behind it keep their places.
    for (const char* type : {"01", "02", "06", "30", "32", "34", "36", "39", "07"}) {
      const auto found = counted.find(type);
      record.number(found == counted.end() ? 0 : found->second, 5);
    }
    record.fixed("01");
    if (run_.newerTails) record.fixed("0000000000");
    append(record.blanksToEnd());
  }

  const EldaRun& run_;
  const Row<Kadress>& insurer_;
  const Row<Filialen>& branch_;
  int formular_;
  const EldaMemos& memos_;
  QString partner_;
  QString producer_;
  QString claimName_;
  QString text_;
  // Runs through the whole file; the closing lead derives its total from it.
  int recordNumber_ = 0;
  int voucherNumber_ = 0;
  std::map<QString, int> count_;
  // Signed sums over all claims; discount and surcharge are not totalled.
  Aid totals_;
  Decimal claimShare_;
  Decimal claimVat_;
};

}  // namespace

// With 17 only "Version 2.2F" is offered, from 18 on both. The list is never empty, so its first
// entry can be preselected.
std::vector<EldaVersion> eldaVersions(int kundeInfo2) {
  std::vector<EldaVersion> versions;
  if (kundeInfo2 > 17) versions.push_back({"Version 2.3", "gültig ab 01/2026", "18", "_V230.txt"});
  versions.push_back({"Version 2.2F", "gültig ab 01/2022", "17", "_V220F.txt"});
  return versions;
}

// 100.00 less a discount of 10.00 bills 90.00, or -90.00 where `vorz` is not 0.
Decimal invoicedShare(const Row<KaAb>& claim) {
  const Decimal share = claim[KaAb::za_betrag] - claim[KaAb::rabbetrag];
  return claim[KaAb::vorz] == 0 ? share : -share;
}

VatByRate invoicedVat(const Rows<KaAb>& claims, Decimal rate) {
  VatByRate vat;
  for (const Row<KaAb>& claim : claims) vat.add(rate, invoicedShare(claim));
  return vat;
}

QByteArray eldaFile(const EldaRun& run, const EldaGroup& group, const Rows<KaAb>& claims, const EldaMemos& memos) {
  return EldaWriter(run, group, memos).file(claims);
}

// Refuses what could turn a name into a path: both separators, ".." and the colon, which on
// Windows follows a drive letter. An empty key is refused as well.
QString checkedInsurerKey(const QString& kasse) {
  const QString key = kasse.trimmed();
  if (key.isEmpty() || key.contains('/') || key.contains('\\') || key.contains("..") || key.contains(':'))
    throw Refusal(QString("Der Kassenschlüssel \"%1\" kann nicht in einem Dateinamen stehen.").arg(key));
  return key;
}

// The invoice number passes the same check, since it too becomes part of the name: "OGKK" and
// "1234" give "OGKK_1234_V220F.txt".
QString eldaFileName(const QString& kasse, const QString& rechnr, const EldaVersion& version) {
  return checkedInsurerKey(kasse) + "_" + checkedInsurerKey(rechnr) + version.suffix;
}

namespace {

/// The folder that `EldaSendPath` names, made where `make`; none where it is missing. A Refusal where no folder is set.
std::optional<Folder> eldaSendFolder(bool make) {
  if (oSettings.EldaSendPath.trimmed().isEmpty())
    throw Refusal("Es ist kein Ordner für die ELDA-Dateien eingestellt (EldaSendPath).");
  return chosenFolder(resolveFolder(oSettings.EldaSendPath), make);
}

}  // namespace

// Only asks for the path, so a missing folder is not made; the path is then put together from the
// setting.
QString eldaFilePath(const QString& kasse, const QString& rechnr, const EldaVersion& version) {
  const QString name = eldaFileName(kasse, rechnr, version);
  const std::optional<Folder> folder = eldaSendFolder(false);
  return folder ? folder->pathOf(name) : resolveFolder(oSettings.EldaSendPath) + name;
}

// A missing folder means that nothing waits, but an unset one is still a Refusal.
bool eldaFileWaits(const QString& kasse, const QString& rechnr, const EldaVersion& version) {
  const std::optional<Folder> folder = eldaSendFolder(false);
  return folder && folder->hasFile(pendingNameOf(eldaFileName(kasse, rechnr, version)));
}

// " lo 123*" becomes "123" for "OGKK". For other insurers only the stars go and blanks stay, so a
// number without a star comes back unchanged.
QString postrim(const QString& pos, const QString& kasse) {
  QString result = pos;
  if (pos.trimmed().startsWith("LO", Qt::CaseInsensitive) && kasse.trimmed().toUpper() == "OGKK")
    result = pos.trimmed().mid(2).trimmed();
  return result.remove('*');
}

// Forms 3 to 5 and 2 have their own number; every other form, unknown ones included, uses the one
// for "Brille".
ContractPartner contractPartnerOf(int formular) {
  if (formular >= 3 && formular <= 5) return {Filialen::vpnr3, "Hörgerät"};
  if (formular == 2) return {Filialen::vpnr2, "Linse"};
  return {Filialen::vpnr, "Brille"};
}

// The last refusal tells the user that no invoice was issued, so this must be called before one is
// stored.
EldaGroup eldaGroupOf(const Session& session, const QString& kasse, int formular, int billingBranch) {
  const auto branch = session.find<Filialen>(Filialen::fil_nr == billingBranch);
  if (!branch)
    throw Refusal(QString("Es gibt keine Filiale %1, unter der abgerechnet wird. Die Abrechnungsdatei wurde nicht "
                          "erstellt.")
                      .arg(billingBranch));
  const auto insurer = session.find<Kadress>(Kadress::kasse.is(kasse.trimmed()));
  if (!insurer) throw Refusal(QString("Die Krankenkasse \"%1\" ist nicht angelegt.").arg(kasse.trimmed()));
  // The insurer rejects a file without the shop's number, and its invoice would have to be undone.
  const ContractPartner partner = contractPartnerOf(formular);
  if (const QString fault = contractPartnerFault((*branch)[partner.field]); !fault.isEmpty()) {
    throw Refusal(QString("In den Filialdaten der Filiale %1 fehlt die HV-Vertragspartnernummer für %2 oder ist "
                          "keine: %3 Es wurde keine Rechnung ausgestellt und keine Abrechnungsdatei erstellt.")
                      .arg(billingBranch)
                      .arg(partner.kind, fault));
  }
  return {*insurer, *branch, formular};
}

// Without a `default`, compilers can warn when a new `Country` is not handled. No country counts
// as Austria.
QString eldaCountryOf(Country country) {
  switch (country) {
    case Country::Germany: return "DEU";
    case Country::Switzerland: return "CHE";
    case Country::Italy: return "ITA";
    case Country::Austria:
    case Country::None: break;
  }
  return "AUT";
}

// Filled by position: the two flags are both bool, and swapping them would compile. The time is
// read once, so that all records of the file agree on it.
EldaRun eldaRunOf(int year, int month, const QString& rechnr, QDate issued, const EldaVersion& version) {
  return {year,
          month,
          rechnr,
          issued,
          version,
          now(),
          oSettings.Mwst2,
          oSettings.KundeInfo2 > 12,
          oSettings.aufzahl == 1,
          eldaCountryOf(shopCountry())};
}

// The content is complete before the folder is made, so a claim refused on the way leaves neither
// folder nor file behind. `claims` is taken by value because the position numbers are changed in
// it.
QString writeEldaFile(const Session& session, const EldaRun& run, const EldaGroup& group, Rows<KaAb> claims,
                      const JoinWaiting& join) {
  const QString kasse = group.insurer[Kadress::kasse];
  std::vector<qint64> ids;
  for (Row<KaAb>& claim : claims) {
    // The file has no way to say that a date is not known: it would state zeros, which the insurer refuses. The
    // German claim form has no place for them, and no German insurer takes the file.
    for (const auto& [field, caption] : {std::pair{KaAb::vodatum, "VO-Datum"}, {KaAb::abgabdat, "Abgabedatum"}})
      if (isCountry(Country::Austria, Country::Italy) && !claim[field].isValid())
        throw Refusal(QString("Die ELDA-Datei wurde nicht geschrieben: den Krankenkassendaten von %1 %2 fehlt das %3.")
                          .arg(claim[KaAb::kaname], claim[KaAb::kavorname], caption)
                          .simplified());
    ids.push_back(claim[KaAb::ka_ab_id]);
    for (int n = 1; n <= billedSlots; ++n) {
      // Done before the content is built, as the writer reads the slots from the claims again.
      // Only the billed slots matter, for the writer reads no others.
      ClaimSlot slot = slotOf(claim, n);
      QString pos = postrim(slot.pos, kasse);
      if (pos == slot.pos) continue;
      slot.pos = std::move(pos);
      setSlot(claim, slot);
    }
  }
  // The long texts of all claims in one statement, the first stored of a slot.
  std::map<std::pair<qint64, QString>, QString> memos;
  // Without claims there are no keys to ask for, and the query is skipped.
  if (!ids.empty())
    for (const Row<KaAbMemo>& memo : session.rows<KaAbMemo>(KaAbMemo::ka_ab_id.in(ids)).all())
      memos.try_emplace({memo[KaAbMemo::ka_ab_id], memo[KaAbMemo::pos]}, memo[KaAbMemo::text]);
  // The lambda refers to the local `memos`, which is fine because the writer calls it only during
  // this call. A slot without a stored text yields an empty one and so no record.
  const QByteArray content = eldaFile(run, group, claims, [&](int claim, int slot) {
    const auto memo = memos.find({claim, memoKey(slot)});
    return memo == memos.end() ? QString() : memo->second;
  });
  const QString name = eldaFileName(kasse, run.rechnr, run.version);
  const Folder folder = *eldaSendFolder(true);
  writeFileOnCommit(session.database(), folder, name, content, join);
  return folder.pathOf(name);
}

QStringList finishEldaFiles(const Session& session) {
  // An unset folder would make `eldaSendFolder` throw; here it only means that there is nothing to
  // finish.
  if (oSettings.EldaSendPath.trimmed().isEmpty()) return {};
  const std::optional<Folder> folder = eldaSendFolder(false);
  if (!folder) return {};
  QStringList told;
  const std::vector<CommittedFile> finished = finishCommittedFiles(session.database(), *folder);
  // Two passes, so that the files ready to send are told before those that could not take their
  // name.
  for (const CommittedFile& file : finished)
    if (file.named.state == StepState::Done)
      told << QString(
                  "Die ELDA-Datei %1 lag nach einem Abbruch noch unter einem vorläufigen Namen, obwohl ihre "
                  "Rechnung gespeichert ist. Sie liegt nun zum Versand bereit.")
                  .arg(QDir::toNativeSeparators(file.path()));
  for (const CommittedFile& file : finished)
    if (file.named.state != StepState::Done)
      told << QString(
                  "Die ELDA-Datei %1 liegt nach einem Abbruch noch unter dem vorläufigen Namen %2, obwohl ihre "
                  "Rechnung gespeichert ist, und kann ihren Namen nicht bekommen: %3 Bitte erstellen Sie die "
                  "Rechnung nicht erneut; sobald die Datei ihren Namen bekommen kann, erhält sie ihn beim nächsten "
                  "Start.")
                  .arg(QDir::toNativeSeparators(file.path()), pendingNameOf(file.name), file.named.why);
  return told;
}

// Answers false for an unset or unresolvable path as for a missing file, without a Refusal.
bool eldaProgramFound() {
  if (oSettings.EldaProg.trimmed().isEmpty()) return false;
  const std::optional<Folder::Entry> program = chosenFile(resolvePath(oSettings.EldaProg));
  return program && program->folder.hasFile(program->name);
}

}  // namespace money
