/*
 * Judges a request for a right by the catalogue, the employee's row and the master password, and
 * logs the outcome. The constructor looks up the right once; whether it is free, asked or held
 * follows from that row. grantWithoutAsking settles what needs no dialog, answer judges one entry
 * from it. An accepted employee becomes oSettings.SuperUserName, which grantWithoutAsking reads in
 * superuser mode.
 */
#include "frame/access/access_check.h"

#include "core/files.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "core/settings.h"
#include "core/shop_folders.h"
#include "core/start_folders.h"
#include "core/text.h"
#include "data/procedures/employees.h"

namespace {

Operator operatorOf(const Row<Employ>& employee) {
  return {employee[Employ::em_kurz].trimmed(), joinFilled({employee[Employ::em_name], employee[Employ::em_vorname]}),
          employee[Employ::em_vorname].trimmed()};
}

AccessCheck::Verdict admit(const Row<Employ>& employee) {
  const Operator passed = operatorOf(employee);
  oSettings.SuperUserName = passed.cEmpKurz;
  return {passed};
}

// An employee without a password cannot log in at all, so an empty entry never meets an empty
// stored one.
bool mayLogIn(const Row<Employ>& employee) {
  return employee[Employ::pwable] && !isBlank(employee[Employ::em_pass]) && worksAt(employee, oSettings.ShopNumber);
}

/// For the writes that go with a login: when one fails, the answer still stands.
void attempt(const std::function<void()>& write) {
  try {
    write();
  } catch (const Error& error) {
    qWarning() << error.message();
  }
}

bool isMasterPassword(const QString& password) {
  const QString stored = oSettings.MasterPassword;
  // A blank setting means that there is no master password, so an empty entry cannot match it.
  if (isBlank(stored)) return false;
  // Stores a plain password again as a hash. The comparison below uses the text read before, so a
  // failed write does not change the answer.
  if (!isPasswordHash(stored)) attempt([&] { oSettings.store(&Settings::MasterPassword, stored); });
  return passwordMatches(password, stored);
}

void logAnswer(const QString& shortCode, const QString& right, bool allowed) {
  // simplified() turns line breaks in a typed short code into spaces, which keeps each answer on
  // one line.
  const QString line = QString("*--> Login am %1-%2 von '%3' für '%4' auf Computername '%5' Clientname '%6' %7. <--*\n")
                           .arg(formatDate(today()), timeText(), shortCode.simplified().toUpper(), right.trimmed(),
                                computerName(), qEnvironmentVariable("CLIENTNAME"), allowed ? "erlaubt" : "abgelehnt");
  attempt([&] { programFolder().append("Logs\\logins.log", toWindowsText(line)); });
}

}  // namespace

AccessCheck::AccessCheck(Session& session, AccessRequest request) : session_(session), request_(std::move(request)) {
  // A special key stays without a row, so needsPassword is true for it and grantWithoutAsking
  // gives nothing.
  if (!isSpecial()) right_ = session.find<Pwsource>(Pwsource::pwkurz.is(request_.right));
}

Rows<Employ> AccessCheck::staff() const {
  Rows<Employ> rows = session_.rows<Employ>().orderBy({Employ::sortnum}).all();
  std::erase_if(rows, std::not_fn(mayLogIn));
  return rows;
}

std::optional<Operator> AccessCheck::grantWithoutAsking() const {
  if (!right_) return std::nullopt;
  // A free right passes with an empty Operator, as nobody was asked; with protocol it still needs
  // the dialog for the name.
  if (!isAsked()) return request_.protocol ? std::nullopt : std::optional(Operator{});
  // "general" is asked even of a superuser who holds it.
  if (!oSettings.isSuperuser || isKey("general")) return std::nullopt;
  const auto superuser = findEmployee(session_, oSettings.SuperUserName);
  return superuser && isHeldBy(*superuser) ? std::optional(operatorOf(*superuser)) : std::nullopt;
}

AccessCheck::Verdict AccessCheck::answer(const QString& shortCode, const QString& password) {
  const Verdict verdict = judge(shortCode, password);
  logAnswer(shortCode, request_.right, verdict.passed.has_value());
  return verdict;
}

bool AccessCheck::isKey(const char* key) const { return sameText(request_.right, QString(key)); }

bool AccessCheck::isSpecial() const { return isKey("") || isKey("message") || isKey("dsgvolosch"); }

bool AccessCheck::isHeldBy(const Row<Employ>& employee) const {
  // The code has one character for each right, at its record number less one: record 3 reads index
  // 2, and "1" there means held. Beyond the end of a short code mid() gives an empty text, so the
  // right is not held. Renumbering the catalogue would hand employees other rights.
  return right_ && employee[Employ::em_pwcode].mid(right_->recno() - 1, 1) == "1";
}

AccessCheck::Verdict AccessCheck::judge(const QString& shortCode, const QString& password) {
  if (isKey("dsgvolosch")) {
    // Answered before any employee or master password is looked at, so neither can stand in for
    // the code.
    return sameText(password, dailyDeletionCode(request_.specialText)) ? Verdict{Operator{}} : Verdict{};
  }
  const auto employee = findEmployee(session_, shortCode);
  if (!needsPassword()) {
    return employee ? admit(*employee) : Verdict{{}, "Bearbeiter nicht vorhanden, Zugriff nicht gestattet!"};
  }
  // A short code can be typed, so what keeps someone off the list must keep them out here too.
  const bool entitled =
      employee && mayLogIn(*employee) && (isHeldBy(*employee) || isKey("superuser") || isKey("message"));
  // The employee's own password is tried first, so that the operator is known by name; the master
  // password then serves with any short code, even an unknown one.
  if (entitled && isPasswordOf(*employee, password)) return admit(*employee);
  if (!isMasterPassword(password)) return {{}, "Zugriff nicht gestattet!"};
  if (isKey("superuser")) oSettings.SuperUserName = "MainUser";
  return {Operator{"GENERAL", "GENERAL", {}}};
}

bool AccessCheck::isPasswordOf(Row<Employ> employee, const QString& password) {
  const QString stored = employee[Employ::em_pass];
  if (!isPasswordHash(stored)) attempt([&] { session_.update(employee.set(Employ::em_pass, hashPassword(stored))); });
  return passwordMatches(password, stored);
}

QString dailyDeletionCode(const QString& text) {
  // On 17 March the letter is A + 3 - 1 + 7 = J. The furthest is A + 11 + 9 = U, on 19 or 29
  // December, so it stays a capital letter.
  const QChar letter('A' + today().month() - 1 + today().day() % 10);
  return letter + oSettings.DeletionCodeLetters + text + oSettings.DeletionCodeDigits;
}
