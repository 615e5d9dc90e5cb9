// The message box, input box, pickers, date picker, login and busy windows, driven as a user
// would: keys and clicks under the offscreen platform.
#include "platform/WriteProbe.h"
#include "platform/Zip.h"
#include "platform/gui/FlexGrid.h"
#include "shared/frmCalendario.h"
#include "shared/frmImputBox.h"
#include "shared/frmImputCombo.h"
#include "shared/frmImputLista.h"
#include "shared/frmListbox.h"
#include "shared/frm_Attivita_sul_Web.h"
#include "shared/frm_Griglia_Excel.h"
#include "shared/frm_login.h"
#include "shared/frm_msg.h"
#include "shared/gui/PortaInterattiva.h"
#include "shared/gui/main_prg_Centra.h"
#include "shared/windows/Fuzioni_Input.h"
#include "shared/windows/main_prg_Scelte.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Messaggi.h"
#include "support/Ingombri.h"
#include "support/ScriptedPort.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"
#include "support/WindowDriver.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Waits for the window to be exposed, so that the keys and clicks that follow reach a window
// really on screen. A failed ASSERT here returns from this helper only; the calling test goes on.
void mostra(QWidget &w)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
}

// Reads the colour from the widget's palette, not from drawn pixels.
QColor sfondo(QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// visualItemRect answers in viewport coordinates, so the click is sent to the viewport and not to
// the list itself.
void clickVoce(QListWidget *lista, int riga, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, mod, lista->visualItemRect(lista->item(riga)).center());
}

} // namespace

// Fixture for windows that a test builds and shows itself, without the blocking calls of the seam.
// TearDown runs while the port is still alive and fails a test that leaves a modal window open.
class Finestre : public ::testing::Test {
protected:
    void TearDown() override { zt::expectNoModalLeft(); }
    zt::ScriptedPort port; // the messages the windows raise themselves
};

