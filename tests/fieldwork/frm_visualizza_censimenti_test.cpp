// The survey results window on the test databases: its month, work-order and reader lists, the new
// customers of the chosen month and filters, and what it tells when its lists cannot be read.

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "fieldwork/surveys/Nuove_Utenze.h"
#include "platform/UiPort.h"
#include "platform/gui/FlexGrid.h"
#include "support/ProgramDb.h"
#include "support/Schermate.h"
#include "support/StampaQt.h"
#include "tools/Funzioni_Speciali_Comandi.h"

#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// Fills the survey table with rows around the current month, each there to test one rule of the
// lists or of the grid, and offers helpers that open the window and make choices as a user would.
class FrmVisualizzaCensimenti : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        zt::ImpostaNomiMesi();
        exec(siteDb(), "delete from nuove_utenze");
        exec(mainDb(), "delete from letturista");
        // Readers of this branch (1) and of another, which numbers its own from 1 as well.
        exec(mainDb(), "insert into letturista (letturista_numero, letturista_nome, letturista_sede_id) values "
                       "(7, 'ROSSI', 1), (12, 'BIANCHI', 1), (30, 'VERDI', 1), (7, 'ALTRA SEDE', 2), "
                       "(99, 'ALTRA SEDE', 2)");
        // The dates are stored as dd/MM/yyyy text, so the day is put in front of this suffix.
        // Building it from today keeps the rows in the month that the window opens on.
        const QString mese = QDate::currentDate().toString("/MM/yyyy");
        // addMonths shortens the day when it must, 31 March becoming the last of February, so this
        // is always the month before.
        const QString prima = QDate::currentDate().addMonths(-1).toString("/MM/yyyy");
        // Row 5 has flag 'I', the mark of a census finding; row 6 is of last month; row 7 comes
        // from terminal 99, which has no reader in this branch.
        exec(siteDb(), "insert into nuove_utenze (id, progressivo, matricola, classe, extra, lettura, terminale, "
                       "data_lettura, ora_lettura, flag_controllata) values "
                       "(1, 40, 'M1', 4, 'mensola A|isolato 3', '123', 12, '05" +
                           mese + "', '10:00:00', 'N'), (2, 41, 'M2', 6, 'senza barra', '7', 7, '09" + mese +
                           "', '08:00:00', 'N'), (3, 40, 'M3', 0, '', '', 7, '02" + mese +
                           "', '11:00:00', 'N'), (4, 40, 'M4', 0, '', '', 7, '02" + mese +
                           "', '09:30:00', 'N'), (5, 40, 'CENS', 0, '', '', 7, '02" + mese +
                           "', '09:00:00', 'I'), (6, 39, 'PRIMA', 0, '', '', 7, '15" + prima +
                           "', '09:00:00', 'N'), (7, 41, 'SENZA', 0, '', '', 99, '01" + mese + "', '09:00:00', 'N')");
    }
    void TearDown() override
    {
        zt::expectNoModalLeft();
        zt::ProgramDbTest::TearDown();
    }
    // Opens the window and runs its timer handler at once, so the lists and the grid are filled on
    // return. Rows and table names must be as the test wants them before this call.
    std::unique_ptr<frm_VisualizzaCensimenti> apri()
    {
        auto w = std::make_unique<frm_VisualizzaCensimenti>();
        w->TimerApertura_Timer();
        return w;
    }
    static QStringList voci(QComboBox *c)
    {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }
    // The ids shown, in their order.
    static QStringList ids(const frm_VisualizzaCensimenti &w)
    {
        QStringList t;
        for (int r = 1; r < w.griglia_utenze->Rows(); ++r)
            t << w.griglia_utenze->TextMatrix(r, 0);
        return t;
    }
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user. The
    // signal is emitted by hand so that the window filters as it would after a real choice.
    static void scegli(QComboBox *c, int indice)
    {
        c->setCurrentIndex(indice);
        emit c->activated(indice);
    }
};

} // namespace

