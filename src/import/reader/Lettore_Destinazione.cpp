/*
 * Turns the rows of a client file into SQL and holds them so that a failed file can be withdrawn.
 * Both destinations follow the same cycle: InizioFile, then rows and statements in order, then
 * ConfermaFile or AnnullaFile. FileQueries writes text through a buffer and remembers the position
 * where the current file began, to cut back to it. ScritturaDiretta either queues its work on the
 * parallel connection while reading goes on, or keeps statements in memory and then on disk until
 * ConfermaFile runs them in one transaction. Its rows travel as multi-row inserts, as files to
 * load or as parameter blocks, and whatever is pending in one form is closed before another form
 * is used.
 */
#include "import/reader/Lettore_Destinazione.h"

#include "platform/Paths.h"
#include "platform/WriteProbe.h"
#include "shared/files/TestoAnsi.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/MySql_Atteso.h"
#include "startup/main_prg_Log.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace importazione {

QString LetteraleStaging(const QString &valore)
{
    QString l = Fuzioni::TraApici(valore);
    // Line ends are replaced after TraApici has run: done before it, the backslash added here
    // would be doubled and the server would read a backslash and a letter instead of a line end.
    if (l.contains('\r') || l.contains('\n')) {
        l.replace('\r', "\\r");
        l.replace('\n', "\\n");
    }
    return l;
}

void AggiungiLetterale(QString &istruzione, const QString &valore)
{
    // Most values hold nothing to escape: they are copied whole.
    for (QChar c : valore) {
        const char16_t u = c.unicode();
        // This set has to cover every character that LetteraleStaging rewrites, because a value
        // that passes the loop is copied raw between apostrophes.
        if (u == '\'' || u == '\\' || u == 0 || u == '\r' || u == '\n') {
            istruzione += LetteraleStaging(valore);
            return;
        }
    }
    istruzione += '\'';
    istruzione += valore;
    istruzione += '\'';
}

// ---- the queries file ------------------------------------------------------------------------------

namespace {
// Bytes gathered before a write to disk: 1 << 20 is 1,048,576.
constexpr qsizetype bufferFile = 1 << 20;
}

// The result of this last write is lost here; a caller that needs it calls Chiudi itself.
FileQueries::~FileQueries()
{
    Chiudi();
}

bool FileQueries::Apri(const QString &percorso)
{
    // A file still open is finished first, since QFile must not be renamed while open.
    Chiudi();
    file_.setFileName(percorso);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        errore_ = file_.errorString();
        return false;
    }
    return true;
}

bool FileQueries::Chiudi()
{
    if (!file_.isOpen())
        return true;
    // The chain stops at the first step that fails, but the file is closed in either case. Rows
    // still pending are written even if never confirmed, so a file to be dropped needs AnnullaFile
    // before this.
    const bool ok = chiudiIstruzione() && scriviBuffer() && file_.flush();
    file_.close();
    return ok;
}

bool FileQueries::scriviBuffer()
{
    if (buffer_.isEmpty())
        return true;
    if (platform::writeprobe::write(file_, buffer_) != buffer_.size()) {
        errore_ =
            "file delle query non scritto: " + file_.fileName() + " [ " + platform::paths::writeError(file_) + " ]";
        // The buffer is emptied on failure too, so a later call does not write the same bytes
        // twice. A part already written stays in the file until AnnullaFile cuts it.
        buffer_.clear();
        return false;
    }
    buffer_.clear();
    return true;
}

bool FileQueries::chiudiIstruzione()
{
    if (istruzione_.isEmpty())
        return true;
    buffer_ += AdAnsi(istruzione_);
    buffer_ += ";\r\n";
    istruzione_.clear();
    // Zero makes the next Riga start a new statement with its head.
    righe_ = 0;
    return buffer_.size() < bufferFile || scriviBuffer();
}

