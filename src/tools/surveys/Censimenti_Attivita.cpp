#include "tools/surveys/Censimenti_Attivita.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

namespace censimenti_prese {

namespace {

const QString SceltaLetture = QStringLiteral(
    "select l.id, l.progressivo, l.sequenza, l.flag_foto_1, l.flag_foto_2, l.flag_foto_3, l.flag_foto_4, "
    "l.flag_foto_5, l.flag_foto_6, l.data_lettura, l.terminale, l.comune, l.indirizzo, l.civico, l.utente, "
    "l.matricola, pe.punto_presa_id, pp.data_ora, pp.gps_latitudine, pp.gps_longitudine "
    "from letture l left join punti_erogazione pe on pe.campo_collegato = l.matricola "
    "left join punti_presa pp on pp.punto_presa_id = pe.punto_presa_id "
    "where l.progressivo = ? and l.stato in ('LET', 'SPE') and pp.data_ora_cancellazione is null "
    "order by l.id, pe.punto_erogazione_id");

// The reading's answers first, then its tap point's; within one name the later row wins.
const QString SceltaRisposte = QStringLiteral(
    "select matricola, name, act_description from ("
    "select l.matricola, la.act_name as name, la.act_description, 1 as parte, l.progressivo, l.sequenza, "
    "la.id as n from letture l left join letture_attivita la on la.id_lettura = l.id "
    "where l.progressivo = ? and l.stato in ('LET', 'SPE') and l.matricola = ? "
    "union all "
    "select l.matricola, a.act_name, a.act_description, 2, l.progressivo, l.sequenza, 0 "
    "from letture l left join punti_erogazione pe on pe.campo_collegato = l.matricola "
    "left join attivita a on a.entita_id = pe.punto_presa_id "
    "where l.progressivo = ? and l.stato in ('LET', 'SPE') and l.matricola = ?"
    ") r order by matricola, name, parte, progressivo, sequenza, n");

EsitoCsv errore(const QString &descrizione)
{
    EsitoCsv e;
    static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("#", "Report censimento prese",
                                                          "Errore in report_censimenti_prese [ " + descrizione + " ]");
    return e;
}

bool risposte(const QString &progressivo, const QVariant &matricola, QStringList &campi)
{
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, SceltaRisposte,
                       {progressivo.toLongLong(), matricola, progressivo.toLongLong(), matricola},
                       "nelle risposte del censimento"))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const int campo = CampoRisposta(rs.Txt("name"));
        if (campo >= 0)
            campi[campo] = rs.Txt("act_description");
    }
    return true;
}

QStringList campiLettura(const MySql::Recordset &rs)
{
    QStringList c(CampiAttivita);
    c[0] = rs.Txt("data_ora");
    c[1] = rs.Txt("terminale");
    c[2] = rs.Txt("comune");
    c[3] = rs.Txt("indirizzo");
    c[4] = rs.Txt("civico");
    c[5] = rs.Txt("utente");
    c[6] = rs.Txt("punto_presa_id");
    c[7] = rs.Txt("matricola");
    c[24] = rs.Txt("gps_latitudine");
    c[25] = rs.Txt("gps_longitudine");
    return c;
}

} // namespace

QString NomeFileAttivita(const QString &progressivo, const QDate &giorno)
{
    return NomeDelGiorno("export_attivita_punti_presa_erogazione_lav" + progressivo.trimmed() + "_", giorno);
}

int CampoRisposta(const QString &nome)
{
    static const QHash<QString, int> campi = {
        {"presenza_rubinetto", 8},
        {"fabbricante", 9},
        {"conforme_mid", 10},
        {"tipologia_contatore", 11},
        {"portata", 12},
        {"lunghezza_contatore", 13},
        {"cifre_nuove", 14},
        {"alloggiamento", 15},
        {"altezza_alloggiamento", 16},
        {"larghezza_alloggiamento", 17},
        {"diametro_alloggiamento", 18},
        {"sicurezza_igene", 19},
        {"tipologia_montante", 20},
        {"misura_montante", 21},
        {"stato_montante", 22},
        {"tipologia_allaccio", 23},
    };
    return campi.value(nome.toLower(), -1);
}

