#pragma once

#include "data/session.h"
#include "data/tables/customers/country.h"
#include "data/tables/customers/stamm.h"

namespace customers {

/// The values of `stamm.svwahl`.
enum class InsuredAs { NotChosen, Self, CoInsured, NotStated };

/// Appends a pending customer with the shop's country and branch. The advertising consents are given only where the
/// shop's setting `werbjaset` says that new customers give them.
void appendCustomer(const Cursor<Stamm>& stamm);

/// A name as it is typed or pasted into a box that stores one: without the blanks before it and with its first letter
/// a capital ("   zauner" is "Zauner"). The blanks behind it stay while typing, as a second word follows them; they
/// are not stored.
QString typedName(const QString& text);
/// The first customers, by name, whose names begin with these in the same letter case.
Rows<Stamm> namesakes(const Session& session, const QString& surname, const QString& firstName);

/// For `stamm.gesch`: 1 for "Herr", 2 for "Frau", by the first letter alone; else 0.
int genderOfSalutation(const QString& anrede);
/// The country of a post code by its length, as far as the shop's own country leaves it open: "AT" for four characters
/// in an Austrian shop, "IT" for five in an Italian one and "DE" for five in any other; else empty.
QString countryOfPostCode(const QString& plz);
/// The country of a code of two or three letters, in any letter case.
std::optional<Row<Countries>> countryOfCode(const Session& session, const QString& code);
/// A code typed or set names its country: the customer's country takes its name, and the code its two letters.
void takeCountryCode(const Session& session, const Cursor<Stamm>& stamm);
/// Fills an empty home branch from the customer's number and an empty country from his post code, pending.
void completeCustomer(const Cursor<Stamm>& stamm);

/// The mobile number as `stamm.smssearch` holds it.
QString smsSearchKey(const QString& mobileNumber);

/// The real path of the customer's photo; empty when he has none or the file is gone.
QString photoFile(const Session& session, qint64 kd_nr);
/// The same for any of his rows of `linkfiles`.
QString attachedFile(const Record& link);

/// The diagnoses whose codes occur in a text, followed by the customer's memo on them.
QString describeIndications(const Session& session, const QString& codes, const QString& memo);

}  // namespace customers
