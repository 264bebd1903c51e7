#pragma once

#include "data/table.h"

/// On the server, each transaction that writes stores a mark of its own here just before its COMMIT: a random number
/// that no other transaction writes. Where the answer to the COMMIT is lost, the mark found or not tells whether the
/// transaction was stored. The connection takes its mark away again with its next commit, one found after a doubt
/// too; the first commit of each connection takes away those older than a year, which the end of a run or a kill left.
struct CommitMarks {
  TABLE(CommitMarks, "commit_marks");
  INT_FIELD(mark, 19);
  DATE_FIELD(made);

  ORDER(by_mark, mark);
};
REGISTER_TABLE(CommitMarks);
