// The sweep of the last window actions that write: the survey check's correction of a surveyed
// location, the card viewer's cut of a scan, the scan settings' crops of a sample card for its
// decoder, the survey results' two deliveries, and the console row that the main window runs for
// an installation.
// fette: 2

#include "fieldwork/CensimentiDiProva.h"
#include "fieldwork/frm_AnalisiCensimentiSvolti.h"
#include "fieldwork/frm_VisualizzaCensimenti.h"
#include "import/replycards/frmVisualizzaImmagine.h"
#include "import/replycards/frm_SettaggiScansioni.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Cripta.h"
#include "spazzata/Azione.h"
#include "spazzata/Lette.h"
#include "startup/Installazione.h"
#include "startup/main_prg_Globali.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "tools/Funzioni_Speciali_Comandi.h"
#include "tools/frm_Funzioni_Speciali.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Atteso;
using zt::spazzata::RigheDellaGriglia;

template <class W> using Azione = zt::spazzata::Azione<W>;

// An action whose files under the program's temporary folder are its own (the decoder's input):
// none of them reaches a client.
template <class W> class AzioneConFileTemporanei : public Azione<W> {
public:
    using Azione<W>::Azione;
    bool consegna(const QString &percorso) const override { return !percorso.contains(u"prg/temp/"); }
};

// An action that goes on past a failed step and whose closing names it.
template <class W> class AzioneConErrori : public Azione<W> {
public:
    using Azione<W>::Azione;
    bool chiusuraConErrori() const override { return true; }
};

Ambiente *ambiente = nullptr;

// ---- the survey check ----

std::unique_ptr<platform::FlexGrid> lavorazioni;

void programmaAnalisi()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 2;
    Fuzioni::TabellaLocazioni = {};
    const char *nomi[] = {"CANTINA", "ESTERNO", "NICCHIA"};
    for (qint16 i = 1; i <= 3; ++i) {
        Fuzioni::TabellaLocazioni[size_t(i)].id = i;
        Fuzioni::TabellaLocazioni[size_t(i)].Descrizione = nomi[i - 1];
    }
    lavorazioni = std::make_unique<platform::FlexGrid>();
    lavorazioni->FormatString("lav|id|nome");
    for (int c = 0; c < 3; ++c)
        lavorazioni->setColKey(c, lavorazioni->TextMatrix(0, c));
    lavorazioni->AddItem("500\t50\tLETTURE MARZO");
    lavorazioni->selectRow(0);
    Fuzioni::SorgenteListeMain = [] {
        Fuzioni::ListeMain l;
        l.Griglia_Lav = lavorazioni.get();
        return l;
    };
}

// Work order 50 reads a meter in the hall that the two visits before it found in the cellar.
void locazioni(Ambiente &a)
{
    a.exec(a.main(), "insert into appalto (appalto_id, appalto_ente_id) values (5, 3)");
    a.exec(a.sede(), "insert into locazioni (id, codice, Descrizione, ente_id) values (1, 'A', 'CANTINA', 3), "
                     "(2, 'B', 'ESTERNO', 3), (3, 'C', 'NICCHIA', 3)");
    a.exec(a.sede(), "insert into letture (id, sequenza, lavorazione_id, progressivo, pdr, locazione_nuova, "
                     "appalto_id, terminale, stato, matricola) values (1, 1, 30, 300, 1, 1, 5, 7, 'SPE', 'M1'), "
                     "(2, 2, 40, 400, 1, 1, 5, 7, 'SPE', 'M1'), (3, 3, 50, 500, 1, 2, 5, 7, 'LET', 'M1')");
}

std::unique_ptr<frm_AnalisiCensimentiSvolti> finestraAnalisi()
{
    auto w = std::make_unique<frm_AnalisiCensimentiSvolti>();
    w->TimerApertura_Timer();
    w->btAvviaAnalisi_Click();
    w->Griglia->setRow(1);
    return w;
}

QStringList vistaAnalisi(frm_AnalisiCensimentiSvolti &w)
{
    return RigheDellaGriglia(w.Griglia, "locazione");
}

// ---- the card viewer and the scan settings ----

void programmaScansioni()
{
    main_prg::Azienda = "ZAQ_METERS";
    main_prg::Sede_id = "1";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 0;
    main_prg::DirPrg = ambiente->cartella() + "/prg/";
    main_prg::DirScansioniCartoline = ambiente->cartella() + "/scansioni/";
}

