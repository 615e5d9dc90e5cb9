/*
 * Builds one table of console commands and runs the row whose button was clicked. The small
 * builder functions fill a Comando and add tests or questions to it, costruisci strings the rows
 * together, and Comandi keeps the result for the life of the program. Esegui takes a row through
 * its gates in a fixed order: permission, installation, work-order selection, client, arguments,
 * question, section password, and only then the window, procedure or box. A gate that refuses ends
 * the run, so nothing has been started by then. The installation code and the current work order
 * are read from main_prg's globals at the time of the click.
 */
#include "tools/Funzioni_Speciali_Comandi.h"

#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Fuzioni_Permessi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "tools/Funzioni_Speciali_Servizi.h"

namespace funzioni_speciali {

namespace {

// Short names for the table's rows. Esegui turns Aperta and Chiusa into the words "APERTA" and
// "CHIUSA" for the selection check, and Nessuno skips the check altogether.
constexpr auto Nessuno = Controllo::Nessuno;
constexpr auto Chiusa = Controllo::Chiusa;
constexpr auto Aperta = Controllo::Aperta;

// The starting point of most rows. Fields not set here keep the defaults of Comando: no
// installation or client test, no argument, no question and no section.
Comando finestra(int i, const QString &didascalia, Controllo c, const QString &nome)
{
    Comando r;
    r.indice = i;
    r.didascalia = didascalia;
    r.controllo = c;
    r.azione = Azione::Finestra;
    r.nome = nome;
    return r;
}

// Goes through finestra so that both kinds of row share the same defaults, then replaces the
// action. An argument other than Nessuno or Testo also makes Esegui read the client of the current
// work order before the call.
Comando procedura(int i, const QString &didascalia, Controllo c, const QString &nome,
                  Argomento argomento = Argomento::Nessuno)
{
    Comando r = finestra(i, didascalia, c, nome);
    r.azione = Azione::Procedura;
    r.argomento = argomento;
    return r;
}

// Like the other modifiers below, takes the row by value and returns the changed copy, so calls
// can be nested around a row. Each modifier writes its own fields, so their nesting order does not
// matter, but applying the same one twice keeps only the outer call's values.
Comando solo(Comando r, const QStringList &aziende, Rifiuto rifiuto = Rifiuto::NonUtilizzabile)
{
    r.aziende = aziende;
    r.rifiuto = rifiuto;
    return r;
}

// Has an effect only on a row that also has an installation list, because Esegui skips the whole
// installation test when that list is empty.
Comando ancheDimostrazione(Comando r)
{
    r.dimostrazione = main_prg::Dimostrazione::Ammessa;
    return r;
}

// The names must be written in upper case: Esegui upper-cases the client name before it is looked
// up here, so a lower-case entry would never match.
Comando perEnti(Comando r, const QStringList &enti)
{
    r.enti = enti;
    return r;
}

// A title that is not empty is what makes Esegui ask. The installation code is appended to it,
// which is why the titles in the table end in " - ": on installation XZ the first one reads "Crea
// Archivio fotografico XEV - XZ".
Comando conDomanda(Comando r, const QString &titolo, const QString &testo)
{
    r.domandaTitolo = titolo;
    r.domandaTesto = testo;
    return r;
}

// Works together with a selection check: the extra box is shown when that check fails, so on a row
// with Nessuno this flag does nothing.
Comando senzaLavorazione(Comando r)
{
    r.avvisoSenzaLavorazione = true;
    return r;
}

Comando suggerito(Comando r, const QString &suggerimento)
{
    r.suggerimento = suggerimento;
    return r;
}

Comando protetto(Comando r, const QString &sezione)
{
    r.sezione = sezione;
    return r;
}

const QStringList Xz = {"XZ_TEST", "XZ", "XZ_PROD"};
const QStringList Dulm = {"DULM_PROD", "DULM", "DULM_TEST"};
const QStringList Vyq = {"VYQ_TEST", "VYQ_PROD"};

// Built as a procedure so that the name stays in the row, then given its own action, because its
// two arguments come from a choice the user makes and not from the work order.
Comando reportCausale()
{
    Comando r = procedura(63, "DULM - Estrattore Servizi per Causale", Aperta, "CreaReportServiziPerCausale");
    r.azione = Azione::ReportCausale;
    return r;
}

// The name is empty because nothing is looked up by name: the action calls the mostraFotoControlli
// callback of Ambiente.
Comando fotoControlli()
{
    Comando r = procedura(65, "Foto utenze a LET per terminale per i controlli", Aperta, "");
    r.azione = Azione::FotoControlli;
    return r;
}

// The position of a row in the returned list must equal its indice, since ComandoDi finds a row by
// position and never compares the field. Inserting or removing a row in the middle would make the
// later buttons start the wrong command, so new rows go at the end with the next number.
QList<Comando> costruisci()
{
    // Two groups of installations open two different windows from one button: the first list gives
    // frm_fascette_letturista, the second frm_magazzino. An installation in neither list gets the
    // not-usable box.
    Comando r57 = finestra(57, "Fascette/Magazzino", Nessuno, "frm_fascette_letturista");
    r57.aziende = {"CUVELSTO2000", "LINEA_BULMO", "CUVELSTO2000_TEST", "BASE", "DULM", "DULM_PROD", "DULM_TEST"};
    r57.aziendeAlternative = {"WUQ", "GPS", "DRIBOSA"};
    r57.nomeAlternativo = "frm_magazzino";

    // Here nomeAlternativo is chosen by where photos are kept and not by the installation. The row
    // has no installation list, so the two uses of that field cannot meet.
    Comando r12 =
        procedura(12, "  Identifica Contatori  rimasti senza foto", Chiusa, "Identifica_Contatori_Senza_Foto_su_BLOB");
    r12.sceltaFotoSuBlob = true;
    r12.nomeAlternativo = "Identifica_Contatori_Senza_Foto_su_FTP";

    // The button stays in the table so that the rows after it keep their positions. With no
    // installation list and no selection check, a click shows the text once the permission test is
    // passed.
    Comando r49;
    r49.indice = 49;
    r49.didascalia = "NORB - Aggiorna lavorazione per preavvisi 218";
    r49.azione = Azione::Messaggio;
    r49.testo = "ATTENZIONE! Questa funzione non è più utilizzabile";

    Comando r50 =
        solo(procedura(50, "ZOLP - File per preavvisi 218", Aperta, "AggiornaUtentiConPreavvisox218", Argomento::Testo),
             {"ZAQ_METERS"});
    // The text is handed to the procedure as its only argument. Since Argomento::Testo does not
    // depend on the work order, the client is not read for this row.
    r50.testo = "ZOLP";

    // The action keeps its default, Azione::Nulla, so a click ends in Esegui without starting
    // anything.
    Comando r66;
    r66.indice = 66;
    r66.didascalia = "Cancellazione mnuale record lettura";

    Comando r67 = perEnti(solo(procedura(67, "Crea Ripassi UFE", Aperta, "CREA_RIPASSI_218", Argomento::RipassoSpento),
                               {"DORVASCO", "DORVASCO_TEST", "VUX_GOOGLE"}),
                          {"UFE"});
    // The installation code is upper-cased before it is compared, so "vux_google" matches
    // "VUX_GOOGLE". The list itself therefore has to be in upper case.
    r67.aziendaMaiuscola = true;

    Comando r68 =
        perEnti(solo(procedura(68, "Avvisi Consumi Anomali", Aperta, "CaricaConsumiAnomali", Argomento::CodiceEnte),
                     {"BASE"}, Rifiuto::Protetta),
                {"ACQUE_GAMBRUZI_2020"});
    // The two refusals of this row differ: a wrong installation gets the protected-operation box,
    // while a wrong client gets the box that names the client and says the function is not enabled
    // for it.
    r68.entePerAbilitazione = true;

    // Shared ending of the questions below. It begins with a line break, so it can be appended
    // directly to a finished sentence.
    const QString procedi = "\r\nDesideri procedere?";
    return {
        finestra(0, "Chiudi non trattati", Chiusa, "frm_Chiudi_Letture_Non_Trattate"),
        finestra(1, "Riordina utenti da Excel", Chiusa, "frm_Riordini_utenti_da_Excel"),
        procedura(2, "SPE > LET da lista PDR", Chiusa, "SpeToLetDaListaPDR"),
        procedura(3, "Travaso nota letturista", Nessuno, "TravasoNotaLetturistaTraLavorazioni"),
        procedura(4, "Ricalcola Flag sui giricontatore", Chiusa, "RicalcolaFlagConLetMaxCheFannoIlGiro"),
        procedura(5, "Recupero dati da File di origine", Nessuno, "RecuperaDatiDaFileDiOrigine"),
        procedura(6, "Esporta Autoletture", Aperta, "Esporta_Autoletture"),
        procedura(7, "Assembla File Ente", Nessuno, "AssemblaFileEnte"),
        procedura(8, "Crea lavorazione cartoline da lav. precedente", Aperta, "CREA_LAVORAZIONE"),
        procedura(9, "Contrassegna Contatori Cambiati con Lettura Pre vetusta", Aperta,
                  "ContrassegnaContatoriCambiatiConLetPreVetusta"),
        procedura(10, "Recupera Letture Precedenti", Nessuno, "TravasoLetturePrecedentiTraLavorazioni"),
        procedura(11, "Annulla NON Letture", Aperta, "AnnullaCartoline"),
        r12,
        procedura(13, "Sistema Periodicità", Chiusa, "Sistema_Periodicità_Manualmente"),
        procedura(14, "Crea carichi da File Excel", Aperta, "CreaCarichidaExcel"),
        procedura(15, "Separa barrato dal civico", Aperta, "SeparaBarratoDalCivico"),
        procedura(16, "Migrazione dati tra lavorazioni", Nessuno, "TravasaDatiTraLavorazioni"),
        procedura(17, "Svuota campo su letture contrassegnate", Aperta, "SvuotaCampodaLettureContrassegnate"),
        procedura(18, "Recupero ordinamento utenti", Nessuno, "RecuperaOrdUteDaLavPassate"),
        finestra(19, "Ordinamento manuale", Aperta, "frmOrdinamentoManualeUtenti"),
        procedura(20, "Crea ripassi 218", Aperta, "CREA_RIPASSI_218", Argomento::RipassoChiave),
        procedura(21, "Inserimento Mat Correttori da lista PDR", Aperta, "InserimentoMatricoleCorrettoriDaListaPDR"),
        procedura(22, "Acquisisci note da File dell'Ente", Aperta, "AcquisisciNoteDaFileEnte"),
        solo(procedura(23, "Carica numeri di Telefono in campo note contatore", Aperta,
                       "CaricaNumeriDiTelefonoInCampoNoteContatore"),
             {"VOBY"}, Rifiuto::SoloControllo),
        finestra(24, "LOG ZUX -> SAP", Nessuno, "frm_log_zux_sap"),
        finestra(25, "Analisi Censimenti Svolti", Nessuno, "frm_AnalisiCensimentiSvolti"),
        procedura(26, "Ricerca su lavorazioni", Nessuno, "RicercaSuLavorazioni"),
        finestra(27, "Inverti Foto tra utenti", Aperta, "frm_InvertiFotoTraUtenti"),
        procedura(28, "Crea PDF", Aperta, "CREA_PDF"),
        procedura(29, "Modifica configurazione FTP", Nessuno, "cambiaconfig"),
        finestra(30, "LEGGE 117", Nessuno, "frm_Legge117"),
        ancheDimostrazione(solo(finestra(31, "Anagrafica Contatori", Nessuno, "frm_contatori"), Dulm)),
        procedura(32, "Aggiunta manuale    record lettura", Aperta, "AGGIUNTA_MANUALE_RECORD_LETTURA"),
        procedura(33, "Inserimento Cartoline Scansionate", Nessuno, "INSERIMENTO_CARTOLINE_SCANSIONATE"),
        finestra(34, "Analisi Letture", Nessuno, "frm_AnalisiLetture"),
        finestra(35, " RINOMINA FOTO PER     L' ENTE", Aperta, "frm_GeneraFotoPerEnte"),
        procedura(36, "Recupera Autoletture dal WEB", Nessuno, "autoletture_web"),
        finestra(37, "CENSIMENTI", Nessuno, "frm_VisualizzaCensimenti"),
        procedura(38, "Crea Nuova Lavorazione da PDR in Excel", Nessuno, "CreaNuovaLavDaPdrinExcel"),
        procedura(39, "LetMin LetMax Flag Consumo OltrealMax", Nessuno, "RicalcolaLetMinLetMaxFlagEcc"),
        suggerito(procedura(40, "Autorisponditore", Nessuno, "Autorisponditore"),
                  "Spedisce tutti gli utenti extra rilevati dai letturisti sul territorio PER DATA"),
        solo(procedura(41, "AGGIORNA NOTE E GPS DA EXCEL", Aperta, "CaricaNoteEGpsTIGLEMO"), {"ZAQ_METERS"}),
        procedura(42, "Report censimenti prese", Nessuno, "report_censimenti_prese"),
        procedura(43, "Cambio date foto", Aperta, "CambioDataFoto"),
        procedura(44, "Cambio matricole da excel", Aperta, "CambioMatricolaDaExcel"),
        finestra(45, "Normalizza Anagrafiche", Chiusa, "frm_UniformaAnagrafiche"),
        ancheDimostrazione(senzaLavorazione(
            solo(finestra(46, "Normalizzazione Località/Indirizzi", Aperta, "frm_NormalizzaLocalita"), {"GPS"}))),
        solo(procedura(47, "Recupera ordine utenti da csv", Aperta, "CreaOrdineUtentiDaCSV"), {"GALZO"}),
        solo(procedura(48, "NORB - ILVO CAVURDIANO - File per preavvisi 218", Aperta, "AggiornaDataeFasciaOrariax218",
                       Argomento::NomeEnte),
             {"GPS", "ZAQ_METERS", "DORVASCO", "DORVASCO_TEST", "NORB", "TRUMELA", "TRUMELA_TEST", "TRUMELA_GOOGLE",
              "ILVOVASTRONE", "ILVOVASTRONE_TEST", "MORZ_ACQUE", "FRUSMALTE", "KINU", "NORB_GOOGLE"}),
        r49,
        r50,
        solo(procedura(51, "Conversione ordine utenti in Ordine Vie e Civici", Aperta,
                       "Conversione_OrdineUtenti_a_OrdineVie_e_Civici"),
             {"GALZO"}),
        solo(procedura(52, "Crea lavorazione sostituzioni", Aperta, "duplica_lavorazione"),
             {"GULVARO", "BIRGANO", "CUVELSTO2000", "CUVELSTO2000_TEST", "VOLGRA_2"}),
        solo(procedura(53, "Crea spazio su ordinamento ordine vie ", Aperta, "Crea_Spazio_In_Ordine_Vie_e_Civici"),
             {"GALZO"}),
        procedura(54, "Crea giro letturista da lavorazione passata per pdr", Nessuno,
                  "CreaGiroLetturistaDaLavorazione"),
        suggerito(solo(procedura(55, "Crea lavorazione di verifiche utenze", Aperta, "CreaLavorazionePerVerificheTESK"),
                       {"TESK_COLLAUDO", "TESK"}),
                  "Crea lavorazione di verifiche da utenze a SPE contrassegnate con 1"),
        solo(procedura(56, "FELSORBI - File per preavvisi 218", Aperta, "AggiornaDataeFasciaOrariax218_FELSORBI"),
             {"XZ_TEST", "XZ", "XZ_PROD", "BASE"}),
        r57,
        solo(finestra(58, "Cuvelsto2000  Esportazione Autoletture", Nessuno, "frm_Autoletture_CUVELSTO2000"),
             {"CUVELSTO2000_TEST", "CUVELSTO2000"}),
        perEnti(solo(procedura(59, "Gruppo SLOM - aggiorna file preavvisi 218", Aperta, "AggiornaDataeFasciaOrariax218",
                               Argomento::NomeEnte),
                     {"DORVASCO"}),
                {"MORZ_ACQUE", "KINU", "FRUSMALTE"}),
        solo(procedura(60, "Carica numeri telefonici", Aperta, "carica_numeri_telefonici"), {"LE VARNESSIO"}),
        conDomanda(solo(procedura(61, "Creazione Archivio fotografico", Nessuno, "CreaArchivioFotograficoXEV"),
                        {"MENDUVA", "XZ", "XZ_TEST", "XZ_PROD"}),
                   "Crea Archivio fotografico XEV - ",
                   "Attenzione! Lanciando questa procedura verrà creato l'archivio fotografico per XEV con tutte le "
                   "letture spedite." +
                       procedi),
        solo(procedura(62, "Contrassegna e replica NON letti con segnalazioni da lavorazione", Nessuno,
                       "Replica_e_ContrassegnaPdrConSegnalazioniDaLavorazione"),
             Xz),
        senzaLavorazione(solo(reportCausale(), Dulm)),
        solo(procedura(64, "Acquisizione letture da DUMPA", Aperta, "AcquisizioneLettureDaDUMPA"), {"VEMBO"}),
        solo(fotoControlli(), {"VUX_GOOGLE"}),
        r66,
        r67,
        r68,
        conDomanda(solo(procedura(69, "Crea Archivio GPS ", Nessuno, "CreaReportCSV_GPS_SLOM"),
                        {"MORZ_ACQUE_2022", "FRUSMALTE_GOOGLE", "KINU", "SLOM"}),
                   "Crea Archivio coordinate GPS - ",
                   "Attenzione! Lanciando questa procedura verrà creato l'archivio delle posizioni GPS." + procedi),
        solo(procedura(70, "Cambia segn da M->F", Aperta, "CambioSegnalazioneMF"), Vyq, Rifiuto::Protetta),
        solo(procedura(71, "Togli segn da C", Aperta, "RimozioneSegnalazioneC"), Vyq, Rifiuto::Protetta),
        // Both work on the branch's last work order, whatever the main window selected; the cycle asks
        // its own question, and withdraws from the terminals what every older work order still has out.
        suggerito(
            protetto(solo(procedura(RigaRigeneraLavorazione, "Rigenera lavorazione", Nessuno, "RIGENERA_LAVORAZIONE"),
                          {"BRUV"}, Rifiuto::Protetta),
                     "sistema"),
            "Crea il nuovo giro di letture identico all'ultima lavorazione"),
        suggerito(conDomanda(solo(procedura(RigaAcquisizioneLavorazione, "Acquisisci contatori", Nessuno,
                                            "ACQUISIZIONE_LAVORAZIONE"),
                                  {"BRUV"}, Rifiuto::Protetta),
                             "Acquisizione contatori - ",
                             "Attenzione! Lanciando questa procedura verranno aggiunti all'ultima lavorazione i "
                             "contatori del file scelto che non vi sono ancora." +
                                 procedi),
                  "Aggiunge all'ultima lavorazione i contatori nuovi di un file Excel"),
    };
}

// The code is upper-cased only for rows that ask for it, so for the others the case of
// main_prg::Azienda is left as it is. Called for the first group and, if that fails, for the
// alternative one, with the same demonstration setting.
bool aziendaAmmessa(const QStringList &aziende, const Comando &c)
{
    const QString azienda = c.aziendaMaiuscola ? main_prg::Azienda.toUpper() : main_prg::Azienda;
    return main_prg::InstallazioneAmmessa(azienda, aziende, c.dimostrazione);
}

// The client test after the selection check; false when it refused (its box shown).
bool enteAmmesso(const Comando &c, const QString &ente)
{
    // A row without a client list passes whatever the name is, including the empty one it has when
    // the client was not read.
    if (c.enti.isEmpty() || c.enti.contains(ente))
        return true;
    if (c.entePerAbilitazione)
        main_prg::MostraMessaggio("!", "Funzione speciale non abilitata per l'appalto di " + ente,
                                  "Contattare il Tavrek se interessa abilitarla per l'ente: " + ente);
    else
        MostraNonUtilizzabile();
    return false;
}

// The arguments of the row's procedure; false when the revisit key refused.
bool argomenti(const Comando &c, const QString &ente, int codiceEnte, QVariantList &valori)
{
    // The values are positional, so their order must match what the named procedure expects: for
    // the revisit commands the flag comes first and the client second. Rows 20 and 67 call the
    // same CREA_RIPASSI_218 and differ in where the flag comes from.
    switch (c.argomento) {
    case Argomento::Nessuno:
        return true;
    case Argomento::NomeEnte:
        valori = {ente};
        return true;
    case Argomento::Testo:
        valori = {c.testo};
        return true;
    case Argomento::CodiceEnte:
        valori = {codiceEnte};
        return true;
    case Argomento::RipassoSpento:
        valori = {false, ente};
        return true;
    case Argomento::RipassoChiave: {
        bool valida = false;
        // The returned flag means something only when valida is true, since false is also what
        // comes back for an unusable key. That is why valida is tested before the values are
        // filled.
        const bool flag = FlagRipasso(main_prg::Azienda, ente, valida);
        if (!valida) {
            MostraNonUtilizzabile();
            return false;
        }
        valori = {flag, ente};
        return true;
    }
    }
    // Reached only by a value outside the enumeration, as each named case returns on its own; the
    // call then goes ahead with an empty argument list.
    return true;
}

// The report of services by cause: a cause picked from the note codes, then the report.
void reportPerCausale(const QString &nome)
{
    // An empty choice stops here with its own message, apart from a choice that was made but
    // carries no code, which is told below.
    const QString scelta = main_prg::ScegliDaCombo("SEGNALAZIONI", "SEGNALAZIONI", 0, false);
    if (scelta.isEmpty()) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! non è stata indicata una segnalazione la procedura viene fermata!");
        return;
    }
    const Causale c = CausaleDaScelta(scelta);
    if (c.codice.isEmpty()) {
        main_prg::MostraMessaggio("#", "Funzioni speciali",
                                  "ATTENZIONE! Impossibile creare il report senza una causale!");
        return;
    }
    // Tested before the call so that a procedure that is not registered is reported as unavailable
    // and does not end in the box about an error while generating the report.
    if (!ProceduraRegistrata(nome)) {
        NonDisponibile(nome);
        return;
    }
    if (Chiama(nome, {c.codice, c.descrizione}))
        main_prg::MostraMessaggio("", "Funzioni speciali", "Il report servizi per causale di Dulm è stato creato!");
    else
        main_prg::MostraMessaggio(
            "#", "Funzioni speciali",
            "ATTENZIONE! E' stato riscontrato un errore nella generazione del report per causale di DULM!");
}

// Tells whether the client of the work order has to be read at all. Row 59 needs it for its client
// list and its argument, row 48 for the argument alone; a row with neither avoids the read and its
// possible failure. A new Argomento that does not use the client must be excluded here as Testo
// is.
bool chiedeClient(const Comando &c)
{
    return !c.enti.isEmpty() || (c.argomento != Argomento::Nessuno && c.argomento != Argomento::Testo);
}

} // namespace

