/*
 * Runs the component once and turns its output into a list, one entry for each line that is not
 * empty.
 */
#include "platform/signature_component.h"

#include <QScopeGuard>

#include "core/error.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/programs.h"

QStringList GetCardReaders() {
  const Program component{"yolrksv", {"GetCardReaders", "--debug=0"}};
  if (findProgram(component).isEmpty())
    throw Refusal("Die Signaturkomponente yolrksv ist auf diesem Computer nicht installiert.");
  // Arguments can be read by every user of the computer.
  qputenv("YOLRKSV_PIN", oSettings.CardPin.toUtf8());
  // Also runs when a Refusal is thrown below; otherwise the PIN would stay in this process's
  // environment and pass to programs started later.
  const auto forgetPin = qScopeGuard([] { qunsetenv("YOLRKSV_PIN"); });
  const ProgramResult result = runProgram(component);
  if (result.exitCode != 0) throw Refusal("Die Signaturkomponente meldet einen Fehler:\n" + result.output.trimmed());
  return withUnixLineBreaks(result.output).split('\n', Qt::SkipEmptyParts);
}
