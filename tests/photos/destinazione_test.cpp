// The destination folder of a local photo set by pair key, made in a folder of the test, and the
// readings file copied beside the photos for the two clients that want it.

#include "photos/photoset/FotoEnte_Destinazione.h"
#include "shared/Interruzioni.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ProgramDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Works in a temporary folder used as the photo folder, and adds to the program's database fixture
// the scripted port that records the messages shown.
class Destinazione : public zt::ProgramDbTest {
protected:
    // Fills in everything a rule may use, so that a test changes just the field it is about. The
    // key is put in capitals while the client's name keeps its case, because some folder names
    // show it as written.
    foto::DatiDestinazione dati(const QString &azienda, const QString &ente)
    {
        foto::DatiDestinazione d;
        d.chiave = azienda.toUpper() + "|" + ente.toUpper();
        d.ente = ente;
        d.numero_invio = "2";
        d.indice_file = "57";
        d.nome_file = "LETTURE_GENNAIO.csv";
        d.letture_interessate = 350;
        // A record with fixed positions: 47 filler characters, then nine for the round and eight
        // for the survey. The KQ rule takes them from there and drops the blank after GIRO0012.
        d.extra = QString(47, 'x') + "GIRO0012 " + "RIL00034" + "zzzz";
        d.dirFoto = radice.path() + "/";
        d.azienda = azienda;
        d.sedeNome = "Nord";
        d.lavorazione = "418";
        d.nomeLavorazione = "Giro 1.  A/B";
        // A fixed time makes the stamps in the folder names predictable: 20240131_101500.
        d.adesso = QDateTime(QDate(2024, 1, 31), QTime(10, 15, 0));
        return d;
    }
    // Works on a copy, because remove() changes the string it is called on.
    QString relativa(const QString &cartella) const { return QString(cartella).remove(radice.path() + "/"); }
    QTemporaryDir radice;
};

