#include "import/run/Importa_Lavorazione.h"

#include "import/after/Pagine_Server.h"
#include "import/after/Passi_Dopo_Importazione.h"
#include "import/finishing/Fuzioni_OperazioniFinali.h"
#include "import/prepare/PreparaFile.h"
#include "import/reader/Lettore.h"
#include "import/run/Copia_Letture.h"
#include "import/run/Importazione_Impostazioni.h"
#include "import/run/Importazione_InCorso.h"
#include "import/run/Lavorazione_Record.h"
#include "import/run/Trasferimento_Queries.h"
#include "platform/Spreadsheet.h"
#include "platform/UiPort.h"
#include "platform/Zip.h"
#include "shared/Interruzioni.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Tracciato.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <optional>

namespace importazione {

namespace {

// An Arresto stops the run here (its message has been shown); a Guasto is reported with the phase.
using interruzioni::Arresto;
using interruzioni::Guasto;

// A file the reader has read, and its contract.
struct FileLetto {
    FileScelto scelto;
    qint32 idFile = 0;
    QString preparato; // the prepared file read in the delivery's place, if any
};

class Run {
public:
    Run(const RichiestaImportazione &r, VistaImportazione &v, const main_prg::CorsaUnMessaggio &segno)
        : r_(r), v_(v), segno_(segno)
    {}
    EsitoImportazione Esegui();

private:
    void lavorazione();
    void webServices();
    void leggiFile();
    bool leggiUno(const FileScelto &f);
    // Empty when a spreadsheet cannot be read (its message shown): the file fails, the run goes on.
    std::optional<qint32> contaRighe(const FileScelto &f, QVector<QStringList> &righeXls);
    void trasferisci();
    bool stagingCompleto();
    // The files of each contract: the contract, its files' filter and their supply kinds.
    struct FileDiAppalto {
        qint16 appalto = 0;
        QString filtro, periodicita;
    };
    QList<FileDiAppalto> filePerAppalto() const;
    void finiturePerAppalto();
    // Inside the copy's transaction: nothing is shown there, a failure is told after it.
    void finitureDopoLaCopia() const;
    void erroriDopoLaCopia();
    // A step after which the run goes on, but does not end as done: the closing message names it.
    void nonRiuscito(const QString &passo);
    // The main window's list of work orders read again: the work is done, a failure is only told.
    void aggiornaLista() const;
    void gruppiFatturazione(qint16 appalto, const QString &filtro);
    void duplicati();
    void copia();
    void archivia();
    void archiviaUno(const FileLetto &f);
    ConsegnaInCorso consegna(const FileLetto &f) const;
    void segna();
    bool passiCliente();
    void chiusura();
    QString riepilogo() const;
    bool annulla();
    void fallito(const QString &descrizione);
    bool annullaRighe();
    QString filtroFile(const QList<const FileLetto *> &files) const;
    RigheStaging righe() const
    {
        return {staging_, propria_, numero_, filtroFile(tutti()), sequenzaIniziale_, stato_.sequenza, [this] {
                    finitureDopoLaCopia();
                }};
    }
    QList<const FileLetto *> tutti() const
    {
        QList<const FileLetto *> l;
        for (const FileLetto &f : letti_)
            l << &f;
        return l;
    }
    void log(const QString &t) { main_prg::ScriviLog(t); }

public:
    // The mark must stay for the next start: undoing or finishing the run could not be done.
    bool DaRiprendere() const { return daRiprendere_; }
    // What the run did and left, once the database server stopped answering.
    QString DopoIlGuasto() const;

private:
    const RichiestaImportazione &r_;
    VistaImportazione &v_;
    EsitoImportazione esito_;
    int fase_ = 1;
    bool nuova_ = false;
    QString id_;
    qint32 numero_ = 0;
    QString censimenti_;
    qint32 sequenzaIniziale_ = 0;
    mutable bool finitureFallite_ = false; // set inside the copy's transaction
    QStringList nonRiusciti_;
    const main_prg::CorsaUnMessaggio &segno_; // the run's mark: a statement that failed along the way
    StatoImportazione stato_;
    ConsegnePreparate preparati_;
    DepositoRighe griglia_;
    std::unique_ptr<DestinazioneStaging> destinazione_;
    FileQueries *fileQueries_ = nullptr;
    NomiQueries nomi_;
    QList<FileLetto> letti_;
    int falliti_ = 0;
    QStringList cambiati_; // values of non-key fields that the numeric rules changed
    qint64 righeScritte_ = 0;
    qint32 copiate_ = 0;
    // Direct mode stages into a table of this workstation's run; the back end into the shared one.
    bool diretta_ = TrasferimentoDiretto();
    bool propria_ = false;
    QString staging_ = "importazione_letture";
    ImportazioneInCorso corsa_; // the mark a later start reads if this run dies
    QList<qint32> registrati_;  // every imported-file row the reader made, failed files' too
    bool contati_ = false;      // the work order's counts were recounted after the copy
    bool daRiprendere_ = false;
    bool copiaIncerta_ = false; // the copy's COMMIT lost its answer and the server could not be asked
    bool inSospeso_ = false;    // an earlier run of this workstation is still to undo or finish
};

// After a COMMIT whose answer was lost: the new work order's row is there, or not.
std::optional<bool> lavorazioneRegistrata(const QString &id)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(0, rs, "select count(*) as n from lavorazione where lavorazione_id=?", {id.toLongLong()},
                       "nell'accertare la creazione della lavorazione") ||
        rs.Eof())
        return std::nullopt;
    return rs.TxtNum("n") != u"0";
}

