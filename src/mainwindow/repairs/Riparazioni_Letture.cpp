/*
 * Repairs the readings in `letture` in bulk and tidies folders of photo files. The database
 * procedures take work-order numbers as text, clear the caller's `Esito` first and fill it as they
 * go, so after a failed statement `ultima` names the work order in hand. Statements run on
 * connection 1, and the count of changed rows is a value shared through MySql, to be read right
 * after the statement it belongs to. Apart from Geolocalizza, which updates reading by reading,
 * the changes run inside a Transazione and stand only once Commit has succeeded. Numeri, DaRecord
 * and GradiDecimali just parse text.
 */
#include "mainwindow/repairs/Riparazioni_Letture.h"

#include "mainwindow/repairs/Tabelle_Letture.h"
#include "platform/Paths.h"
#include "shared/readings/Trasporto_Dati_Colonne.h"
#include "shared/text/Fuzioni_Gps.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"

#include <QDir>
#include <QFile>
#include <cmath>

namespace riparazioni {

namespace {

const QString Contesto = QStringLiteral("nella riparazione delle letture");
// Bounds the expansion of a range: a mistyped "1-999999999" stops here instead of filling the
// memory with numbers.
constexpr qsizetype MassimoLavorazioni = 10000;

} // namespace

// Splits at the commas, then each part at its hyphen: "10-12,15" gives 10, 11, 12 and 15. Order
// and duplicates stay as typed. A part that is neither a number nor a pair of numbers is dropped
// without notice, and a reversed range such as "12-10" gives nothing because its loop never
// starts.
QStringList Numeri(const QString &elenco)
{
    QStringList out;
    for (const QString &parte : elenco.split(',', Qt::SkipEmptyParts)) {
        const QStringList estremi = parte.trimmed().split('-');
        if (estremi.size() == 2 && Fuzioni::IsIntero(estremi[0]) && Fuzioni::IsIntero(estremi[1])) {
            // Whole numbers of at most 18 digits: counting in 64 bits never passes the end's range.
            const qint64 da = estremi[0].trimmed().toLongLong(), a = estremi[1].trimmed().toLongLong();
            for (qint64 n = da; n <= a && out.size() < MassimoLavorazioni; ++n)
                out << QString::number(n);
        } else if (Fuzioni::IsIntero(parte.trimmed())) {
            out << parte.trimmed();
        }
    }
    return out;
}

// Cuts the window at the words PIA and INT. With "SC.A PIA.2 INT.5", `scala` is what precedes PIA
// ("SC.A "), the rest becomes "2 INT.5", `piano` is what precedes INT ("2 ") and `interno` is "5".
// Only `interno` is trimmed. Without PIA the staircase stays empty and the whole window is
// searched for INT.
ScalaPianoInterno DaRecord(const QString &extra)
{
    ScalaPianoInterno r;
    // The window starts at offset 71 and is 22 characters long, so it is complete only from 93
    // characters up.
    if (extra.size() <= 92)
        return r;
    QString t = extra.mid(71, 22).toUpper();
    // The record can carry the word NULL in place of a value; its first occurrence is taken out so
    // that a window holding nothing else counts as empty, and `trovato` stays false.
    const qsizetype nul = t.indexOf("NULL");
    if (nul >= 0)
        t.remove(nul, 4);
    if (t.trimmed().isEmpty())
        return r;
    r.trovato = true;
    QString resto = t;
    const qsizetype pia = t.indexOf("PIA");
    if (pia >= 0) {
        r.scala = t.left(pia);
        // Four characters are skipped: the three of the word and the separator after it, as in
        // "PIA.". The same holds for "INT." below.
        resto = t.mid(pia + 4);
    }
    const qsizetype in = resto.indexOf("INT");
    if (in >= 0) {
        r.piano = resto.left(in);
        r.interno = resto.mid(in + 4).trimmed();
    } else {
        // With no INT to mark where the floor ends, the first five characters are taken as the
        // floor and the flat stays empty.
        r.piano = resto.left(5);
    }
    return r;
}

// Parses every long enough `extra` of the work order in memory first, then writes the results back
// by joining `letture` to a table built from the parameters. Readings whose window is blank are
// not touched, so fields already filled in by other means survive.
bool RecuperaScalaPianoInterno(const QString &numero, Esito &e, const Avanzamento &avanzamento)
{
    e = {};
    e.ultima = numero;
    MySql::Recordset rs;
    // Read whole before the first change, on the connection of its own: the count sets the progress.
    if (!MySql::Esegui(1, rs, "select id, extra from letture where progressivo=? and length(extra) > 92",
                       {numero.toLongLong()}, Contesto, MySql::Origine::Tabelle))
        return false;
    QStringList righe;
    QVariantList p;
    int i = 0;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        if (avanzamento)
            avanzamento(++i, rs.RecordCount());
        // MySQL's length() counts bytes while a QString counts UTF-16 units, so a record with
        // accented letters can pass the query and still be too short; DaRecord checks the length
        // again.
        const ScalaPianoInterno s = DaRecord(rs.Txt("extra"));
        if (!s.trovato)
            continue;
        // One derived row per reading, with four placeholders. The values added to `p` must keep
        // this number and order, because the blocks below find their parameters by multiplying by
        // four.
        righe << QStringLiteral("select ? as id, ? as scala, ? as piano, ? as interno");
        p << rs.Field("id").toLongLong() << s.scala << s.piano << s.interno;
    }
    // Nothing to recover is a success, with `modificate` at 0 and no transaction opened.
    if (righe.isEmpty())
        return true;
    MySql::Transazione t(1);
    // One statement per block of readings, not one per reading.
    for (qsizetype da = 0; da < righe.size(); da += 1000) {
        // 2,500 readings make blocks of 1000, 1000 and 500; the last takes rows 2000 to 2499 and
        // the values from 8000 on. The work order's number is added to the copy that mid()
        // returns, so `p` keeps its four values per row.
        const qsizetype n = std::min<qsizetype>(1000, righe.size() - da);
        if (!t.Ok() || !MySql::Esegui(1,
                                      "update letture l join (" + righe.mid(da, n).join(" union all ") +
                                          ") v on v.id=l.id set l.scala=v.scala, l.piano=v.piano, l.interno=v.interno "
                                          "where l.progressivo=?",
                                      p.mid(da * 4, n * 4) << numero.toLongLong(), Contesto))
            return false;
        e.modificate += MySql::RigheModificate;
    }
    return t.Commit();
}

