#pragma once

#include <QString>

namespace messaging {

/// Asks for a file in the template folder and writes the text into it, so that it is offered as a template from then
/// on. False when nothing was written.
bool saveTextAs(const QString& text);

}  // namespace messaging
