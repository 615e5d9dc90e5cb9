/*
 * Builds the key table and looks keys up in it. On the first call of Chiavi, costruisci prepares
 * the gates that several rows share and then appends one row per key; later calls return the same
 * list. Rules are only stored here, not run: a row made by riga carries the rule itself, while one
 * made by altrove carries the name of a registered procedure. TrovaChiave hands out pointers into
 * this list, which is why it must stay unchanged once built.
 */
#include "import/recovery/Recupero_Chiavi.h"

#include "import/recovery/Recupero_Regole.h"

namespace recupero {

namespace {

using namespace regole;

constexpr auto Termina = Fine::Termina;
constexpr auto Chiusura = Fine::Chiusura;

// The rule functions passed by name turn into a Regola here. It is taken by value and moved into
// the row, while the other arguments are copied.
Chiave riga(const QString &chiave, const QString &enti, const Cancello &cancello, TipoFile file, Fine fine,
            Regola regola)
{
    Chiave c;
    c.chiave = chiave;
    c.enti = enti;
    c.cancello = cancello;
    c.file = file;
    c.fine = fine;
    c.regola = std::move(regola);
    return c;
}

// A key whose rule another part of the program registers by name.
Chiave altrove(const QString &chiave, const QString &enti, TipoFile file, Fine fine, const QString &procedura,
               bool argomentoChiave)
{
    // Gate and rule are both empty, so no test is made before the procedure. Calling an empty
    // std::function throws, so whoever runs the row has to look at procedura before using regola.
    Chiave c = riga(chiave, enti, {}, file, fine, {});
    c.procedura = procedura;
    c.argomentoChiave = argomentoChiave;
    return c;
}

// The text is also the switch: a non-empty lavorazione turns on the test for an open work order
// and is what the operator reads when it fails. A client mentioned in the text is not tested by
// this gate; that takes the list filled in by enti.
Cancello lavorazione(const QString &testo)
{
    Cancello c;
    c.lavorazione = testo;
    return c;
}

// The client test reads the first reading of the work order, so it builds on the gate that
// requires an open one. `rifiuto` follows the work order number directly and must start with a
// space: for 1234 the BRUK row gives "Spiacente! la lavorazione 1234 non è di BRUK !".
Cancello enti(const QString &testo, const QStringList &ammessi, const QString &rifiuto)
{
    Cancello c = lavorazione(testo);
    c.enti = ammessi;
    c.rifiuto = rifiuto;
    return c;
}

// Several rows share this text, so a change of wording here reaches all of their keys.
const QString Preavvisi = QStringLiteral("Prego selezionare una lavorazione nella quale inserire i preavvisi");
const QString TestoMessaggi =
    QStringLiteral("Prego selezionare una lavorazione nella quale inserire i messaggi da visualizzare sui terminali");
const QString Contatto =
    QStringLiteral("Prego selezionare una lavorazione nella quale aggiornare la modalità di contatto");

// These are compared with an upper-cased client name, so an entry with a lower-case letter would
// never match.
const QStringList EntiLineabulmo = {"CENTRO_GOSTRA_SERVIZI2017", "DULM_NEW",     "DULM_2022", "DULM_WUQ",
                                    "ACQUE_DEL_DORSEDO",         "DULM_2022_WUQ"};

// The order of the rows has no effect on the lookup as long as each key occurs once. A new key
// needs a row here and, if made with altrove, a procedure registered under the same name.
QList<Chiave> costruisci()
{
    const Cancello lineabulmo =
        enti("Prego selezionare una lavorazione di ACQUE TORSIE o ACQUE DEL DORSEDO o DULM_NEW o "
             "DULM_WUQ o DULM_2022 o DULM_2022_WUQ dove aggiornare le coordinate se presenti "
             "nel file xls ",
             EntiLineabulmo, " non è di ACQUE TORSIE nè di ACQUE DEL DORSEDO, nè di DULM!");
    const Cancello felsorbi = enti(Contatto, {"FELSORBI"}, " non è di FELSORBI");
    // With every text empty and appalto at 0 no test is made, so these rules start even without an
    // open work order.
    const Cancello nessuno;

    // The question is asked before the work order is tested, whatever the order of these
    // assignments, because Cancello fixes the order of the tests. The client name checked here is
    // that of the contract in the main window, not that of the work order's readings.
    Cancello prese = lavorazione(Preavvisi);
    prese.domandaTitolo = "Caricamento prese su lavorazione";
    prese.domandaTesto = "Procedere?";
    prese.enteAppalto = "TESK_2019";
    prese.enteAppaltoTesto = "Entrare in una lavorazione di TESK_2019";

    Cancello gpsGulvaro = lavorazione(Preavvisi);
    gpsGulvaro.domandaTitolo = "Aggiornamento coordinate GPS su lavorazione";
    gpsGulvaro.domandaTesto = "Attenzione questa procedura sovrascrive le eventuali coordinate indipendentemente "
                              "dallo stato della lettura. \r\nIntendi procedere?";

    // This is the one gate in the table that asks for a given contract; elsewhere appalto stays 0,
    // which means no test.
    Cancello tulb = lavorazione(Preavvisi);
    tulb.appalto = 40;
    tulb.appaltoTitolo = "TULB terzo ripasso";
    tulb.appaltoTesto = "Funzionalità abilitata solo per i terzi ripassi";

    const Cancello difficili =
        lavorazione("Prego selezionare una lavorazione nella quale inserire i recapiti per i preavvisi");
    const Cancello kyv =
        lavorazione("Prego selezionare una lavorazione KYV nella quale inseire le note dela file note.dat");

    QList<Chiave> t;
    // One procedure serves all these keys, so the key is passed as its argument (the final true)
    // to tell it which one was entered.
    for (const char *k : {"KINU-GPS", "ZADOVUVIV-GPS", "FRUSMALTE-GPS", "BOLVIN-GPS"})
        t << altrove(k, "KINU, ZADOVUVIV, FRUSMALTE, BOLVIN", TipoFile::Foglio, Chiusura, ProceduraEstensione, true);
    t << altrove("VEJ-GPS", "VEJ", TipoFile::Nessuno, Chiusura, ProceduraEstensione, true);
    t << riga("ACQUETORSIE-LOCALITA-DA-INDIRIZZO", "ACQUETORSIE",
              enti("Prego selezionare una lavorazione nella quale separare la località dall'indirizzo", {"ACQUETORSIE"},
                   " non è di ACQUETORSIE !"),
              TipoFile::Nessuno, Termina, LocalitaDaIndirizzo);
    t << riga("TESK-MODIFICA-PRESE", "TESK",
              lavorazione("Prego selezionare una lavorazione di TESK con censimento prese "), TipoFile::Foglio, Termina,
              ModificaPrese);
    t << riga("OBLUNDA-VARIAZIONE-MATRICOLE", "OBLUNDA",
              lavorazione("Prego selezionare una lavorazione nella quale variare le matricole dei contatori e dei "
                          "correttori"),
              TipoFile::Testo, Termina, VariazioneMatricole);
    // The six keys share gate and rule, so the client in the key does not narrow the test:
    // LINEABULMO-GPS-DULM_2022 is also accepted on a DULM_NEW work order.
    for (const char *k : {"LINEABULMO-GPS-ACQUETORSIE", "LINEABULMO-GPS-ACQUEDELDORSEDO", "LINEABULMO-GPS-DULM_NEW",
                          "LINEABULMO-GPS-DULM_WUQ", "LINEABULMO-GPS-DULM_2022", "LINEABULMO-GPS-DULM_2022_WUQ"})
        t << riga(k, "ACQUETORSIE, ACQUE DEL DORSEDO, DULM", lineabulmo, TipoFile::Foglio, Termina, CoordinateLibere);
    t << altrove("BRINZO-GPS", "BRINZO", TipoFile::Foglio, Chiusura, ProceduraEstensione, true);
    t << riga("FRABO-GPS-NOTE-BALVREM", "BALVREM",
              enti("Prego selezionare una lavorazione BALVREYM dove aggiornare le coordinate sempre e le note "
                   "contatore con la nota presente nel file riconoscibile tra parentesi quadre.",
                   {"BALVREM"}, " non è di BALVREM !"),
              TipoFile::Fogli, Termina, CoordinateENote);
    t << riga("FRABO-SOSTITUITI-BRUK", "BRUK",
              enti("Prego selezionare una lavorazione BRUK dove aggiornare il campo matricola con la matricola del "
                   "nuovo contatore",
                   {"BRUK"}, " non è di BRUK !"),
              TipoFile::Foglio, Termina, MatricoleSostituite);
    t << riga("DRIBOSA-PREAVVISI", "tutti (installazione DRIBOSA)", lavorazione(Contatto), TipoFile::Foglio, Termina,
              ContattiPreavviso);
    for (const char *k : {"XZ-PREAVVISIFELSORBI", "BASE-PREAVVISIFELSORBI"})
        t << riga(k, "FELSORBI", felsorbi, TipoFile::Foglio, Termina, MarchePreavviso);
    t << riga("TRUMELA-RECUPERO", "TRUMELA", lavorazione(TestoMessaggi), TipoFile::Foglio, Termina, RecuperoEsiti);
    t << riga("ILVO-ODL", "ILVO", lavorazione(TestoMessaggi), TipoFile::Foglio, Termina, CodiciPerPdr);
    // The client is the part of the key before the first "-": "QOX-APPUNTAMENTI" gives "QOX". No
    // open work order is required because each workbook row names its own.
    for (const char *k : {"QOX-APPUNTAMENTI", "GORTEL-APPUNTAMENTI", "DOMBREVASI-APPUNTAMENTI", "SOLTU-APPUNTAMENTI",
                          "GUSAVO-APPUNTAMENTI", "ZOX-APPUNTAMENTI"})
        t << riga(k, QString(k).section('-', 0, 0), nessuno, TipoFile::Fogli, Termina, Appuntamenti);
    // This procedure name belongs to one key alone, so no argument is passed.
    t << altrove("QOX-RECUPERA-STATI", "QOX", TipoFile::Procedura, Termina, ProceduraStatiQox, false);
    t << riga("QOX-ID", "QOX", lavorazione(TestoMessaggi), TipoFile::Foglio, Termina, CodiciMancanti);
    t << riga("DULM-RECUPERA-GIRO", "DULM", nessuno, TipoFile::Testo, Termina, RecuperaGiro);
    t << riga("MAGAZZINO", "nessuno", nessuno, TipoFile::Testo, Termina, Magazzino);
    for (const char *k : {"U7U-MAGAZZINO", "U7U-TOXU"})
        t << riga(k, "U7U", nessuno, TipoFile::Testo, Termina, Magazzino);
    t << riga("MELVOTANA-MAGAZZINO-TRUMELA", "MELVOTANA", nessuno, TipoFile::Testo, Termina, Magazzino);
    // The clients are written out because cutting at the "-" would give "CUVREL_SOST" and "PEBRU
    // ZEDARU" instead of "CUVREL" and "PEBRU".
    const QList<std::pair<QString, QString>> gruppo = {{"ILVO-MAGAZZINO", "ILVO"},
                                                       {"CUVREL_SOST-MAGAZZINO", "CUVREL"},
                                                       {"FRUM-MAGAZZINO", "FRUM"},
                                                       {"PEBRU ZEDARU-MAGAZZINO", "PEBRU"}};
    for (const auto &[k, ente] : gruppo)
        t << riga(k, ente, nessuno, TipoFile::Testo, Termina, Magazzino);
    t << riga("ZOZ", "nessuno", nessuno, TipoFile::Foglio, Termina, ValoriPrese);
    for (const char *k : {"WUQ-MAGAZZINO", "GORTEL-MAGAZZINO", "SOLTU-MAGAZZINO", "QOX-MAGAZZINO",
                          "DOMBREVASI-MAGAZZINO", "GUSAVO-MAGAZZINO", "ZOX-MAGAZZINO"})
        t << riga(k, QString(k).section('-', 0, 0), nessuno, TipoFile::Testo, Termina, Magazzino);
    t << riga("BUMO-MAGAZZINO", "BUMO", nessuno, TipoFile::Testo, Termina, Magazzino);
    t << riga("GLUMO-MAGAZZINO", "GLUMO", nessuno, TipoFile::Testo, Termina, Magazzino);
    // These rows go on to the importer's closing steps, unlike the PREAVVISI rows of the same
    // clients below, which end after the rule.
    for (const char *k : {"ZADOVUVIV-MESSAGGI", "FRUSMALTE-MESSAGGI", "KINU-MESSAGGI"})
        t << riga(k, QString(k).section('-', 0, 0), lavorazione(TestoMessaggi), TipoFile::Foglio, Chiusura,
                  regole::Messaggi);
    for (const char *k : {"ZADOVUVIV-PREAVVISI", "FRUSMALTE-PREAVVISI", "KINU-PREAVVISI"})
        t << riga(k, QString(k).section('-', 0, 0), difficili, TipoFile::Testo, Termina, RecapitiPreavviso);
    t << riga("GULVARO-RECAPITI", "GULVARO",
              lavorazione("Prego selezionare una lavorazione nella quale inserire i recapiti"), TipoFile::Testo,
              Termina, RecapitiDettaglio);
    t << riga("DULM-TELEFONI", "DULM", lavorazione(Preavvisi), TipoFile::Testo, Termina, TelefoniEPadri);
    t << riga("DULM-PREAVVISI", "DULM", nessuno, TipoFile::Istruzioni, Termina, IstruzioniPreavviso);
    t << altrove("PIANIFICA-PREAVVISI", "tutti", TipoFile::Testo, Termina, ProceduraEstensione, true);
    // The same rule serves rows with either ending: here the closing steps follow, for OBRIN and
    // TULB they do not. The ending therefore belongs to the row and cannot be derived from the
    // rule.
    t << riga("VORADAZUD-PREAVVISI", "VORADAZUD", lavorazione(Preavvisi), TipoFile::Testo, Chiusura, RecapitiPreavviso);
    t << riga("PRUL-PREAVVISI", "PRUL", lavorazione(Preavvisi), TipoFile::Testo, Chiusura, RecapitiPreavviso);
    t << riga("GRUPPO-SLOM-PREAVVISI", "GRUPPO SLOM", lavorazione(Preavvisi), TipoFile::Testo, Termina,
              PreavvisiConTerminale);
    t << riga("VOBY-PREAVVISI", "VOBY", lavorazione(Preavvisi), TipoFile::Testo, Termina, PreavvisiPerPdr);
    t << riga("GULVARO-GPS", "GULVARO", gpsGulvaro, TipoFile::Foglio, Termina, CoordinateSempre);
    t << riga("GULVARO-BOLLETTE", "GULVARO", lavorazione(Preavvisi), TipoFile::Testo, Termina, Bollette);
    t << riga("OBRIN-PREAVVISI", "OBRIN", lavorazione(Preavvisi), TipoFile::Testo, Termina, RecapitiPreavviso);
    t << riga("TULB-PREAVVISI", "TULB", tulb, TipoFile::Testo, Termina, RecapitiPreavviso);
    t << riga("FRABO-TESK-PRESE", "TESK", prese, TipoFile::Foglio, Termina, CaricaPrese);
    t << riga("TESK-LIBROPAGINA", "TESK",
              lavorazione("Prego selezionare una lavorazione Tesk nella quale inserire zona libro e progressivo dal "
                          "file XXXXXXXXX.txt"),
              TipoFile::Fisso, Termina, LibroPagina);
    t << riga("7OKUR-MAT", "7OKUR",
              lavorazione("Prego selezionare una lavorazione 7o nella quale inseire le note dela file note.dat"),
              TipoFile::Testo, Termina, MatricolePadre);
    t << riga("KQ", "KQ", kyv, TipoFile::Testo, Termina, VisiteVicine);
    t << riga("KYV", "KYV", kyv, TipoFile::Testo, Termina, AnagraficaUtenti);
    t << riga(
        "FULBASENEDA", "FULBASENEDA",
        lavorazione("Prego selezionare una lavorazione Fulbaseneda nella quale inseire le note dela file note.dat"),
        TipoFile::Fisso, Chiusura, NotePerPdr);
    t << riga("DULM_STATO", "DULM", nessuno, TipoFile::Zip, Chiusura, StatiPeriodicita);
    return t;
}

} // namespace

// The local static is filled on the first call and lives until the program ends. The texts it
// copies are globals, so Chiavi must not be called while another file's globals are still being
// initialised.
const QList<Chiave> &Chiavi()
{
    static const QList<Chiave> tabella = costruisci();
    return tabella;
}

const Chiave *TrovaChiave(const QString &chiave)
{
    // The loop variable has to be a reference: the address returned must be that of the row in the
    // table, not of a copy that dies with the loop. Should a key occur twice, the first row wins.
    for (const Chiave &c : Chiavi())
        if (c.chiave == chiave)
            return &c;
    return nullptr;
}

} // namespace recupero