TEST_F(Finestre, MessageBoxLookOfEachType)
{
    // One look of the box: which buttons show, the band's colour and the object name of the one
    // picture expected.
    struct Caso {
        const char *tipo, *nome;
        bool siNo, ok;
        QColor colore;
        const char *immagine;
    };
    // The type is compared as it stands: " !" with its leading blank gets the blue info look, just
    // as the empty type does, and not the warning's. The "+" row is the only one without buttons.
    const Caso casi[] = {
        {"+", "notice", false, false, QColor(255, 128, 0), "img_avv"},
        {"!", "warning", false, true, QColor(255, 128, 0), "img_avv"},
        {"#", "error", false, true, QColor(255, 0, 0), "img_err"},
        {"?", "question", true, false, QColor(255, 128, 0), "img_quest"},
        {"", "info", false, true, QColor(72, 133, 215), "img_info"},
        {" !", "info_blank_bang", false, true, QColor(72, 133, 215), "img_info"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        frm_msg m;
        m.Presenta(c.tipo, "Verifica dati lettura",
                   "La lettura inserita è inferiore alla precedente.\nControllare il valore prima di salvare.");
        // Children of a hidden window are never visible, so the box must be on screen before its
        // buttons and pictures are checked.
        mostra(m);
        EXPECT_EQ(m.btSi->isVisible(), c.siNo);
        EXPECT_EQ(m.btNo->isVisible(), c.siNo);
        EXPECT_EQ(m.btOk->isVisible(), c.ok);
        // Each of the four pictures is checked against the row's name, so a picture left over from
        // another type would fail too.
        for (QLabel *img : {m.img_err, m.img_info, m.img_quest, m.img_avv})
            EXPECT_EQ(img->isVisible(), img->objectName() == c.immagine) << img->objectName().toStdString();
        EXPECT_EQ(sfondo(&m), c.colore);
        EXPECT_EQ(sfondo(m.Frame1), c.colore);
        // The text area keeps its grey whatever the type; only the window and the title band take
        // the type's colour.
        EXPECT_EQ(sfondo(m.Frame2), QColor(224, 224, 224));
        EXPECT_EQ(m.lTitolo->text(), "Verifica dati lettura");
        // The title reads on its band, the orange one included.
        EXPECT_GE(zt::Contrasto(m.lTitolo->palette().color(QPalette::WindowText), c.colore), zt::ContrastoMinimo);
        zt::screenshot(&m, QString("zux4_msg_%1").arg(c.nome));
        m.close();
    }
}

TEST_F(Finestre, LongTitlesAndUnbrokenTextsStayInsideTheWindow)
{
    frm_msg m;
    // The repeated part alone is 12 times 13 characters, 156 in all, which is more than the header
    // is expected to show.
    const QString lungo = "Errore nel caricare gli appalti alla fase [ 3 ] " + QString("titolo lungo ").repeated(12);
    // The repeated name gives 220 characters without a space, so wrapping at blanks alone could
    // not keep it inside the window.
    const QString percorso = "Impossibile aprire il file /home/ufficio/zux4/IN/QUERIES/" +
                             QString("nome_lungo_").repeated(20) + ".txt [ Permesso negato ]";
    m.Presenta("#", lungo, percorso);
    mostra(m);
    // Drawing the window settles its pending layout, so the sizes read below are the final ones.
    m.grab();
    EXPECT_EQ(m.lTitolo->text(), lungo);
    EXPECT_EQ(m.lTitolo->toolTip(), lungo) << "the header shows it shortened";
    EXPECT_LE(m.width(), m.screen()->availableGeometry().width());
    EXPECT_EQ(m.lTesto->text(), percorso);
    EXPECT_LE(m.lTesto->geometry().right(), m.Frame2->width()) << "a path wider than the window is broken, not cut";
    // heightForWidth gives the height the wrapped text needs at the label's present width; a
    // smaller label would hide its last lines.
    EXPECT_GE(m.lTesto->height(), m.lTesto->heightForWidth(m.lTesto->width())) << "every line shows";
    // The same box is used again: a title that fits must clear the tooltip left by the long one.
    m.Presenta("!", "Breve", "Testo");
    m.grab();
    EXPECT_TRUE(m.lTitolo->toolTip().isEmpty());
    m.btOk->click();
}

TEST_F(Finestre, MessageBoxAnswersByItsButtonsAndEscape)
{
    frm_msg m;
    m.Presenta("?", "Domanda", "Procedere?");
    mostra(m);
    // Set to true by hand, so that the false read after Escape can only come from the key.
    m.Si = true;
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible()) << "Escape answers a question No";
    EXPECT_FALSE(m.Si);
    m.Presenta("?", "Domanda", "Procedere?");
    mostra(m);
    QTest::mouseClick(m.btSi, Qt::LeftButton);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(m.Si);
    m.Presenta("?", "Domanda", "Procedere?");
    mostra(m);
    QTest::mouseClick(m.btNo, Qt::LeftButton);
    EXPECT_FALSE(m.Si);
    // Ok leaves the answer as it was; Enter presses it, Escape closes as Ok does.
    m.Si = true;
    // Si was set before Presenta, so this also checks that presenting a box that has only Ok does
    // not reset the earlier answer.
    m.Presenta("!", "Avviso", "Testo");
    mostra(m);
    // A real key press lands on the widget with the focus, so the key is sent there, and to the
    // box only when nothing has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &m, Qt::Key_Return);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(m.Si);
    m.Presenta("#", "Errore", "Testo");
    mostra(m);
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_FALSE(m.isVisible());
    EXPECT_TRUE(m.Si);
    // The notice of a long step has no button: Escape leaves it for its caller to close.
    m.Presenta("+", "Attendere", "Verifica in corso");
    m.show();
    QTest::keyClick(&m, Qt::Key_Escape);
    EXPECT_TRUE(m.isVisible());
    m.hide();
}

