/*
 * Checks photos and the OCR service through web pages and the database, and produces texts and
 * rows for display. The per-photo check selects flagged readings, asks a page about each photo,
 * collects the missing ones in memory and replaces foto_mancanti at the end; the report and the
 * count then read that table. The OCR check combines file times with page answers and shares no
 * state with the photo checks. Pages are fetched through servizi::Pagina, and database failures
 * come back as false.
 */
#include "mainwindow/services/Controlli_Foto.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Log.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace controllifoto {

namespace {

// Puts the database name before the table, so that one statement on one connection can join tables
// of two databases.
QString tabella(int target, const QString &nome)
{
    return "`" + MySql::NomeDatabase(target) + "`." + nome;
}

// The rows of foto_mancanti found by a check, written at its end: the table emptied and filled in one
// transaction, so that a failed check leaves the last complete report. One statement per block.
class RigheMancanti {
public:
    // A row must hold ten values in the column order of the INSERT below, since scriviBlocco binds
    // them by position.
    void aggiungi(const QVariantList &valori) { righe_ << valori; }
    bool scrivi() const
    {
        return MySql::InTransazione(1, [this] {
            if (!MySql::Esegui(1, "DELETE from foto_mancanti", {}, "nell'azzeramento delle foto mancanti"))
                return false;
            // 1200 rows go out as 500, 500 and 200, mid() shortening the last block. With no rows
            // only the DELETE runs, which leaves an empty table as the report of a check that
            // found nothing missing.
            for (qsizetype da = 0; da < righe_.size(); da += Blocco)
                if (!scriviBlocco(righe_.mid(da, Blocco)))
                    return false;
            return true;
        });
    }

private:
    static constexpr qsizetype Blocco = 500;
    static bool scriviBlocco(const QList<QVariantList> &blocco)
    {
        QStringList gruppi;
        QVariantList valori;
        for (const QVariantList &r : blocco) {
            gruppi << QStringLiteral("(?,?,?,?,?,?,?,?,?,?)");
            // Appending one list to another adds its elements, so the values become one flat
            // sequence matching the groups of ten placeholders: 500 rows bind 5000 values.
            valori << r;
        }
        return MySql::Esegui(1,
                             "insert into foto_mancanti (lettura_id, lavorazione_id, progressivo, sequenza, pdr, "
                             "matricola, terminale, data_lettura, segn1, tipo_terminale) values " +
                                 gruppi.join(','),
                             valori, "nella scrittura delle foto mancanti");
    }
    QList<QVariantList> righe_;
};

// The notice PHP prints for the failing OCR server, compared after tags and blanks are normalised.
QString normalizza(QString t)
{
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*([A-Za-z]+)\\s*/?\\s*>"));
    static const QRegularExpression spazi(QStringLiteral("\\s+"));
    QString r;
    qsizetype da = 0;
    for (auto it = tag.globalMatch(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += t.mid(da, m.capturedStart() - da);
        // Only tags without attributes are rewritten: "<BR />" becomes "<br>" and "< /B >" becomes
        // "</b>". The text between tags keeps its case.
        r += "<" + m.captured(1) + m.captured(2).toLower() + ">";
        da = m.capturedEnd();
    }
    r += t.mid(da);
    // Blanks touching a tag are dropped, so line breaks a server puts around tags do not affect
    // the comparison.
    static const QRegularExpression attornoAiTag(QStringLiteral("\\s*(<[^>]*>)\\s*"));
    return r.replace(spazi, QStringLiteral(" ")).replace(attornoAiTag, QStringLiteral("\\1")).trimmed();
}

} // namespace

Modo ModoPerAzienda(const QString &azienda)
{
    // Case and outer blanks do not matter. A firm not named here, or an empty name, gets the
    // whole-store check.
    const QString a = azienda.trimmed().toUpper();
    if (a == "DULM" || a == "DULM_PROD" || a == "DULM_TEST")
        return Modo::PerLavorazione;
    if (a == "VOBY" || a == "MULVO")
        return Modo::PerFoto;
    return Modo::Archivio;
}

QString IndirizzoCheckLavorazione(const QString &base, const QString &lavorazioneId, const QString &stato)
{
    // The base is joined as it is and must therefore end with a slash; the values are encoded so
    // that a blank or "&" in them cannot break the query.
    return base + "check_foto_lav.php?lav_id=" + platform::encodeQueryValue(lavorazioneId) +
           "&stato=" + platform::encodeQueryValue(stato);
}

QString IndirizzoCheckArchivio(const QString &base)
{
    return base + "routine/check_foto.php";
}

QString IndirizzoCheckFoto(const QString &base, const QString &lavorazioneId, const QString &progressivo,
                           const QString &sequenza, const QString &flag, const QString &id)
{
    using platform::encodeQueryValue;
    return base + "routine/check_singola_foto.php?lav_id=" + encodeQueryValue(lavorazioneId) +
           "&progressivo=" + encodeQueryValue(progressivo) + "&sequenza=" + encodeQueryValue(sequenza) +
           "&flag_foto=" + encodeQueryValue(flag) + "&id=" + encodeQueryValue(id);
}

bool VerificaPerFoto(const Selezione &s, const QString &base, Esito &e,
                     const std::function<void(int, int)> &avanzamento)
{
    e = {};
    QString condizione;
    QVariantList p;
    if (s.tutte) {
        // data_lettura is text in day/month/year form, so it is parsed before its age is taken. A
        // date that cannot be parsed gives NULL and the row drops out; 19 days passes, 20 does
        // not.
        condizione = " le.progressivo > ? and TIMESTAMPDIFF(DAY, STR_TO_DATE(le.data_lettura, '%d/%m/%Y'),NOW()) < 20";
        p << (s.azienda.trimmed().toUpper() == "MULVO" ? 2000 : 100);
    } else {
        condizione = " le.progressivo = ?";
        p << s.numero.trimmed().toLongLong();
    }
    condizione += s.ancheSpe ? " and le.stato in ('LET','SPE')" : " and le.stato in ('LET')";
    condizione += " and (le.flag_foto_1='1' or le.flag_foto_2='1' or le.flag_foto_3='1') and le.terminale > 0";
    MySql::Recordset rs;
    // The left join keeps readings whose terminale has no row in letturista; their dispositivo_id
    // is empty and they are typed "M" below. The order by id makes the sequence of page calls
    // repeatable.
    if (!MySql::Esegui(1, rs,
                       "select le.id, le.lavorazione_id, le.terminale, le.progressivo, le.pdr, le.matricola, "
                       "le.sequenza, le.data_lettura, le.segn1, le.flag_foto_1, le.flag_foto_2, le.flag_foto_3, "
                       "op.dispositivo_id from " +
                           tabella(1, "letture") + " le left join " + tabella(0, "letturista") +
                           " op on le.terminale=op.letturista_numero where" + condizione + " order by le.id",
                       p, "nella selezione delle letture con foto"))
        return false;
    e.letture = rs.RecordCount();
    RigheMancanti righe;
    int j = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        ++j;
        if (avanzamento)
            avanzamento(j, e.letture);
        const QString dispositivo = rs.Txt("dispositivo_id").trimmed();
        // "A" needs a numeric dispositivo_id other than "0"; empty, "0" and non-numeric text all
        // give "M".
        const QString tipo = Fuzioni::IsNumeric(dispositivo) && dispositivo != "0" ? "A" : "M";
        for (int foto = 1; foto <= 3; ++foto) {
            if (rs.TxtNum("flag_foto_" + QString::number(foto)) != "1")
                continue;
            // The page is told the flag, not the photo's number, as the store's pages expect.
            const QString indirizzo = IndirizzoCheckFoto(base, rs.Txt("lavorazione_id"), rs.Txt("progressivo"),
                                                         rs.Txt("sequenza"), "1", rs.Txt("id"));
            const platform::HttpResult r = servizi::Pagina()(indirizzo);
            const QString corpo = r.ok ? r.innerBodyText() : QString();
            // A failed call leaves the body empty, so it matches neither word and ends the check
            // like an unreadable answer. When both words appear, "mancante" decides.
            const bool mancante = corpo.contains(QLatin1String("mancante"));
            if (!mancante && !corpo.contains(QLatin1String("trovata"))) {
                e.risposta = false;
                e.fase = foto == 1 ? 12 : foto == 2 ? 25 : 36;
                e.indirizzo = indirizzo;
                e.testo = r.ok ? corpo : r.error;
                // The result here speaks only of the write: it is true after a stopped check whose
                // rows were saved, so the caller must also look at e.risposta.
                return righe.scrivi();
            }
            if (mancante) {
                righe.aggiungi({rs.Field("id").toLongLong(), rs.Field("lavorazione_id").toLongLong(),
                                rs.Field("progressivo").toLongLong(), rs.Field("sequenza").toLongLong(), rs.Txt("pdr"),
                                rs.Txt("matricola"), rs.Txt("terminale"), rs.Txt("data_lettura"), rs.Txt("segn1"),
                                tipo});
                // Counts photos, not readings: one reading with two missing photos adds two rows
                // and 2 here. The count rises before anything is written, so after a false return
                // it does not describe the table.
                ++e.mancanti;
            }
        }
    }
    // The transaction opens only now, after the last page has answered, so no lock is held during
    // the web calls.
    return righe.scrivi();
}

