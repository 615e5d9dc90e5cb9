// The work-order list counts what the panels count: after the terminals (or another workstation)
// changed readings behind the program's back, "Aggiorna lista" (F6) counts every listed work order
// again from its readings, and the open work order's file, load and readings panels with them, and
// opening a work order recounts its row, so that the list, the file panel and the load panel agree;
// the counters stored in the work order's row follow.

#include "FinestraPrincipale.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/grid/Letture_Filtri.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LettureDiProva.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/TriggerDiProva.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

const char *const Stati[] = {"NUL", "RIS", "ASS", "CAR", "LET", "SEL", "SPE"};
const char *const Chiavi[] = {"nul", "ris", "ass", "car", "let", "sel", "spe"};

class ConteggiCorrenti : public zt::ProgramDbTest {
protected:
    std::unique_ptr<frm_main> w;

    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
        for (const char *t : {"letture", "caricofile", "caricoterminali", "letture_in_spedizione"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from lavorazione");
        exec(mainDb(), "delete from ente");
        exec(mainDb(), "insert into ente (ente_id, ente_nome) values (1, 'ACQUE BERGAMO')");
        exec(mainDb(), "alter table lavorazione add column if not exists SEL int default 0, add column if not exists "
                       "RILEVATE int default 0");
        for (int p : {21, 22}) {
            zt::LavorazioneDiProva l;
            l.progressivo = p;
            l.letture = 120;
            l.file = 2;
            l.carichi = 3;
            QString errore;
            ASSERT_TRUE(zt::CreaLavorazione(mainDb(), siteDb(), l, nullptr, &errore)) << errore.toStdString();
        }
        main_prg::ModalitaAccesso = 0;
        main_prg::LavorazioniArchiviateDalla = 0;
        main_prg::SchemaId = "0";
        w = zt::FinestraPrincipaleAperta();
    }
    void TearDown() override
    {
        w.reset();
        main_prg::LavorazioniArchiviateDalla = 0;
        zt::ProgramDbTest::TearDown();
    }

    int riga(int numero) const
    {
        return w->Griglia_Lav->FindRow(QString::number(numero), w->Griglia_Lav->ColIndex("lav"));
    }
    // The list's counters of a work order, by state.
    QStringList lista(int numero) const
    {
        QStringList c;
        for (const char *k : Chiavi)
            c << w->Griglia_Lav->TextMatrix(riga(numero), w->Griglia_Lav->ColIndex(k));
        return c;
    }
    // Its readings counted by state as they stand, the claimed ones as SEL.
    QStringList letture(int numero)
    {
        QStringList c;
        for (const char *s : Stati)
            c << scalar(siteDb(),
                        QString("select count(*) from letture l where progressivo=%1 and if(stato='LET' and exists "
                                "(select 1 from letture_in_spedizione s where s.id_lettura=l.id), 'SEL', stato)='%2'")
                            .arg(numero)
                            .arg(s));
        return c;
    }
    // The counters stored in its row.
    QStringList memorizzati(int numero)
    {
        return scalar(mainDb(), QString("select concat_ws(',', NULLE, RIS, ASS, CAR, LET, SEL, SPE) from lavorazione "
                                        "where lavorazione_progressivo=%1")
                                    .arg(numero))
            .split(',');
    }
    // The file panel's totals row by state, and the loads' sums from RIS on, once the work order is open.
    QStringList pannelloFile() const
    {
        QStringList c;
        for (int k = 0; k < 7; ++k)
            c << w->Griglia_Totali_File->TextMatrix(1, k).trimmed();
        return c;
    }
    QStringList pannelloCarichi() const
    {
        const platform::FlexGrid *g = w->Griglia_Carichi;
        QStringList c;
        for (const char *s : {"RIS", "ASS", "CAR", "LET", "SEL", "SPE"}) {
            qint64 n = 0;
            for (int r = 1; r < g->Rows(); ++r)
                n += g->TextMatrix(r, g->ColIndex(s)).toLongLong();
            c << QString::number(n);
        }
        return c;
    }
    // One file's row of the file panel by state, and the same file's readings as they stand.
    QStringList rigaFile(int riga) const
    {
        QStringList c;
        for (const char *k : {"nul", "ris", "ass", "car", "let", "selezionate", "spe"})
            c << w->Griglia_File->TextMatrix(riga, w->Griglia_File->ColIndex(k));
        return c;
    }
    QStringList lettureFile(int numero, const QString &file)
    {
        QStringList c;
        for (const char *s : Stati)
            c << scalar(siteDb(), QString("select count(*) from letture where progressivo=%1 and indice_file=%2 and "
                                          "stato='%3'")
                                      .arg(numero)
                                      .arg(file, s));
        return c;
    }
    qint64 sommaCarichi(const char *chiave) const
    {
        const platform::FlexGrid *g = w->Griglia_Carichi;
        qint64 n = 0;
        for (int r = 1; r < g->Rows(); ++r)
            n += g->TextMatrix(r, g->ColIndex(chiave)).toLongLong();
        return n;
    }
    static QString id(const platform::FlexGrid *g) { return g->TextMatrix(g->Row(), g->ColIndex("id")); }
    void f6() { w->findChild<QAction *>("menu_aggiorna_lavorazioni")->trigger(); }
    void apri(int numero)
    {
        w->Griglia_Lav->setRow(riga(numero));
        w->Griglia_Lav_DblClick();
    }
};

} // namespace

