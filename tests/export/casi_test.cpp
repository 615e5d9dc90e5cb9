// Every folder under tests/export/casi/ is one shipment compared byte for byte with the result
// file the client receives. A case folder holds:
//   caso.txt      key=value: the contract (ente_nome, file_tipo_out, separatore_out,
//                 lunghezza_record_out, righe_intestazione_out, fornitura_tipo, fornitura_id), the
//                 installation (azienda), the imported file (file, numero_invio, intestazione with
//                 "[[[ZUX4]]]" between lines) and the expected result file's name (uscita);
//   tracciato.txt the layout: ordine|campo|alias|colonna|lunghezza|inout|len_out|riempimento|default;
//   letture.txt   a header of `letture` columns, then one reading per line ("|" between values,
//                 \s a blank, \t a tab, \N alone a Null);
//   atteso.out    the result file expected, byte for byte (a missing one fails the case); for a
//                 client that receives its delimited text as a workbook (foglio_separatore=,), the
//                 text the workbook's rows were made from, split at that separator;
//   uscita2 and atteso2.out, for clients whose result is two files: the second one;
//   file_vuoti    names ("," between) of further result files that must be there and empty;
//   regola_ferma  a client rule not built here that leaves the record as it is (the case is about
//                 the run around it);
//   dal_server    how many of the records the server builds (the others are the program's).
// Every case runs twice, once with every record built by the program: both give the file expected.

#include "export/FixtureEsportazione.h"
#include "export/Smistamento.h"
#include "export/grids/Griglia_Xls.h"
#include "export/run/Spedizione_InCorso.h"
#include "shared/files/TestoAnsi.h"
#include "startup/MySql_Prova.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <memory>
#include <optional>

namespace {

// Rows as lists of cells without their trailing empty cells (a workbook pads its rows).
QList<QStringList> senzaCodaVuota(QList<QStringList> righe)
{
    for (QStringList &r : righe)
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
    return righe;
}

QList<QStringList> righeFoglio(const QString &percorso)
{
    esportazione::GrigliaXls g;
    QString errore;
    EXPECT_TRUE(g.Carica(percorso, &errore)) << errore.toStdString();
    QList<QStringList> righe;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList celle;
        for (int c = 0; c < g.Cols(); ++c)
            celle << g.TextMatrix(r, c);
        righe << celle;
    }
    return senzaCodaVuota(righe);
}

QList<QStringList> righeTesto(const QByteArray &testo, QChar separatore)
{
    QList<QStringList> righe;
    QStringList linee = importazione::DaAnsi(testo).split(QStringLiteral("\r\n"));
    if (!linee.isEmpty() && linee.last().isEmpty())
        linee.removeLast();
    for (const QString &l : std::as_const(linee))
        righe << l.split(separatore);
    return senzaCodaVuota(righe);
}

class CasiEsportazione : public zt::EsportazioneDbTest {
protected:
    void provaCaso(const QString &cartella, bool dalProgramma);
    // The case of `dir` in the databases and the installation, its rule kept still (when it asks)
    // until the returned guard goes.
    std::shared_ptr<void> avviaCaso(const QString &dir, zt::CasoEsportazione &c);
};

std::shared_ptr<void> CasiEsportazione::avviaCaso(const QString &dir, zt::CasoEsportazione &c)
{
    SetUp();
    QString errore;
    EXPECT_TRUE(zt::LeggiCaso(dir, c, errore)) << errore.toStdString();
    contratto(12, c.valore("ente_nome"));
    zt::ContrattoDelCaso(c, 12);
    main_prg::Azienda = c.valore("azienda", "PROVA");
    errore = zt::SalvaCaso(mainDb(), siteDb(), c, 12);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    // The rule stays still for this case only; the cases after it run it again.
    return zt::FermaRegolaDelCaso(c);
}

TEST_F(CasiEsportazione, OgniCartellaDaIlFileAtteso)
{
    const QString radice = zt::testDataPath("export/casi");
    QStringList cartelle = QDir(radice).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(cartelle.isEmpty());
    for (const QString &nomeCaso : cartelle)
        for (const bool dalProgramma : {true, false}) {
            SCOPED_TRACE(nomeCaso.toStdString() + (dalProgramma ? " (record del programma)" : " (record del server)"));
            provaCaso(radice + "/" + nomeCaso + "/", dalProgramma);
        }
}

