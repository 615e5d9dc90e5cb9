/*
 * Builds SQL text that fills letture_dettaglio, one row per reading, mostly straight from letture
 * inside the database. P, R, N and cc write column expressions, a Blocco gathers them with the
 * test that selects it, and inserisci turns a block into one insert; the expressions rely on
 * letture having the alias l. scrivi_letture_dettaglio makes a Contesto, runs bolvin for that
 * client, then the blocks whose test holds, then granBrolt and falbeno for their installations.
 * The writes pass through esegui, which counts failures in falliti; that count is zeroed first and
 * decides the result.
 */
#include "import/after/Dettaglio_Letture.h"

#include "shared/readings/Fuzioni_Chiavi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_PulisciRiga.h"
#include "shared/text/Fuzioni_Testo.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Log.h"

#include <QList>
#include <QPair>

namespace importazione {

namespace {

// Pieces of the raw record `extra` (p from 1): trimmed, as they stand, and as an unsigned number.
QString P(int p, int l)
{
    // Positions count from 1, as in SQL: P(51, 15) gives trim(substring(l.extra,51,15)),
    // characters 51 to 65. A piece that starts past the end of a short record comes out as empty
    // text.
    return "trim(substring(l.extra," + QString::number(p) + "," + QString::number(l) + "))";
}
QString R(int p, int l)
{
    // Keeps the blanks of a fixed-width piece; whoever compares the stored value later has to trim
    // it, as the catalogue join in granBrolt does.
    return "substring(l.extra," + QString::number(p) + "," + QString::number(l) + ")";
}
QString N(int p, int l)
{
    // The cast drops leading zeros: '00000120' is stored as 120.
    return "cast(" + P(p, l) + " as unsigned)";
}
QString cc(const QStringList &parti)
{
    // The parts are SQL expressions, so fixed text brings its own quotes: cc({P(35, 10), "'/'",
    // P(100, 5)}) joins two pieces with a slash. In MySQL one NULL part makes the whole concat
    // NULL.
    return "concat(" + parti.join(',') + ")";
}

// What the tests and statements need to know about one work order. scrivi_letture_dettaglio fills
// it by position, so the order of the fields must match its initialiser.
struct Contesto {
    QString ente;    // as stored
    QString cliente; // upper-cased
    QString azienda;
    QString fornituraTipo;
    qint16 enteId = 0;
    qint32 progressivo = 0;
    qint64 lavorazioneId = 0;