int NumeroFoto(const QStringList &flag)
{
    for (int k = 0; k < 6 && k < flag.size(); ++k)
        if (Fuzioni::ValoreNumerico(flag[k]) == 1)
            return k + 1;
    return 0;
}

QString IndirizzoNomeFoto(const QString &base, const QString &id, int numero)
{
    return Indirizzo(base, "api/legacy/letture/" + id.trimmed() + "/photos/" + QString::number(numero) + "/name");
}

QString NomeFotoDaRisposta(const platform::HttpResult &risposta)
{
    if (risposta.status != 200)
        return {};
    const QString testo = risposta.text();
    const qsizetype fine = testo.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    return (fine < 0 ? testo : testo.left(fine)).trimmed();
}

EsitoCsv CreaReportAttivita(const QString &progressivo, const QString &cartella, const QDate &giorno, const Rete &rete,
                            Fuzioni::Avanzamento *avanzamento)
{
    EsitoCsv e;
    e.percorso = QDir(cartella).filePath(NomeFileAttivita(progressivo, giorno));
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, SceltaLetture, {progressivo.trimmed().toLongLong()}, "nel report censimenti prese"))
        return errore(MySql::UltimoErrore);
    QStringList righe{IntestazioneAttivita};
    const int totale = rs.RecordCount();
    int percento = -1;
    for (int i = 0; !rs.Eof(); rs.MoveNext(), ++i) {
        if (i * 100 / totale != percento) {
            percento = i * 100 / totale;
            Fuzioni::AggiornaAvanzamento(avanzamento, percento, 100);
        }
        QStringList flag;
        for (int k = 1; k <= 6; ++k)
            flag << Fuzioni::TXTNUM(rs.Field("flag_foto_" + QString::number(k)));
        const QString id = rs.Txt("id");
        const platform::HttpResult r = rete.get(IndirizzoNomeFoto(main_prg::ftp_host, id, NumeroFoto(flag)),
                                                QStringList{"Authorization: " + main_prg::TokenApi});
        QStringList campi = campiLettura(rs);
        campi[26] = NomeFotoDaRisposta(r);
        if (!risposte(progressivo.trimmed(), rs.Field("matricola"), campi))
            return errore(MySql::UltimoErrore);
        righe << RigaCsv(campi);
    }
    QString motivo;
    if (!ScriviCsv(e.percorso, righe, motivo))
        return errore(motivo);
    e.righe = int(righe.size()) - 1;
    if (e.righe == 0)
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("!", "Report censimento prese", "Non ci sono dati!");
    return e;
}

void ReportAttivitaTesk()
{
    const auto &console = funzioni_speciali::ConsoleAperta;
    if (!Fuzioni::ControllaSelezioneLavorazione("APERTA", console.lavorazioniSelezionate
                                                              ? console.lavorazioniSelezionate()
                                                              : QList<Fuzioni::RigaLavorazione>{}))
        return;
    if (!main_prg::MostraMessaggio("?", "Esportazione attività punti presa ed erogazione",
                                   "Sei sicuro di voler procedere ? \r\nIl report considera le letture allo stato LET "
                                   "e SPE."))
        return;
    const EsitoCsv e = CreaReportAttivita(main_prg::LavorazioneCorrente, main_prg::DirPrg, QDate::currentDate(),
                                          pdf_batch::ReteHttp(), console.avanzamento);
    if (esiti::Mostra(e))
        main_prg::MostraMessaggio("", "Zux 4",
                                  "Il file: " + QFileInfo(e.percorso).fileName() +
                                      "\r\n è stato salvato nella cartella " + main_prg::DirPrg);
}

} // namespace censimenti_prese
