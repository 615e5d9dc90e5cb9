// The readings an export run takes: those in LET claimed beside the table, the others marked SEL; what
// every reader shows of them meanwhile (the state, the counts, the grids' filter, the editor); the SPE
// marking of exactly the readings still as the run took them, and the claims gone with it.

#include "export/FixtureEsportazione.h"
#include "export/run/Presa_Letture.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Selezione_Letture.h"
#include "export/run/Spedizione_Controllo.h"
#include "mainwindow/grid/Letture_Viste.h"
#include "shared/readings/Letture_InSpedizione.h"
#include "shared/workorders/main_prg_Conteggi.h"

#include <QSqlRecord>

namespace {

using namespace esportazione;

class PresaLetture : public zt::EsportazioneDbTest {
protected:
    void SetUp() override
    {
        EsportazioneDbTest::SetUp();
        // Six readings of file 7: two LET, one CAR, one left SEL by a stopped run, one shipped, one NUL;
        // and a LET reading of another file.
        fileConLetture(12, "F.TXT", {"sequenza", "stato", "codice_utente"},
                       {{"1", "LET", "11"},
                        {"2", "LET", "12"},
                        {"3", "CAR", "13"},
                        {"4", "SEL", "14"},
                        {"5", "SPE", "15"},
                        {"6", "NUL", "16"}});
        exec(siteDb(), "insert into letture (lavorazione_id, progressivo, indice_file, sequenza, stato, codice_utente) "
                       "values (58, 58, 8, 7, 'LET', 17)");
    }

    CorsaLetture corsa(const QString &token = "corsa-1") { return {PresaSpedizione::NomePerFile(7), token, 58}; }

    QString id(int sequenza)
    {
        return scalar(siteDb(), QString("select id from letture where sequenza=%1").arg(sequenza));
    }

    static griglia::Colonna colonna(const char *chiave, const char *espressione = "")
    {
        griglia::Colonna c;
        c.chiave = QString::fromLatin1(chiave);
        c.espressione = QString::fromLatin1(espressione);
        return c;
    }

    // Every row of the statement, its columns joined by "=".
    QStringList righe(const QString &sql, const Condizione &c = {})
    {
        QSqlQuery q(siteDb());
        q.prepare(sql + c.testo);
        for (const QVariant &v : c.parametri)
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString() << " " << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList r;
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toString();
            out << r.join('=');
        }
        return out;
    }

    // The states as stored and as readers see them, in sequence order.
    QStringList memorizzati() { return righeQuery("select stato from letture where indice_file=7 order by sequenza"); }
    QStringList visti()
    {
        return righeQuery("select " + letture_spedizione::StatoVisto() +
                          " from letture where indice_file=7 order by sequenza");
    }
};

TEST_F(PresaLetture, LeLetLeTieneDaParteLeAltreDiventanoSel)
{
    ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
    // No LET reading rewritten; the CAR one marked as it always was.
    EXPECT_EQ(memorizzati(), (QStringList{"LET", "LET", "SEL", "SEL", "SPE", "NUL"}));
    EXPECT_EQ(visti(), (QStringList{"SEL", "SEL", "SEL", "SEL", "SPE", "NUL"}));
    // The CAR one keeps its state in its claim, to go back to should the run fail.
    const QString presa = PresaSpedizione::NomePerFile(7) + "corsa-158";
    EXPECT_EQ(righeQuery("select concat(id_lettura = " + id(1) + " or id_lettura = " + id(2) +
                         ", presa, corsa, progressivo, ifnull(stato_prima, '-')) from letture_in_spedizione order by "
                         "sequenza"),
              (QStringList{"1" + presa + "-", "1" + presa + "-", "0" + presa + "CAR"}));
    EXPECT_EQ(righe("select count(*) from letture where ", CondizioneSpe(58, 7)), QStringList{"4"});
    EXPECT_EQ(righe("select count(*) from letture l left join letture_in_spedizione s on s.id_lettura = l.id where ",
                    CondizioneSpeGiunta(58, 7)),
              QStringList{"4"});
    // The other file's reading is nobody's.
    EXPECT_TRUE(letture_spedizione::InCorso(58));
    EXPECT_FALSE(letture_spedizione::InCorso(59));
    EXPECT_FALSE(letture_spedizione::Presa(id(7).toLongLong()));
    EXPECT_TRUE(letture_spedizione::Presa(id(1).toLongLong()));
    // A second take of the same readings is refused by the claims' key, and leaves nothing more.
    EXPECT_EQ(PrendiLetture(selezioneFile7(), corsa("corsa-2")), -1);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione where corsa='corsa-2'"), "0");
    EXPECT_EQ(memorizzati(), (QStringList{"LET", "LET", "SEL", "SEL", "SPE", "NUL"}));
}