// Uses `spedizione_letture` as a staging table, one work order at a time: its shipped readings are
// copied in, the `trasporto_dati` rows with the same pdr are removed, new rows are written from
// the staging table, and the staged readings are deleted. The removal has to come before the
// insertion, or it would take the new rows away too.
bool RigeneraTrasportoDati(const QStringList &numeri, Esito &e)
{
    e = {};
    QStringList colonne;
    if (!tabelle::ColonneComuni("spedizione_letture", true, colonne))
        return false;
    // The column lists are read once, before any transaction: they depend on the tables and not on
    // the work order. A failure here leaves `ultima` empty.
    QStringList tenute;
    if (!trasporto::PresentiIn("spedizione_letture", tenute))
        return false;
    const QString elenco = colonne.join(',');
    for (const QString &n : numeri) {
        e.ultima = n;
        const qint64 numero = n.toLongLong();
        // A transaction for each work order, so a failure at the third leaves the first two
        // committed and listed in `fatte`. The last delete inside it empties the staging table of
        // this work order, since the statements on `trasporto_dati` take in whatever is staged
        // without looking at the number.
        MySql::Transazione t(1);
        if (!t.Ok() ||
            !MySql::Esegui(1,
                           "insert into spedizione_letture (" + elenco + ") select " + elenco +
                               " from letture where progressivo=? and stato='SPE'",
                           {numero}, Contesto) ||
            !MySql::Esegui(1, "delete from trasporto_dati where pdr in (select pdr from spedizione_letture)", {},
                           Contesto) ||
            !MySql::Esegui(1,
                           "insert into trasporto_dati (" + trasporto::Elenco(tenute) + "," + trasporto::IdLettura +
                               ") select " + trasporto::DaSpedizione(tenute),
                           {}, Contesto) ||
            !MySql::Esegui(1, "delete from spedizione_letture where progressivo=? and stato='SPE'", {numero},
                           Contesto) ||
            !t.Commit())
            return false;
        e.fatte << n;
    }
    return true;
}

