/*
 * Decides whether a step may go on: a free right or the superuser's passes at once, then a right
 * that an enclosing step has passed, and what is left goes to the login dialog. The rules are
 * those of AccessCheck. The enclosing steps' rights lie in one list, which GrantedWithin fills and
 * empties like a stack.
 */
#include "frame/access/access.h"

#include "core/settings.h"
#include "core/text.h"
#include "frame/access/access_check.h"
#include "frame/contracts/frame.h"
#include "frame/message_box.h"
#include "frame/windows.h"

namespace {

/// The rights of the steps under way, the innermost last.
std::vector<std::pair<QString, Operator>> passedWithin;

}  // namespace

GrantedWithin::GrantedWithin(QString right, Operator passed) { passedWithin.emplace_back(std::move(right), passed); }
// Takes away the last entry, whichever it is, so these objects must end in the reverse order of
// their making, as locals do.
GrantedWithin::~GrantedWithin() { passedWithin.pop_back(); }

bool granted(const QString& right) { return askAccess({right}).has_value(); }

bool grantedWithoutAsking(const QString& right) {
  Session session;
  return AccessCheck(session, {right}).grantWithoutAsking().has_value();
}

std::optional<Operator> askAccess(const AccessRequest& request) {
  Session session;
  const AccessCheck check(session, request);
  // Nobody could switch on a right that the catalogue lacks, so it would stand open for good.
  if (!check.isKnown()) {
    refuse(QString("Das Recht \"%1\" fehlt im Rechtekatalog. Zugriff nicht gestattet!").arg(request.right.trimmed()));
    return std::nullopt;
  }
  if (const auto known = check.grantWithoutAsking()) return known;
  // A protocol request skips the enclosing steps, since it has to record who does this piece of
  // work.
  if (!request.protocol) {
    const auto within = std::ranges::find_if(
        passedWithin, [&](const auto& passed) { return sameText(passed.first.trimmed(), request.right.trimmed()); });
    if (within != passedWithin.end()) return within->second;
  }
  return DoFormRetVal(windows::login, request);
}

bool isSuperuserOffered() {
  Session session;
  return AccessCheck(session, {"superuser"}).isAsked();
}

void toggleSuperuser() {
  if (oSettings.isSuperuser) {
    oSettings.isSuperuser = false;
    oSettings.SuperUserName.clear();
  } else {
    // A password accepted in the dialog has already put the employee into SuperUserName;
    // cancelling leaves the mode off.
    oSettings.isSuperuser = granted("superuser");
  }
}
