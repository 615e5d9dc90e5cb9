// Every updater of a client's side file run on a small client file against the same two work orders:
// one folder per case under file_ente/casi/ holds the file, its description (caso.txt: the updater
// and its values, the columns and queries to look at) and the result (atteso.txt: the outcome, the
// report and the rows after the run). A missing or different result fails and leaves the run's
// result beside it as atteso.txt.nuovo.

#include "FixtureFileEnte.h"

#include "support/CasiGolden.h"
#include "support/StampaQt.h"
#include "support/TestFiles.h"

#include "import/sidefiles/Acquisizione_Lavorazione.h"
#include "import/sidefiles/Carichi_Excel.h"
#include "import/sidefiles/Coordinate_Gps.h"
#include "import/sidefiles/Defalchi.h"
#include "import/sidefiles/File_Ente.h"
#include "import/sidefiles/Matricole_Excel.h"
#include "import/sidefiles/Note_File_Ente.h"
#include "import/sidefiles/Note_Gps_Matricola.h"
#include "import/sidefiles/Numeri_Telefono.h"
#include "import/sidefiles/Ordine_Utenti_Csv.h"
#include "import/sidefiles/Pianifica_Preavvisi.h"
#include "import/sidefiles/Preavvisi_Contatti.h"
#include "import/sidefiles/Preavvisi_Date.h"
#include "import/sidefiles/Preavvisi_Felsorbi.h"
#include "import/sidefiles/Profili_Prelievo.h"
#include "import/sidefiles/Spe_Let_Pdr.h"
#include "shared/files/TestoAnsi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace file_ente;

