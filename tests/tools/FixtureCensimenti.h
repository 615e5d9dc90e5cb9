#pragma once
// The survey exports on the schema the upgrade ladder leaves: survey tables emptied, a golden case's
// rows seeded from its statements file, the back end a loopback server whose requests are read back.

#include "import/FixtureLettore.h"
#include "support/CasiGolden.h"
#include "support/LocalServer.h"

#include "platform/Http.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "startup/main_prg_Globali.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace zt {

class CensimentiDbTest : public LettoreDbTest {
public:
    // A child process (another workstation) works on its parent's databases as they stand.
    static bool Figlio() { return qEnvironmentVariableIsSet("ZUX_TEST_DATABASES"); }
    static void SetUpTestSuite()
    {
        if (Figlio())
            DbTest::SetUpTestSuite();
        else
            LettoreDbTest::SetUpTestSuite();
    }

protected:
    void SetUp() override
    {
        main_prg::DirPrg = cartella.path() + "/";
        main_prg::TokenApi = "tok-7";
        if (Figlio()) {
            ProgramDbTest::SetUp();
            return;
        }
        LettoreDbTest::SetUp();
        for (const char *t :
             {"letture", "letture_attivita", "attivita", "punti_presa", "punti_erogazione", "tmp_export_prese_dulm"})
            exec(siteDb(), QString("delete from ") + t);
    }
    void TearDown() override
    {
        funzioni_speciali::ConsoleAperta = {};
        main_prg::DirPrg.clear();
        main_prg::TokenApi.clear();
        main_prg::ftp_host.clear();
        main_prg::Azienda.clear();
        main_prg::Sede_id.clear();
        main_prg::AppaltoCorrente.clear();
        main_prg::LavorazioneCorrente.clear();
        main_prg::IdLavorazioneCorrente.clear();
        Fuzioni::TabellaAppalti[7] = {};
        LettoreDbTest::TearDown();
    }
    // The statements of a case's file, one per ";" at a line's end.
    void semina(const QString &file)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        for (const QString &s : QString::fromUtf8(f.readAll()).split(QRegularExpression(";\\s*\\n")))
            if (!s.trimmed().isEmpty())
                exec(siteDb(), s);
    }
    // A file as the export wrote it, decoded from the code page; `crlf` false when a line ends otherwise.
    static QStringList righe(const QString &percorso, bool *crlf = nullptr)
    {
        QFile f(percorso);
        if (!f.open(QIODevice::ReadOnly))
            return {"(manca " + percorso + ")"};
        const QByteArray b = f.readAll();
        if (crlf)
            *crlf = b.endsWith("\r\n") && b.count("\n") == b.count("\r\n");
        QStringList r = importazione::DaAnsi(b).split("\r\n");
        if (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }
    // The requests the server had: "path?query auth".
    static QStringList richieste(const LocalServer &web)
    {
        platform::HttpClient c;
        QStringList out;
        for (const QJsonValue &v : QJsonDocument::fromJson(c.get(web.url("/requests")).body).array()) {
            const QString q = v["query"].toString();
            out << v["path"].toString() + (q.isEmpty() ? "" : "?" + q) + " " + v["auth"].toString();
        }
        return out;
    }
    void contratto(const QString &ente)
    {
        Fuzioni::TabellaAppalti[7].ente_nome = ente;
        main_prg::AppaltoCorrente = "7";
    }
    // Another workstation: this test program run as a child on the same databases, started with
    // `variabile`=`valore` and its test `filtro`, held until `Via` lets it go; the output it printed.
    QByteArray AvviaFiglio(QProcess &figlio, const char *variabile, const QString &valore, const QString &filtro)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(variabile, valore);
        env.insert("ZUX_TEST_DATABASES", dbs()->main + " " + dbs()->site);
        figlio.setProcessEnvironment(env);
        figlio.setProgram(QCoreApplication::applicationFilePath());
        figlio.setArguments({"--gtest_filter=" + filtro});
        figlio.start();
        QByteArray uscita;
        while (!uscita.contains("PRONTO") && figlio.waitForReadyRead(120000))
            uscita += figlio.readAllStandardOutput();
        return uscita;
    }
    static void Via(QProcess &figlio)
    {
        figlio.write("via\n");
        figlio.waitForBytesWritten();
    }
    // The number the child printed after `etichetta`, -1 when it printed none.
    static int NumeroDelFiglio(const QByteArray &uscita, const QByteArray &etichetta)
    {
        const qsizetype i = uscita.indexOf(etichetta + " ");
        if (i < 0)
            return -1;
        const qsizetype da = i + etichetta.size() + 1;
        return uscita.mid(da, uscita.indexOf('\n', da) - da).trimmed().toInt();
    }
    QTemporaryDir cartella;
};

} // namespace zt
