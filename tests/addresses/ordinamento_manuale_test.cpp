// The manual order's logic: entries and their refusals, the move behind a row, the fit-in beside a
// reading of the same street, the numbering of the readings at 0, the writes by id in one
// transaction, and one workstation at a time per work order (two real processes).

#include "addresses/OrdinamentoDiProva.h"
#include "addresses/Ordinamento_Manuale.h"
#include "startup/MySql_Prese.h"
#include "support/ProgramDb.h"
#include "support/TriggerDiProva.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <functional>

#include <gtest/gtest.h>

namespace {

using ordinamento::ControlloVoce;
using ordinamento::LetturaManuale;
using ordinamento::Voce;

// The text is always in the range form, so V(7, 7) reads "7:7" although it stands for a single
// row. A descending pair such as V(9, 5) is kept in that order.
Voce V(qint64 da, qint64 a)
{
    return {QString("%1:%2").arg(da).arg(a), da, a, {}};
}

TEST(VociManuali, AccettateERifiutate)
{
    // The entries are checked against a list of 10 rows. An existing 9:5 covers 5 to 9 whichever
    // way it was typed, so 6 and 3:6 are refused and 3:4 is accepted. A new range is also refused
    // when it encloses a used row, as 3:9 does with 5. Row 0 is accepted, spaces around a number
    // are ignored, and a number too long for 64 bits is out of range.
    struct Caso {
        const char *testo;
        QList<Voce> voci;
        ControlloVoce esito;
    } casi[] = {
        {"7", {V(7, 7)}, ControlloVoce::RigaUsata},
        {"3:9", {V(5, 5)}, ControlloVoce::RangeUsato},
        {"9:3", {V(5, 5)}, ControlloVoce::RangeUsato},
        {"6", {V(9, 5)}, ControlloVoce::RigaUsata},
        {"3:6", {V(9, 5)}, ControlloVoce::RangeUsato},
        {"3:4", {V(9, 5)}, ControlloVoce::Accettata},
        {":", {}, ControlloVoce::RangeUsato},
        {"5::7", {}, ControlloVoce::TroppiDuePunti},
        {":5", {}, ControlloVoce::Incompleta},
        {"5:", {}, ControlloVoce::Incompleta},
        {" 10 ", {}, ControlloVoce::Accettata},
        {"11", {}, ControlloVoce::FuoriRange},
        {"2:11", {}, ControlloVoce::FuoriRange},
        {"0", {}, ControlloVoce::Accettata},
        {"99999999999999999999", {}, ControlloVoce::FuoriRange},
        {"", {}, ControlloVoce::Vuota},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.testo);
        Voce v;
        EXPECT_EQ(ordinamento::LeggiVoce(c.testo, c.voci, 10, v), c.esito);
    }
    // The typed text is trimmed before it goes into the message, so " 7 " is shown as 7.
    EXPECT_EQ(ordinamento::TestoControllo(ControlloVoce::RigaUsata, " 7 ").toStdString(),
              "Attenzione! La riga 7 è già stata inclusa in precedenza");
    EXPECT_TRUE(ordinamento::TestoControllo(ControlloVoce::FuoriRange, "11").endsWith("prego correggi"));
    EXPECT_TRUE(ordinamento::RigaInVoci(6, {V(9, 5)}));
    EXPECT_FALSE(ordinamento::RigaInVoci(4, {V(9, 5)}));
}

// A reading starts with its new position equal to the original one, which means it has not been
// moved.
LetturaManuale L(qint64 id, qint64 originale, const QString &via, const QString &civico)
{
    LetturaManuale l;
    l.id = id;
    l.originale = l.nuovo = originale;
    l.indirizzo = via;
    l.civico = civico;
    return l;
}

// Here id, row and position are the same number, so an id in an expected result can also be read
// as the row where the reading started.
QVector<LetturaManuale> Sei()
{
    QVector<LetturaManuale> l;
    for (int i = 1; i <= 6; ++i)
        l.append(L(i, i, "VIA PO", QString::number(i)));
    return l;
}

// Each pair is written as id=new position, in the order in which it was returned, so the tests
// check that order as well.
QString Valori(const QList<QPair<qint64, qint64>> &v)
{
    QStringList t;
    for (const auto &p : v)
        t << QString("%1=%2").arg(p.first).arg(p.second);
    return t.join(" ");
}

