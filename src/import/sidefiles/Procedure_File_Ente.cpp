/*
 * Holds the operator's side of the file tools: each procedure asks for what it needs, usually a
 * file, hands the work to a function of another module and shows the outcome. RegistraProcedure
 * enters them in a table under text names and has to run before they can be called that way. Tools
 * that go through `concludi` may have the work order recounted before their report is shown. The
 * two procedures for the defalchi pass the reason of a failure through the shared text
 * ErroreDefalchi.
 */
#include "import/sidefiles/Procedure_File_Ente.h"

#include "import/prepare/Unione_FileOdb.h"
#include "import/sidefiles/Acquisizione_Lavorazione.h"
#include "import/sidefiles/Carichi_Excel.h"
#include "import/sidefiles/Defalchi.h"
#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Matricole_Excel.h"
#include "import/sidefiles/Note_File_Ente.h"
#include "import/sidefiles/Note_Gps_Matricola.h"
#include "import/sidefiles/Numeri_Telefono.h"
#include "import/sidefiles/Ordine_Utenti_Csv.h"
#include "import/sidefiles/Profili_Prelievo.h"
#include "import/sidefiles/Recupero_Estensione.h"
#include "import/sidefiles/Spe_Let_Pdr.h"
#include "platform/UiPort.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/Fuzioni_File.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace file_ente {

namespace {

const QString ACapo = QStringLiteral("\r\n");

void mostraProtetta()
{
    main_prg::MostraMessaggio("!", "Operazione Protetta",
                              "Spiacenti, ma non hai i permessi per utilizzare questa funzionalità");
}

// The end of a tool that moved readings: the work order recounted (with `riconta`) before its report,
// which a failed recount turns into a warning that the counters are left to the next start, so that
// no closing claims the work whole; then the main list.
void concludi(const EsitoFile &e, const Lavorazione &lav, bool riconta)
{
    // A failed run is only shown: no recount and no refresh of the main list.
    if (!e.ok) {
        Mostra(e);
        return;
    }
    // Without `riconta` the recount is not called at all and counts as done, so the report is
    // shown unchanged.
    const bool contati = !riconta || main_prg::RiallineaOAlProssimoAvvio(lav.id, lav.numero);
    const QString contatori = main_prg::ContatoriAlProssimoAvvio(lav.numero);
    // After a failed recount only the last message becomes the warning. Of three messages the
    // first two appear as they are, and the third keeps its title and text with the note on the
    // counters added below.
    for (qsizetype i = 0; i < e.rapporto.size(); ++i) {
        const Messaggio &m = e.rapporto[i];
        if (!contati && i == e.rapporto.size() - 1)
            main_prg::MostraPassoFallito(m.titolo, m.testo + ACapo + contatori);
        else
            main_prg::MostraMessaggio(m.tipo, m.titolo, m.testo);
    }
    // With no message to attach the warning to, the failed recount would otherwise go unnoticed.
    if (!contati && e.rapporto.isEmpty())
        main_prg::MostraPassoFallito("Zux 4", contatori);
    // The refresh is a hook that may not be set, hence the test before the call.
    if (riconta && Fuzioni::AggiornaListaLavorazioni)
        Fuzioni::AggiornaListaLavorazioni();
}

// The import folder of a client, when it exists; else the import folder.
QString cartellaEnte(const QString &ente)
{
    const QString cartella = Fuzioni::PercorsoSicuro(main_prg::DirIN, {ente});
    return !ente.isEmpty() && QFileInfo(cartella).isDir() ? cartella : main_prg::DirIN;
}

// An unknown contract gives an empty name, which `cartellaEnte` turns into the general import
// folder.
QString enteAppalto(const QString &appalto)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appalto);
    return a ? a->ente_nome : QString();
}

// Asks a typed value until it is valid; nothing when the operator cancels.
template <typename Valore>
std::optional<Valore> chiediFinche(const QString &titolo, const QString &domanda, const QString &rifiuto,
                                   std::optional<Valore> (*leggi)(const QString &))
{
    // Leaves only by a valid value or a cancel. `leggi` is a plain function that returns nothing
    // for text it rejects; the refusal is shown and the question asked again.
    for (;;) {
        const ui::Answer a = ui::input(titolo, domanda);
        if (!a.accepted)
            return std::nullopt;
        if (auto v = leggi(a.text))
            return v;
        main_prg::MostraMessaggio("", "Zux 4", rifiuto);
    }
}