bool FileQueries::InizioFile()
{
    if (!file_.isOpen()) {
        errore_ = "file delle query non aperto";
        return false;
    }
    // Everything pending must reach the file before its position is taken: a mark set earlier
    // would lie before those bytes, and AnnullaFile would cut off statements that belong to what
    // came before.
    if (!chiudiIstruzione() || !scriviBuffer())
        return false;
    inizioFile_ = file_.pos();
    return true;
}

bool FileQueries::Riga(const QString &testa, const QString &tupla)
{
    // Only the first row brings the head. With three rows per statement, a, b and c become head
    // a,b,c and the third closes it; with one, each row closes its own.
    if (righe_ == 0) {
        istruzione_ = testa + tupla;
    } else {
        istruzione_ += ',';
        istruzione_ += tupla;
    }
    if (++righe_ >= righePerIstruzione_)
        return chiudiIstruzione();
    return true;
}

bool FileQueries::Istruzione(const QString &sql)
{
    // The open statement of rows is closed first, so that this one follows the rows given before
    // it.
    if (!chiudiIstruzione())
        return false;
    istruzione_ = sql;
    return chiudiIstruzione();
}

bool FileQueries::ConfermaFile()
{
    if (!chiudiIstruzione() || !scriviBuffer() || !file_.flush())
        return false;
    // What is confirmed is never cut again.
    inizioFile_ = file_.pos();
    return true;
}

void FileQueries::AnnullaFile()
{
    istruzione_.clear();
    righe_ = 0;
    buffer_.clear();
    if (file_.isOpen()) {
        // Bytes still in QFile's own buffer go out before the cut, or they could land after it.
        // The seek is needed because resize does not move the write position, and the next write
        // would leave a gap.
        file_.flush();
        file_.resize(inizioFile_);
        file_.seek(inizioFile_);
    }
}

// ---- straight into the database --------------------------------------------------------------------

namespace {

// LOCAL makes the driver send a file of this computer: only the program's own temporary files are
// named here, never a path that a client file or a user could choose.
QString caricamento(const QString &percorso, const QString &tabella, const QString &colonne)
{
    // The separators named here must agree with the lines that CampiRiga::AggiungiRigaFile builds.
    return "load data local infile " + Fuzioni::TraApici(percorso) + " into table " + tabella +
           " character set utf8mb4 fields terminated by '\\t' escaped by '\\\\' lines terminated by '\\n' (" + colonne +
           ")";
}

// The file exists on disk as long as someone holds the returned pointer, since QTemporaryFile
// deletes it on destruction; it must therefore travel with its load statement. Closing it keeps
// both file and name. No bytes give a valid empty file, and null means failure, with the reason in
// `errore`.
std::shared_ptr<QFile> fileDaCaricare(const QByteArray &righe, QString &errore)
{
    auto f = std::make_shared<QTemporaryFile>(QDir::tempPath() + "/zux_righe_XXXXXX.tsv");
    if (!f->open() || platform::writeprobe::write(*f, righe) != righe.size() || !f->flush()) {
        errore = "file temporaneo delle righe non scritto: " + platform::paths::writeError(*f);
        return nullptr;
    }
    f->close();
    return f;
}

} // namespace

ScritturaDiretta::ScritturaDiretta(qsizetype byteMassimiPerIstruzione, qsizetype byteInMemoria)
    : massimo_(byteMassimiPerIstruzione), limiteMemoria_(byteInMemoria)
{}

ScritturaDiretta::~ScritturaDiretta() = default;

bool ScritturaDiretta::InizioFile()
{
    // Whatever an earlier file left without ConfermaFile is dropped here.
    AnnullaFile();
    return true;
}

bool ScritturaDiretta::ScriviInParallelo()
{
    parallela_ = std::make_unique<ScritturaParallela>();
    if (parallela_->Pronta())
        return true;
    // A null `parallela_` is what sends conserva and ConfermaFile down the path of the single
    // transaction.
    parallela_.reset();
    main_prg::ScriviLog("Scrittura delle letture importate senza seconda connessione");
    return false;
}

