#pragma once

#include "data/cursor.h"

namespace messaging {

/// The filter window writes into `ExcelPfad` as a folder, below the program folder when it begins with
/// "\serienbrief"; the editor joins `ExcelPfad` and the file's name.
enum class ExcelTarget { Filter, Editor };

/// Writes the rows, marked ones included and without their marks, as an Excel sheet named after the data source into
/// the temporary folder and copies it to `ExcelPfad`, telling the user how it went. Answers the target path.
QString copyToExcel(const AnyCursor& rows, const QString& dataSource, ExcelTarget target);

}  // namespace messaging