void Run::segna()
{
    corsa_.lavorazioneId = id_;
    corsa_.numero = numero_;
    corsa_.staging = staging_;
    corsa_.tabellaPropria = propria_;
    corsa_.file = registrati_;
    corsa_.consegne.clear();
    for (const FileLetto &f : letti_)
        corsa_.consegne << consegna(f);
    if (!SegnaImportazioneInCorso(corsa_))
        log("### Impossibile scrivere il segno dell'importazione in corso " + FileImportazioneInCorso());
}

QString Run::filtroFile(const QList<const FileLetto *> &files) const
{
    QStringList ids;
    for (const FileLetto *f : files)
        ids << QString::number(f->idFile);
    return "indice_file in (" + ids.join(',') + ")";
}

void Run::lavorazione()
{
    fase_ = 2;
    log("IMPORTAZIONE LAVORAZIONE Formulazione nuovo indirizzo");
    Fuzioni::CursoreAttesa(false);
    if (!Fuzioni::Trim(r_.nuovaLavorazione).isEmpty()) {
        NuovaLavorazione n{r_.nuovaLavorazione, r_.dataIn, r_.dataOut, "0"};
        if (r_.webServices)
            n.ente = "4";
        else if (!r_.file.isEmpty())
            n.ente = QString::number(Fuzioni::TabellaAppalti[size_t(r_.file.first().file.appaltoId)].ente_id);
        log("IMPORTAZIONE Creazione nuovo record lavorazione");
        // The mark names the work order before its row is committed: a run killed right after
        // creating it leaves no work order that its next start does not know.
        MySql::Transazione t(0);
        const bool creata = t.Ok() && CreaLavorazione(n, id_, numero_);
        if (creata) {
            nuova_ = true;
            segna();
        }
        const MySql::AccertamentoDelCommit accerta(0, [this] { return lavorazioneRegistrata(id_); });
        if (!creata || !t.Commit()) {
            // The mark names the work order: the next start deletes it, should it be there.
            daRiprendere_ = MySql::CommitIncerto(0);
            nuova_ = false;
            Fuzioni::CursoreAttesa(true);
            main_prg::MostraMessaggio("#", "Creazione record lavorazione",
                                      "Attenzione! Errore imprevisto durante la creazione del record lavorazione. "
                                      "Contattare l'assistenza");
            throw Arresto{};
        }
        censimenti_ = "NULL";
    } else {
        if (!LeggiVoceLavorazione(r_.lavorazioneScelta, numero_, id_))
            throw Guasto{"lavorazione scelta non riconosciuta: " + r_.lavorazioneScelta};
        censimenti_ = Fuzioni::GetCensimentiLavorazione(id_);
    }
    esito_.lavorazioneId = id_;
    esito_.numero = numero_;
}

void Run::webServices()
{
    const QString risposta = importa_da_webservices(numero_, id_, r_.parametro);
    if (risposta != "OK") {
        const QString testo = "Errore nell'importare leetture da web service. Errore: " + risposta;
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Importazione letture", testo);
        log(testo);
        annulla();
        throw Arresto{};
    }
}

std::optional<qint32> Run::contaRighe(const FileScelto &f, QVector<QStringList> &righeXls)
{
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(f.file.appaltoId)];
    const QString percorso = QDir(f.file.percorso).filePath(f.file.nomeFile);
    if (a.file_tipo == 4) {
        QString errore;
        const auto foglio = platform::spreadsheet::readSheet(percorso, 0, &errore);
        if (!foglio) {
            log("Foglio di calcolo non leggibile: " + errore);
            main_prg::MostraMessaggio("#", "Importazione letture", errore);
            return std::nullopt;
        }
        righeXls = QVector<QStringList>(foglio->begin(), foglio->end());
        if (Fuzioni::IsNumeric(f.file.totRecord))
            return f.file.totRecord.toInt();
        // The filled rows below the first.
        int ultima = -1;
        for (int i = 0; i < righeXls.size(); ++i)
            for (const QString &c : righeXls[i])
                if (!Fuzioni::Trim(c).isEmpty()) {
                    ultima = i;
                    break;
                }
        return qMax(0, ultima);
    }
    if (Fuzioni::IsNumeric(f.file.totRecord))
        return f.file.totRecord.toInt();
    return ContaRigheSuFileIN(f.file.appaltoId, percorso);
}

