#include "import/Importazione_Elenchi.h"

#include "import/run/Lavorazione_Record.h"
#include "platform/Paths.h"
#include "shared/tables/Cartelle_Appalti.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace importazione {

namespace {

// The flows of `nomeFile` waiting for import on this branch.
int flussiInAttesa(const QString &nomeFile)
{
    MySql::Recordset rs;
    const QString sql =
        "select count(*) as n from flussi_file where nome_flusso=? and sede_id=? and flag_importato_da_cartella_in=0 "
        "and flag_pronto_per_importazione_da_cartella_in=1 "
        "and date(concat(right(data_rilevamento,4),'-',SUBSTR(data_rilevamento,4,2),'-',LEFT(data_rilevamento,2))) "
        "IS NOT null and TIME(ora_rilevamento) IS NOT null "
        "and date(concat(right(data_trasferimento_cartella_in,4),'-',SUBSTR(data_trasferimento_cartella_in,4,2),'-',"
        "LEFT(data_trasferimento_cartella_in,2))) IS NOT null and TIME(ora_trasferimento_cartella_in) IS NOT null";
    if (!MySql::ApriRecordset(0, rs, sql, {nomeFile, Fuzioni::NUM_DB(main_prg::Sede_id).toInt()}) || rs.Eof())
        return 0;
    return rs.Txt("n").toInt();
}

qint64 righeDiTesto(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        main_prg::ScriviLog("### Errore nel contare le righe del file IN " + percorso + " [ " + f.errorString() + " ]");
        return 0;
    }
    qint64 righe = 0;
    char ultimo = '\n';
    QByteArray blocco;
    bool cr = false;
    while (!(blocco = f.read(1 << 20)).isEmpty()) {
        for (char c : std::as_const(blocco)) {
            if (c == '\n') {
                if (!cr)
                    ++righe;
            } else if (c == '\r') {
                ++righe;
            }
            cr = c == '\r';
            ultimo = c;
        }
    }
    if (ultimo != '\n' && ultimo != '\r')
        ++righe;
    return righe;
}

// The line end of a fixed-length file: 2 for CR LF, 1 for a bare LF after the first record.
int fineRiga(const QString &percorso, int lunghezza)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(lunghezza))
        return 2;
    char c = 0;
    return f.getChar(&c) && c == '\n' ? 1 : 2;
}

} // namespace

QString CartellaAppalto(qint16 appaltoId)
{
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appaltoId)];
    // The same folder as the start-up makes for the contract, without its closing separator.
    QString cartella = Fuzioni::CartellaAppalto(main_prg::DirIN, a.ente_nome, a.fornitura_descrizione).Percorso();
    cartella.chop(1);
    return cartella;
}

QStringList FileDelPattern(const QString &cartella, const QString &pattern)
{
    QStringList modelli;
    for (const QString &m : pattern.split(';', Qt::SkipEmptyParts))
        if (!Fuzioni::Trim(m).isEmpty())
            modelli << Fuzioni::Trim(m);
    if (modelli.isEmpty())
        modelli << "*";
    QDir dir(cartella);
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    dir.setNameFilters(modelli);
    // Windows matched client names whatever their letter case.
    return dir.entryList();
}

QList<FileDaImportare> ElencoFileImportazione(Fuzioni::Avanzamento *avanzamento, QStringList *rifiuti)
{
    QList<FileDaImportare> righe;
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    for (qint16 id = 1; id <= 200; ++id) {
        Fuzioni::AggiornaAvanzamento(avanzamento, id, 200);
        const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(id)];
        if (a.ente_nome.isEmpty())
            continue;
        // A file in a folder that is not the contract's alone could be imported under the wrong one.
        if (const Fuzioni::CartellaContratto c =
                Fuzioni::CartellaAppalto(main_prg::DirIN, a.ente_nome, a.fornitura_descrizione);
            !c) {
            if (rifiuti)
                *rifiuti << c.Rifiuto();
            continue;
        }
        const QString cartella = CartellaAppalto(id);
        const QString descrizione = a.fornitura_descrizione.toUpper();
        for (const QString &nome : FileDelPattern(cartella, a.appalto_pattern)) {
            if (main_prg::Azienda == "FRUSMALTE_GOOGLE" && flussiInAttesa(nome) != 1)
                continue;
            FileDaImportare f;
            f.appaltoId = id;
            f.ente = a.ente_nome;
            f.fornitura = Fuzioni::PrimaDi(descrizione, " ");
            f.tipologia = Fuzioni::DopoDi(descrizione, " ");
            f.nomeFile = nome;
            f.percorso = QDir::cleanPath(cartella);
            righe << f;
        }
    }
    Fuzioni::AggiornaAvanzamento(avanzamento, 0, 1);
    return righe;
}

