/*
 * Builds one choice per branch, storing fil_nr and showing kurzname, after the optional entry that
 * stores 0.
 */
#include "frame/controls/branch_choice.h"

#include "data/procedures/branches.h"

Choices branchChoices(const Session& session, AllBranches all) {
  Choices choices;
  if (all == AllBranches::Offered) choices.push_back({0, QString(ALLBRILL_LOC) + " Filialen"});
  for (const auto& branch : branches(session))
    choices.push_back({branch[Filialen::fil_nr], branch[Filialen::kurzname]});
  return choices;
}
