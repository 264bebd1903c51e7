/*
 * Holds shared German interface texts as constants, plus two functions that join a refusal with
 * its reason. The constants are inline, so files that include this header share one definition.
 * They are plain char arrays without placeholders: values are joined before, between or after
 * them, which makes blanks, colons and line breaks at their ends part of how they are used. Two
 * arrays cannot be added with +, so one side of a joint has to be a QString.
 */
#pragma once

#include <QString>

// The German texts that several windows share.

/// The title of all message and input boxes.
inline constexpr char YOL_LOC[] = "Yol Zelto";

// Shared by many windows.
inline constexpr char ERRORTITLE_LOC[] = "Fehler";
/// The title of delete questions.
inline constexpr char DELETEWARN_LOC[] = "Löschen bestätigen";
// Speaks of one entry without naming it, so it does not suit deleting several at once.
inline constexpr char DELETEREC_LOC[] = "Wollen Sie diesen Eintrag wirklich löschen?";
inline constexpr char SAVECHANGES_LOC[] = "Wollen Sie die Änderungen speichern?";
// Says that nothing exists yet before it asks, so it is true only for an empty stock of entries.
inline constexpr char ENTERADDMODE_LOC[] = "Es ist noch kein Eintrag vorhanden. Wollen Sie einen neuen anlegen?";
inline constexpr char INFSAVED_LOC[] = "Die Daten wurden gespeichert.";
// Names neither the field nor the permitted range; the user has to see from the window which input
// is meant.
inline constexpr char BADVALUE_LOC[] = "Der eingegebene Wert ist ungültig!";
inline constexpr char DATENO_LOC[] = "Datumeingabe ungültig!";
// Speaks of a selection that gave no result, whereas the next text is about a single order that
// was looked up.
inline constexpr char NODATAFOUND_LOC[] = "Für diese Auswahl wurden keine Daten gefunden!";
inline constexpr char ORDERNOFOUND_LOC[] = "Der Auftrag wurde nicht gefunden!";
inline constexpr char REPORTNOTFOUND_LOC[] = "Die Druckvorlage wurde nicht gefunden!";
/// A blank and the file follow.
inline constexpr char FILENOTEXIST_LOC[] = "Diese Datei ist nicht vorhanden:";
/// A blank and the file follow.
inline constexpr char FILEEXIST_LOC[] = "Diese Datei ist bereits vorhanden:";
// A finished sentence with no place for a path, unlike the two file texts above that end in a
// colon.
inline constexpr char NODIRECTOTY_LOC[] = "Das Verzeichnis ist nicht vorhanden!";
inline constexpr char NOAPLIKATION_LOC[] = "Diesem Dateityp ist kein Programm zugeordnet!";
inline constexpr char NOMODULE_LOC[] = "Dieser Programmteil ist nicht installiert!";
/// Heads filter lists, also as "Alle Filialen".
inline constexpr char ALLBRILL_LOC[] = "Alle";
inline constexpr char ADDITEM_LOC[] = "Zeile hinzufügen";
inline constexpr char REMOVEITEM_LOC[] = "Zeile entfernen";
inline constexpr char SELECTBUTTON_LOC[] = "Auswählen";
inline constexpr char EXISTORDER_LOC[] = "Bestehender Auftrag";

