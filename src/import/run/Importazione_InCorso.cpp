#include "import/run/Importazione_InCorso.h"

#include "import/Importazione_Elenchi.h"
#include "import/prepare/Preelaborazione.h"
#include "import/run/Lavorazione_Record.h"
#include "platform/Paths.h"
#include "platform/Zip.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/main_prg_Conteggi.h"
#include "startup/MySql.h"
#include "startup/MySql_Incerto.h"
#include "startup/main_prg_Corsa.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

namespace importazione {

namespace {

// The companions of a delivery that go into its archive, by client.
QStringList compagni(const QString &cliente, const QString &nome)
{
    if (cliente == "DROL")
        return {"UB" + nome.mid(2)};
    if (cliente == "VENDRUSA") {
        QStringList l;
        for (const char *c : {"F", "G", "I", "J", "K", "R"})
            l << QString(nome).replace('L', QString::fromLatin1(c));
        return l;
    }
    if (cliente == "XEV")
        return {"tabeps.txt", "contps.txt"};
    static const QStringList tre{"KYV_ACQUA", "DULM_NEW", "DULM_WUQ", "TESK_2019", "TESK_EXT", "VEMBO", "TUZMA_RETI"};
    if (tre.contains(cliente))
        return {"tabeps.txt", "contps.txt", "previsione_Raccolta_servizi.csv"};
    return {};
}

bool leggiSegno(ImportazioneInCorso &c)
{
    const QString file = FileImportazioneInCorso();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return false;
    QSettings s(file, QSettings::IniFormat);
    c.nomeLavorazione = s.value("nome").toString();
    c.nuova = s.value("nuova").toBool();
    c.lavorazioneId = s.value("lavorazione_id").toString();
    c.numero = s.value("numero").toInt();
    for (const QString &id : s.value("file").toString().split(',', Qt::SkipEmptyParts))
        if (const qint32 n = id.toInt(); n > 0)
            c.file << n;
    c.staging = s.value("staging").toString();
    c.tabellaPropria = s.value("tabella_propria").toBool();
    const int n = s.beginReadArray("consegne");
    for (int i = 0; i < n; ++i) {
        s.setArrayIndex(i);
        c.consegne << ConsegnaInCorso{s.value("cartella").toString(), s.value("nome").toString(),
                                      s.value("cliente").toString(), s.value("preparato").toString()};
    }
    s.endArray();
    return true;
}

// "1,2,3": the run's file ids, for an "in (...)" ("" when it has none).
QString elencoFile(const ImportazioneInCorso &c)
{
    QStringList ids;
    for (qint32 id : c.file)
        ids << QString::number(id);
    return ids.join(',');
}

bool svuotaStaging(const ImportazioneInCorso &c)
{
    static const QRegularExpression nome("^[A-Za-z0-9_]{1,64}$");
    if (!nome.match(c.staging).hasMatch())
        return true;
    if (c.tabellaPropria)
        return MySql::Esegui(1, "drop table if exists `" + c.staging + "`", {},
                             "nel togliere la tabella di importazione");
    if (c.file.isEmpty())
        return true;
    return MySql::Esegui(
        1, "delete from `" + c.staging + "` where progressivo=? and indice_file in (" + elencoFile(c) + ")", {c.numero},
        "nello svuotare la tabella di importazione");
}

// The readings of the run's own files already in `letture` (-1 when they cannot be counted). The copy
// is one transaction: either all of them are there or none.
qint64 copiate(const ImportazioneInCorso &c)
{
    if (c.file.isEmpty())
        return 0;
    MySql::Recordset rs;
    if (!MySql::Esegui(
            1, rs, "select count(*) as n from letture where progressivo=? and indice_file in (" + elencoFile(c) + ")",
            {c.numero}, "nel contare le letture dell'importazione interrotta") ||
        rs.Eof())
        return -1;
    return rs.TxtNum("n").toLongLong();
}

QString titolo(const ImportazioneInCorso &c)
{
    return "### Importazione interrotta della lavorazione " + QString::number(c.numero);
}

QString nonRiuscito(const ImportazioneInCorso &c, const QString &cosa)
{
    return titolo(c) + " non " + cosa + " all'avvio [ " + MySql::UltimoErrore +
           " ]: sarà ripresa al prossimo avvio o alla prossima importazione";
}

// The copy committed: the run is finished, not undone.
bool completa(const ImportazioneInCorso &c, qint64 letture, QString &testo)
{
    // The readings are in: a file that cannot be archived stays in the import folder, as after a run.
    QStringList rimasti;
    for (const ConsegnaInCorso &f : std::as_const(c.consegne))
        if (QFileInfo::exists(QDir(f.cartella).filePath(f.nome)) && !ArchiviaConsegna(f, c.numero))
            rimasti << f.nome;
    if (!SegnaLavorazioneImportata(c.lavorazioneId) ||
        !main_prg::RiallineaConteggi(c.lavorazioneId, QString::number(c.numero))) {
        testo = nonRiuscito(c, "completata");
        return false;
    }
    testo = titolo(c) + " completata all'avvio: " + QString::number(letture) + " letture, " +
            (rimasti.isEmpty() ? QStringLiteral("file archiviati")
                               : "file NON archiviati, restano nella cartella di importazione: " + rimasti.join(", ")) +
            ", conteggi ricalcolati";
    return true;
}

// Nothing was copied: the run's own file rows go, and its work order when it was the run's own.
bool annulla(const ImportazioneInCorso &c, QString &testo)
{
    if ((!c.file.isEmpty() &&
         !MySql::Esegui(
             1, "delete from caricofile where caricofile_progressivo=? and caricofile_id in (" + elencoFile(c) + ")",
             {c.numero}, "nel togliere i file dell'importazione interrotta")) ||
        (c.nuova && !EliminaLavorazioneVuota(c.lavorazioneId, c.numero))) {
        testo = nonRiuscito(c, "annullata");
        return false;
    }
    testo = titolo(c) +
            " annullata all'avvio: nessuna lettura era stata copiata, i file restano nella cartella di importazione";
    return true;
}

bool ripristina(const ImportazioneInCorso &c, QString &testo)
{
    if (c.numero <= 0) {
        testo = "### Importazione interrotta prima della creazione della lavorazione: nulla da annullare";
        return true;
    }
    // On a cluster the copy may have been committed on another node a moment ago: counted once this
    // node has applied it, so that a copy done is never undone.
    const qint64 letture = [&] {
        const MySql::LettureCausali causali(1);
        return copiate(c);
    }();
    if (letture < 0 || !svuotaStaging(c)) {
        testo = nonRiuscito(c, "ripristinata");
        return false;
    }
    return letture > 0 ? completa(c, letture, testo) : annulla(c, testo);
}

} // namespace

void Passo(const char *nome)
{
    main_prg::PassoDellaCorsa("passo " + QLatin1String(nome) + " dell'importazione");
    main_prg::ScriviLog(QString("IMPORTAZIONE LAVORAZIONE Passo: ") + QLatin1String(nome));
    if (PassoImportazione)
        PassoImportazione(nome);
}

QString FileImportazioneInCorso()
{
    if (Fuzioni::Trim(main_prg::DirIN).isEmpty())
        return {};
    return QDir(main_prg::DirIN)
        .filePath("QUERIES/IMPORTAZIONE_IN_CORSO_" + main_prg::Sede_id + "_" + main_prg::id_macchina + ".ini");
}

ImportazioneInCorso NuovaImportazioneInCorso(const QString &nomeLavorazione)
{
    ImportazioneInCorso c;
    c.nomeLavorazione = nomeLavorazione;
    c.nuova = !Fuzioni::Trim(nomeLavorazione).isEmpty();
    return c;
}

bool SegnaImportazioneInCorso(const ImportazioneInCorso &c)
{
    const QString file = FileImportazioneInCorso();
    if (file.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Written beside and renamed over the mark: a kill while writing leaves the previous mark whole.
    const QString nuovo = file + ".nuovo";
    QFile::remove(nuovo);
    {
        QSettings s(nuovo, QSettings::IniFormat);
        s.setValue("nome", c.nomeLavorazione);
        s.setValue("nuova", c.nuova);
        s.setValue("lavorazione_id", c.lavorazioneId);
        s.setValue("numero", c.numero);
        s.setValue("file", elencoFile(c));
        s.setValue("staging", c.staging);
        s.setValue("tabella_propria", c.tabellaPropria);
        s.beginWriteArray("consegne", int(c.consegne.size()));
        for (int i = 0; i < c.consegne.size(); ++i) {
            s.setArrayIndex(i);
            s.setValue("cartella", c.consegne[i].cartella);
            s.setValue("nome", c.consegne[i].nome);
            s.setValue("cliente", c.consegne[i].cliente);
            s.setValue("preparato", c.consegne[i].preparato);
        }
        s.endArray();
        s.sync();
        if (s.status() != QSettings::NoError)
            return false;
    }
    if (platform::paths::replaceFile(nuovo, file))
        return true;
    QFile::remove(nuovo); // the previous journal stays whole; this one would only be found again
    return false;
}

void TogliImportazioneInCorso()
{
    const QString file = FileImportazioneInCorso();
    if (!file.isEmpty())
        QFile::remove(file);
}

bool ImportazioneInSospeso()
{
    const QString file = FileImportazioneInCorso();
    return !file.isEmpty() && QFileInfo::exists(file);
}

bool RipristinaImportazioneInterrotta(QString *descrizione)
{
    ImportazioneInCorso c;
    if (!leggiSegno(c))
        return false;
    QString testo;
    if (ripristina(c, testo))
        TogliImportazioneInCorso();
    main_prg::ScriviLog(testo);
    if (descrizione)
        *descrizione = testo;
    return true;
}

platform::Outcome ArchiviaConsegna(const ConsegnaInCorso &c, qint32 numero)
{
    const QString ora = QDateTime::currentDateTime().toString("yyyyMMdd_HHmmss");
    const QString nomeZip = ora + "_" + Fuzioni::TogliUltimi(c.nome, 4) + ".zip";
    const QString zip = QDir(c.cartella).filePath(nomeZip);
    QStringList dentro{QDir(c.cartella).filePath(c.nome)};
    if (c.nome == "flutenti.30507" && QFileInfo::exists(QDir(c.cartella).filePath("setupgir.30507")))
        dentro << QDir(c.cartella).filePath("setupgir.30507");
    for (const QString &nome : compagni(c.cliente, c.nome)) {
        const QString p = TrovaFile(c.cartella, nome);
        if (QFileInfo(p).isFile())
            dentro << p;
        else
            main_prg::ScriviLog("IMPORTAZIONE LAVORAZIONE File di accompagnamento non trovato: " + nome);
    }
    platform::ZipWriter w(zip);
    w.setStoreFolderNames(false);
    w.setCompressionLevel(1);
    for (const QString &p : dentro)
        w.addFile(p);
    if (!c.preparato.isEmpty() && QFileInfo::exists(c.preparato))
        w.addFile(c.preparato);
    const QString backup = QDir(c.cartella).filePath("backup");
    QDir().mkpath(backup);
    // The zip's own name begins with the time already.
    const QString copia = QDir(backup).filePath("LAV_" + QString::number(numero) + "_" + main_prg::Sede_id + "_" +
                                                main_prg::id_macchina + "_" + nomeZip);
    // An archive of the same second is this file's own, left by a run that died while archiving.
    QFile::remove(copia);
    if (!w.write() || !platform::paths::copyFile(zip, copia)) {
        main_prg::ScriviLog("### Errore nell'archiviare il file " + c.nome + " [ " + w.errorString() + " ]");
        QFile::remove(zip);
        return false;
    }
    Passo("archivio");
    for (const QString &p : dentro)
        QFile::remove(p);
    QFile::remove(zip);
    return true;
}

} // namespace importazione