namespace {

const QString Radice = zt::testDataPath("import/file_ente/casi");

// Turns each CRLF into the two visible characters \n, so that a message of several lines still
// takes one line of atteso.txt, which is compared line by line.
QString riga(const QString &testo)
{
    return QString(testo).replace("\r\n", "\\n");
}

// A written file as its lines, in the client's code page, each with the end it has.
QStringList contenuto(const QString &file)
{
    QFile f(file);
    // A file that cannot be opened becomes a line of the result, so the comparison shows it
    // instead of the run stopping here.
    if (!f.open(QIODevice::ReadOnly))
        return {"file mancante"};
    QStringList righe;
    // The split is on CRLF alone, so a lone CR or LF left inside a piece is made visible. A file
    // that ends with CRLF gives a last empty "file=" line, and one without it does not, so the
    // final line end is checked too.
    for (const QString &r : importazione::DaAnsi(f.readAll()).split("\r\n"))
        righe << "file=" + QString(r).replace("\r", "\\r").replace("\n", "\\n");
    return righe;
}

// What every updater is reduced to, so that the test body can print them all in the same way
// whatever their own result type is.
struct Corsa {
    EsitoFile esito;
    QStringList extra = {}; // what an updater gives beyond the common outcome
};

// Picks the updater by the "procedura" value of the case and passes it the other values. A new
// updater needs a branch here, which must turn whatever it gives beyond the common outcome into
// "name=value" lines of extra.
Corsa esegui(const zt::CasoGolden &c, const QString &file)
{
    const Lavorazione lav{c.valore("lavorazione", "12"), c.valore("id", "7")};
    const QString p = c.valore("procedura");
    // Changes the shared client table before the dispatch, because the preavvisi_date branch takes
    // the client's name from entry 5 and not from the case.
    if (!c.valore("ente_nome").isEmpty())
        Fuzioni::TabellaEnti[5].ente_nome = c.valore("ente_nome");
    if (p == "coordinate_fisse")
        return {CoordinateFisse(lav, c.valore("prefisso"), file)};
    if (p == "coordinate_brinzo")
        return {CoordinateBrinzo(lav, file)};
    if (p == "coordinate_vej")
        return {CoordinateVej(lav, c.valore("sorgente"), c.numero("ente_sorgente"))};
    if (p == "pianifica") {
        const EsitoPianificazione e =
            PianificaPreavvisi(lav, file, c.numero("legge609") != 0, QDate::fromString(c.valore("oggi"), "yyyy-MM-dd"));
        // The anomalies come as one CRLF text and are split into single lines. The empty pieces a
        // trailing CRLF leaves are dropped later by the test body.
        return {e, e.anomalie.isEmpty() ? QStringList() : e.anomalie.split("\r\n")};
    }
    if (p == "ordine_utenti") {
        QString errore;
        const auto g = CaricaTestoSeparato(file, errore);
        // Loading and checking the headings are steps of their own before the ordering. A failure
        // in either is given the shape of a refusal, so a case can expect it like any other
        // outcome.
        if (!g)
            return {EsitoFile::Rifiuto("#", "caricamento", errore)};
        if (const esiti::Esito e = IntestazioneOrdineUtenti(*g); !e.ok)
            return {EsitoFile::Da(e)};
        return {OrdineUtentiDaCsv(lav, *g, c.numero("percorso"), c.numero("azzera") != 0, file)};
    }
    if (p == "cambio_matricole")
        return {CambioMatricole(lav, file)};
    if (p == "correttori")
        return {MatricoleCorrettori(lav, file)};
    if (p == "note_gps")
        return {NoteEGpsDaMatricola(lav, file)};
    if (p == "note_dat") {
        // A fixed moment, used both for the run and for working out the backup's name. With the
        // real clock the name in atteso.txt would differ at each run.
        const QDateTime quando(QDate(2030, 6, 10), QTime(14, 5, 9));
        const EsitoFile e = NoteDaFileEnte(lav, file, quando);
        const QString backup = NomeBackupNote(file, lav.numero, quando);
        // "si" needs both halves: the backup is there and the file is gone from its old place. A
        // plain copy would give "no".
        return {e,
                {"spostato=" + QString(QFile::exists(backup) && !QFile::exists(file) ? "si" : "no"),
                 "backup=" + QFileInfo(backup).fileName()}};
    }
    if (p == "profili")
        return {ProfiliPrelievo(file, c.valore("anno"))};
    if (p == "carichi")
        return {CarichiDaExcel(lav, c.valore("chiave"), file)};
    if (p == "defalchi") {
        QStringList passi;
        // The callback records each progress step as parents/children, so the reference also fixes
        // how many steps are announced and in which order.
        const EsitoDefalchi e = Defalchi(lav.numero, file, nullptr, [&](int padri, int figli) {
            passi << QString::number(padri) + "/" + QString::number(figli);
        });
        return {e,
                {"padri=" + QString::number(e.padri), "figli=" + QString::number(e.figli), "passi=" + passi.join(",")}};
    }
    if (p == "acquisizione") {
        const EsitoAcquisizione e = AcquisizioneLavorazione(file);
        return {e,
                {"lavorazione=" + e.numero + "/" + e.id, "trovate=" + QString::number(e.trovate),
                 "doppioni=" + QString::number(e.doppioni)}};
    }
    if (p == "spe_let") {
        const EsitoSpeLet e = SpeToLetDaPdr(lav, file);
        return {e, {"istruzioni=" + QString::number(e.istruzioni)}};
    }
    if (p == "telefoni_note")
        return {TelefoniInNote(lav, file)};
    if (p == "telefoni_tabella") {
        const EsitoTelefoni e = TelefoniDaTabella(lav);
        return {e, {"altri=" + QString::number(e.altri), "esclusi=" + QString::number(e.esclusi)}};
    }
    if (p == "preavvisi_contatti")
        return {ContattiPreavviso(lav, c.valore("ente_nome"), file)};
    if (p == "preavvisi_date") {
        const EsitoDatePreavvisi e = DateInFilePreavvisi(lav, Fuzioni::TabellaEnti[5].ente_nome, file);
        // The file is read back after the run, so that the reference holds its contents as well as
        // the database rows.
        return {e, QStringList{"scritto=" + QString(e.scritto ? "si" : "no")} + contenuto(file)};
    }
    if (p == "preavvisi_felsorbi") {
        // The folder is deleted when this branch returns, so the written file must be read into
        // strings before then.
        QTemporaryDir cartella;
        const EsitoFelsorbi e = FilePreavvisiFelsorbi(lav, QDate::fromString(c.valore("primo"), "yyyy-MM-dd"),
                                                      QDate::fromString(c.valore("ultimo"), "yyyy-MM-dd"),
                                                      cartella.path(), QDate(2030, 6, 10));
        Corsa r{e, QStringList{"nome=" + QFileInfo(e.percorso).fileName()} + contenuto(e.percorso)};
        // The temporary path changes at each run; a fixed word takes its place in the messages so
        // that they can be compared.
        for (Messaggio &m : r.esito.rapporto)
            m.testo.replace(cartella.path(), "CARTELLA");
        return r;
    }
    // ADD_FAILURE marks the test as failed but does not leave the function, so an empty outcome is
    // still returned.
    ADD_FAILURE() << "procedura sconosciuta: " << p.toStdString();
    return {};
}

} // namespace

