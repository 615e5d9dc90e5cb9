#include "import/Importazione_InCorso.h"

#include "import/Importazione_Elenchi.h"
#include "import/Lavorazione_Record.h"
#include "import/Preelaborazione.h"
#include "platform/Zip.h"
#include "shared/Fuzioni_Numeri.h"
#include "shared/Fuzioni_Testo.h"
#include "shared/main_prg_Conteggi.h"
#include "startup/MySql.h"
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

qint64 massimo(int target, const QString &sql)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(target, rs, sql) || rs.Eof())
        return 0;
    return rs.TxtNum("m").toLongLong();
}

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
    c.lavorazioneMassimaPrima = s.value("lavorazione_massima_prima").toLongLong();
    c.fileMassimoPrima = s.value("file_massimo_prima").toLongLong();
    c.lavorazioneId = s.value("lavorazione_id").toString();
    c.numero = s.value("numero").toInt();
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

// A new work order whose id the mark did not receive: the run died right after creating it.
void trovaLavorazione(ImportazioneInCorso &c)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(
            0, rs,
            "select lavorazione_id, lavorazione_progressivo from lavorazione where lavorazione_id>? "
            "and lavorazione_sede_id=? and lavorazione_nome=? and lavorazione_importata is not true "
            "order by lavorazione_id desc limit 1",
            {c.lavorazioneMassimaPrima, Fuzioni::NUM_DB(main_prg::Sede_id).toInt(), c.nomeLavorazione}) ||
        rs.Eof())
        return;
    c.lavorazioneId = rs.Txt("lavorazione_id");
    c.numero = rs.TxtNum("lavorazione_progressivo").toInt();
}

void svuotaStaging(const ImportazioneInCorso &c)
{
    static const QRegularExpression nome("^[A-Za-z0-9_]{1,64}$");
    if (!nome.match(c.staging).hasMatch())
        return;
    if (c.tabellaPropria)
        MySql::EseguiQuery(1, "drop table if exists `" + c.staging + "`");
    else
        MySql::EseguiQuery(1, "delete from `" + c.staging + "` where progressivo=? and indice_file>?",
                           {c.numero, c.fileMassimoPrima});
}

} // namespace

void Passo(const char *nome)
{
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
    c.lavorazioneMassimaPrima = massimo(0, "select max(lavorazione_id) as m from lavorazione");
    c.fileMassimoPrima = massimo(1, "select max(caricofile_id) as m from caricofile");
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
        s.setValue("lavorazione_massima_prima", c.lavorazioneMassimaPrima);
        s.setValue("file_massimo_prima", c.fileMassimoPrima);
        s.setValue("lavorazione_id", c.lavorazioneId);
        s.setValue("numero", c.numero);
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
    QFile::remove(file);
    return QFile::rename(nuovo, file);
}

void TogliImportazioneInCorso()
{
    const QString file = FileImportazioneInCorso();
    if (!file.isEmpty())
        QFile::remove(file);
}

bool RipristinaImportazioneInterrotta(QString *descrizione)
{
    ImportazioneInCorso c;
    if (!leggiSegno(c))
        return false;
    if (c.lavorazioneId.isEmpty() && c.nuova)
        trovaLavorazione(c);
    QString testo;
    if (c.numero <= 0) {
        testo = "### Importazione interrotta prima della creazione della lavorazione: nulla da annullare";
    } else {
        const qint64 copiate =
            massimo(1, "select count(*) as m from letture where progressivo=" + QString::number(c.numero) +
                           " and indice_file>" + QString::number(c.fileMassimoPrima));
        svuotaStaging(c);
        if (copiate > 0) {
            // The copy committed: the run is finished, not undone.
            for (const ConsegnaInCorso &f : std::as_const(c.consegne))
                if (QFileInfo::exists(QDir(f.cartella).filePath(f.nome)))
                    ArchiviaConsegna(f, c.numero);
            SegnaLavorazioneImportata(c.lavorazioneId);
            main_prg::RiallineaConteggi(c.lavorazioneId, QString::number(c.numero));
            testo = "### Importazione interrotta della lavorazione " + QString::number(c.numero) +
                    " completata all'avvio: " + QString::number(copiate) +
                    " letture, file archiviati, conteggi "
                    "ricalcolati";
        } else {
            MySql::EseguiQuery(1, "delete from caricofile where caricofile_progressivo=? and caricofile_id>?",
                               {c.numero, c.fileMassimoPrima});
            if (c.nuova)
                EliminaLavorazioneVuota(c.lavorazioneId, c.numero);
            testo = "### Importazione interrotta della lavorazione " + QString::number(c.numero) +
                    " annullata all'avvio: nessuna lettura era stata copiata, i file restano nella cartella di "
                    "importazione";
        }
    }
    main_prg::ScriviLog(testo);
    TogliImportazioneInCorso();
    if (descrizione)
        *descrizione = testo;
    return true;
}

bool ArchiviaConsegna(const ConsegnaInCorso &c, qint32 numero)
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
    if (!w.write() || !QFile::copy(zip, copia)) {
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