QStringList IntestazioneReport()
{
    // The titles follow the column order of the SELECT in RigheReport; change the two together.
    return {"Progressivo", "Sequenza", "Pdr", "Matricola", "Data lettura", "Terminale", "Tipo terminale", "Id foto"};
}

bool RigheReport(const QString &numero, QVector<QStringList> &righe)
{
    righe.clear();
    QString sql = "SELECT progressivo, sequenza, pdr, matricola, data_lettura, terminale, tipo_terminale, id_foto "
                  "FROM foto_mancanti";
    QVariantList p;
    if (!numero.trimmed().isEmpty()) {
        sql += " where progressivo = ?";
        p << numero.trimmed().toLongLong();
    }
    // The text date is rearranged so that it sorts by time: 05/03/2024 becomes 20240305.
    sql += " order by concat(substring(data_lettura,7,4), substring(data_lettura,4,2), substring(data_lettura,1,2)) "
           "desc";
    // The viewer's rows as the blocks come; a read cut off is no report.
    const bool letta = MySql::LeggiAvanti(1, sql, p, "nel report delle foto mancanti", [&righe](MySql::Recordset &rs) {
        // Runs once per block and appends, so rows from earlier blocks must stay in place.
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList r;
            for (int i = 0; i < rs.FieldCount(); ++i)
                r << Fuzioni::TXT(rs.Field(i));
            righe << r;
        }
        return true;
    });
    if (!letta)
        righe.clear();
    return letta;
}

