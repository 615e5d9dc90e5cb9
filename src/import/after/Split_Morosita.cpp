/*
 * Distributes a work order's readings over target work orders chosen by the code in field 13 of
 * `extra`. The class table, from the settings or the built-in list, becomes a code-to-class map.
 * Readings are paired with their classes, the targets are locked and read, and the moves are
 * worked out in memory before the batched updates and inserts go out. All this runs in one
 * transaction that can be begun again, so each attempt rebuilds its counts and targets from
 * nothing. Failures end in the public function, which turns them into a message and a false
 * result.
 */
#include "import/after/Split_Morosita.h"

#include "shared/Interruzioni.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/workorders/Sequenze_Lavorazione.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"
#include "startup/main_prg_Messaggi.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>

namespace importazione {

namespace {

QList<ClasseMorosita> tabellaPredefinita()
{
    // Values follow the member order of ClasseMorosita, so two swapped numbers would still compile
    // and send readings elsewhere. Codes are matched whole: "DRE" goes to work order 1870 and "DRE
    // 311" to 1872. Only the last row sets `periodicita`; with the others that column is left out
    // of the update.
    return {
        {{"SM1", "SMT", "35", "35H", "SAU", "LCS"}, 1863, 2008, 5997, 24, 12, {}},
        {{"R01", "HM1", "26", "HC4"}, 1865, 2016, 6003, 26, 13, {}},
        {{"10", "10A", "10C", "15", "431", "432", "433", "I01", "421", "10H", "15B", "HA1"},
         1866,
         2018,
         6005,
         27,
         14,
         {}},
        {{"20", "A01", "40M", "40R", "S12", "SWA", "20H", "HC2", "HR2", "HR1"}, 1867, 2019, 6006, 28, 15, {}},
        {{"D01", "HD1", "16", "HD2"}, 1869, 2021, 6007, 29, 16, {}},
        {{"93", "30", "DRE"}, 1870, 2023, 6010, 30, 17, {}},
        {{"40", "HV4", "HVM", "SOS", "17H", "95"}, 1871, 2024, 6011, 31, 18, {}},
        {{"C1G", "DRE 311"}, 1872, 2025, 6012, 33, 19, {}},
        {{"12", "33", "VCN", "VCP", "VMI", "VST", "VT3", "VTA", "VTM", "VTS", "VTG"}, 2997, 3306, 7913, 39, 22, {}},
        {{"HRSF8", "HC5", "05H", "HC1", "001", "003", "004", "IGS"}, 2585, 2854, 7060, 38, 21, "Y"},
    };
}

} // namespace

QList<ClasseMorosita> TabellaSplitMorosita()
{
    const QString testo = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "split_jux_morosita", "");
    const QJsonDocument doc = QJsonDocument::fromJson(testo.toUtf8());
    // An unset or malformed setting and JSON that is not an array fall back to the built-in table.
    // A valid array replaces that table whole, without merging, so an empty array leaves no class
    // and nothing moves.
    if (!doc.isArray())
        return tabellaPredefinita();
    QList<ClasseMorosita> classi;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        ClasseMorosita c;
        for (const QJsonValue &k : o.value("codici").toArray())
            c.codici << k.toString();
        c.progressivo = o.value("progressivo").toInt();
        c.lavorazione_id = o.value("lavorazione_id").toInteger();
        c.indice_file = o.value("indice_file").toInt();
        c.appalto_id = o.value("appalto_id").toInt();
        c.codice_ente = o.value("codice_ente").toInt();
        c.periodicita = o.value("periodicita").toString();
        classi << c;
    }
    return classi;
}