TEST_F(Finestre, InputBoxMasksTrimsAndConfirmsFromTheTextBox)
{
    frmImputBox b;
    // The kind "pwd" is what masks the text; the same window is prepared again below with "N" and
    // must show plain text.
    b.Prepara("pwd", "Password di Accesso", "Specifica la tua password di accesso al sistema ZUX 4", "");
    mostra(b);
    EXPECT_EQ(b.tTesto->echoMode(), QLineEdit::Password);
    QTest::keyClicks(b.tTesto, "segreta");
    zt::screenshot(&b, "zux4_input_pwd");
    QTest::keyClick(b.tTesto, Qt::Key_Return);
    EXPECT_FALSE(b.isVisible());
    EXPECT_FALSE(b.Annullato);
    EXPECT_EQ(b.Restituzione, "segreta");

    // The next question starts unmasked, with its default selected so that typing replaces it.
    b.Prepara("N", "Giorni", "Numero di giorni:", "30");
    mostra(b);
    EXPECT_EQ(b.tTesto->echoMode(), QLineEdit::Normal);
    // Lets the event loop run, so that a selection made after the window appears is in place
    // before it is read.
    QTest::qWait(150);
    EXPECT_EQ(b.tTesto->selectedText(), "30");
    // The keys replace the selected 30 instead of being added to it, and the blanks are trimmed on
    // confirming: "  45 " comes back as "45".
    QTest::keyClicks(b.tTesto, "  45 ");
    QTest::mouseClick(b.btSi, Qt::LeftButton);
    EXPECT_EQ(b.Restituzione, "45");

    b.Prepara("S", "Titolo", "Testo", "predefinito");
    mostra(b);
    QTest::mouseClick(b.btAnnulla, Qt::LeftButton);
    EXPECT_TRUE(b.Annullato);
    // Cancelling gives back an empty text, not the default "predefinito"; Annullato is what marks
    // the answer as cancelled.
    EXPECT_TRUE(b.Restituzione.isEmpty());

    // Escape cancels as "Annulla" does: what was typed is no answer.
    b.Prepara("N", "Lunghezza record", "Nuovo valore:", "127");
    mostra(b);
    QTest::keyClicks(b.tTesto, "12x");
    QTest::keyClick(b.tTesto, Qt::Key_Escape);
    EXPECT_FALSE(b.isVisible());
    EXPECT_TRUE(b.Annullato);
    EXPECT_TRUE(b.Restituzione.isEmpty());
}

TEST_F(Finestre, ComboPickerNeedsAChoice)
{
    frmImputCombo c;
    // The index -1 opens the list with nothing chosen, which lets the first click on btSi be
    // refused.
    c.Prepara("Cambio Sede", "sede:", {"  1 - Alfa", "  2 - Beta", " 12 - Gamma"}, -1);
    mostra(c);
    // The numbers are padded with blanks to line up, which works only in a font whose characters
    // all have the same width.
    EXPECT_TRUE(QFontInfo(c.cCombo->font()).fixedPitch()) << QFontInfo(c.cCombo->font()).family().toStdString();
    QTest::mouseClick(c.btSi, Qt::LeftButton);
    EXPECT_TRUE(port.saw("!", "Selezione mancante"));
    EXPECT_EQ(port.lastMessageText(), "Prego selezionare una voce dal menù a tendina");
    // The refusal leaves the window open, so the user can choose and confirm again.
    EXPECT_TRUE(c.isVisible());
    c.cCombo->setCurrentIndex(1);
    zt::screenshot(&c, "zux4_combo");
    QTest::keyClick(c.cCombo, Qt::Key_Return);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.Indice, 1);
    // The chosen entry comes back with its leading blanks, exactly as it was handed in.
    EXPECT_EQ(c.Selezionato, "  2 - Beta");

    c.Prepara("Cambio Sede", "sede:", {"A"}, 0);
    mostra(c);
    QTest::keyClick(c.cCombo, Qt::Key_Escape);
    EXPECT_FALSE(c.isVisible());
    // Entry 0 was chosen beforehand, so Escape must set the index back to -1 or the cancelled
    // window would look like a choice.
    EXPECT_EQ(c.Indice, -1);
}

TEST_F(Finestre, CodeListTicksByClickAndSpace)
{
    frmImputLista l;
    l.Prepara("Selezione segnalazioni per contrassegnare utenze in una lavorazione",
              "Segnalazioni:", {"10  |  Assente", "20  |  Chiuso", "30  |  Cane pericoloso", "40  |  Accesso negato"});
    mostra(l);
    QTest::mouseClick(l.btSi, Qt::LeftButton);
    EXPECT_TRUE(port.saw("!", "Prego selezionare una o più voci dalla lista"));
    // Each click turns a tick over: rows 0 and 2 end ticked, and row 3, clicked twice, ends clear.
    clickVoce(l.lLista, 0);
    clickVoce(l.lLista, 2);
    clickVoce(l.lLista, 3);
    clickVoce(l.lLista, 3);
    // Moving to row 1 does not tick it; the Space that follows does.
    l.lLista->setCurrentRow(1);
    QTest::keyClick(l.lLista, Qt::Key_Space);
    zt::screenshot(&l, "zux4_lista");
    QTest::mouseClick(l.btSi, Qt::LeftButton);
    EXPECT_EQ(l.Esito, frmImputLista::Confermata);
    // The rows come back in list order, although row 1 was ticked after row 2.
    EXPECT_EQ(l.Spuntate, (QList<int>{0, 1, 2}));

    l.Prepara("t", "p", {"10  |  Assente"});
    mostra(l);
    // Closing the window and pressing btAnnulla are told apart: the first gives Chiusa, the second
    // Annullata.
    l.close();
    EXPECT_EQ(l.Esito, frmImputLista::Chiusa);
    l.Prepara("t", "p", {"10  |  Assente"});
    mostra(l);
    QTest::mouseClick(l.btAnnulla, Qt::LeftButton);
    EXPECT_EQ(l.Esito, frmImputLista::Annullata);
}

