/*
 * Exports the delivery points without an export date into three tables for one day. The same
 * selection is read twice: first to ask the back end for the photo count of each tap point, then
 * again under a lock and inside a transaction, where rows are marked and written to temporary
 * files. The counts travel between the two passes in a hash keyed by tap point, which also decides
 * which rows the second pass may take. `EsportaTabelleYoz` holds the order of these steps, and the
 * files get their final names last.
 */
#include "tools/surveys/Censimenti_Yoz.h"

#include "platform/Paths.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/MySql.h"
#include "startup/MySql_Blocchi.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace censimenti_prese {

namespace {

const QString Titolo = QStringLiteral("Export dati censimento prese");

QString scelta(int lavorazioni)
{
    QStringList segni;
    for (int i = 0; i < lavorazioni; ++i)
        segni << "?";
    // An empty "in ()" is a syntax error in MySQL, while "in (null)" matches nothing: the points
    // still come out, with an empty PDR. Two work orders give "(?, ?)".
    const QString inLavorazioni = segni.isEmpty() ? QStringLiteral("(null)") : "(" + segni.join(", ") + ")";
    return "select pp.punto_presa_id, pp.data_ora, pp.gps_latitudine, pp.gps_longitudine, pp.gps_altitudine, "
           "pp.gps_accuratezza, pp.latitudine, pp.longitudine, pp.dispositivo, pp.dielettrico, pp.catalogo_id, "
           "pe.punto_erogazione_id, pe.campo_collegato as matricola, pe.tipo, pe.riga, pe.colonna, l.pdr "
           "from punti_erogazione pe join punti_presa pp on pp.punto_presa_id = pe.punto_presa_id "
           "left join letture l on l.matricola = pe.matricola and l.progressivo in " +
           inLavorazioni +
           " and l.stato in ('LET', 'SPE') "
           "where pe.data_ora_esportazione is null or pe.data_ora_esportazione = '0000-00-00 00:00:00' "
           "order by pp.punto_presa_id, pe.punto_erogazione_id, l.id";
}

QString campo(const MySql::Recordset &rs, const char *nome)
{
    return Fuzioni::Trim(rs.Txt(nome));
}

QString giorno(const MySql::Recordset &rs)
{
    // The first ten characters are the date: "2024-03-05 10:20:00" gives "2024-03-05".
    return Fuzioni::Trim(rs.Txt("data_ora").left(10));
}

// The three tables as they grow, row by row of the selection.
struct Tabelle {
    // Each table starts with its heading, so the rows added later must follow the column order of
    // that heading.
    QStringList pdr{IntestazionePdr}, allacci{IntestazioneAllacci}, foto{IntestazioneFoto};

    void allaccio(const MySql::Recordset &rs)
    {
        allacci << RigaCsv({campo(rs, "punto_presa_id"), giorno(rs), campo(rs, "gps_latitudine"),
                            campo(rs, "gps_longitudine"), campo(rs, "gps_altitudine"), campo(rs, "gps_accuratezza"),
                            campo(rs, "latitudine"), campo(rs, "longitudine"), campo(rs, "dispositivo"),
                            campo(rs, "dielettrico"), Fuzioni::GetCodiceDiametro(campo(rs, "catalogo_id"))});
    }
    void puntoErogazione(const MySql::Recordset &rs)
    {
        pdr << RigaCsv({campo(rs, "punto_erogazione_id"), campo(rs, "matricola"), campo(rs, "pdr"),
                        campo(rs, "punto_presa_id"), campo(rs, "tipo"), campo(rs, "riga"), campo(rs, "colonna")});
    }
    // One line per counted photo, with the tap point's own GPS position: two photos of tap point
    // 12 give 12_1.jpg and 12_2.jpg, and a count of 0 gives no line.
    void fotoPresa(const MySql::Recordset &rs, int quante)
    {
        const QString presa = campo(rs, "punto_presa_id");
        for (int k = 1; k <= quante; ++k)
            foto << RigaCsv({QString::number(k), presa, campo(rs, "gps_latitudine"), campo(rs, "gps_longitudine"),
                             presa + "_" + QString::number(k) + ".jpg", giorno(rs)});
    }
};

EsitoYoz errore(const QString &descrizione)
{
    EsitoYoz e;
    // Only the base part is assigned, so the counts stay 0 and the file list empty, whatever the
    // run had reached before it failed.
    static_cast<esiti::Esito &>(e) =
        esiti::Esito::Errore("#", Titolo, "Errore in report_censimenti_prese [ " + descrizione + " ]");
    return e;
}

// The points not yet exported, on the branch connection.
bool selezione(MySql::Recordset &rs, QString &motivo)
{
    // The number of "?" and the bound values come from this one list and must stay equal, in the
    // same order.
    const QList<qlonglong> lavorazioni = LavorazioniPdr();
    QVariantList valori;
    for (const qlonglong n : lavorazioni)
        valori << n;
    if (MySql::Esegui(1, rs, scelta(int(lavorazioni.size())), valori, "nei punti di erogazione da esportare"))
        return true;
    motivo = MySql::UltimoErrore;
    return false;
}

// The photo counts of the tap points still to export, read before the transaction, since each
// page may take a minute: a page that fails stops the run before anything is marked.
bool contaFoto(const Rete &rete, QHash<QString, int> &foto, QString &motivo)
{
    MySql::Recordset rs;
    if (!selezione(rs, motivo))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString presa = campo(rs, "punto_presa_id");
        // A tap point has a row for each of its delivery points; the page is asked once for it.
        if (foto.contains(presa))
            continue;
        const platform::HttpResult r = rete.get(IndirizzoContaFoto(main_prg::ftp_host, main_prg::Sede_nome, presa), {});
        const int quante = ContaFotoDaRisposta(r);
        // A negative count is the mark of an unusable answer. The reason separates a 200 answer
        // without a number, a status of 0, where the error text of the request is used, and other
        // HTTP statuses.
        if (quante < 0) {
            motivo = "numero di foto della presa " + presa + " non letto: " +
                     (r.status == 200 ? QStringLiteral("risposta non numerica")
                      : r.status == 0 ? r.error
                                      : "HTTP " + QString::number(r.status));
            return false;
        }
        foto.insert(presa, quante);
    }
    return true;
}

