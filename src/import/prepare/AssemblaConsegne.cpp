/*
 * Prepares deliveries that arrive as separate fixed-width files so that they can be read as one.
 * The main path stores new codes from the code-table file, reloads the in-memory tables, joins
 * service and meter lines into a new work file and registers that file in ConsegnePreparate only
 * once it is complete. A second path, for one client, keeps its codes in the static tables of
 * CodiciXev and pairs the two files line by line. The lookups at the end read those tables, so
 * they find nothing until Identifica_ViaLoc_Verona has loaded them.
 */
#include "import/prepare/AssemblaConsegne.h"

#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/Caricamenti.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QFile>
#include <QFileInfo>

namespace importazione {

namespace {

const QString crlf = QStringLiteral("\r\n");

// Service lengths and meter length of a client (the first row that fits).
struct Lunghezze {
    int servizio1, servizio2, contatore;
    bool allunga324; // a 324-character service record is first filled to 347
};

// A service line may have either of the two service lengths, while the meter length is a minimum.
// For a client not named here, a service line must have 324 or 428 characters and a meter line at
// least 104.
Lunghezze lunghezzeDi(const ContrattoConsegna &c)
{
    const QString cliente = c.Cliente();
    if (cliente == "DULM_NEW" || cliente == "DULM_WUQ" || cliente == "DULM_WALKBY")
        return {347, 468, 104, false};
    if (cliente == "PRUL")
        return {324, 445, 121, false};
    if (cliente == "JUX")
        return c.fornitura_id == "A" && c.fornitura_tipo == "M" ? Lunghezze{324, 445, 121, false}
                                                                : Lunghezze{499, 661, 162, false};
    if (cliente == "TESK_2019" || cliente == "VEMBO" || cliente == "TESK_EXT")
        return {347, 451, 104, true};
    return {324, 428, 104, false};
}

// This must stay the same condition as the JUX branch of lunghezzeDi, because the blanks added in
// unisci rely on the 324-character layout chosen there.
bool acquaJux(const ContrattoConsegna &c)
{
    return c.Cliente() == "JUX" && c.fornitura_id == "A" && c.fornitura_tipo == "M";
}

// Client lists of the upkeep (names compared as stored).
const QStringList luoghiConSottende = {"TUZMA_RETI", "JUX",         "VEMBO",    "TESK_2019", "TESK_EXT",
                                       "KYV_ACQUA",  "DULM_WALKBY", "DULM_WUQ", "DULM_NEW"};
// This list is compared with ente_nome and the next one with Cliente(); a hit in either sends the
// client's streets to tabella_decodifica.
const QStringList vieInDecodifica = {"TESK_2019", "TESK_EXT", "KYV_ACQUA", "DULM_WALKBY",
                                     "DULM_WUQ",  "DULM_NEW", "JUX"};
const QStringList vieInDecodificaMaiuscole = {"VEMBO", "TUZMA_RETI", "PRUL", "JUX"};
const QStringList preavvisiConIntestazione = {"TESK_2019", "TESK_EXT", "VEMBO", "XEV", "JUX"};

// An empty text with number 0 means that the user has already seen a message, so
// CreaFileDaImportare shows no second one.
struct Fallimento {
    QString testo;
    int numero = 0;
};

void mostraFallimento(const Fallimento &f)
{
    main_prg::ScriviLog("### Errore in assembla file JOV [ " + f.testo + " ] (" + QString::number(f.numero) + ")");
    main_prg::MostraMessaggio("", "",
                              "Errore in assembla file JOV: " + f.testo + "(" + QString::number(f.numero) + ")");
}

// True when the query found a row; `errore` set when it could not run.
bool esiste(const QString &sql, const QVariantList &p, bool &errore)
{
    MySql::Recordset rs;
    // A false answer has two meanings, no row or no query, so callers must look at `errore` before
    // they insert.
    if (!MySql::ApriRecordset(1, rs, sql, p)) {
        errore = true;
        return false;
    }
    return !rs.Eof();
}

// Stores one code line, chosen by its third character: F manufacturer, P place, L locality, V
// street. Lines of another type, or too short to have one, are skipped and count as success. False
// means that a query failed.
bool aggiornaCodice(const QString &riga, const ContrattoConsegna &c)
{
    const QVariant ente = int(c.ente_id);
    const QChar tipo = riga.size() > 2 ? riga.at(2) : QChar();
    // The code starts at offset 3 and the description takes 48 characters from offset 12, so a
    // full line has 60. Streets use nine code characters, the other types five.
    const QString codice5 = riga.mid(3, 5);
    const QString codice9 = riga.mid(3, 9);
    const QString descrizione = Fuzioni::Trim(riga.mid(12, 48));
    bool errore = false;
    if (tipo == 'F') {
        // An existing code ends here with true and keeps its stored description; a failed lookup
        // ends here with false. Only a code that is really absent reaches the insert.
        if (esiste("select id from cataloghi where codice = ? and nome_campo = 'fabbricante' and ente_id = ?",
                   {codice5, ente}, errore) ||
            errore)
            return !errore;
        return MySql::EseguiQuery(
            1, "insert into cataloghi (codice, descrizione, ente_id, nome_campo) values (?, ?, ?, 'fabbricante')",
            {codice5, descrizione, ente});
    }
    if (tipo == 'P') {
        const bool conSottende = luoghiConSottende.contains(c.ente_nome);
        // The look-up uses the code as it is stored, so a place is found again on the next delivery.
        const QString codice = conSottende ? Fuzioni::Trim(codice5) : codice5;
        if (esiste("select id from locazioni where codice = ? and ente_id = ?", {codice, ente}, errore) || errore)
            return !errore;
        QString posizione = QStringLiteral("*");
        // The first character of the code: "A12" is stored with sottende "A" and posizione "*".
        // Clients outside the list get an empty sottende and a posizione taken from the
        // description.
        QString sottende = Fuzioni::Trim(riga.mid(3, 1));
        if (!conSottende) {
            const QString d = descrizione.toUpper();
            // INTERNO is tested first, so a description containing both words gives "N"; one with
            // neither gives an empty posizione.
            posizione = d.contains("INTERNO") ? "N" : d.contains("ESTERNO") ? "A" : "";
            sottende.clear();
        }
        return MySql::EseguiQuery(
            1, "insert into locazioni (codice, descrizione, posizione, ente_id, sottende) values (?, ?, ?, ?, ?)",
            {codice, descrizione, posizione, ente, sottende});
    }
    if (tipo == 'L') {
        const QString codice = Fuzioni::Trim(codice5);
        if (esiste("select id from localita where codice = ? and codice_ente = ?", {codice, ente}, errore) || errore)
            return !errore;
        return MySql::EseguiQuery(1, "insert into localita (codice, localita, codice_ente) values (?, ?, ?)",
                                  {codice, descrizione, ente});
    }
    if (tipo == 'V') {
        // Unlike the other types, this insert needs no lookup beforehand: when the table's unique
        // key already holds the code, its description is replaced by the delivered one.
        if (vieInDecodifica.contains(c.ente_nome) || vieInDecodificaMaiuscole.contains(c.Cliente()))
            return MySql::EseguiQuery(1,
                                      "insert into tabella_decodifica (codicefile, codice, descrizione, ente_id) "
                                      "values ('V', ?, ?, ?) on duplicate key update descrizione = values(descrizione)",
                                      {codice9, descrizione, ente});
        if (esiste("select id from cataloghi where codice = ? and nome_campo = 'indirizzo' and ente_id = ?",
                   {codice9, ente}, errore) ||
            errore)
            return !errore;
        return MySql::EseguiQuery(
            1, "insert into cataloghi (codice, descrizione, ente_id, nome_campo) values (?, ?, ?, 'indirizzo')",
            {codice9, descrizione, ente});
    }
    return true;
}

// Step 3: the codes of the code-table file, in one transaction.
bool aggiornaCodici(const QString &tabeps, const ContrattoConsegna &c, const Progresso &progresso, Fallimento &f)
{
    ProgressoRidotto mostra(progresso);
    LettoreTesto in;
    if (!in.Apri(tabeps)) {
        f = {"File non trovato " + tabeps + " ", 53};
        return false;
    }
    MySql::Transazione t(1);
    if (!t.Ok()) {
        f = {MySql::UltimoErrore, 0};
        return false;
    }
    qint64 n = 0;
    QString riga;
    while (in.Prossima(riga)) {
        ++n;
        mostra.se([&] { return "Agg. cataloghi: " + QString::number(n) + "..."; });
        // One character replaces another, so the fixed offsets read by aggiornaCodice do not move.
        if (!aggiornaCodice(riga.replace('\'', '^'), c)) {
            f = {MySql::UltimoErrore, 0};
            return false;
        }
    }
    // Prossima also answers false when reading breaks off, so the error is tested before Commit; a
    // file read only in part is never committed.
    if (in.Errore() || !t.Commit()) {
        f = {in.Errore() ? in.TestoErrore() : MySql::UltimoErrore, 0};
        return false;
    }
    if (progresso)
        progresso("Agg. cataloghi: " + QString::number(n) + " Fine ");
    return true;
}

bool tabellaVuota(const QString &tabella)
{
    MySql::Recordset rs;
    return MySql::ApriRecordset(1, rs, "select count(*) as n from " + tabella) && rs.Txt("n") == "0";
}

// A reload that is not set counts as done. One that answers false is accepted only if a table name
// is given and that table has no rows; with an empty name the failure stands.
bool ricarica(const std::function<bool()> &f, const QString &tabellaSeVuota)
{
    if (!f || f())
        return true;
    return !tabellaSeVuota.isEmpty() && tabellaVuota(tabellaSeVuota);
}

// The machine id is used as an index into TabellaComputer only when it is a whole number within
// range; otherwise the name ends after the time stamp. Slashes become underscores because the
// description is part of a file name.
QString nomeUscita()
{
    const bool ok = Fuzioni::IsIntero(main_prg::id_macchina);
    const int id = ok ? main_prg::id_macchina.toInt() : -1;
    QString descrizione = id >= 0 && id < int(Fuzioni::TabellaComputer.size())
                              ? Fuzioni::TabellaComputer[std::size_t(id)].computer_descrizione
                              : QString();
    descrizione.replace('/', '_').replace('\\', '_');
    return "SERVPS_TXT_" + TimbroOra() + descrizione;
}

// Step 7: one record per meter into `uscita`.
bool unisci(const QString &servps, const QString &contps, const QString &preavvisi, const ContrattoConsegna &c,
            const QString &uscita, const Progresso &progresso, Fallimento &f)
{
    ProgressoRidotto mostra(progresso);
    LettoreTesto servizi, contatori, promemoria;
    ScrittoreTesto out;
    if (!servizi.Apri(servps) || !contatori.Apri(contps)) {
        f = {"File non trovato ", 53};
        return false;
    }
    if (!out.Apri(uscita)) {
        f = {out.TestoErrore(), 75};
        return false;
    }
    // Reminders are optional: with no path, or a path that is not a file, the records are written
    // without the reminder fields.
    const bool conPromemoria = c.ente_nome != "TUZMA_RETI" && !preavvisi.isEmpty() && QFileInfo(preavvisi).isFile();
    QString riga;
    if (conPromemoria) {
        if (!promemoria.Apri(preavvisi)) {
            f = {promemoria.TestoErrore(), 75};
            return false;
        }
        // These clients' reminder files begin with a heading line, which must be consumed here or
        // it would be matched with the first service.
        if (preavvisiConIntestazione.contains(c.ente_nome))
            promemoria.Prossima(riga);
    }
    const Lunghezze l = lunghezzeDi(c);
    const int larghezzaIndirizzo = (c.Cliente() == "XEV" || c.Cliente() == "JUX") ? 50 : 30;
    // The 175 blanks bring a 324-character service line to 499, the first service length of the
    // other JUX contracts, so the meter part starts at the same offset.
    const bool spaziJux = !conPromemoria && acquaJux(c);
    qint64 j = 0;
    QString s, contatore;
    while (servizi.Prossima(s)) {
        ++j;
        mostra.se([&] { return "Assembla file riga: " + QString::number(j) + "..."; });
        // 324 characters plus 23 blanks make 347, the first length allowed for these clients; this
        // has to happen before the length check.
        if (l.allunga324 && s.size() == 324)
            s += QString(347 - 324, ' ');
        if (s.size() != l.servizio1 && s.size() != l.servizio2) {
            main_prg::MostraMessaggio("#", "",
                                      "Attenzione! Il file servps.txt non rispetta la lunghezza di prevista car." +
                                          crlf + "Prego provvedere...");
            out.Chiudi();
            // The message has just been shown, so the failure is left empty for the caller.
            f = {};
            return false;
        }
        // The character at offset 297 is the number of meters belonging to this service, 0 to 9.
        // The second test excludes digits of other scripts, which isDigit accepts and the
        // subtraction below would turn into a wrong count.
        const QChar k = s.size() > 297 ? s.at(297) : QChar();
        if (!k.isDigit() || k.unicode() > '9') {
            f = {"Tipo non corrispondente", 13};
            out.Chiudi();
            return false;
        }
        QStringList campi;
        for (int m = 1; m <= k.unicode() - '0'; ++m) {
            // The meter file has no key compared here; its lines are taken purely in order. A
            // service with count 3 consumes the next three, so one missing line would shift every
            // later service.
            if (!contatori.Prossima(contatore)) {
                f = {"Input oltre la fine del file", 62};
                out.Chiudi();
                return false;
            }
            // Only shorter lines are refused; a longer one is cut to the expected length below, so
            // that what follows the meter part keeps its offset.
            if (contatore.size() < l.contatore) {
                main_prg::MostraMessaggio("#", "",
                                          "Attenzione! Il file contps.txt non rispetta la lunghezza prevista " +
                                              QString::number(l.contatore) + ". Lunghezza riga: " +
                                              QString::number(contatore.size()) + crlf + "Prego provvedere...");
                out.Chiudi();
                f = {};
                return false;
            }
            const QString meter = contatore.left(l.contatore);
            QString record;
            if (conPromemoria) {
                // There is one reminder line per service, read at its first meter. `campi` lives
                // outside this loop so that the service's other meters reuse the same fields.
                if (m == 1) {
                    if (!promemoria.Prossima(riga)) {
                        f = {"Input oltre la fine del file", 62};
                        out.Chiudi();
                        return false;
                    }
                    campi = riga.split(';');
                    // Field 9 is the highest one used below, hence at least ten.
                    if (campi.size() < 10) {
                        f = {"Indice non compreso nell'intervallo", 9};
                        out.Chiudi();
                        return false;
                    }
                }
                // The widths add up to 69 characters, or 89 for XEV and JUX, whose address field
                // takes 50 instead of 30.
                record = s + meter + Fuzioni::RiempiCampo(campi[3], "SD", 9) +
                         Fuzioni::RiempiCampo(campi[4], "SD", larghezzaIndirizzo) +
                         Fuzioni::RiempiCampo(campi[8], "SD", 10) + Fuzioni::RiempiCampo(campi[9], "SD", 20);
            } else {
                record = spaziJux ? s + QString(175, ' ') + meter : s + meter;
            }
            if (!out.Scrivi(record)) {
                f = {out.TestoErrore(), 61};
                out.Chiudi();
                return false;
            }
        }
    }
    // The loop also ends when reading the service file fails, so errors are checked after it.
    // Closing is part of the test, since the output counts as complete only if Chiudi succeeds.
    if (servizi.Errore() || contatori.Errore() || !out.Chiudi()) {
        f = {servizi.Errore()     ? servizi.TestoErrore()
             : contatori.Errore() ? contatori.TestoErrore()
                                  : out.TestoErrore(),
             57};
        return false;
    }
    if (progresso)
        progresso("Assembla file riga: " + QString::number(j) + " Fine ");
    return true;
}

} // namespace

RicaricheCodici RicaricheCodici::Programma()
{
    RicaricheCodici r;
    r.localita = [] { return Fuzioni::CaricaLocalita(); };
    r.cataloghi = [] { return caricamenti::CaricaCataloghi(); };
    r.locazioni = [] { return Fuzioni::CaricaLocazioni(); };
    return r;
}

bool CreaFileDaImportare(const QString &sServPSFile, const QString &sTabepsfile, const QString &sContPsFile,
                         const QString &sPreavvisiFile, const ContrattoConsegna &contratto,
                         ConsegnePreparate &preparati, const RicaricheCodici &ricariche, const Progresso &progresso)
{
    if (progresso)
        progresso("Agg. cataloghi: 0...");
    Fallimento f;
    // The codes are committed before the join starts. If the join then fails they stay stored, and
    // a repeated delivery finds them already there.
    if (!aggiornaCodici(sTabepsfile, contratto, progresso, f)) {
        mostraFallimento(f);
        return false;
    }
    // Localities and places may be empty tables, but the catalogues are passed no table name, so
    // their reload must succeed.
    if (!ricarica(ricariche.localita, "localita") || !ricarica(ricariche.cataloghi, {}) ||
        !ricarica(ricariche.locazioni, "locazioni")) {
        mostraFallimento({});
        return false;
    }
    const QFileInfo servizio(sServPSFile);
    const QString lavoro = ConsegnePreparate::CartellaLavoro(servizio.absolutePath());
    if (lavoro.isEmpty()) {
        mostraFallimento({"Cartella di lavoro non creata", 75});
        return false;
    }
    QString uscita = lavoro + nomeUscita() + ".IMP";
    // A number is added until the name is free, so an earlier prepared file is not overwritten.
    for (int n = 1; QFileInfo::exists(uscita); ++n)
        uscita = lavoro + nomeUscita() + "_" + QString::number(n) + ".IMP";
    // Always the service file as delivered: a second assembly in the run must not join the joined file.
    if (!unisci(sServPSFile, sContPsFile, sPreavvisiFile, contratto, uscita, progresso, f)) {
        // The partial output is discarded and never registered, so it cannot stand for the service
        // file.
        ConsegnePreparate::Scarta(uscita);
        if (!f.testo.isEmpty() || f.numero)
            mostraFallimento(f);
        return false;
    }
    preparati.Registra(sServPSFile, uscita);
    return true;
}

bool CreaFileDaImportare(const QString &sServPSFile, const QString &sTabepsfile, const QString &sContPsFile,
                         const QString &sPreavvisiFile, int appaltoId, ConsegnePreparate &preparati)
{
    // The contract is resolved before any code is stored; an id without a contract changes
    // nothing. The reloads are the program's own, by default argument.
    ContrattoConsegna contratto;
    if (!ContrattoConsegna::DaTabella(appaltoId, contratto)) {
        mostraFallimento({"Indice non compreso nell'intervallo", 9});
        return false;
    }
    return CreaFileDaImportare(sServPSFile, sTabepsfile, sContPsFile, sPreavvisiFile, contratto, preparati);
}

// ---- one client's code tables and pairing ------------------------------------------------------

TabelleXev &CodiciXev()
{
    // Created at the first call and shared by the loader and both lookups; callers get a reference
    // to the one instance, not a copy.
    static TabelleXev t;
    return t;
}

namespace {

// Always answers false, so a caller can show the message and fail in a single return; erroreXev
// works the same way.
bool mancaFileXev(const QString &cartella)
{
    main_prg::MostraMessaggio("#", "",
                              "Attenzione! Nel percorso " + cartella +
                                  " non sono presenti tutti e tre i file PALDO: SERVPS.TXT - CONTPS.TXT - TABEPS.TXT" +
                                  crlf + "Prego provvedere...");
    return false;
}

bool erroreXev(const QString &testo)
{
    main_prg::MostraMessaggio("#", "",
                              "Errore nell'abbinamento dei file servps.txt e contps.txt [ " + testo + " ]" + crlf +
                                  "Il file non verrà importato");
    return false;
}

bool caricaCodiciXev(const QString &tabeps)
{
    // The old codes are dropped before the file is opened, so after a failure the tables hold at
    // most the lines read up to that point.
    TabelleXev &t = CodiciXev();
    t.localita.clear();
    t.vie.clear();
    LettoreTesto in;
    if (!in.Apri(tabeps))
        return erroreXev(tabeps + " " + in.TestoErrore());
    QString riga;
    while (in.Prossima(riga)) {
        if (riga.size() != 60) {
            main_prg::MostraMessaggio("#", "",
                                      "Attenzione! Il file tabeps.txt non rispetta la lunghezza di 60 car." + crlf +
                                          "Prego provvedere...");
            return false;
        }
        // The length check above guarantees this offset exists. For a street, the nine code
        // characters are split into five for the street and four for its locality.
        const QChar tipo = riga.at(2);
        if (tipo == 'L')
            t.localita.push_back(
                {riga.left(2), Fuzioni::Trim(riga.mid(3, 5)), QString(), Fuzioni::Trim(riga.mid(12, 48))});
        else if (tipo == 'V')
            t.vie.push_back({riga.left(2), Fuzioni::Trim(riga.mid(3, 5)), Fuzioni::Trim(riga.mid(8, 4)),
                             Fuzioni::Trim(riga.mid(12, 48))});
    }
    return !in.Errore() || erroreXev(tabeps + " " + in.TestoErrore());
}

bool appaiaXev(const QString &cartella, const QString &servps, const QString &contps, ConsegnePreparate &preparati)
{
    const QString lavoro = ConsegnePreparate::CartellaLavoro(cartella);
    if (lavoro.isEmpty())
        return erroreXev("cartella di lavoro non creata in " + cartella);
    const QString uscita = lavoro + NomeTimbrato(lavoro, QFileInfo(servps).fileName(), false);
    LettoreTesto servizi, contatori;
    ScrittoreTesto out;
    if (!servizi.Apri(servps) || !contatori.Apri(contps))
        return erroreXev(servizi.Errore() ? servizi.TestoErrore() : contatori.TestoErrore());
    if (!out.Apri(uscita))
        return erroreXev(out.TestoErrore());
    const QString vuoto(121, ' ');
    QString s, c;
    bool ok = true;
    // When the meter file ends first, the remaining service lines get 121 blanks. Prossima answers
    // false on a read error as well, so such lines may be written, but the check after the loop
    // then discards the file.
    while (ok && servizi.Prossima(s))
        ok = out.Scrivi(s + (contatori.Prossima(c) ? c : vuoto));
    // Chiudi stands first so that the file is closed even when a write has failed; after `ok` it
    // would be skipped.
    ok = out.Chiudi() && ok && !servizi.Errore() && !contatori.Errore();
    if (!ok) {
        ConsegnePreparate::Scarta(uscita);
        return erroreXev(servps);
    }
    preparati.Registra(servps, uscita);
    return true;
}

// Numeric codes are compared as plain numbers ("007" is "7").
QString normalizzaCodice(const QString &codice)
{
    // Codes that are not numeric are compared exactly as given.
    if (!Fuzioni::IsNumeric(codice))
        return codice;
    return Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(codice));
}

} // namespace