bool Run::leggiUno(const FileScelto &f)
{
    fase_ = 5;
    log("IMPORTAZIONE LAVORAZIONE Inizializzazioni");
    const qint16 appalto = f.file.appaltoId;
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
    const int limite = a.gestione_data_limite;
    if ((limite == 1 || limite == 2 || limite == 4) && (r_.dataIn == "..." || r_.dataOut == "...")) {
        main_prg::MostraMessaggio("#", "Gestione data limite",
                                  "Attenzione! La configurazione dell'appalto prevede l'inserimento obbligatorio di "
                                  "Datain e DataOut. File NON caricato!!");
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    fase_ = 6;
    QVector<QStringList> righeXls;
    const std::optional<qint32> contate = contaRighe(f, righeXls);
    if (!contate) {
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    const qint32 righe = *contate;
    log("Totale righe da importare: " + QString::number(righe));
    if (righe <= 0) {
        main_prg::MostraMessaggio("!", "ATTENZIONE",
                                  "Il file " + f.file.nomeFile +
                                      " presenta 0 righe: se così non fosse, controllare che sia il file consegnato "
                                      "dall'ente per questo appalto e che non sia vuoto o incompleto.\r\nQuesto file "
                                      "non è stato importato");
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    v_.TotRecord(f.riga, QString::number(righe));
    fase_ = 7;
    log("IMPORTAZIONE LAVORAZIONE Estrazione tracciato");
    if (!MySql::CaricaTracciato(appalto)) {
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    fase_ = 8;
    log("IMPORTAZIONE LAVORAZIONE Estrazione trascodifiche");
    // A file read without its client's code tables would keep the client's codes untranslated.
    if (!MySql::CaricaCodificaForniture(appalto) || !MySql::CaricaCodificaAccessibilita(appalto)) {
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    if (!Fuzioni::LuoghiCaricati()) {
        main_prg::MostraMessaggio("#", "Importazione letture",
                                  "Le tabelle delle località e delle locazioni non si sono potute leggere: il file " +
                                      f.file.nomeFile + " non è stato importato.");
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    log("IMPORTAZIONE LAVORAZIONE Importazione file");

    fase_ = 9;
    // The pre-processors leave the delivery as delivered: what the reader reads is their line store
    // or a prepared file in the delivery's place.
    const EsitoPreparazione pre = PreparaFilePerLettura(f.file.percorso, f.file.nomeFile, appalto, griglia_, preparati_,
                                                        [this](const QString &t) { v_.TestoAvanzamento(t); });
    if (!pre.ok) {
        ++falliti_;
        v_.EsitoRiga(f.riga, EsitoFile::Fallito);
        return false;
    }
    RichiestaLettura q;
    const QString consegna = QDir(f.file.percorso).filePath(f.file.nomeFile);
    const bool preparato = !pre.fileDaLeggere.isEmpty() && QFileInfo(pre.fileDaLeggere) != QFileInfo(consegna);
    q.percorso = preparato ? QFileInfo(pre.fileDaLeggere).absolutePath() : f.file.percorso;
    q.nome = preparato ? QFileInfo(pre.fileDaLeggere).fileName() : f.file.nomeFile;
    q.appaltoId = appalto;
    q.progressivo = numero_;
    q.lavorazioneId = id_;
    q.totLettureDaImportare = righe;
    q.numeroLettureStimate = righe;
    q.tabella = staging_;
    if (propria_)
        TipoDellaCorsa(staging_, a.fornitura_tipo);
    q.dataIn = r_.dataIn;
    q.dataOut = r_.dataOut;
    q.righeXls = righeXls;
    q.fileRegistrato = [this](qint32 id) {
        registrati_ << id;
        segna();
    };
    std::unique_ptr<RecordSource> assemblate;
    if (pre.righeInGriglia) {
        assemblate = griglia_.Lettore();
        q.prossimaAssemblata = [&assemblate](QString &riga) { return assemblate->Prossima(riga); };
    }
    const EsitoLettura e = IMPORTA_FILE(q, stato_, *destinazione_, {}, v_.Barra());
    v_.EsitoRiga(f.riga, EsitoFile(qMin<int>(e.risultato, 2)));
    if (e.risultato != 0) {
        ++falliti_;
        return false;
    }
    // The imported-file row names the delivery, not the prepared file read in its place.
    if (preparato && !MySql::EseguiQuery(1, "update caricofile set caricofile_nome=? where caricofile_id=?",
                                         {f.file.nomeFile, e.idFile}))
        nonRiuscito("il nome della consegna nella riga del file importato");
    fase_ = 10;
    letti_ << FileLetto{f, e.idFile, preparato ? pre.fileDaLeggere : QString()};
    for (const QString &v : e.valoriCambiati)
        cambiati_ << f.file.nomeFile + ", " + v;
    righeScritte_ += e.righeStaging;
    return true;
}

void Run::leggiFile()
{
    fase_ = 3;
    log("IMPORTAZIONE LAVORAZIONE Estrazione massimo numero sequenza");
    // Direct mode stages into a table of its own, named in the mark before it is made; an account that
    // may not create tables uses the shared one, whose rows of other runs are never touched (a run that
    // died is undone by its own workstation).
    if (diretta_) {
        staging_ = TabellaDellaCorsa();
        propria_ = true;
        segna();
        if (!CreaTabellaDellaCorsa(staging_)) {
            staging_ = "importazione_letture";
            propria_ = false;
        }
    }
    if (nuova_) {
        log("IMPORTAZIONE LAVORAZIONE Sequenza=0");
        stato_.sequenza = 0;
    } else {
        fase_ = 301;
        MySql::Recordset rs;
        if (!MySql::ApriRecordset(1, rs, "select max(sequenza) as massimo from letture where progressivo=?", {numero_}))
            throw Guasto{"massima sequenza non letta"};
        fase_ = 302;
        stato_.sequenza = rs.Eof() ? 0 : rs.TxtNum("massimo").toInt();
    }
    sequenzaIniziale_ = stato_.sequenza;
    fase_ = 303;
    log("IMPORTAZIONE LAVORAZIONE Importazione dei file");
    fase_ = 305;
    if (diretta_) {
        auto d = std::make_unique<ScritturaDiretta>();
        // The run's own table is written while the files are read; its rows need no transaction, and
        // the server loads them from files of the program's own, or else takes them in blocks of
        // bound parameters.
        if (propria_ && d->ScriviInParallelo() && !d->CaricaDaFile(staging_))
            d->ScriviABlocchi(staging_);
        destinazione_ = std::move(d);
    } else {
        log("IMPORTAZIONE LAVORAZIONE Apertura file Queries");
        nomi_ = NomiFileQueries(numero_, QDateTime::currentDateTime());
        fase_ = 306;
        QDir().mkpath(QFileInfo(nomi_.sql).absolutePath());
        log("IMPORTAZIONE LAVORAZIONE APERTURA FILE QUERIES [ " + nomi_.sql + " ]");
        auto f = std::make_unique<FileQueries>();
        if (!f->Apri(nomi_.sql))
            throw Guasto{"file delle query non creato: " + nomi_.sql};
        fileQueries_ = f.get();
        destinazione_ = std::move(f);
        log("IMPORTAZIONE LAVORAZIONE FILE QUERIES APERTO CON SUCCESSO");
    }
    segna();
    fase_ = 4;
    Passo("lettura");
    for (const FileScelto &f : r_.file)
        leggiUno(f);
    // The run's keys wait for the first step that finds rows by them (ChiaviDellaCorsa): this step
    // only marks the reading's end.
    Passo("chiavi");
    segna();
    fase_ = 11;
    if (fileQueries_) {
        log("IMPORTAZIONE LAVORAZIONE Chiusura file Queries");
        if (!fileQueries_->Chiudi())
            throw Guasto{"file delle query non chiuso"};
    }
}

void Run::trasferisci()
{
    Passo("staging");
    if (!fileQueries_)
        return;
    fase_ = 12;
    if (!TRASFERIMENTO_QUERIES_SUL_WEB(nomi_) || !stagingCompleto()) {
        Fuzioni::CursoreAttesa(true);
        main_prg::MostraMessaggio("#", "Errore FTP",
                                  "Errore nel trasferire le query sul web via ftp. Controllare la propria linea "
                                  "internet ed importare nuovamente il file");
        annulla();
        throw Arresto{};
    }
}

// The back end staged every row the reader wrote, and no other.
bool Run::stagingCompleto()
{
    MySql::Recordset rs;
    const RigheStaging r = righe();
    if (!MySql::ApriRecordset(
            1, rs, "select count(*) as n from " + staging_ + " where progressivo=? and " + r.filtroFile, {numero_}))
        return false;
    const qint64 n = rs.Txt("n").toLongLong();
    if (n != righeScritte_)
        log("### Errore trasferimento QUERIES: il server ha importato " + QString::number(n) + " righe su " +
            QString::number(righeScritte_));
    return n == righeScritte_;
}

void Run::gruppiFatturazione(qint16 appalto, const QString &filtro)
{
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
    if (main_prg::Azienda != "BASE" || a.ente_nome.toUpper() != "ACQUE_DUSMAROBA")
        return;
    const QString dove = "progressivo=" + QString::number(numero_) + " and " + filtro;
    v_.TestoAvanzamento("Selezione gruppi fatt...");
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select comune as gruppo_fatturazione, count(*) from " + staging_ + " where " + dove +
                                  " group by gruppo_fatturazione"))
        throw Guasto{"gruppi di fatturazione non letti"};
    lista_gruppi_fatturazione.clear();
    v_.TestoAvanzamento("Estraz. gruppi fatta");
    if (rs.Eof()) {
        v_.TestoAvanzamento({});
        return;
    }
    QStringList gruppi;
    for (; !rs.Eof(); rs.MoveNext())
        if (!Fuzioni::Trim(rs.Txt("gruppo_fatturazione")).isEmpty()) {
            gruppi << rs.Txt("gruppo_fatturazione");
            v_.TestoAvanzamento("caricam....gruppo: " + gruppi.last());
        }
    v_.TestoAvanzamento("Carico selezione gruppi");
    fase_ = 150;
    QStringList scelti;
    // No group chosen deletes every row of the import: only once the operator has confirmed it.
    for (;;) {
        const ui::Answer ris =
            ui::chooseMany("Selezione gruppi di fatturazione", gruppi, "Gruppi di fatturazione da importare");
        if (ris.accepted)
            for (int i : ris.indexes)
                scelti << gruppi.value(i);
        if (!scelti.isEmpty() || main_prg::MostraMessaggio(
                                     "?", "Selezione gruppi di fatturazione",
                                     "Non hai selezionato alcun gruppo, verranno eliminate tutte le righe, confermi ?"))
            break;
    }
    fase_ = 154;
    // The groups chosen are kept as the filter window has always written them.
    QStringList quotati;
    for (const QString &g : scelti)
        quotati << "'" + g + "'";
    lista_gruppi_fatturazione = quotati.join(", ");
    if (!scelti.isEmpty()) {
        v_.TestoAvanzamento("Cancellazione gruppi...");
        QStringList segnaposto;
        QVariantList valori;
        for (const QString &g : scelti) {
            segnaposto << "?";
            valori << g;
        }
        // Rows of groups left out would otherwise be imported.
        if (!MySql::EseguiQuery(1,
                                "delete from " + staging_ + " where " + dove + " and (comune not in (" +
                                    segnaposto.join(',') + ") or trim(utente)='' or matricola like 'I%')",
                                valori))
            throw Guasto{"cancellazione dei gruppi di fatturazione non scelti non riuscita"};
        v_.TestoAvanzamento("Cancellazione gruppi fatta.");
    } else {
        v_.TestoAvanzamento("Cancellazione delle righe...");
        if (!MySql::EseguiQuery(1, "delete from " + staging_ + " where " + dove))
            throw Guasto{"cancellazione delle righe dei gruppi di fatturazione non riuscita"};
        v_.TestoAvanzamento("Cancellazione righe fatta");
    }
    v_.TestoAvanzamento({});
}

// The finishing step failed: the readings stay, the user is told.
void erroreFiniture()
{
    main_prg::MostraMessaggio("#", "Errore Operazioni Finali",
                              "ATTENZIONE! E' incorso un errore imprevisto durante le operazioni finali sui file "
                              "importati. E' possibile continuare a lavorare normalmente, ma alcuni dati "
                              "potrebbero non essere visualizzati correttamente");
}

QList<Run::FileDiAppalto> Run::filePerAppalto() const
{
    QList<FileDiAppalto> l;
    QList<qint16> appalti;
    for (const FileLetto &f : letti_)
        if (!appalti.contains(f.scelto.file.appaltoId))
            appalti << f.scelto.file.appaltoId;
    for (qint16 appalto : appalti) {
        QList<const FileLetto *> files;
        QStringList periodicita;
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
        for (const FileLetto &f : letti_)
            if (f.scelto.file.appaltoId == appalto) {
                files << &f;
                periodicita << QString::number(f.idFile) + "|" + a.fornitura_tipo;
            }
        l << FileDiAppalto{appalto, filtroFile(files), periodicita.join(',')};
    }
    return l;
}

void Run::finiturePerAppalto()
{
    Passo("finiture");
    // Each contract's files get the rules, dates and masks of their own contract.
    for (const FileDiAppalto &fa : filePerAppalto()) {
        const qint16 appalto = fa.appalto;
        const QString &filtro = fa.filtro;
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto)];
        if (!MySql::CaricaCodificaForniture(appalto))
            nonRiuscito("la lettura delle codifiche delle forniture");
        fase_ = 14;
        if (RecuperaDatiDalPassato && !RecuperaDatiDalPassato(appalto, staging_, filtro, a.fornitura_tipo)) {
            main_prg::MostraPassoFallito(
                "Recupero dati dal passato",
                "Attenzione! Errore imprevisto nel recuperare dati dal passato. La procedura ora "
                "contiuerà, ma si consiglia di contattare l'assistenza");
            nonRiuscito("il recupero dei dati dal passato");
        }
        fase_ = 15;
        if (!Fuzioni::OPERAZIONI_FINALI_SU_FILE_IMPORTATI(filtro, appalto, id_.toInt(), QString::number(numero_),
                                                          a.fornitura_tipo, staging_, fa.periodicita, v_.Barra(),
                                                          {[this](const QString &t) { v_.Informazione(t); },
                                                           [this](const QString &t) { v_.TestoEtichetta1(t); }})) {
            erroreFiniture();
            nonRiuscito("le operazioni finali sui file importati");
        }
        // The mask as the work order holds it, one character per survey question.
        const QString maschera = Fuzioni::Trim(censimenti_);
        if (maschera.size() > 3 && maschera != "NULL" &&
            !MySql::EseguiQuery(1, "update " + staging_ + " set censimenti=? where progressivo=? and " + filtro,
                                {censimenti_, numero_}))
            nonRiuscito("la maschera dei censimenti sulle letture");
        const int limite = a.gestione_data_limite;
        if ((limite == 1 || limite == 2 || limite == 4) &&
            !Fuzioni::GestisciDataLimite(1, staging_, id_, "le." + filtro, r_.lavorazioneScelta, r_.dataIn,
                                         r_.dataOut)) {
            main_prg::MostraMessaggio(
                "#", "Errore gestione data limite",
                "ATTENZIONE! Errore imprevisto nella gestione data limite. Contattare l'assistenza");
            nonRiuscito("la gestione della data limite");
        }
        gruppiFatturazione(appalto, filtro);
    }
}

// What the finishing step writes from the readings as the copy numbered them.
void Run::finitureDopoLaCopia() const
{
    // A failed finishing step never stops the import: its statements do not doom the copy they
    // run in; the step's failure is told once the copy is committed, and the run's mark names it.
    const MySql::ErroreAtteso atteso(1, MySql::ErroreAtteso::Segno::Corsa);
    finitureFallite_ = false;
    for (const FileDiAppalto &fa : filePerAppalto())
        if (!Fuzioni::OPERAZIONI_FINALI_DOPO_LA_COPIA(fa.filtro, fa.appalto, id_.toInt(), QString::number(numero_)))
            finitureFallite_ = true;
}

void Run::erroriDopoLaCopia()
{
    if (!finitureFallite_)
        return;
    erroreFiniture();
    nonRiuscito("le operazioni finali sulle letture copiate");
}

void Run::aggiornaLista() const
{
    if (Fuzioni::AggiornaListaLavorazioni)
        main_prg::AggiornaDopoIlLavoro(QStringLiteral("l'elenco delle lavorazioni"), Fuzioni::AggiornaListaLavorazioni);
}

void Run::nonRiuscito(const QString &passo)
{
    if (!nonRiusciti_.contains(passo))
        nonRiusciti_ << passo;
}

void Run::duplicati()
{
    Passo("controllo");
    MySql::Recordset rs;
    // Grouped by sorting: a million rows overflow the in-memory table of a plain group by, and the
    // server then builds it on disk row by row, ten times slower.
    if (!MySql::ApriRecordset(1, rs,
                              "select sql_big_result progressivo, sequenza, count(*) as totale from " + staging_ +
                                  " where progressivo=" + QString::number(numero_) + " and " + righe().filtroFile +
                                  " group by progressivo, sequenza having totale>1 "))
        throw Guasto{"controllo delle sequenze non riuscito"};
    if (rs.Eof())
        return;
    QString testo =
        "Attenzione! Errore nella tabella temporanea di importazione: sono presenti sequenze duplicate. Ora "
        "la procedura verrà annullata.";
    if (nuova_)
        testo += " Si prega di cancellare la lavorazione vuota con progressivo: " + QString::number(numero_);
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio("#", "Errore", testo);
    annulla();
    throw Arresto{};
}

void Run::copia()
{
    fase_ = 16;
    if (!CopiaInLetture(righe(), copiate_, v_.Barra())) {
        Fuzioni::CursoreAttesa(true);
        // Whether the readings went in only the server can tell: the mark stays, and the next start
        // finishes or undoes the run by what it finds.
        if (MySql::CommitIncerto(1)) {
            copiaIncerta_ = daRiprendere_ = true;
            main_prg::MostraMessaggio("#", "Importazione Letture",
                                      "Attenzione! Non si sa se le letture importate siano state copiate nella "
                                      "lavorazione " +
                                          QString::number(numero_) +
                                          ": l'importazione verrà completata o annullata al prossimo avvio o alla "
                                          "prossima importazione, secondo quanto il database avrà registrato");
            throw Arresto{};
        }
        const QString annullata = "l'importazione è stata annullata e i file restano nella cartella di importazione";
        if (const QString perche = CopiaNonRiuscita(righe()); !perche.isEmpty())
            main_prg::MostraMessaggio("#", "Errore",
                                      "Attenzione! " + perche.left(1).toUpper() + perche.mid(1) +
                                          ": nessuna lettura "
                                          "è stata copiata nella lavorazione " +
                                          QString::number(numero_) + ", " + annullata + ". Ripetere l'importazione");
        else
            main_prg::MostraMessaggio("#", "Errore",
                                      "Attenzione! Errore nella copia delle letture importate nella tabella letture: " +
                                          annullata + ". Contattare l'assistenza");
        annulla();
        throw Arresto{};
    }
    esito_.letture = copiate_;
    // The readings are in: a run's table left behind only takes room, until the next run drops it.
    if (propria_ && !SvuotaStaging(righe())) {
        main_prg::MostraMessaggio("#", "Errore",
                                  "Attenzione! Errore nel svuotare la tabella temporanea di importazione. E' possibile "
                                  "continuare, ma si invita a contattare subito l'assistenza");
        nonRiuscito("lo svuotamento della tabella temporanea di importazione");
    }
    fase_ = 13;
    if (!SegnaLavorazioneImportata(id_)) {
        // The next start marks it.
        daRiprendere_ = true;
        main_prg::MostraMessaggio("#", "Importazione Lavorazione",
                                  "Errore imprevisto nel contrassegnare la lavorazione come importata");
        nonRiuscito("il contrassegno della lavorazione come importata");
    }
}

void Run::archiviaUno(const FileLetto &f)
{
    fase_ = 101;
    const QString nome = f.scelto.file.nomeFile;
    // The readings are in: a failed archive only leaves the files where they are.
    if (!ArchiviaConsegna(consegna(f), numero_)) {
        nonRiuscito("l'archiviazione dei file importati, che restano nella cartella di importazione");
        return;
    }
    fase_ = 106;
    esito_.righeImportate << f.scelto.riga;
    if (main_prg::Azienda == "FRUSMALTE_GOOGLE" &&
        !MySql::EseguiQuery(
            0,
            "update flussi_file set flag_importato_da_cartella_in=1 where nome_flusso=? and "
            "flag_importato_da_cartella_in=0 and flag_pronto_per_importazione_da_cartella_in=1 and "
            "date(concat(right(data_rilevamento,4),'-',SUBSTR(data_rilevamento,4,2),'-',LEFT(data_rilevamento,2))) IS "
            "NOT null and TIME(ora_rilevamento) IS NOT null and "
            "date(concat(right(data_trasferimento_cartella_in,4),'-',"
            "SUBSTR(data_trasferimento_cartella_in,4,2),'-',LEFT(data_trasferimento_cartella_in,2))) IS NOT null and "
            "TIME(ora_trasferimento_cartella_in) IS NOT null and sede_id=?",
            {nome, Fuzioni::NUM_DB(main_prg::Sede_id).toInt()})) {
        main_prg::MostraMessaggio(
            "#", "Errore",
            "Attenzione! Errore nell'aggiornamento della tabella flussi_file in db sistema di ZUX4, "
            "si invita a contattare subito l'assistenza");
        nonRiuscito("l'aggiornamento della tabella flussi_file");
    }
}

ConsegnaInCorso Run::consegna(const FileLetto &f) const
{
    return {f.scelto.file.percorso, f.scelto.file.nomeFile,
            Fuzioni::TabellaAppalti[size_t(f.scelto.file.appaltoId)].ente_nome.toUpper(), f.preparato};
}

void Run::archivia()
{
    fase_ = 17;
    for (const FileLetto &f : letti_)
        archiviaUno(f);
    preparati_.RimuoviTutti();
}

bool Run::passiCliente()
{
    fase_ = 107;
    ContestoPassi c;
    c.numero = numero_;
    c.lavorazioneId = id_;
    c.appaltoId =
        letti_.isEmpty() ? r_.file.isEmpty() ? 0 : r_.file.last().file.appaltoId : letti_.last().scelto.file.appaltoId;
    c.dataIn = r_.dataIn;
    c.dataOut = r_.dataOut;
    c.nuovaLavorazione = r_.nuovaLavorazione;
    c.unicoCarico = r_.unicoCarico;
    c.terminale = r_.terminale;
    c.barra = v_.Barra();
    c.informazione = [this](const QString &t) { v_.Informazione(t); };
    c.nonRiuscito = [this](const QString &passo) { nonRiuscito(passo); };
    fase_ = 108;
    return c.appaltoId == 0 || PassiDopoImportazione(c);
}

void Run::chiusura()
{
    fase_ = 18;
    Passo("conteggi");
    {
        // A recount that fails is told by the closing, and made by the next start.
        const MySql::ErroreAtteso principale(0), sede(1);
        contati_ = main_prg::RiallineaConteggi(id_, QString::number(numero_));
    }
    const QString perche = contati_ ? QString() : MySql::UltimoErrore;
    // Whatever failed along the way and was not told by its step, the closing tells.
    if (segno_.Fallita())
        nonRiuscito(segno_.Guasto());
    aggiornaLista();
    Fuzioni::CursoreAttesa(true);
    if (main_prg::ObbligoCensimentiInImporta) {
        main_prg::MostraMessaggio("!", "OBBLIGO CENSIMENTI",
                                  "Attenzione! Ora si aprirà la schermata censimenti per questa lavorazione appena "
                                  "importata. Prego compilarla correttamente");
        log("Parte la schermata censimenti per la lavorazione_id=" + id_);
        if (std::unique_ptr<QObject> w{ui::makeWindow("frm_Censimenti")}) {
            w->setProperty("Lavorazioni", "(" + id_ + ")");
            ui::showModal(w.get());
        } else {
            log("Finestra frm_Censimenti non disponibile in questa versione");
        }
        aggiornaLista();
    }
    const QString nonAggiornato = segno_.NonAggiornato().isEmpty() ? QString() : "\r\n\r\n" + segno_.NonAggiornato();
    const QString passi =
        nonRiusciti_.isEmpty()
            ? QString()
            : "\r\n\r\nAttenzione! Passi non riusciti (dettagli nel log): " + nonRiusciti_.join("; ") + ".";
    if (falliti_ > 0) {
        // The window stays open on the red rows of the files that were not imported.
        main_prg::MostraMessaggio("!", "Importazione Letture",
                                  "Importazione conclusa con errori: i file evidenziati in rosso non sono stati "
                                  "importati e restano nella cartella di importazione.\r\nImportate" +
                                      riepilogo() + passi + nonAggiornato);
    } else if (!nonRiusciti_.isEmpty()) {
        // The readings are in, but not every step after them was done.
        main_prg::MostraMessaggio("!", "Importazione Letture",
                                  "Importazione conclusa con errori" + riepilogo() + passi +
                                      (contati_ ? QString()
                                                : "\r\nI conteggi della lavorazione verranno ricalcolati al "
                                                  "prossimo avvio o alla prossima importazione [ " +
                                                      perche + " ]") +
                                      nonAggiornato);
        esito_.conclusa = true;
    } else if (!contati_) {
        // The readings are in; the counts are recounted by the next start.
        main_prg::MostraMessaggio(
            "!", "Importazione Letture",
            "Importazione conclusa" + riepilogo() +
                "\r\n\r\nAttenzione! I conteggi della lavorazione non sono stati ricalcolati [ " + perche +
                " ]: verranno ricalcolati al prossimo avvio o alla prossima importazione" + nonAggiornato);
        esito_.conclusa = true;
    } else {
        main_prg::MostraMessaggio(
            nonAggiornato.isEmpty() ? "" : "!", "Importazione Letture",
            (nonAggiornato.isEmpty() ? "Importazione conclusa con successo" : "Importazione conclusa") + riepilogo() +
                nonAggiornato);
        esito_.conclusa = true;
    }
    if (main_prg::IdUtilizzatore > 0)
        main_prg::ScriviLogUtilizzatore("Lavorazioni-Importa lavorazione",
                                        "Importata lavorazione " + QString::number(numero_), QString::number(numero_));
}

// How many readings went into which work order, and the values the numeric rules changed.
QString Run::riepilogo() const
{
    QString t = ": " + QString::number(copiate_) + " letture nella lavorazione " + QString::number(numero_);
    if (cambiati_.isEmpty())
        return t;
    t += "\r\n\r\nAttenzione! " + QString::number(cambiati_.size()) +
         " valori non numerici sono stati cambiati (l'elenco completo è nel log):";
    for (qsizetype i = 0; i < qMin<qsizetype>(cambiati_.size(), 10); ++i)
        t += "\r\n" + cambiati_[i];
    if (cambiati_.size() > 10)
        t += "\r\n...";
    return t;
}

// After a stop: nothing of the run stays but the client files, as they were delivered. What cannot
// be undone now (the database server away) stays named in the mark, for the next start.
bool Run::annulla()
{
    esito_.lavorazioneId.clear();
    esito_.numero = 0;
    if (annullaRighe())
        return true;
    daRiprendere_ = true;
    const QString testo = "L'importazione non è stata annullata del tutto [ " + MySql::UltimoErrore +
                          " ]: verrà annullata al prossimo avvio o alla prossima importazione";
    log("### " + testo);
    main_prg::MostraMessaggio("#", "Importazione Letture", "Attenzione! " + testo);
    return false;
}

bool Run::annullaRighe()
{
    QStringList ids;
    for (qint32 id : std::as_const(registrati_))
        ids << QString::number(id);
    RigheStaging r = righe();
    r.filtroFile = "indice_file in (" + ids.join(',') + ")";
    if (propria_ && !SvuotaStaging(r))
        return false;
    if (numero_ > 0 && !ids.isEmpty()) {
        if (!propria_ && !SvuotaStaging(r))
            return false;
        if (!MySql::Esegui(1, "delete from caricofile where caricofile_id in (" + ids.join(',') + ")", {},
                           "nel togliere i file dell'importazione"))
            return false;
    }
    return !nuova_ || EliminaLavorazioneVuota(id_, numero_);
}

void Run::fallito(const QString &descrizione)
{
    Fuzioni::CursoreAttesa(true);
    main_prg::MostraMessaggio(
        "#", "Importazione Letture",
        "ATTENZIONE! E' incorso un errore imprevisto durante l'importazione delle letture alla fase " +
            QString::number(fase_) + " [ " + descrizione + " ]\r\n Contattare l'assistenza");
    // Before the copy nothing of the run is kept; after it the readings stay where they are.
    if (copiate_ == 0)
        annulla();
}

EsitoImportazione Run::Esegui()
{
    const interruzioni::Fine fine = interruzioni::Esegui([this] {
        fase_ = 1;
        ConsegnaDumpa = false;
        log("");
        log(QString(129, '-'));
        log("IMPORTAZIONE LAVORAZIONE Inizio");
        // A run of this workstation that died is finished or undone before another starts; while it
        // cannot be, no other starts (its mark would be lost).
        RipristinaImportazioneInterrotta();
        if (ImportazioneInSospeso()) {
            daRiprendere_ = inSospeso_ = true;
            Fuzioni::CursoreAttesa(true);
            main_prg::MostraMessaggio("#", "Importazione Letture",
                                      "Un'importazione precedente di questa postazione, interrotta, non è ancora stata "
                                      "annullata o completata [ " +
                                          MySql::UltimoErrore +
                                          " ]: nessuna nuova importazione parte finché il database non risponde");
            return;
        }
        if (!SUPERA_CONTROLLI(r_, preparati_))
            return;
        corsa_ = NuovaImportazioneInCorso(r_.nuovaLavorazione);
        segna();
        lavorazione();
        segna();
        if (r_.webServices) {
            webServices();
            chiusura();
            return;
        }
        leggiFile();
        if (letti_.isEmpty()) {
            Fuzioni::CursoreAttesa(true);
            main_prg::MostraMessaggio("!", "Importazione Letture",
                                      "Nessun file è stato importato: i file restano nella cartella di importazione");
            annulla();
            return;
        }
        trasferisci();
        finiturePerAppalto();
        duplicati();
        copia();
        erroriDopoLaCopia();
        archivia();
        if (!passiCliente())
            return;
        chiusura();
    });
    if (fine.guasto)
        fallito(fine.descrizione);
    // Readings copied but not counted (the run stopped before its closing, or the recount failed):
    // the next start recounts them.
    if (copiate_ > 0 && !contati_)
        daRiprendere_ = true;
    return esito_;
}

QString Run::DopoIlGuasto() const
{
    if (inSospeso_)
        return "un'importazione precedente di questa postazione, interrotta, non è ancora stata annullata o "
               "completata: nessuna nuova importazione parte finché il database non risponde.";
    const QString lavorazione = " nella lavorazione " + QString::number(numero_);
    QString t = esito_.conclusa ? QStringLiteral("l'importazione è conclusa, ma non del tutto.")
                                : "l'importazione si è fermata alla fase " + QString::number(fase_) + ".";
    if (copiaIncerta_)
        t += "\r\nNon si sa ancora se le letture siano state copiate" + lavorazione + ".";
    else if (copiate_ > 0)
        t += "\r\nLe " + QString::number(copiate_) + " letture sono state importate" + lavorazione + ".";
    else
        t += QStringLiteral("\r\nNessuna lettura è stata importata: i file restano nella cartella di importazione.");
    if (!daRiprendere_)
        return t + "\r\nRipetere l'importazione quando il server risponderà di nuovo.";
    const QString daFare = copiate_ == 0                     ? "L'importazione verrà completata o annullata"
                           : esito_.righeImportate.isEmpty() ? "I conteggi della lavorazione e l'archivio dei file "
                                                               "verranno completati"
                                                             : "I conteggi della lavorazione verranno ricalcolati";
    return t + "\r\n" + daFare +
           " al prossimo avvio del programma o alla prossima importazione, quando il server risponderà di nuovo.";
}

} // namespace

EsitoImportazione ImportaLetture(const RichiestaImportazione &r, VistaImportazione &vista)
{
    main_prg::CorsaUnMessaggio corsa;
    Run run(r, vista, corsa);
    const EsitoImportazione e = run.Esegui();
    if (corsa.ServerPerso())
        corsa.DiciServerNonRisponde("Importazione Letture", run.DopoIlGuasto());
    // Nothing is left for a later start, unless undoing or finishing the run could not be done now.
    if (!run.DaRiprendere())
        TogliImportazioneInCorso();
    return e;
}

} // namespace importazione