TEST(SpostamentoManuale, DietroLaRigaScelta)
{
    const QVector<LetturaManuale> sei = Sei();
    // rows 5 then 4 (a downward range) behind row 2
    EXPECT_EQ(ordinamento::IdDelleRighe(sei, 5, 4), (QList<qint64>{5, 4}));
    // The new sequence is 1, 2, 5, 4, 3, 6. Reading 4 is still fourth and is not returned: only
    // the readings whose position changes come back, so 5=3 and 3=5 are enough.
    EXPECT_EQ(Valori(ordinamento::Sposta(sei, {5, 4}, 2)).toStdString(), "5=3 3=5");
    // Row 0 stands for the head of the list: reading 6 becomes first and every other reading moves
    // down by one.
    EXPECT_EQ(Valori(ordinamento::Sposta(sei, {6}, 0)).toStdString(), "6=1 1=2 2=3 3=4 4=5 5=6");
    QVector<LetturaManuale> buchi = sei;
    // Positions 10 to 60 leave gaps. Even with nothing to move, Sposta numbers the list again from
    // 1 without gaps.
    for (LetturaManuale &l : buchi)
        l.nuovo *= 10;
    EXPECT_EQ(Valori(ordinamento::Sposta(buchi, {}, 0)).toStdString(), "1=1 2=2 3=3 4=4 5=5 6=6");
}

TEST(SpostamentoManuale, IncastroAccantoAllaStessaVia)
{
    // A elsewhere, R1..R4 in one street (R3 stays placed), B elsewhere, L alone in its street
    QVector<LetturaManuale> l{L(1, 1, "VIA X", "9"),  L(2, 2, "VIA PO", "1"), L(3, 3, "VIA PO", "2"),
                              L(4, 4, "VIA PO", "3"), L(5, 5, "VIA PO", "4"), L(6, 6, "VIA Z", "1"),
                              L(7, 7, "VIA Q", "1")};
    // The sequence becomes 1, 4, 3, 5, 2, 6, 7: the readings of VIA PO gather behind reading 4,
    // which was not among those to fit in. Reading 7 has no other reading in its street and goes
    // to the end, where it already was, so it is not returned.
    EXPECT_EQ(Valori(ordinamento::Incastra(l, {2, 3, 5, 7})).toStdString(), "4=2 5=4 2=5");
    EXPECT_TRUE(ordinamento::Incastra(l, {}).isEmpty());
    // another locality is another street
    l[1].localita = "OSTIA";
    // Reading 2 no longer shares its street with a placed reading, so it goes to the end and the
    // ones after it move up by one.
    EXPECT_EQ(Valori(ordinamento::Incastra(l, {2})).toStdString(), "3=2 4=3 5=4 6=5 7=6 2=7");
}

class ManualeDb : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        // A dead workstation's claim on another node of a cluster goes once its lease has run out.
        MySql::DurataPresa = 8;
        zt::SvuotaOrdinamento(siteDb());
    }
    // Ids are the work order times 10000 plus a counter, so 70003 is the third reading of work
    // order 7. The sequenza column runs against the ids, which lets a test tell the two orders
    // apart. An empty ordine numbers ordine_utenti from 1 to n; any other text is given to all the
    // rows.
    void letture(int n, int lavorazione, const QString &ordine)
    {
        for (int i = 1; i <= n; ++i)
            exec(siteDb(), QString("insert into letture (id, lavorazione_id, sequenza, ordine_utenti, ordine_vie, "
                                   "ordine_civici) values (%1, %2, %3, %4, 0, 0)")
                               .arg(lavorazione * 10000 + i)
                               .arg(lavorazione)
                               .arg(n - i)
                               .arg(ordine.isEmpty() ? QString::number(i) : ordine));
    }
    // The text is pasted into the query as an expression, so a caller may pass a concat_ws over
    // several columns as well as a single name.
    QString colonna(const char *c, int lavorazione = 7)
    {
        return scalar(siteDb(), QString("select group_concat(%1 order by id) from letture where lavorazione_id=%2")
                                    .arg(c)
                                    .arg(lavorazione));
    }
};

