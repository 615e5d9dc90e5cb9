/*
 * Checks the translation tables of a contract, from the database rows through the in-memory tables
 * to the window that edits them. A loader fills a global table whose slot 0 holds the row count
 * and whose slots 1 to 10 hold the rows; the window shows those slots, and a save replaces the
 * stored rows and loads them again. The tests therefore compare two views, what is stored and what
 * is in memory. Rows have to be inserted and loaded before the window is opened, and answers to
 * its questions have to be queued before the action that asks them.
 */
#include "import/frm_Codifiche.h"
#include "platform/gui/FlexGrid.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "startup/MySql_Prova.h"
#include "support/LogCatturato.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace MySql;

namespace {

class Codifiche : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the statements below need its database.
        zt::ProgramDbTest::SetUp();
        exec(mainDb(), "delete from codifica_fornitura");
        exec(mainDb(), "delete from codifica_accessibilita");
        Fuzioni::TabellaAppalti[7] = {};
        Fuzioni::TabellaAppalti[7].ente_nome = "ALFA";
        Fuzioni::TabellaAppalti[7].fornitura_descrizione = "GAS";
        // Loading contract 0, which has no rows, empties the global tables; otherwise rows from an
        // earlier test would still be in memory.
        ASSERT_TRUE(CaricaCodificaForniture(0));
        ASSERT_TRUE(CaricaCodificaAccessibilita(0));
    }
    void righe(const QString &tabella, int appalto, int n)
    {
        for (int i = 1; i <= n; ++i)
            exec(mainDb(), QString("insert into %1 (appalto_id, ente, zux, descrizione) values (%2, 'E%3', 'Z%3', "
                                   "'riga %3')")
                               .arg(tabella)
                               .arg(appalto)
                               .arg(i));
    }
    QStringList stored(const QString &tabella, int appalto)
    {
        QStringList out;
        QSqlQuery q(mainDb());
        // Ordering by id makes the result follow the order of insertion, which the expected lists
        // rely on.
        q.exec(
            QString("select ente, zux, descrizione from %1 where appalto_id=%2 order by id").arg(tabella).arg(appalto));
        while (q.next())
            out << q.value(0).toString() + "/" + q.value(1).toString() + "/" + q.value(2).toString();
        return out;
    }
};

QStringList inMemoria(const TabellaCodifiche &t)
{
    QStringList out;
    // Starts at 1 because slot 0 is the count, not a row. Empty slots are skipped, so a gap
    // between rows would not show in the result.
    for (size_t k = 1; k < t.size(); ++k)
        if (!t[k].ente.isEmpty() || !t[k].zux.isEmpty() || !t[k].descrizione.isEmpty())
            out << t[k].ente + "/" + t[k].zux + "/" + t[k].descrizione;
    return out;
}

} // namespace

TEST_F(Codifiche, LoadersFillTheTablesOfTheContract)
{
    righe("codifica_fornitura", 7, 3);
    righe("codifica_fornitura", 8, 2);
    ASSERT_TRUE(CaricaCodificaForniture(7));
    // The count is written as text in both code fields of slot 0. The two rows of contract 8 must
    // not be included in it.
    EXPECT_EQ(CodificaForniture[0].ente, "3");
    EXPECT_EQ(CodificaForniture[0].zux, "3");
    EXPECT_EQ(inMemoria(CodificaForniture), QStringList({"E1/Z1/riga 1", "E2/Z2/riga 2", "E3/Z3/riga 3"}));
    EXPECT_TRUE(CodificaForniture[4].ente.isEmpty() && CodificaForniture[10].zux.isEmpty());
    ASSERT_TRUE(CaricaCodificaForniture(0));
    EXPECT_EQ(CodificaForniture[0].ente, "0");
    EXPECT_TRUE(inMemoria(CodificaForniture).isEmpty());
}

TEST_F(Codifiche, AnEleventhRowStopsTheLoadWithACountOfZero)
{
    // One row more than the ten slots can hold.
    righe("codifica_accessibilita", 7, 11);
    zt::LogCatturato log;
    EXPECT_FALSE(CaricaCodificaAccessibilita(7));
    EXPECT_TRUE(log.contiene("### Errore nel aprire le codifiche accessibilita  per l'appalto ALFA GAS"));
    EXPECT_EQ(CodificaAccessibilita[0].ente, "0");
    // Slot 10 is still filled although the load failed, so the count is what tells whether the
    // rows may be used; reading the slots directly would show a partial table.
    EXPECT_EQ(NumeroCodifiche(CodificaAccessibilita), 0);
    EXPECT_EQ(CodificaAccessibilita[10].ente, "E10");
}