bool ContaMancanti(qint64 &totale)
{
    totale = 0;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs, "select count(*) as tot from foto_mancanti", {}, "nel conteggio delle foto mancanti"))
        return false;
    totale = rs.Field("tot").toLongLong();
    return true;
}

qint64 MinutiPassati(const QDateTime &da, const QDateTime &a)
{
    // Each time is cut to its whole minute before subtracting: from 10:00:59 to 10:01:00 gives 1,
    // from 10:00:00 to 10:00:59 gives 0. The result is negative when the second time lies in an
    // earlier minute.
    return a.toSecsSinceEpoch() / 60 - da.toSecsSinceEpoch() / 60;
}

bool PaginaVerificaRiuscita(const platform::HttpResult &r, QString &perche)
{
    if (!r.ok) {
        perche = r.error;
        return false;
    }
    const QString corpo = r.innerBodyText();
    // The words are looked for anywhere in the text, even inside longer words: a page printing "0
    // errors" counts as failed. The reason shown is cut to 300 characters.
    for (const char *segno : {"error", "warning", "exception"})
        if (corpo.contains(QLatin1String(segno), Qt::CaseInsensitive)) {
            perche = corpo.trimmed().left(300);
            return false;
        }
    return true;
}

bool PaginaOcrInErrore(const QString &corpo)
{
    // The expected notice goes through the same normalisation as the page, once, so both sides
    // compare in one form. The whole body must equal it; extra text around the notice means no
    // match.
    static const QString avviso = normalizza(
        QStringLiteral("<BR><B>Notice</B>: Undefined offset: 0 in "
                       "<B>/var/www/html/meterreader/verifica_funzionamento_server.php</B> on line <B>4</B><BR>"));
    return normalizza(corpo) == avviso;
}