TEST(NuoveUtenze, MesiDalCorrenteAGennaio2015)
{
    zt::ImpostaNomiMesi();
    // The entries are padded on the left to 14 characters, the length of "SETTEMBRE 2019".
    // Starting from the 31st shows that stepping back does not jump over February.
    EXPECT_EQ(campo::VociMesiCensimenti(QDate(2015, 3, 31)),
              QStringList({"    MARZO 2015", " FEBBRAIO 2015", "  GENNAIO 2015"}));
    const QStringList tutti = campo::VociMesiCensimenti(QDate(2024, 12, 1));
    // Ten full years, 2015 to 2024, of twelve months.
    EXPECT_EQ(tutti.size(), 120);
    EXPECT_EQ(tutti.first(), " DICEMBRE 2024");
    EXPECT_EQ(tutti[1], " NOVEMBRE 2024");
    // A known month becomes its two-digit number whatever the padding; an unknown name is handed
    // back as it stands, without the spaces.
    struct {
        QString voce, mese, anno;
    } casi[] = {
        {"SETTEMBRE 2019", "09", "2019"}, {"  GENNAIO 2015", "01", "2015"}, {"  BRUMAIO 2019", "BRUMAIO", "2019"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce.toStdString());
        QString mese, anno;
        campo::MeseDaVoce(c.voce, mese, anno);
        EXPECT_EQ(mese, c.mese);
        EXPECT_EQ(anno, c.anno);
    }
}

TEST(NuoveUtenze, MatricoleNormalizzate)
{
    struct {
        // Dots, slashes and accented letters are dropped, hyphens and underscores kept. The two
        // functions differ on spaces alone: "Ç0è1 " gives "01" with one and "01 " with the other.
        QString matricola, senza, con;
    } casi[] = {
        {"AB..12/3", "AB123", "AB123"},
        {"ab-12_x y", "ab-12_xy", "ab-12_x y"},
        {"Ç0è1 ", "01", "01 "},
        {"", "", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.matricola.toStdString());
        EXPECT_EQ(campo::NORMALIZZA_MATRICOLA(c.matricola), c.senza);
        EXPECT_EQ(campo::NORMALIZZA_MATRICOLA_CON_SPAZIO(c.matricola), c.con);
    }
}

TEST_F(FrmVisualizzaCensimenti, ElenchiEMeseCorrente)
{
    auto w = apri();
    // Work orders run from the highest down, after the entry for all of them.
    EXPECT_EQ(voci(w->cLavorazioni), QStringList({"tutti", "41", "40", "39"}));
    // The list holds readers whose terminal occurs in the surveys: terminal 30 is of this branch
    // but has no row, and 99 has a row but belongs to the other branch.
    EXPECT_EQ(voci(w->cLetturisti), QStringList({"tutti", "007 - ROSSI", "012 - BIANCHI"}))
        << "only this branch's readers, each terminal once";
    EXPECT_TRUE(w->cLetturisti->isEnabled());
    EXPECT_EQ(w->cMese->currentIndex(), 0);
    // By terminal, day and time; census findings never show.
    EXPECT_EQ(ids(*w), QStringList({"4", "3", "2", "1", "7"}));
    const int r1 = w->griglia_utenze->FindRow("1", 0);
    // The stored text is divided at the bar, "mensola A|isolato 3" filling columns 4 and 9.
    // Without a bar, as in row 2, the whole text appears in both.
    EXPECT_EQ(w->griglia_utenze->TextMatrix(r1, 4), "mensola A");
    EXPECT_EQ(w->griglia_utenze->TextMatrix(r1, 9), "isolato 3");
    const int r2 = w->griglia_utenze->FindRow("2", 0);
    EXPECT_EQ(w->griglia_utenze->TextMatrix(r2, 4), "senza barra");
    EXPECT_EQ(w->griglia_utenze->TextMatrix(r2, 9), "senza barra");
    EXPECT_EQ(w->griglia_utenze->TextMatrix(0, 4), "mensola");
    // Kind 1, the new customers, is the one that can be chosen here.
    for (int i : {0, 2, 3})
        EXPECT_FALSE(w->oScelta[size_t(i)]->isEnabled());
    EXPECT_FALSE(w->btSpeIndirizzo->isEnabled());
    EXPECT_TRUE(w->griglia_utenze->isVisibleTo(w.get()));
    EXPECT_FALSE(w->Griglia_Indirizzi->isVisibleTo(w.get()));
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
    w->show();
    zt::salvaSchermata(w.get(), "frm_VisualizzaCensimenti");
}