TEST_F(Destinazione, RegolePerChiaveDiCoppia)
{
    // A zip name of "=" means that the rule sets none, and a leading "@" marks one that is a path
    // and not a plain name. The last row is the general rule: company and seat in lower case, then
    // the client with job 418 (P), file 57 (F), sending 2 (I), 350 readings (L) and the stamp (D).
    const struct {
        const char *azienda, *ente;
        QString cartella; // below the photo folder, without the final separator
        QString zip;      // "=" unchanged
    } casi[] = {
        {"WUQ", "MELVOTANA", "wuq_duvodo/WUQ_Lav_000418 20240131_101500", "WUQ_Lav_000418 20240131_101500"},
        {"GPS", "SORMELVINATA", "SormelVinata_Lav_000418 20240131_101500", "SormelVinata_Lav_000418 20240131_101500"},
        {"trumela", "Ilvo Vastrone 2017", "trumela_moncalieri/TRUMELA_Lav_000418 20240131_101500",
         "TRUMELA_Lav_000418 20240131_101500"},
        {"DORVASCO", "OBLUNDA", "zaq_meters_torino/Zaqmeters_Lav_000418 20240131_101500", "="},
        {"DORVASCO", "kinu", "dorvasco_terni/Dorvasco_Lav_000418_KINU_20240131_101500",
         "Dorvasco_Lav_000418_KINU_20240131_101500"},
        {"BASE", "ACQUE_DEL_DORSEDO", "Giro_1_AB_2_20240131", "Giro_1_AB_2_20240131"},
        {"BASE", "ACQUETORSIE", "didi_deviru/Giro_1_AB_2_20240131_101500", "Giro_1_AB_2_20240131_101500"},
        {"BASE", "KUVO", "KUVO", "="},
        {"MULVO", "DRULA", "DRULA/Letture", "="},
        {"ZAQ_METERS", "KQ", "", "="},
        {"BASE", "DREVONILA", "LETTURE_GENNAIO_2", "="},
        {"MULVO", "KQ", "GIRO0012_RIL00034_31-01-24_101500", "="},
        {"VUX", "UFE", "ufe/UFE_lav_000418/", "@ufe/UFE_lav_000418/"},
        {"ABC", "Cliente Uno", "abc_nord/Cliente Uno_P418_F57_I2_L350_D20240131_101500",
         "Cliente Uno_P418_F57_I2_L350_D20240131_101500"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1|%2").arg(c.azienda, c.ente).toStdString());
        const foto::RegolaCartella r = foto::RegolaDestinazione(dati(c.azienda, c.ente));
        EXPECT_TRUE(r.errore.isEmpty()) << r.errore.toStdString();
        EXPECT_EQ(relativa(r.cartella), c.cartella);
        // A rule without a zip name must return no value at all, which lets the caller keep the
        // name it had.
        if (c.zip == "=")
            EXPECT_FALSE(r.zipNome);
        else
            EXPECT_EQ(relativa(r.zipNome.value_or("?")), c.zip.startsWith('@') ? c.zip.mid(1) : c.zip);
    }
    EXPECT_EQ(foto::RegolaDestinazione(dati("ZAQ_METERS", "KQ")).data_creazione, "31-01-24_101500");
    // For this client the rule does not fix the name but asks for it; the answers are tested
    // further down.
    EXPECT_TRUE(foto::RegolaDestinazione(dati("GPS", "VARMELOCCA_2019")).domanda);
}

TEST_F(Destinazione, NomiDaiDatiNonEsconoDallaCartella)
{
    auto d = dati("ABC", "../../etc");
    // The slashes of the client's name become underscores, so "../../etc" stays a single folder
    // name below abc_nord.
    EXPECT_EQ(relativa(foto::RegolaDestinazione(d).cartella), "abc_nord/.._.._etc_P418_F57_I2_L350_D20240131_101500");
    d = dati("BASE", "DREVONILA");
    // This rule names the folder after the readings file without its .csv and adds the sending
    // number. A name with another extension gives an error instead of a folder.
    d.nome_file = "SENZA_ESTENSIONE.txt";
    EXPECT_FALSE(foto::RegolaDestinazione(d).errore.isEmpty());
    d.nome_file = "../su.csv";
    EXPECT_EQ(relativa(foto::RegolaDestinazione(d).cartella), ".._su_2");
    // A level made of ".." or of blanks has no character to replace that would turn it into a
    // usable name, so it gives no value.
    EXPECT_FALSE(foto::LivelloSicuro(".."));
    EXPECT_FALSE(foto::LivelloSicuro("  "));
    EXPECT_EQ(foto::LivelloSicuro(QString("a") + QChar(u'\0') + "b"), "a_b");
    // Two blanks in a row become one before blanks turn into underscores. Three therefore leave
    // two, while the two in "Giro 1.  A/B" leave one: Giro_1_AB.
    EXPECT_EQ(foto::NomeLavorazionePulito("a   b"), "a__b");
}

TEST_F(Destinazione, CartellaCreataERegistrata)
{
    foto::StatoInsieme stato;
    // An earlier name, to show that the rule's own zip name replaces it.
    stato.ZIP_NOME = "prima";
    // The parent abc_nord does not exist yet and is created too, unlike the parent in the WUQ case
    // below. The empty function is enough because this rule asks nothing.
    foto::CreaCartellaDestinazione(stato, dati("ABC", "Cliente Uno"), {});
    EXPECT_EQ(relativa(stato.cartella_destinazione), "abc_nord/Cliente Uno_P418_F57_I2_L350_D20240131_101500/");
    EXPECT_TRUE(QDir(stato.cartella_destinazione).exists());
    EXPECT_EQ(stato.ZIP_NOME, "Cliente Uno_P418_F57_I2_L350_D20240131_101500");
    // The same second again: the folder is used as it is.
    QFile f(stato.cartella_destinazione + "gia.jpg");
    // The file is a marker: it would be gone if the second call emptied or rebuilt the folder.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    foto::CreaCartellaDestinazione(stato, dati("ABC", "Cliente Uno"), {});
    EXPECT_TRUE(QFile::exists(stato.cartella_destinazione + "gia.jpg"));
    // A rule whose parent folder is missing is a fault, not a folder made up.
    const interruzioni::Fine fine =
        interruzioni::Esegui([&] { foto::CreaCartellaDestinazione(stato, dati("WUQ", "MELVOTANA"), {}); });
    // Esegui catches the interruption and returns how the work ended, so the test can read the
    // fault and go on.
    EXPECT_TRUE(fine.guasto);
    EXPECT_TRUE(fine.descrizione.startsWith("Impossibile creare la cartella ")) << fine.descrizione.toStdString();
    // The failed call must leave the zip name of the last good one.
    EXPECT_EQ(stato.ZIP_NOME, "Cliente Uno_P418_F57_I2_L350_D20240131_101500");
}

TEST_F(Destinazione, NomeDellaCartellaChiesto)
{
    // Made beforehand, because this test is about the answer and not about a missing parent
    // folder.
    QDir().mkpath(radice.path() + "/gps_pisa");
    const QString vietato = "!|Rinomina foto Varmelocca|Nome cartella non valido sono stati usati caratteri speciali "
                            "vietati:~\"#%&*:<>?/\\{|}.  impossibile proseguire.";
    // A blank answer has a message of its own, while a dot, a bar or either slash gives the one on
    // forbidden characters. The last answer is accepted with its leading blank, which stays in the
    // folder name.
    const struct {
        QString risposta;
        QString messaggio; // empty: accepted
    } casi[] = {{"   ", "!|Rinomina foto Varmelocca|Nome cartella don definito, impossibile proseguire."},
                {"giro.1", vietato},
                {"a|b", vietato},
                {"a\\b", vietato},
                {"../su", vietato},
                {" Giro 3", ""}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta.toStdString());
        // The port keeps its requests from one row to the next, and the checks below count them.
        port.clear();
        foto::StatoInsieme stato;
        // An old value, so that a refusal has to clear it; otherwise the photos could go on into
        // the folder of an earlier set.
        stato.cartella_destinazione = "vecchia";
        foto::CreaCartellaDestinazione(stato, dati("GPS", "VARMELOCCA"), [&] { return c.risposta; });
        if (c.messaggio.isEmpty()) {
            EXPECT_TRUE(port.requests.isEmpty());
            EXPECT_EQ(relativa(stato.cartella_destinazione), "gps_pisa/ Giro 3/");
            // The second field holds the same folder without the final separator.
            EXPECT_EQ(relativa(stato.cartella_destinazione_1), "gps_pisa/ Giro 3");
            EXPECT_EQ(stato.ZIP_NOME, " Giro 3");
            EXPECT_TRUE(QDir(stato.cartella_destinazione).exists());
        } else {
            ASSERT_EQ(port.messages().size(), 1);
            const ui::Request m = port.messages()[0];
            EXPECT_EQ(m.type + "|" + m.title + "|" + m.text, c.messaggio);
            EXPECT_TRUE(stato.cartella_destinazione.isEmpty());
            EXPECT_TRUE(stato.cartella_destinazione_1.isEmpty());
        }
    }
    // The question lists the same forbidden characters as the refusal, so the user sees them
    // before answering.
    EXPECT_TRUE(foto::DomandaNomeCartella().endsWith("~\"#%&*:<>?/\\{|}."));
}

