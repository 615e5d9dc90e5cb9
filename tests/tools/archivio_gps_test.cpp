// The GPS position archive of the SLOM group on four branch databases of the test server: the newest
// position per meter and client from the chosen day on, in one statement, written as CSV.

#include "platform/WriteProbe.h"
#include "support/ProgramDb.h"
#include "support/StampaQt.h"
#include "tools/FixtureArchivioGps.h"

#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "tools/archive/Archivio_Gps.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace archivio_gps;

namespace {

QByteArray leggi(const QString &percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

} // namespace

TEST(ArchivioGps, NamesAndDates)
{
    const std::pair<const char *, bool> nomi[] = {{"slom", true},         {"zt_ab_12", true}, {"", false},
                                                  {"slom`; drop", false}, {"a.b", false},     {"a-b", false}};
    for (const auto &[nome, valido] : nomi)
        EXPECT_EQ(NomeDatabaseValido(nome), valido) << nome;
    EXPECT_EQ(LimiteData("05/03/2024"), "20240305");
    EXPECT_EQ(LimiteData("31/02/2024"), "");
    EXPECT_EQ(LimiteData("..."), "");
}

using zt::ArchivioGpsDb;

TEST_F(ArchivioGpsDb, TheNewestPositionOfEachMeter)
{
    // 457: three serials of one meter on three branches; the newest day wins, its actual day ranking.
    lettura("kinu", "'100', '00457', 'ALFA', '12', '01/03/2024', '', '08:00', '', '45,1', '9,1', 'LET', 5, 1");
    lettura("frusmalte", "'100', '457', 'ALFA', '13', '02/03/2024', '', '09:00', '', '45,2', '9,2', 'SPE', 5, 1");
    lettura("dorvasco",
            "'100', ' 457 ', 'ALFA', '14', '01/03/2024', '09/03/2024', '10:00', '07', '45,3', '9,3', 'SPE', 5, 1");
    // A0457 is another meter; a customer code and a reading that are not numbers are written as 0.
    lettura("kinu", "'X1', 'A0457', 'BETA', 'abc', '05/03/2024', '', '11:00', '', '46,0', '8,0', 'LET', 5, 1");
    // The same meter for the other client is a meter of its own.
    lettura("kinu", "'101', '457', 'GAMMA', '20', '04/03/2024', '', '12:00', '', '47,0', '7,0', 'LET', 5, 2");
    // Never written: before the bound, no position, the test terminal, another state.
    lettura("kinu", "'102', '900', 'BETA', '1', '29/02/2024', '', '', '', '45,0', '9,0', 'LET', 5, 1");
    lettura("kinu", "'103', '901', 'BETA', '1', '02/03/2024', '', '', '', '', '9,0', 'LET', 5, 1");
    lettura("kinu", "'104', '902', 'BETA', '1', '02/03/2024', '', '', '', '-1,0', '9,0', 'LET', 5, 1");
    lettura("kinu", "'105', '903', 'BETA', '1', '02/03/2024', '', '', '', '45,0', '9,0', 'LET', 990, 1");
    lettura("kinu", "'106', '904', 'BETA', '1', '02/03/2024', '', '', '', '45,0', '9,0', 'NUL', 5, 1");
    // 905: its newest reading has no town, so it has no line though an older one has.
    lettura("zadovuviv", "'107', '905', 'BETA', '1', '02/03/2024', '', '', '', '45,0', '9,0', 'LET', 5, 1");
    lettura("zadovuviv", "'107', '905', '', '2', '03/03/2024', '', '', '', '45,5', '9,5', 'LET', 5, 1");
    // 906: one day, two towns of one unified name: one line.
    lettura("zadovuviv", "'108', '906', 'ALFA', '1', '01/03/2024', '', '', '', '45,0', '9,0', 'LET', 5, 1");
    lettura("kinu", "'108', '906', 'ALFA DI SOTTO', '1', '01/03/2024', '', '', '', '45,0', '9,0', 'LET', 5, 1");

    const EsitoGps e = CreaArchivioGps(gruppo, "01/03/2024", cartella.path());
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    EXPECT_EQ(e.righe, 4);
    const QByteArray righe = leggi(cartella.filePath(NomeFile));
    // Of the two towns of 906's one line either may stand.
    EXPECT_EQ(QByteArray(righe).replace("906;ALFA DI SOTTO;", "906;ALFA;"),
              Intestazione.toLatin1() + "\r\n"
                                        "100;SEDE A;457;ALFA;ALFA UNITO;14;01/03/2024;10:00;07;45,3;9,3\r\n"
                                        "101;SEDE C;457;GAMMA;GAMMA;20;04/03/2024;12:00;;47,0;7,0\r\n"
                                        "108;SEDE A;906;ALFA;ALFA UNITO;1;01/03/2024;;;45,0;9,0\r\n"
                                        "0;SEDE B;A0457;BETA;BETA;0;05/03/2024;11:00;;46,0;8,0\r\n")
        << righe.toStdString();

    // An empty selection writes nothing: the file of the run before stays.
    const EsitoGps vuoto = CreaArchivioGps(gruppo, "01/01/2030", cartella.path());
    EXPECT_TRUE(vuoto.ok);
    EXPECT_EQ(vuoto.righe, 0);
    EXPECT_EQ(leggi(cartella.filePath(NomeFile)), righe);
    // A database name that would change the statement is refused before it reaches the server.
    const EsitoGps rifiutato = CreaArchivioGps("slom`.x; --", "01/03/2024", cartella.path());
    EXPECT_FALSE(rifiutato.ok);
    EXPECT_TRUE(
        rifiutato.testo.startsWith("Errore procedura CreaArchivioGPS_SLOM [ nome del database del gruppo non valido"))
        << rifiutato.testo.toStdString();
}

// The console's command: the client check, the date check, the run and the closing box.
TEST_F(ArchivioGpsDb, TheConsoleReachesTheArchive)
{
    lettura("kinu", "'100', '457', 'ALFA', '12', '01/03/2024', '', '08:00', '', '45,1', '9,1', 'LET', 5, 1");
    main_prg::DirPrg = cartella.path() + "/";
    QString data;
    funzioni_speciali::ConsoleAperta.periodo = [&data] { return funzioni_speciali::PeriodoConsole{{}, data, {}}; };
    Fuzioni::TabellaEnti[0].ente_id = 5;
    funzioni_speciali::Chiama("CreaReportCSV_GPS_SLOM");
    EXPECT_TRUE(port.saw("#", "ATTENZIONE! Impossibile identificare l'ente SLOM! La procedura viene bloccata."));
    Fuzioni::TabellaEnti[5].ente_nome = "kinu_2022";
    port.clear();
    funzioni_speciali::Chiama("CreaReportCSV_GPS_SLOM");
    EXPECT_TRUE(port.saw("#", "necessario specificare obbligatoriamente data di ingresso dataIn"))
        << port.dump().toStdString();
    EXPECT_FALSE(QFile::exists(cartella.filePath(NomeFile)));
    data = "01/03/2024";
    port.clear();
    funzioni_speciali::Chiama("CreaReportCSV_GPS_SLOM");
    EXPECT_EQ(port.lastMessageText(), "Terminata creazione file: " + cartella.filePath(NomeFile));
    EXPECT_TRUE(leggi(cartella.filePath(NomeFile)).contains("100;SEDE A;457;ALFA;ALFA UNITO;12;"));
}

// An archive written short is not put in place: the file of the run before stays.
TEST_F(ArchivioGpsDb, AnArchiveWrittenShortLeavesTheEarlierOne)
{
    lettura("kinu", "'100', '457', 'ALFA', '12', '01/03/2024', '', '08:00', '', '45,1', '9,1', 'LET', 5, 1");
    {
        QFile prima(cartella.filePath(NomeFile));
        ASSERT_TRUE(prima.open(QIODevice::WriteOnly));
        prima.write("vecchio");
    }
    platform::writeprobe::Watch w;
    w.shortAt(1);
    const EsitoGps e = CreaArchivioGps(gruppo, "01/03/2024", cartella.path());
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.contains("file non scritto")) << e.testo.toStdString();
    EXPECT_EQ(leggi(cartella.filePath(NomeFile)), "vecchio");
}