QString VerificaOcr(const ControlloOcr &c)
{
    const QString a = c.azienda.trimmed().toUpper();
    // Firms other than these two have no OCR check and get "OK" without any file or page being
    // read.
    if (a != "BASE" && a != "MULVO")
        return "OK";
    bool ok = true;
    if (a == "BASE") {
        for (const char *nome : {"verifica_ocr2.log", "verifica_ocr.log"}) {
            const QFileInfo f(QDir(c.cartellaBattiti).filePath(QString::fromLatin1(nome)));
            // Both files must pass. One written at 10:00:30 is accepted until 10:05:59 and refused
            // from 10:06:00. The empty folder is tested because QDir would take it as the current
            // directory.
            if (c.cartellaBattiti.trimmed().isEmpty() || !f.isFile() || MinutiPassati(f.lastModified(), c.adesso) > 5)
                ok = false;
        }
    }
    for (const QString &pagina : c.pagine) {
        if (pagina.trimmed().isEmpty())
            continue;
        const platform::HttpResult r = servizi::Pagina()(pagina.trimmed());
        if (PaginaOcrInErrore(r.innerBodyText()))
            ok = false;
    }
    return ok ? "OK" : "KO";
}

bool TestoConteggioFoto(const QString &tabella, const QString &numero, QString &testo)
{
    // The table name is joined into the SQL text, so only these three are accepted; any other
    // returns false and leaves testo untouched.
    static const QStringList ammesse = {"letture", "letture_archivio", "letture_view"};
    const QString t = tabella.trimmed().toLower();
    if (!ammesse.contains(t))
        return false;
    MySql::Recordset rs;
    if (!MySql::Esegui(1, rs,
                       "select count(*) as tot_letture, sum(flag_foto_1) as foto_1, sum(flag_foto_2) as foto_2, "
                       "sum(flag_foto_3) as foto_3, sum(if(stato in ('LET','SEL','SPE'), 1, 0)) as lette from " +
                           t + " where progressivo = ?",
                       {numero.trimmed().toLongLong()}, "nel conteggio delle foto"))
        return false;
    if (rs.Eof()) {
        testo = "Nessuna foto trovata";
        return true;
    }
    const double totale = Fuzioni::ValoreTesto(rs.TxtNum("foto_1")) + Fuzioni::ValoreTesto(rs.TxtNum("foto_2")) +
                          Fuzioni::ValoreTesto(rs.TxtNum("foto_3"));
    // The three sums are added first, so 40, 12 and 3 print as 55. Rounding to an integer matters
    // for the text too: QString::number on a double would show 1234567 as 1.23457e+06.
    testo = "Lavorazione= " + numero.trimmed() + "\r\nTot letture= " + rs.TxtNum("tot_letture") +
            "\r\ndi cui lette= " + rs.TxtNum("lette") + "\r\nTOTALE FOTO= " + QString::number(qRound64(totale));
    return true;
}

} // namespace controllifoto