// A scanned card, white with a black block.
void scansione(Ambiente &a)
{
    ambiente = &a;
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/prg/temp"));
    ASSERT_TRUE(QDir().mkpath(a.cartella() + "/scansioni"));
    QImage scan(400, 300, QImage::Format_RGB32);
    scan.fill(Qt::white);
    for (int x = 20; x < 80; ++x)
        for (int y = 20; y < 60; ++y)
            scan.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(scan.save(a.cartella() + "/scansioni/cartolina.png"));
}

std::unique_ptr<frmVisualizzaImmagine> finestraImmagine()
{
    auto w = std::make_unique<frmVisualizzaImmagine>(ambiente->cartella() + "/scansioni/cartolina.png",
                                                     ambiente->cartella() + "/prg/temp/ritaglio.jpg");
    w->Immagine->setFixedSize(200, 150);
    return w;
}

// The settings window with the sample card chosen and both rectangles drawn.
std::unique_ptr<frmSettaggiScansioni> finestraCampione()
{
    auto w = std::make_unique<frmSettaggiScansioni>();
    ambiente->porta.answerFile(ambiente->cartella() + "/scansioni/cartolina.png");
    w->cmdSelImg_Click();
    for (QLineEdit *e : {w->tRic_X1, w->tRic_Y1, w->tBar_X1, w->tBar_Y1})
        e->setText("10");
    for (QLineEdit *e : {w->tRic_X2, w->tRic_Y2, w->tBar_X2, w->tBar_Y2})
        e->setText("100");
    return w;
}

QStringList vistaCampione(frmSettaggiScansioni &w)
{
    return {"ricevuta " + QString::number(!w.picRicevuta->pixmap().isNull()),
            "barcode " + QString::number(!w.imgBarcode->pixmap().isNull()), "tipo " + w.tTipoBarcode->text()};
}

std::function<void(Ambiente &)> fileFatti(const QStringList &nomi)
{
    return [nomi](Ambiente &a) {
        for (const QString &n : nomi) {
            EXPECT_TRUE(QFile::exists(a.cartella() + "/prg/temp/" + n)) << n.toStdString();
        }
    };
}

// ---- the survey results window ----

void programmaCensimenti()
{
    main_prg::Sede_id = "1";
    main_prg::Azienda = "BASE";
    main_prg::ModalitaAccesso = 0;
    main_prg::IdUtilizzatore = 2;
    zt::ImpostaNomiMesi();
    // A branch with no photo pages: the export asks no page.
    Fuzioni::TabellaSedi[1] = {};
    Fuzioni::TabellaSedi[1].sede_nome = "PADOVA";
}

// The March findings of work order 300 for the client's list of service points, and two new
// customers of work order 40 read in March.
void censimenti(Ambiente &a)
{
    ambiente = &a;
    a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                     "lavorazione_nome) values (30, 1, 300, 'LETTURE ANNUALI SUD MARZO 2015')");
    a.exec(a.sede(), "insert into nuove_utenze (id, progressivo, pdr, Localita, toponomastica, indirizzo, cap, civico, "
                     "indirizzo_nuovo, scala, piano, interno, data_lettura, flag_controllata) values "
                     "(1, 300, 111, 'BORGO', 'CONTRADA SU', 'VIA ROMA', '90100', '12', 'PAL B', 'A', '2', '5', "
                     "'03/03/2015', 'I'), (2, 300, 222, '', '', 'VIA NUOVA', '90100', '7/B', '', '', '', '', "
                     "'28/02/2015', 'I')");
    a.exec(a.sede(), "insert into censimento_indirizzi_trobiga (sede_tecnica, annomese, matricola_contatore, "
                     "localita, provincia, nome_via) values ('111', 201502, 'M111', 'TROBIGA', 'PA', ''), "
                     "('222', 0, 'M222', 'TROBIGA', 'PA', '')");
    a.exec(a.sede(), "insert into nuove_utenze (id, progressivo, matricola, classe, extra, lettura, localita, "
                     "indirizzo, civico, terminale, nota, data_lettura, ora_lettura, flag_controllata) values "
                     "(3, 40, 'A58', 4, '', '1234', 'VERONA', 'VIA ROMA', '3', 12, 'ok', '15/03/2024', '14:30:05', "
                     "'N'), (4, 41, 'B9', 0, '', '77', 'BUSSOLENGO', 'VIA PO', '1', 7, '', '16/03/2024', '10:00:00', "
                     "'N')");
}