TEST_F(ConteggiCorrenti, AggiornaListaContaLeLettureConsegnateDaiTerminali)
{
    f6();
    const QStringList prima = lista(21);
    ASSERT_EQ(prima, letture(21));
    // The terminals deliver readings of both work orders; an export run elsewhere claims one.
    exec(siteDb(), "update letture set stato='LET', lettura='123' where progressivo=21 and stato in ('ASS', 'CAR')");
    exec(siteDb(), "update letture set stato='LET' where progressivo=22 and stato='RIS' limit 7");
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) select id, "
                   "'zux_spedizione_altrove', 'c', progressivo from letture where progressivo=22 and stato='LET' "
                   "limit 2");
    ASSERT_NE(letture(21), prima) << "the case must change the counts";
    // Refreshing the list from the stored counters would show what the program last counted.
    w->APRI_LISTA_LAVORAZIONI({}, {}, {});
    EXPECT_EQ(lista(21), prima);

    f6();
    for (int n : {21, 22}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(lista(n), letture(n));
        EXPECT_EQ(memorizzati(n), letture(n)) << "the row's counters follow";
        EXPECT_EQ(w->Griglia_Lav->TextMatrix(riga(n), w->Griglia_Lav->ColIndex("tot")), "120");
    }
    // The panels of the work order say the same.
    apri(22);
    EXPECT_EQ(pannelloFile(), letture(22));
    EXPECT_EQ(pannelloCarichi(), letture(22).mid(1)) << "free readings are in no load";
    EXPECT_EQ(lista(22), letture(22));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w->resize(1600, 860);
    w->show();
    zt::salvaSchermata(w.get(), "frm_main_conteggi_dopo_i_terminali");
}

// With a work order open, F6 is what reopening it would show: the terminals deliver and free readings
// are reserved behind the window's back (another connection), and afterwards the list's row, every
// file's row, the loads with today's yield, the readings grid and its reading days, and the stored
// counters say what the readings say; the file and the load chosen stay chosen.
TEST_F(ConteggiCorrenti, F6RicontaOgniPannelloDellaLavorazioneAperta)
{
    apri(21);
    w->cStato->setCurrentText("ASS");
    w->btFiltra_Click();
    ASSERT_EQ(w->Griglia_File->Rows(), 3);
    ASSERT_GT(w->Griglia_Carichi->Rows(), 2);
    w->Griglia_File->setRow(2);
    w->Griglia_Carichi->setRow(2);
    const QString file = id(w->Griglia_File), carico = id(w->Griglia_Carichi);
    const QStringList prima = letture(21);
    const QString assegnate = scalar(siteDb(), "select count(*) from letture where progressivo=21 and stato='ASS'");
    ASSERT_GT(assegnate.toInt(), 0);
    EXPECT_EQ(w->lTotaleLetture->text(), "Letture: " + assegnate);
    const QString oggi = QDate::currentDate().toString("dd/MM/yyyy");
    exec(siteDb(), "update letture set stato='LET', lettura='321', data_lettura='" + oggi +
                       "' where progressivo=21 and stato='ASS'");
    exec(siteDb(), "update letture set stato='RIS', carico=" + carico +
                       " where progressivo=21 and stato='NUL' order by sequenza limit 4");
    exec(siteDb(), "update letture set stato='LET' where progressivo=22 and stato='CAR'");
    ASSERT_NE(letture(21), prima) << "the case must change the counts";
    ASSERT_EQ(pannelloFile(), prima) << "before F6 the panels show what they counted";

    f6();
    EXPECT_EQ(lista(21), letture(21));
    EXPECT_EQ(memorizzati(21), letture(21));
    EXPECT_EQ(lista(22), letture(22)) << "the other work orders are counted too";
    EXPECT_EQ(pannelloFile(), letture(21));
    for (int r = 1; r < w->Griglia_File->Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(rigaFile(r), lettureFile(21, w->Griglia_File->TextMatrix(r, w->Griglia_File->ColIndex("id"))));
    }
    EXPECT_EQ(pannelloCarichi(), letture(21).mid(1));
    EXPECT_EQ(sommaCarichi("oggi"), assegnate.toLongLong()) << "today's yield of the loads";
    EXPECT_EQ(w->lTotaleLetture->text(), "Letture: 0") << "the readings grid, filtered on ASS";
    EXPECT_NE(w->cData->findText(oggi), -1) << "the reading days";
    EXPECT_EQ(id(w->Griglia_File), file);
    EXPECT_EQ(id(w->Griglia_Carichi), carico);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w->cStato->setCurrentText(letture::TuttiGliStati);
    w->btFiltra_Click();
    w->resize(1600, 860);
    w->show();
    zt::salvaSchermata(w.get(), "frm_main_f6_dopo_i_terminali");
}

