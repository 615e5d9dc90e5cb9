// Card images: crops and adjustments, the Data Matrix decoding in process and through an outside
// decoder, and the batch recognition over several settings.

#include "import/FixtureCartoline.h"
#include "import/gui/Cartoline_Immagine.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LogCatturato.h"
#include "support/ScriptedPort.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

cartoline::Settaggio Settaggio(qint64 id, const QRect &r)
{
    cartoline::Settaggio s;
    s.id = id;
    s.nome = "s" + QString::number(id);
    s.barX1 = r.left();
    s.barY1 = r.top();
    s.barX2 = r.right() + 1;
    s.barY2 = r.bottom() + 1;
    return s;
}

class ImmaginiCartoline : public ::testing::Test {
protected:
    void SetUp() override
    {
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "decodificatore_datamatrix", "");
    }
    QTemporaryDir dir;
};

TEST_F(ImmaginiCartoline, RitagliERegolazioni)
{
    QImage i(100, 50, QImage::Format_RGB32);
    i.fill(QColor(100, 100, 100));
    EXPECT_EQ(cartoline::Ritaglio(i, 10, 5, 40, 25).size(), QSize(30, 20));
    EXPECT_EQ(cartoline::Ritaglio(i, 90, 40, 200, 200).size(), QSize(10, 10)) << "clipped to the image";
    EXPECT_TRUE(cartoline::Ritaglio(i, 200, 200, 300, 300).isNull());
    // Values at 0 or below leave the crop as it is; above 0 they act.
    EXPECT_EQ(cartoline::Regola(i, {-50, 0, -20, false}).pixel(5, 5), i.pixel(5, 5));
    EXPECT_GT(qRed(cartoline::Regola(i, {20, 0, 0, false}).pixel(5, 5)), 100);
    EXPECT_EQ(cartoline::Scala({1745, 1176}, 35), QSize(610, 411));
    EXPECT_FALSE(cartoline::Salva(i, dir.filePath("x.gif"), false));
    EXPECT_TRUE(cartoline::Salva(i, dir.filePath("x.JPG"), false));
    EXPECT_TRUE(cartoline::Salva(i, dir.filePath("x.tif"), false));
    EXPECT_EQ(cartoline::Carica(dir.filePath("x.tif")).size(), i.size());
}

TEST_F(ImmaginiCartoline, DecodificaInternaEdEsterna)
{
    const QString codice = "ZUX4ZAQ000042000057";
    const QString carta = dir.filePath("CART_0001.tif");
    ASSERT_TRUE(zt::ScriviCartolina(carta, codice));
    const QImage ritaglio =
        cartoline::Ritaglio(cartoline::Carica(carta), zt::RiquadroCodice.left(), zt::RiquadroCodice.top(),
                            zt::RiquadroCodice.right() + 1, zt::RiquadroCodice.bottom() + 1);
    EXPECT_EQ(cartoline::DatamatrixInImmagine(ritaglio), codice);
    EXPECT_FALSE(cartoline::DatamatrixInImmagine(cartoline::Ritaglio(cartoline::Carica(carta), 0, 1000, 300, 1300)));

    const QString file = dir.filePath("tmpbarcode.jpg");
    ASSERT_TRUE(cartoline::Salva(ritaglio, file, false));
    zt::LogCatturato log;
    QString testo;
    EXPECT_TRUE(cartoline::DecodificaDatamatrix(file, testo));
    EXPECT_EQ(testo, codice);
    // The outside decoder, started with an argument list: the same text through the adapter.
    main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "decodificatore_datamatrix",
                                "dmtxread -n -N1 -m 20000");
    testo = "vecchio";
    EXPECT_TRUE(cartoline::DecodificaDatamatrix(file, testo));
    EXPECT_EQ(testo, codice);
    EXPECT_TRUE(
        log.contiene("RICONOSCIMENTO DATAMATRIX [ " + codice + " ] [ dmtxread -n -N1 -m 20000 " + file + " ] [ True ]"))
        << log.testo().toStdString();
    // A missing file: false, empty text, the log line all the same.
    EXPECT_FALSE(cartoline::DecodificaDatamatrix(dir.filePath("manca.jpg"), testo));
    EXPECT_EQ(testo, "");
    EXPECT_TRUE(log.contiene("] [ False ]"));
}

