// Moving results between work orders and the single replacement reading on the real test
// database: what is carried and what stays, and that a failure leaves nothing half done.

#include "ConsegneDb.h"
#include "mainwindow/grid/Griglia_Colonne.h"
#include "mainwindow/repairs/Sostituzione_Singola.h"
#include "mainwindow/repairs/Travaso_Letture.h"
#include "startup/MySql.h"
#include "startup/MySql_Prova.h"

#include <gtest/gtest.h>

namespace {

class RiparazioniTest : public zt::ConsegneDbTest {};

TEST_F(RiparazioniTest, IRisultatiPassanoAlleLettureNonLetteDelloStessoPdr)
{
    // Source 3: pdr 1 read, pdr 2 still unread, pdr 4 shipped.
    lettura(3, 1,
            {{"pdr", 1},
             {"stato", "LET"},
             {"lettura", "120"},
             {"segn1", "07"},
             {"flag_foto_1", 1},
             {"flag_foto_6", 1},
             {"latitudine", "45.1"}});
    lettura(3, 2, {{"pdr", 2}, {"stato", "NUL"}, {"lettura", ""}});
    lettura(3, 3, {{"pdr", 4}, {"stato", "SPE"}, {"lettura", "9"}});
    // Destination 8: pdr 1 and 2 unread, pdr 3 without a source, pdr 4 already read.
    const qint64 d1 = lettura(8, 1, {{"pdr", 1}, {"stato", "NUL"}, {"carico", 77}, {"utente", "ROSSI"}});
    lettura(8, 2, {{"pdr", 2}, {"stato", "NUL"}, {"lettura", "old"}});
    lettura(8, 3, {{"pdr", 3}, {"stato", "NUL"}});
    lettura(8, 4, {{"pdr", 4}, {"stato", "LET"}, {"lettura", "5"}});
    // Without a supply point the two readings are not one meter's.
    lettura(3, 5, {{"pdr", 0}, {"stato", "LET"}, {"lettura", "77"}});
    lettura(8, 5, {{"pdr", 0}, {"stato", "NUL"}});
    travaso::Conteggi c;
    ASSERT_TRUE(travaso::Conta("3", c));
    EXPECT_EQ(c.totale, 4);
    EXPECT_EQ(c.lette, 3);
    qint64 n = -1;
    ASSERT_TRUE(travaso::Travasa("8", "3", n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(
        colonna("select concat_ws('|', sequenza, stato, lettura, segn1, flag_foto_1, flag_foto_6, carico, utente, "
                "latitudine) from letture where progressivo=8 order by sequenza"),
        "1|LET|120|07|1|0|77|ROSSI|45.1 2|NUL|old||0|0|0|| 3|NUL|||0|0|0|| 4|LET|5||0|0|0|| 5|NUL|||0|0|0||");
    EXPECT_EQ(q(QString("select id from letture where progressivo=8 and sequenza=1")), QString::number(d1));
    EXPECT_FALSE(travaso::Travasa("8 or 1=1", "3", n));
}

TEST_F(RiparazioniTest, LaSostituzioneCopiaLUltimoStatoDelContatore)
{
    // The rest of the last visit is in the shipped reading the row points at (70); the reading of
    // row 11 is gone (archived), so only what the row keeps is copied.
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, lettura, segn2, flag_foto_2, terminale, "
                   "scala) values (70, 40, 1, 'SPE', 'corretta dopo', '12', 1, 33, 'B')");
    exec(siteDb(), "insert into trasporto_dati (id, codice_utente, utente, indirizzo, civico, comune, ubicazione, "
                   "lettura, data_lettura, latitudine, matricola, stato, id_lettura) values "
                   "(10, '501', 'BIANCHI', 'VIA PO', '3', 'ASTI', 'CANTINA (1)', '500', '01/02/2025', '45', 'M1', "
                   "'SPE', 70), (11, '501', 'BIANCHI', 'VIA PO', '3', 'ASTI', 'GARAGE (2)', '7', '', '', 'M2', 'LET', "
                   "999), "
                   "(12, '502', 'X', '', '', '', 'X (1)', '', '', '', '', 'LET', null), "
                   "(13, '0', 'SENZA CODICE', '', '', '', 'X (1)', '', '', '', '', 'LET', null)");
    QVector<sostituzione::Contatore> trovati;
    struct Caso {
        const char *codice;
        const char *numero;
        QList<qint64> ids;
    } casi[] = {{"501", nullptr, {10, 11}}, {"501", "2", {11}}, {"501", "3", {}},   {"501", "", {10, 11}},
                {"50'1", nullptr, {}},      {"502", "%", {}},   {"0", nullptr, {}}, {"000", nullptr, {}}};
    for (const Caso &c : casi) {
        const QString numero = c.numero ? QString(c.numero) : QString();
        ASSERT_TRUE(sostituzione::Contatori(c.codice, c.numero ? &numero : nullptr, trovati));
        QList<qint64> ids;
        for (const auto &t : trovati)
            ids << t.id;
        EXPECT_EQ(ids, c.ids) << c.codice << " " << (c.numero ? c.numero : "-");
    }
    sostituzione::Destinazione d;
    d.progressivo = 61;
    d.lavorazioneId = 133;
    qint64 seq = 0;
    QString errore;
    // No reading yet, so no file to add it to: refused, nothing left behind.
    EXPECT_FALSE(sostituzione::CreaSostituzione(d, 10, seq, errore));
    EXPECT_EQ(q("select count(*) from importazione_letture"), "0");
    lettura(61, 4, {{"indice_file", 900}, {"stato", "LET"}});
    ASSERT_TRUE(sostituzione::CreaSostituzione(d, 10, seq, errore)) << errore.toStdString();
    EXPECT_EQ(seq, 5);
    const QString nuova = "select concat_ws('|', lavorazione_id, periodicita, codice_ente, appalto_id, indice_file, "
                          "stato, lettura, data_lettura, segn2, latitudine, flag_foto_2, terminale, matricola, scala, "
                          "length(censimenti)) from letture where progressivo=61 and sequenza=";
    EXPECT_EQ(colonna(nuova + "5"), "133|Y|2|3|900|NUL|500|01/02/2025|||0|0|M1|B|100");
    EXPECT_EQ(q("select count(*) from importazione_letture"), "0");
    ASSERT_TRUE(sostituzione::CreaSostituzione(d, 11, seq, errore)) << errore.toStdString();
    EXPECT_EQ(seq, 6);
    EXPECT_EQ(colonna(nuova + "6"), "133|Y|2|3|900|NUL|7||||0|0|M2||100");
    // A meter point that is not there: nothing is added.
    EXPECT_FALSE(sostituzione::CreaSostituzione(d, 999, seq, errore));
    EXPECT_EQ(q("select count(*) from letture where progressivo=61"), "3");
}

// The shipped reading of the meter point's row has moved to the archive with its work order: the
// replacement takes the rest of the last visit from there (the client's record, the note, the sixth
// photo, the meter's digits, the address), as from a reading still in `letture`, also for a row
// without the reading's id. A reading of the same id in another work order is not it, and a reading
// found nowhere leaves what the row keeps.
TEST_F(RiparazioniTest, LaSostituzioneRiprendeLUltimaVisitaDallArchivio)
{
    for (const char *c : {"lavorazione_id int(10) unsigned DEFAULT 0", "flag_foto_6 tinyint(1) DEFAULT 0"})
        exec(siteDb(), QString("ALTER TABLE letture_archivio ADD COLUMN IF NOT EXISTS %1").arg(c));
    exec(siteDb(), "delete from letture_archivio");
    exec(siteDb(), "insert into letture_archivio (id, progressivo, sequenza, stato, extra, lettura, segn1, segn2, "
                   "flag_foto_2, flag_foto_6, cifre, localita, scala, terminale) values "
                   "(71, 40, 1, 'SPE', 'REC-71', '512', '07', '12', 1, 1, '5', 'FRAZIONE', 'B', 33), "
                   "(72, 40, 3, 'SPE', 'REC-72', '88', '09', '', 0, 1, '4', 'BORGO', '', 0), "
                   "(73, 40, 5, 'SPE', 'REC-5', '', '', '', 0, 0, '', '', '', 0), "
                   "(74, 40, 5, 'SPE', 'REC-5', '', '', '', 0, 0, '', '', '', 0)");
    exec(siteDb(), "insert into trasporto_dati (id, progressivo, sequenza, codice_utente, utente, ubicazione, lettura, "
                   "data_lettura, matricola, stato, id_lettura) values "
                   "(20, 40, 1, '601', 'VERDI', 'CANTINA (1)', '512', '03/03/2025', 'M7', 'SPE', 71), "
                   "(21, 41, 1, '602', 'NERI', 'CANTINA (1)', '9', '', 'M8', 'SPE', 71), "
                   "(22, 40, 2, '603', 'BLU', 'CANTINA (1)', '4', '', 'M9', 'SPE', 999), "
                   "(23, 40, 3, '604', 'ROSA', 'CANTINA (1)', '88', '', 'M10', 'SPE', null), "
                   "(24, 40, 1, '605', 'ORO', 'CANTINA (1)', '6', '', 'M11', 'SPE', 998), "
                   "(25, 40, 5, '606', 'GRIGI', 'CANTINA (1)', '5', '', 'M12', 'SPE', null)");
    lettura(61, 4, {{"indice_file", 900}, {"stato", "LET"}});
    sostituzione::Destinazione d;
    struct Caso {
        const char *nome;
        qint64 riga;
        const char *attesa;
    } casi[] = {
        {"archiviata", 20, "NUL|512|03/03/2025|M7|REC-71|07||0|1|5|FRAZIONE|B|0"},
        {"stesso id in un'altra lavorazione", 21, "NUL|9||M8|-|||0|0||||0"},
        {"in nessuna tabella", 22, "NUL|4||M9|-|||0|0||||0"},
        // Narrowed when its reading was already archived: no id, found by work order and number.
        {"senza id", 23, "NUL|88||M10|REC-72|09||0|1|4|BORGO||0"},
        // Its reading gone, another reading at the same place is not its.
        {"id di una lettura sparita", 24, "NUL|6||M11|-|||0|0||||0"},
        // Two archived copies at that place: one visit all the same.
        {"due copie nell'archivio", 25, "NUL|5||M12|REC-5|||0|0||||0"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        qint64 seq = 0;
        QString errore;
        ASSERT_TRUE(sostituzione::CreaSostituzione(d, c.riga, seq, errore)) << errore.toStdString();
        EXPECT_EQ(
            colonna(QString("select concat_ws('|', stato, lettura, data_lettura, matricola, ifnull(extra, '-'), segn1, "
                            "segn2, "
                            "flag_foto_2, flag_foto_6, cifre, localita, scala, terminale) from letture where "
                            "progressivo=61 and sequenza=%1")
                        .arg(seq)),
            c.attesa);
    }
    EXPECT_EQ(q("select count(*) from importazione_letture"), "0");
    // Each statement refused in turn, the archive's columns read anew: a replacement is made with its
    // archived visit or not at all, never as if the archive were not there.
    const QString prima = q("select count(*) from letture where progressivo=61");
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        griglia::DimenticaColonne();
        port.tolerant = true;
        qint64 seq = 0, rifiutata = 0;
        QString errore;
        bool fatta = false;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            fatta = sostituzione::CreaSostituzione(d, 20, seq, errore);
            rifiutata = o.Rifiutata().numero;
        }
        if (!fatta) {
            EXPECT_EQ(q("select count(*) from letture where progressivo=61"), prima);
            continue;
        }
        EXPECT_EQ(
            colonna(QString("select ifnull(extra, '-') from letture where progressivo=61 and sequenza=%1").arg(seq)),
            "REC-71");
        if (rifiutata == 0)
            break;
        exec(siteDb(), QString("delete from letture where progressivo=61 and sequenza=%1").arg(seq));
    }
    port.tolerant = false;
    exec(siteDb(), "delete from letture_archivio");
}

} // namespace
