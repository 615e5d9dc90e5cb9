// The report grids' look-ups (the terminal's answers, notice outcomes, places, revisits, meter
// readers) inside whole export runs: each reading of the file gets its own rows and no other
// reading's, whether the row lies in this file, in another file of the work order or in another
// work order with the same sequence numbers.

#include "export/FixtureEsportazione.h"
#include "export/reports/Report_Run.h"
#include "platform/Spreadsheet.h"

#include <QDirIterator>
#include <deque>

namespace {

using namespace esportazione;

class FontiInEsportazione : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        for (const char *t : {"letture_attivita", "locazioni", "archivio_ripassi", "esito_preavvisi"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from letturista");
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome) values (7, ' ROSSI '), "
                       "(9, 'VERDI')");
        exec(siteDb(), "insert into locazioni (id, codice, descrizione) values (1, '1', 'CORTILE'), "
                       "(2, '36', 'NICCHIA'), (3, '5', 'CANTINA'), (4, NULL, 'SENZA CODICE')");
    }

    // The file's readings (sequence 1 to 4) and, beside them, a reading of another file of the
    // work order and rows of another work order (59) under the same sequence numbers.
    void letture(const QString &cliente)
    {
        contratto(12, cliente).file_tipo_out = 1;
        salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}});
        const QStringList colonne{
            "sequenza",       "stato",        "extra",      "codice_utente",      "utente",    "data_lettura",
            "ora_lettura",    "lettura",      "ACC",        "modalita_preavviso", "locazione", "locazione_nuova",
            "terminale",      "nota",         "latitudine", "longitudine",        "pdr",       "matricola",
            "esito_contatto", "fascia_oraria"};
        fileConLetture(12, "F.TXT", colonne,
                       {{"1", "LET", "X", "101", "UNO",  "02/05/2023", "10:30", "5",  "N", "1",
                         "1", "3",   "7", "ok",  "45.1", "9.1",        "11",    "M1", "",  ""},
                        {"2", "LET", "X", "102", "DUE",  "02/05/2023", "11:00", "6",  "P", "2",
                         "1", "2",   "8", "",    "-1.0", "0",          "12",    "M2", "",  ""},
                        {"3", "LET", "X", "103",   "TRE",  "03/05/2023", "09:15", "7",  "A", "3",
                         "0", "0",   "9", "vetro", "45.2", "9.2",        "13",    "M3", "",  ""},
                        {"4",
                         "LET",
                         "X",
                         "104",
                         "QUATTRO",
                         "03/05/2023",
                         "09:45",
                         "8",
                         "N",
                         "4",
                         "0",
                         "4",
                         "7",
                         "",
                         "45.3",
                         "9.3",
                         "14",
                         "M4",
                         "02/05/2023 18:20 consegnato",
                         ""}});
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, appalto_id, sequenza, stato, "
                       "extra) values (58, 58, 8, 12, 5, 'LET', 'ALTRO FILE')");
        const auto id = [this](int sequenza) {
            return scalar(siteDb(),
                          "select id from letture where indice_file=7 and sequenza=" + QString::number(sequenza))
                .toLongLong();
        };
        const qint64 altro = scalar(siteDb(), "select id from letture where indice_file=8").toLongLong();
        risposte(id(1), {{"calibro_cnt", "20 mm"}, {"lunghezza_cnt", "110"}, {"diametro", "15-80"}});
        risposte(id(2), {{"calibro_cnt", "25MM"}, {"calibro_cnt", " "}, {"lunghezza_cnt", "90"}});
        risposte(altro, {{"calibro_cnt", "99 mm"}, {"lunghezza_cnt", "999"}, {"diametro", "99-99"}});
        risposte(id(4), {{"diametro", "senza trattino"}});
        esito(58, 1, "SMS", "DELIVERED", "2023-05-02 08:00:00", "01/05/2023", "09:00");
        esito(58, 3, "CALL", "5", "2023-05-03 08:30:00", "02/05/2023", "17:00");
        esito(59, 2, "MAIL", "READ", "2023-05-01 12:00:00", "30/04/2023", "12:00");
        esito(59, 4, "SMS", "FAILED", "2023-05-01 12:00:00", "30/04/2023", "12:00");
        exec(siteDb(), "insert into archivio_ripassi (lavorazione_id, sequenza) values (58, 1), (58, 1), (59, 2), "
                       "(59, 3)");
    }
    void risposte(qint64 idLettura, const QList<std::pair<QString, QString>> &coppie)
    {
        for (const auto &[nome, testo] : coppie)
            exec(siteDb(), "insert into letture_attivita (id_lettura, lavorazione_id, act_type, act_name, act_value, "
                           "act_description) values (" +
                               QString::number(idLettura) + ", 58, 'T', " + MySql::Letterale(nome) + ", '', " +
                               MySql::Letterale(testo) + ")");
    }
    void esito(int lavorazione, int sequenza, const QString &tipo, const QString &stato, const QString &effettiva,
               const QString &data, const QString &ora)
    {
        exec(siteDb(), "insert into esito_preavvisi (lavorazione_id, sequenza, ente_id, ente, tipo, response_id, "
                       "data_richiesta, ora_richiesta, data_ora_effettiva, stato, prezzo, dettaglio_preavviso) values "
                       "(" +
                           QString::number(lavorazione) + ", " + QString::number(sequenza) + ", 1, 'X', " +
                           MySql::Letterale(tipo) + ", '', " + MySql::Letterale(data) + ", " + MySql::Letterale(ora) +
                           ", " + MySql::Letterale(effettiva) + ", " + MySql::Letterale(stato) + ", '', '')");
    }
    // The rows of the one workbook of the client's folder whose name matches, caption row included.
    QList<QStringList> foglio(const QString &cliente, const QString &filtro)
    {
        const QStringList trovati = QDir(main_prg::DirOUT + cliente + "/ACQUA").entryList({filtro}, QDir::Files);
        EXPECT_EQ(trovati.size(), 1) << filtro.toStdString();
        if (trovati.size() != 1)
            return {};
        QString errore;
        const auto righe =
            platform::spreadsheet::readSheet(main_prg::DirOUT + cliente + "/ACQUA/" + trovati[0], 0, &errore);
        EXPECT_TRUE(righe) << errore.toStdString();
        return righe.value_or(QList<QStringList>{});
    }
};