TEST_F(Codifiche, SavingReplacesTheRowsThatHaveACode)
{
    righe("codifica_fornitura", 7, 2);
    righe("codifica_accessibilita", 7, 1);
    // One code of the two is enough for a row to be kept, so the first row stays and the one with
    // only a description is dropped. The quote and the backslash must come back unchanged from the
    // database.
    const QList<RecordCodifica> nuove = {
        {"", "G", "sola fornitura"}, {"", "", "solo descrizione"}, {"L'1", "E", "luce \\ 1"}};
    ASSERT_TRUE(SalvaCodifiche(TabellaCodificaForniture, 7, nuove));
    EXPECT_EQ(stored("codifica_fornitura", 7), QStringList({"/G/sola fornitura", "L'1/E/luce \\ 1"}));
    // Both in-memory tables now hold the contract's rows.
    EXPECT_EQ(inMemoria(CodificaForniture), QStringList({"/G/sola fornitura", "L'1/E/luce \\ 1"}));
    // SetUp left this table empty, so finding E1 here shows that saving one kind loads the other
    // one too.
    EXPECT_EQ(inMemoria(CodificaAccessibilita), QStringList({"E1/Z1/riga 1"}));
    // Only the known translation tables are accepted; another table name is refused with false.
    EXPECT_FALSE(SalvaCodifiche("lavorazione", 7, nuove));
    // An empty list is a valid save: it deletes this contract's rows of this kind and leaves the
    // other table alone.
    ASSERT_TRUE(SalvaCodifiche(TabellaCodificaForniture, 7, {}));
    EXPECT_TRUE(stored("codifica_fornitura", 7).isEmpty());
    EXPECT_EQ(stored("codifica_accessibilita", 7).size(), 1);
}

// The saved rows read again after the save: a read that fails says the save stands and is not to be
// repeated, never to repeat it.
TEST_F(Codifiche, LaRiletturaDopoIlSalvataggioNonChiedeDiRipeterlo)
{
    const QList<RecordCodifica> nuove = {{"E9", "Z9", "nuova"}};
    qint64 rilettura = 0;
    {
        // A first save, left to succeed, serves to find the position of the statement that reads
        // the rows back. Only the first match is kept.
        prova::Osservatore o;
        ASSERT_TRUE(SalvaCodifiche(TabellaCodificaForniture, 7, nuove));
        for (const prova::Istruzione &i : o.Elenco())
            if (rilettura == 0 && i.testo.startsWith("select * from codifica_fornitura"))
                rilettura = i.numero;
    }
    ASSERT_GT(rilettura, 0);
    // Empties the table again so that the second save starts from the same state and the statement
    // number found above still points to the same read.
    exec(mainDb(), "delete from codifica_fornitura");
    port.clear();
    prova::Osservatore o;
    o.FallisciLa(rilettura);
    // The result is true although the read fails, because the rows are already stored; a false
    // here would invite the user to save twice.
    EXPECT_TRUE(SalvaCodifiche(TabellaCodificaForniture, 7, nuove));
    // Confirms that the refused statement really was the read and not a step of the save itself.
    EXPECT_TRUE(o.Rifiutata().testo.startsWith("select * from codifica_fornitura"))
        << o.Rifiutata().testo.toStdString();
    EXPECT_EQ(stored("codifica_fornitura", 7), QStringList({"E9/Z9/nuova"}));
    EXPECT_TRUE(port.saw("#", "Il lavoro è stato eseguito e non va ripetuto, ma non è stato possibile aggiornare le "
                              "codifiche dell'appalto 7"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("#", "Prego ripetere")) << port.dump().toStdString();
}

namespace {

class FinestraCodifiche : public Codifiche {
protected:
    void TearDown() override
    {
        // Checked before the base fixture is taken down, so a dialog left open is reported by the
        // test that opened it.
        zt::expectNoModalLeft();
        Codifiche::TearDown();
    }
    // The window as the layout editor opens it, after its timer has shown the rows.
    std::unique_ptr<frm_Codifiche> apri(const QString &tabella)
    {
        auto f = std::make_unique<frm_Codifiche>();
        // Contract and table have to be set before show, since the rows appear only later, when
        // the timer fires. The wait ends once the timer has stopped, or fails after two seconds.
        f->Appalto_id = 7;
        f->Tabella = tabella;
        f->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f->Timer1->isActive(); }, 2000));
        return f;
    }
    void modifica(frm_Codifiche &f, int riga, const QString &ente, const QString &zux, const QString &descrizione)
    {
        f.Griglia->setRow(riga);
        // The double click asks its three questions in this order and returns only when they are
        // answered, so the answers must already be queued.
        port.answerInput(ente).answerInput(zux).answerInput(descrizione);
        f.Griglia_DblClick();
    }
};

} // namespace