// The open work order's row of the list and its panels come from one count: a delivery that lands
// while F6 writes the list's counters (a trigger stands in for the terminal) does not split them.
TEST_F(ConteggiCorrenti, F6PrendeListaEPannelliDaUnSoloConteggio)
{
    apri(21);
    exec(siteDb(), "update letture set stato='LET' where progressivo=21 and stato='ASS'");
    const QString sede = scalar(siteDb(), "select database()");
    zt::TriggerDiProva consegna(mainDb(), "zt_consegna_durante_f6",
                                "after update on lavorazione for each row update `" + sede +
                                    "`.letture set stato='LET' where progressivo=21 and stato='CAR'");
    const QStringList prima = letture(21);
    f6();
    ASSERT_NE(letture(21), prima) << "the delivery must land during F6";
    EXPECT_EQ(lista(21), prima);
    EXPECT_EQ(pannelloFile(), lista(21));
    EXPECT_EQ(pannelloCarichi(), lista(21).mid(1));
    f6();
    EXPECT_EQ(lista(21), letture(21)) << "the next F6 shows it";
    EXPECT_EQ(pannelloFile(), letture(21));
}

TEST_F(ConteggiCorrenti, AprireUnaLavorazioneRicontaLaSuaRiga)
{
    exec(siteDb(), "update letture set stato='LET' where progressivo=21 and stato='ASS'");
    exec(siteDb(), "update letture set stato='SPE' where progressivo=21 and stato='NUL' limit 5");
    exec(siteDb(), "update letture set stato='LET' where progressivo=22 and stato='ASS'");
    apri(21);
    EXPECT_EQ(pannelloFile(), letture(21));
    EXPECT_EQ(lista(21), letture(21));
    EXPECT_EQ(memorizzati(21), letture(21));
    // Only the work order opened is counted again.
    EXPECT_NE(lista(22), letture(22));
}

// Counters the server refuses to store are told, and the list shows the stored ones rather than a
// count nobody kept: after F6 and after opening the work order.
TEST_F(ConteggiCorrenti, ContatoriNonSalvatiSonoDettiELaListaMostraIMemorizzati)
{
    struct Caso {
        const char *nome;
        std::function<void()> fai;
    } casi[] = {{"F6", [&] { f6(); }}, {"opening", [&] { apri(21); }}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "update letture set stato=if(stato='ASS','LET',if(stato='LET','ASS',stato)) where "
                       "progressivo=21");
        const QStringList memorizzatiPrima = memorizzati(21);
        ASSERT_NE(letture(21), memorizzatiPrima) << "the case must change the counts";
        port.clear();
        {
            zt::TriggerDiProva t(mainDb(), "zt_rifiuta_contatori",
                                 zt::TriggerDiProva::Rifiuta("update", "lavorazione"));
            c.fai();
        }
        EXPECT_TRUE(port.saw("#", "I contatori della lavorazione non sono stati salvati")) << port.dump().toStdString();
        EXPECT_EQ(memorizzati(21), memorizzatiPrima);
        EXPECT_EQ(lista(21), memorizzatiPrima);
    }
}

// The work orders whose readings lie in the archive keep their counters; one whose readings are gone
// shows none.
TEST_F(ConteggiCorrenti, LArchivioTieneIConteggiEUnaLavorazioneVuotaNeHaZero)
{
    main_prg::Mostra_Lavorazioni_Archiviate = true;
    main_prg::LavorazioniArchiviateDalla = 21;
    const QStringList archiviata = memorizzati(21);
    exec(siteDb(), "delete from letture where progressivo=21");
    exec(siteDb(), "delete from letture where progressivo=22 and stato='NUL'");
    f6();
    EXPECT_EQ(lista(21), archiviata);
    EXPECT_EQ(memorizzati(21), archiviata);
    EXPECT_EQ(lista(22), letture(22));
    exec(siteDb(), "delete from letture where progressivo=22");
    f6();
    EXPECT_EQ(lista(22), QStringList(7, "0"));
    main_prg::Mostra_Lavorazioni_Archiviate = false;
}