// The control rows of the clients that must never receive a reading twice keep the state the
// readings had while shipped: SEL.
TEST_F(PresaLetture, LeRigheDiControlloLeScrivonoSel)
{
    exec(siteDb(), "delete from letture_spedite_controlli");
    ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
    LetturaRispedita r;
    ASSERT_TRUE(ScriviSpedizioneControllo(CondizioneSpe(58, 7), 4, r));
    EXPECT_EQ(righe("select concat(sequenza, stato, numero_invio) from letture_spedite_controlli order by sequenza"),
              (QStringList{"1SEL4", "2SEL4", "3SEL4", "4SEL4"}));
}

// The work order's stored counters, recounted from the states or from the rows, count them SEL.
TEST_F(PresaLetture, IContatoriDellaLavorazioneLeContanoSel)
{
    exec(mainDb(), "delete from lavorazione");
    exec(mainDb(), "insert into lavorazione (lavorazione_id, lavorazione_progressivo) values (58, 58)");
    ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
    for (const bool soloStati : {true, false}) {
        SCOPED_TRACE(soloStati ? "dagli stati" : "dalle righe");
        exec(mainDb(), "update lavorazione set LET=9, SEL=9, SPE=9, NULLE=9");
        ASSERT_TRUE(main_prg::RiallineaConteggi("58", "58", soloStati));
        EXPECT_EQ(scalar(mainDb(), "select concat_ws(' ', LET, SEL, SPE, NULLE) from lavorazione"), "1 4 1 1");
    }
}