// Customer desktop, messages and notifications.
inline constexpr char NOCONNECT_LOC[] = "Es besteht keine Verbindung zum Internet!";
/// A blank and the count follow.
inline constexpr char SMSSEND_LOC[] = "Anzahl der gesendeten SMS:";
// Complete in itself; smsNotSentText puts this sentence before the reason.
inline constexpr char SMSNOSEND_LOC[] = "Die SMS konnte nicht gesendet werden!";
/// Its first line and " eingeben!" ask for a number.
inline constexpr char SMSNOTEXT_LOC[] = "Bitte eine Rufnummer\nund den Text der SMS eingeben!";
inline constexpr char SMSPOOL_LOC[] = "Kein SMS-Guthaben";
inline constexpr char SMSNOFUNC_LOC[] = "Der SMS-Versand ist nicht freigeschaltet!";
inline constexpr char EMAILSEND_LOC[] = "Die E-Mail wurde gesendet.";
// The first line of what mailNotSentText returns, and also usable without a reason.
inline constexpr char EMAILNOSEND_LOC[] = "Die E-Mail konnte nicht gesendet werden!";
inline constexpr char EMAILNOTEXT_LOC[] = "Bitte den Empfänger und den Text der E-Mail eingeben!";
/// What the user reads of a mail or an SMS that did not go out, with why on a line of its own: parted by "\n" where a
/// window sends one message, by "\r" at a desk that sends a list. Every sender of a message words its refusal so.
inline QString mailNotSentText(const QString& why, const QString& parted = "\n") {
  // With the reason "Kein Netz" and the default separator this gives the refusal, a line break and
  // "Kein Netz". An empty reason still leaves the separator at the end.
  return EMAILNOSEND_LOC + parted + why;
}
// Built like mailNotSentText, so a change to the form of one belongs in the other too.
inline QString smsNotSentText(const QString& why, const QString& parted = "\n") { return SMSNOSEND_LOC + parted + why; }
inline constexpr char SCHREIBENNO_LOC[] = "Bitte ein Schreiben auswählen!";
inline constexpr char ADDNACHPOS_LOC[] = "Benachrichtigung hinzufügen";
inline constexpr char REMOVENACHPOS_LOC[] = "Benachrichtigung entfernen";
inline constexpr char NOKKDATA_LOC[] = "Für diesen Kunden ist keine Krankenkasse eingetragen!";
inline constexpr char REFRAKPROT_LOC[] = "Refraktionsprotokoll";

// Orders and stock bookings. Numbered texts are joined around a value as they are, with their own blanks.
inline constexpr char DELIVERARTIK1_LOC[] = "Wollen Sie den Artikel ";
inline constexpr char DELIVERARTIK2_LOC[] = " vom Lager ausbuchen?";
// The blank after the colon is included, so the count follows directly, as in "Lagerbestand: 3".
inline constexpr char DELIVERCOUNT_LOC[] = "Lagerbestand: ";
inline constexpr char FASS1_LOC[] = "Die Fassung ";
// Unlike FASS1_LOC it ends without a blank, so the line break can follow it at once; a value put
// here would stick to the word.
inline constexpr char HOER1_LOC[] = "Das Hörgerät";
/// Stands on a line below the frame or device.
inline constexpr char FASS2_LOC[] = "wurde bereits am ";
// The leading blank parts it from the date that follows FASS2_LOC. Neither half names the article,
// so both fit a frame and a hearing aid.
inline constexpr char FASS3_LOC[] = " verkauft!";
// This and the next four are labels ending in colon and blank; the value is appended without a
// further blank.
inline constexpr char HGART_LOC[] = "Art: ";
inline constexpr char LIEFER_LOC[] = "Lieferant: ";
inline constexpr char MARKE_LOC[] = "Marke: ";
inline constexpr char MODELL_LOC[] = "Modell: ";
inline constexpr char HGBEZ_LOC[] = "Bezeichnung: ";
inline constexpr char FASSNOTFOUND_LOC[] = "Die Fassung wurde nicht gefunden!";
inline constexpr char HOERNOTFOUND_LOC[] = "Das Hörgerät wurde nicht gefunden!";
inline constexpr char HGARTNOTFOUND_LOC[] = "Der Hörgeräteartikel wurde nicht gefunden!";
inline constexpr char OTOARTNOTFOUND_LOC[] = "Der Otoplastikartikel wurde nicht gefunden!";
inline constexpr char CONTAKTNOTFOUND_LOC[] = "Der Kontaktlinsenartikel wurde nicht gefunden!";
// Says that the article is out of stock, not that it is unknown; the texts above cover what was
// not found.
inline constexpr char BESTAND_LOC[] = "Dieser Artikel ist nicht auf Lager!";
inline constexpr char RECTOHGLAG_LOC[] = "Soll das Hörgerät zurück auf Lager gebucht werden?";
inline constexpr char ZIZONOTDAT_LOC[] = "Keine Messung";
inline constexpr char BRILLEMEMO_LOC[] = "Notiz zum Brillenauftrag";
inline constexpr char LINSEMEMO_LOC[] = "Notiz zum Kontaktlinsenauftrag";
inline constexpr char HOERMEMO_LOC[] = "Notiz zum Hörgeräteauftrag";
inline constexpr char KERATOIMPORT_LOC[] = "Wollen Sie die Messwerte des Keratographen übernehmen?";
// Presumes that values have been entered, so it makes no sense over empty fields.
inline constexpr char PUTDIOPTRIEN_LOC[] = "Sollen die bereits eingetragenen Dioptrienwerte überschrieben werden?";
// Right and left have a question each, so one lens can be overwritten and the other kept.
inline constexpr char SAVELINSERIGHT_LOC[] = "Soll die rechte Linse im Auftrag überschrieben werden?";
inline constexpr char SAVELINSELEFT_LOC[] = "Soll die linke Linse im Auftrag überschrieben werden?";
// Describes a state that lasts, as does the next text; both become untrue once the other program
// is closed.
inline constexpr char STARTVISACT_LOC[] = "Das Kameraprogramm ist geöffnet...";
inline constexpr char GRAPHACT_LOC[] = "Das Zeichenprogramm ist geöffnet...";

