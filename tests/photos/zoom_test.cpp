// What the large photo viewer shows: the stepping through revisit and point photos, the pages and
// REST addresses per installation, the zoom address, and the delete of a revisit photo (stub back
// end and the test database).

#include "photos/Foto_Zoom.h"
#include "platform/Http.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "support/LocalServer.h"
#include "support/ProgramDb.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Both step functions are pure: they take the current position and return the next one, so a whole
// key sequence is replayed without opening the viewer.
TEST(FotoZoom, PassiNellElencoDeiRipassi)
{
    // The opener's first step, then ">" and "<" as the user presses them: (row, number) after each.
    struct Caso {
        const char *nome;
        int righe;
        const char *tasti;
        QList<QPair<int, int>> attesi;
    };
    // In each expected pair the number is the row plus one. The list is one longer than the keys,
    // because its first pair is the opener's own step. With three rows, ">>>>" goes 0, 1, 2 and
    // then stays on row 2; "<" stays on row 0 in the same way.
    const Caso casi[] = {
        {"una riga", 1, "><", {{0, 1}, {0, 1}, {0, 1}}},
        {"tre righe, quattro avanti", 3, ">>>>", {{0, 1}, {1, 2}, {2, 3}, {2, 3}, {2, 3}}},
        {"avanti e indietro oltre l'inizio", 3, "><<<", {{0, 1}, {1, 2}, {0, 1}, {0, 1}, {0, 1}}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // The opener starts before the list, at number 0 and row -1, with the first argument true;
        // that step must land on row 0, number 1.
        foto::PassoRipasso p = foto::SuccRipasso(true, 0, -1, c.righe);
        QList<QPair<int, int>> visti{{p.riga, p.numero}};
        for (const char *t = c.tasti; *t; ++t) {
            p = *t == '>' ? foto::SuccRipasso(false, p.numero, p.riga, c.righe) : foto::PrecRipasso(p.numero, p.riga);
            visti << qMakePair(p.riga, p.numero);
        }
        EXPECT_EQ(visti, c.attesi);
    }
    // Point photos have no row count to stop at: going back halts at 1, but going forward from 3
    // gives 4 whether or not that photo exists. The wrap to the first photo is left to
    // FotoDelPunto.
    EXPECT_EQ(foto::PrecPunto(1), 1);
    EXPECT_EQ(foto::PrecPunto(3), 2);
    EXPECT_EQ(foto::SuccPunto(3), 4);
}

TEST(FotoZoom, IndirizziEDimensioni)
{
    // The address builders read these globals instead of taking them as arguments, so they must be
    // set before the first call.
    main_prg::ftp_host = "http://h.it/";
    main_prg::ftp_dir = "http://d.it/ZUX_4/";
    main_prg::Sede_Nome = "Nord";
    struct Caso {
        // The two bases tell apart exact names from look-alikes: DULM and DULM_TEST get ftp_host,
        // while DULM_X shares the prefix and still gets ftp_dir.
        const char *azienda, *base;
    } casi[] = {{"DULM", "http://h.it/"},
                {"DULM_TEST", "http://h.it/"},
                {"DULM_X", "http://d.it/ZUX_4/"},
                {"ALTRA", "http://d.it/ZUX_4/"}};
    for (const Caso &c : casi) {
        main_prg::Azienda = c.azienda;
        EXPECT_EQ(foto::TipoFtp(), c.base) << c.azienda;
    }
    main_prg::Azienda = "ALTRA";
    // "0" gives a 602 by 476 viewer; "1", used for the revisit page below, gives the same sides
    // swapped, 476 by 602.
    const foto::Dimensioni d = foto::DimensioniVisore("0");
    EXPECT_EQ(foto::IndirizzoFotoPresaPagina("52", "", 2, &d),
              "http://d.it/ZUX_4/get_fotoprese_ftp.php?azienda=ALTRA&sede=Nord&punto_presa=52&id_foto=2&w=602&h=476");
    // An empty delivery point leaves its parameter out altogether, as in the address above. Here
    // it is present with its space encoded as %20, and the null size drops w and h.
    EXPECT_EQ(foto::IndirizzoFotoPresaPagina("52", "E 1", 1, nullptr),
              "http://d.it/ZUX_4/get_fotoprese_ftp.php?azienda=ALTRA&sede=Nord&punto_presa=52&punto_erogazione=E%201"
              "&id_foto=1");
    foto::RigaRipasso r;
    r.nome_foto = "r_1.jpg";
    r.id_foto = "2";
    r.progressivo = "12";
    r.sequenza = "5";
    EXPECT_EQ(foto::IndirizzoFotoRipassoPagina(r, foto::DimensioniVisore("1")),
              "http://d.it/ZUX_4/get_foto_ripasso_ftp.php?azienda=ALTRA&sede=Nord&nome_foto=r_1.jpg&id_foto=2"
              "&progressivo=12&sequenza=5&w=476&h=602");
    // The host may be configured with or without its final slash; the address must come out with
    // exactly one.
    for (const char *host : {"http://h.it", "http://h.it/"}) {
        main_prg::ftp_host = host;
        EXPECT_EQ(foto::IndirizzoFotoRipassoRest(77, "r_1.jpg"), "http://h.it/api/legacy/letture/77/photos/r_1.jpg");
    }
    EXPECT_EQ(foto::DimensioniZoom("2").larghezza, 526);
    EXPECT_EQ(foto::DimensioniZoom("0").larghezza, 702);
    // The zoom of a page: its size tail replaced, or the small page for the large one.
    const foto::Dimensioni z{702, 526};
    EXPECT_EQ(foto::IndirizzoZoomPagina("http://p/foto.php?a=1&dimensioni=width=277 height=370", z),
              "http://p/foto.php?a=1&w=702&h=526");
    // With no size tail to replace, the new size is simply appended. In the next case the file
    // name alone changes, SMALL to LARGE, and the 702 by 526 size does not appear in the address.
    EXPECT_EQ(foto::IndirizzoZoomPagina("http://p/get_foto_ftp.php?a=1", z),
              "http://p/get_foto_ftp.php?a=1&w=702&h=526");
    EXPECT_EQ(foto::IndirizzoZoomPagina("http://p/FOTO_IN_EDITA_SMALL_1.jpg", z), "http://p/FOTO_IN_EDITA_LARGE_1.jpg");
    // The password parameter keeps its name but loses its value, and the parameters around it are
    // unchanged.
    EXPECT_EQ(foto::IndirizzoPerLog("http://p/foto.php?login=zux&password=s3gr3ta&idfoto=1"),
              "http://p/foto.php?login=zux&password=&idfoto=1");
    // Globals outlive the test, so the bases set here are emptied before another one runs.
    main_prg::ftp_host.clear();
    main_prg::ftp_dir.clear();
}

TEST(FotoZoom, FotoDelPuntoTornaAllaPrimaDopoLUltima)
{
    // The stub answers the page requests, so the fetch goes through real HTTP. It is reached
    // through ftp_dir because the company set below is one that does not use ftp_host.
    zt::LocalServer s(zt::testDataPath("photos/foto_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    main_prg::TokenApi.clear();
    main_prg::Azienda = "ALTRA";
    main_prg::ftp_dir = s.url("/prese/");
    const foto::Dimensioni d{602, 476};
    struct Caso {
        int chiesta, mostrata;
        // Asking for photo 4 comes back as number 1 with the bytes of the first photo. The
        // returned number matters as much as the image: a caller that kept its own 4 would step on
        // from the wrong place.
        const char *byte;
    } casi[] = {{1, 1, "foto-1"}, {3, 3, "foto-3"}, {4, 1, "foto-1"}};
    for (const Caso &c : casi) {
        const foto::FotoPunto f = foto::FotoDelPunto("52", "", c.chiesta, &d);
        EXPECT_EQ(f.numero, c.mostrata) << c.chiesta;
        EXPECT_EQ(f.foto.immagine, QByteArray(c.byte)) << c.chiesta;
    }
    main_prg::ftp_dir.clear();
}

// Seeds two readings, 12/5 and 13/5, that each own a photo called r_1.jpg, so a delete that
// matched on the file name alone would be caught.
class FotoRipassi : public zt::ProgramDbTest {
protected:
    void SetUp() override
    {
        zt::ProgramDbTest::SetUp();
        // The table is created with the program's own statement, then emptied together with the
        // readings, so the counts below depend only on the rows inserted here.
        exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::FotoRipassiNuova);
        exec(siteDb(), "delete from foto_ripassi_nuova");
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "insert into letture (progressivo, sequenza, pdr) values (12, 5, 'PDR1'), (13, 5, 'PDR2')");
        // The lower id is taken as that of reading 12/5, the first one inserted; the REST address
        // of the delete is checked against it.
        idLettura = scalar(siteDb(), "select min(id) from letture").toLongLong();
        exec(siteDb(), "insert into foto_ripassi_nuova (progressivo, sequenza, nome_foto, id_foto, lettura, matricola)"
                       " values (12, 5, 'r_1.jpg', 1, '100', 'M1'), (12, 5, 'r_2.jpg', 2, '101', 'M1'),"
                       " (13, 5, 'r_1.jpg', 1, '7', 'M2')");
        main_prg::Azienda = "ALTRA";
        main_prg::ModalitaAccesso = 0;
    }
    // The token and host are cleared before the base class tears down, so no later test inherits
    // the stub's address.
    void TearDown() override
    {
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        zt::ProgramDbTest::TearDown();
    }
    qint64 idLettura = 0;
};

TEST_F(FotoRipassi, ElencoDellaLetturaEdEliminaSoloLaSuaFoto)
{
    // The list needs both keys to match: 12/5 has two photos, while 12/6 has none although
    // progressivo 12 exists.
    const QList<foto::RigaRipasso> righe = foto::LeggiRipassi("12", 5);
    ASSERT_EQ(righe.size(), 2);
    EXPECT_EQ(righe[1].nome_foto, "r_2.jpg");
    EXPECT_EQ(righe[1].lettura, "101");
    EXPECT_TRUE(foto::LeggiRipassi("12", 6).isEmpty());

    zt::LocalServer s(zt::testDataPath("photos/foto_stub.py"));
    ASSERT_TRUE(s.ok()) << s.error().toStdString();
    struct Caso {
        const char *nome, *modo, *token;
        bool diritto, eliminata;
        const char *messaggio;
    };
    // The order matters. The first four cases must delete nothing, so each still finds two rows
    // named r_1.jpg; only the last one removes a row and leaves one. Moved earlier, it would break
    // the counts of those after it.
    const Caso casi[] = {
        {"senza diritto", "ok", "t", false, false, "Accesso Negato"},
        {"senza token", "ok", "", true, false, "senza token"},
        {"il server non conferma", "ko", "t", true, false, "Problemi nell'eliminazione della foto"},
        {"errore del server", "status", "t", true, false, "Problemi nell'eliminazione della foto"},
        {"confermata in minuscolo", "okmin", "t", true, true, nullptr},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // Access mode 1 with the edit permission off is the refused combination; mode 0 is let
        // through even though the permission stays off.
        main_prg::ModalitaAccesso = c.diritto ? 0 : 1;
        main_prg::PermessiUtilizzatore.edita = false;
        main_prg::TokenApi = c.token;
        // The case's mode is the first segment of the host path, so the stub can choose its answer
        // from the address; the same segment shows up in the recorded request.
        main_prg::ftp_host = s.url(QString("/%1/").arg(c.modo));
        port.clear();
        EXPECT_EQ(foto::EliminaFotoRipasso(righe[0]), c.eliminata);
        EXPECT_EQ(scalar(siteDb(), "select count(*) from foto_ripassi_nuova where nome_foto='r_1.jpg'"),
                  c.eliminata ? "1" : "2");
        // A null message marks the successful case, which must show an "i" notice instead of a "#"
        // one.
        if (c.messaggio)
            EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        else
            EXPECT_TRUE(port.saw("i", "Foto eliminata")) << port.dump().toStdString();
    }
    // The other reading's photo of the same name stays.
    EXPECT_EQ(scalar(siteDb(), "select progressivo from foto_ripassi_nuova where nome_foto='r_1.jpg'"), "13");
    // The stub hands back the requests it received as a JSON array. The last must be the confirmed
    // delete, sent with the token and addressed by the id of the row in letture, not by its
    // progressivo.
    platform::HttpClient h;
    const QJsonArray chieste = QJsonDocument::fromJson(h.get(s.url("/requests")).body).array();
    ASSERT_FALSE(chieste.isEmpty());
    const QJsonObject ultima = chieste.last().toObject();
    EXPECT_EQ(ultima["method"].toString(), "DELETE");
    EXPECT_EQ(ultima["path"].toString(), QString("/okmin/api/legacy/letture/%1/photos/r_1.jpg").arg(idLettura));
    EXPECT_EQ(ultima["auth"].toString(), "t");
    main_prg::ModalitaAccesso = 0;
}

} // namespace