// Turns limits relative to the previous reading into absolute ones: 10 and 50 with a previous
// reading of 1000 become 1010 and 1050. The previous reading is added at each run, so the limits
// must still be relative when this is called.
bool LimitiAssoluti(const QStringList &numeri, Esito &e)
{
    e = {};
    // Numeric texts only: the limits move when both are numbers, by the previous reading when it is one.
    const QString numerico = QStringLiteral("trim(%1) regexp '^-?[0-9]+([.][0-9]+)?$'");
    // A previous reading that is null, empty or not a plain number, such as "1,5", counts as 0 and
    // the limit keeps its value.
    const QString minimo = "(letmin + if(" + numerico.arg("lettura_precedente_ente") + ", lettura_precedente_ente, 0))";
    const QString massimo =
        "(letmax + if(" + numerico.arg("lettura_precedente_ente") + ", lettura_precedente_ente, 0))";
    // All the work orders in one transaction: a failure leaves every one of them as it was, as the
    // window's error says.
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    for (const QString &n : numeri) {
        e.ultima = n;
        // Both sums are worked out in the derived table from the stored values before either
        // column is written, so the new `letmin` cannot enter the reckoning of `letmax`. least()
        // and greatest() then put them in order: sums of 1050 and 1010 are stored as 1010 and
        // 1050.
        if (!MySql::Esegui(1,
                           "update letture l join (select id, " + minimo + " as a, " + massimo +
                               " as b from letture where progressivo=? and " + numerico.arg("letmin") + " and " +
                               numerico.arg("letmax") +
                               ") v on v.id=l.id set l.letmin=least(v.a, v.b), l.letmax=greatest(v.a, v.b)",
                           {n.toLongLong()}, Contesto))
            return false;
        e.modificate += MySql::RigheModificate;
    }
    if (!t.Commit()) {
        // A failed commit means that none of the counted changes can be relied on.
        e.modificate = 0;
        return false;
    }
    return true;
}

// Numbers the books through the MySQL session variable @i, which lives on one connection: the
// statement that sets it and the update that advances it must both run on connection 1, in this
// order. The update adds 20 before storing, hence the start at -10 for a first book of 10, then 30
// and 50; the second work order starts from 0 and gets 20, 40 and 60.
bool RinumeraLibri(const QStringList &numeri, Esito &e)
{
    e = {};
    // The first work order starts at 10, the next at 20, each going on by 20 in sequence order.
    int inizio = -10;
    for (const QString &n : numeri) {
        e.ultima = n;
        MySql::Transazione t(1);
        if (!t.Ok() || !MySql::Esegui(1, "SELECT @i:=?", {inizio}, Contesto) ||
            !MySql::Esegui(1, "UPDATE letture SET libro = @i:=@i+20 where progressivo=? ORDER BY sequenza",
                           {n.toLongLong()}, Contesto))
            return false;
        // Kept aside until the commit succeeds, so a work order that fails adds nothing to the
        // total.
        const qint64 modificate = MySql::RigheModificate;
        if (!t.Commit())
            return false;
        e.modificate += modificate;
        e.fatte << n;
        inizio += 10;
    }
    return true;
}