const QList<Comando> &Comandi()
{
    // Built on the first call and constant afterwards, so the pointers given out by ComandoDi stay
    // valid. The builder reads the installation lists defined above at namespace level, so the
    // first call must come after this unit's static objects have been initialised.
    static const QList<Comando> tabella = costruisci();
    return tabella;
}

const Comando *ComandoDi(int indice)
{
    const QList<Comando> &t = Comandi();
    // Any index outside the table gives a null pointer: with rows 0 to 73, both -1 and 74 do.
    return indice >= 0 && indice < t.size() ? &t[indice] : nullptr;
}

QList<int> ComandiDellInstallazione(const QString &azienda)
{
    QList<int> righe;
    // Only the main installation list counts. Rows open to everyone have an empty list and are
    // left out, and the alternative group and the demonstration setting are not looked at. For
    // "BRUV" the result is 72 and 73.
    for (const Comando &c : Comandi())
        if (c.aziende.contains(c.aziendaMaiuscola ? azienda.toUpper() : azienda))
            righe << c.indice;
    return righe;
}

QString NonUsatoDaQuestaInstallazione()
{
    return "Questa installazione (" + main_prg::Azienda + ") non usa questo comando.";
}

namespace {

QString conMotivo(const QString &testo, bool perInstallazione)
{
    return perInstallazione ? testo + "\r\n" + NonUsatoDaQuestaInstallazione() : testo;
}

const QString NonUtilizzabile = QStringLiteral("ATTENZIONE! Questa funzione non è utilizzabile");

} // namespace

