/*
 * Supports the pre-processors with a row store, a code page 1252 writer, stamped names and a list
 * of prepared files. Rows enter through Aggiungi, gather in memory and spill to a temporary file
 * when the budget is exceeded; Lettore plays back the file rows first, then those in memory. A
 * rewritten delivery goes through ScrittoreTesto, whose outcome is known only once Chiudi has
 * answered. Registra ties the finished file to its delivery, FileDaLeggere looks it up, and the
 * list's destructor deletes what is still registered.
 */
#include "import/prepare/Preelaborazione.h"

#include "platform/WriteProbe.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/main_prg_Log.h"

#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>

namespace importazione {

namespace {

// Text gathers up to 1 MiB (1 << 20 = 1,048,576 bytes) before it is written, so that a short line
// does not cost a write of its own.
constexpr qsizetype dimensioneBlocco = 1 << 20;

QElapsedTimer &orologio()
{
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

} // namespace

// appaltoId is a position in the table. On false, contratto keeps the values it had.
bool ContrattoConsegna::DaTabella(int appaltoId, ContrattoConsegna &contratto)
{
    if (appaltoId < 0 || appaltoId >= int(Fuzioni::TabellaAppalti.size()))
        return false;
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[std::size_t(appaltoId)];
    contratto.ente_nome = a.ente_nome;
    contratto.ente_id = a.ente_id;
    contratto.appalto_id = a.appalto_id;
    contratto.righe_intestazione = a.appalto_righe_di_intestazione;
    contratto.fornitura_id = a.fornitura_id;
    contratto.fornitura_tipo = a.fornitura_tipo;
    contratto.file_tipo = a.file_tipo;
    contratto.righe_multiple = a.file_con_record_a_righe_multiple;
    return true;
}

// ---- progress ----------------------------------------------------------------------------------

bool ProgressoRidotto::dovuto()
{
    const qint64 ora = orologio().elapsed();
    // A negative ultimo_ means that nothing was reported yet, so the first call is due at once.
    // After a report at 1000 ms, a call at 1099 is refused and one at 1100 passes. A forced report
    // skips this method and leaves ultimo_ unchanged.
    if (ultimo_ >= 0 && ora - ultimo_ < 100)
        return false;
    ultimo_ = ora;
    return true;
}

// ---- line store --------------------------------------------------------------------------------

class DepositoRighe::LettoreStore : public RecordSource {
public:
    // Opens the temporary file by name with a handle of its own, so reading starts at the first
    // row without moving the store's write position. The store is held by reference and must
    // outlive the reader.
    explicit LettoreStore(const DepositoRighe &s) : store_(s)
    {
        if (s.file_) {
            file_.setFileName(s.file_->fileName());
            if (file_.open(QIODevice::ReadOnly))
                flusso_.setDevice(&file_);
        }
    }
    bool Prossima(QString &riga) override
    {
        // The file part ends by the store's row count, not by end of file; the rows still in
        // memory are newer and follow it.
        if (letteSuFile_ < store_.righeSuFile_) {
            if (!file_.isOpen())
                return false;
            QByteArray byte;
            flusso_ >> byte;
            if (flusso_.status() != QDataStream::Ok)
                return false;
            riga = QString::fromUtf8(byte);
            ++letteSuFile_;
            return true;
        }
        if (indice_ >= store_.memoria_.size())
            return false;
        riga = store_.memoria_.at(indice_++);
        return true;
    }

private:
    const DepositoRighe &store_;
    QFile file_;
    QDataStream flusso_;
    qint64 letteSuFile_ = 0;
    qsizetype indice_ = 0;
};

DepositoRighe::DepositoRighe(qsizetype caratteriInMemoria) : limite_(caratteriInMemoria) {}

DepositoRighe::~DepositoRighe() = default;

void DepositoRighe::Svuota()
{
    memoria_.clear();
    caratteri_ = 0;
    righe_ = 0;
    righeSuFile_ = 0;
    // Destroying the QTemporaryFile also deletes it from disk; the next spill creates a new one.
    file_.reset();
}

bool DepositoRighe::Aggiungi(const QString &riga)
{
    const qsizetype tab = riga.indexOf(QLatin1Char('\t'));
    const QString cella = tab < 0 ? riga : riga.left(tab);
    // The spill comes before the new row is added. With a limit of 10 and 8 characters held, a
    // cell of 5 would make 13, so the 8 go to the file and the cell becomes the only row in
    // memory. When memory is empty there is nothing to spill, and a cell longer than the limit is
    // kept there whole.
    if (caratteri_ + cella.size() > limite_ && !memoria_.isEmpty() && !versaSuFile())
        return false;
    memoria_.append(cella);
    caratteri_ += cella.size();
    ++righe_;
    return true;
}

// Moves the rows held in memory to the end of the temporary file (the file rows come first).
bool DepositoRighe::versaSuFile()
{
    if (!file_) {
        file_ = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/zux4_righe_XXXXXX");
        if (!file_->open()) {
            main_prg::ScriviLog("### Errore righe assemblate: file temporaneo non creato [ " + file_->errorString() +
                                " ]");
            file_.reset();
            return false;
        }
    }
    QDataStream out(file_.get());
    // A QByteArray is streamed with its length in front, which is how Prossima finds the end of a
    // row without a separator.
    for (const QString &r : std::as_const(memoria_))
        out << r.toUtf8();
    // The flush is needed because a reader uses another handle and would not see rows still in
    // this one's buffer.
    if (out.status() != QDataStream::Ok || !file_->flush()) {
        main_prg::ScriviLog("### Errore righe assemblate: scrittura del file temporaneo [ " + file_->errorString() +
                            " ]");
        return false;
    }
    righeSuFile_ += memoria_.size();
    memoria_.clear();
    caratteri_ = 0;
    return true;
}

std::unique_ptr<RecordSource> DepositoRighe::Lettore() const
{
    return std::make_unique<LettoreStore>(*this);
}

QStringList DepositoRighe::TutteLeRighe() const
{
    QStringList tutte;
    auto l = Lettore();
    QString r;
    while (l->Prossima(r))
        tutte.append(r);
    return tutte;
}

// ---- text files --------------------------------------------------------------------------------

bool ScrittoreTesto::Apri(const QString &percorso)
{
    file_.close();
    file_.setFileName(percorso);
    buffer_.clear();
    errore_ = false;
    encoder_ = QStringEncoder("windows-1252");
    // The encoder is tested first, so that an existing file is not truncated when the code page is
    // unavailable.
    return encoder_.isValid() && file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// True may mean only that the line was buffered; the last block is written by Chiudi. After a
// failed write further lines are refused, until Apri clears the error.
bool ScrittoreTesto::Scrivi(const QString &riga)
{
    if (errore_)
        return false;
    buffer_ += encoder_.encode(riga);
    buffer_ += "\r\n";
    if (buffer_.size() >= dimensioneBlocco) {
        errore_ = platform::writeprobe::write(file_, buffer_) != buffer_.size();
        buffer_.clear();
    }
    return !errore_;
}

bool ScrittoreTesto::Chiudi()
{
    if (!file_.isOpen())
        return !errore_;
    if (!errore_ && !buffer_.isEmpty())
        errore_ = platform::writeprobe::write(file_, buffer_) != buffer_.size();
    buffer_.clear();
    // flush stands on the left so that it runs even after an earlier error.
    errore_ = !file_.flush() || errore_;
    file_.close();
    return !errore_;
}

// ---- names -------------------------------------------------------------------------------------

QString TimbroOra()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_"));
}

// Returns the name without the folder. If STAMP_a.txt is taken, the next try is STAMP_1_a.txt,
// with the stamp read afresh on each turn. The name is only checked, not reserved: the caller has
// to create the file.
QString NomeTimbrato(const QString &cartella, const QString &nome, bool casuale)
{
    const QString base = ConBarra(cartella);
    for (int n = 0;; ++n) {
        QString candidato = TimbroOra();
        if (casuale)
            candidato += QString::number(QRandomGenerator::global()->bounded(100000)) + '_';
        else if (n > 0)
            candidato += QString::number(n) + '_';
        candidato += nome;
        if (!QFileInfo::exists(base + candidato))
            return candidato;
    }
}

QString ConBarra(const QString &cartella)
{
    // An empty folder stays empty, since a lone "/" would turn a relative name into one at the
    // root.
    if (cartella.isEmpty() || cartella.endsWith('/') || cartella.endsWith('\\'))
        return cartella;
    return cartella + '/';
}

QString TrovaFile(const QString &cartella, const QString &nome)
{
    const QString base = ConBarra(cartella);
    if (QFileInfo(base + nome).isFile())
        return base + nome;
    const QDir dir(base.isEmpty() ? QStringLiteral(".") : base);
    // entryList treats the name as a wildcard pattern, so the comparison below accepts only an
    // entry that equals it apart from letter case.
    const QStringList trovati = dir.entryList({nome}, QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString &f : trovati)
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return base + f;
    return base + nome;
}

// ---- prepared files ----------------------------------------------------------------------------

ConsegnePreparate::~ConsegnePreparate()
{
    RimuoviTutti();
}

void ConsegnePreparate::Scarta(const QString &preparato)
{
    QFile::remove(preparato);
    const QFileInfo f(preparato);
    // The folder name is checked so that no other folder is removed; rmdir itself fails on a
    // folder that still holds files.
    if (f.dir().dirName() == NomeCartellaLavoro())
        QDir().rmdir(f.absolutePath());
}

QString ConsegnePreparate::CartellaLavoro(const QString &cartellaConsegna)
{
    const QString percorso = ConBarra(cartellaConsegna) + NomeCartellaLavoro();
    if (!QDir().mkpath(percorso)) {
        main_prg::ScriviLog("### Errore cartella di lavoro non creata [ " + percorso + " ]");
        return {};
    }
    return percorso + '/';
}

QString ConsegnePreparate::chiave(const QString &percorso)
{
    // Makes relative and absolute spellings of a path meet in one key. Letter case still counts.
    return QFileInfo(percorso).absoluteFilePath();
}

void ConsegnePreparate::Registra(const QString &consegna, const QString &preparato)
{
    const QString k = chiave(consegna);
    for (qsizetype i = 0; i < elenco_.size(); ++i) {
        if (elenco_[i].first == k) {
            // Registering the same prepared file again must not delete it, so only a different
            // earlier file is discarded. The entry is then removed and appended anew, which keeps
            // one entry per delivery and puts the latest preparation last.
            if (chiave(elenco_[i].second) != chiave(preparato))
                ConsegnePreparate::Scarta(elenco_[i].second);
            elenco_.removeAt(i);
            break;
        }
    }
    elenco_.append({k, preparato});
}

QString ConsegnePreparate::FileDaLeggere(const QString &consegna) const
{
    const QString k = chiave(consegna);
    for (const auto &p : elenco_)
        if (p.first == k)
            return p.second;
    return consegna;
}

bool ConsegnePreparate::Preparata(const QString &consegna) const
{
    const QString k = chiave(consegna);
    for (const auto &p : elenco_)
        if (p.first == k)
            return true;
    return false;
}

bool ConsegnePreparate::Segna(const QString &chiaveSegno)
{
    // True only the first time a key is marked; the marks last until RimuoviTutti, and Rimuovi
    // leaves them alone.
    if (segnati_.contains(chiaveSegno))
        return false;
    segnati_.insert(chiaveSegno, 1);
    return true;
}

void ConsegnePreparate::Rimuovi(const QString &consegna)
{
    const QString k = chiave(consegna);
    for (qsizetype i = 0; i < elenco_.size(); ++i) {
        if (elenco_[i].first == k) {
            ConsegnePreparate::Scarta(elenco_[i].second);
            elenco_.removeAt(i);
            return;
        }
    }
}

void ConsegnePreparate::RimuoviTutti()
{
    for (const auto &p : std::as_const(elenco_))
        ConsegnePreparate::Scarta(p.second);
    elenco_.clear();
    segnati_.clear();
}

} // namespace importazione