namespace {

struct LetturaDaSpostare {
    qint64 id = 0;
    QStringList campi;
    QString stato;
};

// Per class: the keys of the target's open readings, its next sequence number and the moves into it.
struct Destinazione {
    QSet<QString> chiavi;
    qint32 prossima = 1;
    QList<QPair<qint64, qint32>> spostate; // reading id, new sequence number
    // Runs parallel to `spostate`: the entries at one position belong to the same reading, and the
    // batches cut both lists at the same places.
    QStringList dettagli;
};

QString chiave(const QString &base, const QString &profilo)
{
    // The separator keeps apart pairs that would otherwise join to the same text, such as "AB"
    // with "C" and "A" with "BC". Upper-casing makes the comparison ignore case.
    return base.toUpper() + '\x1f' + profilo.toUpper();
}

// The readings of the work order and the class of each one that has one.
QList<QPair<LetturaDaSpostare, int>> lettureConClasse(qint32 progressivo, const QHash<QString, int> &perCodice)
{
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs, "select id, extra, stato from letture where progressivo=? order by id",
                              {progressivo}))
        throw interruzioni::Guasto{"letture della lavorazione non lette"};
    QList<QPair<LetturaDaSpostare, int>> l;
    for (; !rs.Eof(); rs.MoveNext()) {
        LetturaDaSpostare r{rs.Field("id").toLongLong(), rs.Txt("extra").split(';'), rs.Txt("stato")};
        // Field 40 is the highest one used later, hence 41 fields. The check precedes the class
        // lookup, so one short record stops the whole split even when its code belongs to no
        // class.
        if (r.campi.size() < 41)
            throw interruzioni::Guasto{"record con meno di 41 campi (lettura " + rs.TxtNum("id") + ")"};
        const auto classe = perCodice.constFind(Fuzioni::Trim(r.campi[13]));
        if (classe != perCodice.constEnd())
            l << qMakePair(r, *classe);
    }
    return l;
}

// The target of a class, under its work order's lock row: the keys and the highest sequence with what
// another workstation committed into it while this one waited.
Destinazione destinazione(const ClasseMorosita &c)
{
    Destinazione d;
    const qint32 ultima = sequenze::UltimaSequenza(c.progressivo, "nello split delle morosità");
    // Only a negative result is a failure; 0 is valid and makes the first number given out 1.
    if (ultima < 0)
        throw interruzioni::Guasto{"sequenza della lavorazione di destinazione non letta"};
    d.prossima = ultima + 1;
    MySql::Recordset t;
    // A locking read sees what is committed by now, where a plain select could answer from the
    // transaction's older snapshot and miss a key just added.
    if (!MySql::ApriRecordset(1, t,
                              "select base_di_computo, profilo_di_prelievo from letture where progressivo=? "
                              "and stato in ('NUL','RIS','ASS') lock in share mode",
                              {c.progressivo}))
        throw interruzioni::Guasto{"letture della lavorazione di destinazione non lette"};
    for (; !t.Eof(); t.MoveNext())
        d.chiavi.insert(chiave(t.Txt("base_di_computo"), t.Txt("profilo_di_prelievo")));
    return d;
}

// The targets of the classes that have readings, their lock rows taken in the order of their work
// orders: two splits at once wait for each other, never one for the other both ways.
QHash<int, Destinazione> destinazioni(const QList<QPair<LetturaDaSpostare, int>> &letture,
                                      const QList<ClasseMorosita> &classi)
{
    QList<int> usate;
    for (const auto &l : letture)
        if (!usate.contains(l.second))
            usate << l.second;
    // With the built-in table, classes 8 and 9 are locked as 9 and then 8, because 2585 comes
    // before 2997. The position in the table must not decide, since the setting can list the
    // classes in another order.
    std::sort(usate.begin(), usate.end(), [&](int a, int b) { return classi[a].progressivo < classi[b].progressivo; });
    QHash<int, Destinazione> dest;
    for (int k : usate)
        dest.insert(k, destinazione(classi[k]));
    return dest;
}

// The moves of each class in batches: one update and one insert per thousand readings.
bool scriviSpostamenti(qint32 progressivo, const QList<ClasseMorosita> &classi, const QHash<int, Destinazione> &dest)
{
    for (auto it = dest.cbegin(); it != dest.cend(); ++it) {
        const ClasseMorosita &c = classi[it.key()];
        const Destinazione &d = it.value();
        // 2500 moves make batches starting at 0, 1000 and 2000, the last with 500. A class whose
        // readings were all duplicates has an empty `spostate`, so no statement with an empty id
        // list is built.
        for (qsizetype da = 0; da < d.spostate.size(); da += 1000) {
            QStringList ids, casi;
            for (qsizetype i = da; i < qMin(da + 1000, d.spostate.size()); ++i) {
                ids << QString::number(d.spostate[i].first);
                casi << "when " + ids.last() + " then " + QString::number(d.spostate[i].second);
            }
            // The case gives each row its own number in one statement, as in `case id when 51 then
            // 121 when 52 then 122 end`. The where clause must list the same ids, because a row
            // without a branch would get a null sequence.
            QString sql =
                "update letture set progressivo=" + QString::number(c.progressivo) +
                ", lavorazione_id=" + QString::number(c.lavorazione_id) +
                ", indice_file=" + QString::number(c.indice_file) + ", appalto_id=" + QString::number(c.appalto_id) +
                ", codice_ente=" + QString::number(c.codice_ente) + ", sequenza=case id " + casi.join(' ') + " end";
            if (!c.periodicita.isEmpty())
                sql += ", periodicita=" + Fuzioni::TraApici(c.periodicita);
            if (!MySql::EseguiQuery(1, sql + " where progressivo=" + QString::number(progressivo) + " and id in (" +
                                           ids.join(',') + ")") ||
                !MySql::EseguiQuery(1, "insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, "
                                       "codice_ente, col1, col2) values " +
                                           d.dettagli.mid(da, 1000).join(',')))
                return false;
        }
    }
    return true;
}