// Audiograms.
inline constexpr char NOSTATUS_LOC[] = "Gehört";
inline constexpr char NORESPONSE_LOC[] = "Nicht gehört";
inline constexpr char UNMEASURABLE_LOC[] = "Nicht messbar";
inline constexpr char NOSTATUSM_LOC[] = "Gehört, vertäubt";
inline constexpr char NORESPONSEM_LOC[] = "Nicht gehört, vertäubt";
inline constexpr char UNMEASURABLEM_LOC[] = "Nicht messbar, vertäubt";
inline constexpr char REMOVEPOINT_LOC[] = "Messpunkt entfernen";
inline constexpr char NOCURVE_LOC[] = "Bitte zuerst eine Messkurve wählen!";

// Supplier orders.
inline constexpr char DELETBEST_LOC[] =
    "Sollen die Positionen als bestellt markiert und aus der Liste genommen werden?";
inline constexpr char GLASLIEF_LOC[] = "Für diesen Glaslieferanten sind keine Bestelldaten der Filiale hinterlegt!";
// Ends in the colon without a blank, so text on the same line needs a blank of its own.
inline constexpr char DOKBEM_LOC[] = "Bemerkung zum Dokument:";

// A count and a blank stand before these.
inline constexpr char FAXLISTIN_LOC[] = "Position(en) als bestellt eingetragen.";
inline constexpr char FAXIN_LOC[] = "Position(en) in die Faxbestellung verschoben.";
inline constexpr char DFUIN_LOC[] = "Position(en) in die DFÜ-Bestellung verschoben.";
inline constexpr char DFUFAXDEL_LOC[] = "Position(en) aus der Bestellung entfernt.";
// Names no recipient, in contrast to the last four texts of this group.
inline constexpr char EIN_LOC[] = "Position(en) zur Bestellung übergeben.";
inline constexpr char GLOBEIN_LOC[] = "Position(en) in die Bestelldatei geschrieben.";
inline constexpr char HOYAEIN_LOC[] = "Position(en) an Hoya übergeben.";
inline constexpr char RODENSTOCKIN_LOC[] = "Position(en) an Rodenstock übergeben.";
inline constexpr char MPOEIN_LOC[] = "Position(en) an MPO übergeben.";
inline constexpr char VISALLIN_LOC[] = "Position(en) an Visall übergeben.";

// Stock and labels.
inline constexpr char DELETILIST_LOC[] = "Sollen die gedruckten Etiketten aus der Liste entfernt werden?";
// Covers two causes, the program and the label template, and does not tell which one is missing.
inline constexpr char PTOUCHNOTFOUND_LOC[] = "Das P-touch-Programm oder die Etikettenvorlage wurde nicht gefunden!";
// The constant is named after a factor, but the text asks for a supplier to be chosen first.
inline constexpr char FAKTOR_LOC[] = "Bitte zuerst einen Lieferanten wählen!";

// Cash book and subscriptions.
inline constexpr char BUCHBETREMPTY_LOC[] = "Bitte einen Betrag eingeben!";
inline constexpr char BUCHTEXTEMPTY_LOC[] = "Bitte einen Buchungstext eingeben!";
inline constexpr char ADDEINNAHME_LOC[] = "Neue Einnahme";
inline constexpr char ADDAUSGABE_LOC[] = "Neue Ausgabe";
inline constexpr char EDITKABU_LOC[] = "Buchung bearbeiten";
inline constexpr char ABOMEMO_LOC[] = "Notiz";
// Close in name to ADDITEM_LOC, but it says "Position" where that one says "Zeile"; the two are
// not interchangeable on screen.
inline constexpr char ADDITEMPOS_LOC[] = "Position hinzufügen";
inline constexpr char REMOVEITEMPOS_LOC[] = "Position entfernen";