TEST_F(ManualeDb, NumeraAZeroDopoLUltimo)
{
    letture(3, 7, "0");
    letture(2, 8, "0");
    // With 70003 at 4, the numbering must continue from 5. Reading 70002 has sequenza 1 and takes
    // 5, and 70001 has sequenza 2 and takes 6. Once no reading is at 0, the second call changes
    // nothing.
    exec(siteDb(), "update letture set ordine_utenti=4 where id=70003");
    ASSERT_TRUE(ordinamento::NumeraAZero("7").ok);
    // by the client's file order: 70002 before 70001
    EXPECT_EQ(colonna("ordine_utenti"), "6,5,4");
    EXPECT_EQ(colonna("ordine_utenti", 8), "0,0");
    ASSERT_TRUE(ordinamento::NumeraAZero("7").ok);
    EXPECT_EQ(colonna("ordine_utenti"), "6,5,4");
}

TEST_F(ManualeDb, ScritturePerIdInUnaTransazione)
{
    letture(1203, 7, "");
    letture(1, 8, "");
    QList<QPair<qint64, qint64>> v;
    // The values run from 1999 down to 797, all different and none of them 0, so the comparison
    // with the id below finds a reading that was skipped or received another's value.
    for (int i = 1; i <= 1203; ++i)
        v.append({70000 + i, 2000 - i});
    v.append({80001, 99}); // another work order's reading is never written
    ASSERT_TRUE(ordinamento::ScriviOrdine("7", "ordine_vie", v).ok);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where lavorazione_id=7 and ordine_vie=2000-(id-70000)"),
              "1203");
    EXPECT_EQ(colonna("ordine_vie", 8), "0");
    // The column argument must be a column name and nothing more; a text that would add a second
    // assignment is refused.
    EXPECT_FALSE(ordinamento::ScriviOrdine("7", "ordine_vie=0, zona", v).ok);

    // The refused reading is the last of work order 7 in the list, so there are 1202 others that
    // could have been written before the failure. No row had the value 1 earlier, so a count of 0
    // shows that none of them was kept.
    zt::TriggerDiProva t(siteDb(), "rifiuta_ultima",
                         "before update on letture for each row begin if new.id = 71203 then signal sqlstate '45000' "
                         "set message_text='rifiutato'; end if; end");
    for (auto &p : v)
        p.second = 1;
    EXPECT_FALSE(ordinamento::ScriviOrdine("7", "ordine_vie", v).ok);
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where ordine_vie=1"), "0");
}

TEST_F(ManualeDb, AzzeraERendiEffettivo)
{
    letture(3, 7, "");
    // The working order becomes 3, 2, 1 against an effective order of 1, 2, 3. Making it effective
    // copies it into ordine_utenti and puts the previous effective order into ordine_civici.
    exec(siteDb(), "update letture set ordine_vie=4-ordine_utenti");
    ASSERT_TRUE(ordinamento::RendiEffettivo("7").ok);
    EXPECT_EQ(colonna("ordine_utenti"), "3,2,1");
    EXPECT_EQ(colonna("ordine_civici"), "1,2,3");
    // The reset goes the other way: the working order is overwritten with the effective one, so
    // the 9s turn back into 3, 2, 1.
    exec(siteDb(), "update letture set ordine_vie=9");
    ASSERT_TRUE(ordinamento::AzzeraNuovo("7").ok);
    EXPECT_EQ(colonna("ordine_vie"), "3,2,1");
}