// One run of the split inside its transaction.
bool sposta(qint32 progressivo, const QList<ClasseMorosita> &classi, EsitoSplit &esito)
{
    esito = {};
    QHash<QString, int> perCodice;
    // Walking backwards lets the earliest class win when a code is listed twice: for classes 2 and
    // 5, the entry for 5 goes in first and 2 then replaces it.
    for (int i = classi.size() - 1; i >= 0; --i)
        for (const QString &codice : classi[i].codici)
            perCodice.insert(codice, i);
    const QList<QPair<LetturaDaSpostare, int>> letture = lettureConClasse(progressivo, perCodice);
    QHash<int, Destinazione> dest = destinazioni(letture, classi);
    for (const auto &[r, k] : letture) {
        const ClasseMorosita &c = classi[k];
        Destinazione &d = dest[k];
        const QString chiaveLettura = chiave(Fuzioni::Trim(r.campi[2]), Fuzioni::Trim(r.campi[3]));
        // Readings come in id order, so among open ones with equal keys the lowest id moves. A
        // duplicate stays in the source work order and uses up no sequence number.
        if (d.chiavi.contains(chiaveLettura)) {
            ++esito.duplicate;
            continue;
        }
        // Only open readings claim a key, matching the states read from the target. Two readings
        // in other states with the same key can therefore both move, unless an open one already
        // holds it.
        if (QStringList{"NUL", "RIS", "ASS"}.contains(r.stato))
            d.chiavi.insert(chiaveLettura);
        d.spostate << qMakePair(r.id, d.prossima++);
        d.dettagli << "(" + QString::number(c.lavorazione_id) + "," + QString::number(c.progressivo) + "," +
                          QString::number(r.id) + "," + QString::number(c.codice_ente) + "," +
                          Fuzioni::TraApici(Fuzioni::Trim(r.campi[36])) + "," +
                          Fuzioni::TraApici(Fuzioni::Trim(r.campi[40])) + ")";
        ++esito.spostate;
    }
    return scriviSpostamenti(progressivo, classi, dest);
}

// A read that met another workstation's stops the run, and the transaction is begun again from the
// start: false tells InTransazione so.
bool spostaInTransazione(qint32 progressivo, const QList<ClasseMorosita> &classi, EsitoSplit &esito)
{
    try {
        return sposta(progressivo, classi, esito);
    } catch (const interruzioni::Guasto &) {
        if (MySql::UltimoConflitto(1))
            return false;
        throw;
    }
}

} // namespace

platform::Outcome split_jux_morosita(qint32 progressivo, EsitoSplit &esito, const QList<ClasseMorosita> &classi)
{
    esito = {};
    try {
        // One transaction: the moves land whole or not at all, and each target's numbers are taken under its
        // lock row, as an import's copy into that work order takes them.
        if (!MySql::InTransazione(1, [&] { return spostaInTransazione(progressivo, classi, esito); }))
            throw interruzioni::Guasto{"spostamento delle letture non eseguito: " + MySql::UltimoErrore};
    } catch (const interruzioni::Guasto &e) {
        main_prg::MostraMessaggio(
            "#", "Importazione Letture",
            "ATTENZIONE! E' incorso un errore imprevisto durante la funzione split_jux_morosita  [ " + e.descrizione +
                " ]\r\n Contattare l'assistenza");
        // The attempt may have counted moves before it failed; clearing them keeps the caller from
        // reporting readings that were not moved.
        esito = {};
        return false;
    }
    main_prg::MostraMessaggio("", "Esito caricamento",
                              "Caricate " + QString::number(esito.spostate) + ". Attivià duplicate " +
                                  QString::number(esito.duplicate));
    return true;
}

} // namespace importazione
