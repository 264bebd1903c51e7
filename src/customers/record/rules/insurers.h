#pragma once

#include "data/session.h"
#include "data/tables/insurers/kadress.h"

// Finding a customer's health insurer in the address book.

namespace customers {

/// As a customer's record names it.
struct Insurer {
  QString kasse;
  QString kassnum;
  bool operator==(const Insurer&) const = default;
};

/// Austria and Italy have social-insurance numbers with a birth date; all others follow the German rules.
bool followsAustrianRules();
/// A German shop that has the German address book.
bool hasGermanInsurers(const Session& session);
/// The address book that this shop uses.
Query<Kadress> insurers(const Session& session, const Condition& condition = {});

/// The insurer whose `kr_nr` the typed text begins with, under that number.
std::optional<Insurer> insurerByPosition(const Session& session, const QString& typed);
/// The first insurer whose name begins with the text, under its `kr_nr`.
std::optional<Insurer> insurerByName(const Session& session, const QString& typed);
/// By the German insurer number. One digit is a private insurer, and seven digits lack the leading "10". The name is
/// empty when the number is unknown.
Insurer germanInsurerByNumber(const Session& session, const QString& typed);

struct InsuranceGroup {
  QString code;
  QString name;
};
std::vector<InsuranceGroup> insuranceGroups(const Session& session, const QString& kasse);

/// The twenty insurers with the most customers, the first being the most frequent. They are counted once, into
/// `kkmeist`.
std::vector<Insurer> mostFrequentInsurers(Session& session);

}  // namespace customers
