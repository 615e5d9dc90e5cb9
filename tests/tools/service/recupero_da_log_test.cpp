// Readings recovered from the terminal app's logs: the statements of line-format and upload records
// (tables of cases), the walk of a folder into statement files, its errors, and a recovered
// statement run on the real database touching only readings not yet read.

#include "platform/WriteProbe.h"
#include "startup/main_prg_Corsa.h"
#include "support/ProgramDb.h"
#include "tools/service/Recupero_Da_Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace servizio;

// The cases below edit this line with QString::replace, which does nothing when the text is not
// found. The uneven double spaces are therefore part of the fixture: tidy them and a case may
// silently test the unedited record. The leading lettura_id 5 is a decoy, since the key comes from
// rilevazione.let_lettura_id.
const QString Esempio = "Reading to be executed = lettura_id 5 */* lettura_eseguita E */*  data_lettura 12-05-2023 */* "
                        "rilevazione.lettura 4560 */* rilevazione.let_lettura_id 9876 */*  "
                        "rilevazione.let_lettura_progressivo 741 */* rilevazione.let_lettura_sequenza 12 */*  "
                        "foto.indice_foto 1 x */*  cifre_correttore_nuove */* fine";
const QString Dove = " where 1=1 and not stato in ('LET','SPE','SEL') ";

// Each form is filtered by the progressivo its own sample carries, 741 for Righe and 3106 for
// Upload. The list comes back even when parsing fails, so a caller that must tell an error from a
// skipped record has to pass errore, which is left empty on success.
QStringList istruzioni(FormaLog forma, const QString &riga, QString *errore = nullptr)
{
    QStringList s;
    QString e;
    const bool ok = IstruzioniDaRigaLog(forma, riga, forma == FormaLog::Righe ? "741" : "3106", s, e);
    if (errore)
        *errore = ok ? QString() : e;
    return s;
}