TEST_F(ImmaginiCartoline, LottoConPiuSettaggi)
{
    struct Carta {
        const char *nome, *codice;
    };
    const Carta carte[] = {
        {"C_0001.tif", "Z4 ZAQ 0042 000057 0000012345"},
        {"C_0003.tif", "ZUX4XYZ000042000058"}, // another installation
        {"C_0005.tif", ""},                    // no code at all
        {"C_0007.tif", "ZUX4ZAQ000043000001"},
    };
    QStringList percorsi;
    for (const Carta &c : carte) {
        percorsi << dir.filePath(c.nome);
        ASSERT_TRUE(zt::ScriviCartolina(percorsi.last(), c.codice));
    }
    percorsi << dir.filePath("C_0009.tif"); // deleted after the listing
    // The first setting looks elsewhere, the second finds the code, the third is never needed.
    const QList<cartoline::Settaggio> settaggi{Settaggio(7, {0, 1000, 300, 300}), Settaggio(8, zt::RiquadroCodice),
                                               Settaggio(9, zt::RiquadroCodice.adjusted(-20, -20, 20, 20))};
    QList<cartoline::EsitoRiconoscimento> esiti(percorsi.size());
    std::atomic_bool fermo{false};
    cartoline::RiconosciLotto(percorsi, settaggi, "ZAQ_METERS", fermo,
                              [&](int i, const cartoline::EsitoRiconoscimento &e) { esiti[i] = e; });
    EXPECT_TRUE(esiti[0].accettato);
    EXPECT_EQ(esiti[0].codice, "Z4ZAQ00420000570000012345");
    EXPECT_EQ(esiti[0].idSettaggio, 8);
    EXPECT_EQ(esiti[0].log.size(), 2) << "the third setting is not tried";
    EXPECT_FALSE(esiti[1].accettato);
    EXPECT_EQ(esiti[1].log.size(), 3);
    EXPECT_FALSE(esiti[2].accettato);
    EXPECT_TRUE(esiti[3].accettato);
    EXPECT_EQ(esiti[3].codice, "ZUX4ZAQ000043000001");
    EXPECT_TRUE(esiti[4].fileMancante);
    // A stop asked before the start leaves every card untried.
    fermo = true;
    int provate = 0;
    cartoline::RiconosciLotto(percorsi, settaggi, "ZAQ_METERS", fermo,
                              [&](int, const cartoline::EsitoRiconoscimento &) { ++provate; });
    EXPECT_EQ(provate, 0);
}

TEST_F(ImmaginiCartoline, VistaDellaCartolina)
{
    const QString carta = dir.filePath("C_0001.tif");
    ASSERT_TRUE(zt::ScriviCartolina(carta, "ZUX4ZAQ000042000057"));
    const QString jpg = dir.filePath("C_0001.JPG");
    const QImage fronte = cartoline::VistaCartolina(carta, jpg, "CARTOLINE", false);
    EXPECT_EQ(fronte.size(), QSize(610, 411));
    EXPECT_EQ(cartoline::Carica(jpg).size(), QSize(1745, 1176));
    // The back's JPEG is turned upside down; the view is turned back.
    const QString jpg2 = dir.filePath("C_0002B.jpg");
    const QImage retro = cartoline::VistaCartolina(carta, jpg2, "AUTOLETTURE", true);
    EXPECT_EQ(retro.size(), cartoline::Scala({1598, 1500}, 28)) << "clipped to the page's width";
    const QImage salvato = cartoline::Carica(jpg2);
    // The code's top-left module (a dark one of its finder) sits at 1330,150 of the page.
    const QPoint modulo(1330 - 150, 150);
    EXPECT_LT(qGray(salvato.pixel(salvato.width() - 1 - modulo.x(), salvato.height() - 1 - modulo.y())), 128);
    EXPECT_GT(qGray(salvato.pixel(modulo)), 128) << "not where it lies unturned";
    EXPECT_TRUE(cartoline::VistaCartolina(dir.filePath("manca.tif"), jpg, "CARTOLINE", false).isNull());
}

} // namespace

// An image that cannot be saved (its folder is missing) leaves no file and is told only when asked.
TEST_F(ImmaginiCartoline, UnImmagineNonSalvataEDettaSoloSeChiesto)
{
    QImage i(20, 20, QImage::Format_RGB32);
    i.fill(Qt::white);
    const QString percorso = dir.filePath("manca/x.jpg");
    for (const bool avvisa : {true, false}) {
        SCOPED_TRACE(avvisa);
        zt::ScriptedPort p;
        EXPECT_FALSE(cartoline::Salva(i, percorso, avvisa));
        EXPECT_FALSE(QFileInfo::exists(percorso));
        EXPECT_EQ(p.saw("#", "Impossibile salvare l'immagine " + percorso), avvisa) << p.dump().toStdString();
        EXPECT_EQ(p.messages().size(), avvisa ? 1 : 0);
    }
}