// Called with no argument it shows the plain sentence. The other overload needs a real QString: a
// bare string literal would select this one, because the language prefers the conversion from
// pointer to bool over building a QString.
void MostraNonUtilizzabile(bool perInstallazione)
{
    main_prg::MostraMessaggio("#", "Funzioni speciali", conMotivo(NonUtilizzabile, perInstallazione));
}

void MostraNonUtilizzabile(const QString &motivo)
{
    main_prg::MostraMessaggio("#", "Funzioni speciali", NonUtilizzabile + "\r\n" + motivo);
}

void MostraProtetta(bool perInstallazione)
{
    main_prg::MostraMessaggio(
        "!", "Operazione Protetta",
        conMotivo("Spiacenti, ma non hai i permessi per utilizzare questa funzionalità", perInstallazione));
}

void MostraSenzaLavorazione()
{
    main_prg::MostraMessaggio("#", "Funzioni speciali", "ATTENZIONE! Aprire prima una lavorazione.");
}

// Joins installation and client with "|" and looks the pair up, first among those with the flag on
// and then among those with it off. "xz" with "xev" gives "XZ|XEV", so true; "XZ" with "PRUV"
// gives false and still a usable key. LINEA_BULMO and the installations in spentoSempre get false
// for any client not found in the first list.
bool FlagRipasso(const QString &azienda, const QString &ente, bool &valida)
{
    static const QStringList acceso = {"DEVARIDU|ACQUE_SORVANTI",
                                       "XZ|XEV",
                                       "XZ|XEV_2021",
                                       "XZ_TEST|XEV",
                                       "XZ_TEST|XEV_2021",
                                       "XZ_PROD|XEV",
                                       "XZ_PROD|XEV_2021",
                                       "XZ|CUVREL",
                                       "XZ_TEST|CUVREL",
                                       "XZ_PROD|CUVREL",
                                       "CUVELSTO2000|CUVELSTO2000",
                                       "CUVELSTO2000_TEST|CUVELSTO2000"};
    static const QStringList spento = {"DORVASCO|PRUV", "XZ|PRUV",   "XZ_TEST|PRUV",
                                       "XZ_PROD|PRUV",  "PRUV|PRUV", "DORVASCO_LOPU|LOPU2018"};
    static const QStringList spentoSempre = {"DULM", "DULM_PROD", "DULM_TEST", "BASE"};
    const QString chiave = azienda.toUpper() + "|" + ente.toUpper();
    valida = true;
    if (acceso.contains(chiave))
        return true;
    if (spento.contains(chiave) || azienda.toUpper() == "LINEA_BULMO" || spentoSempre.contains(azienda))
        return false;
    // No list knew the key, so the false returned next is not an answer; the caller must look at
    // valida and refuse.
    valida = false;
    return false;
}

