/*
 * Builds a complete export as XML text in memory, so that the parser tests and the import tests
 * read the same patient. The numbers are chosen for easy checking: dioptres become radii by 337.5
 * / D, so the 45 of the second right test gives 7.5 mm.
 */
#pragma once

#include <QByteArray>
#include <QString>

namespace devices {

/// A Medmont Studio export of Müller-Lüdenscheid, born 24 March 1961: two tests of the right eye, one of the left
/// unless `leftTested` is false. The patient's refraction holds both eyes either way.
inline QByteArray medmontFile(const QString& id = "{11111111-2222-3333-4444-555555555555}",
                              const QString& lastName = "Müller-Lüdenscheid", bool leftTested = true) {
  // Writes entries of version 2; the one entry of version 1, a second flat value of 10, is
  // therefore spelled out below.
  const auto value = [](const char* field, const char* number) {
    return QString("<AttributeValue version=\"2\"><FieldID>%1</FieldID><Value>%2</Value></AttributeValue>")
        .arg(field, number);
  };
  // Kept as a QString for joining; toLatin1() gives the helper its `const char*`, and that
  // temporary lives until the call has copied it.
  const QString flat = "{176B06C8-BCA5-452C-A688-8FD195A98A1F}";
  // `id` and `lastName` go in unescaped, so they must hold no markup characters. The right map
  // stands under Image, the left under Bitmap, both in Base64.
  const QString text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MedmontStudioExportFile version=\"3\">\n"
      "<Patient version=\"3\"><ID>" +
      id + "</ID><LastName>" + lastName +
      "</LastName><FirstName>Anna</FirstName><BirthDate>03/24/1961</BirthDate><Vertex>12.5</Vertex>"
      "<Refraction><Right><Sphere>-1.25</Sphere><Cylinder>-0.50</Cylinder><Axis>5</Axis></Right>"
      "<Left><Sphere>-1.00</Sphere><Cylinder>0</Cylinder><Axis>170</Axis></Left></Refraction></Patient>\n"
      "<E300PatientTest><EyeType>Right</EyeType><AttributeValues>" +
      value(flat.toLatin1(), "42.0") + value("{E1F80D7E-3C78-4CA5-87AE-EF8B08479173}", "12") +
      value("{D58DC427-A3BF-44B0-A408-6A906B4F35D3}", "44") + value("{9D2BE74B-8D33-462F-BB23-F3F40D499698}", "0.4") +
      value("{440CC0B9-1A31-4E05-BF5F-DDD49CBDC372}", "0.5") + "<AttributeValue version=\"1\"><FieldID>" + flat +
      "</FieldID><Value>10</Value></AttributeValue>"
      "</AttributeValues><Data><Image>" +
      QByteArray("right map").toBase64() +
      "</Image></Data></E300PatientTest>\n"
      "<E300PatientTest><EyeType>Right</EyeType><AttributeValues>" +
      value(flat.toLatin1(), "45") + "</AttributeValues></E300PatientTest>\n" +
      (leftTested ? "<E300PatientTest><EyeType>Left</EyeType><AttributeValues>" + value(flat.toLatin1(), "43") +
                        "</AttributeValues><Data><Bitmap>" + QByteArray("left map").toBase64() +
                        "</Bitmap></Data></E300PatientTest>\n"
                  : QString()) +
      "</MedmontStudioExportFile>\n";
  // The bytes must match the encoding declared in the first line, as the name holds umlauts.
  return text.toUtf8();
}

}  // namespace devices