bool ScritturaDiretta::CaricaDaFile(const QString &tabella)
{
    caricaDaFile_ = false;
    if (!parallela_)
        return false;
    // A server or driver that refuses to load a file is the question's answer.
    const MySql::ErroreAtteso atteso(1);
    QString errore;
    std::shared_ptr<QFile> vuoto = fileDaCaricare({}, errore);
    if (vuoto) {
        const QString sql = caricamento(vuoto->fileName(), tabella, "id");
        caricaDaFile_ = parallela_->Accoda(sql, std::move(vuoto), 0);
        // Conferma stands first in the expression so that it runs even when Accoda refused: it
        // ends the trial and fills `errore` for the log.
        caricaDaFile_ = parallela_->Conferma(errore) && caricaDaFile_;
    }
    main_prg::ScriviLog(caricaDaFile_
                            ? QString("Scrittura delle letture importate per caricamento da file")
                            : "Scrittura delle letture importate senza caricamento da file [ " + errore + " ]");
    return caricaDaFile_;
}

bool ScritturaDiretta::ScriviABlocchi(const QString &tabella)
{
    aBlocchi_ = false;
    if (!parallela_)
        return false;
    // A server that refuses arrays of parameters is the question's answer.
    const MySql::ErroreAtteso atteso(1);
    QString errore;
    MySql::Recordset v;
    if (!MySql::ApriRecordset(1, v, "select version() as v") || v.Eof() ||
        !platform::odbc::BloccoInUnPassaggio(v.Txt("v"))) {
        main_prg::ScriviLog("Scrittura delle letture importate senza blocchi di parametri: il server " +
                            (v.Eof() ? QString() : v.Txt("v")) + " li esegue una riga alla volta");
        return false;
    }
    // The trial block has one column and no row appended, so the table gains nothing from it.
    aBlocchi_ = parallela_->Accoda("insert into " + tabella + " (id) values (?)",
                                   std::make_shared<const platform::odbc::BloccoRighe>(1));
    aBlocchi_ = parallela_->Conferma(errore) && aBlocchi_;
    main_prg::ScriviLog(aBlocchi_ ? QString("Scrittura delle letture importate a blocchi di parametri")
                                  : "Scrittura delle letture importate senza blocchi di parametri [ " + errore + " ]");
    return aBlocchi_;
}

// A statement the writing connection could not take: the file's first failure is the reason.
bool ScritturaDiretta::accoda(bool accodata)
{
    if (accodata)
        return true;
    QString errore;
    // Conferma is called just to obtain the reason; its result does not matter, as the answer is
    // false anyway.
    parallela_->Conferma(errore);
    errore_ = errore;
    return false;
}

bool ScritturaDiretta::chiudiBlocco()
{
    if (!blocco_ || blocco_->Righe() == 0)
        return true;
    // The exchange gives the block away and leaves `blocco_` null, so no later row can be added to
    // a block already queued. The insert text stays, for the next block under the same head.
    return accoda(parallela_->Accoda(insertBlocco_, std::exchange(blocco_, {})));
}

