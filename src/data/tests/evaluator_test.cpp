/*
 * Evaluates expression texts and compares the results with worked values, first without a database
 * and then against one session. Malformed texts, unknown names and unsuitable arguments have to
 * end in an Error. The last test chains its steps: a stored record is made current, changed
 * through its field name, and then read by the conditions that follow.
 */
#include "data/evaluator.h"

#include "data/database.h"
#include "data/session.h"
#include "data/tables/frame/yolplz.h"
#include "support/test.h"

namespace {

struct Line {
  FIELDS(Line);
  BOOL_FIELD(markiert);
  DECIMAL_FIELD(preis, 8, 2);
};

TEST(Evaluator, KnowsLiteralsComparisonsSumsAndOperations) {
  const FixedClock clock({{2026, 12, 24}, {9, 0}});
  Evaluator evaluator;
  evaluator.define("Thisform.nActiveModul", 2).defineOperation("twice", [](const auto& a) {
    return a.at(0).toInt() * 2;
  });
  // Some cases hold under one reading only: .T. or .t. AND .F. is true because AND binds tighter,
  // and !1 = 2 because the comparison comes before the negation. The name unknown is defined
  // nowhere, so neither the right side of .F. and nor the branch not taken may be evaluated;
  // twice(2) gives 4.
  const std::pair<const char*, Value> cases[] = {
      {"10 - 2.50 - -.125 + 1", 8.625_dec},
      {"'a\"' + UPPER(alltrim(\" ö \"))", "a\"Ö"},
      {".T. or .t. AND .F.", true},
      {"1=1.and.thisform.nactivemodul#2.or..not.(2>=3)", true},
      {"!1 = 2", true},
      {"'ab ' = 'ab' and 'ab' <> 'a' and 'ab' != 'AB' and 'Äb' < 'az' and 'b' $ 'abc'", true},
      {"EMPTY(' ') and not empty(1) and INLIST(3, 1, 3) and BETWEEN(2, 1, 2)", true},
      {"IIF(.F. and unknown, unknown, twice(Thisform.nActiveModul))", 4},
      {"dtoc(DATE() + 8)", "01.01.2027"},
      {"RGB(1, 2,3)", 0x030201},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(evaluator.evaluate(text), expected) << text;
  EXPECT_EQ(evaluator.evaluateList("'a,b', twice(1), .F."), Evaluator::Arguments({"a,b", 2, false}));
}

TEST(Evaluator, RefusesAllElse) {
  // The last text opens 100,000 parentheses, which must end in an Error like the others and not
  // exhaust the stack.
  for (const QString& text : QStringList{"", "1 +", "(1", "1 2", "1, 2", "'open", "'", "1; DROP TABLE stamm",
                                         "&command", "system('ls')", "stamm.name", "nobody", "1 = 'a'", "1 and .t.",
                                         "RGB(1,2)", "RGB(1,2,300)", "99999999999999999999", QString(100'000, '(')}) {
    EXPECT_THROW(Evaluator().evaluate(text), Error) << text.left(30);
  }
}

TEST(Evaluator, ReadsAndWritesTheCurrentRecordsOfOneSession) {
  const QTemporaryDir folder;
  const auto database =
      Database::openContainer(folder.filePath("shop"), Create::Yes, {.tables = {{tableOf<Yolplz>()}}});
  Session session(*database);
  const auto town = session.insert(Row<Yolplz>{Yolplz::pstlz.to("X1"), Yolplz::ort.to("Ulm")});
  session.fileselect<Yolplz>().go(town.recno());
  const auto lines = workingList<Line>({{Line::preis.to(2.5_dec)}, {Line::markiert.to(true)}});

  setuvalue(session, "Köln", "YOLPLZ.Ort");
  EXPECT_EQ(getuvalue(session, "yolplz.ort"), Value("Köln"));
  EXPECT_EQ(getuvalue(session, "preis + preis", lines), Value(5));
  // The stored row still says Ulm, as setuvalue changes the session's current record without
  // saving it.
  EXPECT_EQ((*session.findRecno<Yolplz>(town.recno()))[Yolplz::ort], "Ulm");
  EXPECT_THROW(getuvalue(session, "yolplz.nichts"), Error);
  EXPECT_THROW(setuvalue(session, 1, "yolplz.nichts"), Error);

  // The second line has no price, so preis = 0 matches it, while !markiert matches the first,
  // which makes 2. A blank condition takes both lines.
  const std::pair<const char*, int> matches[] = {
      {"For markiert", 1}, {"for markiert and yolplz.ort = 'Köln'", 1}, {"FOR!markiert or preis = 0", 2}, {" ", 2}};
  for (const auto& [condition, count] : matches) {
    EXPECT_EQ(std::ranges::count_if(lines.records(), Evaluator(session).predicate(condition)), count) << condition;
  }
}

}  // namespace
