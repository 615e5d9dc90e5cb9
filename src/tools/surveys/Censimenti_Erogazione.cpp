#include "tools/surveys/Censimenti_Erogazione.h"

#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>

namespace censimenti_prese {

namespace {

const QString Titolo = QStringLiteral("Esportazione punti presa ed erogazione");

// A free point takes its linked value as its customer code.
const QString CodiciLiberi = QStringLiteral(
    "update punti_erogazione set codice_utente = campo_collegato where progressivo = 0 and campo_collegato <> ''");
// Free points of the work order's customers, codes compared as texts: as numbers an empty or
// lettered code would be 0, every reading without a code's.
const QString PerCliente = QStringLiteral(
    "update punti_erogazione pe join (select distinct cast(codice_utente as char) as codice from letture where "
    "progressivo = ?) l on l.codice = pe.codice_utente set pe.progressivo = ? "
    "where pe.progressivo = 0");
// Free points on a tap point that the work order holds: only those, never another work order's.
const QString PerPresa = QStringLiteral(
    "update punti_erogazione pe join (select distinct punto_presa_id from punti_erogazione where progressivo = ? and "
    "punto_presa_id <> '') p on p.punto_presa_id = pe.punto_presa_id set pe.progressivo = ? where pe.progressivo = 0");
const QString SceltaPunti = QStringLiteral(
    "select pe.punto_presa_id, pe.punto_erogazione_id, pe.codice_utente, pe.data_ora, pp.longitudine, pp.latitudine "
    "from punti_erogazione pe join punti_presa pp on pp.punto_presa_id = pe.punto_presa_id where pe.progressivo = ? "
    "order by pe.punto_presa_id, pe.punto_erogazione_id");

EsitoPunti errore(const QString &descrizione)
{
    EsitoPunti e;
    static_cast<esiti::Esito &>(e) =
        esiti::Esito::Errore("#", Titolo, "Errore in report_censimenti_prese [ " + descrizione + " ]");
    return e;
}

QString campo(const MySql::Recordset &rs, const char *nome)
{
    return Fuzioni::Trim(rs.Txt(nome));
}

} // namespace

QString NomeFilePunti(const QString &progressivo, const QDate &giorno)
{
    return NomeDelGiorno("export_punti_presa_erogazione_lav" + progressivo.trimmed() + "_", giorno);
}

QString NomeFinalePunti(const QString &nome, int righe, int prese)
{
    QString n = nome;
    return n.replace(".csv", "_E" + QString::number(righe) + "_P" + QString::number(prese) + ".csv");
}

QString IndirizzoJobFoto(const QString &base, const QString &sedeId, const QString &progressivo)
{
    return Indirizzo(base, "api/legacy/prese/photos/export?sede_id=" + platform::encodeQueryValue(sedeId.trimmed()) +
                               "&progressivo=" + platform::encodeQueryValue(progressivo.trimmed()));
}

bool JobAvviato(const platform::HttpResult &risposta)
{
    return risposta.status == 200 && risposta.text().contains(QStringLiteral("Ok"));
}

int AttaccaPuntiErogazione(const QString &progressivo)
{
    const qlonglong n = progressivo.trimmed().toLongLong();
    int attaccati = 0;
    const bool ok = MySql::InTransazione(1, [&] {
        attaccati = 0;
        if (!MySql::Esegui(1, CodiciLiberi, {}, "nei codici utente dei punti di erogazione liberi"))
            return false;
        if (!MySql::Esegui(1, PerCliente, {n, n}, "nell'aggancio dei punti di erogazione per utente"))
            return false;
        attaccati += MySql::RigheModificate;
        if (!MySql::Esegui(1, PerPresa, {n, n}, "nell'aggancio dei punti di erogazione per presa"))
            return false;
        attaccati += MySql::RigheModificate;
        return true;
    });
    return ok ? attaccati : -1;
}

EsitoPunti EsportaPuntiErogazione(const QString &progressivo, const QString &cartella, const QDate &giorno)
{
    const qlonglong n = progressivo.trimmed().toLongLong();
    EsitoPunti e;
    e.attaccati = AttaccaPuntiErogazione(progressivo);
    if (e.attaccati < 0)
        return errore(MySql::UltimoErrore);
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, SceltaPunti, {n}, "nell'esportazione dei punti di erogazione"))
        return errore(MySql::UltimoErrore);
    QStringList righe{IntestazionePunti};
    for (; !rs.Eof(); rs.MoveNext())
        righe << RigaCsv({campo(rs, "punto_presa_id"), campo(rs, "punto_erogazione_id"), campo(rs, "codice_utente"),
                          campo(rs, "data_ora"), campo(rs, "longitudine"), campo(rs, "latitudine")});
    MySql::Recordset conta;
    if (!MySql::Esegui(1, conta, "select count(distinct punto_presa_id) from punti_erogazione where progressivo = ?",
                       {n}, "nel conteggio delle prese esportate"))
        return errore(MySql::UltimoErrore);
    const int righeScritte = int(righe.size()) - 1;
    const int prese = conta.Eof() ? 0 : conta.Field(0).toInt();
    const QString percorso =
        QDir(cartella).filePath(NomeFinalePunti(NomeFilePunti(progressivo, giorno), righeScritte, prese));
    QString motivo;
    if (!ScriviCsv(percorso, righe, motivo))
        return errore(motivo);
    // Marked only once the file holds them.
    if (!MySql::Esegui(1, "update punti_erogazione set data_ora_esportazione = now() where progressivo = ?", {n},
                       "nella data di esportazione dei punti di erogazione"))
        return errore(MySql::UltimoErrore);
    e.righe = righeScritte;
    e.prese = prese;
    e.percorso = percorso;
    return e;
}

void EsportazionePuntiDulm(const Rete &rete)
{
    if (!main_prg::MostraMessaggio("?", Titolo, "Sei sicuro di voler procedere?"))
        return;
    const EsitoPunti e = EsportaPuntiErogazione(main_prg::LavorazioneCorrente, main_prg::DirPrg, QDate::currentDate());
    if (!esiti::Mostra(e))
        return;
    main_prg::MostraMessaggio("", "Esito esportazione dati prese",
                              "Il file " + QFileInfo(e.percorso).fileName() + " è stato salvato nella cartella " +
                                  main_prg::DirPrg);
    if (main_prg::Azienda != u"LINEA_BULMO" ||
        !main_prg::MostraMessaggio("?", "Esportazione foto prese", "Vuoi esportare le foto delle prese?"))
        return;
    const platform::HttpResult r =
        rete.get(IndirizzoJobFoto(main_prg::ftp_host, main_prg::Sede_id, main_prg::LavorazioneCorrente),
                 QStringList{"Authorization: " + main_prg::TokenApi});
    if (JobAvviato(r))
        main_prg::MostraMessaggio("", "Esito esportazione foto",
                                  "Job avviato, la conclusione verrà notificata con una mail da zux-job all'indirizzo "
                                  "di posta predefinito");
    else
        main_prg::MostraPassoFallito("Esito esportazione foto", "Job non avviato, contattare l'assistenza");
}

} // namespace censimenti_prese
