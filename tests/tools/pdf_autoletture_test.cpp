// The console's "Crea PDF": the batch each work order gets, and the self-reading forms of NORB
// AUTOLETTURE painted over their scanned forms, one part a reading, rendered back to pictures with
// pdftoppm and looked at.

#include "support/PaginePdf.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/gui/Stampa_Pdf.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "tools/pdf/Pdf_Autoletture.h"
#include "tools/pdf/Pdf_Batch.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pdf_batch;

namespace {

// A scanned form: a frame and a grey band at the top.
void creaModulo(const QString &percorso)
{
    QImage img(593, 838, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 3));
    p.drawRect(20, 20, 553, 798);
    p.fillRect(20, 20, 553, 30, QColor(200, 200, 200));
    p.end();
    ASSERT_TRUE(img.save(percorso, "JPG"));
}

} // namespace

TEST(CreaPdf, TheBatchOfAWorkOrder)
{
    const std::tuple<const char *, const char *, Batch> casi[] = {
        {"DULM_SOSTITUZIONI", "", Batch::Sostituzioni},
        {"ATI_BOFU_SONTREVI", "LOPU_VERIFICA", Batch::Sostituzioni},
        {"dulm_sostituzioni", "", Batch::Nessuno},
        {"X", "lopu_verifica", Batch::AttivitaLopu},
        {"NORB AUTOLETTURE", "LOPU_VERIFICA", Batch::AttivitaLopu},
        {"NORB AUTOLETTURE", "", Batch::Autoletture},
        {"norb autoletture", "", Batch::Nessuno},
        {"", "", Batch::Nessuno},
    };
    for (const auto &[appalto, letture, atteso] : casi)
        EXPECT_EQ(SceltaBatch(appalto, letture), atteso) << appalto << " / " << letture;
}

TEST(CreaPdf, TheNotesLinesAndThePartsNames)
{
    const std::pair<QString, QStringList> casi[] = {
        {"a    b", {"a b"}},
        {QString(24, 'x'), {QString(24, 'x')}},
        {QString(25, 'x'), {QString(24, 'x'), "x"}},
        {QString(80, 'x'), {QString(24, 'x'), QString(24, 'x'), QString(24, 'x')}},
        {"", {}},
    };
    for (const auto &[nota, righe] : casi)
        EXPECT_EQ(RigheNota(nota), righe) << nota.toStdString();
    EXPECT_EQ(NomeParte("58", 7), "Modulo_Autoletture_NORB_LAV_58_PARTE_0007.pdf");
    EXPECT_EQ(NomeParte("58", 12345), "Modulo_Autoletture_NORB_LAV_58_PARTE_12345.pdf");
}

class ModuliAutoletture : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        exec(siteDb(), "alter table letture add column if not exists UBICAZIONE varchar(50) default ''");
        // The upgrade ladder's column, which the batch's choice of client reads.
        exec(siteDb(), "alter table letture add column if not exists lavorazione_id int unsigned default 0");
        exec(siteDb(), "delete from letture");
        main_prg::DirPrg = cartella.path() + "/";
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::DirPrg.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        Fuzioni::TabellaAppalti[7] = {};
        zt::ProgramDbTest::TearDown();
    }
    void moduli()
    {
        creaModulo(cartella.filePath(ModuloRetro));
        creaModulo(cartella.filePath(ModuloFronte));
    }
    void semina()
    {
        const QString extra = QString(10, ' ') + "CONTR12345" + "VIA ROMA 1 2" + QChar(0xF8) + QString(7, ' ') +
                              QString(60, 'D').replace(0, 8, "DESCRIZI") + QString(25, 'E') + "CIFRE12345" +
                              "MATR123456" + "CALIB12";
        exec(siteDb(),
             "insert into letture (id, progressivo, sequenza, stato, codice_utente, utente, indirizzo, cap, localita, "
             "UBICAZIONE, consumo_gg, matricola, note, extra) values "
             "(1, 58, 2, 'LET', 43, 'BIANCHI ANNA', 'VIA DUE 2', '20100', 'MILANO', 'CANTINA', '1,5', 'M2', '', '" +
                 extra +
                 "'),"
                 "(2, 58, 1, 'NUL', 42, 'ROSSI MARIO', 'VIA UNO 1', '20100', 'MILANO', 'ESTERNO', '0,8', 'M1', "
                 "'a    b', '" +
                 extra +
                 "'),"
                 "(3, 58, 3, 'ASS', 44, 'VERDI LUCA', 'VIA TRE 3', '20100', 'MILANO', '', '', 'M3', '" +
                 QString(80, 'n') +
                 "', ''),"
                 "(4, 59, 1, 'ASS', 45, 'ALTRO', 'VIA', '', '', '', '', 'M4', '', '')");
    }
    QTemporaryDir cartella;
};

