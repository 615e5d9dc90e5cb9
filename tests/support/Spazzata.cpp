#include "support/Spazzata.h"

#include "startup/main_prg_Corsa.h"

#include "platform/Zip.h"
#include "startup/Installazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "support/ProgramDb.h"
#include "support/SpazzataCucitura.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QThread>
#include <gtest/gtest.h>
#include <iostream>
#include <optional>

namespace zt::spazzata {

namespace {

QString cartellaSpazzata()
{
    const QString d = qEnvironmentVariable("ZUX_SPAZZATA_DIR");
    return d.isEmpty() ? QDir::tempPath() + "/zux_spazzata" : d;
}

// The sweep's share of this entry: "i/S" (from 0), all of it when unset.
std::pair<int, int> fetta()
{
    const QStringList p = qEnvironmentVariable("ZUX_SPAZZATA_FETTA").split('/');
    const int n = p.value(1).toInt();
    if (p.size() != 2 || n < 1)
        return {0, 1};
    return {qBound(0, p.value(0).toInt(), n - 1), n};
}

// A blank in the folder's name, as in an office's "Documenti condivisi".
const QString SottoCartella = QStringLiteral("Zux 4 dati");
// The program's settings files, under the run's folder: what a run leaves there is judged with the rest.
const QString CartellaImpostazioni = QStringLiteral(".config");
// Not a setting: the work orders whose counts are to be recounted at the next start, which a run that
// says so leaves there (its own journal, as an import keeps its own).
const QString ConteggiDaRifare = QStringLiteral("conteggi/in_sospeso");

bool copiaCartella(const QString &da, const QString &a)
{
    if (!QDir(a).removeRecursively() || !QDir().mkpath(a))
        return false;
    for (QDirIterator it(da, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QFileInfo f(it.next());
        const QString dove = a + '/' + QDir(da).relativeFilePath(f.filePath());
        if (f.isDir() ? !QDir().mkpath(dove) : !QFile::copy(f.filePath(), dove))
            return false;
    }
    return true;
}

QString forma(QString testo)
{
    static const QRegularExpression cifre("\\d+");
    return testo.replace(cifre, "#");
}

// Today's date with a time of day after it, in the forms the program writes: a value that holds it
// changes from run to run.
bool haOraDiOggi(const QString &testo)
{
    static const QString oggi = QDate::currentDate().toString("yyyy-MM-dd");
    static const QRegularExpression re = [] {
        const QDate d = QDate::currentDate();
        QStringList date;
        for (const char *f : {"yyyy-MM-dd", "dd/MM/yyyy", "yyyyMMdd", "dd-MM-yyyy", "ddMMyyyy", "yyyy/MM/dd"})
            date << QRegularExpression::escape(d.toString(QString::fromLatin1(f)));
        return QRegularExpression("(" + date.join('|') + ")[ T_-]?\\d{2}[:.]?\\d{2}");
    }();
    return testo.contains(re);
}

const QChar Separatore(0x1f);

// The runs whose failures over work that stands whole are still judged as before, without asking
// their boxes to tell that it stands: each such failure is listed by the summary, to be mended.
const QStringList CorseColVecchioGiudizio = {};

// A statement without what changes from run to run: its texts (a workstation's own ids, the names of
// temporary files) and numbers.
QString formaIstruzione(QString testo)
{
    static const QRegularExpression testi("'(?:[^'\\\\]|\\\\.|'')*'");
    // The temporary names of a file being written ("x.csv.123_9fbb93f.partial"; the random part has no
    // leading zeros, so it may be short).
    static const QRegularExpression temporanei("_[0-9a-f]+\\.partial");
    // A scratch table's name: its date and time and a random part in hex ("terminali_20240315_093012_5af25").
    static const QRegularExpression appoggi("(_\\d{8}_\\d{6})_[0-9a-f]+\\b");
    return forma(testo.replace(testi, "'?'").replace(temporanei, "_<h>.partial").replace(appoggi, "\\1_<h>"));
}

// ---- what varies between two clean runs -----------------------------------------------------------

struct Maschere {
    QHash<QString, QSet<int>> colonne; // "db.table" -> the columns whose values vary
    QSet<QString> messaggi;            // shapes of messages that vary (digits as "#")
    QSet<QString> nomi;                // shapes of file names that vary
    QSet<QString> contenuti;           // shapes of files whose bytes vary
    QStringList nonRipetibile;         // what two clean runs left differently beyond that
};

QString mascheraRiga(const QString &riga, const QSet<int> &colonne)
{
    if (colonne.isEmpty())
        return riga;
    QStringList v = riga.split(Separatore);
    for (int c : colonne)
        if (c < v.size() && v[c] != u"\\N")
            v[c] = QStringLiteral("~");
    return v.join(Separatore);
}

// The rows of a table as a run left it: its own when it changed, the model's when not. A table
// without rows is the same as none: the tables the program makes on first use stay empty.
Righe righeDi(const Contenuto &c, Coppia &coppia, const QString &tabella)
{
    const auto i = c.cambiate.constFind(tabella);
    const Righe r = i != c.cambiate.cend() ? *i : coppia.righeModello(tabella);
    return r.size() <= 1 ? Righe{} : r;
}

// Not compared: the rows of the shared claims and locks say who holds what and until when, not what a
// run did (a claim left behind ends with its lease); the log of the users' actions says what they did,
// failures included.
const QStringList TabelleDiCoordinamento = {"prese_condivise", "blocchi_condivisi", "utilizzatori_logs"};

QStringList tabelleDi(const Contenuto &a, const Contenuto &b)
{
    QStringList t = a.cambiate.keys() + b.cambiate.keys();
    for (const QString &c : TabelleDiCoordinamento)
        t.removeAll(c);
    t.removeDuplicates();
    t.sort();
    return t;
}

void confrontaContenuti(const QString &db, const Contenuto &a, const Contenuto &b, Coppia &coppia, Maschere &m)
{
    for (const QString &t : tabelleDi(a, b)) {
        const Righe ra = righeDi(a, coppia, t), rb = righeDi(b, coppia, t);
        if (ra.size() != rb.size()) {
            m.nonRipetibile << db + '.' + t + ": " + QString::number(qMax(0, int(ra.size()) - 1)) + " righe contro " +
                                   QString::number(qMax(0, int(rb.size()) - 1));
            continue;
        }
        QSet<int> &c = m.colonne[db + '.' + t];
        for (int r = 1; r < ra.size(); ++r) {
            const QStringList va = ra[r].split(Separatore), vb = rb[r].split(Separatore);
            for (int i = 0; i < va.size(); ++i)
                if (va[i] != vb.value(i) || haOraDiOggi(va[i]))
                    c.insert(i);
        }
    }
}

Maschere maschere(const Stato &a, const Stato &b, Coppia &main, Coppia &sede, Coppia &presenze, Coppia &fotoletture)
{
    Maschere m;
    confrontaContenuti("main", a.main, b.main, main, m);
    confrontaContenuti("sede", a.sede, b.sede, sede, m);
    confrontaContenuti("presenze", a.presenze, b.presenze, presenze, m);
    confrontaContenuti("fotoletture", a.fotoletture, b.fotoletture, fotoletture, m);
    if (a.messaggi.size() != b.messaggi.size())
        m.nonRipetibile << "messaggi:\n  " + a.messaggi.join("\n  ") + "\ncontro\n  " + b.messaggi.join("\n  ");
    for (int i = 0; i < qMin(a.messaggi.size(), b.messaggi.size()); ++i)
        if (a.messaggi[i] != b.messaggi[i] || haOraDiOggi(a.messaggi[i]))
            m.messaggi << forma(a.messaggi[i]);
    QMap<QString, QString> fa, fb;
    for (auto i = a.file.cbegin(); i != a.file.cend(); ++i)
        if (!b.file.contains(i.key()) || haOraDiOggi(i.key()))
            m.nomi << forma(i.key());
    for (auto i = a.file.cbegin(); i != a.file.cend(); ++i) {
        const QString k = m.nomi.contains(forma(i.key())) ? forma(i.key()) : i.key();
        fa.insert(k, *i);
    }
    for (auto i = b.file.cbegin(); i != b.file.cend(); ++i) {
        const QString k = m.nomi.contains(forma(i.key())) ? forma(i.key()) : i.key();
        fb.insert(k, *i);
    }
    if (fa.keys() != fb.keys())
        m.nonRipetibile << "file: " + QStringList(fa.keys()).join(", ") + " contro " +
                               QStringList(fb.keys()).join(", ");
    for (auto i = fa.cbegin(); i != fa.cend(); ++i)
        if (fb.value(i.key()) != *i)
            m.contenuti << i.key();
    return m;
}

// ---- comparing two states -------------------------------------------------------------------------

// The differences of two states' tables, one line each ("" when none).
QStringList differenzeContenuti(const QString &db, const Contenuto &a, const Contenuto &b, Coppia &coppia,
                                const Maschere &m)
{
    QStringList out;
    for (const QString &t : tabelleDi(a, b)) {
        const QSet<int> c = m.colonne.value(db + '.' + t);
        const Righe ra = righeDi(a, coppia, t), rb = righeDi(b, coppia, t);
        bool uguali = ra.size() == rb.size();
        int prima = -1;
        for (int r = 0; r < qMin(ra.size(), rb.size()); ++r)
            if (mascheraRiga(ra[r], c) != mascheraRiga(rb[r], c)) {
                uguali = false;
                prima = r;
                break;
            }
        if (uguali)
            continue;
        QString riga = db + '.' + t + ": " + QString::number(qMax(0, int(ra.size()) - 1)) + " righe, attese " +
                       QString::number(qMax(0, int(rb.size()) - 1));
        if (prima > 0) {
            const QStringList nomi = ra.value(0).split(Separatore), va = ra[prima].split(Separatore),
                              vb = rb[prima].split(Separatore);
            for (int i = 0; i < va.size(); ++i)
                if (va[i] != vb.value(i) && !c.contains(i))
                    riga += "; riga " + QString::number(prima) + " " + nomi.value(i) + "='" + va[i].left(60) +
                            "' invece di '" + vb.value(i).left(60) + "'";
        }
        out << riga;
    }
    return out;
}

QMap<QString, QString> fileMascherati(const QMap<QString, QString> &f, const Maschere &m)
{
    QMap<QString, QString> out;
    for (auto i = f.cbegin(); i != f.cend(); ++i) {
        const QString k = m.nomi.contains(forma(i.key())) ? forma(i.key()) : i.key();
        out.insert(k, m.contenuti.contains(k) ? QStringLiteral("~") : *i);
    }
    return out;
}

QStringList differenzeFile(const QMap<QString, QString> &a, const QMap<QString, QString> &b, const Maschere &m)
{
    const QMap<QString, QString> fa = fileMascherati(a, m), fb = fileMascherati(b, m);
    QStringList out;
    for (auto i = fa.cbegin(); i != fa.cend(); ++i)
        if (!fb.contains(i.key()))
            out << "file in più: " + i.key();
        else if (fb.value(i.key()) != *i)
            out << "file diverso: " + i.key();
    for (auto i = fb.cbegin(); i != fb.cend(); ++i)
        if (!fa.contains(i.key()))
            out << "file mancante: " + i.key();
    return out;
}

bool messaggiUguali(const QStringList &a, const QStringList &b, const Maschere &m)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && !(forma(a[i]) == forma(b[i]) && m.messaggi.contains(forma(a[i]))))
            return false;
    return true;
}

// "Message|#|title|text": a failure shown to the operator.
// "Message|#|title|text": a failure shown to the operator; the box of a user-action log line that
// could not be written is one too, whatever its type.
bool guasto(const QString &m)
{
    return m.startsWith(u"Message|#|") || m.startsWith(u"Message|!|") ||
           (m.startsWith(u"Message|") && m.endsWith(u"|Attenzione! errore nella scrittura del log"));
}

// A note beside work that is whole: what a refresh after the work could not show again (the run's
// closing says it), or the log line not written.
bool nota(const QString &m)
{
    return m.contains(u"non va ripetuto") || m.endsWith(u"|Attenzione! errore nella scrittura del log");
}

// The words the program's closings claim work done with: "con successo", "Fatto", "Ok", "FINITO" over a
// list of done work (even with the rows it left out), "Processo concluso" and the like, in any box of the
// run; "terminata", "completata", "correttamente" in its closing (a step's own box says them of that
// step alone), unless it denies something ("non è stata completata").
bool successo(const QString &m, bool chiusura)
{
    static const QRegularExpression re("con successo|^fatto\\b|^ok\\b|\\bfinit[oa]\\b|"
                                       "^(processo|procedura|importazione|query) (conclus|completat)[oa]\\b",
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fine("\\b(conclus|completat|terminat)[oa]\\b|\\bcorrettamente\\b",
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression non("\\bnon\\b", QRegularExpression::CaseInsensitiveOption);
    if (!m.startsWith(u"Message|") || guasto(m) || m.startsWith(u"Message|?|"))
        return false;
    const QStringList p = m.split('|');
    const QString titolo = p.value(2), testo = p.mid(3).join('|');
    if (titolo.contains(re) || testo.contains(re))
        return true;
    return chiusura && (titolo.contains(fine) || testo.contains(fine)) && !titolo.contains(non) && !testo.contains(non);
}

// ---- the runs of one slice --------------------------------------------------------------------------

struct Giro {
    Stato stato;
    QList<cucitura::Istruzione> istruzioni; // the statements (or file writes) sent, in order
    cucitura::Scatto scatto;                // what became of the failure asked for
};

enum class Esito { Detto, DettoConErrori, Innocuo, InnocuoConAvviso, Ne };

// The last message of a run (its closing).
QString ultimoMessaggio(const QStringList &messaggi)
{
    for (auto i = messaggi.crbegin(); i != messaggi.crend(); ++i)
        if (i->startsWith(u"Message|"))
            return *i;
    return {};
}

// What a clean run's closing says of its work: its words without the claim (the head that a failed
// run's closing made from its mark keeps, ChiusuraDellaCorsa), and its account of what it did, the
// first paragraph after the claim (": 3 letture nella lavorazione 1", "File scritti: ...").
struct ParoleDelLavoro {
    QString testo, resoconto;
};

ParoleDelLavoro paroleDelLavoro(const QStringList &messaggi)
{
    static const QString claim = QStringLiteral(" con successo");
    static const QRegularExpression qualcosa("\\w", QRegularExpression::UseUnicodePropertiesOption);
    const QString m = ultimoMessaggio(messaggi);
    if (m.isEmpty() || guasto(m))
        return {};
    const QString testo = m.split('|').mid(3).join('|');
    ParoleDelLavoro p{QString(testo).replace(claim, QString()), {}};
    if (const qsizetype i = testo.indexOf(claim); i >= 0) {
        QString resto = testo.mid(i + claim.size());
        while (resto.startsWith(u"\r\n"))
            resto.remove(0, 2);
        p.resoconto = resto.left(resto.indexOf(u"\r\n\r\n"));
        if (!p.resoconto.contains(qualcosa))
            p.resoconto.clear();
    }
    return p;
}

// A box that tells the operator the work stands, in the program's words for it: the words said after
// the work ("non va ripetuto", "non va salvata di nuovo"), a log line not written beside the work, the
// half that stands as an action names it ("La griglia Quattro è stata salvata"), or the run's closing
// with what the clean run's closing says of its work. Nothing else does.
bool diceIlLavoroFatto(const QString &m, const ParoleDelLavoro &p)
{
    static const QRegularExpression dopo("\\bnon va (?:ripetut[oaie]|\\w+ di nuovo)\\b",
                                         QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression resta(
        "^(?:(?!\\bnon\\b)[^.!?:;\\r\\n])*\\b(?:è|sono) stat[oaie] (?:salvat|aggiunt|eliminat|cancellat|modificat|"
        "inserit|registrat|scritt)[oaie]\\b",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (nota(m))
        return true;
    const QString testo = m.split('|').mid(3).join('|');
    return testo.contains(dopo) || testo.contains(resta) ||
           (!p.testo.isEmpty() && testo.startsWith(p.testo + QStringLiteral("\r\n\r\n"))) ||
           (!p.resoconto.isEmpty() && testo.contains(p.resoconto));
}

} // namespace

class Spazzino {
public:
    Spazzino(Corsa &c, Ambiente &a) : corsa_(c), a_(a) {}
    Esame esamina();

private:
    Giro giro(cucitura::Tipo tipo, int k, int parti = 0);
    QMap<QString, QString> soloConsegnati(QMap<QString, QString> f) const;
    QStringList differenzeRighe(const Stato &g, const Stato &s);
    bool partiFatte(const Giro &g, const QMap<QString, QString> &consegnati);
    Esito classifica(const Giro &g, QString &perche);
    Esito giudica(const Giro &g, QString &perche, QString &taciuto);
    QList<int> campione(int n) const;
    void prova(cucitura::Tipo tipo, const QList<cucitura::Istruzione> &pulite, Figure &c);

    Corsa &corsa_;
    Ambiente &a_;
    Giro pulito_;
    QList<Stato> partiFatte_; // [n - 1]: the state of the clean run of the first n parts alone
    Maschere maschere_;
    ParoleDelLavoro paroleDelLavoro_; // what the clean run's closing says of its work
    QStringList ne_, vecchioGiudizio_;
};

Giro Spazzino::giro(cucitura::Tipo tipo, int k, int parti)
{
    Giro g;
    if (!a_.ripristina()) {
        ADD_FAILURE() << corsa_.nome().toStdString() << ": inizio non ripristinato: " << a_.errore_.toStdString();
        return g;
    }
    a_.apriProgramma();
    a_.porta.clear();
    a_.porta.forget();
    corsa_.riprendi(a_);
    a_.porta.clear();
    cucitura::Avvia(tipo, k);
    if (parti > 0)
        corsa_.eseguiParti(a_, parti);
    else
        corsa_.esegui(a_);
    // What the event loop shows once the window's action returned.
    main_prg::DiErroreInSospeso();
    g.istruzioni = cucitura::Ferma(tipo, &g.scatto);
    g.stato = a_.stato(corsa_.finestra());
    a_.porta.forget();
    MySql::ChiudiConnessioni();
    return g;
}

QList<int> Spazzino::campione(int n) const
{
    QList<int> k;
    const int quanti = corsa_.campione();
    if (n <= quanti) {
        for (int i = 1; i <= n; ++i)
            k << i;
        return k;
    }
    for (int i = 0; i < quanti; ++i)
        k << 1 + int((qint64(i) * (n - 1)) / (quanti - 1));
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
}

namespace {

// A box asking to do the last operation again.
bool chiedeDiRipetere(const QStringList &guasti)
{
    return std::any_of(guasti.cbegin(), guasti.cend(),
                       [](const QString &m) { return m.contains(u"Prego ripetere", Qt::CaseInsensitive); });
}

// A box saying that a change of the data was not made: "non è stato aggiunto", "Utilizzatore non
// eliminato", "Eliminazione della griglia Due non riuscita", "Impossibile salvare il compenso",
// "Errore nel salvare la griglia". A step of files (a copy, a folder) is not the change; a note of
// what was not refreshed says the work stands.
bool negaIlLavoro(const QString &m)
{
    static const QString cambi = QStringLiteral("(?:salvat|aggiunt|eliminat|cancellat|modificat|inserit|registrat|"
                                                "spedit|inviat|importat|esportat)[oaie]\\b");
    static const QRegularExpression re(
        "\\bnon (?:(?:è|e'|sono) stat[oaie] )?" + cambi +
            "|\\b(?:salvataggio|eliminazione|cancellazione|inserimento|aggiunta|modifica|registrazione|spedizione|"
            "invio|importazione|esportazione)\\b[^.!?:;\\r\\n]*\\bnon riuscit[oaie]\\b"
            "|\\b(?:impossibile|errore)\\s+(?:(?:nel|nello|nella|ne|di)\\s+)?(?:salva|aggiung|elimin|cancell|modific|"
            "inser|registr)",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return !nota(m) && m.split('|').mid(2).join(' ').contains(re);
}

std::optional<QString> valoreDi(const QMap<QString, QString> &f, const QString &k)
{
    const auto i = f.constFind(k);
    return i == f.cend() ? std::nullopt : std::optional<QString>(*i);
}

// What reaches a client, file by file: each as at the start (absent where it was) or as the clean
// run left it.
bool fileUnoPerUno(const QMap<QString, QString> &f, const QMap<QString, QString> &inizio,
                   const QMap<QString, QString> &pulito, const Maschere &m)
{
    const QMap<QString, QString> fa = fileMascherati(f, m), fi = fileMascherati(inizio, m),
                                 fp = fileMascherati(pulito, m);
    QStringList nomi = fa.keys() + fi.keys() + fp.keys();
    nomi.removeDuplicates();
    return std::all_of(nomi.cbegin(), nomi.cend(), [&](const QString &k) {
        return valoreDi(fa, k) == valoreDi(fi, k) || valoreDi(fa, k) == valoreDi(fp, k);
    });
}

// The files a run left shipped (as the clean run left them, not as at the start) beside others it did
// not ship, whose names its closing does not give: the operator must learn what stands to deliver.
QStringList consegnatiTaciuti(const QMap<QString, QString> &f, const QMap<QString, QString> &inizio,
                              const QMap<QString, QString> &pulito, const Maschere &m, const QString &chiusura)
{
    if (differenzeFile(f, inizio, m).isEmpty() || differenzeFile(f, pulito, m).isEmpty())
        return {};
    const QMap<QString, QString> fi = fileMascherati(inizio, m), fp = fileMascherati(pulito, m);
    QStringList out;
    for (auto i = f.cbegin(); i != f.cend(); ++i) {
        const QString k = m.nomi.contains(forma(i.key())) ? forma(i.key()) : i.key();
        const QString v = m.contenuti.contains(k) ? QStringLiteral("~") : *i;
        const QString nome = QFileInfo(i.key()).fileName();
        // A setting reaches no client: the rows and files beside it tell the run.
        if (i.key().startsWith(CartellaImpostazioni + '/'))
            continue;
        if (valoreDi(fp, k) == v && valoreDi(fi, k) != v && !chiusura.contains(nome))
            out << i.key();
    }
    return out;
}

// Each row of each table that differs as at the start or as the clean run left it (by its values,
// the varying columns masked), and no fewer or more rows than the two have.
bool righeUnaPerUna(const Contenuto &c, const Contenuto &pulito, Coppia &coppia, const Maschere &m, const QString &db)
{
    for (const QString &t : tabelleDi(c, pulito)) {
        const QSet<int> col = m.colonne.value(db + '.' + t);
        const Righe inizio = righeDi({}, coppia, t), fine = righeDi(pulito, coppia, t), r = righeDi(c, coppia, t);
        if (r.size() < qMin(inizio.size(), fine.size()) || r.size() > qMax(inizio.size(), fine.size()))
            return false;
        QSet<QString> ammesse;
        for (const Righe &ra : {inizio, fine})
            for (const QString &riga : ra)
                ammesse.insert(mascheraRiga(riga, col));
        for (int i = 1; i < r.size(); ++i)
            if (!ammesse.contains(mascheraRiga(r[i], col)))
                return false;
    }
    return true;
}

} // namespace

// What reaches a client: not a result file withdrawn under the name that says so, nor what the run
// keeps for itself; and the program's settings, which the next run starts from.
QMap<QString, QString> Spazzino::soloConsegnati(QMap<QString, QString> f) const
{
    f.removeIf([this](const auto &i) {
        if (i.key().startsWith(CartellaImpostazioni + '/'))
            return false;
        return QFileInfo(i.key()).fileName().startsWith(u"ERRORE_IN_SPEDIZIONE_") || !corsa_.consegna(i.key());
    });
    return f;
}

// A run of parts stopped in a later one: its rows and what reaches a client as the clean run of its
// first parts alone left them (the closing names the files they delivered: `consegnatiTaciuti`).
// The rows of every database that differ in `g` from those of `s`.
QStringList Spazzino::differenzeRighe(const Stato &g, const Stato &s)
{
    return differenzeContenuti("main", g.main, s.main, a_.coppiaMain_, maschere_) +
           differenzeContenuti("sede", g.sede, s.sede, a_.coppiaSede_, maschere_) +
           differenzeContenuti("presenze", g.presenze, s.presenze, a_.coppiaPresenze_, maschere_) +
           differenzeContenuti("fotoletture", g.fotoletture, s.fotoletture, a_.coppiaFotoletture_, maschere_);
}

bool Spazzino::partiFatte(const Giro &g, const QMap<QString, QString> &consegnati)
{
    return std::any_of(partiFatte_.cbegin(), partiFatte_.cend(), [&](const Stato &s) {
        return differenzeFile(consegnati, soloConsegnati(s.file), maschere_).isEmpty() &&
               differenzeRighe(g.stato, s).isEmpty();
    });
}

// Over work that stands whole (its rows and what reaches a client as the clean run left them), the last
// error box tells it stands (`diceIlLavoroFatto`); a run still listed in CorseColVecchioGiudizio is
// judged without that, each such failure kept for the summary.
Esito Spazzino::classifica(const Giro &g, QString &perche)
{
    QString taciuto;
    const Esito e = giudica(g, perche, taciuto);
    if (e == Esito::Ne || taciuto.isEmpty())
        return e;
    if (CorseColVecchioGiudizio.contains(corsa_.nome())) {
        vecchioGiudizio_ << taciuto;
        return e;
    }
    perche = "lavoro fatto e non detto: " + taciuto;
    return Esito::Ne;
}

Esito Spazzino::giudica(const Giro &g, QString &perche, QString &taciuto)
{
    // A run's failure no run lived to see: nothing kept its closing from telling success, whatever
    // this one said; with the run's guard gone every failure ends here.
    if (g.scatto.avvenuto && corsa_.unaCorsa() && !g.scatto.inCorsa) {
        perche = "fallita fuori dalla corsa: nessun segno della corsa l'ha vista";
        return Esito::Ne;
    }
    Coppia &cm = a_.coppiaMain_, &cs = a_.coppiaSede_;
    const Stato &p = pulito_.stato;
    const QStringList comePulito = differenzeRighe(g.stato, p) + differenzeFile(g.stato.file, p.file, maschere_);
    const bool messaggiPuliti = messaggiUguali(g.stato.messaggi, p.messaggi, maschere_);
    if (comePulito.isEmpty() && messaggiPuliti)
        return Esito::Innocuo;
    const QMap<QString, QString> consegnati = soloConsegnati(g.stato.file);
    const QMap<QString, QString> inizio = soloConsegnati(a_.fileInizio_), consegnatiPuliti = soloConsegnati(p.file);
    const QStringList comeInizio = differenzeRighe(g.stato, {}) + differenzeFile(consegnati, inizio, maschere_);
    const bool fileComeInizio = differenzeFile(consegnati, inizio, maschere_).isEmpty();
    const bool fileComePulito = differenzeFile(consegnati, consegnatiPuliti, maschere_).isEmpty();
    const auto righeCome = [&](const Stato &s) { return differenzeRighe(g.stato, s).isEmpty(); };
    QStringList nuoviGuasti, successi;
    QStringList restanti = p.messaggi;
    for (const QString &m : g.stato.messaggi) {
        if (restanti.removeOne(m))
            continue;
        if (guasto(m))
            nuoviGuasti << m;
    }
    const QString ultimo = ultimoMessaggio(g.stato.messaggi);
    for (const QString &m : g.stato.messaggi)
        if (successo(m, m == ultimo))
            successi << m;
    // Work that stands (rows, or what reaches a client) and the change whole as the clean run left it.
    const bool fatto = !comeInizio.isEmpty();
    const bool tuttoFatto = fatto && fileComePulito && righeCome(p);
    // Over work that stands, a box asking to do it again has it done twice, whether or not a success
    // stands beside it; over the whole change, a box saying that it failed has it done again.
    const bool ripetere = fatto && chiedeDiRipetere(nuoviGuasti);
    const bool negato = tuttoFatto && std::any_of(nuoviGuasti.cbegin(), nuoviGuasti.cend(), negaIlLavoro);
    if (tuttoFatto && !nuoviGuasti.isEmpty() && !diceIlLavoroFatto(nuoviGuasti.last(), paroleDelLavoro_))
        taciuto = nuoviGuasti.last();
    const QString chiusura = ultimoMessaggio(g.stato.messaggi);
    // Each file apart: one that stands delivered beside others that do not is named by the closing.
    const QStringList taciuti = consegnatiTaciuti(consegnati, inizio, consegnatiPuliti, maschere_, chiusura);
    if (!nuoviGuasti.isEmpty() && !ripetere && !negato && taciuti.isEmpty()) {
        // Nothing done, and said.
        if (!fatto && successi.isEmpty())
            return Esito::Detto;
        // Stopped in a later part: the parts before it done, their files named as shipped.
        if (guasto(chiusura) && successi.isEmpty() && partiFatte(g, consegnati))
            return Esito::Detto;
        // All done, and a failure beside it said as it is: nothing claimed, or only a note of what was
        // not refreshed (a log line not written). Any other error box beside a success is a step that
        // failed under a success headline.
        if (comePulito.isEmpty() && successi.isEmpty())
            return Esito::Detto;
        if (comePulito.isEmpty() && std::all_of(nuoviGuasti.cbegin(), nuoviGuasti.cend(), nota))
            return Esito::InnocuoConAvviso;
        // Where the run may go on past a failed step, its closing warns of what was left and claims
        // nothing done. What reaches a client goes with its rows: all as at the start, all as the clean
        // run left them, or, where some files stand shipped and others not, each file as one of the two
        // and each row as one of the two, neither all as at the start nor all as the clean run left them.
        // Each file apart: some stand written as the clean run left them, the others as at the start,
        // and the closing names the written ones (`taciuti`).
        const bool unoPerUno =
            !fileComeInizio && !fileComePulito && fileUnoPerUno(consegnati, inizio, consegnatiPuliti, maschere_);
        const bool dati =
            !corsa_.fileConIDati() || (fileComeInizio && righeCome({})) || (fileComePulito && righeCome(p)) ||
            (unoPerUno && !righeCome({}) && !righeCome(p) &&
             righeUnaPerUna(g.stato.main, p.main, cm, maschere_, "main") &&
             righeUnaPerUna(g.stato.sede, p.sede, cs, maschere_, "sede") &&
             righeUnaPerUna(g.stato.presenze, p.presenze, a_.coppiaPresenze_, maschere_, "presenze") &&
             righeUnaPerUna(g.stato.fotoletture, p.fotoletture, a_.coppiaFotoletture_, maschere_, "fotoletture"));
        const bool file = fileComeInizio || fileComePulito || unoPerUno;
        if (corsa_.chiusuraConErrori() && guasto(chiusura) && successi.isEmpty() && file && dati)
            return Esito::DettoConErrori;
    }
    QStringList motivi;
    if (nuoviGuasti.isEmpty())
        motivi << "nessun errore mostrato";
    if (!successi.isEmpty())
        motivi << "successo detto: " + successi.join(" / ");
    if (ripetere)
        motivi << "chiede di ripetere il lavoro fatto";
    if (negato)
        motivi << "dice non fatto il lavoro fatto";
    if (!taciuti.isEmpty())
        motivi << "spediti e non detti: " + taciuti.join(", ");
    if (!taciuto.isEmpty())
        motivi << "lavoro fatto e non detto: " + taciuto;
    if (!comeInizio.isEmpty() && !comePulito.isEmpty())
        motivi << "lasciato a metà: " + comeInizio.join("; ") + " || rispetto al giro pulito: " + comePulito.join("; ");
    if (!messaggiPuliti)
        motivi << "messaggi: " + g.stato.messaggi.join(" / ");
    perche = motivi.join("\n    ");
    return Esito::Ne;
}

void Spazzino::prova(cucitura::Tipo tipo, const QList<cucitura::Istruzione> &pulite, Figure &c)
{
    const auto [mia, fette] = fetta();
    c.n = int(pulite.size());
    const QList<int> ks = campione(c.n);
    const QString genere = tipo == cucitura::Tipo::Istruzione ? "istruzione" : "scrittura";
    for (int i = 0; i < ks.size(); ++i) {
        if (i % fette != mia)
            continue;
        const int k = ks[i];
        const Giro g = giro(tipo, k);
        ++c.provati;
        const cucitura::Istruzione &s = pulite[k - 1];
        // The run up to the failure must be the clean run's, or the k-th is another statement.
        bool stessoInizio = g.istruzioni.size() >= k;
        for (int j = 0; stessoInizio && j < k - 1; ++j)
            stessoInizio = g.istruzioni[j].chiamante == pulite[j].chiamante &&
                           formaIstruzione(g.istruzioni[j].testo) == formaIstruzione(pulite[j].testo);
        if (!g.scatto.avvenuto || !stessoInizio) {
            ++c.ne;
            int j = 0;
            while (j < k - 1 && j < g.istruzioni.size() && g.istruzioni[j].chiamante == pulite[j].chiamante &&
                   formaIstruzione(g.istruzioni[j].testo) == formaIstruzione(pulite[j].testo))
                ++j;
            ne_ << QString("%1 %2 %3 non raggiunta (%4): dalla %5 la corsa ha preso un'altra strada: %6 [%7] invece "
                           "di %8 [%9]")
                       .arg(corsa_.nome(), genere)
                       .arg(k)
                       .arg(s.chiamante)
                       .arg(j + 1)
                       .arg(g.istruzioni.value(j).chiamante, g.istruzioni.value(j).testo.left(150),
                            pulite.value(j).chiamante, pulite.value(j).testo.left(150));
            continue;
        }
        QString perche;
        const qsizetype vecchi = vecchioGiudizio_.size();
        const Esito esito = classifica(g, perche);
        for (qsizetype v = vecchi; v < vecchioGiudizio_.size(); ++v)
            vecchioGiudizio_[v] = QString("%1 %2 %3 di %4 [%5]: %6")
                                      .arg(corsa_.nome(), genere)
                                      .arg(k)
                                      .arg(c.n)
                                      .arg(s.chiamante, vecchioGiudizio_[v]);
        switch (esito) {
        case Esito::Detto:
            ++c.detti;
            break;
        case Esito::DettoConErrori:
            ++c.dettiConErrori;
            break;
        case Esito::Innocuo:
            ++c.innocui;
            break;
        case Esito::InnocuoConAvviso:
            ++c.innocuiConAvviso;
            break;
        case Esito::Ne:
            ++c.ne;
            ne_ << QString("%1 %2 %3 di %4 [%5]: %6\n    %7")
                       .arg(corsa_.nome(), genere)
                       .arg(k)
                       .arg(c.n)
                       .arg(s.chiamante, s.testo.left(200), perche);
            break;
        }
    }
}

Esame Spazzino::esamina()
{
    Esame e;
    e.corsa = corsa_.nome();
    QElapsedTimer tempo;
    tempo.start();
    const auto fine = [&] {
        e.ms = tempo.elapsed();
        return e;
    };
    // A first run warms what the program keeps for its session (the tables it has seen) and makes the
    // tables it makes on first use: they join the start, so that every run after it starts alike.
    giro(cucitura::Tipo::Istruzione, 0);
    if (!a_.coppiaMain_.accogliNuove(a_.errore_) || !a_.coppiaSede_.accogliNuove(a_.errore_) ||
        !a_.coppiaPresenze_.accogliNuove(a_.errore_) || !a_.coppiaFotoletture_.accogliNuove(a_.errore_)) {
        e.problemi << "tabelle nuove non accolte: " + a_.errore_;
        return fine();
    }
    pulito_ = giro(cucitura::Tipo::Istruzione, 0);
    paroleDelLavoro_ = paroleDelLavoro(pulito_.stato.messaggi);
    corsa_.controllaPulito(a_);
    if (::testing::Test::HasFatalFailure()) {
        e.problemi << "il giro pulito non ha fatto quel che doveva";
        return fine();
    }
    const QList<cucitura::Istruzione> scritture = giro(cucitura::Tipo::Scrittura, 0).istruzioni;
    // Two clean runs apart tell the values that change by themselves (times, stamps; an archive's
    // times go by two seconds).
    QThread::msleep(2100);
    const Giro secondo = giro(cucitura::Tipo::Istruzione, 0);
    maschere_ = maschere(pulito_.stato, secondo.stato, a_.coppiaMain_, a_.coppiaSede_, a_.coppiaPresenze_,
                         a_.coppiaFotoletture_);
    if (!maschere_.nonRipetibile.isEmpty())
        e.problemi << "due giri puliti diversi: " + maschere_.nonRipetibile.join("; ");
    for (const QString &m : pulito_.stato.messaggi)
        if (guasto(m))
            e.problemi << "il giro pulito mostra un errore: " + m;
    // The clean runs of its first parts alone: where a run stopped in a later part may stand.
    for (int n = 1; n < corsa_.parti(); ++n) {
        partiFatte_ << giro(cucitura::Tipo::Istruzione, 0, n).stato;
        for (const QString &m : std::as_const(partiFatte_.last().messaggi))
            if (guasto(m))
                e.problemi << QString("il giro pulito delle prime %1 parti mostra un errore: ").arg(n) + m;
    }
    if (pulito_.istruzioni.isEmpty() && scritture.isEmpty())
        e.problemi << "nessuna istruzione e nessuna scrittura contate";
    if (!e.problemi.isEmpty())
        return fine();

    prova(cucitura::Tipo::Istruzione, pulito_.istruzioni, e.istruzioni);
    prova(cucitura::Tipo::Scrittura, scritture, e.scritture);

    // The same run once more at the end: nothing of the failed runs stayed in the program.
    QString perche;
    if (classifica(giro(cucitura::Tipo::Istruzione, 0), perche) != Esito::Innocuo)
        e.problemi << "l'ultimo giro pulito differisce dal primo: " + perche;
    e.ne = ne_;
    e.vecchioGiudizio = vecchioGiudizio_;
    return fine();
}

// ---- the run's databases and folders -------------------------------------------------------------

namespace {

QString radice(const QString &nome)
{
    QString r = nome.toLower();
    r.replace(QRegularExpression("[^a-z0-9_]"), "_");
    return "zt_sp_" + r.left(24) + '_' + QString::number(QCoreApplication::applicationPid()) + '_' +
           QString::number(QRandomGenerator::global()->bounded(100000));
}

// A file's bytes, or an archive's entries with theirs: an archive keeps its entries' times.
QString impronta(const QString &percorso)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    platform::ZipReader zip(percorso);
    if (percorso.endsWith(u".zip", Qt::CaseInsensitive) && zip.open()) {
        QStringList nomi;
        for (const platform::ZipEntry &e : zip.entries())
            nomi << e.name;
        nomi.sort();
        for (const QString &n : std::as_const(nomi)) {
            h.addData(n.toUtf8());
            h.addData(zip.read(n).value_or(QByteArray("<illeggibile>")));
        }
        return "zip " + QString::fromLatin1(h.result().toHex());
    }
    h.addData(readFile(percorso));
    return QString::fromLatin1(h.result().toHex());
}

// A settings file's values, but the journal of the counts to redo; empty when it holds nothing else.
QString improntaImpostazioni(const QString &percorso)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QSettings s(percorso, QSettings::IniFormat);
    bool valori = false;
    for (const QString &k : s.allKeys())
        if (k != ConteggiDaRifare) {
            h.addData((k + '=' + s.value(k).toString() + '\n').toUtf8());
            valori = true;
        }
    return valori ? "ini " + QString::fromLatin1(h.result().toHex()) : QString();
}

QMap<QString, QString> impronte(const QString &cartella)
{
    QMap<QString, QString> out;
    for (QDirIterator it(cartella, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString f = it.next(), nome = QDir(cartella).relativeFilePath(f);
        if (!nome.startsWith(CartellaImpostazioni + '/') || !nome.endsWith(u".ini")) {
            out.insert(nome, impronta(f));
        } else if (const QString i = improntaImpostazioni(f); !i.isEmpty()) {
            out.insert(nome, i);
        }
    }
    return out;
}

QString nomeRichiesta(ui::Kind k)
{
    switch (k) {
    case ui::Kind::Message:
        return "Message";
    case ui::Kind::Input:
        return "Input";
    case ui::Kind::Choice:
        return "Choice";
    case ui::Kind::MultiChoice:
        return "MultiChoice";
    case ui::Kind::Date:
        return "Date";
    case ui::Kind::OpenFile:
    case ui::Kind::SaveFile:
    case ui::Kind::Folder:
        return "File";
    case ui::Kind::Modal:
        return "Modal";
    case ui::Kind::Login:
        return "Login";
    case ui::Kind::CloseNotice:
    case ui::Kind::Busy:
        break;
    }
    return {};
}

} // namespace

Ambiente::Ambiente()
    : base_(radice(qEnvironmentVariable("ZUX_TEST_NAME", "spazzata"))),
      coppiaMain_(BaseMain, base_ + "_mm", base_ + "_main", base_ + "_m"),
      coppiaSede_(BaseSede, base_ + "_ms", base_ + "_site", base_ + "_s"),
      coppiaPresenze_(BasePresenze, base_ + "_mp", base_ + "_presenze", base_ + "_p"),
      coppiaFotoletture_(BaseFotoletture, base_ + "_mf", base_ + "_fotoletture", base_ + "_f")
{
    porta.tolerant = true;
    if (!TestServer::get().available) {
        errore_ = "il server di prova non è configurato (si usa scripts/test)";
        return;
    }
    databases_ = {base_ + "_mm", base_ + "_main",     base_ + "_ms", base_ + "_site",
                  base_ + "_mp", base_ + "_presenze", base_ + "_mf", base_ + "_fotoletture"};
    QString sql;
    for (const QString &d : std::as_const(databases_))
        sql += QString("DROP DATABASE IF EXISTS `%1`; CREATE DATABASE `%1` CHARACTER SET latin1;").arg(d);
    if (!runSqlScript({}, sql, &errore_))
        return;
    errore_.clear();
    main_prg::FileLog = log_.filePath("zux.log");
    configurazione_ = qgetenv("ZUX4_CONFIG_DIR");
    qputenv("ZUX4_CONFIG_DIR", (cartella() + '/' + CartellaImpostazioni).toUtf8());
}

bool Ambiente::inizia()
{
    MySql::ChiudiConnessioni();
    if (!coppiaMain_.inizia(errore_) || !coppiaSede_.inizia(errore_) || !coppiaPresenze_.inizia(errore_) ||
        !coppiaFotoletture_.inizia(errore_))
        return false;
    for (const QString &c : {cartella(), modello_.path() + '/' + SottoCartella})
        if (!QDir(c).removeRecursively() || !QDir().mkpath(c)) {
            errore_ = "cartella " + c + " non svuotata";
            return false;
        }
    apriProgramma();
    return true;
}

Ambiente::~Ambiente()
{
    MySql::ChiudiConnessioni();
    qputenv("ZUX4_CONFIG_DIR", configurazione_);
    if (qEnvironmentVariableIsSet("ZUX_SPAZZATA_TIENI"))
        return;
    QString sql;
    for (const QString &d : std::as_const(databases_))
        sql += QString("DROP DATABASE IF EXISTS `%1`;").arg(d);
    runSqlScript({}, sql);
}

QString Ambiente::cartella() const
{
    return lavoro_.path() + '/' + SottoCartella;
}

QString Ambiente::nomeMain() const
{
    return base_ + "_main";
}

QString Ambiente::nomeSede() const
{
    return base_ + "_site";
}

QString Ambiente::nomePresenze() const
{
    return base_ + "_presenze";
}

QString Ambiente::nomeFotoletture() const
{
    return base_ + "_fotoletture";
}

void Ambiente::exec(Database &db, const QString &sql)
{
    QString e;
    EXPECT_TRUE(db.esegui(sql, &e)) << e.toStdString();
}

QString Ambiente::scalar(Database &db, const QString &sql)
{
    return db.colonna(sql).value(0);
}

void Ambiente::apriProgramma()
{
    configuraAccountProgramma(nomeMain(), nomeSede());
    // Target 2 is opened by the action that needs it, as the program does.
    EXPECT_TRUE(main_prg::SalvaValoreInstallazione("presenze", "database", nomePresenze()));
    main_prg::IdUtilizzatore = 1;
    main_prg::NomeUtilizzatore = "TAVREK";
    MySql::ChiudiConnessioni();
    EXPECT_TRUE(MySql::Connetti(0));
    EXPECT_TRUE(MySql::Connetti(1));
}

bool Ambiente::fissaInizio()
{
    MySql::ChiudiConnessioni();
    if (!coppiaMain_.fissaModello(errore_) || !coppiaSede_.fissaModello(errore_) ||
        !coppiaPresenze_.fissaModello(errore_) || !coppiaFotoletture_.fissaModello(errore_))
        return false;
    const QString modello = modello_.path() + '/' + SottoCartella;
    if (!copiaCartella(cartella(), modello)) {
        errore_ = "cartella del modello non copiata";
        return false;
    }
    fileInizio_ = impronte(modello);
    return true;
}

bool Ambiente::ripristina()
{
    // The program's sessions hold the tables they read: closed before the copies change them.
    MySql::ChiudiConnessioni();
    if (!coppiaMain_.ripristina(errore_) || !coppiaSede_.ripristina(errore_) || !coppiaPresenze_.ripristina(errore_) ||
        !coppiaFotoletture_.ripristina(errore_))
        return false;
    if (!copiaCartella(modello_.path() + '/' + SottoCartella, cartella())) {
        errore_ = "cartella non ripristinata";
        return false;
    }
    return true;
}

Stato Ambiente::stato(const QStringList &finestra)
{
    Stato s;
    for (const ui::Request &r : std::as_const(porta.requests)) {
        const QString k = nomeRichiesta(r.kind);
        if (!k.isEmpty())
            s.messaggi << k + '|' + r.type + '|' + r.title + '|' + r.text +
                              (r.kind == ui::Kind::Modal ? r.windowName : QString());
    }
    for (const QString &f : finestra)
        s.messaggi << "Finestra|" + f;
    s.main = coppiaMain_.contenuto();
    s.sede = coppiaSede_.contenuto();
    s.presenze = coppiaPresenze_.contenuto();
    s.fotoletture = coppiaFotoletture_.contenuto();
    s.file = impronte(cartella());
    return s;
}

Esame Esamina(Corsa &c, Ambiente &a)
{
    if (!a.inizia())
        return {c.nome(), {}, {}, {}, {"inizio non preparato: " + a.errore()}, 0, {}};
    c.prepara(a);
    if (::testing::Test::HasFatalFailure())
        return {c.nome(), {}, {}, {}, {"preparazione fallita"}, 0, {}};
    // What the start-up's loaders write (a branch's test reader) belongs to the start.
    c.riprendi(a);
    if (!a.fissaInizio())
        return {c.nome(), {}, {}, {}, {"inizio non fissato: " + a.errore()}, 0, {}};
    return Spazzino(c, a).esamina();
}

namespace {

QString figure(const Figure &f)
{
    return QString("N=%1 provate %2: dette %3 (con errori nominati %4), innocue %5 (con avviso %6), né %7")
        .arg(f.n)
        .arg(f.provati)
        .arg(f.detti + f.dettiConErrori)
        .arg(f.dettiConErrori)
        .arg(f.innocui + f.innocuiConAvviso)
        .arg(f.innocuiConAvviso)
        .arg(f.ne);
}

QStringList numeri(const Figure &f)
{
    return {QString::number(f.n),       QString::number(f.provati),
            QString::number(f.detti),   QString::number(f.dettiConErrori),
            QString::number(f.innocui), QString::number(f.innocuiConAvviso),
            QString::number(f.ne)};
}

Figure daNumeri(const QStringList &v, int da)
{
    Figure f;
    f.n = v.value(da).toInt();
    f.provati = v.value(da + 1).toInt();
    f.detti = v.value(da + 2).toInt();
    f.dettiConErrori = v.value(da + 3).toInt();
    f.innocui = v.value(da + 4).toInt();
    f.innocuiConAvviso = v.value(da + 5).toInt();
    f.ne = v.value(da + 6).toInt();
    return f;
}

void aggiungi(Figure &a, const Figure &b)
{
    a.n = b.n;
    a.provati += b.provati;
    a.detti += b.detti;
    a.dettiConErrori += b.dettiConErrori;
    a.innocui += b.innocui;
    a.innocuiConAvviso += b.innocuiConAvviso;
    a.ne += b.ne;
}

// One line per run and slice: name, slice, slices, the statements' figures, the writes', milliseconds.
void registra(const Esame &e)
{
    const auto [mia, fette] = fetta();
    std::cout << e.corsa.toStdString() << " fetta " << mia << "/" << fette << ": istruzioni "
              << figure(e.istruzioni).toStdString() << "; scritture di file " << figure(e.scritture).toStdString()
              << "; " << e.ms / 1000.0 << " s" << std::endl;
    const QString esiti = cartellaSpazzata() + "/esiti";
    QDir().mkpath(esiti);
    QFile f(esiti + '/' + e.corsa + '.' + QString::number(mia) + ".txt");
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write((QStringList{e.corsa, QString::number(mia), QString::number(fette)} + numeri(e.istruzioni) +
                 numeri(e.scritture) + QStringList{QString::number(e.ms)})
                    .join(' ')
                    .toUtf8() +
                '\n');
    QFile v(esiti + '/' + e.corsa + '.' + QString::number(mia) + ".vecchio");
    if (v.open(QIODevice::WriteOnly | QIODevice::Truncate))
        for (const QString &n : e.vecchioGiudizio)
            v.write(QString(n).replace('\n', ' ').toUtf8() + '\n');
    for (const QString &n : e.vecchioGiudizio)
        std::cout << "giudicato come prima: " << n.toStdString() << std::endl;
}

} // namespace

void Spazza(std::vector<std::unique_ptr<Corsa>> corse)
{
    Ambiente a;
    ASSERT_TRUE(a.ok()) << a.errore().toStdString();
    for (auto &c : corse) {
        SCOPED_TRACE(c->nome().toStdString());
        const Esame e = Esamina(*c, a);
        // Its windows go with it: a timer one of them left running must not fire among the next
        // run's statements.
        c.reset();
        EXPECT_TRUE(e.problemi.isEmpty()) << e.corsa.toStdString() << ": " << e.problemi.join("\n").toStdString();
        EXPECT_TRUE(e.ne.isEmpty()) << e.ne.size() << " giri né detti né innocui:\n" << e.ne.join("\n").toStdString();
        if (e.problemi.isEmpty())
            registra(e);
    }
}

bool PreparaBase(QString &errore)
{
    QDir(cartellaSpazzata()).removeRecursively();
    QDir().mkpath(cartellaSpazzata() + "/esiti");
    if (!runSqlScript({},
                      QString("DROP DATABASE IF EXISTS `%1`; DROP DATABASE IF EXISTS `%2`; DROP DATABASE IF EXISTS "
                              "`%3`; DROP DATABASE IF EXISTS `%4`; CREATE DATABASE `%1` CHARACTER SET latin1; CREATE "
                              "DATABASE `%2` CHARACTER SET latin1; CREATE DATABASE `%3` CHARACTER SET latin1; CREATE "
                              "DATABASE `%4` CHARACTER SET latin1;")
                          .arg(BaseMain, BaseSede, BasePresenze, BaseFotoletture),
                      &errore) ||
        !runSqlFile(BaseMain, sourcePath("db/main.sql"), &errore) ||
        !runSqlFile(BaseSede, sourcePath("db/site.sql"), &errore) ||
        !runSqlFile(BasePresenze, sourcePath("db/attendance.sql"), &errore))
        return false;
    configuraAccountProgramma(BaseMain, BaseSede);
    if (!MySql::Connetti(0) || !MySql::Connetti(1) || !scalaDallaBase()) {
        errore = "la scala degli aggiornamenti non è arrivata in fondo: " + MySql::UltimoErrore;
        return false;
    }
    MySql::ChiudiConnessioni();
    // The readings' history that the installation keeps in a database of its own, with the columns of
    // `letture` as the ladder leaves them: here in the branch's, so that each slice has its copy.
    return runSqlScript(BaseSede, QString("CREATE TABLE `%1` LIKE letture;").arg(StoricoLetture), &errore) &&
           runSqlScript(BaseFotoletture,
                        QString("CREATE TABLE `letture_acque bergamo` LIKE `%1`.letture;").arg(BaseSede), &errore);
}

QStringList Riepilogo(bool *mancanti)
{
    struct Somma {
        int fette = 0, viste = 0;
        Figure istruzioni, scritture;
        qint64 ms = 0;
    };
    QMap<QString, Somma> corse;
    for (const QFileInfo &f : QDir(cartellaSpazzata() + "/esiti").entryInfoList({"*.txt"}, QDir::Files)) {
        const QStringList v = QString::fromUtf8(readFile(f.filePath())).simplified().split(' ');
        if (v.size() < 18)
            continue;
        Somma &s = corse[v[0]];
        s.fette = v[2].toInt();
        ++s.viste;
        aggiungi(s.istruzioni, daNumeri(v, 3));
        aggiungi(s.scritture, daNumeri(v, 10));
        s.ms = qMax(s.ms, v[17].toLongLong());
    }
    QStringList out;
    bool manca = false;
    for (auto i = corse.cbegin(); i != corse.cend(); ++i) {
        manca = manca || i->viste != i->fette;
        out << i.key() + ": istruzioni " + figure(i->istruzioni) + "; scritture di file " + figure(i->scritture) +
                   (i->viste == i->fette ? QString() : QString(" [fette %1 di %2]").arg(i->viste).arg(i->fette)) +
                   QString(" (fetta più lunga %1 s)").arg(i->ms / 1000.0, 0, 'f', 1);
    }
    if (mancanti)
        *mancanti = manca;
    return out;
}

QStringList GiudicatiColVecchioGiudizio()
{
    QStringList out;
    for (const QFileInfo &f : QDir(cartellaSpazzata() + "/esiti").entryInfoList({"*.vecchio"}, QDir::Files, QDir::Name))
        out << QString::fromUtf8(readFile(f.filePath())).split('\n', Qt::SkipEmptyParts);
    return out;
}

} // namespace zt::spazzata