// Each case: the client, the workbook that carries the looked-up values, the columns compared and
// the data rows expected (the caption row aside).
struct Caso {
    const char *cliente, *file;
    int griglia;
    QList<int> colonne;
    QList<QStringList> righe;
};

QList<QStringList> colonne(const QList<QStringList> &righe, const QList<int> &scelte)
{
    QList<QStringList> out;
    for (const QStringList &r : righe) {
        QStringList s;
        for (int col : scelte)
            s << r.value(col);
        out << s;
    }
    return out;
}

const QList<Caso> &casi()
{
    static const QList<Caso> c = {
        // Codice servizio, Ripasso, Modalità, Data ora Preavviso, Delta, Diametro, Lunghezza,
        // Posizione: the revisit and the notice of work order 59 belong to no reading here; the
        // place of code 36 is not reported.
        {"ACQUA_GULMEO",
         "*_dati_letturisti_*.xls",
         2,
         {1, 17, 19, 20, 21, 22, 23, 24},
         {{"101", "1", "SMS", "02/05/2023 08:00:00", "2,50000", "20", "'110", "5"},
          {"102", "0", "E-MAIL", "", "", "25", "'90", ""},
          {"103", "0", "TELEFONATA", "", "", "", "'", ""},
          {"104", "0", "AVVISO CARTACEO", "02/05/2023 18:20:00", "15,41667", "", "'", ""}}},
        // Id_lettura aside: CodUtente, Ubicazione, CodLetturista. A place without a code drops the
        // reading's row.
        {"TUZMA_RETI",
         "*_letture_eseguite.xls",
         1,
         {5, 10, 16},
         {{"101", "5", "7 - ROSSI"}, {"102", "36", ""}, {"103", "", "9 - VERDI"}}},
        // The general report: CODICE SERVIZIO, CALIBRO, LUNGHEZZA from the latest answer; a
        // reading without answers has no row.
        {"JOV",
         "REPORT_GENERALE_*.xls",
         4,
         {0, 14, 15},
         {{"0000000011", "15", "80"}, {"0000000012", "", ""}, {"0000000014", "", ""}}},
        // Codice Utente, Modalità, Data Comunicazione, Esito Comunicazione.
        {"ZOLP",
         "SCARICO_LAV_*.xls",
         2,
         {0, 2, 3, 5},
         {{"101", "SMS", "01/05/2023 09:00", "DELIVERED"},
          {"102", "MAIL", "", ""},
          {"103", "TELEFONATA", "02/05/2023 17:00", "Answered"},
          {"104", "", "", ""}}},
    };
    return c;
}

TEST_F(FontiInEsportazione, OgniLetturaConLeSueRighe)
{
    for (const Caso &c : casi()) {
        SCOPED_TRACE(c.cliente);
        SetUp();
        letture(c.cliente);
        port.answerYes();
        const EsitoRun e = ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
        ASSERT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        const QList<QStringList> righe = foglio(c.cliente, c.file);
        ASSERT_FALSE(righe.isEmpty());
        EXPECT_EQ(colonne(righe.mid(1), c.colonne), c.righe);
        port.clear();
    }
}

// The look-ups of a file are read at its first reading: rows removed afterwards still reach the
// later readings, each under its own key.
TEST_F(FontiInEsportazione, LetteUnaVoltaPerFile)
{
    for (const Caso &c : casi()) {
        SCOPED_TRACE(c.cliente);
        SetUp();
        letture(c.cliente);
        exec(siteDb(), "update letture set stato='SEL' where indice_file=7");
        MySql::Recordset rs;
        ASSERT_TRUE(MySql::ApriRecordset(1, rs, "select * from letture where indice_file=7 order by sequenza"));
        const Condizione file = CondizioneSpe(58, 7, "l.");
        StatoGriglie g;
        std::deque<RecordLettura> l;
        for (; !rs.Eof(); rs.MoveNext()) {
            l.emplace_back();
            l.back().Leggi(rs);
            ContestoGriglie ctx{g, l.back(), Fuzioni::TabellaAppalti[12], 12, c.cliente, "PROVA", 1, {}, &file};
            RIEMPI_EVENTUALE_GRIGLIA_SEGNALAZIONI(ctx);
            if (l.size() == 1)
                for (const char *t : {"letture_attivita", "locazioni", "archivio_ripassi", "esito_preavvisi"})
                    exec(siteDb(), QString("delete from ") + t);
        }
        QList<QStringList> righe;
        const GrigliaReport &gr = g.g(c.griglia);
        for (int r = 1; r < gr.Rows(); ++r) {
            QStringList celle;
            for (int col = 0; col < gr.Cols(); ++col)
                celle << gr.TextMatrix(r, col);
            righe << celle;
        }
        EXPECT_EQ(colonne(righe, c.colonne), c.righe);
    }
}

} // namespace
