/*
 * Reads one client file from start to end and turns its records into staged rows. Leggi runs the
 * steps in a fixed order inside one guarded call: checks and layout, the file's own row, the
 * source, then the record loop; a step that throws ends in one place that undoes the file. In the
 * loop a source row is cleaned, joined with its group where the contract asks for it, tested as a
 * header and then cut field by field into a record that fineRecord closes. The current line, its
 * split elements, the header text and the phase number are members shared by these steps.
 */
#include "import/reader/Lettore.h"

#include "import/reader/Lettore_Decodifica.h"
#include "import/reader/Lettore_File.h"
#include "import/reader/Lettore_Istruzione.h"
#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

namespace importazione {

using Fuzioni::Trim;

EsitoLettura IMPORTA_FILE(const RichiestaLettura &richiesta, StatoImportazione &stato,
                          DestinazioneStaging &destinazione, const PreElaborazioni &pre,
                          Fuzioni::Avanzamento *avanzamento)
{
    // A new reader for each file, so counters, header text and remembered group lines start
    // afresh; what carries over between files goes through stato and destinazione.
    LettoreFile lettore(richiesta, stato, destinazione, pre, avanzamento);
    return lettore.Leggi();
}

LettoreFile::LettoreFile(const RichiestaLettura &r, StatoImportazione &stato, DestinazioneStaging &destinazione,
                         const PreElaborazioni &pre, Fuzioni::Avanzamento *avanzamento)
    : req_(r), stato_(stato), dest_(destinazione), pre_(pre), avanzamento_(avanzamento), cadenza_(avanzamento)
{}

EsitoLettura LettoreFile::Leggi()
{
    // Kept because the record loop advances the shared number as it goes: a file that starts at
    // 500 and fails on its 30th record must put 500 back, or the next file would leave a gap.
    const qint32 sequenzaIniziale = stato_.sequenza;
    // The steps stop by throwing: a Guasto brings a text that ends up in the general message
    // below, an Arresto ends the file without that message. fase_ only tells that message how far
    // the work had got.
    const interruzioni::Fine fine = interruzioni::Esegui([this] {
        if (!dest_.InizioFile())
            throw Guasto{dest_.Errore()};
        // Must come first: it checks the contract number, sets appalto_ and loads the layout,
        // which the later steps use without checking again.
        avvio();
        fase_ = 1;
        inserisciCaricoFile();
        controlliLocalita();
        fase_ = 2;
        apriSorgente();
        preparaTesta();
        cicloRecord();
        fineFile();
    });
    if (fine.completata) {
        esito_.risultato = 0;
        esito_.idFile = stato_.idFile;
        return esito_;
    }
    // Nothing of a failed file stays: its rows, its imported-file row, its sequence numbers. Undone
    // before the message, so that a server gone away is known to the run by then.
    chiudiSorgente();
    dest_.AnnullaFile();
    eliminaCaricoFile();
    Fuzioni::CursoreAttesa(true);
    if (fine.guasto)
        main_prg::MostraMessaggio("#", "Importazione file",
                                  "Attenzione! E' incorso un errore imprevisto durante l'importazione del file " +
                                      req_.nome + " alla riga " + QString::number(esito_.righeLette) + " alla fase " +
                                      QString::number(fase_) + " [ " + fine.descrizione +
                                      " ]\r\nIl file non è stato importato\r\nContattare l'assistenza");
    stato_.sequenza = sequenzaIniziale;
    stato_.idFile = 0;
    // righeLette and recordPresi are left as they stand, so the caller can still see how far the
    // reading got; the values that point to stored rows are zeroed.
    esito_.risultato = 2;
    esito_.idFile = 0;
    esito_.righeStaging = 0;
    return esito_;
}

// ---- before the first record -----------------------------------------------------------------------

bool LettoreFile::interruttorePreavviso() const
{
    static const QStringList installazioni = {"WUQ",
                                              "MENDUVA",
                                              "XZ_TEST",
                                              "XZ_PROD",
                                              "PELGASTRA_TEST",
                                              "PELGASTRA_PROD",
                                              "CUVELSTO2000",
                                              "CUVELSTO2000_TEST",
                                              "DULM_TEST",
                                              "DULM_PROD",
                                              "VYQ_TEST",
                                              "VYQ_PROD",
                                              "ZUX_TEST_CLOUD",
                                              "LINEA_BULMO",
                                              "DULM",
                                              "TESK",
                                              "TESK_COLLAUDO",
                                              "NORB",
                                              "GPS",
                                              "DORVASCO",
                                              "DORVASCO_TEST",
                                              "DORVASCO_LOPU",
                                              "SOMBREL_SPA",
                                              "VOBY",
                                              "BOVINTA_ENERGIA",
                                              "TRUMELA",
                                              "TRUMELA_TEST",
                                              "XZ",
                                              "ILVOVASTRONE",
                                              "ILVOVASTRONE_TEST",
                                              "TRESK_SERVIZI_2023",
                                              "TRUMELA_GOOGLE",
                                              "VULPEN",
                                              "",
                                              "BOFU",
                                              "HOVU",
                                              "NORB_GOOGLE",
                                              "MULVO",
                                              "PRUV",
                                              "FRUSMALTE_GOOGLE",
                                              "GORB",
                                              "NORB_PROD"};
    static const QStringList sedi = {"VICENZA", "MESTRE", "DUVODO", "VERONA"};
    // The installation name must match exactly, upper case included. BASE is on only for the four
    // offices listed, whose name is compared in upper case.
    return installazioni.contains(azienda_) || (azienda_ == "BASE" && sedi.contains(main_prg::Sede_Nome.toUpper()));
}

void LettoreFile::avvio()
{
    fase_ = 0;
    // Checked before the number indexes the contract table: 1 and 200 pass, 0 and 201 end the
    // file.
    if (req_.appaltoId < 1 || req_.appaltoId > 200)
        throw Guasto{"appalto fuori intervallo (" + QString::number(req_.appaltoId) + ")"};
    appalto_ = &Fuzioni::TabellaAppalti[req_.appaltoId];
    if (appalto_->ente_id < 0 || appalto_->ente_id > 150)
        throw Guasto{"ente fuori intervallo (" + QString::number(appalto_->ente_id) + ")"};
    cliente_ = appalto_->ente_nome.toUpper();
    azienda_ = main_prg::Azienda;
    percorsoFile_ = QDir(req_.percorso).filePath(req_.nome);
    // A working copy, because the request is const and the pre-processors write their joined
    // records into this list. It must be taken before they run, or it would overwrite their
    // result.
    assemblate_ = req_.righeAssemblate;
    pulizia_ = Fuzioni::PuliziaPerCliente(cliente_);
    // The flag is global and campo stops the file when it is set: left over from an interrupted
    // file, it would stop this one at its first staged field.
    MySql::TrascodificaInterrotta = false;

    // Record types are joined from text lines: a grid or a fixed-length file has none.
    const int tipo = appalto_->file_tipo;
    // raggruppa takes the lines that follow from testo_, which apriSorgente does not open for
    // kinds 4 to 8.
    if (appalto_->struttura_file_in >= 2 && tipo >= 4 && tipo <= 8) {
        main_prg::MostraMessaggio("#", "Importazione file",
                                  "Attenzione! L'appalto prevede record di tipi raggruppati, che si leggono solo da "
                                  "file di testo: il file " +
                                      req_.nome + " non verrà importato");
        throw Arresto{};
    }
    // Needs cliente_, azienda_ and appalto_ set above, and in turn finds out whether the notice
    // columns exist, which the next step asks.
    preparaCampi();
    // The notice columns exist from the schema step that adds them (a version test would not
    // tell a database that stopped just before it).
    preavviso_ = interruttorePreavviso() && campiStagingPreavviso_;
    regoleGrezzo_.Prepara(cliente_, azienda_, appalto_->fornitura_tipo, appalto_->legge_218, preavviso_);
    bloccoPreavviso_.Prepara(cliente_, appalto_->fornitura_tipo);
    // The name only has to contain .XML, in any case and at any place: dati.xml.txt counts too.
    if (req_.nome.toUpper().contains(".XML") && pre_.xml)
        pre_.xml(req_.percorso, req_.nome, req_.appaltoId, assemblate_);
    fileLaterali();
    preElaborazioni();
    nomeFile_ = azienda_ == "BOVINTA_ENERGIA" ? Fuzioni::PulisciRigaPerCliente(req_.nome, cliente_) : req_.nome;
}

void LettoreFile::fileLaterali()
{
    // Gives back all the lines of the file, in spite of its name; the callers pick the one they
    // need. A mandatory file that is absent or unreadable ends the import.
    const auto primaRiga = [this](const QString &nome, bool obbligatorio) {
        const QString p = FileInCartella(req_.percorso, nome);
        QStringList righe;
        if (p.isEmpty() || !LeggiRigheAnsi(p, righe)) {
            if (obbligatorio)
                throw Guasto{"file " + nome + " non trovato o non leggibile"};
            return QStringList();
        }
        return righe;
    };
    // The route set-up file beside the route file gives the header text.
    if ((req_.nome == "flutenti.30507" && !FileInCartella(req_.percorso, "setupgir.30507").isEmpty()) ||
        (req_.nome == "flutenti.30508" && !FileInCartella(req_.percorso, "setupgir.30508").isEmpty())) {
        const QString s = Fuzioni::ValoreNumerico(main_prg::Sede_id) == 1 ? "30507" : "30508";
        const QStringList righe = primaRiga("setupgir." + s, true);
        // The header text is in the second line of the file. With fewer than two lines a single
        // blank stands in for it, so the closing marker is still there for whoever splits the
        // text.
        intestazione_ = righe.size() < 2 ? QString(" [[[ZUX4]]]") : righe[1] + "[[[ZUX4]]]";
    }
    if (azienda_ == "TELBU" && !FileInCartella(req_.percorso, "volumif").isEmpty()) {
        intestazione_ = primaRiga("volumif", true).value(0);
        schema_ = primaRiga("tiposch", true).value(0);
        // tabesea.dat wins when both files are there. With neither, the call below fails on
        // tabesct.dat, since the file is mandatory; an empty file gives an empty code.
        const QString sea = FileInCartella(req_.percorso, "tabesea.dat").isEmpty() ? "tabesct.dat" : "tabesea.dat";
        codice5_ = primaRiga(sea, true).value(0).left(5);
    }
}

void LettoreFile::preElaborazioni()
{
    // Comes before the other preparations, so that a file the clean-up refuses is stopped before
    // any multi-line joining. Workbooks, whose name contains .XLS, skip it.
    if (cliente_ == "KUVO" && !req_.nome.toUpper().contains(".XLS") && pre_.ripulisciKuvo &&
        !pre_.ripulisciKuvo(req_.percorso, req_.nome))
        throw Arresto{};
    if (cliente_ == "XEV" && pre_.viaLocVerona)
        pre_.viaLocVerona(req_.percorso);
    if (appalto_->file_con_record_a_righe_multiple && pre_.righeMultiple)
        pre_.righeMultiple(req_.percorso, req_.nome, req_.appaltoId, assemblate_);
}

void LettoreFile::apriSorgente()
{
    switch (appalto_->file_tipo) {
    case 4:
        // Kinds 4 to 7 open nothing here: their rows come with the request or from the
        // pre-processors. For a sheet only the column count is worked out, once for all its rows.
        colonneXls_ = ColonneGriglia(req_.righeXls);
        return;
    case 5:
    case 6:
    case 7:
        return;
    case 8:
        // Records of n bytes would cut a UTF-8 file's two-byte letters and shift every later field.
        if (CodificaDelFile(percorsoFile_) == CodificaFile::Utf8) {
            main_prg::MostraMessaggio("#", "Importazione file",
                                      "Attenzione! Il file " + req_.nome +
                                          " è salvato con la codifica UTF-8, ma l'appalto prevede record a lunghezza "
                                          "fissa, che contano i byte: i campi risulterebbero spostati. Il file non "
                                          "è stato importato: salvarlo con la codifica Windows-1252 (ANSI) e "
                                          "importarlo di nuovo");
            throw Arresto{};
        }
        if (!fissi_.Apri(percorsoFile_, appalto_->appalto_lunghezza_record))
            throw Guasto{appalto_->appalto_lunghezza_record <= 0 ? QString("lunghezza record non valida")
                                                                 : "impossibile aprire il file " + percorsoFile_};
        numeroRecordFissi_ = fissi_.NumeroRecord();
        return;
    default:
        if (!testo_.Apri(percorsoFile_))
            throw Guasto{"impossibile aprire il file " + percorsoFile_};
        // The switch to UTF-8 has to be made before the first line is taken, or the header lines
        // would be decoded in the wrong encoding.
        if (CodificaDelFile(percorsoFile_) == CodificaFile::Utf8) {
            testo_.ImpostaUtf8(true);
            main_prg::ScriviLog("IMPORTAZIONE File " + req_.nome +
                                " in codifica UTF-8: letto come UTF-8, le colonne del tracciato contano i caratteri");
        }
        if (appalto_->file_tipo == 9)
            carica_dati_decodifica(req_.percorso, req_.nome, appalto_->ente_id);
    }
}

void LettoreFile::chiudiSorgente()
{
    // Both are closed whatever the file kind, as a failure can come before or after the opening of
    // either.
    testo_.Chiudi();
    fissi_.Chiudi();
}

// ---- the record loop ----------------------------------------------------------------------------------

bool LettoreFile::prossimaRiga(QString &riga)
{
    // False means that the source is finished; a read that fails throws instead, so a broken read
    // is not taken for the end of the file. righeLette counts the rows handed out and is the
    // record number that the messages show.
    const int tipo = appalto_->file_tipo;
    switch (tipo) {
    case 4: {
        if (esito_.righeLette >= req_.righeXls.size())
            return false;
        // r counts from 0 while righeLette, already advanced, counts from 1. With 2 header rows an
        // empty row at r = 1 gives 2 > 2 and is passed on; one at r = 2 gives 3 > 2 and ends the
        // sheet.
        const int r = esito_.righeLette++;
        const QStringList &celle = req_.righeXls[r];
        const bool vuota =
            std::all_of(celle.cbegin(), celle.cend(), [](const QString &c) { return Trim(c).isEmpty(); });
        // The first empty row below the header rows ends the sheet.
        if (vuota && esito_.righeLette > appalto_->appalto_righe_di_intestazione)
            return false;
        riga = GetRigaCsvDaGrigliaXls_soloXLS(req_.righeXls, r, colonneXls_);
        return true;
    }
    case 5:
    case 6:
    case 7:
        // The line store wins over the list when both are there. Here the store keeps the
        // position, and righeLette only counts.
        if (req_.prossimaAssemblata) {
            if (!req_.prossimaAssemblata(riga))
                return false;
            ++esito_.righeLette;
            return true;
        }
        if (esito_.righeLette >= assemblate_.size())
            return false;
        riga = assemblate_[esito_.righeLette++];
        return true;
    case 8:
        if (fissi_.Fine())
            return false;
        if (++esito_.righeLette > numeroRecordFissi_)
            return false;
        if (!fissi_.Prossimo(riga))
            throw Guasto{"lettura del file non riuscita"};
        return true;
    default:
        if (testo_.Fine()) {
            // Fine() can also be true because the reading broke off, so the error is asked for
            // before the end is believed; otherwise the first part of a file would be staged as if
            // it were whole.
            if (testo_.Errore())
                throw Guasto{"lettura del file non riuscita"};
            return false;
        }
        ++esito_.righeLette;
        rigaDiTesto(riga);
        return true;
    }
}

void LettoreFile::rigaDiTesto(QString &riga)
{
    testo_.Prossima(riga);
    // Counts physical lines, those taken by raggruppa included, whereas righeLette moves once per
    // call of prossimaRiga. In a grouped file only this number points to the right line.
    ++righeDiTesto_;
    // A record cut by position from a line that holds more (line ends the reader does not know, two
    // records on one line) would keep its first characters and drop the rest without a word. Blanks
    // after the record are only padding.
    const int lunghezza = appalto_->appalto_lunghezza_record;
    // The check concerns records cut by position with a known length. For a length of 100, a line
    // of 103 characters passes if the last 3 are blanks and stops the file if one of them is
    // anything else.
    if (perElemento_ || lunghezza <= 0 || riga.size() <= lunghezza || appalto_->ente_nome == "AUTOLETTURE_NORB")
        return;
    const QStringView oltre = QStringView(riga).mid(lunghezza);
    if (std::all_of(oltre.begin(), oltre.end(), [](QChar c) { return c == u' '; }))
        return;
    main_prg::MostraMessaggio(
        "#", "Importazione file",
        "Attenzione! La riga " + QString::number(righeDiTesto_) + " del file " + req_.nome + " è lunga " +
            QString::number(riga.size()) + " caratteri, ma l'appalto prevede record di " + QString::number(lunghezza) +
            " caratteri: il file ha caratteri di fine riga non riconosciuti o righe più lunghe del "
            "tracciato.\r\nIl file non è stato importato");
    throw Arresto{};
}

// Starts from the line already read and goes on until a user line turns up, remembering the latest
// line of each of the four other types. They are appended in fixed order: locality, address,
// meter, note. They stay until replaced, so the lines L1, I1, U1, U2 give U1+L1+I1 and then
// U2+L1+I1. An empty prefix means that the contract lacks that type.
bool LettoreFile::raggruppa(QString &riga)
{
    const QString prefissi[4] = {appalto_->record_localita, appalto_->record_indirizzo, appalto_->record_contatore,
                                 appalto_->record_note};
    for (;;) {
        for (int k = 0; k < 4; ++k)
            if (!prefissi[k].isEmpty() && riga.startsWith(prefissi[k]))
                ultimeDiTipo_[k] = riga;
        if (!appalto_->record_utente.isEmpty() && riga.startsWith(appalto_->record_utente)) {
            riga += ultimeDiTipo_[0] + ultimeDiTipo_[1] + ultimeDiTipo_[2] + ultimeDiTipo_[3];
            return true;
        }
        // The lines of an unfinished last group are dropped.
        if (testo_.Fine())
            return false;
        rigaDiTesto(riga);
    }
}

bool LettoreFile::intestazione(const QString &riga)
{
    static const QStringList elenco1 = {"SORMELVINATA",
                                        "GRUVO_SVILUPPO",
                                        "CUVELSTO2000",
                                        "TRESK_SERVIZI",
                                        "DRULA",
                                        "TRESK_SERVIZI_2023",
                                        "TRESK_SERVIZI_2023_BRINZO",
                                        "TRESK_SERVIZI_2023_JUQ"};
    static const QStringList aziendeLopu = {"DORVASCO", "DORVASCO_TEST", "XZ", "XZ_TEST", "XZ_PROD"};
    const int n = esito_.righeLette;
    const int h = appalto_->appalto_righe_di_intestazione;
    const bool m = appalto_->file_con_record_a_righe_multiple;
    const bool intesta =
        n <= h &&
        (!m || elenco1.contains(cliente_) ||
         ((cliente_ == "LOPU2014" || cliente_ == "LOPU2018") && aziendeLopu.contains(azienda_)) || cliente_ == "PRUV");
    if (intesta) {
        intestazione_ += riga + "[[[ZUX4]]]";
        return true;
    }
    if (h > 0 && n == 1 && m) {
        // Replaces the text, without a marker, where the branch above adds to it; anything
        // fileLaterali had put there is lost.
        intestazione_ = riga;
        return true;
    }
    return false;
}

// Splits the current line at the first request and keeps the pieces for the other fields of the
// record. The reference is good only until the loop moves to the next record.
const QStringList &LettoreFile::elementi()
{
    if (!divisi_) {
        elementi_ = riga_.split(separatore_);
        divisi_ = true;
    }
    return elementi_;
}

void LettoreFile::avanza(int fatto, int totale)
{
    // The window is kept alive a few times a second, not for every record of a big file.
    cadenza_.Aggiorna(fatto, totale);
}

// Takes rows until the source or the last group ends. The order matters: cleaning comes before
// grouping and the header test, and a sequence number is spent only on a line that has passed all
// the filters. The phase numbers set on the way go into the failure message.
void LettoreFile::cicloRecord()
{
    const int h = appalto_->appalto_righe_di_intestazione;
    const bool raggruppato = appalto_->struttura_file_in >= 2;
    const bool autoletture = appalto_->ente_nome == "AUTOLETTURE_NORB";
    const bool chiusi = cliente_ == "ACQUE_DUSMAROBA";
    QString riga;
    RecordPronto rec;
    // One slot per layout field. campo finds its slot from the position of the field in campi_, so
    // that list must not change while the loop runs.
    rec.valori.resize(campi_.size());
    for (;;) {
        fase_ = 8;
        if (!prossimaRiga(riga))
            return;
        avanza(esito_.righeLette, req_.numeroLettureStimate);
        fase_ = 9;
        if (autoletture)
            riga = Fuzioni::RiempiCampo(riga, "SD", 478);
        if (!pulizia_(riga))
            throw Guasto{"la riga non ha i campi attesi dalla pulizia dell'ente"};
        // Covers lines that the cleaning has emptied as well as lines that came empty. They stay
        // counted in righeLette, so the record numbers in messages still match the source, but
        // they take no sequence number.
        if (riga.isEmpty())
            continue;
        if (raggruppato) {
            // Header lines come before the first record type: they are not grouped.
            if (esito_.righeLette <= h) {
                intestazione_ += riga + "[[[ZUX4]]]";
                continue;
            }
            // From here on righeLette is beyond h, so the header test further down finds nothing
            // more in a grouped file. False means that the lines ran out before a user line.
            if (!raggruppa(riga))
                return;
        }
        if (chiusi && riga.toUpper().contains("FATTURAZIONE FINALE ESEGUITA..CHIUSO"))
            continue;
        fase_ = 10;
        if (intestazione(riga))
            continue;
        fase_ = 11;
        // Null means not yet set, so this runs once per file, at its first real record. A contract
        // with no separator gets a semicolon, and the letter T stands for a tab.
        if (separatore_.isNull()) {
            // The default is kept in the contract table, as later users of the contract expect.
            if (appalto_->appalto_separatore.isEmpty())
                appalto_->appalto_separatore = ";";
            else if (appalto_->appalto_separatore == "T")
                appalto_->appalto_separatore = "\t";
            separatore_ = appalto_->appalto_separatore;
        }
        // The two go together: without the reset, elementi() would keep handing out the pieces of
        // the previous record.
        riga_ = riga;
        divisi_ = false;
        fase_ = 12;
        ++esito_.recordPresi;
        avanza(esito_.recordPresi, req_.totLettureDaImportare);
        // Advanced here, after the filters, so the numbers have no gaps: starting from 500, the
        // third record gets 503 even if header or empty lines came between.
        ++stato_.sequenza;
        fase_ = 13;
        // Extra fields and some rules add to the raw record while the fields are processed; what
        // is not cleared would pass into the next record.
        grezzo_.Azzera();
        for (const CampoLettore &c : std::as_const(campi_))
            campo(c, rec);
        fineRecord(rec);
    }
}

} // namespace importazione
