#pragma once

#include <QDate>
#include <QString>

// Plausibility checks. They only answer; telling the user is the caller's part.

/// Whether four digits and the date of birth form an Austrian social-insurance number: the fourth is the check digit.
bool CheckSVNumber(QDate birth, const QString& number);
inline constexpr const char* invalidSvNumberText = "Die Versicherungsnummer passt nicht zum Geburtsdatum!";
/// The insurance number as an insurer reads it: an Austrian serial of four digits with the date of birth ("1232
/// 150380"), from the text of an incomplete one ("00.00.1950") where no date is known; any other number as it stands.
QString svNumberText(const QString& number, QDate birth, const QString& birthText = {});
/// A doctor's contract-partner number has six digits, not all of them 0.
bool CheckVpNr(const QString& number);
/// What keeps a shop's contract-partner number from being billed: it is written as a number, so it holds digits only,
/// not all of them 0. Empty when it can be billed.
QString contractPartnerFault(const QString& number);
/// Whether the settings allow sending mail: the branch has a valid address, and there is a server or a mail program.
bool CheckEmail();
/// What keeps the settings from sending mail, naming the setting and where it is set; empty when nothing does.
QString emailSetupFault();
/// One bare address, "name@host.tld".
bool isEmailAddress(const QString& text);
/// What is wrong with an IBAN, blanks and letter case aside: "" when its form and its check digits (modulo 97) hold.
QString ibanFault(const QString& iban);