TEST_F(FrmVisualizzaCensimenti, OgniSceltaFiltraSubito)
{
    auto w = apri();
    scegli(w->cLetturisti, 1);
    // Terminal 7 has these three rows in the current month; adding work order 40 then takes out
    // row 2, which is of 41.
    EXPECT_EQ(ids(*w), QStringList({"4", "3", "2"}));
    scegli(w->cLavorazioni, 2); // 40
    EXPECT_EQ(ids(*w), QStringList({"4", "3"}));
    scegli(w->cLetturisti, 0);
    EXPECT_EQ(ids(*w), QStringList({"4", "3", "1"}));
    // Index 1 is last month, whose one row belongs to work order 39. The filter on 40 still holds,
    // so the grid empties until 39 is chosen.
    scegli(w->cMese, 1);
    EXPECT_EQ(ids(*w), QStringList());
    EXPECT_EQ(w->griglia_utenze->Rows(), 1);
    scegli(w->cLavorazioni, 3); // 39
    EXPECT_EQ(ids(*w), QStringList({"6"}));
}

// "Filtra" asks for the kind of survey first; once chosen, it reads the new customers again.
TEST_F(FrmVisualizzaCensimenti, FiltraChiedeIlTipoDiCensimento)
{
    auto w = apri();
    // The table changes behind the open window, so the grid tells whether it was read again: five
    // ids mean that it was not, a single one that it was.
    exec(siteDb(), "delete from nuove_utenze where id<>1");
    w->cFiltra->click();
    ASSERT_TRUE(port.saw("!", "Prego selezionare il tipo di censimento da visualizzare")) << port.dump().toStdString();
    EXPECT_EQ(port.messages().last().title, "Selezione mancante");
    EXPECT_EQ(ids(*w), QStringList({"4", "3", "2", "1", "7"})) << "the grid keeps what it showed";
    port.clear();
    // Choosing the kind reads the rows by itself, without the filter button.
    w->oScelta[1]->click();
    EXPECT_EQ(ids(*w), QStringList({"1"}));
    // Turns the last row into a census finding. With the kind now chosen, the button goes straight
    // to reading, and the grid ends up empty with no message.
    exec(siteDb(), "update nuove_utenze set flag_controllata='I' where id=1");
    w->cFiltra->click();
    EXPECT_EQ(ids(*w), QStringList());
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(FrmVisualizzaCensimenti, ElenchiIlleggibiliOVuoti)
{
    // Both lists depend on this table, so renaming it makes both reads fail; the block closes that
    // window before the table gets its name back.
    exec(siteDb(), "rename table nuove_utenze to nuove_utenze_x");
    {
        auto w = apri();
        EXPECT_TRUE(port.saw("#", "Errore carico letturisti")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "Errore carico lavorazioni"));
        EXPECT_EQ(voci(w->cLetturisti), QStringList({"tutti"}));
        EXPECT_EQ(voci(w->cLavorazioni), QStringList({"tutti"}));
        // A failed read disables the readers' list, while an empty table, tested below, leaves it
        // enabled and gives no message.
        EXPECT_FALSE(w->cLetturisti->isEnabled());
    }
    exec(siteDb(), "rename table nuove_utenze_x to nuove_utenze");
    exec(siteDb(), "delete from nuove_utenze");
    port.clear();
    auto w = apri();
    EXPECT_EQ(voci(w->cLetturisti), QStringList({"tutti"}));
    EXPECT_EQ(voci(w->cLavorazioni), QStringList({"tutti"}));
    EXPECT_TRUE(w->cLetturisti->isEnabled());
    EXPECT_EQ(w->griglia_utenze->Rows(), 1);
    EXPECT_TRUE(port.messages().isEmpty()) << port.dump().toStdString();
}

TEST_F(FrmVisualizzaCensimenti, LaConsoleLaApre)
{
    int aperte = 0;
    // Answers in place of the modal window and counts it only if it is of the expected class;
    // command 37 of the console must open it once.
    port.onModal("frm_VisualizzaCensimenti", [&](QObject *o) {
        aperte += qobject_cast<frm_VisualizzaCensimenti *>(o) != nullptr;
        return 0;
    });
    funzioni_speciali::Esegui(37, {});
    EXPECT_EQ(aperte, 1);
}