std::function<std::unique_ptr<frm_VisualizzaCensimenti>()> finestraCensimenti(const QString &mese)
{
    return [mese] {
        auto w = std::make_unique<frm_VisualizzaCensimenti>();
        w->TimerApertura->stop();
        w->cMese->addItem(mese);
        w->cMese->setCurrentIndex(0);
        return w;
    };
}

QStringList vistaCensimenti(frm_VisualizzaCensimenti &w)
{
    return {"zip " + w.UrlZip->text()};
}

// ---- the console's rows of an installation ----

const QString CodiceSistema = QStringLiteral("sis-2024");

// A console row of BRUV, as the main window's "Altre funzioni" has the console run it on the last
// work order 40: what it starts from, what the operator answers, what the clean run stored.
struct RigaBruv {
    QString nome;
    int riga;
    std::function<void(Ambiente &)> prepara;
    std::function<void(zt::ScriptedPort &)> risposte;
    std::function<void(Ambiente &)> pulito;
};

// Such a row makes or fills a work order in one transaction; its counters are recounted after it,
// the closing saying what a failed recount left.
class ConsoleBruv : public zt::spazzata::Corsa {
public:
    explicit ConsoleBruv(RigaBruv r) : r_(std::move(r)) {}
    ~ConsoleBruv() override
    {
        w_.reset();
        Fuzioni::AggiornaListaLavorazioni = nullptr;
    }
    QString nome() const override { return "rimasti6_console_" + r_.nome; }
    bool chiusuraConErrori() const override { return true; }
    void prepara(Ambiente &a) override
    {
        a.exec(a.main(), "insert into lavorazione (lavorazione_id, lavorazione_sede_id, lavorazione_progressivo, "
                         "lavorazione_nome, ente) values (400, 1, 40, 'Giro di maggio', 7)");
        a.exec(a.sede(), "insert into caricofile (caricofile_id, caricofile_progressivo, caricofile_nome, "
                         "caricofile_righe_intestazione) values (90, 40, 'GIRO.TXT', 'INTESTAZIONE')");
        r_.prepara(a);
    }
    void riprendi(Ambiente &) override
    {
        w_.reset();
        Fuzioni::SorgenteListeMain = {};
        Fuzioni::AggiornaListaLavorazioni = [] {};
        main_prg::Azienda = "BRUV";
        main_prg::IdUtilizzatore = 0;
        main_prg::ModalitaAccesso = 0;
        main_prg::Sede_id = "1";
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        ASSERT_TRUE(
            main_prg::SalvaValoreInstallazione("sezioni", "admin", Fuzioni::CriptaDecripta(CodiceSistema, "CRIPTA")));
        w_ = std::make_unique<frm_Funzioni_Speciali>();
    }
    void esegui(Ambiente &a) override
    {
        a.porta.clear();
        r_.risposte(a.porta);
        w_->EseguiComando(r_.riga);
    }
    void controllaPulito(Ambiente &a) override { r_.pulito(a); }

private:
    RigaBruv r_;
    std::unique_ptr<frm_Funzioni_Speciali> w_;
};

// Work order 40's three readings, shipped, with the meters `matricole`.
void letture40(Ambiente &a, const QStringList &matricole)
{
    for (int p = 1; p <= matricole.size(); ++p)
        a.exec(a.sede(), QString("insert into letture set progressivo=40, lavorazione_id=400, sequenza=%1, pdr=%1, "
                                 "matricola='%2', indice_file=90, utente='UTENTE %1', lettura='123', "
                                 "data_lettura='10/05/2024', segn1='', segn2='', extra='', carico=5, terminale=3, "
                                 "codice_ente=7, stato='SPE'")
                             .arg(p)
                             .arg(matricole[p - 1]));
}

