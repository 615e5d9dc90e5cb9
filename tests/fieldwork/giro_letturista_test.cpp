// A reader's route from a past work order, on the test databases: the order in which the readers read
// the source gives the destination's open readings their visiting order, in both selection orders,
// from an archived source too; read, selected and shipped readings keep theirs.

#include "fieldwork/Giro_Letturista.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "support/ProgramDb.h"

#include <QSqlQuery>

namespace {

class Giro : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        for (const char *t : {"letture", "letture_archivio"})
            exec(siteDb(), QString("delete from %1").arg(t));
        main_prg::LavorazioniArchiviateDalla = 0;
    }
    void TearDown() override
    {
        main_prg::LavorazioniArchiviateDalla = 0;
        zt::ProgramDbTest::TearDown();
    }
    // The source 40: what its readers shipped, reader by reader.
    void sorgente(const QString &tabella = "letture")
    {
        struct L {
            qint64 pdr;
            int terminale;
            const char *stato, *data, *ora;
        } letture[] = {
            {1, 2, "SPE", "10/05/2024", "08:00:00"}, {2, 2, "SPE", "09/05/2024", "09:00:00"},
            {3, 1, "SPE", "11/05/2024", "10:00:00"}, {4, 1, "SPE", "", "10:00:00"},
            {0, 1, "SPE", "11/05/2024", "11:00:00"}, {1, 3, "SPE", "12/05/2024", ""},
            {5, 1, "LET", "11/05/2024", "07:00:00"},
        };
        for (const L &l : letture)
            exec(siteDb(), QString("insert into %1 (progressivo, pdr, terminale, stato, data_lettura, ora_lettura) "
                                   "values (40, %2, %3, '%4', '%5', '%6')")
                               .arg(tabella)
                               .arg(l.pdr)
                               .arg(l.terminale)
                               .arg(l.stato, l.data, l.ora));
    }
    // The destination 41, still to be read but for two readings.
    void destinazione()
    {
        exec(siteDb(), "insert into letture (progressivo, pdr, stato, ordine_utenti) values (41, 1, 'NUL', 99), "
                       "(41, 2, 'ASS', 98), (41, 3, 'LET', 7), (41, 6, 'NUL', 55), (41, 4, 'RIS', 54), "
                       "(41, 2, 'SEL', 8), (41, 5, 'CAR', 53)");
    }
    QString ordini(qint64 progressivo)
    {
        return scalar(siteDb(),
                      QString("select group_concat(concat(pdr, stato, '=', ordine_utenti) order by pdr, stato) "
                              "from letture where progressivo=%1")
                          .arg(progressivo));
    }
};

TEST_F(Giro, TheFirstSelectedTakesTheRouteOfTheSecond)
{
    sorgente();
    destinazione();
    const QString sorgentePrima = ordini(40);
    struct Caso {
        QStringList selezione;
        qint64 toccata;
        const char *atteso;
    } casi[] = {
        // Reader 1 read pdr 3 first, reader 2 pdr 2 then 1, reader 3 pdr 1 again: the later number wins.
        {{"41", "40"}, 41, "1NUL=40,2ASS=20,2SEL=8,3LET=7,4RIS=0,5CAR=0,6NUL=0"},
        // The other way round the shipped source keeps its order and the destination has nothing shipped.
        {{"40", "41"}, 40, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.selezione.join(">").toStdString());
        port.answerYes();
        giro::CreaGiroLetturistaDaLavorazione(c.selezione);
        EXPECT_TRUE(port.saw("?", "nella lavorazione: " + c.selezione[0] +
                                      "\nGiro ricavato dalla lavorazione: " + c.selezione[1]))
            << port.dump().toStdString();
        EXPECT_TRUE(port.saw("", "Fatto")) << port.dump().toStdString();
        EXPECT_EQ(ordini(c.toccata), c.atteso ? QString(c.atteso) : sorgentePrima);
        port.clear();
    }
}

TEST_F(Giro, AnArchivedSourceGivesItsRouteToo)
{
    main_prg::LavorazioniArchiviateDalla = 40;
    sorgente("letture_archivio");
    destinazione();
    const giro::Esito e = giro::RiscriviGiro(41, 40);
    EXPECT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.ordinate, 2);
    EXPECT_EQ(ordini(41), "1NUL=40,2ASS=20,2SEL=8,3LET=7,4RIS=0,5CAR=0,6NUL=0");
}

TEST_F(Giro, NothingIsRewrittenUnlessTwoWorkOrdersAreChosenAndTheOperatorAgrees)
{
    sorgente();
    destinazione();
    const QString prima = ordini(41);
    struct Caso {
        const char *nome;
        QStringList selezione;
        bool domanda;
    } casi[] = {{"one row", {"41"}, false}, {"three rows", {"41", "40", "39"}, false}, {"No", {"41", "40"}, true}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.domanda)
            port.answerNo();
        giro::CreaGiroLetturistaDaLavorazione(c.selezione);
        EXPECT_EQ(port.saw("!", "E' necessario selezionare una lavorazione sorgente ed una lavorazione destinazione"),
                  !c.domanda);
        EXPECT_EQ(ordini(41), prima);
        EXPECT_EQ(port.pendingAnswers(), 0);
        port.clear();
    }
}

} // namespace