// Shared by ImportaProfiloPrelievo and TESKImportaMatricolaFoto; the flag decides only on the
// closing message, while the result of the import is shown either way.
void profili(bool conMessaggio)
{
    const QString file = ScegliFile({"File profilo prelievo", "*.csv", {}});
    // The file is settled before the year is asked, so a wrong choice ends the run without further
    // questions.
    if (!esiti::Mostra(FileCorretto(file, "csv", true, "Non hai selezionato il file corretto")))
        return;
    const auto anno = chiediFinche<QString>("Importazione profili prelievo", "Inserire l'anno di pertinenza (es. 2014)",
                                            "L'anno deve essere di quattro cifre", &AnnoProfili);
    if (!anno)
        return;
    const EsitoFile e = ProfiliPrelievo(file, *anno, AvanzamentoConsole());
    Mostra(e);
    if (e.ok && conMessaggio)
        main_prg::MostraMessaggio("", "Zux 4", "Importazione profili di prelievo conclusa.");
}

} // namespace

void SpeToLetDaListaPDR()
{
    main_prg::MostraMessaggio(
        "!", "File xls da lavorare",
        "Ricordati che il file deve contenere una lista PDR nella colonna A e deve contenere un solo foglio!");
    const QString file = ScegliFile({"Seleziona File xls con i PDR da rimettere a LET", "*.xls", {}});
    if (file.isEmpty())
        return;
    // Tests the last four characters without the dot, in any letter case. The xlsx format is
    // refused here, before a work order is involved.
    if (file.right(4).toLower() == "xlsx") {
        main_prg::MostraMessaggio("#", "File non valido",
                                  "Questa procedura può lavorare solo con file excel 97 - 2003, non superiori. Apri il "
                                  "file in Excel e salvalo in formato XLS");
        return;
    }
    // Read once and used for both the change and the recount, so the two cannot refer to different
    // work orders.
    const Lavorazione lav = LavorazioneCorrente();
    concludi(SpeToLetDaPdr(lav, file), lav, true);
}