bool ScritturaDiretta::rigaBlocco(const QString &testa, const CampiRiga &campi)
{
    if (testa != testaBlocco_) {
        // Rows of the old head must leave before `insertBlocco_` changes, or they would be sent
        // with the wrong columns.
        if (!chiudiBlocco())
            return false;
        QString tabella, colonne;
        if (!ColonneDellaTesta(testa, tabella, colonne)) {
            errore_ = "intestazione delle righe non riconosciuta: " + testa;
            return false;
        }
        // Two commas mean three columns, and so three placeholders: ?,?,?.
        colonneBlocco_ = int(colonne.count(',') + 1);
        const QStringList segnaposto(colonneBlocco_, QStringLiteral("?"));
        insertBlocco_ = "insert into " + tabella + " (" + colonne + ") values (" + segnaposto.join(',') + ")";
        testaBlocco_ = testa;
    }
    if (!blocco_)
        blocco_ = std::make_shared<platform::odbc::BloccoRighe>(colonneBlocco_);
    // A row of another width would not match the placeholders, so it is refused before it touches
    // the block.
    if (campi.Quanti() != blocco_->Colonne()) {
        errore_ = "riga di " + QString::number(campi.Quanti()) + " valori per " + QString::number(blocco_->Colonne()) +
                  " colonne: " + testa;
        return false;
    }
    campi.AggiungiRigaBlocco(*blocco_);
    // The limits are tested after the row is added: the block leaves with its 2000th row by
    // default, or with the row that brings it to the byte limit, which it may therefore exceed by
    // part of one row.
    return (blocco_->Righe() < RighePerBloccoParametri && blocco_->Byte() < BytePerBloccoParametri) || chiudiBlocco();
}

bool ScritturaDiretta::chiudiFile()
{
    if (quanteFile_ == 0)
        return true;
    const qint64 righe = quanteFile_;
    // Rows and counter are taken out before anything can fail, so a batch that fails is not sent
    // again by the next call.
    const QByteArray dati = std::exchange(righeFile_, {});
    quanteFile_ = 0;
    QString tabella, colonne;
    if (!ColonneDellaTesta(testaFile_, tabella, colonne)) {
        errore_ = "intestazione delle righe non riconosciuta: " + testaFile_;
        return false;
    }
    std::shared_ptr<QFile> f = fileDaCaricare(dati, errore_);
    if (!f)
        return false;
    // The statement needs the file's name, so it is built before the pointer is moved away.
    const QString sql = caricamento(f->fileName(), tabella, colonne);
    return accoda(parallela_->Accoda(sql, std::move(f), righe));
}

bool ScritturaDiretta::RigaCampi(const QString &testa, const CampiRiga &campi)
{
    if (!caricaDaFile_ && !aBlocchi_)
        return Riga(testa, campi.Tupla());
    // Rows and statements reach the server in the order given.
    if (!chiudiIstruzione())
        return false;
    // Blocks win when both ways are enabled.
    if (aBlocchi_)
        return rigaBlocco(testa, campi);
    if (testa != testaFile_ && !chiudiFile())
        return false;
    testaFile_ = testa;
    campi.AggiungiRigaFile(righeFile_);
    return ++quanteFile_ < RighePerFileCaricato || chiudiFile();
}

bool ScritturaDiretta::conserva(const QString &sql)
{
    if (parallela_)
        return accoda(parallela_->Accoda(sql));
    // A QString takes two bytes per character. With the defaults, full statements of 65,536
    // characters count 131,072 bytes each: 256 of them fill the 32 MiB exactly and the next opens
    // the temporary file. From then on all statements go there, even short ones, which keeps them
    // in order: memory first, then disk.
    if (!supporto_ && byteInMemoria_ + sql.size() * 2 > limiteMemoria_) {
        supporto_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/zux_staging_XXXXXX");
        if (!supporto_->open()) {
            errore_ = "file temporaneo non disponibile: " + supporto_->errorString();
            return false;
        }
    }
    if (!supporto_) {
        byteInMemoria_ += sql.size() * 2;
        inMemoria_.append(sql);
        return true;
    }
    // UTF-8 on disk: half the size of the in-memory text for the file's plain characters.
    QDataStream out(supporto_.get());
    // QDataStream writes the length before the bytes, so ConfermaFile reads back whole statements
    // whatever they contain.
    out << sql.toUtf8();
    if (out.status() != QDataStream::Ok) {
        errore_ = "scrittura del file temporaneo non riuscita";
        return false;
    }
    ++statementiSuSupporto_;
    return true;
}