// Asks `geo` for a position for each reading without coordinates and stores it at once, outside
// any Transazione. Refused positions go to `scartate` and the work continues; a failed statement
// ends it. The progress count starts again from 1 at each work order.
platform::Outcome Geolocalizza(const QStringList &numeri, int ente, const Geocodificatore &geo, Esito &e,
                               const Avanzamento &avanzamento)
{
    e = {};
    for (const QString &n : numeri) {
        e.ultima = n;
        MySql::Recordset rs;
        if (!MySql::Esegui(1, rs,
                           "select id, indirizzo, civico, cap, comune, provincia from letture where progressivo=? and "
                           "codice_ente=? and (latitudine='' or latitudine is null) and (longitudine='' or "
                           "longitudine is null)",
                           {n.toLongLong(), ente}, Contesto))
            return false;
        int i = 0;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            if (avanzamento)
                avanzamento(++i, rs.RecordCount());
            const gps::Geoposizione g = geo(
                {rs.Txt("indirizzo"), rs.Txt("civico"), rs.Txt("cap"), rs.Txt("comune"), rs.Txt("provincia"), {}, {}});
            if (g.rifiutata) {
                e.scartate << "lettura " + rs.Txt("id") + " (" + rs.Txt("indirizzo").trimmed() + "): " + g.esito;
                continue;
            }
            // No usable answer: the reading is passed over without a line in `scartate`. Zero and
            // negative coordinates fall here too, so only positions north of the equator and east
            // of Greenwich go on.
            if (!g.ok || g.latitudine <= 0 || g.longitudine <= 0)
                continue;
            // The check below is made on the shifted values, the ones that are stored: 45.070300
            // is checked and written as 45.070400.
            const double lat = g.latitudine + 0.0001, lon = g.longitudine + 0.0001;
            if (!Fuzioni::CoordinataInRegola(lat, Fuzioni::Asse::Latitudine) ||
                !Fuzioni::CoordinataInRegola(lon, Fuzioni::Asse::Longitudine)) {
                e.scartate << "lettura " + rs.Txt("id") + " (" + rs.Txt("indirizzo").trimmed() +
                                  "): coordinate fuori dai limiti " + QString::number(lat, 'f', 6) + " " +
                                  QString::number(lon, 'f', 6);
                continue;
            }
            // The conditions are repeated because geocoding takes time: a reading that got
            // coordinates after the select is left alone. The state is tested here and not in the
            // select, so a reading that is not LET changes no row and adds 0 to the count.
            if (!MySql::Esegui(
                    1,
                    "update letture set latitudine=?, longitudine=?, numero_satelliti=12 where id=? and "
                    "(latitudine='' or latitudine is null) and (longitudine='' or longitudine is null) and "
                    "stato='LET' and codice_ente=?",
                    {QString::number(lat, 'f', 6), QString::number(lon, 'f', 6), rs.Field("id").toLongLong(), ente},
                    Contesto))
                return false;
            e.modificate += MySql::RigheModificate;
        }
    }
    return true;
}