TEST(SpazzataRimasti6, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;

    // The survey check: the location the reader surveyed replaced from the list.
    corse.push_back(std::make_unique<Azione<frm_AnalisiCensimentiSvolti>>(
        "rimasti6_", programmaAnalisi,
        Azione<frm_AnalisiCensimentiSvolti>::Definizione{
            "analisi_censimenti_correzione", locazioni, finestraAnalisi,
            [](frm_AnalisiCensimentiSvolti &w, Ambiente &a) {
                a.porta.answerChoiceText("003-NICCHIA").answerYes();
                w.Griglia_DblClick();
            },
            Atteso("select locazione_nuova from letture where id=3", "3", true), vistaAnalisi}));

    // The card viewer's cut, confirmed.
    corse.push_back(std::make_unique<Azione<frmVisualizzaImmagine>>(
        "rimasti6_", programmaScansioni,
        Azione<frmVisualizzaImmagine>::Definizione{
            "visualizza_immagine_ritaglia", scansione, finestraImmagine,
            [](frmVisualizzaImmagine &w, Ambiente &a) {
                a.porta.answerYes();
                w.Ritaglia(QRect(10, 10, 50, 30));
            },
            fileFatti({"ritaglio.jpg"}),
            [](frmVisualizzaImmagine &w) { return QStringList{"ritaglio " + w.percorsoRitaglioParteImmagine}; }}));

    // The scan settings: the receipt and the barcode cut out of the sample and the barcode read.
    corse.push_back(std::make_unique<AzioneConFileTemporanei<frmSettaggiScansioni>>(
        "rimasti6_", programmaScansioni,
        Azione<frmSettaggiScansioni>::Definizione{
            "settaggi_ritaglia_leggi", scansione, finestraCampione,
            [](frmSettaggiScansioni &w, Ambiente &) { w.cmdRitagliaLeggi_Click(); },
            fileFatti({"tmpricevuta.jpg", "tmpbarcode.jpg"}), vistaCampione}));

    // The survey results: the month's address findings written into the client's list and the list
    // delivered; the month's new customers delivered as a workbook.
    corse.push_back(std::make_unique<AzioneConErrori<frm_VisualizzaCensimenti>>(
        "rimasti6_", programmaCensimenti,
        Azione<frm_VisualizzaCensimenti>::Definizione{
            "censimenti_indirizzi", censimenti, finestraCensimenti("    MARZO 2015"),
            [](frm_VisualizzaCensimenti &w, Ambiente &a) {
                a.porta.answerFile(a.cartella() + "/censimento.csv");
                w.SPEDISCI_CENSIMENTO_INDIRIZZO_TROBIGA();
            },
            [](Ambiente &a) {
                EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(sede_tecnica, ':', annomese, ':', civico) "
                                             "order by sede_tecnica) from censimento_indirizzi_trobiga")
                              .toStdString(),
                          "111:201503:12,222:201503:7/B")
                    << a.porta.dump().toStdString();
                EXPECT_TRUE(QFile::exists(a.cartella() + "/censimento.csv"));
            },
            vistaCensimenti}));
    corse.push_back(std::make_unique<Azione<frm_VisualizzaCensimenti>>(
        "rimasti6_", programmaCensimenti,
        Azione<frm_VisualizzaCensimenti>::Definizione{
            "censimenti_nuove_utenze", censimenti, finestraCensimenti("    MARZO 2024"),
            [](frm_VisualizzaCensimenti &w, Ambiente &a) {
                a.porta.answerFile(a.cartella() + "/nuove.xls");
                w.SPEDISCI_UTENTI_EXTRA();
            },
            [](Ambiente &a) {
                EXPECT_TRUE(QFile::exists(a.cartella() + "/nuove.xls")) << a.porta.dump().toStdString();
            },
            vistaCensimenti}));

    // The console's rows of the installation, as the main window runs them: the next reading cycle
    // (the system section's code first), and the meters of a workbook added to the last work order.
    corse.push_back(std::make_unique<ConsoleBruv>(
        RigaBruv{"nuovo_ciclo", funzioni_speciali::RigaRigeneraLavorazione,
                 [](Ambiente &a) {
                     letture40(a, {"M1", "M2", "M3"});
                 },
                 [](zt::ScriptedPort &p) { p.answerInput(CodiceSistema).answerYes(); },
                 Atteso("select group_concat(concat(pdr, ':', stato) order by pdr) from letture where progressivo=41",
                        "1:ASS,2:ASS,3:ASS", true)}));
    corse.push_back(std::make_unique<ConsoleBruv>(
        RigaBruv{"acquisizione_contatori", funzioni_speciali::RigaAcquisizioneLavorazione,
                 [](Ambiente &a) {
                     letture40(a, {"M01", "M03", "M04"});
                 },
                 [](zt::ScriptedPort &p) {
                     p.answerYes().answerFile(zt::testDataPath("import/file_ente/casi/32_acquisizione/foglio.xls"));
                 },
                 Atteso("select group_concat(matricola order by sequenza) from letture where progressivo=40",
                        "M01,M03,M04,N01,N02", true)}));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