// Insurers.
inline constexpr char NOKKFOUND_LOC[] = "Die Krankenkasse wurde nicht gefunden!";
inline constexpr char NO_KKORDER_LOC[] = "Keine Kassenverordnung";
inline constexpr char NOREGDLL_LOC[] = "Eine benötigte Programmkomponente ist nicht registriert!";
inline constexpr char NOELDA_LOC[] = "Das ELDA-Programm wurde nicht gefunden!";
// Reports a partial result, not a failure: the data exist, but nothing beyond them was produced.
inline constexpr char ONLYELDADATA_LOC[] = "Es wurden nur die ELDA-Daten erstellt.";
inline constexpr char NOABGDATA_LOC[] = "Für diese Auswahl gibt es keine abgerechneten Verordnungen!";
// A whole sentence without a blank at its end, so joining it to the question below takes a blank
// or a line break in between.
inline constexpr char MAXREPSTD1_LOC[] = "Die Reparaturstunden überschreiten das Höchstmaß.";
inline constexpr char MAXREPSTD2_LOC[] = "Wollen Sie trotzdem fortfahren?";

// Planner, tasks and opening hours.
inline constexpr char ADDNEWTERMIN_LOC[] = "Neuer Termin";
inline constexpr char EDITTERMIN_LOC[] = "Termin bearbeiten";
inline constexpr char DELTERMIN_LOC[] = "Termin löschen";
inline constexpr char TODAYTERMIN_LOC[] = "Gehe zu heute";
inline constexpr char PRIORTERMIN_LOC[] = "Zurückblättern";
inline constexpr char NEXTTERMIN_LOC[] = "Weiterblättern";
inline constexpr char OPENORDER_LOC[] = "Auftrag öffnen";
// Describes a start later than the end; it does not describe two equal times.
inline constexpr char DATETIMRANGEERR_LOC[] = "Ihre Startzeit ist nach Ihrer Endzeit";
inline constexpr char TIMEPLANSAVEAS_LOC[] = "Als Wochenplan speichern";
inline constexpr char DAYPLANMARK_LOC[] = "Tag markieren";
inline constexpr char DAYPLANDEMARK_LOC[] = "Markierung des Tages aufheben";
// Left open at the end, like the next text: the kind of marking completes the phrase, and no blank
// is included for it.
inline constexpr char ZELLMARKAS_LOC[] = "Zelle markieren als";
inline constexpr char DAYPLANMARKAS_LOC[] = "Tag markieren als";
inline constexpr char NONAME_LOC[] = "Bitte einen Namen für den Wochenplan eingeben!";
inline constexpr char ADDNEWTASK_LOC[] = "Neue Aufgabe";
inline constexpr char EDITTASK_LOC[] = "Aufgabe bearbeiten";
inline constexpr char DELTASK_LOC[] = "Aufgabe löschen";
// Concerns the finished tasks together, whereas DELTASK_LOC speaks of a single one.
inline constexpr char DELERLTASK_LOC[] = "Erledigte Aufgaben löschen";
inline constexpr char ADDTIMEOPENPOS_LOC[] = "Öffnungszeit hinzufügen";
inline constexpr char REMTIMEOPENPOS_LOC[] = "Öffnungszeit entfernen";

// Mail merge and exports.
inline constexpr char C_STARTWORD80_LOC[] = "Die Textverarbeitung wird gestartet...";
inline constexpr char C_OPENDATA80_LOC[] = "Die Datenquelle wird geöffnet...";
// Offers two alternatives, so a bare yes or no does not answer it; the choices have to name
// opening and creating.
inline constexpr char C_DATASOURCE1_LOC[] = "Wollen Sie eine vorhandene Datenquelle öffnen oder eine neue erstellen?";
inline constexpr char E_NOOPENWORD_LOC[] = "Die Textverarbeitung konnte nicht gestartet werden!";
inline constexpr char NOPARAMVIEW_LOC[] = "Eine Ansicht mit Parametern kann nicht für Serienbriefe verwendet werden!";
inline constexpr char TABEXPOK_LOC[] = "Die Tabelle wurde exportiert.";
// This and the next two ask about different removals: marked addresses, duplicates, and further
// members of a family. They speak of the list, not of the customer's own record.
inline constexpr char DELETEMARK_LOC[] = "Wollen Sie die markierten Adressen aus der Liste löschen?";
inline constexpr char DOPPABGLEICH_LOC[] = "Wollen Sie doppelte Adressen aus der Liste löschen?";
inline constexpr char FAMABGLEICH_LOC[] = "Wollen Sie je Familie nur eine Adresse in der Liste behalten?";