// Inside the transaction, behind the branch's lock: the points still to export (another workstation
// may have taken some since the counts were read) marked, and the tables of what this run marked
// written under temporary names. A tap point that turned up since then waits for the next run.
bool segna(const QHash<QString, int> &foto, const QString &cartella, const QDate &data, EsitoYoz &e,
           QStringList &temporanei, QString &motivo)
{
    // The outputs are emptied first, so that calling this again would not add to the counts and
    // names of an earlier pass.
    e = {};
    temporanei.clear();
    if (!MySql::PrendiBlocco(1, "censimento_prese_yoz")) {
        motivo = MySql::UltimoErrore;
        return false;
    }
    MySql::Recordset rs;
    if (!selezione(rs, motivo))
        return false;
    Tabelle t;
    QString precedente = QStringLiteral("-");
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString presa = campo(rs, "punto_presa_id");
        if (!foto.contains(presa))
            continue;
        // The selection is ordered by tap point, so a changed id means the first row of a new one,
        // and "-" makes the first row count as a change. Rows 12/1, 12/2 and 15/1 give two tap
        // points and three delivery points. Without that order a tap point would be written more
        // than once.
        if (presa != precedente) {
            t.allaccio(rs);
            t.fotoPresa(rs, foto.value(presa));
            e.foto += foto.value(presa);
            ++e.prese;
        }
        t.puntoErogazione(rs);
        ++e.punti;
        // Only rows that went into the tables are marked, so the tap points skipped above keep
        // their empty date and the next selection finds them again.
        if (!MySql::Esegui(1,
                           "update punti_erogazione set data_ora_esportazione = now() where punto_presa_id = ? and "
                           "punto_erogazione_id = ?",
                           {presa, campo(rs, "punto_erogazione_id")}, "nella data di esportazione dei punti")) {
            motivo = MySql::UltimoErrore;
            return false;
        }
        precedente = presa;
    }
    // No temporary file exists in this case and `e.file` stays empty, so the publishing step has
    // nothing to rename.
    if (e.punti == 0)
        return true;
    const QList<std::pair<QString, QStringList>> file = {
        {"tab_pdr_", t.pdr}, {"tab_allaccio_", t.allacci}, {"tab_foto_", t.foto}};
    for (const auto &[prefisso, righe] : file) {
        const QString percorso = QDir(cartella).filePath(NomeDelGiorno(prefisso, data));
        const QString temporaneo = platform::paths::temporaryBeside(percorso);
        // The name is noted before the write, so that the caller can also remove a file whose
        // writing failed.
        temporanei << temporaneo;
        e.file << percorso;
        if (!ScriviCsv(temporaneo, righe, motivo))
            return false;
    }
    return true;
}

void togli(const QStringList &file)
{
    // A file that was not created makes `remove` return false, which is ignored here.
    for (const QString &f : file)
        QFile::remove(f);
}