void CasiEsportazione::provaCaso(const QString &dir, bool dalProgramma)
{
    {
        const QString nomeCaso = QFileInfo(dir.chopped(1)).fileName();
        zt::CasoEsportazione c;
        const auto riprendi = avviaCaso(dir, c);
        const QHash<QString, QString> &caso = c.valori;
        const int invio = caso.value("numero_invio", "0").toInt();
        port.answerYes();
        esportazione::ParametriRun p = parametri();
        p.azienda = main_prg::Azienda;
        p.recordDalProgramma = dalProgramma;
        const esportazione::EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, caso.value("file"), invio)}, p, {});
        ASSERT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(e.recordDalServer, dalProgramma ? 0 : caso.value("dal_server", "0").toLongLong());
        const QString uscita = main_prg::DirOUT + caso.value("ente_nome") + "/ACQUA/" + caso.value("uscita");
        ASSERT_TRUE(QFile::exists(uscita)) << uscita.toStdString();
        QFile atteso(dir + "atteso.out");
        ASSERT_TRUE(atteso.open(QIODevice::ReadOnly)) << "manca il file atteso di " << nomeCaso.toStdString();
        const QByteArray scritto = leggi(uscita), riferimento = atteso.readAll();
        if (const QString sep = caso.value("foglio_separatore"); !sep.isEmpty())
            EXPECT_EQ(righeFoglio(uscita), righeTesto(riferimento, sep.at(0)));
        else
            EXPECT_EQ(scritto, riferimento) << "scritto:\n" << scritto.toStdString();
        for (const QString &v : caso.value("file_vuoti").split(',', Qt::SkipEmptyParts)) {
            const QString percorso = main_prg::DirOUT + caso.value("ente_nome") + "/ACQUA/" + v;
            EXPECT_TRUE(QFile::exists(percorso)) << percorso.toStdString();
            EXPECT_EQ(leggi(percorso), QByteArray());
        }
        if (const QString u2 = caso.value("uscita2"); !u2.isEmpty()) {
            QFile atteso2(dir + "atteso2.out");
            ASSERT_TRUE(atteso2.open(QIODevice::ReadOnly)) << nomeCaso.toStdString();
            const QByteArray scritto2 = leggi(main_prg::DirOUT + caso.value("ente_nome") + "/ACQUA/" + u2);
            EXPECT_EQ(scritto2, atteso2.readAll()) << "scritto:\n" << scritto2.toStdString();
        }
        // Every reading written is shipped with the file's next number.
        EXPECT_EQ(righeQuery("select distinct concat(stato, numero_invio) from letture where stato<>'NUL'"),
                  QStringList{"SPE" + QString::number(invio + 1)});
        port.clear();
    }
}

// A shipment whose commit fails once its files stand under their delivered names: every file it made
// for the client is withdrawn under a name that cannot be taken for it (the parts of a split, the
// counted names, the empty ones, the side reports), the closing names each, and the readings stay to
// be shipped.
TEST_F(CasiEsportazione, UnaSpedizioneNonConfermataRitiraOgniSuoFile)
{
    for (const char *nomeCaso : {"08_divisione_hst", "10_tre_file", "07_servizi_contatori"}) {
        SCOPED_TRACE(nomeCaso);
        zt::CasoEsportazione c;
        const auto riprendi = avviaCaso(zt::testDataPath("export/casi") + "/" + nomeCaso + "/", c);
        MySql::prova::Osservatore o;
        esportazione::PassoSpedizione = [&o](const char *passo) {
            if (QByteArray(passo) == "pubblicato")
                o.FallisciLa(1);
        };
        const auto via = qScopeGuard([] { esportazione::PassoSpedizione = {}; });
        port.answerYes();
        esportazione::ParametriRun p = parametri();
        p.azienda = main_prg::Azienda;
        const esportazione::EsitoRun e =
            esportazione::ESPORTA_LETTURE({riga(12, c.valore("file"), c.valore("numero_invio", "0").toInt())}, p, {});
        EXPECT_GT(o.Rifiutata().numero, 0); // the savepoint's release, before the commit
        EXPECT_EQ(int(e.stato), int(esportazione::EsitoRun::Stato::Interrotto)) << port.dump().toStdString();
        const QString cliente = main_prg::DirOUT + c.valore("ente_nome") + "/ACQUA/";
        QStringList attesi;
        for (const QString &f : (QStringList{c.valore("uscita"), c.valore("uscita2")} +
                                 c.valore("file_vuoti").split(',', Qt::SkipEmptyParts)))
            if (!f.isEmpty())
                attesi << "ERRORE_IN_SPEDIZIONE_" + f;
        const QStringList lasciati = QDir(cliente).entryList(QDir::Files, QDir::Name);
        for (const QString &f : attesi)
            EXPECT_TRUE(lasciati.contains(f)) << f.toStdString() << "\n" << lasciati.join('\n').toStdString();
        for (const QString &f : lasciati) {
            EXPECT_TRUE(f.startsWith(u"ERRORE_IN_SPEDIZIONE_")) << f.toStdString();
            EXPECT_TRUE(port.saw("#", f)) << f.toStdString() << "\n" << port.dump().toStdString();
        }
        EXPECT_EQ(righeQuery("select distinct stato from letture where stato<>'NUL'"), QStringList{"LET"});
        port.clear();
    }
}

} // namespace