// The SPE marking takes the readings still as the run took them, up to the last one written; what
// another workstation changed meanwhile is left to it and makes the count differ.
TEST_F(PresaLetture, SegnaSpediteSoloLeLettureAncoraPrese)
{
    const struct Caso {
        const char *nome;
        const char *altrove; // another workstation's statement between the take and the marking
        int fino;            // sequence of the last reading written
        qint64 segnate;
        QStringList stati;
        int preseRestanti;
    } casi[] = {
        {"tutte", "", 6, 4, {"SPE", "SPE", "SPE", "SPE", "SPE", "NUL"}, 0},
        // The CAR reading's claim, past the last one written, stays to put it back.
        {"fino alla seconda", "", 2, 2, {"SPE", "SPE", "SEL", "SEL", "SPE", "NUL"}, 1},
        {"fino alla prima", "", 1, 1, {"SPE", "LET", "SEL", "SEL", "SPE", "NUL"}, 2},
        {"una annullata altrove",
         "update letture set stato='ASS' where sequenza=2",
         6,
         3,
         {"SPE", "ASS", "SPE", "SPE", "SPE", "NUL"},
         0},
        {"una salvata altrove",
         "delete from letture_in_spedizione where id_lettura=(select id from letture where "
         "sequenza=1)",
         6,
         3,
         {"LET", "SPE", "SPE", "SPE", "SPE", "NUL"},
         0},
        {"una riportata a LET altrove",
         "update letture set stato='LET' where sequenza=3",
         6,
         3,
         {"SPE", "SPE", "LET", "SPE", "SPE", "NUL"},
         0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture_in_spedizione");
        exec(siteDb(), "update letture set stato=elt(sequenza, 'LET', 'LET', 'CAR', 'SEL', 'SPE', 'NUL', 'LET'), "
                       "numero_invio=0");
        ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
        if (*c.altrove)
            exec(siteDb(), c.altrove);
        const qint64 ultimoId = id(c.fino).toLongLong();
        EXPECT_EQ(SegnaLettureSpedite(58, 7, c.fino, ultimoId, 3), c.segnate);
        EXPECT_EQ(memorizzati(), c.stati);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where numero_invio=3"), QString::number(c.segnate));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), QString::number(c.preseRestanti));
    }
}

// The taken readings in shipping order, from the claims and the file's SEL readings: a reading left
// SEL by a stopped run counts, a claimed reading that became SEL meanwhile is one reading, and the
// other file's reading is none of them; without a SEL reading the claims alone, each end found after
// the one before.
TEST_F(PresaLetture, LePreseInOrdineContanoOgniLetturaUnaVolta)
{
    auto coppia = [&](int sequenza) { return std::pair<qint64, qint64>{sequenza, id(sequenza).toLongLong()}; };
    struct Caso {
        const char *nome, *prima, *dopo; // before the claim, after it
        int passo;
        qint64 totale;
        std::vector<int> fini;
        int ultima;
    };
    const Caso casi[] = {
        {"una lasciata SEL", "", "", 3, 4, {3}, 4},
        {"una presa diventata SEL", "", "update letture set stato='SEL' where sequenza=1", 3, 4, {3}, 4},
        {"nessuna SEL", "update letture set stato='LET' where indice_file=7", "", 4, 6, {4}, 6},
        {"nessuna SEL, blocchi pieni", "update letture set stato='LET' where indice_file=7", "", 3, 6, {3, 6}, 6},
        {"nessuna SEL, un blocco solo", "update letture set stato='LET' where indice_file=7", "", 7, 6, {}, 6},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture_in_spedizione");
        exec(siteDb(), "update letture set stato=elt(sequenza, 'LET', 'LET', 'CAR', 'SEL', 'SPE', 'NUL', 'LET')");
        if (*c.prima)
            exec(siteDb(), c.prima);
        ASSERT_GT(PrendiLetture(selezioneFile7(), corsa()), 0);
        if (*c.dopo)
            exec(siteDb(), c.dopo);
        const std::optional<PreseInOrdine> p = LeggiPreseInOrdine(PresaSpedizione::NomePerFile(7), 58, 7, c.passo);
        ASSERT_TRUE(p.has_value()) << MySql::UltimoErrore.toStdString();
        std::vector<std::pair<qint64, qint64>> fini;
        for (const int f : c.fini)
            fini.push_back(coppia(f));
        EXPECT_EQ(p->totale, c.totale);
        EXPECT_EQ(p->fini, fini);
        EXPECT_EQ(p->ultima, coppia(c.ultima));
    }
}

// The claim counts what the shipment then selects, as a count of the selection would: a SEL reading
// outside a slice's range is shipped too; a claim the file held before only that count tells.
TEST_F(PresaLetture, LaPresaContaLaSelezione)
{
    exec(siteDb(), "update letture set numero_invio=1 where indice_file=7");
    DatiSelezione conSpe = selezioneFile7();
    conSpe.preferenze[5] = '1';
    conSpe.numeriInvio = "1";
    struct Caso {
        const char *nome;
        DatiSelezione d;
        qint64 primo, ultimo;
        bool presaPrima;
        qint64 prese, daSpedire;
        bool contata; // by the claim itself
    };
    const Caso casi[] = {
        {"il file intero", selezioneFile7(), -1, -1, false, 4, 4, true},
        {"una trance", selezioneFile7(), 1, 2, false, 2, 3, true},
        {"anche le SPE", conSpe, -1, -1, false, 5, 5, true},
        {"una presa di prima", selezioneFile7(), 1, 1, true, 1, 3, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        exec(siteDb(), "delete from letture_in_spedizione");
        exec(siteDb(), "update letture set stato=elt(sequenza, 'LET', 'LET', 'CAR', 'SEL', 'SPE', 'NUL') where "
                       "indice_file=7");
        if (c.presaPrima)
            exec(siteDb(),
                 "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) values (" +
                     id(2) + ", '" + PresaSpedizione::NomePerFile(7) + "', 'morta', 58, 2)");
        qint64 selezione = -2;
        ASSERT_EQ(PrendiLetture(c.d, corsa(), c.primo, c.ultimo, &selezione), c.prese);
        EXPECT_EQ(selezione, c.contata ? c.daSpedire : -1);
        EXPECT_EQ(righe("select count(*) from letture where ", CondizioneSpe(58, 7)),
                  QStringList{QString::number(c.daSpedire)});
    }
}

// A run lets go of its own claims only; a dead run's go all at once. Either way a reading taken from
// another state is in it again, a shipped one with its shipment number; one left SEL before stays SEL.
TEST_F(PresaLetture, LasciaLeLettureDellaSuaCorsa)
{
    exec(siteDb(), "update letture set numero_invio=1 where indice_file=7");
    DatiSelezione conSpe = selezioneFile7();
    conSpe.preferenze[5] = '1'; // SPE readings of shipment 1 too, as a re-send takes them
    conSpe.numeriInvio = "1";
    ASSERT_EQ(PrendiLetture(conSpe, corsa("corsa-1")), 5);
    const auto altra = LasciaLetture(PresaSpedizione::NomePerFile(7), "corsa-2");
    ASSERT_TRUE(altra.has_value());
    EXPECT_EQ(altra->totale, 0);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "4");
    const auto propria = LasciaLetture(PresaSpedizione::NomePerFile(7), "corsa-1");
    ASSERT_TRUE(propria.has_value());
    EXPECT_EQ(propria->totale, 2);
    EXPECT_EQ(propria->perStato, (QMap<QString, qint64>{{"CAR", 1}, {"SPE", 1}}));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
    EXPECT_EQ(memorizzati(), (QStringList{"LET", "LET", "CAR", "SEL", "SPE", "NUL"}));
    EXPECT_EQ(scalar(siteDb(), "select numero_invio from letture where indice_file=7 and stato='SPE'"), "1");
    ASSERT_EQ(PrendiLetture(conSpe, corsa("corsa-3")), 5);
    ASSERT_TRUE(LasciaLetture(PresaSpedizione::NomePerFile(7)).has_value());
    EXPECT_EQ(visti(), (QStringList{"LET", "LET", "CAR", "SEL", "SPE", "NUL"}));
}

// A claim that keeps a reading's earlier state stays when an editor lets the reading go: the run's
// marking does not go by it, and only it can put the reading back.
TEST_F(PresaLetture, LoStatoDiPrimaResisteAlRilascio)
{
    ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
    ASSERT_TRUE(letture_spedizione::Rilascia(id(3).toLongLong(), "prova"));
    ASSERT_TRUE(letture_spedizione::Rilascia(id(1).toLongLong(), "prova"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "2");
    ASSERT_TRUE(LasciaLetture(PresaSpedizione::NomePerFile(7)).has_value());
    EXPECT_EQ(memorizzati(), (QStringList{"LET", "LET", "CAR", "SEL", "SPE", "NUL"}));
}

// The main window's counts and grids show the taken readings SEL, as when they were rewritten.
TEST_F(PresaLetture, ConteggiEGriglieLeMostranoSel)
{
    auto conteggi = [&] {
        QHash<qint64, main_prg::ConteggioStati> perFile;
        EXPECT_TRUE(main_prg::ConteggiPerFile("58", perFile));
        const main_prg::ConteggioStati &f = perFile[7];
        return QStringList{QString::number(f.Di("LET")), QString::number(f.Di("SEL")), QString::number(f.Di("CAR")),
                           QString::number(perFile[8].Di("LET")), QString::number(perFile[8].Di("SEL"))};
    };
    EXPECT_EQ(conteggi(), (QStringList{"2", "1", "1", "1", "0"}));
    ASSERT_EQ(PrendiLetture(selezioneFile7(), corsa()), 4);
    EXPECT_EQ(conteggi(), (QStringList{"0", "4", "0", "1", "0"}));

    const struct {
        const char *filtro;
        QStringList righe;
    } casi[] = {{"progressivo = 58 and stato = 'SEL'", {"11=SEL", "12=SEL", "13=SEL", "14=SEL"}},
                {"progressivo = 58 and stato = 'LET'", {"17=LET"}},
                {"progressivo = 58 and stato = 'SPE'", {"15=SPE"}}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.filtro);
        griglia::Interrogazione q;
        q.tabella = "letture";
        q.colonne = {colonna("codice_utente"), colonna("stato")};
        q.where = c.filtro;
        q.ordine = "sequenza";
        letture::StatoDelleSpedizioni(q, "58");
        EXPECT_EQ(righe(q.SqlPagina(0, 100)), c.righe) << q.SqlPagina(0, 100).toStdString();
    }
    // The grouped view counts them in the group of SEL.
    griglia::Interrogazione g;
    g.tabella = "letture";
    g.colonne = {colonna("stato"), colonna("tot", "count(*)")};
    g.where = "progressivo = 58";
    g.gruppo = "stato";
    g.ordine = "stato";
    letture::StatoDelleSpedizioni(g, "58");
    EXPECT_EQ(righe(g.SqlPagina(0, 100)), (QStringList{"LET=1", "NUL=1", "SEL=4", "SPE=1"}));
}

} // namespace

namespace {

// The sentence for the readings put back speaks of one reading or of many.
TEST(RiportateTesto, UnaOPiuLetture)
{
    const struct {
        qint64 totale;
        QMap<QString, qint64> perStato;
        const char *testo;
    } casi[] = {
        {0, {}, ""},
        {1, {{"SPE", 1}}, "1 lettura presa è tornata allo stato di prima (1 SPE), con il suo numero di invio"},
        {3,
         {{"CAR", 1}, {"SPE", 2}},
         "3 letture prese sono tornate allo stato di prima (1 CAR, 2 SPE), con il loro numero di invio"},
    };
    for (const auto &c : casi) {
        esportazione::Riportate r;
        r.totale = c.totale;
        r.perStato = c.perStato;
        EXPECT_EQ(r.Testo(), QString::fromUtf8(c.testo));
    }
}

} // namespace