// The window's claim taken over by another workstation (its lease ran out while this one could not
// renew it: the other wrote the claim's row as its own): no writer writes any more, each says why.
TEST_F(ManualeDb, UnaPresaPersaNonScrivePiu)
{
    // The calls are wrapped in functions so that they run in the loop, after the claim has changed
    // hands, and not while this table is being built.
    struct Caso {
        const char *nome;
        std::function<esiti::Esito()> scrivi;
        const char *titolo;
    } casi[] = {
        {"the working order",
         [] {
             return ordinamento::ScriviOrdine("7", "ordine_vie", {{70001, 9}});
         },
         "Errore"},
        {"the effective order",
         [] {
             return ordinamento::ScriviOrdine("7", "ordine_utenti", {{70001, 9}});
         },
         "Errore"},
        {"the readings at zero", [] { return ordinamento::NumeraAZero("7"); }, "Errore Elimina Ordinamenti a Zero"},
        {"the reset", [] { return ordinamento::AzzeraNuovo("7"); }, "Errore"},
        {"made effective", [] { return ordinamento::RendiEffettivo("7"); }, "Errore"},
    };
    letture(3, 7, "");
    // The rows are set so that a write would show: 70003 at 0 gives NumeraAZero something to
    // number, and a working order of 5 everywhere differs from the effective one, which both the
    // reset and RendiEffettivo would alter.
    exec(siteDb(), "update letture set ordine_utenti=0 where id=70003");
    exec(siteDb(), "update letture set ordine_vie=5");
    // This picture stays valid after the permitted write below, because that write gives 70002 the
    // 5 it already has.
    const QString prima = colonna("concat_ws(':', ordine_utenti, ordine_vie, ordine_civici)");
    ASSERT_TRUE(ordinamento::PrendiOrdinamentoManuale("7"));
    // While the claim is this workstation's, a writer writes.
    ASSERT_TRUE(ordinamento::ScriviOrdine("7", "ordine_vie", {{70002, 5}}).ok);
    // Changing the owner in the claim's row has the effect of a takeover without a second process.
    // This process is not told, so the writers have to find it out from the table.
    exec(siteDb(), "update " + MySql::TabellaPrese +
                       " set proprietario='altra postazione' where nome like '%.ordinamento_manuale.7'");
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        port.clear();
        const esiti::Esito e = c.scrivi();
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.titolo.toStdString(), c.titolo);
        EXPECT_TRUE(e.testo.startsWith("Un altro utente ha preso l'ordinamento manuale di questa lavorazione"))
            << e.testo.toStdString();
        // The comparison is made after every writer, so a change is charged to the case that
        // caused it.
        EXPECT_EQ(colonna("concat_ws(':', ordine_utenti, ordine_vie, ordine_civici)"), prima);
    }
    ordinamento::LasciaOrdinamentoManuale("7");
    // The other workstation's row goes with it.
    exec(siteDb(), "delete from " + MySql::TabellaPrese + " where nome like '%.ordinamento_manuale.7'");
}

constexpr const char *variabileFiglio = "ZUX_MANUALE_FIGLIO";

// The child: another workstation that orders work order 7 by hand and keeps the window open.
TEST_F(ManualeDb, Figlio)
{
    // Only the process started with the variable goes further; in a normal run the loop below
    // would never let the tests end.
    if (qgetenv(variabileFiglio).isEmpty())
        GTEST_SKIP() << "run by the other tests as a child process";
    std::printf("PRESO %d\n", ordinamento::PrendiOrdinamentoManuale("7") ? 1 : 0);
    // The parent looks for this line while the child is still running, so it cannot wait in the
    // buffer for an exit that does not come.
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}

TEST_F(ManualeDb, UnaLavorazioneAllaVoltaFinoAllaMorteDellAltro)
{
    QProcess p;
    const QByteArray uscita =
        zt::AvviaPostazione(p, variabileFiglio, "ManualeDb.Figlio", dbs()->main + " " + dbs()->site);
    ASSERT_TRUE(uscita.contains("PRESO 1")) << uscita.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_FALSE(ordinamento::PrendiOrdinamentoManuale("7"));
    EXPECT_TRUE(ordinamento::PrendiOrdinamentoManuale("8")); // another work order is free
    // Killing the process gives it no chance to release the claim itself, which is the situation
    // under test.
    p.kill();
    p.waitForFinished();
    bool preso = false;
    // The claim may take a while to be freed, so the attempt is repeated for about 15 seconds
    // before the test gives up.
    for (int i = 0; i < 150 && !preso; ++i) {
        preso = ordinamento::PrendiOrdinamentoManuale("7");
        if (!preso)
            QThread::msleep(100);
    }
    EXPECT_TRUE(preso);
    ordinamento::LasciaOrdinamentoManuale("7");
    ordinamento::LasciaOrdinamentoManuale("8");
}

} // namespace
