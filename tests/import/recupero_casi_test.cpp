// Every folder under tests/import/recupero/ is one run of the recovery-key importer on a client file:
// the key typed, the file picked, the questions answered, and then every message the run showed and
// the rows it left must be the expected ones.
//
// A case folder holds:
//   caso.txt       key=value: chiave (as typed), lavorazione and lavorazione_id (the open work order,
//                  default 12), appalto, azienda, utente (the logged-in user's id), enti ("3:BRUK;27:X",
//                  the in-memory client table), appalti ("40:TESK_2019:G", the contract table: client
//                  and supply), cartella_stati (a folder of the case, the state archives' setting),
//                  risposte (in order: "file:<name>" picks a file of the folder, "si", "no",
//                  "annulla");
//   messaggi.txt   every message shown, in order, one per line: [type]|title|text, "\r\n" for a line
//                  break, "\s" for a blank at the end, <caso> for the case's folder (an empty
//                  file: none);
//   controlli.txt  "? query" lines on the branch database ("?0 query" on the main one), each followed
//                  by its expected rows, values joined by "|", NULL as <null>;
//   prima.sql      run on the branch database first (optional), prima0.sql on the main one, and the
//                  client files. A workbook is made from its "<name>.xls.csv" beside it by LibreOffice:
//                  python3 tests/import/file_ente/make_fogli.py tests/import/recupero tests/import/recupero_fogli

#include "import/FixtureRecupero.h"

#include "import/recovery/Recupero_Importatore.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/CasiGolden.h"

#include <QDir>
#include <QFile>

namespace {

QString conAcapo(QString t)
{
    return t.replace("\\r\\n", "\r\n").replace("\\n", "\n").replace("\\s", " ");
}

} // namespace

class CasiRecupero : public zt::RecuperoDbTest {
protected:
    void esegui(const zt::CasoGolden &c)
    {
        RecuperoDbTest::svuota();
        for (const auto &[file, db] : {std::pair{"prima.sql", dbs()->site}, std::pair{"prima0.sql", dbs()->main}})
            if (QFile::exists(c.percorso(file))) {
                QString errore;
                ASSERT_TRUE(zt::runSqlFile(db, c.percorso(file), &errore)) << errore.toStdString();
            }
        for (auto &e : Fuzioni::TabellaEnti)
            e = Fuzioni::RecordEnte{};
        for (const QString &voce : c.valore("enti").split(';', Qt::SkipEmptyParts))
            ente(voce.section(':', 0, 0).toInt(), voce.section(':', 1));
        for (auto &a : Fuzioni::TabellaAppalti)
            a = Fuzioni::RecordAppalto{};
        for (const QString &voce : c.valore("appalti").split(';', Qt::SkipEmptyParts)) {
            Fuzioni::RecordAppalto &a = Fuzioni::TabellaAppalti[size_t(voce.section(':', 0, 0).toInt())];
            a.ente_nome = voce.section(':', 1, 1);
            a.fornitura_id = voce.section(':', 2, 2);
        }
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PERCORSI", "cartella_stati_dulm",
                                    c.valori.contains("cartella_stati") ? c.percorso(c.valore("cartella_stati"))
                                                                        : QString());
        main_prg::Azienda = c.valore("azienda", "DIMOSTRAZIONE");
        main_prg::IdUtilizzatore = c.numero("utente");

        port.clear();
        port.answerInput(c.valore("chiave"));
        for (const QString &r : c.valore("risposte").split(',', Qt::SkipEmptyParts)) {
            if (r.startsWith("file:"))
                port.answerFile(c.percorso(r.mid(5)));
            else if (r == "si")
                port.answerYes();
            else if (r == "no")
                port.answerNo();
            else if (r == "annulla")
                port.cancel();
            else
                ADD_FAILURE() << "risposta sconosciuta: " << r.toStdString();
        }
        recupero::Contesto ctx = contesto({}, c.valore("lavorazione", "12"), c.valore("lavorazione_id", "12"));
        ctx.appalto = c.valore("appalto");
        ctx.cartella = c.cartella;
        recupero::Importatore(ctx);
        EXPECT_EQ(port.pendingAnswers(), 0) << port.dump().toStdString();

        bool trovato = false;
        QStringList attesi;
        for (const QString &r : zt::RigheDi(c.percorso("messaggi.txt"), &trovato))
            attesi << conAcapo(r);
        EXPECT_TRUE(trovato) << "messaggi.txt";
        QStringList visti;
        for (const ui::Request &m : port.messages())
            visti << QString("[" + m.type + "]|" + m.title + "|" + m.text).replace(c.cartella, "<caso>");
        EXPECT_EQ(visti, attesi);

        const QStringList controlli = zt::RigheDi(c.percorso("controlli.txt"), &trovato);
        EXPECT_TRUE(trovato) << "controlli.txt";
        for (int i = 0; i < controlli.size(); ++i) {
            const bool principale = controlli[i].startsWith("?0 ");
            if (!principale && !controlli[i].startsWith("? "))
                continue;
            QStringList attese;
            int j = i + 1;
            for (; j < controlli.size() && !controlli[j].startsWith("?"); ++j)
                attese << conAcapo(controlli[j]);
            EXPECT_EQ(righe(principale ? mainDb() : siteDb(), controlli[i].mid(principale ? 3 : 2)), attese)
                << controlli[i].toStdString();
            i = j - 1;
        }
    }
};

TEST_F(CasiRecupero, EveryCaseFolderLeavesItsMessagesAndRows)
{
    const QString radice = zt::testDataPath("import/recupero");
    const QStringList cartelle = zt::CartelleCasi(radice);
    ASSERT_FALSE(cartelle.isEmpty());
    for (const QString &nome : cartelle) {
        zt::CasoGolden caso;
        ASSERT_TRUE(zt::LeggiCaso(radice + "/" + nome, "caso.txt", caso)) << nome.toStdString();
        SCOPED_TRACE(caso.nome.toStdString());
        esegui(caso);
    }
}