bool Identifica_ViaLoc_Verona(const QString &percorso_file, ConsegnePreparate &preparati, bool appaia)
{
    const QString tabeps = TrovaFile(percorso_file, "tabeps.txt");
    if (!QFileInfo(tabeps).isFile())
        return mancaFileXev(percorso_file);
    // The codes are loaded on each call, even when pairing is not wanted or has already been done,
    // because the lookups depend on them.
    if (!caricaCodiciXev(tabeps))
        return false;
    if (!appaia)
        return true;
    const QString servps = TrovaFile(percorso_file, "servps.txt");
    const QString contps = TrovaFile(percorso_file, "contps.txt");
    if (!QFileInfo(servps).isFile() || !QFileInfo(contps).isFile())
        return mancaFileXev(percorso_file);
    // A second file of the same folder in one run must not pair the paired file again.
    if (preparati.Preparata(servps))
        return true;
    return appaiaXev(percorso_file, servps, contps, preparati);
}

QString RitornaLocalita_XEV(const QString &codaz, const QString &codloc)
{
    // The code is normalised once, before the search; the area must match exactly, and the first
    // entry that fits wins.
    const QString loc = normalizzaCodice(codloc);
    for (const LocalitaXev &l : CodiciXev().localita)
        if (l.area == codaz && l.codice == loc)
            return l.descrizione;
    return {};
}

QString RitornaVia_XEV(const QString &codaz, const QString &codvia, const QString &codloc)
{
    // A street is identified by area, street code and locality together, so a street code found
    // under another locality gives an empty answer.
    const QString via = normalizzaCodice(codvia);
    const QString loc = normalizzaCodice(codloc);
    for (const ViaXev &v : CodiciXev().vie)
        if (v.codice == via && v.area == codaz && v.localita == loc)
            return v.descrizione;
    return {};
}

} // namespace importazione
