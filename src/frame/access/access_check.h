#pragma once

#include "data/session.h"
#include "data/tables/frame/employ.h"
#include "data/tables/frame/pwsource.h"
#include "frame/access/access.h"

/// The rules behind one question for a right, without any window.
class AccessCheck {
 public:
  struct Verdict {
    /// Nothing: refused.
    std::optional<Operator> passed;
    /// For the user; a wrong deletion code gets none.
    QString refusal = {};
  };

  AccessCheck(Session& session, AccessRequest request);

  const AccessRequest& request() const { return request_; }
  /// The right's row in the catalogue.
  const std::optional<Row<Pwsource>>& right() const { return right_; }
  /// A right of the catalogue, or one of the keys that name none.
  bool isKnown() const { return right_ || isSpecial(); }
  bool isAsked() const { return right_ && (*right_)[Pwsource::pwfrage]; }
  bool needsPassword() const { return !right_ || isAsked(); }
  /// Who may log in at this branch.
  Rows<Employ> staff() const;

  /// For a free right, and for one that the superuser holds.
  std::optional<Operator> grantWithoutAsking() const;
  /// Judges what was entered, notes the working user and writes the line of the login log.
  Verdict answer(const QString& shortCode, const QString& password);

 private:
  bool isKey(const char* key) const;
  /// The key names no right of the catalogue and is always asked.
  bool isSpecial() const;
  bool isHeldBy(const Row<Employ>& employee) const;
  Verdict judge(const QString& shortCode, const QString& password);
  bool isPasswordOf(Row<Employ> employee, const QString& password);

  Session& session_;
  AccessRequest request_;
  std::optional<Row<Pwsource>> right_;
};

/// Confirms a data-protection deletion: a letter ("A" for January, moved on by the last digit of the day), the setting
/// DeletionCodeLetters, the caller's text and the setting DeletionCodeDigits.
QString dailyDeletionCode(const QString& text);
