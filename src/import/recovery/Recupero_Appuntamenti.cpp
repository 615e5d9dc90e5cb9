/*
 * Turns a workbook of appointments into assigned readings, grouped in newly made loads. The rule
 * at the end of the file passes the chosen workbook to Applica, which checks the headings and
 * reads all rows into memory before it touches the database. Inside one transaction it then loads
 * the work orders named by the rows, finds the readings by customer code, makes a load when
 * terminal or work order changes, and sets the new values on the readings held in memory. These
 * are written after the last row and committed together; the list of loads is refreshed only after
 * that.
 */
#include "import/recovery/Recupero_Appuntamenti.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Letture_Lavorazione.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Globali.h"

#include <QMap>

namespace recupero::appuntamenti {

namespace {

// Columns of the workbook (A = 0).
enum Colonna {
    Data = 4,
    Ora = 5,
    Terminale = 6,
    Inizio = 9,
    Controllo = 10,
    Codice = 11,
    Nota = 12,
    Lav = 14,
};

// Cells are trimmed and upper-cased before the comparison, so the texts here must be upper case.
// Inizio is read without a heading check; Controllo has its heading checked but its cells are not
// used.
const QList<std::pair<int, QString>> Intestazioni = {
    {Data, "DATA APPUNTAMENTO"}, {Ora, "ORA APPUNTAMENTO"},       {Terminale, "TERM."}, {Controllo, "TIPO CONTROLLO"},
    {Codice, "ID SEGN. QOX"},    {Nota, "NOTA PER APPUNTAMENTO"}, {Lav, "LAV"}};

// What the assignment clears and writes on a reading, beside the load, the terminal and the appointment.
const QStringList Vuote = {"data_lettura",
                           "ora_lettura",
                           "lettura",
                           "lettura_nuova",
                           "lettura_correttore",
                           "lettura_corretta",
                           "consumo",
                           "flag",
                           "segn2",
                           "segn3",
                           "nota",
                           "latitudine",
                           "longitudine",
                           "utente_nuovo",
                           "indirizzo_nuovo",
                           "civico_nuovo",
                           "barrato_nuovo",
                           "localita_nuova",
                           "comune_nuovo",
                           "matricola_nuova",
                           "cifre_nuove",
                           "anno_nuovo",
                           "acc_nuova",
                           "portata_nuova",
                           "note_nuove",
                           "matricola_correttore_nuova",
                           "ubicazione_nuova"};
// These get a null QVariant, where the columns in Vuote get an empty text.
const QStringList Nulle = {"segn1",
                           "data_limite_avviso",
                           "locazione_nuova",
                           "classe_nuova",
                           "categoria_merceologica_nuova",
                           "fabbricante_nuovo",
                           "modello_nuovo",
                           "marca_nuova",
                           "tipo_quadrante_nuovo"};
const QStringList Zero = {"numero_satelliti", "flag_foto_1", "flag_foto_2", "flag_foto_3",
                          "flag_foto_4",      "flag_foto_5", "flag_foto_6"};

// One usable row of the workbook. `riga` is the row number as a spreadsheet shows it (the first
// data row is 2), kept for error messages.
struct Appuntamento {
    int riga = 0;
    QString data, ora, terminale, inizio, nota, lavorazione;
    quint64 codice = 0;
};

// The work order named by the load being made, for the load routine, set back however the run ends.
class LavorazioneDelCarico {
public:
    LavorazioneDelCarico() : prima_(main_prg::LavorazioneCorrente) {}
    ~LavorazioneDelCarico() { main_prg::LavorazioneCorrente = prima_; }
    void Imposta(const QString &numero) { main_prg::LavorazioneCorrente = numero; }

private:
    QString prima_;
};

// Names the columns that Applica tests or sets, beside the id; a column newly used there belongs
// here too. matricola_nuova comes twice, once by name and once through Vuote.
QStringList colonneLette()
{
    return QStringList{"codice_utente", "stato", "matricola_nuova", "editata_da_programma", "carico",
                       "terminale",     "note",  "data_fine",       "fascia_oraria"} +
           Vuote + Nulle + Zero;
}

} // namespace

// Takes the month from characters 6 and 7 of a yyyy-mm-dd date: "2024-03-15" gives "mar". Anything
// but a two-character number from 1 to 12 gives an empty text; "2024-3-15" yields "3-", which is
// no number.
QString Mese(const QString &data)
{
    static const QStringList mesi = {"gen", "feb", "mar", "apr", "mag", "giu",
                                     "lug", "ago", "set", "ott", "nov", "dic"};
    const QString mm = data.mid(5, 2);
    bool ok = false;
    const int m = mm.toInt(&ok);
    return ok && mm.size() == 2 && m >= 1 && m <= 12 ? mesi[m - 1] : QString();
}

// "2024-03-15" becomes "15-mar-24". The date is cut by position, not parsed, so an unknown month
// leaves "15--24".
QString DataBreve(const QString &data)
{
    return data.right(2) + "-" + Mese(data) + "-" + data.mid(2, 2);
}

// Terminal 12 on 2024-03-15 gives "12-APP (dal 15-mar-24 al 15-mar-24)": both ends name the same
// day.
QString DescrizioneCarico(const QString &terminale, const QString &data)
{
    const QString breve = DataBreve(data);
    return terminale + "-APP (dal " + breve + " al " + breve + ")";
}

// Puts the day first, "2024-03-15" to "15/03/2024"; no day is subtracted.
QString DataGiornoPrima(const QString &data)
{
    return data.right(2) + "/" + data.mid(5, 2) + "/" + data.left(4);
}

// Only the colons go: "09:30" becomes "0930".
QString Fascia(const QString &ora)
{
    return QString(ora).remove(':');
}

EsitoChiave Applica(const QString &file, Fuzioni::Avanzamento *avanzamento)
{
    const QString nome = file_ente::NomeFile(file);
    QString errore;
    const auto foglio = file_ente::CaricaFoglio(file, errore);
    if (!foglio)
        return EsitoChiave::Guasto(errore);
    // The first heading that differs refuses the whole file, before any row is read.
    for (const auto &[colonna, atteso] : Intestazioni)
        if (Fuzioni::Trim(foglio->Cella(0, colonna)).toUpper() != atteso)
            return EsitoChiave::Rifiuto("", "Zux 4",
                                        "Procedura conclusa. \r\n\r\nFile: " + nome +
                                            "  -  NON conforme al tracciato QOX per APPUNTAMENTI\r\n");

    EsitoChiave esito;
    QList<Appuntamento> appuntamenti;
    // Row 0 holds the headings. `lette` counts the rows left out below as well, blank ones
    // included.
    for (int r = 1; r < foglio->NumeroRighe(); ++r) {
        ++esito.lette;
        Appuntamento a;
        a.riga = r + 1;
        a.data = Fuzioni::Trim(foglio->Cella(r, Data));
        a.ora = Fuzioni::Trim(foglio->Cella(r, Ora));
        a.terminale = Fuzioni::Trim(foglio->Cella(r, Terminale));
        a.inizio = Fuzioni::Trim(foglio->Cella(r, Inizio));
        a.nota = Fuzioni::Trim(foglio->Cella(r, Nota));
        a.lavorazione = Fuzioni::Trim(foglio->Cella(r, Lav));
        const QString codice = Fuzioni::Trim(foglio->Cella(r, Codice));
        // An incomplete row is left out and the run goes on, unlike a code that is no number,
        // which ends it. A blank start or note does not exclude the row.
        if (a.data.isEmpty() || a.ora.isEmpty() || codice.isEmpty() || !Fuzioni::IsIntero(a.lavorazione) ||
            !Fuzioni::IsIntero(a.terminale)) {
            ++esito.scartate;
            continue;
        }
        // A code that is no number names no reading: the file is not the client's.
        const auto numero = file_ente::CodiceNumerico(codice);
        // The transaction is not open yet, so the good rows before this one have changed nothing.
        if (!numero)
            return NonNumerico(a.riga, "codice utente", codice);
        a.codice = *numero;
        appuntamenti << a;
    }

    // Opened before the readings are loaded, so reading, load creation and writing fall in the
    // same transaction. The fault returns below leave without reaching Commit.
    MySql::Transazione t(1);
    if (!t.Ok())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    QMap<QString, file_ente::LettureLavorazione> lavorazioni;
    // Each work order is loaded once, however many rows name it. The contains test must come
    // first, because operator[] inserts the entry that Carica then fills.
    for (const Appuntamento &a : appuntamenti)
        if (!lavorazioni.contains(a.lavorazione) &&
            !lavorazioni[a.lavorazione].Carica(file_ente::Per::Numero, a.lavorazione, colonneLette(),
                                               "nella lettura degli appuntamenti"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);

    LavorazioneDelCarico lavorazioneDelCarico;
    // The load in use and the pair it was made for. Only neighbouring rows share a load: terminals
    // 5, 5, 7, 5 in one work order make three. Its dates and time slot come from the row that
    // opened it.
    QString terminaleCarico, lavorazioneCarico, carico;
    int spedite = 0, senzaCarico = 0;
    bool caricoCreato = false;
    for (int n = 0; n < appuntamenti.size(); ++n) {
        const Appuntamento &a = appuntamenti[n];
        Fuzioni::AggiornaAvanzamento(avanzamento, n + 1, int(appuntamenti.size()));
        file_ente::LettureLavorazione &letture = lavorazioni[a.lavorazione];
        // One code may match several readings. Those selected, sent or taken are counted one by
        // one in `spedite` and left as they are; the others are all assigned.
        const QList<int> trovate = letture.PerNumero("codice_utente", a.codice);
        QList<int> libere;
        for (int i : trovate) {
            const QString stato = letture.Testo(i, "stato");
            if (stato == "SEL" || stato == "SPE" || (stato == "LET" && letture_spedizione::Presa(letture.Id(i))))
                ++spedite;
            else
                libere << i;
        }
        // A code that matches no reading at all ends here too, and shows only in `lette`.
        if (libere.isEmpty())
            continue;
        ++esito.abbinate;
        // The copy of the reading as it stands, when exactly one still to be read carries no new serial.
        QList<int> daCopiare;
        for (int i : libere)
            if (letture.Testo(i, "matricola_nuova").trimmed().isEmpty() &&
                QStringList{"NUL", "RIS", "ASS", "CAR", "LET"}.contains(letture.Testo(i, "stato")))
                daCopiare << i;
        // A reading already in storico_qox keeps its earlier copy, since the duplicate branch sets
        // id to itself. The copy is taken from the stored row, so it must run before Scrivi at the
        // end. With select * the two tables need matching columns in the same order.
        if (daCopiare.size() == 1 &&
            !MySql::Esegui(1,
                           "insert into storico_qox select * from letture where id = ? on duplicate key update id = "
                           "storico_qox.id",
                           {letture.Id(daCopiare[0])}, "nella copia storica degli appuntamenti"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
        if (a.terminale != terminaleCarico || a.lavorazione != lavorazioneCarico) {
            lavorazioneDelCarico.Imposta(a.lavorazione);
            // A load the server refuses leaves its rows out, counted below: the run goes on.
            const MySql::ErroreAtteso atteso(1);
            // The dates go in day first, start then appointment, while the description is built
            // from the appointment date alone.
            const Fuzioni::NuovoCarico nuovo =
                Fuzioni::ScriviNuovoCarico(DescrizioneCarico(a.terminale, a.data), DataGiornoPrima(a.inizio),
                                           DataGiornoPrima(a.data), a.terminale, Fascia(a.ora));
            // Written but not read back: the load is not known to be the one stored, and the run keeps
            // nothing.
            if (nuovo.scritto && nuovo.id == "0")
                return EsitoChiave::Guasto("il nuovo carico non si rilegge: " + MySql::UltimoErrore +
                                           ", nessun appuntamento è stato assegnato");
            if (!nuovo.scritto)
                Fuzioni::DiciNuovoCaricoNonCreato();
            carico = nuovo.id;
            terminaleCarico = a.terminale;
            lavorazioneCarico = a.lavorazione;
            caricoCreato = caricoCreato || (!carico.isEmpty() && carico != "0");
        }
        // No reading is put into a load that does not exist: the row is left out and counted.
        if (carico.isEmpty() || carico == "0") {
            ++senzaCarico;
            // A valid row has a terminal, so the empty text differs from it and the next row tries
            // to make a load again, even for the same pair.
            terminaleCarico.clear();
            continue;
        }
        for (int i : libere) {
            letture.Imposta(i, "editata_da_programma", 1);
            for (const QString &c : Vuote)
                letture.Imposta(i, c, QString(""));
            for (const QString &c : Nulle)
                letture.Imposta(i, c, QVariant());
            for (const QString &c : Zero)
                letture.Imposta(i, c, 0);
            letture.Imposta(i, "stato", QString("ASS"));
            letture.Imposta(i, "carico", carico.toLongLong());
            letture.Imposta(i, "terminale", a.terminale.toLongLong());
            // Gives for example "2024-03-15 // 09:30 // text", with apostrophes in the note turned
            // into "^". This is the column `note`; `nota` is another one, emptied through Vuote.
            letture.Imposta(i, "note", a.data + " // " + a.ora + " // " + QString(a.nota).replace('\'', '^'));
            // The date goes in as the workbook has it, not day first as for the load.
            letture.Imposta(i, "data_fine", a.data);
            letture.Imposta(i, "fascia_oraria", Fascia(a.ora));
        }
        // Counts rows, not readings: a code with two free readings adds one.
        ++esito.modificate;
    }
    // Nothing set on the readings is written until all rows have passed, so a fault in a late row
    // comes before the first of these writes.
    for (auto it = lavorazioni.begin(); it != lavorazioni.end(); ++it)
        if (!it->Scrivi("nell'assegnazione degli appuntamenti"))
            return EsitoChiave::Guasto(MySql::UltimoErrore);
    if (!t.Commit())
        return EsitoChiave::Guasto(MySql::UltimoErrore);
    // The loads made stand once committed: the list shows them now, never before.
    if (caricoCreato)
        Fuzioni::RileggiCarichiDopoIlLavoro();
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    QString testo =
        "Procedura conclusa sul file: " + nome + "\r\nCon " + QString::number(esito.modificate) + " aggiornamenti.\r\n";
    if (spedite > 0)
        testo += "Letture già selezionate o spedite lasciate come erano: " + QString::number(spedite) + "\r\n";
    if (senzaCarico > 0)
        testo += "Righe non assegnate perché il carico non è stato creato: " + QString::number(senzaCarico) + "\r\n";
    // Added after the message is built: the message names the rows without a load separately,
    // while the returned count joins them to the incomplete ones.
    esito.scartate += senzaCarico;
    esito.Rapporto("", "Appuntamenti", testo);
    return esito;
}

} // namespace recupero::appuntamenti

namespace recupero::regole {

// The counters are not used. Applica gets just the path and the progress display; the work orders
// come from the LAV column, not from the one chosen in the main window.
EsitoChiave Appuntamenti(const Contesto &c, Contatori &)
{
    return ConFile(c, {c.chiave, "*.xls", {}},
                   [&](const QString &f) { return appuntamenti::Applica(f, c.avanzamento); });
}

} // namespace recupero::regole