    // The list must be written in capitals, since cliente is; the two tests below compare the
    // stored spelling exactly.
    bool cliente_in(const QStringList &nomi) const { return nomi.contains(cliente); }
    bool ente_esatto(const QStringList &nomi) const { return nomi.contains(ente); }
    bool azienda_in(const QStringList &nomi) const { return nomi.contains(azienda); }
};

// One block of detail rows: an insert of one row per reading of the work order.
struct Blocco {
    // Trailing arguments may be left off: then codice_ente is copied from the reading, nothing is
    // joined and existing detail rows are left alone. An empty test, as in servizi, suits a block
    // handed straight to inserisci, which does not call it.
    Blocco(std::function<bool(const Contesto &)> q, QList<QPair<int, QString>> c, QString e = "l.codice_ente",
           QString u = {}, QString d = {}, QList<int> a = {})
        : quando(std::move(q)), colonne(std::move(c)), codiceEnte(std::move(e)), unione(std::move(u)),
          condizione(std::move(d)), aggiornaSeEsiste(std::move(a))
    {}
    std::function<bool(const Contesto &)> quando;
    QList<QPair<int, QString>> colonne;
    // An SQL expression too: a column, or a constant such as 1 that takes the place of the
    // reading's own code.
    QString codiceEnte;
    QString unione;              // a join
    // Appended right behind the where clause, so a text given here has to begin with " and ".
    QString condizione;          // more conditions on the readings
    QList<int> aggiornaSeEsiste; // on a duplicate key these columns take the new values
};

QString inserisci(const Contesto &c, const Blocco &b)
{
    // Names and values grow in step, so each colN meets its own expression. With lavorazione_id 7,
    // progressivo 42 and the columns {{1, P(197, 30)}}, the text is: insert into letture_dettaglio
    // (lavorazione_id, progressivo, id_lettura, codice_ente, col1) select 7, 42, l.id,
    // l.codice_ente, trim(substring(l.extra,197,30)) from letture l where l.progressivo=42,
    // followed by one of the two endings below.
    QStringList nomi{"lavorazione_id", "progressivo", "id_lettura", "codice_ente"}, valori;
    valori << QString::number(c.lavorazioneId) << QString::number(c.progressivo) << "l.id" << b.codiceEnte;
    for (const auto &[n, espressione] : b.colonne) {
        nomi << "col" + QString::number(n);
        valori << espressione;
    }
    QString sql = "insert into letture_dettaglio (" + nomi.join(", ") + ") select " + valori.join(", ") +
                  " from letture l " + b.unione + " where l.progressivo=" + QString::number(c.progressivo) +
                  b.condizione;
    if (b.aggiornaSeEsiste.isEmpty()) {
        // A reading that has its detail row from an earlier import keeps it.
        sql += " and not exists (select 1 from letture_dettaglio d where d.id_lettura=l.id)";
    } else {
        // This ending relies on a unique key of the table to find the row that exists. Only the
        // listed columns change: {3, 4} gives col3=values(col3), col4=values(col4), and a col1
        // stored earlier stays as it was.
        QStringList agg;
        for (int n : b.aggiornaSeEsiste)
            agg << QString("col%1=values(col%1)").arg(n);
        sql += " on duplicate key update " + agg.join(", ");
    }
    return sql;
}

// More than one block may hold for a work order, and then they all run, in list order. Between two
// blocks that do not renew columns the earlier one prevails, because the later finds the detail
// rows already there.
const QList<Blocco> &blocchiClienti()
{
    // These makers copy their name lists into the test they return. The blocks are static and
    // outlive this call, so a test holding references to these locals would later read destroyed
    // objects.
    const auto cl = [](QStringList n) { return [n](const Contesto &c) { return c.cliente_in(n); }; };
    const auto es = [](QStringList n) { return [n](const Contesto &c) { return c.ente_esatto(n); }; };
    // Installation and client must both match; neither is enough alone.
    const auto az = [](QStringList a, QStringList n) {
        return [a, n](const Contesto &c) { return c.azienda_in(a) && c.cliente_in(n); };
    };
    const QStringList ilvo{"ILVOVASTRONE_TEST", "ILVOVASTRONE"};
    const QStringList trumela{"TRUMELA_TEST", "TRUMELA", "TRUMELA_GOOGLE"};
    const QStringList vyq{"VYQ_PROD", "GPS", "VYQ_TEST"};
    const QString padre = "trim(l.matricola_contatore_padre)";
    // An inner join: a reading without a matching delivery point gets no row from a block that
    // uses it.
    const QString unionePe =
        "join punti_erogazione pe on pe.codice_utente=l.codice_utente and " + Fuzioni::ChiaveValida("l.codice_utente");
    // Built at the first call and then kept. An entry reads: test, columns with their expressions,
    // codice_ente, join, further conditions, columns to renew. The three blocks with a join also
    // renew columns, since a join can match several rows for one reading and the repeats must land
    // on the same detail row.
    static const QList<Blocco> b{
        {cl({"ACQUETORSIE", "CENTRO_GOSTRA_SERVIZI2017"}),
         {{1, "z.Descrizione"}},
         "l.codice_ente",
         "join locazioni z on z.id=l.locazione and z.ente_id=l.codice_ente",
         {},
         {1}},
        {[](const Contesto &c) { return c.ente == "NORB_SOSTITUZIONI" || c.cliente == "NORB_CHIUSURE"; }, {{1, padre}}},
        {es({"ACQUE_LETTURE_TUTELA", "ACQUE_LETTURE"}), {{1, P(51, 15)}}},
        {es({"COMUNE_PESK"}), {{1, P(197, 30)}}},
        {es({"WEJ"}), {{1, P(1, 20)}, {2, P(41, 30)}, {3, P(71, 30)}, {4, P(101, 10)}}},
        {[](const Contesto &c) { return c.ente == "TUZMA_RETI" && c.fornituraTipo == "Y"; },
         {{1, P(21, 20)}, {2, P(41, 20)}, {3, P(61, 30)}, {4, P(91, 30)}}},
        {es({"DULM_WUQ", "DULM_NEW"}),
         {{3, "pe.punto_presa_id"}, {4, "pe.punto_erogazione_id"}},
         "l.codice_ente",
         unionePe,
         {},
         {3, 4}},
        {es({"ATI_BOFU_SONTREVI", "DULM_SOSTITUZIONI"}),
         {{1, P(168, 4)}, {2, P(172, 6)}, {3, P(178, 10)}, {4, P(157, 7)}, {5, P(164, 4)}}},
        {es({"DULM_2022_WUQ", "DULM_2022", "DULM_2023"}),
         {{1, P(615, 80)}, {3, "pe.punto_presa_id"}, {4, "pe.punto_erogazione_id"}},
         "l.codice_ente",
         unionePe,
         {},
         {3, 4}},
        // The readings without a delivery point still get the piece of their record.
        {es({"DULM_2022_WUQ", "DULM_2022", "DULM_2023"}), {{1, P(615, 80)}}},
        {[](const Contesto &c) {
             // No client is tested: the block serves every work order of these installations, and
             // stores 1 as codice_ente.
             return c.azienda_in({"KINU", "MORZ_ACQUE", "FRUSMALTE"});
         },
         {{1, P(33, 50)}, {2, P(29, 4)}},
         "1"},
        {cl({"MORZ_ACQUE_2022", "KINU_2022", "FRUSMALTE_2022", "FRUSMALTE_2022_DORVASCO"}), {{1, P(635, 80)}}},
        {az(ilvo, {"ILVO CAVURDIANO"}),
         {{1, P(101, 3)}, {2, P(149, 50)}, {3, "if(length(l.pdr)>10, right(l.pdr,10), lpad(l.pdr,10,'0'))"}},
         "1"},
        {az(ilvo, {"ILVO VASTRONE 2017"}), {{1, padre}}},
        {az(trumela, {"ILVO VASTRONE 2017"}), {{1, padre}}},
        {az(trumela, {"TOXU"}), {{1, P(86, 20)}, {2, P(216, 15)}}, "1"},
        {[](const Contesto &c) {
             // Here too the installation alone decides; codice_ente becomes the constant 3 and
             // col5 is the one column filled.
             return c.azienda_in({"GULVARO_TEST", "GULVARO", "GULVARO_PROD"});
         },
         {{5, "l.contatto_preavviso"}},
         "3"},
        {az(vyq, {"OBLUNDA"}),
         {{1, P(46, 20)},
          {2, P(26, 20)},
          {3, P(76, 20)},
          {4, P(96, 30)},
          {5, cc({"'Q: '", P(141, 5), "'F: '", P(146, 5), "'C: '", P(151, 5)})}}},
        {az(vyq, {"OBLUNDA_GPL"}), {{1, P(217, 20)}, {2, P(11, 20)}, {3, P(31, 30)}}},
        {[](const Contesto &c) { return c.azienda == "SOMBREL_SPA"; },
         {{1, R(36, 8)}, {2, R(44, 2)}, {3, P(177, 3)}, {4, P(97, 15)}, {5, P(46, 15)}, {6, P(63, 15)}, {7, P(80, 15)}},
         "1"},
        {az(trumela, {"FELSORBI"}), {{1, P(347, 20)}, {2, P(367, 20)}, {3, P(427, 20)}, {4, P(447, 20)}}},
        {az(trumela, {"7OKUR"}), {{1, P(1, 50)}, {2, P(101, 10)}}},
        {az(trumela, {"ZJ"}), {{1, P(100, 14)}, {2, P(114, 15)}, {3, P(129, 50)}}},
        {az(trumela, {"DERUB"}), {{1, P(21, 25)}, {2, P(281, 20)}, {3, P(301, 20)}}},
        {az({"TRUMELA_GOOGLE"}, {"GLUMO"}), {{1, P(371, 20)}, {2, P(391, 10)}}},
        {cl({"KYV_SOSTITUZIONI"}), {{1, P(72, 50)}, {2, P(122, 50)}}},
        {az(trumela, {"NORB2017"}), {{1, padre}, {2, P(367, 20)}, {3, P(427, 20)}, {4, P(447, 20)}}},
        {[trumela](const Contesto &c) { return c.cliente == "NORB2017" && !c.azienda_in(trumela); }, {{1, padre}}},
        {cl({"JUX_2024"}), {{1, padre}, {2, P(374, 50)}, {3, P(424, 50)}}},
        {az({"MIRBO"}, {"MIRBO_SOSTITUZIONI"}), {{1, P(140, 15)}, {2, P(155, 15)}, {3, P(190, 7)}}},
        {az({"BASE"}, {"MULSTRANE"}),
         {{1, "l.matricola_correttore"}},
         "l.codice_ente",
         {},
         " and trim(ifnull(l.matricola_correttore,''))<>''"},
        {cl({"ACQUE"}), {{1, "trim(left(l.extra,50))"}}},
        {cl({"QOX"}), {{1, P(173, 30)}, {2, P(203, 30)}}, "l.codice_ente", {}, {}, {1, 2}},
        {cl({"TESK_SOSTITUZIONI"}),
         {{1, P(74, 15)},
          {2, P(110, 120)},
          {3, P(230, 15)},
          {4, P(245, 120)},
          {5, cc({P(365, 3), "' - '", P(368, 12)})},
          {6, cc({P(380, 24), "' - '", P(404, 13)})},
          {7, cc({"'RE: '", P(417, 2), "' - '", P(419, 20)})},
          {8, cc({"'D: '", P(439, 3), "' - '", P(442, 15)})},
          {9, P(467, 400)}}},
    };
    return b;
}

// Statements of the details that failed since the step began.
int &falliti()
{
    // Static, so the count survives from one esegui to the next; the returned reference lets the
    // caller zero it. One step must end before another begins, or their counts would mix.
    static int n = 0;
    return n;
}

// A failed statement is logged and counted, and the next one still runs: the details are a help,
// not the import, but the run does not end as done.
void esegui(const QString &sql)
{
    // The parameter list is empty because the values are already part of the text; whoever builds
    // the text must quote them.
    if (!MySql::Esegui(1, sql, {}, "nel dettaglio delle letture"))
        ++falliti();
}

// The customer's earlier shipped visits: per column the latest value that was filled in.
void bolvin(const Contesto &c, qint16 appalto)
{
    // A visit counts when it has the same client and pdr, was shipped, holds a reading and belongs
    // to a work order other than this one.
    const QString filtro = "p.codice_ente=" + QString::number(c.enteId) + " and p.pdr=l.pdr and " +
                           Fuzioni::ChiaveValida("l.pdr") + " and p.stato='SPE' and p.progressivo<>" +
                           QString::number(c.progressivo) + " and trim(ifnull(p.lettura,''))<>''";
    // The highest progressivo comes first; the date decides only between visits of the same work
    // order. data_lettura is text with the day first, so it is rebuilt to sort by time:
    // '05/04/2023' becomes '20230405'.
    const QString ordine =
        " order by p.progressivo desc, concat(substring(p.data_lettura,7,4),substring(p.data_lettura,4,2),"
        "left(p.data_lettura,2)) desc limit 1";
    // Each column has its own subquery, so the values of one detail row may come from different
    // visits. When no visit qualifies the subquery is NULL and ifnull turns it into empty text.
    const auto ultimo = [&](const QString &colonna, const QString &pieno) {
        return "ifnull((select p." + colonna + " from letture p where " + filtro + " and " + pieno + ordine + "),'')";
    };
    // The test for a text column; locazione_nuova holds a number, so below it asks for a value
    // above 0 instead.
    const auto pieno = [](const QString &col) { return "trim(ifnull(p." + col + ",''))<>''"; };
    // Used twice in the insert, as the value that the case examines and as its else branch: A, N
    // and P become words, while another code or an empty text passes unchanged.
    const QString acc = ultimo("acc_nuova", pieno("acc_nuova"));
    // A reading without earlier visits still gets its row, with empty columns. Until the second
    // pass below, col6 holds the number of the place and not its description.
    const QString sql =
        "insert into letture_dettaglio (lavorazione_id, progressivo, id_lettura, codice_ente, col1, col2, col3, col4, "
        "col5, col6, col7) select " +
        QString::number(c.lavorazioneId) + ", " + QString::number(c.progressivo) + ", l.id, " +
        QString::number(c.enteId) + ", " + ultimo("matricola_nuova", pieno("matricola_nuova")) + ", " +
        ultimo("indirizzo_nuovo", pieno("indirizzo_nuovo")) + ", " + ultimo("civico_nuovo", pieno("civico_nuovo")) +
        ", " + ultimo("barrato_nuovo", pieno("barrato_nuovo")) + ", " +
        ultimo("ubicazione_nuova", pieno("ubicazione_nuova")) + ", " +
        ultimo("locazione_nuova", "cast(p.locazione_nuova as unsigned)>0") + ", case " + acc +
        " when 'A' then 'ACCESSIBILE' when 'N' then 'NON ACCESS.' when 'P' then 'PARZ.ACCESS' else " + acc +
        " end from letture l where l.progressivo=" + QString::number(c.progressivo) +
        " and l.lavorazione_id=" + QString::number(c.lavorazioneId) +
        " and not exists (select 1 from letture_dettaglio d where d.id_lettura=l.id)";
    esegui(sql);
    // The address and the position are cleaned by the client's rules, the place becomes its
    // description: one read of the work order's rows, one batched write of the changed ones.
    MySql::Recordset rs;
    if (!MySql::ApriRecordset(1, rs,
                              "select id_lettura, col2, col5, col6 from letture_dettaglio where progressivo=? and "
                              "(col2<>'' or col5<>'' or col6<>'')",
                              {c.progressivo}))
        return;
    QStringList righe;
    // Writes the collected rows in one statement and empties the list. The insert serves as a bulk
    // update: the ids were just read from this table, so with a unique key on id_lettura each row
    // meets its existing one and only col2, col5 and col6 change.
    const auto scrivi = [&] {
        if (righe.isEmpty())
            return;
        esegui("insert into letture_dettaglio (id_lettura, col2, col5, col6) values " + righe.join(',') +
               " on duplicate key update col2=values(col2), col5=values(col5), col6=values(col6)");
        righe.clear();
    };
    for (; !rs.Eof(); rs.MoveNext()) {
        // An empty place stays empty; otherwise the number is looked up in the table of places.
        const QString luogo = rs.Txt("col6");
        righe << "(" + rs.TxtNum("id_lettura") + "," +
                     Fuzioni::TraApici(Fuzioni::PulisciRigaImportata(rs.Txt("col2"), appalto)) + "," +
                     Fuzioni::TraApici(Fuzioni::PulisciRigaImportata(rs.Txt("col5"), appalto)) + "," +
                     Fuzioni::TraApici(luogo.isEmpty() ? QString()
                                                       : Fuzioni::GetDescrizioneLocazione(qint16(luogo.toInt()))) +
                     ")";
        // Bounds the length of one statement: 2500 rows go out as 1000, 1000 and, after the loop,
        // 500.
        if (righe.size() >= 1000)
            scrivi();
    }
    // Sends the remainder; with nothing left it does nothing.
    scrivi();
}

// The points of client PRUV: detail rows first, then the history copies, then the new state of tap
// points and delivery points.
void servizi(const Contesto &c, const std::function<void(const QString &)> &info)
{
    const auto mostra = [&](const QString &t) {
        if (info)
            info(t);
    };
    const QString n = QString::number(c.progressivo);
    // The tap point is at characters 469 to 476 of the record, the delivery point at 18 to 28.
    const QString presa = P(469, 8), erogazione = P(18, 11);
    // A subquery with a gap: arg puts the wanted expression in place of %1. It yields only
    // readings whose tap point is not '0' and whose delivery point is not empty, and the four
    // statements on the points all use it, so they agree on which readings count.
    const QString contano =
        "select %1 from letture l where l.progressivo=" + n + " and " + presa + "<>'0' and " + erogazione + "<>''";
    mostra("inserimento dettagli letture...");
    // Detail rows are made for all readings of the work order, also those that contano leaves out.
    esegui(inserisci(c, Blocco{{}, {{1, erogazione}, {2, presa}}}));
    mostra("storicizzazione punti presa ...");
    // Both history copies must come before the inserts further down: those overwrite progressivo
    // and sequenza of existing points, and a later copy would keep the new values instead of the
    // old ones.
    esegui(
        "insert into punti_presa_storico (catalogo_id, ente_id, punto_presa_id, data_ora, dielettrico, dispositivo, "
        "fornitura, longitudine, latitudine, note, riapposizione, progressivo, sequenza) select catalogo_id, ente_id, "
        "punto_presa_id, data_ora, dielettrico, dispositivo, fornitura, longitudine, latitudine, note, riapposizione, "
        "progressivo, sequenza from punti_presa where punto_presa_id in (" +
        contano.arg("distinct " + presa) + ")");
    // The row count belongs to the statement just run, so it is read before the next one.
    mostra("Storicizzati: " + QString::number(MySql::RigheModificate) + " punti presa.");
    mostra("storicizzazione punti erogazione ...");
    esegui(
        "insert into punti_erogazione_storico (punto_presa_id, punto_erogazione_id, codice_utente, colonna, data_ora, "
        "campo_collegato, note, posizione, progressivo, riapposizione, riga, sequenza, tipo) select punto_presa_id, "
        "punto_erogazione_id, codice_utente, colonna, data_ora, campo_collegato, note, posizione, progressivo, "
        "riapposizione, riga, sequenza, tipo from punti_erogazione where punto_erogazione_id in (" +
        contano.arg("distinct " + erogazione) + ")");
    mostra("inserimento punti presa ...");
    // Tap points are compared as numbers, so '00012' and '12' match. Rows go in by sequenza: when
    // several readings share a point, the last one visited leaves its progressivo and sequenza. On
    // an existing point fornitura, data_ora and ente_id stay as they were.
    esegui("insert into punti_presa (punto_presa_id, fornitura, progressivo, sequenza, data_ora, ente_id) select " +
           presa +
           ", l.fornitura, l.progressivo, l.sequenza, now(), l.codice_ente from letture l where l.progressivo=" + n +
           " and cast(" + presa + " as unsigned) in (select * from (" + contano.arg("cast(" + presa + " as unsigned)") +
           ") c) order by l.sequenza on duplicate key update punto_presa_id=values(punto_presa_id), "
           "progressivo=values(progressivo), sequenza=values(sequenza)");
    mostra("inseriti: " + QString::number(MySql::RigheModificate) + " punti presa.");
    mostra("inserimento punti erogazione ...");
    // Delivery points are compared as text. An existing point keeps its codice_utente and
    // data_ora; its campo_collegato is replaced only by a meter number that is not blank, so a
    // blank one leaves the stored ' A12 ' as 'A12'.
    esegui(
        "insert into punti_erogazione (punto_presa_id, punto_erogazione_id, codice_utente, campo_collegato, data_ora, "
        "progressivo, sequenza) select " +
        presa + ", " + erogazione +
        ", l.codice_utente, l.matricola, now(), "
        "l.progressivo, l.sequenza from letture l where l.progressivo=" +
        n + " and " + erogazione + " in (select * from (" + contano.arg(erogazione) +
        ") c) order by l.sequenza on duplicate key update "
        "punto_presa_id=values(punto_presa_id), punto_erogazione_id=values(punto_erogazione_id), "
        "progressivo=values(progressivo), sequenza=values(sequenza), campo_collegato=if(trim(ifnull(values("
        "campo_collegato),''))<>'', values(campo_collegato), trim(campo_collegato))");
    mostra("inseriti: " + QString::number(MySql::RigheModificate) + " punti erogazione.");
}

void granBrolt(const Contesto &c, const std::function<void(const QString &)> &info)
{
    const QString n = QString::number(c.progressivo);
    if (c.cliente == "GRAN_BROLT_ACQUA") {
        // Builds a case over one character from pairs of code and label: position 137 with {"1",
        // "APERTO", "3", "CHIUSO"} gives case substring(l.extra,137,1) when '1' then 'APERTO' when
        // '3' then 'CHIUSO' else '' end. A code without a pair becomes empty text.
        const auto codice = [](int pos, const QStringList &casi) {
            QString s = "case substring(l.extra," + QString::number(pos) + ",1)";
            for (int i = 0; i + 1 < casi.size(); i += 2)
                s += " when '" + casi[i] + "' then '" + casi[i + 1] + "'";
            return s + " else '' end";
        };
        esegui(inserisci(c, Blocco{{},
                                   {{1, cc({P(35, 10), "'/'", P(100, 5)})},
                                    {2, R(95, 5)},
                                    {3, R(45, 10)},
                                    {4, cc({P(65, 10), "'/'", P(75, 10), "'/'", P(85, 10)})},
                                    {5, R(105, 5)},
                                    {6, codice(137, {"1", "APERTO", "3", "CHIUSO"})},
                                    {7, codice(138, {"0", "PRESENTE", "1", "PRESENTE", "4", "CONTATORE RIMOSSO"})},
                                    {8, R(15, 20)}}}));
        // Has to follow the insert, which left the raw category code in col3. The client's
        // catalogue replaces it by the description in capitals; a code that the catalogue lacks
        // stays as it is. Both sides are trimmed because R kept the blanks.
        esegui("update letture_dettaglio d join cataloghi k on trim(d.col3)=trim(k.codice) and k.ente_id=" +
               QString::number(c.enteId) +
               " and k.nome_campo='categoria_merceologica' set d.col3=upper(trim(k.Descrizione)) "
               "where d.progressivo=" +
               n);
    } else if (c.cliente == "GRAN_BROLT_ACQUA_2020") {
        // col1 is stored empty on purpose of position: the other values belong in col2 to col5.
        esegui(inserisci(c, Blocco{{},
                                   {{1, "''"},
                                    {2, cc({P(455, 5), "'/'", P(460, 5), "'/'", P(465, 5)})},
                                    {3, P(261, 4)},
                                    {4, "case l.stato_contatore when 'A' then 'ATTIVATA' when 'E' then 'CESSATA DA "
                                        "FATTURARE' when 'D' then 'IN CORSO DI CESSAZIONE' when 'N' then 'DA ATTIVARE' "
                                        "else '' end"},
                                    {5, P(635, 80)}}}));
        // Changes the readings themselves, not the details: '2020-05-31' becomes '2020/05/31'. A
        // second run finds no dashes and changes nothing.
        esegui("update letture set data_lettura_precedente_ente=replace(data_lettura_precedente_ente,'-','/') where "
               "progressivo=" +
               n);
    } else if (c.cliente == "PRUV") {
        servizi(c, info);
    }
}

void falbeno(const Contesto &c)
{
    // Two record layouts that share the meaning of position: columns without a value are written
    // as empty text, numbers go through N and lose their leading zeros, and col8 comes from the
    // reading's own column instead of the raw record. Another client of this installation gets
    // nothing here.
    if (c.cliente == "ALTRI_COMUNI")
        esegui(inserisci(c, Blocco{{},
                                   {{1, "''"},
                                    {2, R(102, 40)},
                                    {3, "''"},
                                    {4, "''"},
                                    {5, "''"},
                                    {6, N(332, 8)},
                                    {7, N(356, 8)},
                                    {8, "l.lettura_precedente_ente"}}}));
    else if (c.cliente == "CONSORZIO_FALBENO" || c.cliente == "COMUNE_VORNALDO")
        esegui(inserisci(c, Blocco{{},
                                   {{1, R(101, 10)},
                                    {2, R(111, 30)},
                                    {3, N(141, 10)},
                                    {4, N(151, 10)},
                                    {5, N(161, 10)},
                                    {6, N(171, 10)},
                                    {7, N(181, 10)},
                                    {8, "l.lettura_precedente_ente"}}}));
}

} // namespace

bool scrivi_letture_dettaglio(qint32 progressivo, qint64 lavorazione_id, qint16 appalto_id, Fuzioni::Avanzamento *barra,
                              const std::function<void(const QString &)> &informazione)
{
    // Guards the table index used below. Outside 0 to 200 nothing is written and the step counts
    // as done.
    if (appalto_id < 0 || appalto_id > 200)
        return true;
    // Without this, failures of an earlier work order would make this one end as failed.
    falliti() = 0;
    const Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(appalto_id)];
    // The client name goes in twice, as stored for ente_esatto and in capitals for cliente_in.
    const Contesto c{a.ente_nome, a.ente_nome.toUpper(), main_prg::Azienda, a.fornitura_tipo,
                     a.ente_id,   progressivo,           lavorazione_id};
    Fuzioni::AggiornaAvanzamento(barra, 0, 1);
    // Runs ahead of the blocks, so its rows are the ones that a block with the not-exists ending
    // would leave alone.
    if (c.cliente == "BOLVIN")
        bolvin(c, appalto_id);
    for (const Blocco &b : blocchiClienti())
        if (b.quando(c))
            esegui(inserisci(c, b));
    // The first list is compared with the installation name as it stands, the second with the name
    // in capitals, so "Dorvasco" passes too.
    static const QStringList xz{"XZ_PROD", "XZ_TEST", "XZ"};
    static const QStringList pruv{"PRUV", "DORVASCO", "DORVASCO_TEST", "GREMO2020"};
    if (xz.contains(c.azienda) || pruv.contains(c.azienda.toUpper()))
        granBrolt(c, informazione);
    if (c.azienda == "CONSORZIO_FALBENO")
        falbeno(c);
    // One failed statement is enough for false, whatever the later ones did.
    return falliti() == 0;
}

} // namespace importazione