TEST_F(Destinazione, FileLettureAccantoAlleFoto)
{
    const Fuzioni::CartellaContratto cartella = Fuzioni::CartellaAppalto(radice.path() + "/out", "MULVO", "ACQUA");
    const QString esportazione = cartella.Percorso();
    const QString destinazione = radice.path() + "/set/";
    QDir().mkpath(esportazione);
    QDir().mkpath(destinazione);
    // An ASSERT inside a lambda leaves the lambda and not the test; the failure is still recorded.
    const auto scrivi = [](const QString &percorso, const QByteArray &testo) {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    };
    // The marker tells a missing file from an empty one.
    const auto leggi = [](const QString &percorso) {
        QFile f(percorso);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
    };
    const QDateTime t(QDate(2024, 1, 31), QTime(10, 15, 0));
    scrivi(esportazione + "PELGASTRA_2024_GEN.txt", "righe");
    // The copy takes the client's name and the time of the set in place of the original ending:
    // PELGASTRA_2024_GEN.txt becomes PELGASTRA_20240131_101500.txt.
    foto::PosizionaFileLetture("QAJ|PELGASTRA", cartella, "PELGASTRA_2024_GEN.txt", destinazione, t);
    EXPECT_EQ(leggi(destinazione + "PELGASTRA_20240131_101500.txt"), "righe");
    // Nothing for the other clients, which need no file.
    foto::PosizionaFileLetture("QAJ|ALTRO", cartella, "manca.txt", destinazione, t);

    // KQ needs two files. The name passed in leads to the second, found by adding _cartoline
    // before the extension.
    scrivi(esportazione + "KQ.xml", "<dati/>");
    scrivi(esportazione + "KQ_cartoline.xml", "<cartoline/>");
    foto::PosizionaFileLetture("MULVO|KQ", cartella, "KQ.xml", destinazione, t);
    EXPECT_EQ(leggi(radice.path() + "/set/Dati.xml"), "<dati/>");
    // The second file goes into a folder beside the set, named like it with _CARTOLINE added. The
    // test does not create it, so the call has to.
    EXPECT_EQ(leggi(radice.path() + "/set_CARTOLINE/Dati.xml"), "<cartoline/>");
    // A missing source keeps the copy delivered before; a name with a folder in it is refused.
    for (const char *nome : {"MANCA.txt", "../KQ.xml"}) {
        SCOPED_TRACE(nome);
        const interruzioni::Fine fine =
            interruzioni::Esegui([&] { foto::PosizionaFileLetture("MULVO|KQ", cartella, nome, destinazione, t); });
        EXPECT_TRUE(fine.guasto);
        // Checked after each fault: the earlier Dati.xml must survive, so the source has to be
        // verified before the old copy is replaced.
        EXPECT_EQ(leggi(radice.path() + "/set/Dati.xml"), "<dati/>");
    }
    // A client named with blanks alone has no export folder: the file of the supply's folder at the
    // top of OUT is not taken for its own.
    QDir().mkpath(radice.path() + "/out/ACQUA");
    // A decoy: if the blank client simply dropped out of the path, out/ACQUA/KQ.xml would be found
    // and delivered as this client's data.
    scrivi(radice.path() + "/out/ACQUA/KQ.xml", "<altro cliente/>");
    const interruzioni::Fine fine = interruzioni::Esegui([&] {
        foto::PosizionaFileLetture("MULVO|KQ", Fuzioni::CartellaAppalto(radice.path() + "/out", "   ", "ACQUA"),
                                   "KQ.xml", destinazione, t);
    });
    EXPECT_TRUE(fine.descrizione.contains("non ha una cartella sua")) << fine.descrizione.toStdString();
    EXPECT_EQ(leggi(radice.path() + "/set/Dati.xml"), "<dati/>");
}

} // namespace