TEST_F(FinestraCodifiche, ShowsTheLoadedRowsAndSavesTheEditedOnes)
{
    righe("codifica_fornitura", 7, 2);
    ASSERT_TRUE(CaricaCodificaForniture(7));
    auto f = apri(TabellaCodificaForniture);
    EXPECT_EQ(f->Label1->text(), "Codifica Forniture");
    // Ten slots plus the header row.
    EXPECT_EQ(f->Griglia->Rows(), 11);
    EXPECT_EQ(f->Griglia->TextMatrix(2, f->Griglia->ColIndex("zux")), "Z2");
    EXPECT_FALSE(f->Vigile_Modifica);

    modifica(*f, 3, "MET", "G", "Metano");
    EXPECT_TRUE(f->Vigile_Modifica);
    // A cancelled question keeps the cell.
    f->Griglia->setRow(1);
    // Cancels both codes and answers only the description, so row 1 must end as E1/Z1/prima riga.
    port.cancel().cancel().answerInput("prima riga");
    f->Griglia_DblClick();
    EXPECT_EQ(f->Griglia->TextMatrix(1, 0), "E1");

    // The folder is created first because saving an image does not create missing folders.
    QDir().mkpath(QDir::tempPath() + "/zux4-screens");
    f->grab().save(QDir::tempPath() + "/zux4-screens/frm_Codifiche.png");

    QTest::mouseClick(f->btOk, Qt::LeftButton);
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(stored("codifica_fornitura", 7), QStringList({"E1/Z1/prima riga", "E2/Z2/riga 2", "MET/G/Metano"}));
    EXPECT_EQ(NumeroCodifiche(CodificaForniture), 3);
}

TEST_F(FinestraCodifiche, OkWithoutChangesWritesNothing)
{
    righe("codifica_accessibilita", 7, 1);
    ASSERT_TRUE(CaricaCodificaAccessibilita(7));
    auto f = apri(TabellaCodificaAccessibilita);
    EXPECT_EQ(f->Griglia->TextMatrix(1, 0), "E1");
    // Changes the row behind the window's back. If Ok wrote without an edit, the old text "riga 1"
    // would replace this one.
    exec(mainDb(), "update codifica_accessibilita set descrizione='cambiata altrove'");
    f->btOk_Click();
    EXPECT_EQ(stored("codifica_accessibilita", 7), QStringList({"E1/Z1/cambiata altrove"}));
    EXPECT_TRUE(port.requests.isEmpty());
}

TEST_F(FinestraCodifiche, EmptyingEveryRowDeletesTheTranslationsOnceConfirmed)
{
    righe("codifica_fornitura", 7, 1);
    ASSERT_TRUE(CaricaCodificaForniture(7));
    {
        // The block closes the first window before a second one is opened on the same rows.
        auto f = apri(TabellaCodificaForniture);
        modifica(*f, 1, "", "", "");
        port.answerNo();
        f->btOk_Click();
        EXPECT_TRUE(port.saw("?", "eliminare tutte le codifiche"));
        // Answering No leaves both the stored row and the loaded one as they were, which the
        // second half of the test builds on.
        EXPECT_EQ(stored("codifica_fornitura", 7).size(), 1);
        EXPECT_EQ(NumeroCodifiche(CodificaForniture), 1);
    }
    auto f = apri(TabellaCodificaForniture);
    // A description without codes is not a row to save, so this too counts as emptying the table
    // and needs the confirmation.
    modifica(*f, 1, "", "", "resta solo la descrizione");
    port.answerYes();
    f->btOk_Click();
    EXPECT_TRUE(stored("codifica_fornitura", 7).isEmpty());
    EXPECT_EQ(NumeroCodifiche(CodificaForniture), 0);
}

TEST_F(FinestraCodifiche, AnEmptyTableShowsTenEmptyRows)
{
    auto f = apri(TabellaCodificaAccessibilita);
    EXPECT_EQ(f->Griglia->Rows(), 11);
    for (int r = 1; r <= 10; ++r)
        EXPECT_TRUE(f->Griglia->TextMatrix(r, 0).isEmpty());
    f->Griglia->setRow(0);
    f->Griglia_DblClick(); // the header row asks nothing
    EXPECT_FALSE(f->Vigile_Modifica);
    f->btOk_Click();
}

// A save the database refuses keeps the window open on what was typed, and the stored rows as they were.
TEST_F(FinestraCodifiche, ASaveThatFailsKeepsTheWindowOpenOnTheRowsTyped)
{
    righe("codifica_fornitura", 7, 2);
    ASSERT_TRUE(CaricaCodificaForniture(7));
    auto f = apri(TabellaCodificaForniture);
    modifica(*f, 3, "MET", "G", "Metano");
    {
        // The refusal lasts only as long as this object, so the block limits it to the first Ok.
        const zt::TriggerDiProva rifiuto(mainDb(), "codifiche_rifiuta",
                                         zt::TriggerDiProva::Rifiuta("insert", "codifica_fornitura"));
        f->btOk_Click();
    }
    EXPECT_TRUE(port.saw("#", "Le codifiche non sono state salvate")) << port.dump().toStdString();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Griglia->TextMatrix(3, 0), "MET");
    // A save replaces the old rows, so a failed insert must not leave them deleted: both are still
    // there and the new one is not.
    EXPECT_EQ(stored("codifica_fornitura", 7), QStringList({"E1/Z1/riga 1", "E2/Z2/riga 2"}));
    // Ok again, once the database takes it.
    f->btOk_Click();
    // The second Ok works without typing anything again, so the failed save must have kept the
    // window's edited state.
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(stored("codifica_fornitura", 7), QStringList({"E1/Z1/riga 1", "E2/Z2/riga 2", "MET/G/Metano"}));
}