// After the commit: each table takes its name.
bool pubblica(const QStringList &temporanei, const QStringList &file, QString &motivo)
{
    // The two lists run in step, since `segna` adds to both for each table. A failed rename
    // deletes nothing: the marks are already committed, and the temporary file holds the data of
    // points that will not be selected again.
    for (qsizetype i = 0; i < file.size(); ++i) {
        QString perche;
        if (!platform::paths::replaceFile(temporanei[i], file[i], &perche)) {
            motivo = "le letture sono segnate come esportate, ma il file " + file[i] +
                     " non ha preso il suo nome: i dati restano in " + temporanei[i] + " (" + perche + ")";
            return false;
        }
    }
    return true;
}

} // namespace

QList<qlonglong> LavorazioniPdr(const QString &impostazione)
{
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,9}$"));
    QList<qlonglong> n;
    // "550, x,625" gives 550 and 625. An entry of ten digits or more is dropped too, and an empty
    // setting gives an empty list, which the selection accepts.
    for (const QString &v : impostazione.split(','))
        if (cifre.match(v.trimmed()).hasMatch())
            n << v.trimmed().toLongLong();
    return n;
}

QList<qlonglong> LavorazioniPdr()
{
    return LavorazioniPdr(
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "YOZ_lavorazioni_pdr", "550,625"));
}

QString IndirizzoContaFoto(const QString &base, const QString &sede, const QString &presa)
{
    return Indirizzo(base, "ZUX_4/quantita_foto_prese.php?sede=" + platform::encodeQueryValue(sede.toLower()) +
                               "&punto_presa=" + platform::encodeQueryValue(presa.trimmed()));
}

int ContaFotoDaRisposta(const platform::HttpResult &risposta)
{
    // From 0 to 9999. A count of 0 is a good answer and must stay distinct from -1: the tap point
    // is then exported without photo lines.
    static const QRegularExpression cifre(QStringLiteral("^[0-9]{1,4}$"));
    if (risposta.status != 200)
        return -1;
    const QString testo = risposta.innerBodyText().trimmed();
    return cifre.match(testo).hasMatch() ? testo.toInt() : -1;
}

EsitoYoz EsportaTabelleYoz(const QString &cartella, const QDate &giorno, const Rete &rete)
{
    EsitoYoz e;
    QString motivo;
    QHash<QString, int> foto;
    if (!contaFoto(rete, foto, motivo))
        return errore(motivo);
    QStringList temporanei;
    if (!MySql::InTransazione(1, [&] { return segna(foto, cartella, giorno, e, temporanei, motivo); })) {
        togli(temporanei);
        // `segna` gives its own reason; when it succeeded but the transaction around it did not,
        // `motivo` is empty and the database's last error is used.
        return errore(motivo.isEmpty() ? MySql::UltimoErrore : motivo);
    }
    if (!pubblica(temporanei, e.file, motivo))
        return errore(motivo);
    if (e.punti == 0) {
        // Assigning the base part leaves the counts and the file list as they are, so the loop
        // below can still add its names.
        static_cast<esiti::Esito &>(e) = esiti::Esito::Errore("!", Titolo, "Nessun dato da esportare");
        // The three tables still stand, with their headers alone.
        for (const auto &[prefisso, intestazione] : {std::pair{"tab_pdr_", IntestazionePdr},
                                                     {"tab_allaccio_", IntestazioneAllacci},
                                                     {"tab_foto_", IntestazioneFoto}}) {
            const QString percorso = QDir(cartella).filePath(NomeDelGiorno(prefisso, giorno));
            if (ScriviCsv(percorso, {intestazione}, motivo))
                e.file << percorso;
        }
    }
    return e;
}

void EsportazioneTabelleYoz(const Rete &rete)
{
    const auto &console = funzioni_speciali::ConsoleAperta;
    // The console's callback may be unset, and calling an empty function would throw; an empty
    // selection is passed to the check instead.
    if (!Fuzioni::ControllaSelezioneLavorazione("APERTA", console.lavorazioniSelezionate
                                                              ? console.lavorazioniSelezionate()
                                                              : QList<Fuzioni::RigaLavorazione>{}))
        return;
    if (!main_prg::MostraMessaggio("?", "Esportazione punti presa ed erogazione", "Sei sicuro di voler procedere?"))
        return;
    if (esiti::Mostra(EsportaTabelleYoz(main_prg::DirPrg, QDate::currentDate(), rete)))
        main_prg::MostraMessaggio("", "Zux 4", "I files sono stati salvati nella cartella " + main_prg::DirPrg);
}

} // namespace censimenti_prese