bool ElencoLavorazioniImportate(QStringList &voci)
{
    voci.clear();
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(0, rs,
                              "select * from lavorazione where lavorazione_sede_id=? and lavorazione_importata=1 "
                              "order by LAVORAZIONE_PROGRESSIVO DESC",
                              {Fuzioni::NUM_DB(main_prg::Sede_id).toInt()})) {
        main_prg::MostraMessaggio(
            "#", "Creazione lista lavorazioni",
            "Errore imprevisto durante la creazione della lista lavorazioni. Contattare l'assistenza");
        return false;
    }
    for (; !rs.Eof(); rs.MoveNext())
        voci << VoceLavorazione(rs.TxtNum("lavorazione_progressivo"), rs.Txt("lavorazione_nome"),
                                rs.TxtNum("lavorazione_id"));
    return true;
}

QStringList ElencoTerminali()
{
    MySql::Recordset rs;
    QStringList voci;
    if (!MySql::ApriRecordset(1, rs,
                              "SELECT distinct letturista_numero, letturista_nome  FROM " + MySql::NomeDatabase(0) +
                                  ".letturista where letturista_attivo=1  order by convert(letturista_numero, "
                                  "unsigned) asc"))
        return voci;
    for (; !rs.Eof(); rs.MoveNext())
        voci << rs.Txt("letturista_numero") + " - " + rs.Txt("letturista_nome");
    return voci;
}

qint32 ContaRigheSuFileIN(qint16 appaltoId, const QString &percorso)
{
    const QFileInfo info(percorso);
    if (!info.isFile())
        return 0;
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appaltoId)];
    const int l = a.appalto_lunghezza_record;
    const int h = a.appalto_righe_di_intestazione;
    const double dimensione = double(info.size());
    switch (a.file_tipo) {
    case 1:
    case 5:
    case 6:
    case 7:
        if (l <= 0)
            return 0;
        return qint32(std::nearbyint(dimensione / (l + fineRiga(percorso, l)))) - h;
    case 8:
        if (l <= 0)
            return 0;
        return qint32(std::nearbyint(dimensione / l)) - h;
    case 2:
    case 9:
    case 10:
        return qint32(righeDiTesto(percorso)) - h;
    default:
        return 0;
    }
}

bool ImpostaObbligoCensimenti(bool obbligo)
{
    if (!MySql::EseguiQuery(0, QString("update system set obbligo_richiesta_censimenti_in_importa_lav=") +
                                   (obbligo ? "1" : "0"))) {
        main_prg::MostraMessaggio("#", "Chiedi Censimenti",
                                  "Errore imprevisto nel salvare l'obbligo dei censimenti. Contattare l'assistenza");
        return false;
    }
    main_prg::ObbligoCensimentiInImporta = obbligo;
    return true;
}

int AssegnaFlussoAllaSede4(const QString &nomeFile)
{
    if (!MySql::EseguiQuery(0,
                            "update flussi_file set sede_id=4 where upper(nome_flusso)=? and "
                            "flag_pronto_per_importazione_da_cartella_in=1 and flag_importato_da_cartella_in=0 and "
                            "flag_esportato_cartella_out=0 and sede_id=?",
                            {nomeFile.toUpper(), Fuzioni::NUM_DB(main_prg::Sede_id).toInt()}))
        return 0;
    return MySql::RigheModificate;
}

bool SpostaFlusso(const QString &percorso, const QString &nomeFile, bool versoMassive)
{
    const QString destinazione = versoMassive ? QString(percorso).replace("Ripassi", "Massive")
                                              : QString(percorso).replace("Massive", "Ripassi");
    const QString da = percorso + "/" + nomeFile;
    const QString a = destinazione + "/" + nomeFile;
    // The flow is deleted only once it is really in the other folder: a path without the folder's
    // name would be copied onto itself, and a file already there (replaced, as a copy does) is no proof.
    bool copiato = QFileInfo(da) != QFileInfo(a) && QFileInfo(da).isFile();
    if (copiato && QFileInfo::exists(a))
        copiato = QFile::remove(a);
    copiato = copiato && platform::paths::copyFile(da, a);
    if (!copiato || !QFileInfo::exists(a)) {
        main_prg::MostraMessaggio("#", "Spostamento flusso in cartella Massive",
                                  "Errore copia flusso: " + da + ", verificare");
        return false;
    }
    if (!QFile::remove(da)) {
        // A flow in both folders would be imported twice: the copy goes, the flow stays where it was.
        const bool ripreso = QFile::remove(a);
        main_prg::MostraMessaggio(
            "#", versoMassive ? "Cancellazione flusso in cartella Ripassi" : "Cancellazione flusso in cartella Massive",
            "Errore cancellazione flusso: " + da +
                (ripreso ? QStringLiteral("\nIl flusso non è stato spostato e resta nella cartella di partenza")
                         : "\nIl flusso è ora in entrambe le cartelle: eliminare a mano " + a));
        return false;
    }
    return true;
}

} // namespace importazione
