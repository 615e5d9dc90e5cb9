#pragma once
// The building blocks that many client rules repeat, each written once with the clients' variants
// as data: access codes, coordinates, dates, photo names, tagged notes, the terminal's activity
// answers, code conversion tables, positional lines, the visit dates and the job sheets.

#include "export/rules/Regola.h"
#include "startup/MySql.h"

#include <QHash>
#include <QList>
#include <functional>
#include <optional>

namespace esportazione::regole {

// ---- texts ---------------------------------------------------------------------------------------

QString Tr(const QString &testo);    // without the blanks at both ends
bool Vuoto(const QString &testo);    // blank after trimming
bool Numerico(const QString &testo); // the program's number test
double Valore(const QString &testo); // a numeric text's value, else 0
// Characters `da` (from 1) to `da + quanti - 1`; fewer or none past the end.
QString Car(const QString &testo, int da, int quanti);
// True when separatore + codice + separatore stands in the list ("|02|05|" style lists).
bool InElenco(const QString &elenco, const QString &codice, const QString &separatore = QStringLiteral("|"));
QString Spazi(int n);
QString Riempi(const QString &valore, const char *codice, int larghezza); // Fuzioni::RiempiCampo

// ---- access codes ----------------------------------------------------------------------------

// A client's codes for "A" accessible, "N" not accessible and "P" partly accessible.
struct CodiciAccesso {
    QString a, n, p;
};
inline const CodiciAccesso AccessoCifra{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
inline const CodiciAccesso AccessoDueCifre{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
inline const CodiciAccesso AccessoTesto{QStringLiteral("ACCESSIBILE"), QStringLiteral("NON ACCESSIBILE"),
                                        QStringLiteral("PARZIALMENTE ACCESSIBILE")};
// The client's code for the accessibility (compared exactly); none for any other value.
std::optional<QString> CodiceAccesso(const QString &acc, const CodiciAccesso &codici);

// ---- coordinates -----------------------------------------------------------------------------

QString ConPunto(const QString &valore);   // every "," a "."
QString ConVirgola(const QString &valore); // every "." a ","
// The coordinate with seven decimals: integer part (before the first point), ".", the decimals
// (after the last point) filled with zeros or cut to 7; exactly 7 decimals keep the value as it
// is. None for more than 100 decimals or a value without a point.
std::optional<QString> CoordinataSetteDecimali(const QString &valore);
// A coordinate in nine characters: without a point right-aligned; with one, the degrees
// zero-filled to 2, `separatore`, and the first `decimali` digits of the decimals filled with zeros.
QString CoordinataNoveCaratteri(const QString &valore, int decimali, const QString &separatore);

// ---- dates and times -------------------------------------------------------------------------

// A stored date (and time) in a Qt pattern ("yyyyMMdd"); empty when the text is not a date.
QString FormatoData(const QString &testo, const QString &modello);
// The time of a stored date, time or both in a Qt pattern ("HHmm"); a date alone is midnight;
// empty when the text is neither.
QString FormatoOra(const QString &testo, const QString &modello);
bool EData(const QString &testo);

// ---- photos ----------------------------------------------------------------------------------

// The numbers (1 to 3) of the photos the reading has, in order.
QList<int> FotoPresenti(const RecordLettura &l);
// base_1.jpg,base_2.jpg...: one name per photo present, numbered by the photos present only.
QString NomiFotoNumerati(const RecordLettura &l, const QString &base);

// ---- notes -----------------------------------------------------------------------------------

// "[TAG: valore]"
QString Etichetta(const QString &tag, const QString &valore);
// A note made safe for a client's fixed record: upper case, trimmed, a comma a blank, only digits,
// letters A-Z, full stops and blanks kept. `nota` itself becomes the trimmed upper-case text.
QString PuliziaCampoNote(QString &nota);
// The description of a note code, a blank and a note; the note alone when the code is empty.
QString DescrizioneENota(const QString &codice, const QString &nota);
// The note built from a numeric note code's description and the reader's note "[NOTA LETTURISTA: ...]".
QString NotaConLetturista(const QString &segn1, const QString &nota);

// ---- activity answers ------------------------------------------------------------------------

// The terminal's answers of a reading (`letture_attivita`), by name; a later row of a name wins.
// Answers that cannot be read stop the run (LeggiPerRecord): a reading without answers has none.
QHash<QString, QString> AttivitaLettura(qint64 idLettura);

// An answer with the value stored beside its description (for catalogue questions the id of the
// `cataloghi` row).
struct RispostaAttivita {
    QString valore, descrizione;
};
// The same answers with their values.
QHash<QString, RispostaAttivita> AttivitaConValori(qint64 idLettura);

// While one lives (the export run keeps one per file), AttivitaLettura reads the answers of a range
// of reading ids with one statement and serves the readings of that range from memory: the
// readings of one file are numbered one after the other. Outside it every call reads its own.
class AttivitaPerIntervalli {
public:
    AttivitaPerIntervalli();
    ~AttivitaPerIntervalli();
    AttivitaPerIntervalli(const AttivitaPerIntervalli &) = delete;
    AttivitaPerIntervalli &operator=(const AttivitaPerIntervalli &) = delete;
};

// ---- meter stock -----------------------------------------------------------------------------

// The stock row (`magazzino`) of a new meter, of the client `enteId` (any client when below 0):
// true only when exactly one row matches; a stock that cannot be read stops the run.
bool DatiMagazzino(const QString &matricola, int enteId, MySql::Recordset &rs);
// NEW_lunghezza, NEW_anno, NEW_diametro, NEW_modello, NEW_cifre from that row.
void ScriviDatiMagazzino(const MySql::Recordset &rs, RecordDelimitato &s);

// ---- code tables -----------------------------------------------------------------------------

struct Conversione {
    const char *da, *a;
};
// The converted code, or `altrimenti` for a code the table lacks.
template <size_t N> QString Converti(const Conversione (&tabella)[N], const QString &codice, const QString &altrimenti)
{
    for (const Conversione &c : tabella)
        if (codice == QLatin1String(c.da))
            return QString::fromLatin1(c.a);
    return altrimenti;
}

// ---- positional lines ------------------------------------------------------------------------

// The first `primi` characters of the line, the piece, and the last `ultimi` characters.
QString Innesta(const QString &riga, int primi, const QString &pezzo, int ultimi);

// The fields joined with `separatore` after each, the last one dropped when `togliUltimo`.
QString Unisci(const QStringList &campi, const QString &separatore, bool togliUltimo);

// ---- meter places ----------------------------------------------------------------------------

// The code and description of a meter place of the branch's table (`locazioni`); empty texts
// without a row. A failed read stops the run.
std::pair<QString, QString> LocazioneDelRamo(ContestoRegola &ctx, qint64 id);
// "locazione": the code of the reading's place (empty without one); "locazione_nuova": the code of
// the new place when there is one that differs from the old, else empty.
void CodiciLocazioni(ContestoRegola &ctx, RecordDelimitato &s);

// ---- shared steps ----------------------------------------------------------------------------

// The two visits of a reading: the first takes the reading's date and time when it has none; a
// reading at exactly the first visit's moment clears the second; otherwise the second takes them.
// Then every date is "yyyyMMdd" (or 8 blanks) and every time "HHmm" (or 4 blanks), in the reading
// and in the record's fields of the same names.
void PassaggiInVisita(RecordLettura &l, RecordFisso &r);
// A meter change: NEW_data_cambio_contatore (the reading's date, today when it has none) and
// NEW_matricola_nuova.
void DataEMatricolaCambio(const RecordLettura &l, RecordFisso &r);
// The reader's note about the meter (the new note, else the new place text) into "note", with its
// flag set to "1"; nothing when both are blank.
void NotaDelLetturista(const RecordLettura &l, RecordFisso &r, const QString &campoFlag);
// "1" for a reading flag that marks a forced reading (A, B, N, I, G), else "0".
QString LetturaForzata(const QString &flag);
// The new address of a survey ("via, civico barrato"), old values where no new one was given;
// none when no part of the address is new.
std::optional<QString> IndirizzoNuovoCompleto(const RecordLettura &l);
// The survey codes NEW_Rilevamento1..3; the place code is zero-filled to 2 when `placeDueCifre`.
void Rilevamenti(ContestoRegola &ctx, RecordDelimitato &s, bool placeDueCifre);
// A note code "8" about access becomes "204" or nothing by the old and new accessibility.
void Segn1DaAccesso(const RecordLettura &l, RecordDelimitato &s);

// Writes the new zone, book and page (zero-filled to 3, 4 and 6) into NEW_nuova_zona,
// NEW_nuovo_libro, NEW_nuova_pagina where they differ by value from characters 1-3, 4-7 and 8-13
// of the client's record. True when done.
bool ImpostaZonaLibroPaginaNuovi(const QString &zona, const QString &libro, const QString &pagina,
                                 const QString &recordCliente, RecordFisso &r);

// ---- job sheets ------------------------------------------------------------------------------

// A PDF job sheet of the current reading: its kind, the finished record and the run's data.
struct SchedaLavoro {
    QString tipo; // "sostituzioni_gortel", "sostituzioni_zox", "sostituzioni_soltu", ...
    QString record;
    int numeroInvio = 0;
    int appaltoId = 0;
    QString chiave;
    // Where the printer leaves warnings for the run's summary (a missing form, a photo not fetched).
    QStringList *avvisi = nullptr;
    // Fields of the reading record the sheet rewrote, for the rest of the record's processing.
    QHash<QString, QString> *riscritti = nullptr;
};
// Set by the layer that prints job sheets; true when the sheet was made.
inline std::function<bool(const SchedaLavoro &, const RecordLettura &)> StampaScheda;
// Prints the sheet; without a printer, or when it fails, a warning names the reading. True when made.
bool Scheda(ContestoRegola &ctx, const QString &tipo, const QString &record);

// A warning about a value the rule could not use: the field stays as the layout made it.
void ValoreNonUsabile(ContestoRegola &ctx, const QString &campo, const QString &valore);

} // namespace esportazione::regole