class FileEnteCasi : public zt::FileEnteDb, public ::testing::WithParamInterface<QString> {};

TEST_P(FileEnteCasi, TheFileLeavesTheRowsOfItsReference)
{
    zt::CasoGolden c;
    ASSERT_TRUE(zt::LeggiCaso(Radice + "/" + GetParam(), "caso.txt", c)) << GetParam().toStdString();
    // Every key that begins with "prima" holds a statement to run before the updater. The ending
    // "_main" sends it to the main database, any other ending to the site's.
    for (auto k = c.valori.constBegin(); k != c.valori.constEnd(); ++k)
        if (k.key().startsWith("prima"))
            exec(k.key().endsWith("_main") ? mainDb() : siteDb(), k.value());

    // The updaters that move their file work on a copy, in a folder named as the case asks.
    QTemporaryDir d;
    // The name stays empty for a case without a file, such as an updater that works from the
    // tables alone.
    QString file = c.valore("file").isEmpty() ? QString() : c.percorso(c.valore("file"));
    if (!c.valore("copia_in").isEmpty()) {
        QDir(d.path()).mkpath(c.valore("copia_in"));
        // The copy keeps the file's own name under the folder the case asks for. It also keeps the
        // case's original in place, which the next run needs.
        const QString copia = d.filePath(c.valore("copia_in") + "/" + c.valore("file"));
        ASSERT_TRUE(QFile::copy(file, copia));
        file = copia;
    }
    const Corsa corsa = esegui(c, file);

    QStringList uscita;
    const EsitoFile &e = corsa.esito;
    // A refusal is written with its type, title and text. The counts follow only for a success, so
    // a refused case has no "conteggi" line.
    uscita << "esito=" + (e.ok ? QString("ok") : e.tipo + "|" + e.titolo + "|" + riga(e.testo));
    if (e.ok)
        uscita << QString("conteggi=lette %1, abbinate %2, modificate %3, scartate %4, conteggio %5")
                      .arg(e.lette)
                      .arg(e.abbinate)
                      .arg(e.modificate)
                      .arg(e.scartate)
                      .arg(e.conteggio);
    for (const Messaggio &m : e.rapporto)
        uscita << "messaggio=" + m.tipo + "|" + m.titolo + "|" + riga(m.testo);
    for (const QString &x : corsa.extra)
        if (!x.isEmpty())
            uscita << "extra=" + x;
    // The id always comes first, so each row can be told apart whatever columns the case names;
    // with none named, only the state is shown.
    for (const QString &r : letture("id, " + c.valore("colonne", "stato")))
        uscita << "letture=" + r;
    // Works like the "prima" keys, with the same "_main" ending, but after the run. Each row is
    // written under its own key, so two queries in a case cannot be confused.
    for (auto k = c.valori.constBegin(); k != c.valori.constEnd(); ++k)
        if (k.key().startsWith("query"))
            for (const QString &r : righe(k.key().endsWith("_main") ? mainDb() : siteDb(), k.value()))
                uscita << k.key() + "=" + r;

    const QString atteso = c.percorso("atteso.txt");
    bool trovato = false;
    const QStringList riferimento = zt::RigheDi(atteso, &trovato);
    // The new result is written before the checks, so it is on disk even when they fail. To accept
    // it, it has to take the place of atteso.txt by hand.
    if (!trovato || riferimento != uscita)
        zt::writeFile(atteso + ".nuovo", (uscita.join("\n") + "\n").toUtf8());
    EXPECT_TRUE(trovato) << "manca " << atteso.toStdString();
    // Comparing the joined texts, and not the lists, lets the test library print a line-by-line
    // difference.
    EXPECT_EQ(riferimento.join("\n").toStdString(), uscita.join("\n").toStdString());
}

// The folder's name becomes the test's name. The test library takes only letters, digits and
// underscores there and no duplicates, so the case folders must be named accordingly.
INSTANTIATE_TEST_SUITE_P(Casi, FileEnteCasi, ::testing::ValuesIn(zt::CartelleCasi(Radice)),
                         [](const auto &caso) { return caso.param.toStdString(); });