Causale CausaleDaScelta(const QString &scelta)
{
    // Splits at the first dash only, and neither part is trimmed: "A1-Vetro-rotto" gives the code
    // "A1" and the description "Vetro-rotto". A dash in first place gives an empty code, which the
    // report refuses just as it refuses a choice without a dash.
    const int trattino = scelta.indexOf('-');
    if (trattino < 0)
        return {};
    return {scelta.left(trattino), scelta.mid(trattino + 1)};
}

// Precondition: controllaSelezione must be set in the Ambiente passed in, because it is called
// without a test and an empty std::function throws. The photo callback may be left empty.
void Esegui(int indice, const Ambiente &ambiente)
{
    const Comando *c = ComandoDi(indice);
    if (!c)
        return;
    // The menu tested the right when the console opened; a command tests it again, as the console's
    // window may have been opened some other way.
    if (!Fuzioni::VerificaPermesso("funzioni_speciali"))
        return;
    // A working copy, because the row is constant and shared while the name may still be replaced,
    // by the second installation group or by the place where photos are kept.
    QString nome = c->nome;
    if (!c->aziende.isEmpty() && !aziendaAmmessa(c->aziende, *c)) {
        if (!c->aziendeAlternative.isEmpty() && aziendaAmmessa(c->aziendeAlternative, *c)) {
            nome = c->nomeAlternativo;
        } else {
            switch (c->rifiuto) {
            case Rifiuto::NonUtilizzabile:
                MostraNonUtilizzabile(true);
                return;
            case Rifiuto::Protetta:
                MostraProtetta(true);
                return;
            // The selection check is run for what it shows the user; its result is dropped, and
            // the command stops here either way. Row 23 uses this for installations other than its
            // own.
            case Rifiuto::SoloControllo:
                if (c->controllo != Controllo::Nessuno)
                    ambiente.controllaSelezione(c->controllo == Controllo::Aperta ? "APERTA" : "CHIUSA");
                return;
            }
        }
    }
    // Comes before the client is read, because that read starts from the current work order. The
    // rows that need the client all require an open one, so here they stop before asking for the
    // client of a work order that was not selected.
    if (c->controllo != Controllo::Nessuno &&
        !ambiente.controllaSelezione(c->controllo == Controllo::Aperta ? "APERTA" : "CHIUSA")) {
        if (c->avvisoSenzaLavorazione)
            MostraSenzaLavorazione();
        return;
    }
    QString ente;
    int codiceEnte = 0;
    if (chiedeClient(*c)) {
        // The client decides what the command may do and whom it works for: a read of it that failed
        // refuses the command (its box said why), rather than go on for no client. The read is part
        // of the command's run, so that an outage is told once.
        const main_prg::CorsaUnMessaggio corsa;
        bool letto = false;
        // Success is judged by letto and not by the code returned, so a failed read is not
        // mistaken for a client.
        codiceEnte = IdentificaEnteLavorazione(main_prg::IdLavorazioneCorrente.toInt(), &letto);
        if (!letto)
            return;
        // Upper-cased once here, for the client lists of the table, the revisit key and the name
        // passed to the procedures.
        ente = NomeEnte(codiceEnte).toUpper();
    }
    if (!enteAmmesso(*c, ente))
        return;
    QVariantList valori;
    // Done before the question and the password, so that the user is not asked to confirm a
    // command that the revisit key would then refuse.
    if (!argomenti(*c, ente, codiceEnte, valori))
        return;
    if (!c->domandaTitolo.isEmpty() &&
        !main_prg::MostraMessaggio("?", c->domandaTitolo + main_prg::Azienda, c->domandaTesto))
        return;
    // The last gate: the code of the section is asked only when the command has passed every other
    // test. Row 72, for example, asks for that of "sistema".
    if (!c->sezione.isEmpty() && !Fuzioni::VerificaPasswordSezione(c->sezione))
        return;
    if (c->sceltaFotoSuBlob && !main_prg::Foto_su_Blob)
        nome = c->nomeAlternativo;
    // From here on nome is final. Windows, procedures and the cause report use it, while the
    // message and the photo frame ignore it.
    switch (c->azione) {
    case Azione::Finestra:
        ApriFinestra(nome);
        return;
    case Azione::Procedura:
        Chiama(nome, valori);
        return;
    case Azione::Messaggio:
        main_prg::MostraMessaggio("#", "Funzioni speciali", c->testo);
        return;
    case Azione::ReportCausale:
        reportPerCausale(nome);
        return;
    case Azione::FotoControlli:
        if (ambiente.mostraFotoControlli)
            ambiente.mostraFotoControlli();
        return;
    case Azione::Nulla:
        return;
    }
}

} // namespace funzioni_speciali