TEST_F(Finestre, ClientListSaveResetCancel)
{
    frmListbox l;
    const QStringList voci{"NOVE - 9", "SETTE - 7", "TRE-SPA - 3", "UNO - 1"};
    // The last argument holds the row indexes selected at the start, here SETTE and TRE-SPA.
    l.Prepara("Elenco degli enti",
              "Scegliere gli enti. Usa tasto ctrl per scelta multipla mentre il tasto Resetta svuota il campo.", voci,
              {1, 2});
    mostra(l);
    EXPECT_TRUE(l.List1->item(1)->isSelected());
    EXPECT_TRUE(l.List1->item(2)->isSelected());
    // Ctrl adds row 3 to the two rows already selected, so saving gives 1, 2 and 3.
    clickVoce(l.List1, 3, Qt::ControlModifier);
    zt::screenshot(&l, "zux4_listbox");
    QTest::mouseClick(l.btSi, Qt::LeftButton);
    EXPECT_EQ(l.Esito, frmListbox::Salvata);
    EXPECT_EQ(l.Scelte, (QList<int>{1, 2, 3}));

    l.Prepara("t", "p", voci, {});
    mostra(l);
    QTest::mouseClick(l.btSi, Qt::LeftButton);
    EXPECT_TRUE(port.saw("!", "Prego selezionare una o più voci dall'elenco"));
    // The refused save left the window open. Unlike saving, the reset needs no selection.
    QTest::mouseClick(l.Command2, Qt::LeftButton);
    EXPECT_EQ(l.Esito, frmListbox::Resettata);
    l.Prepara("t", "p", voci, {0});
    mostra(l);
    QTest::mouseClick(l.Command1, Qt::LeftButton);
    EXPECT_EQ(l.Esito, frmListbox::Annullata);
    // Without a close button in the title bar, this window does not offer the extra way out that
    // the code list has.
    EXPECT_FALSE(l.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(Finestre, DatePickerMonthNavigationAndChoice)
{
    frmCalendario c;
    // An empty title falls back to "Seleziona un giorno".
    c.Prepara("", "5/3/2024");
    mostra(c);
    EXPECT_EQ(c.windowTitle(), "Seleziona un giorno");
    EXPECT_EQ(c.ldatascelta->text(), "5/3/2024");
    EXPECT_EQ(c.cmbMese->currentText(), "Marzo");
    EXPECT_EQ(c.cmbAnno->currentText(), "2024");
    // The list runs from 1924 to 2124: 2024 with a hundred years on each side.
    EXPECT_EQ(c.cmbAnno->count(), 201);
    // March 2024 begins on a Friday: buttons 0 to 3 are empty.
    EXPECT_FALSE(c.cmdDay[3]->isVisible());
    // In this month a day sits on the button with its number plus 3: day 1 on button 4, day 5 on
    // button 8, day 7 on button 10.
    EXPECT_EQ(c.cmdDay[4]->text(), "01");
    EXPECT_EQ(QApplication::focusWidget(), c.cmdDay[8]) << "the start day has the focus";
    zt::screenshot(&c, "zux4_calendario");
    QTest::mouseClick(c.btOk, Qt::LeftButton);
    EXPECT_EQ(c.Confermata, "5/3/2024") << "Ok without a day gives the start date as handed over";

    c.Prepara("Data lettura", "5/3/2024");
    mostra(c);
    // The first click on a day only shows its date, now with two digits for day and month; the
    // window waits for a second click on the same day.
    QTest::mouseClick(c.cmdDay[10], Qt::LeftButton);
    EXPECT_EQ(c.ldatascelta->text(), "07/03/2024");
    // This click on 8 March starts a new pair, and the next one on the same button completes it
    // and closes the window.
    QTest::mouseClick(c.cmdDay[11], Qt::LeftButton);
    EXPECT_TRUE(c.isVisible()) << "quick clicks on two days choose neither";
    QTest::mouseClick(c.cmdDay[11], Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    EXPECT_EQ(c.Confermata, "08/03/2024");

    c.Prepara("", "5/3/2024");
    // With the limit lowered to 30 ms, the 80 ms wait below is already too slow for a double
    // click, and the test stays short.
    c.SogliaDoppioClickMs = 30;
    mostra(c);
    QTest::mouseClick(c.cmdDay[10], Qt::LeftButton);
    QTest::qWait(80);
    QTest::mouseClick(c.cmdDay[10], Qt::LeftButton);
    EXPECT_TRUE(c.isVisible()) << "a slow second click starts over";
    c.btMeseDopo_Click();
    EXPECT_EQ(c.ldatascelta->text(), "07/03/2024") << "navigation keeps the chosen date";
    EXPECT_EQ(c.cmbMese->currentText(), "Aprile");
    c.close();
    // A day was shown as chosen but never confirmed, so closing the window hands back no date.
    EXPECT_TRUE(c.Confermata.isEmpty());
}

TEST_F(Finestre, DatePickerStopsAtTheEndsOfTheYearList)
{
    frmCalendario c;
    c.Prepara("", "15/12/2024");
    // December 2024 rolls over into January 2025. The handlers are called directly, so the window
    // need not be shown.
    c.btMeseDopo_Click();
    EXPECT_EQ(c.Mese(), 1);
    EXPECT_EQ(c.Anno(), 2025);
    c.cmbAnno->setCurrentIndex(c.cmbAnno->count() - 1);
    // The month list counts from 0, so index 11 is December, while Mese() counts from 1 and
    // answers 12.
    c.cmbMese->setCurrentIndex(11);
    // From December 2124 neither the next month nor the next year exists, so both calls must leave
    // the date alone; in particular the month must not wrap to January on its own.
    c.btMeseDopo_Click();
    c.btAnnoDopo_Click();
    EXPECT_EQ(c.Anno(), 2124);
    EXPECT_EQ(c.Mese(), 12);
    c.cmbAnno->setCurrentIndex(0);
    c.cmbMese->setCurrentIndex(0);
    // The same stop at the other end: January 1924 has no month or year before it.
    c.btMesePrima_Click();
    c.btAnnoPrima_Click();
    EXPECT_EQ(c.Anno(), 1924);
    EXPECT_EQ(c.Mese(), 1);
    // October 2023 begins on a Sunday and ends at button 36.
    c.cmbAnno->setCurrentIndex(c.cmbAnno->findData(2023));
    c.cmbMese->setCurrentIndex(9);
    // Weeks begin on Monday, so a Sunday is button 6 and the 31st falls on 6 + 30 = 36, in the
    // sixth row.
    EXPECT_EQ(c.cmdDay[6]->text(), "01");
    EXPECT_EQ(c.cmdDay[36]->text(), "31");
    EXPECT_FALSE(c.cmdDay[37]->isEnabled());
}

TEST_F(Finestre, LoginWindowKeys)
{
    frm_login l;
    mostra(l);
    EXPECT_EQ(l.windowTitle(), "Inserisci credenziali");
    EXPECT_EQ(l.tPassowrd->echoMode(), QLineEdit::Password);
    QTest::keyClicks(l.tUser, "DOMINIO\\mario");
    // Enter in the user field only moves on to the password; Enter there accepts the window.
    QTest::keyClick(l.tUser, Qt::Key_Return);
    EXPECT_TRUE(l.tPassowrd->hasFocus());
    EXPECT_TRUE(l.isVisible());
    QTest::keyClicks(l.tPassowrd, "x'y");
    zt::screenshot(&l, "zux4_login");
    QTest::keyClick(l.tPassowrd, Qt::Key_Return);
    EXPECT_FALSE(l.isVisible());
    EXPECT_EQ(l.result(), QDialog::Accepted);
    // The backslash and the quote come back as typed, with nothing escaped or removed.
    EXPECT_EQ(l.tUser->text(), "DOMINIO\\mario");
    EXPECT_EQ(l.tPassowrd->text(), "x'y");
}

TEST_F(Finestre, WebTransferWindowStaysOnTopWithoutTheFocus)
{
    // Carica shows the window and hands out one shared instance: the second call gives the same
    // pointer, and Scarica takes it away.
    frm_Attivita_sul_Web *w = frm_Attivita_sul_Web::Carica();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_EQ(frm_Attivita_sul_Web::Carica(), w);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // The offscreen platform activates every window it shows: the request not to is what counts.
    EXPECT_TRUE(w->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(w->Label1->text(), "Trasferimento file sul WEB, prego attendere...");
    w->bar->setMaximum(10);
    w->bar->setValue(4);
    w->lBar->setText("4 / 10");
    // The picture is taken before the timer starts and compared after 600 ms, so anything the
    // timer drew or moved inside the window would show as a difference.
    const QImage prima = w->grab().toImage();
    w->Timer1->start();
    QTest::qWait(600);
    EXPECT_EQ(w->grab().toImage(), prima) << "the timer does nothing";
    zt::screenshot(w, "zux4_attivita_web");
    frm_Attivita_sul_Web::Scarica();
    EXPECT_FALSE(frm_Attivita_sul_Web::Caricato());
}

TEST_F(Finestre, CentringOnTheScreenAndInsideTheWindow)
{
    // Centring uses the whole screen, not the area left free by panels.
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QWidget w;
    w.resize(200, 100);
    main_prg::CentraForm(&w);
    EXPECT_EQ(w.pos(), QPoint(s.x() + (s.width() - 200) / 2, s.y() + (s.height() - 100) / 2));
    // A window larger than the screen is still centred, not pushed back to the corner: 100 too
    // wide and 40 too high give -50 and -20.
    w.resize(s.width() + 100, s.height() + 40);
    main_prg::CentraForm(&w);
    EXPECT_EQ(w.pos(), QPoint(s.x() - 50, s.y() - 20));

    QWidget finestra;
    finestra.resize(400, 300);
    // The window is moved away from the origin to show that its place on the screen does not
    // count. The panel's position is relative to its parent: (400 - 100) / 2 = 150 and (300 - 50)
    // / 2 = 125.
    finestra.move(700, 500);
    QWidget pannello(&finestra);
    pannello.resize(100, 50);
    main_prg::CentraFrame(&pannello);
    EXPECT_EQ(pannello.pos(), QPoint(150, 125));
}

// The program's port: the questions of the seam answered by the real windows.
class PortaReale : public ::testing::Test {
protected:
    void SetUp() override { ui::setPort(&porta); }
    // A notice still open is closed while the port is set. The port is then taken out of the seam
    // before the member is destroyed, so no pointer to it stays behind.
    void TearDown() override
    {
        main_prg::ChiudiMessaggio();
        ui::setPort(nullptr);
        zt::expectNoModalLeft();
    }
    PortaInterattiva porta;
};

TEST_F(PortaReale, QuestionAnsweredSiAndNoticeUntilClosed)
{
    // The handler must be in place before the question is asked, because MostraMessaggio returns
    // only once the window has been answered.
    zt::whenModal([](QWidget *w) {
        auto *m = qobject_cast<frm_msg *>(w);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->lTesto->text(), "Cancellare il carico?");
        QTest::mouseClick(m->btSi, Qt::LeftButton);
    });
    EXPECT_TRUE(main_prg::MostraMessaggio("?", "Cancellazione", "Cancellare il carico?"));

    // A "+" notice returns at once with false and stays on screen, so it needs no handler.
    EXPECT_FALSE(main_prg::MostraMessaggio("+", "Verifica foto", "Procedura verifica foto in corso.... attendere..."));
    frm_msg *notice = nullptr;
    // The call hands back no window, so the notice is looked up among the visible top-level ones.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frm_msg *>(w); m && m->isVisible())
            notice = m;
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->btOk->isVisible());
    // The long step goes on behind the notice, so it must not block the other windows.
    EXPECT_FALSE(notice->isModal());
    // QPointer turns null when its object is destroyed, which shows that ChiudiMessaggio deletes
    // the notice at once and does not just hide it.
    QPointer<frm_msg> guard(notice);
    main_prg::ChiudiMessaggio();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(PortaReale, InputComboAndDateThroughTheWindows)
{
    zt::whenModal([](QWidget *w) {
        auto *b = qobject_cast<frmImputBox *>(w);
        ASSERT_NE(b, nullptr);
        b->tTesto->selectAll();
        QTest::keyClicks(b->tTesto, " abc ");
        QTest::keyClick(b->tTesto, Qt::Key_Enter);
    });
    // Kind "N" asks for a number: "abc" is not one, so the answer is "0", neither the typed text
    // nor the default 5.
    EXPECT_EQ(Fuzioni::ChiediInput("N", "Giorni", "Numero:", "5"), "0");

    zt::whenModal([](QWidget *w) {
        auto *c = qobject_cast<frmImputCombo *>(w);
        ASSERT_NE(c, nullptr);
        // "IN/OUT" was split at the slash into two entries, and the default "OUT" is the second,
        // index 1.
        EXPECT_EQ(c->cCombo->currentIndex(), 1);
        QTest::mouseClick(c->btSi, Qt::LeftButton);
    });
    EXPECT_EQ(main_prg::ScegliDaCombo("IN/OUT", "OUT", 0, false), "OUT");

    zt::whenModal([](QWidget *w) {
        auto *c = qobject_cast<frmCalendario *>(w);
        ASSERT_NE(c, nullptr);
        QTest::mouseClick(c->btOk, Qt::LeftButton);
    });
    // The start day goes in both as a date and as text; Ok without a click gives both back, the
    // text still without leading zeros.
    ui::Answer d = ui::date("Data", QDate(2024, 3, 5), "5/3/2024");
    EXPECT_TRUE(d.accepted);
    EXPECT_EQ(d.text, "5/3/2024");
    EXPECT_EQ(d.date, QDate(2024, 3, 5));

    // The windows set the start date under the picker's own name.
    zt::whenModal([](QWidget *w) {
        auto *c = qobject_cast<frmCalendario *>(w);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Anno(), 2023);
        EXPECT_EQ(c->Mese(), 11);
        QTest::mouseClick(c->btOk, Qt::LeftButton);
    });
    // This start date serves one opening only: Mostra leaves it empty afterwards, so the next
    // picker does not inherit it. The chosen day arrives in main_prg::DataScelta.
    frmCalendario::datainiziale = "14/11/2023";
    EXPECT_TRUE(calendario::Mostra());
    EXPECT_EQ(main_prg::DataScelta, "14/11/2023");
    EXPECT_TRUE(frmCalendario::datainiziale.isEmpty());

    zt::whenModal([](QWidget *w) {
        auto *l = qobject_cast<frm_login *>(w);
        ASSERT_NE(l, nullptr);
        QTest::keyClicks(l->tUser, "mario");
        QTest::mouseClick(l->Command2, Qt::LeftButton);
    });
    ui::Answer login = ui::login("Inserisci credenziali");
    // The user name was typed before cancelling, yet none of it may reach the caller.
    EXPECT_FALSE(login.accepted);
    EXPECT_TRUE(login.text.isEmpty());
}

TEST_F(PortaReale, ListsAnswerTheirWaysOut)
{
    zt::whenModal([](QWidget *w) {
        auto *l = qobject_cast<frmListbox *>(w);
        ASSERT_NE(l, nullptr);
        QTest::mouseClick(l->Command2, Qt::LeftButton);
    });
    // The last argument selects the frmListbox window; the call further down, without it, opens
    // frmImputLista. Resetting counts as an accepted answer with no rows, although row 1 was
    // selected, so an empty list alone does not mean the user cancelled.
    ui::Answer a = ui::chooseMany("Elenco degli enti", {"A - 1", "B - 2"}, "p", {1}, "frmListbox");
    EXPECT_TRUE(a.accepted);
    EXPECT_TRUE(a.indexes.isEmpty());

    zt::whenModal([](QWidget *w) {
        auto *l = qobject_cast<frmImputLista *>(w);
        ASSERT_NE(l, nullptr);
        l->close();
    });
    a = ui::chooseMany("Segnalazioni", {"10  |  Assente"}, "p");
    EXPECT_FALSE(a.accepted);
    // The seam keeps closing apart from the cancel button: accepted is false and closed says which
    // way out was taken.
    EXPECT_TRUE(a.closed);
}

TEST_F(Finestre, GridViewerSavesTheGridAsTextOrSpreadsheet)
{
    frm_Griglia_Excel v;
    EXPECT_EQ(v.windowTitle(), "Visualizzazione griglia");
    v.setWindowTitle("Conteggi di prova");
    platform::FlexGrid *g = v.griglia_excel;
    // Starting from no rows, the first AddItem becomes row 0; the tabs in each text separate the
    // cells.
    g->setRows(0);
    g->setCols(3);
    g->AddItem("Letturista\tLetture\tNote");
    g->AddItem("001-Anna\t120\tcittà");
    g->AddItem("002-Bruno\t98\t");
    g->setColWidth(2, 3000);
    // The window is not shown yet, so isVisible would be false for any button; isVisibleTo tells
    // whether this one would appear with it.
    EXPECT_FALSE(v.cpubblicareport->isVisibleTo(&v));
    // The empty last cell of Bruno's row keeps its separator, so each line has the same number of
    // fields.
    EXPECT_EQ(v.TestoCsv(), "Letturista;Letture;Note\r\n001-Anna;120;città\r\n002-Bruno;98;\r\n");

    QTemporaryDir dir;
    const QString csv = dir.filePath("conteggi.csv"), xlsx = dir.filePath("conteggi.xlsx");
    // The answers are used in order: the text file, the spreadsheet, then a cancel for the third
    // dialog.
    port.answerFile(csv).answerFile(xlsx).cancel();
    EXPECT_TRUE(v.btEsportaCsv_Click());
    const ui::Request &r = port.requests.first();
    EXPECT_EQ(r.kind, ui::Kind::SaveFile);
    EXPECT_EQ(r.title, "Conteggi di prova");
    EXPECT_TRUE(r.value.endsWith(QDate::currentDate().toString("dd_MM_yyyy") + ".csv")) << r.value.toStdString();
    // The file begins with the UTF-8 byte order mark, followed by the same text TestoCsv gives,
    // accents included.
    EXPECT_EQ(zt::readFile(csv), "\xEF\xBB\xBF" + v.TestoCsv().toUtf8());
    EXPECT_TRUE(v.btEsportaExcel_Click());
    // A spreadsheet in xlsx format is a zip archive, whose first two bytes are "PK".
    EXPECT_TRUE(zt::readFile(xlsx).startsWith("PK"));
    EXPECT_FALSE(v.btEsportaCsv_Click()) << "a cancelled dialog saves nothing";
    // The folder carries a doubled dot as well, to show that the folder part of the path is left
    // as it is.
    QDir(dir.path()).mkdir("a..b");
    port.answerFile(dir.filePath("a..b/doppio..csv"));
    EXPECT_TRUE(v.btEsportaCsv_Click());
    EXPECT_TRUE(QFile::exists(dir.filePath("a..b/doppio.csv"))) << "only the name loses its doubled dot";
    // A write cut short (a full disk) says so and leaves the file saved before whole.
    port.answerFile(csv);
    {
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_FALSE(v.btEsportaCsv_Click());
    }
    EXPECT_EQ(zt::readFile(csv), "\xEF\xBB\xBF" + v.TestoCsv().toUtf8());
    EXPECT_TRUE(port.saw("#", "Impossibile salvare il file [ " + csv)) << port.dump().toStdString();

    mostra(v);
    EXPECT_EQ(v.y(), QGuiApplication::primaryScreen()->availableGeometry().y());
    zt::screenshot(&v, "zux4_griglia_excel");
    QTest::mouseClick(v.btEsci, Qt::LeftButton);
    EXPECT_FALSE(v.isVisible());
}

TEST_F(Finestre, GridViewerPublishesTheReportAsAZipUnderReportFtp)
{
    QTemporaryDir dati;
    const QString dirPrima = main_prg::DirPrg, lavPrima = main_prg::LavorazioneCorrente;
    // The report is written under DirPrg, so it is pointed at a temporary folder, with the closing
    // slash that the path needs.
    main_prg::DirPrg = dati.path() + "/";
    main_prg::LavorazioneCorrente = "12";
    frm_Griglia_Excel v;
    v.indicefile = "7";
    v.NomeEnte = "Acque Bergamo";
    v.griglia_excel->setRows(0);
    v.griglia_excel->setCols(2);
    v.griglia_excel->AddItem("Lavorazione\tLetture");
    v.griglia_excel->AddItem("12\t2400");
    // An installation without an exchange folder: the archive stays, and the operator is told.
    const QString aziendaPrima = main_prg::Azienda;
    main_prg::Azienda = "ALTRA";
    const QString zip = v.cpubblicareport_Click();
    main_prg::Azienda = aziendaPrima;
    // The shared settings are put back before the checks, so a failed ASSERT cannot leave them
    // changed for later tests.
    main_prg::DirPrg = dirPrima;
    main_prg::LavorazioneCorrente = lavPrima;
    // The name carries the current job, 12, and not indicefile; the blank before the date is part
    // of it.
    const QString nome = "report_fatturazione_lavorazione_12_ " + QDate::currentDate().toString("dd_MM_yyyy");
    EXPECT_EQ(zip, dati.path() + "/ReportFtp/" + nome + ".zip");
    platform::ZipReader r(zip);
    ASSERT_TRUE(r.open());
    EXPECT_TRUE(r.contains(nome + ".xlsx"));
    // The failed transfer is the only thing asked or told: no save dialog opens, and the zip path
    // is still returned.
    EXPECT_EQ(port.requests.size(), 1) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Errore nel trasferire il file di spedizione sul WEB."));
}
