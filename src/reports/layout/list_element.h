#pragma once

#include <QString>

/// Writes out each `<list>` of a layout, with its `<group>` and `<column>` elements, as a table with a head, group
/// headings, sums and a total.
QString withListsAsTables(const QString& layout);