void AssemblaFileEnte()
{
    // The console's hook may be unset; that gives an empty name and the same request to choose a
    // client as an empty selection.
    const auto &scelto = funzioni_speciali::ConsoleAperta.enteScelto;
    const QString ente = scelto ? scelto() : QString();
    if (ente.trimmed().isEmpty()) {
        main_prg::MostraMessaggio("!", "Selezionare mancante", "Prego selezionare un ente dal menù a tendina");
        return;
    }
    // Only one client's deliveries come in pieces: for any other there is nothing to join.
    if (ente.toUpper() != "SINISTRA_TRESK") {
        main_prg::MostraMessaggio("!", "Assembla File",
                                  "Per l'ente " + ente +
                                      " non ci sono file da assemblare: nessun file è stato assemblato");
        return;
    }
    const QString cartella = Fuzioni::PercorsoSicuro(main_prg::DirIN, {ente, "Acqua Massive"}) + '/';
    // The names as a file list shows them: letter case aside, in name order.
    const QStringList file = QDir(cartella).entryList({"*.odb"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Exactly three .odb files must be there. One too many stops the run just like one missing,
    // since nothing here could tell which file is the extra one.
    if (file.size() != 3) {
        main_prg::MostraMessaggio("#", "Assembla file ente",
                                  "Attenzione! Nella cartella " + cartella +
                                      " ci devono essere solo i 3 file da caricare " + ente.toUpper());
        return;
    }
    QString elenco = "Sono stati trovati i seguenti file" + ACapo;
    for (const QString &f : file)
        elenco += f + ACapo;
    if (!main_prg::MostraMessaggio("?", "Assembla file ente", elenco + "Intendi procedere?")) {
        main_prg::MostraMessaggio("", "Assembla file ente", "Processo interrotto dall'utente");
        return;
    }
    // The main file is known by the length of its name alone, extension included: six characters
    // plus ".odb" make 10. If more than one fits, the first in name order is taken.
    const auto principale = std::find_if(file.begin(), file.end(), [](const QString &f) { return f.size() == 10; });
    // Success is said only of a delivery that was joined.
    if (principale == file.end()) {
        main_prg::MostraMessaggio("!", "Assembla file ente",
                                  "Attenzione! Nella cartella " + cartella +
                                      " non c'è il file principale (un nome di 10 caratteri): nessun file è stato "
                                      "assemblato");
        return;
    }
    // When the joining fails, nothing is shown from here.
    if (Funzioni_Enti::AssemblaFileImportazione(cartella, *principale))
        main_prg::MostraMessaggio("", "Assembla File", "Processo concluso con successo");
}

void CreaCarichidaExcel()
{
    const Lavorazione lav = LavorazioneCorrente();
    // The question comes up only when the work order already has loads, and a no ends the run
    // before a file is chosen.
    if (HaCarichi(lav.id) && !main_prg::MostraMessaggio("?", "Lavorazione con carichi",
                                                        "ATTENZIONE! Questa lavorazione possiede già dei carichi."
                                                        "Sei sicuro di voler continuare?"))
        return;
    const QString chiave = ChiaveCarichi(main_prg::Azienda, lav.id);
    const QString file = ScegliFile({"File origine carichi lettura in Excel", "*.xls", {}});
    // A cancelled dialog gives an empty name, which fails the first test, so the run ends without
    // a message.
    if (!file.endsWith("xls") || !QFileInfo(file).isFile() || file.contains('*'))
        return;
    const EsitoFile e = CarichiDaExcel(lav, chiave, file, AvanzamentoConsole());
    // The recount is asked for only if the count is above zero; otherwise `concludi` just shows
    // the report and leaves the main list as it is.
    concludi(e, lav, e.conteggio > 0);
}

void InserimentoMatricoleCorrettoriDaListaPDR()
{
    const QString file = ScegliFile({"File origine Matricole Correttori in Excel", "*.xls", {}});
    // Only `ok` is looked at and the result is not passed to Mostra, so nothing is shown from here
    // on a wrong choice.
    if (!FileCorretto(file, "xls", true, {}).ok)
        return;
    Mostra(MatricoleCorrettori(LavorazioneCorrente(), file));
}

void AcquisisciNoteDaFileEnte()
{
    // The dialog opens in the folder of the current contract's client, or in the general import
    // folder when that one does not exist.
    const QString file = ScegliFile({"File Note", "*.dat", cartellaEnte(enteAppalto(main_prg::AppaltoCorrente))});
    // Besides the extension, "NOTE" must occur in the chosen name, in any letter case. Both
    // failures share one message, which is why the result of FileCorretto is not shown itself.
    if (!FileCorretto(file, "dat", true, {}).ok || !file.toUpper().contains("NOTE")) {
        main_prg::MostraMessaggio("!", "Processo interrotto", "Non hai selezionato un corretto file di note");
        return;
    }
    Clessidra clessidra;
    Mostra(NoteDaFileEnte(LavorazioneCorrente(), file, QDateTime::currentDateTime()));
}

void CaricaNumeriDiTelefonoInCampoNoteContatore()
{
    // A cancelled dialog ends at the load, with the error box.
    const QString file = ScegliFile({"File date", "*.xls", {}});
    Mostra(TelefoniInNote(LavorazioneCorrente(), file, AvanzamentoConsole()));
}

void CaricaNoteEGpsTIGLEMO()
{
    const QString file = ScegliFile({"File Excel con note e coordinate GPS ", "*.xls", {}});
    Mostra(NoteEGpsDaMatricola(LavorazioneCorrente(), file, AvanzamentoConsole()));
}

void CambioMatricolaDaExcel()
{
    const QString file = ScegliFile({"File date", "*.xls", {}});
    Mostra(CambioMatricole(LavorazioneCorrente(), file, AvanzamentoConsole()));
}

void CreaOrdineUtentiDaCSV()
{
    const QString file = ScegliFile({"File date", "*.csv", {}});
    QString errore;
    // Read once and kept: the heading test and the final run both work on this grid, while the
    // file name goes along separately.
    const auto g = CaricaTestoSeparato(file, errore);
    if (!g) {
        main_prg::MostraMessaggio("#", "Errore Aggiornamento ordine utenti da file csv", "[ " + errore + " ]");
        return;
    }
    if (!esiti::Mostra(IntestazioneOrdineUtenti(*g)) ||
        !esiti::Mostra(FileCorretto(file, "csv", false, "Non hai selezionato il file corretto")))
        return;
    // Repeats until the route number can be read as a number; a cancel ends the procedure before
    // anything is changed.
    const auto percorso =
        chiediFinche<qint64>("Creazione ordine utenti su percorsi AZIENDA_A",
                             "Confermare il numero del percorso da Inserire in lavorazione per il file: " + file,
                             "Il percorso dev'essere numerico", &NumeroPercorso);
    if (!percorso)
        return;
    const Lavorazione lav = LavorazioneCorrente();
    // A no here does not stop the run. It only passes `azzera` as false, and the order is still
    // loaded from the file.
    const bool azzera = main_prg::MostraMessaggio(
        "?", "Reset ordine utenti",
        "Sei sicuro di voler resettare l'ordine utenti su tutta la lavorazione " + lav.numero + "?");
    Mostra(OrdineUtentiDaCsv(lav, *g, *percorso, azzera, file, AvanzamentoConsole()));
}

// Needs no file: the numbers come from a table, as opposed to
// CaricaNumeriDiTelefonoInCampoNoteContatore, which reads them from a spreadsheet.
void carica_numeri_telefonici()
{
    Mostra(TelefoniDaTabella(LavorazioneCorrente()));
}

// Open to a single company setting; for the others the refusal appears before any dialog.
void ImportaProfiloPrelievo()
{
    if (main_prg::Azienda != "BORVUNTA") {
        mostraProtetta();
        return;
    }
    profili(true);
}

// Runs the same profile import as ImportaProfiloPrelievo, without the closing message.
void TESKImportaMatricolaFoto()
{
    profili(false);
}

void ACQUISIZIONE_LAVORAZIONE()
{
    if (main_prg::Azienda != "BRUV") {
        mostraProtetta();
        return;
    }
    const QString file = ScegliFile({"File Contatori", "*.xls", {}});
    if (!esiti::Mostra(FileCorretto(file, "xls", true, "Non hai selezionato il file corretto")))
        return;
    const EsitoAcquisizione e = AcquisizioneLavorazione(file, AvanzamentoConsole());
    // Number and id come from the result, not from the current selection: the order to recount is
    // the one this acquisition reports.
    concludi(e, {e.numero, e.id}, true);
}

// Returns false only for a wrong file or a failed run, with the reason left in ErroreDefalchi.
// Declining the question returns true, so an import that calls this goes on when the client sent
// no such file.
bool AggiornaLavorazioneConIDefalchi(const QString &chiamante, qint64 progressivo, int appaltoId,
                                     const std::function<void(const QString &)> &etichetta)
{
    // Cleared at the start so that the text of an earlier failure cannot be taken for one of this
    // run.
    ErroreDefalchi.clear();
    if (!main_prg::MostraMessaggio("?", "ATTENZIONE!!!",
                                   "L'ente ha trasmesso anche il file relativo ai defalchi?. Intendi procedere "
                                   "selezionando il file con l'elenco dei padri e figli dei contatori a defalco ?"))
        return true;
    // A contract id of 0 or less means no contract is given, and the dialog then opens in the
    // general import folder.
    const QString cartella = appaltoId > 0 ? cartellaEnte(enteAppalto(QString::number(appaltoId))) : main_prg::DirIN;
    const QString file =
        ScegliFile({"Seleziona File xls contenente i dati relativi ai padri e ai figli dei contatori defalchi", "*.xls",
                    cartella});
    if (!esiti::Mostra(FileCorretto(file, "xls", false, "Non hai selezionato il file corretto"))) {
        ErroreDefalchi = "file non corretto";
        return false;
    }
    // The caller's name decides how progress appears: for "IMPORTAZIONE" the console's progress is
    // switched off and the label, if one was passed, gets the counts, as in "Padri/figli: 3/7".
    // Any other caller uses the console.
    const bool importazione = chiamante == "IMPORTAZIONE";
    const auto passo = [&](int padri, int figli) {
        if (importazione && etichetta)
            etichetta("Padri/figli: " + QString::number(padri) + "/" + QString::number(figli));
    };
    const EsitoDefalchi e =
        Defalchi(QString::number(progressivo), file, importazione ? nullptr : AvanzamentoConsole(), passo);
    if (!e.ok) {
        ErroreDefalchi = e.testo;
        return false;
    }
    return true;
}

void btAcquisisciDefalchiJOV_Click(const AmbienteProcedure &ambiente)
{
    static const QStringList aziende = {"XZ_TEST", "XZ", "XZ_PROD", "VUX_GOOGLE"};
    if (!aziende.contains(main_prg::Azienda)) {
        mostraProtetta();
        return;
    }
    // A hook that is not set counts as no selection, so the procedure stops with the same message.
    if (!ambiente.controllaSelezione || !ambiente.controllaSelezione("APERTA")) {
        main_prg::MostraMessaggio("!", "Selezione errata",
                                  "E' necessario selezionare la lavorazione su cui eseguire il riconoscimento dei "
                                  "contatori a defalco");
        return;
    }
    // The empty caller selects the console's progress and the 0 the general import folder. On
    // failure the text left in ErroreDefalchi is put into the message.
    if (AggiornaLavorazioneConIDefalchi({}, main_prg::LavorazioneCorrente.toLongLong(), 0))
        main_prg::MostraMessaggio("", "Zux 4", "Aggiornamento contatori defalchi, terminato!");
    else
        main_prg::MostraPassoFallito(
            "Errore funzione aggiornamento contatori de falchi",
            "La funzione di riconoscimento dei contatori a defalco si è interrotta con errore: " + ErroreDefalchi +
                "(0)");
}

void RegistraProcedure(const AmbienteProcedure &ambiente)
{
    using funzioni_speciali::RegistraProcedura;
    // Fits a procedure without parameters to the table's form: the arguments are ignored and the
    // answer is true. That true says only that the procedure ran; its errors have already been
    // shown to the operator, not returned.
    const auto senza = [](void (*p)()) {
        return [p](const QVariantList &) {
            p();
            return true;
        };
    };
    RegistraProcedura("SpeToLetDaListaPDR", senza(&SpeToLetDaListaPDR));
    RegistraProcedura("AssemblaFileEnte", senza(&AssemblaFileEnte));
    RegistraProcedura("CreaCarichidaExcel", senza(&CreaCarichidaExcel));
    RegistraProcedura("InserimentoMatricoleCorrettoriDaListaPDR", senza(&InserimentoMatricoleCorrettoriDaListaPDR));
    RegistraProcedura("AcquisisciNoteDaFileEnte", senza(&AcquisisciNoteDaFileEnte));
    RegistraProcedura("CaricaNumeriDiTelefonoInCampoNoteContatore", senza(&CaricaNumeriDiTelefonoInCampoNoteContatore));
    RegistraProcedura("CaricaNoteEGpsTIGLEMO", senza(&CaricaNoteEGpsTIGLEMO));
    RegistraProcedura("CambioMatricolaDaExcel", senza(&CambioMatricolaDaExcel));
    RegistraProcedura("CreaOrdineUtentiDaCSV", senza(&CreaOrdineUtentiDaCSV));
    RegistraProcedura("carica_numeri_telefonici", senza(&carica_numeri_telefonici));
    RegistraProcedura("ImportaProfiloPrelievo", senza(&ImportaProfiloPrelievo));
    RegistraProcedura("TESKImportaMatricolaFoto", senza(&TESKImportaMatricolaFoto));
    RegistraProcedura("ACQUISIZIONE_LAVORAZIONE", senza(&ACQUISIZIONE_LAVORAZIONE));
    // `ambiente` is captured by value because the entry outlives this call and the reference
    // passed in may be gone by the time the button is used.
    RegistraProcedura("btAcquisisciDefalchiJOV_Click", [ambiente](const QVariantList &) {
        btAcquisisciDefalchiJOV_Click(ambiente);
        return true;
    });
    // (caller, work-order number, contract id), as the import run calls it.
    RegistraProcedura("AggiornaLavorazioneConIDefalchi", [](const QVariantList &a) {
        // `value` on a list that is too short gives an empty variant, so missing arguments become
        // an empty caller, work order 0 or contract 0 and do not stop the call.
        return AggiornaLavorazioneConIDefalchi(a.value(0).toString(), a.value(1).toLongLong(), a.value(2).toInt());
    });
    // (key), as the recovery-key importer hands over its coordinate and planning keys; an error that
    // stops the rule shows the importer's report here. False when the rule did not do its work.
    RegistraProcedura("RecuperaDatiDaFileDiOrigineEstensione", [](const QVariantList &a) {
        const EsitoEstensione e = RecuperaDatiDaFileDiOrigineEstensione(a.value(0).toString());
        // `mostrato` tells that the error has already been on screen; without the test the
        // operator would see it twice.
        if (!e.ok && !e.mostrato)
            Mostra(e);
        return e.ok;
    });
    // Placed in a shared variable rather than in the table, because it is a hook and not a
    // procedure called by name.
    LavorazioniSelezionate = ambiente.lavorazioniSelezionate;
}

} // namespace file_ente