std::optional<double> GradiDecimali(const QString &testo)
{
    const QString t = testo.trimmed();
    const qsizetype g = t.indexOf(QChar(0x00B0));
    if (g < 0) {
        bool ok = false;
        const double v = Fuzioni::ValoreNumerico(t, &ok);
        return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
    }
    bool okG = false, okM = false, okS = false;
    const double gradi = Fuzioni::ValoreNumerico(t.left(g).trimmed(), &okG);
    const QString resto = t.mid(g + 1);
    const qsizetype p = resto.indexOf('\'');
    double minuti = Fuzioni::ValoreNumerico((p < 0 ? resto : resto.left(p)).trimmed(), &okM);
    if (!okG || !okM)
        return std::nullopt;
    if (p >= 0) {
        const double secondi = Fuzioni::ValoreNumerico(resto.mid(p + 1).remove('"').trimmed(), &okS);
        // Seconds that are missing or unreadable are ignored; the position then stops at the
        // minutes.
        if (okS)
            minuti += secondi / 60;
    }
    // The sign is put on after the sum, so that the minutes move away from zero: -7° 30' gives
    // -7.5 and not -6.5. The result is rounded to six decimals, as many as are stored.
    const double v = std::round((gradi < 0 ? -1 : 1) * (std::fabs(gradi) + minuti / 60) * 1e6) / 1e6;
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// Goes through the sheet's rows in one transaction. A bad row is skipped with its reason, while a
// failed statement ends the whole run. If a pdr appears twice the first row wins, since its update
// has already taken the reading out of SPE.
bool RiapriConCoordinate(const QList<QStringList> &righe, const QString &numero, EsitoRiapertura &e)
{
    e = {};
    e.ultima = numero;
    MySql::Transazione t(1);
    if (!t.Ok())
        return false;
    // Row 0 is the heading. The messages add 1 to the index, so index 1 is reported as "riga 2",
    // the number seen in the sheet. A row that is too short gives empty texts through value() and
    // is refused by the checks.
    for (qsizetype r = 1; r < righe.size(); ++r) {
        const QStringList &riga = righe[r];
        const QString pdr = riga.value(8).trimmed();
        const std::optional<double> lon = GradiDecimali(riga.value(10));
        const std::optional<double> lat = GradiDecimali(riga.value(11));
        // The service point is a number (with or without the leading zeros a sheet may keep).
        bool numero_ok = false;
        const qulonglong codice = Fuzioni::IsIntero(pdr) ? pdr.toULongLong(&numero_ok) : 0;
        // The first reason that applies is the one reported. The order also guards the code: `lat`
        // and `lon` are dereferenced only after being found present, and the update below relies
        // on an empty `perche` for both.
        const QString perche = !numero_ok    ? QStringLiteral("pdr non numerico")
                               : codice == 0 ? QStringLiteral("pdr assente")
                               : !lat || !Fuzioni::CoordinataInRegola(*lat, Fuzioni::Asse::Latitudine)
                                   ? "latitudine non valida: " + riga.value(11).trimmed()
                               : !lon || !Fuzioni::CoordinataInRegola(*lon, Fuzioni::Asse::Longitudine)
                                   ? "longitudine non valida: " + riga.value(10).trimmed()
                                   : QString();
        if (!perche.isEmpty()) {
            ++e.saltate;
            e.scartate << "riga " + QString::number(r + 1) + " (pdr " + pdr + "): " + perche;
            continue;
        }
        if (!MySql::Esegui(1,
                           "update letture set stato='NUL', terminale=0, carico=0, data_lettura='', ora_lettura='', "
                           "lettura='', segn1='', nota='', latitudine=?, longitudine=? where progressivo=? and pdr=? "
                           "and stato='SPE'",
                           {QString::number(*lat, 'f', 6), QString::number(*lon, 'f', 6), numero.toLongLong(), codice},
                           Contesto))
            return false;
        e.modificate += MySql::RigheModificate;
    }
    return t.Commit();
}

namespace {

// Name filters without QDir::CaseSensitive match ".JPG" too.
QStringList fileJpg(const QString &cartella)
{
    return QDir(cartella).entryList({"*.jpg"}, QDir::Files, QDir::Name);
}

} // namespace

// Works on a list of names taken beforehand, so renamed files are not met again. The ACCANTONATA
// test comes first: such a file is deleted even when its name has 40 characters. Names of other
// lengths are neither touched nor counted.
EsitoFile RinominaSerieDiFile(const QString &cartella)
{
    EsitoFile e;
    const QDir d(cartella);
    for (const QString &nome : fileJpg(cartella)) {
        if (nome.contains("ACCANTONATA")) {
            if (QFile::remove(d.filePath(nome)))
                ++e.eliminati;
            else
                ++e.saltati;
        } else if (nome.size() == 40) {
            // Drops the first 15 characters and keeps the extension, which is among the last 25.
            // When two names share the same ending, the first in name order takes it and the other
            // is counted in `saltati`.
            const QString nuovo = d.filePath(nome.right(25));
            if (!QFile::exists(nuovo) && platform::paths::renameFile(d.filePath(nome), nuovo))
                ++e.rinominati;
            else
                ++e.saltati;
        }
    }
    return e;
}

EsitoFile SpostaFotoDaRispedire(const QString &cartella, const QString &nuova)
{
    EsitoFile e;
    if (!QDir().mkpath(nuova))
        return e;
    const QDir da(cartella), a(nuova);
    for (const QString &nome : fileJpg(cartella)) {
        if (!nome.contains("Rispedire"))
            continue;
        const QString destinazione = a.filePath(nome.mid(13));
        // "Rispedire.jpg" is exactly 13 characters long: nothing would be left of it, and the
        // destination would be the folder itself.
        if (nome.size() > 13 && !QFile::exists(destinazione) &&
            platform::paths::renameFile(da.filePath(nome), destinazione))
            ++e.rinominati;
        else
            ++e.saltati;
    }
    return e;
}

} // namespace riparazioni