TEST_F(ModuliAutoletture, OnePartAReadingInSequenceOrderTwoPagesEach)
{
    moduli();
    semina();
    const EsitoModuli e = CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf);
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.parti, 3);
    EXPECT_EQ(
        QDir(cartella.filePath("PDF")).entryList({"*.pdf"}, QDir::Files, QDir::Name),
        (QStringList{"Modulo_Autoletture_NORB_LAV_58_PARTE_0001.pdf", "Modulo_Autoletture_NORB_LAV_58_PARTE_0002.pdf",
                     "Modulo_Autoletture_NORB_LAV_58_PARTE_0003.pdf"}));
    // Part 1 is sequence 1 (customer 42): the back holds its data, the front its address upside down.
    const QList<QImage> p =
        zt::PaginePdf(cartella.filePath("PDF/Modulo_Autoletture_NORB_LAV_58_PARTE_0001.pdf"), cartella.filePath("png"));
    ASSERT_EQ(p.size(), 2);
    EXPECT_GT(zt::PuntiScuri(p[0], 6630, 2258, 2500, 200), 10); // name
    EXPECT_GT(zt::PuntiScuri(p[0], 3100, 4585, 400, 200), 3);   // customer code
    EXPECT_GT(zt::PuntiScuri(p[0], 8363, 12390, 600, 150), 3);  // note's one line
    EXPECT_EQ(zt::PuntiScuri(p[0], 8363, 12580, 3000, 150), 0); // no second line
    EXPECT_EQ(zt::PuntiScuri(p[1], 5700, 1700, 3000, 300), 0);  // nothing right of and below the turned text's corner
    EXPECT_GT(zt::PuntiScuri(p[1], 3200, 1500, 2500, 200), 10); // the name, upside down, left of and above it
    const QString dir = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        p[0].save(dir + "/pdf_autoletture_retro.png");
        p[1].save(dir + "/pdf_autoletture_fronte.png");
    }
    // The other work order's reading is not printed; a second run writes the same parts again.
    EXPECT_EQ(CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf).parti, 3);
}

TEST_F(ModuliAutoletture, WhatStopsTheBatch)
{
    // The front's form missing is told first; with both missing too.
    creaModulo(cartella.filePath(ModuloRetro));
    EsitoModuli e = CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf);
    EXPECT_EQ(e.titolo, "File Mancante");
    EXPECT_EQ(e.testo, "Attenzione! Non si trova il fronte del modulo autolettura NORB. Contattare l'assistenza");
    QFile::remove(cartella.filePath(ModuloRetro));
    creaModulo(cartella.filePath(ModuloFronte));
    e = CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf);
    EXPECT_EQ(e.testo, "Attenzione! Non si trova il retro del modulo autolettura NORB. Contattare l'assistenza");
    EXPECT_FALSE(QDir(cartella.filePath("PDF")).exists());
    // No readings: no file, and the batch ends well.
    moduli();
    e = CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(e.parti, 0);
    // A customer code that is not a number ends the batch there; the parts before it stay.
    LetturaModulo nonNumerico;
    nonNumerico.codiceUtente = "X";
    EXPECT_FALSE(ModuloAutolettura(nonNumerico, cartella.path()));
    semina();
    exec(siteDb(), "update letture set codice_utente = NULL where id = 1");
    e = CreaModuliAutoletture("58", cartella.path(), &stampa::ScriviPdf);
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    EXPECT_EQ(e.titolo, "ERRORE");
    EXPECT_EQ(e.testo, "Errore creazione PDF");
    EXPECT_EQ(QDir(cartella.filePath("PDF")).entryList({"*.pdf"}, QDir::Files),
              QStringList{"Modulo_Autoletture_NORB_LAV_58_PARTE_0001.pdf"});
}

TEST_F(ModuliAutoletture, TheConsoleRunsTheBatchOfTheContract)
{
    moduli();
    semina();
    Fuzioni::TabellaAppalti[7].ente_nome = "NORB AUTOLETTURE";
    main_prg::AppaltoCorrente = "7";
    main_prg::LavorazioneCorrente = "58";
    EXPECT_TRUE(funzioni_speciali::Chiama("CREA_PDF"));
    EXPECT_EQ(port.lastMessageText(), "Processo concluso");
    EXPECT_EQ(QDir(cartella.filePath("PDF")).entryList({"*.pdf"}, QDir::Files).size(), 3);
    // A contract of nobody's batch; one outside the contract table.
    for (const char *appalto : {"8", "500"}) {
        port.clear();
        main_prg::AppaltoCorrente = appalto;
        funzioni_speciali::Chiama("CREA_PDF");
        EXPECT_TRUE(port.saw("!", "Funzione non abilitata")) << appalto << port.dump().toStdString();
    }
}
