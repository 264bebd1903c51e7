#pragma once

/// Whether the server may keep one plan for a statement and run it with any values. It may for a statement that
/// seeks rows by an index whichever values it is given, where the data layer has already chosen its form by counting
/// what the values leave (a cursor's rows, a row by its number), and for one that reads no table (a lock). A count, a
/// sum or a change of many rows is planned for its values, so that a plan made for a crowded branch never walks the
/// whole table for one rare row.
enum class Plan { ForTheValues, Kept };