TEST(RecuperoLog, RecordARighe)
{
    // The date changes separators on the way, 12-05-2023 to 12/05/2023, and stato='LET' is added
    // though the record has no such field. The where clause carries both the state guard and the
    // key.
    EXPECT_EQ(istruzioni(FormaLog::Righe, Esempio),
              QStringList{"update letture set  lettura_eseguita='E',data_lettura='12/05/2023',lettura='4560',"
                          "flag_foto_1=1, stato='LET'  where 1=1 and not stato in ('LET','SPE','SEL')  and id=9876 "
                          "and progressivo=741 and sequenza=12;"});
    // An empty attese means the line must give no statement at all. Otherwise each entry is a
    // fragment that must appear in the joined statements, or must not appear when it starts with
    // '!'. So "!segn1" checks that a null segn1 is left out, and "locazione_nuova='3b'" that a
    // non-numeric value is quoted where lavorazione_id=12 is not.
    struct Caso {
        const char *nome;
        QString riga;
        QStringList attese;
    } casi[] = {
        {"due record in una riga",
         Esempio + " " + QString(Esempio).replace("let_lettura_id 9876", "let_lettura_id 9877"),
         {"9876", "9877"}},
        {"senza marca di fine", QString(Esempio).replace("*/*  cifre_correttore_nuove", "*/* altro"), {}},
        {"altra lavorazione", QString(Esempio).replace("progressivo 741", "progressivo 742"), {}},
        {"chiave non numerica", QString(Esempio).replace("sequenza 12", "sequenza 1a"), {}},
        {"senza data", QString(Esempio).replace("data_lettura 12-05-2023", "data_lettura  "), {}},
        {"senza progressivo",
         QString(Esempio).replace("*/*  rilevazione.let_lettura_progressivo 741 ", ""),
         {" and id=9876 and sequenza=12;"}},
        {"segn1 null e nota di due parole",
         QString(Esempio).replace("*/* fine", "*/* segn1 null */* note_nuove l'utente dice */* fine"),
         {"note_nuove='l''utentedice'", "!segn1"}},
        {"senza foto", QString(Esempio).replace("*/*  foto.indice_foto 1 x ", ""), {"!flag_foto"}},
        {"numero non numerico come testo",
         QString(Esempio).replace("*/* fine", "*/* locazione_nuova 3b */* lavorazione_id 12 */* fine"),
         {"lavorazione_id=12,", "locazione_nuova='3b'"}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const QStringList s = istruzioni(FormaLog::Righe, c.riga);
        // This has to be handled apart: with no fragments the loop below would check nothing and
        // the case would pass whatever came out.
        if (c.attese.isEmpty()) {
            EXPECT_TRUE(s.isEmpty()) << s.join('\n').toStdString();
            continue;
        }
        const QString tutto = s.join('\n');
        for (const QString &a : c.attese)
            EXPECT_EQ(a.startsWith('!') ? !tutto.contains(a.mid(1)) : tutto.contains(a), true)
                << a.toStdString() << "\n"
                << tutto.toStdString();
    }
    // The fragments 9876 and 9877 would also be found in a single merged statement, so the count
    // is checked separately. This relies on the two-record case staying first in the table.
    EXPECT_EQ(istruzioni(FormaLog::Righe, casi[0].riga).size(), 2);
}

// Both arguments are pasted in as raw JSON, so a string must bring its own quotes: "\"\"" gives an
// empty note. The default note holds a comma and an apostrophe, which catches splitting on commas
// and missing SQL escaping.
QString upload(const QString &nota = "\"l'utente, assente\"", const QString &stato = "\"LET\"")
{
    // Text before the opening brace and the mActivities key after the array are part of the shape
    // being recognised. Numbers appear both bare and quoted, as in flag_foto_2 and flag_foto_3,
    // and both must end as unquoted 0.
    return "x {\"Rilevazioni\":[{\"flag\":\"L\",\"lettura_id\":9876,\"lettura_progressivo\":\"3106\","
           "\"lettura_sequenza\":12,\"lettura\":\"4560\",\"limite_massimo\":\"9999\",\"limite_minimo\":\"0\","
           "\"ora_lettura\":\"10:15\",\"acc_nuova\":\"A\",\"accuracy\":3.5,\"altitudine\":\"120.5\","
           "\"cifre_nuove\":\"\",\"civico_nuovo\":\"\",\"data_lettura\":\"2023-05-12\",\"flag_foto_1\":1,"
           "\"flag_foto_2\":0,\"flag_foto_3\":\"0\",\"latitudine\":\"45.6789\",\"lettura_eseguita\":\"E\","
           "\"locazione_nuova\":2,\"longitudine\":\"11.1234\",\"marca_nuova\":\"\",\"matricola_nuova\":\"\","
           "\"nota\":" +
           nota +
           ",\"note_nuove\":\"a\\\"b\\\\c\",\"numero_satelliti\":7,\"segn1\":null,\"segn2\":true,\"segn3\":\"\","
           "\"stato\":" +
           stato + ",\"ubicazione_nuova\":\"\",\"flag_foto_4\":0,\"flag_foto_5\":0}],\"mActivities\":[{\"a\":1}]}";
}

TEST(RecuperoLog, RecordDiUpload)
{
    // Decimals take a comma, so 3.5 becomes '3,5', and the date keeps its year-first order with
    // slashes. The note_nuove value is a"b\c once the JSON is decoded, and its backslash is
    // doubled again for SQL. Unlike the Righe form, a null segn1 is written as segn1=null.
    EXPECT_EQ(istruzioni(FormaLog::Upload, upload()),
              QStringList{"update letture set  flag='L',lettura='4560',letmax='9999',letmin='0',ora_lettura='10:15',"
                          "acc_nuova='A',accuratezza_gps='3,5',altitudine='120,5',cifre_nuove='',civico_nuovo='',"
                          "data_lettura='2023/05/12',flag_foto_1=1,flag_foto_2=0,flag_foto_3=0,latitudine='45,6789',"
                          "lettura_eseguita='E',locazione_nuova=2,longitudine='11,1234',matricola_nuova='',"
                          "nota='l''utente, assente',note_nuove='a\"b\\\\c',numero_satelliti=7,segn1=null,"
                          "segn2=true,segn3='',stato='LET',ubicazione_nuova='',flag_foto_4=0,flag_foto_5=0" +
                          Dove + " and id=9876 and progressivo=3106 and sequenza=12;"});
    EXPECT_TRUE(istruzioni(FormaLog::Upload, upload("\"\"")).join("").contains(",nota='',"));
    // The next three records are skipped without a statement: another progressivo, no mActivities
    // key, and an empty date.
    EXPECT_TRUE(istruzioni(FormaLog::Upload, upload().replace("3106", "3107")).isEmpty());
    EXPECT_TRUE(istruzioni(FormaLog::Upload, upload().replace("\"mActivities\"", "\"altro\"")).isEmpty());
    EXPECT_TRUE(istruzioni(FormaLog::Upload, upload().replace("2023-05-12", "")).isEmpty());
    EXPECT_EQ(istruzioni(FormaLog::Upload, upload() + upload()).size(), 2);
    QString errore;
    // A missing field differs from a skipped record: parsing fails and the message names the
    // field.
    EXPECT_TRUE(istruzioni(FormaLog::Upload, upload().replace("\"limite_minimo\"", "\"minimo\""), &errore).isEmpty());
    EXPECT_TRUE(errore.contains("limite_minimo")) << errore.toStdString();
}

TEST(RecuperoLog, RigheFiniteDalRitornoACarrello)
{
    // Only a carriage return ends a line. The line feed right after it is dropped, a lone line
    // feed stays inside its line, and a final carriage return adds no empty last line.
    EXPECT_EQ(RigheLog("a\r\nb\rc\nd\r"), (QStringList{"a", "b", "c\nd"}));
    EXPECT_EQ(RigheLog(""), QStringList{});
}

class RecuperoCartella : public zt::ProgramDbTest {
protected:
    // ASSERT_TRUE returns from this helper only, so after a failed open the test body still runs
    // on.
    void scrivi(const QString &nome, const QByteArray &testo)
    {
        QFile f(QDir(cartella.path()).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
    // The marker keeps a file that was never written apart from one written empty, which is a
    // valid result for an empty log.
    QByteArray letto(const QString &nome)
    {
        QFile f(QDir(cartella.path()).filePath("update/update_letture_" + nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
    }
    ParametriRecuperoLog parametri()
    {
        ParametriRecuperoLog p;
        p.cartella = cartella.path();
        p.progressivo = "741";
        return p;
    }
    QTemporaryDir cartella;
};

TEST_F(RecuperoCartella, OgniLogDiventaUnFileDiIstruzioniCheToccaSoloLeLettureNonLette)
{
    // The run does not create update itself; without it the recovery ends in an error, as
    // ErroriEFineSenzaFile checks.
    ASSERT_TRUE(QDir(cartella.path()).mkdir("update"));
    scrivi("log1.txt", (Esempio + "\r\naltro\r" + QString(Esempio).replace("9876", "9877")).toLatin1());
    scrivi("vuoto.txt", "");
    ASSERT_TRUE(QDir(cartella.path()).mkdir("sotto"));
    QStringList stati;
    ParametriRecuperoLog p = parametri();
    p.stato = [&](const QString &s) { stati << s; };
    const EsitoRecuperoLog e = RecuperaLettureDaLog(p);
    EXPECT_TRUE(e.eseguito);
    // Two files are counted although the folder also holds update and sotto: subfolders are not
    // taken as logs.
    EXPECT_EQ(e.file, 2);
    EXPECT_EQ(e.istruzioni, 2);
    EXPECT_TRUE(port.saw("", "Finito!"));
    EXPECT_EQ(letto("vuoto.txt"), "");
    const QList<QByteArray> righe = letto("log1.txt").split('\n');
    // Two statements, each ended by carriage return and line feed, split into three pieces, the
    // last one empty.
    ASSERT_EQ(righe.size(), 3);
    EXPECT_TRUE(righe[0].endsWith(";\r"));
    EXPECT_TRUE(stati.contains("FLUSSO LETTO :  log1.txt"));

    exec(siteDb(), "delete from letture");
    // One reading is still open and one is already LET. Both statements match a row by key, so
    // only the state guard keeps the second from being overwritten.
    exec(siteDb(), "insert into letture (id, progressivo, sequenza, stato, lettura) values "
                   "(9876, 741, 12, 'NUL', ''), (9877, 741, 12, 'LET', '1')");
    for (const QByteArray &r : righe)
        if (!r.trimmed().isEmpty())
            exec(siteDb(), QString::fromLatin1(r.trimmed()));
    // The second row keeps its reading 1 and its untouched date and photo flag. A null in any
    // joined column would make concat null and drop that row from the result.
    EXPECT_EQ(scalar(siteDb(), "select group_concat(concat(id, ':', stato, ':', lettura, ':', data_lettura, ':', "
                               "flag_foto_1) order by id) from letture")
                  .toStdString(),
              "9876:LET:4560:12/05/2023:1,9877:LET:1::0");
}

TEST_F(RecuperoCartella, ErroriEFineSenzaFile)
{
    scrivi("log1.txt", Esempio.toLatin1());
    EXPECT_FALSE(RecuperaLettureDaLog(parametri()).eseguito);
    EXPECT_TRUE(port.saw("", "Errore: ")) << port.dump().toStdString();

    ASSERT_TRUE(QDir(cartella.path()).mkdir("update"));
    scrivi("log2.txt", Esempio.toLatin1());
    scrivi("log3.txt", Esempio.toLatin1());
    ParametriRecuperoLog p = parametri();
    p.massimoFile = 2;
    // Messages from the previous run are cleared first, or an old one could satisfy the next
    // check.
    port.clear();
    const EsitoRecuperoLog e = RecuperaLettureDaLog(p);
    EXPECT_FALSE(e.eseguito);
    // With three logs and a limit of two, the run stops with two files counted and reports
    // failure.
    EXPECT_EQ(e.file, 2);
    EXPECT_TRUE(port.saw("", "Troppi file"));

    p.forma = FormaLog::Upload;
    p.massimoFile = 10;
    scrivi("log2.txt", upload().replace("\"limite_minimo\"", "\"minimo\"").toLatin1());
    port.clear();
    EXPECT_FALSE(RecuperaLettureDaLog(p).eseguito);
    EXPECT_TRUE(port.saw("", "limite_minimo"));

    port.clear();
    // A folder that does not exist counts as one with no logs: the run finishes normally.
    p.cartella = cartella.filePath("manca");
    EXPECT_TRUE(RecuperaLettureDaLog(p).eseguito);
    EXPECT_TRUE(port.saw("", "Finito!"));
}

// A statement file that cannot be written is a failed step of the console's run, not a notice.
TEST_F(RecuperoCartella, FileDiIstruzioniNonScrittoSegnaLaCorsa)
{
    // A folder in the file's place: the save cannot put the file there.
    ASSERT_TRUE(QDir(cartella.path()).mkpath("update/update_letture_log1.txt/occupata"));
    scrivi("log1.txt", Esempio.toLatin1());
    // It must be alive while the recovery runs, because Guasto is read from it afterwards.
    const main_prg::CorsaUnMessaggio corsa;
    EXPECT_FALSE(RecuperaLettureDaLog(parametri()).eseguito);
    EXPECT_TRUE(port.saw("!", "Errore: 75  Impossibile scrivere update_letture_log1.txt")) << port.dump().toStdString();
    EXPECT_TRUE(corsa.Guasto().contains("Impossibile scrivere update_letture_log1.txt"))
        << corsa.Guasto().toStdString();
}

// A statement file written short is not put in place: a cut file would run half its statements.
TEST_F(RecuperoCartella, FileDiIstruzioniScrittoCortoNonResta)
{
    ASSERT_TRUE(QDir(cartella.path()).mkdir("update"));
    scrivi("log1.txt", Esempio.toLatin1());
    {
        // The probe starts after the log has been written and ends with this block, so the short
        // write hits the recovery and not the test's own files.
        platform::writeprobe::Watch w;
        w.shortAt(1);
        EXPECT_FALSE(RecuperaLettureDaLog(parametri()).eseguito);
    }
    // The box says what the disk did, not a bare system text.
    EXPECT_TRUE(port.saw("!", "Errore: 75  Impossibile scrivere update_letture_log1.txt [ scrittura incompleta ("))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", ") nella cartella " + cartella.path() + "/update ]")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "Unknown error")) << port.dump().toStdString();
    // The statement file must be missing, not merely shorter or empty.
    EXPECT_EQ(letto("log1.txt"), "<assente>");
}

} // namespace