bool ScritturaDiretta::chiudiIstruzione()
{
    if (istruzione_.isEmpty())
        return true;
    const bool ok = conserva(istruzione_);
    istruzione_.clear();
    return ok;
}

bool ScritturaDiretta::Riga(const QString &testa, const QString &tupla)
{
    if (!chiudiRighe())
        return false;
    // The 1 is the comma. With a limit of 65,536, a statement of 65,000 characters and a tuple of
    // 600 would make 65,601, so the statement is closed and the tuple opens a new one. A tuple
    // longer than the limit still goes whole, as an empty statement is not tested.
    if (!istruzione_.isEmpty() && istruzione_.size() + tupla.size() + 1 > massimo_ && !chiudiIstruzione())
        return false;
    if (istruzione_.isEmpty()) {
        istruzione_.reserve(massimo_ + tupla.size());
        istruzione_ = testa + tupla;
    } else {
        istruzione_ += ',';
        istruzione_ += tupla;
    }
    return true;
}

bool ScritturaDiretta::Istruzione(const QString &sql)
{
    // Rows gathered for loading, then the open insert, then this statement: the order in which
    // they were given.
    return chiudiRighe() && chiudiIstruzione() && conserva(sql);
}

bool ScritturaDiretta::esegui(const QString &sql)
{
    if (MySql::Esegui(1, sql, {}, "nella scrittura delle letture importate"))
        return true;
    errore_ = MySql::UltimoErrore;
    return false;
}

bool ScritturaDiretta::ConfermaFile()
{
    if (!chiudiRighe() || !chiudiIstruzione())
        return false;
    if (parallela_) {
        QString errore;
        if (!parallela_->Conferma(errore)) {
            errore_ = errore;
            return false;
        }
        // The rows went to the server while the file was read: the bar has only the end to show.
        Fuzioni::AggiornaAvanzamento(avanzamento_, 1, 1);
        AnnullaFile();
        return true;
    }
    // Each failure from here on returns false without a completed Commit.
    MySql::Transazione t(1);
    if (!t.Ok()) {
        errore_ = "transazione non disponibile";
        return false;
    }
    // Writing a big file's statements takes seconds: the bar follows them.
    const int totale = int(inMemoria_.size() + statementiSuSupporto_);
    int fatte = 0;
    Fuzioni::AvanzamentoCadenzato cadenza(avanzamento_);
    for (const QString &sql : std::as_const(inMemoria_)) {
        if (!esegui(sql))
            return false;
        cadenza.Aggiorna(++fatte, totale);
    }
    if (supporto_) {
        // Writing left the position at the end of the file.
        supporto_->seek(0);
        QDataStream in(supporto_.get());
        for (qint64 i = 0; i < statementiSuSupporto_; ++i, cadenza.Aggiorna(++fatte, totale)) {
            QByteArray sql;
            in >> sql;
            if (in.status() != QDataStream::Ok) {
                errore_ = "lettura del file temporaneo non riuscita";
                return false;
            }
            if (!esegui(QString::fromUtf8(sql)))
                return false;
        }
    }
    if (!t.Commit()) {
        errore_ = "conferma della transazione non riuscita";
        return false;
    }
    // After the commit this just empties the queues for the next file.
    AnnullaFile();
    return true;
}

void ScritturaDiretta::AnnullaFile()
{
    if (parallela_)
        parallela_->Annulla();
    istruzione_.clear();
    righeFile_.clear();
    quanteFile_ = 0;
    testaFile_.clear();
    blocco_.reset();
    // Clearing the head is enough: the next row finds it different and rebuilds the insert and the
    // column count.
    testaBlocco_.clear();
    inMemoria_.clear();
    byteInMemoria_ = 0;
    // Letting go of the temporary file also deletes it. `errore_` and the chosen way of writing
    // are left as they are.
    supporto_.reset();
    statementiSuSupporto_ = 0;
}

} // namespace importazione
