#include <QDirIterator>
#include <QRegularExpression>
#include <set>

#include "core/files.h"
#include "core/settings.h"
#include "data/tables/frame/pwsource.h"
#include "data/tables/launcher/launchernew.h"
#include "shop/test_shop.h"
#include "support/folders.h"

namespace {

using RightsCatalogue = EmptyShopTest;

using Keys = std::set<QString>;

/// The keys among the quoted texts.
Keys quotedIn(QStringView text) {
  static const QRegularExpression quoted(R"re("(\w+)")re");
  Keys keys;
  for (const auto& match : quoted.globalMatch(text)) keys.insert(match.captured(1).toLower());
  return keys;
}

/// What follows an opening bracket up to the one that closes it.
QStringView bracketed(QStringView text, qsizetype open) {
  int depth = 0;
  for (qsizetype at = open; at < text.size(); ++at) {
    if (text[at] == '(' || text[at] == '{') ++depth;
    if ((text[at] == ')' || text[at] == '}') && --depth == 0) return text.mid(open + 1, at - open - 1);
  }
  return text.mid(open);
}

/// The keys that a source asks: every text in `granted(…)`, the first in `askAccess({…})`, every text that a window
/// or request sets as its `.right`, and the second argument of a guarded branch choice.
Keys askedIn(const QString& source) {
  static const QRegularExpression call(R"re(\b(granted|grantedWithoutAsking)\()re");
  static const QRegularExpression first(R"re(\baskAccess\(\{"(\w*)")re");
  static const QRegularExpression member(R"re(\.right = ([^,}]*))re");
  static const QRegularExpression choice(R"re(\bguardedBranchChoice\([^,]+, "(\w+)")re");
  Keys keys;
  for (const auto& match : call.globalMatch(source)) keys.merge(quotedIn(bracketed(source, match.capturedEnd() - 1)));
  for (const auto& match : member.globalMatch(source)) keys.merge(quotedIn(match.captured(1)));
  for (const QRegularExpression* single : {&first, &choice}) {
    for (const auto& match : single->globalMatch(source)) keys.insert(match.captured(1).toLower());
  }
  keys.erase("");
  return keys;
}

Keys askedByTheCode() {
  Keys keys;
  QDirIterator files(sourcePath("src"), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (!path.contains("/tests/")) keys.merge(askedIn(QString::fromUtf8(readFile(path))));
  }
  return keys;
}

TEST(RightsSources, AreFoundInEveryWayOfAsking) {
  EXPECT_EQ(askedIn(R"(if (!granted(filed ? "etinach" : "lagprtfil")) return;)"), (Keys{"etinach", "lagprtfil"}));
  EXPECT_EQ(askedIn(R"(askAccess({"zelto", true}); askAccess({.right = "Anpassung", .specialText = "ANAMNESE"});)"),
            (Keys{"zelto", "anpassung"}));
  EXPECT_EQ(askedIn(R"(Form({.name = "w", .right = kd_nr == 0 ? "newkun" : ""}))"), Keys{"newkun"});
  EXPECT_EQ(askedIn(R"(guardedBranchChoice(session(), "kabufilum", AskRight::Always))"), Keys{"kabufilum"});
  EXPECT_EQ(askedIn(R"(askAccess({""}); granted(right); inform("Kassabuch");)"), Keys{});
}

// A key that the catalogue lacks could be switched on by nobody; a listed right that nothing asks guards nothing,
// though a shop may switch it on and trust it.
TEST_F(RightsCatalogue, ListsEveryRightThatIsAskedAndNoOther) {
  Keys asked = askedByTheCode();
  for (int page = 1; page <= 20; ++page) asked.insert(oSettings.oLager.aPwKurz(page).toLower());
  for (const Row<Launchernew>& entry : session.rows<Launchernew>(Launchernew::pwkurz.isFilled()).all())
    asked.insert(entry[Launchernew::pwkurz].trimmed().toLower());
  asked.erase("");
  for (const char* special : {"message", "dsgvolosch"}) asked.erase(special);

  Keys listed;
  for (const Row<Pwsource>& right : session.rows<Pwsource>().all()) listed.insert(right[Pwsource::pwkurz].toLower());

  Keys unlisted, unasked;
  std::ranges::set_difference(asked, listed, std::inserter(unlisted, unlisted.end()));
  std::ranges::set_difference(listed, asked, std::inserter(unasked, unasked.end()));
  EXPECT_THAT(unlisted, testing::IsEmpty()) << "asked, but not in the catalogue";
  EXPECT_THAT(unasked, testing::IsEmpty()) << "in the catalogue, but asked nowhere";
}

}  // namespace
