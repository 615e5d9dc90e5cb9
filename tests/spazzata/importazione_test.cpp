// The sweep of the import: a client file of the import folder into a new work order, as the import
// window starts it, for clients with finishing rules and steps after the copy (NORB2017 fixed width,
// DULM_WALKBY with its walk-by route, JEB with the back end's survey page, JUX_MOROSITA split into
// its classes' work orders) and one whose file brings new supply-point codes (PUMI).
// fette: 4

#include "import/FixtureImportazione.h"
#include "import/Importazione_Elenchi.h"
#include "import/run/Importa_Lavorazione.h"
#include "shared/files/TestoAnsi.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LocalServer.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"
#include "support/TracciatiProva.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;

// One client file imported into a new work order.
struct FileDaImportare {
    QString nome;    // the run's name
    QString cliente; // the contract's client
    QString azienda; // the installation
    qint16 enteId = 91;
    // Decides the supply type, file type, file pattern and separator of the contract in
    // impostaPostazione; when false, the record length is worked out as well.
    bool delimitato = true;
    // For a fixed-width file a field's column is its first character, counted from 1, with its
    // length after it; for a delimited file the column is the cell's number and the length is 0.
    QVector<zt::CampoProva> tracciato;
    QString file;                                    // the client file's name
    QStringList righe;                               // its records
    QString azioni;                                  // the client's actions after the import (ente.azioni)
    QStringList main, sede;                          // other rows of the start
    QList<std::pair<QString, QString>> impostazioni; // the installation's settings (PARAMETRI)
};

// prepara writes what lies in the databases and on disk; riprendi rebuilds what the program holds
// in memory, the request and the view; esegui then imports, and finestra and controllaPulito read
// what it left in vista_ and esito_.
class Importazione : public zt::spazzata::Corsa {
public:
    explicit Importazione(FileDaImportare f) : f_(std::move(f)) {}

    QString nome() const override { return f_.nome; }

    void prepara(Ambiente &a) override
    {
        // "replace" lets the row take the place of one already there with the same id. The two
        // texts go in by a single arg call, so a percent sign in one of them is not taken for a
        // placeholder.
        a.exec(a.main(), QString("replace into ente (ente_id, ente_nome, azioni) values (%1, '%2', '%3')")
                             .arg(f_.enteId)
                             .arg(f_.cliente, f_.azioni));
        // Contract 30 is the same number used for the record layout, the import folder and
        // TabellaAppalti; all of them must agree for the file to be found and read.
        a.exec(a.main(), QString("replace into appalto (appalto_id, appalto_ente_id, appalto_fornitura, appalto_tipo) "
                                 "values (30, %1, 'A', 'A')")
                             .arg(f_.enteId));
        const QString errore = zt::SalvaTracciatoIn(a.main().db(), a.sede().db(), 30, f_.tracciato);
        ASSERT_TRUE(errore.isEmpty()) << errore.toStdString();
        for (const QString &s : std::as_const(f_.main))
            a.exec(a.main(), s);
        for (const QString &s : std::as_const(f_.sede))
            a.exec(a.sede(), s);
        QDir().mkpath(a.cartella() + "/backend");
        server_ = std::make_unique<zt::LocalServer>(zt::testDataPath("support/backend_stub.py"),
                                                    QStringList{a.cartella() + "/backend"});
        ASSERT_TRUE(server_->ok()) << server_->error().toStdString();
        // Has to come after the server is up, because it stores the server's address, and before
        // the import folder is asked for, because it sets DirIN and the contract.
        impostaPostazione(a);
        const QString cartella = importazione::CartellaAppalto(30);
        QDir().mkpath(cartella);
        // Each record ends with CR LF, the last one included, and the text is turned into ANSI
        // bytes before it is written, as a client file would carry it.
        ASSERT_TRUE(zt::writeFile(cartella + "/" + f_.file, importazione::AdAnsi(f_.righe.join("\r\n") + "\r\n")));
    }

    void riprendi(Ambiente &a) override
    {
        // Repeated here although prepara did it, since an import may leave the globals and
        // settings changed.
        impostaPostazione(a);
        // Reads the clients again from the database, where prepara has put this run's client.
        Fuzioni::CaricaEnti();
        // The locality and place tables as the start-up leaves them, whatever the last run's reload did.
        (void)Fuzioni::CaricaLocalita();
        (void)Fuzioni::CaricaLocazioni();
        // The files are appended below, so the old request must be emptied first: otherwise a
        // second pass would hold two files where controllaPulito expects one.
        richiesta_ = {};
        richiesta_.nuovaLavorazione = "Giro di marzo";
        richiesta_.dataIn = "15/03/2024";
        const QList<importazione::FileDaImportare> elenco = importazione::ElencoFileImportazione();
        // Takes all the files the program itself lists for import, numbering them from 1, so the
        // single client file becomes row 1.
        for (int i = 0; i < elenco.size(); ++i)
            richiesta_.file << importazione::FileScelto{i + 1, elenco[i]};
        // A fresh view, so that outcomes and totals recorded by an earlier pass do not show in
        // this one.
        vista_ = std::make_unique<zt::VistaRegistrata>();
    }

    void esegui(Ambiente &a) override
    {
        // Queued before the call, as the import asks its question while it runs.
        a.porta.answerYes();
        esito_ = importazione::ImportaLetture(richiesta_, *vista_);
    }

    // The import goes on past a step after the copy that failed, and its closing names it.
    bool chiusuraConErrori() const override { return true; }
    // Nothing in the run's folder counts as delivered to the client.
    bool consegna(const QString &) const override { return false; }

    QStringList finestra() override
    {
        QStringList s;
        // One line for each row that has an outcome. A row without a recorded total still gets its
        // line, as value() returns a default and adds no entry.
        for (auto i = vista_->esiti.cbegin(); i != vista_->esiti.cend(); ++i)
            s << QString("riga %1 esito %2 record %3").arg(i.key()).arg(i.value()).arg(vista_->totali.value(i.key()));
        return s;
    }

    void controllaPulito(Ambiente &a) override
    {
        // Shows that the folder, pattern and file name fitted together; with no file in the
        // request the checks below would tell little about the import.
        EXPECT_EQ(richiesta_.file.size(), 1);
        EXPECT_TRUE(esito_.conclusa) << a.porta.dump().toStdString();
        EXPECT_GT(esito_.letture, 0) << a.porta.dump().toStdString();
        EXPECT_TRUE(a.porta.saw("", "Importazione conclusa con successo")) << a.porta.dump().toStdString();
    }

private:
    // Called by both prepara and riprendi, so it has to give the same result each time; it needs
    // server_ to be running.
    void impostaPostazione(Ambiente &a)
    {
        main_prg::DirIN = a.cartella() + "/IN";
        // Creates IN as well, being its parent folder.
        QDir().mkpath(main_prg::DirIN + "/QUERIES");
        main_prg::Sede_id = "1";
        main_prg::id_macchina = "7";
        main_prg::Azienda = f_.azienda;
        main_prg::ObbligoCensimentiInImporta = false;
        main_prg::ftp_dir = server_->url("/");
        // The common settings are stored first, so a run's own settings in the next loop can
        // replace them.
        for (const auto &[chiave, valore] : {std::pair{"modalita_trasferimento_import", QString("diretta")},
                                             std::pair{"walkby_host", server_->url("")}})
            main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, valore);
        for (const auto &[chiave, valore] : std::as_const(f_.impostazioni))
            main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", chiave, valore);
        // The whole table is emptied, so that contract 30 is the only one filled, whatever an
        // earlier run loaded.
        for (auto &c : Fuzioni::TabellaAppalti)
            c = Fuzioni::RecordAppalto{};
        Fuzioni::RecordAppalto &c = Fuzioni::TabellaAppalti[30];
        c.appalto_id = 30;
        c.ente_id = f_.enteId;
        c.ente_nome = f_.cliente;
        c.fornitura_id = "A";
        c.fornitura_tipo = f_.delimitato ? "G" : "A";
        c.fornitura_descrizione = f_.delimitato ? "GAS" : "ACQUA MASSIVE";
        c.file_tipo = f_.delimitato ? 2 : 1;
        c.appalto_pattern = f_.delimitato ? "*.CSV" : "*.TXT";
        c.appalto_separatore = f_.delimitato ? ";" : "";
        if (!f_.delimitato) {
            // The record is as long as its farthest field end. In the NORB2017 layout the last
            // meter field gives 39 - 1 + 10 = 48 and the whole-record field 1 - 1 + 48 = 48, so
            // the length is 48.
            int lunghezza = 0;
            for (const zt::CampoProva &p : std::as_const(f_.tracciato))
                lunghezza = qMax(lunghezza, p.colonna - 1 + p.lunghezza);
            c.appalto_lunghezza_record = qint16(lunghezza);
        }
    }

    FileDaImportare f_;
    std::unique_ptr<zt::LocalServer> server_;
    importazione::RichiestaImportazione richiesta_;
    std::unique_ptr<zt::VistaRegistrata> vista_;
    importazione::EsitoImportazione esito_;
};

// Widths 10, 20, 8 and 10 make 48 characters, with fields starting at columns 1, 11, 31 and 39 as
// the layout says. "120" becomes "00000120" and an empty reading eight zeros. Longer values are
// not cut, so they would shift the fields after them.
QString fisso(const QString &matricola, const QString &utente, const QString &precedente, const QString &padre)
{
    return matricola.leftJustified(10) + utente.leftJustified(20) + precedente.rightJustified(8, '0') +
           padre.leftJustified(10);
}

// A record of an arrears activity: its class code, its key and its detail columns among 41 fields.
QString morosita(const QString &utente, const QString &codice, const QString &base)
{
    // Indexes count from 0 while the layout's columns count from 1: f[2] is column 3,
    // base_di_computo. Fields not set below hold "x", so no cell is empty by accident.
    QStringList f(41, "x");
    f[0] = utente;
    f[1] = "M" + utente;
    f[2] = base;
    f[3] = "P" + base;
    // f[13] holds the code that the split setting lists under "codici".
    f[13] = codice;
    f[36] = " C36 ";
    f[40] = "C40";
    return f.join(';');
}

std::vector<FileDaImportare> Importazioni()
{
    // Shared by the two clients whose files have the same three cells; the fourth field keeps the
    // record whole in extra.
    const QVector<zt::CampoProva> delimitato = {{1, "utente", "", 1, 0},
                                                {2, "matricola", "", 2, 0},
                                                {3, "indirizzo", "", 3, 0},
                                                {4, "extra", "tutto_il_record", 1, 0}};
    std::vector<FileDaImportare> f;
    // The action's name carries 900 and 901, and the parent meters cover both sides: M002 has
    // 9001234 and M004 9011111, while M003 has 9021234 and M001 none. The action text keeps its
    // stray blanks and empty items between commas.
    f.push_back({"importazione_norb2017_fissa",
                 "NORB2017",
                 "BASE_PROVA",
                 95,
                 false,
                 {{1, "matricola", "", 1, 10},
                  {2, "utente", "", 11, 20},
                  {3, "lettura_precedente_ente", "", 31, 8},
                  {4, "matricola_contatore_padre", "", 39, 10},
                  {5, "extra", "tutto", 1, 48}},
                 "P100A001.TXT",
                 {fisso("M001", "ROSSI MARIO", "120", ""), fisso("M002", "VERDI ANNA", "", "9001234"),
                  fisso("M003", "BIANCHI", "7", "9021234"), fisso("M004", "NERI", "55", "9011111")},
                 " cancella_pdp_900_901_norb_in_import , ,",
                 {},
                 {},
                 {}});
    // The meter register holds the same three serials as the file, each with a radio serial, so
    // every imported reading has its match there.
    f.push_back({"importazione_dulm_walkby",
                 "DULM_WALKBY",
                 "BASE_PROVA",
                 96,
                 true,
                 delimitato,
                 "W1.CSV",
                 {"ROSSI;W-001;VIA ROMA 1", "NERI;W-002;VIA PO 2", "BRUNI;W-003;VIA PO 4"},
                 "SENSUN_CREA_ROTTA",
                 {},
                 {"insert into anagrafica_contatori (marca, matricola, matricola_radio) values ('SENSUS', 'W-001', "
                  "'R1'), ('SENSUS', 'W-002', 'R2'), ('SENSUS', 'W-003', 'R3')"},
                 {}});
    f.push_back({"importazione_jeb",
                 "JEB",
                 "BASE_PROVA",
                 97,
                 true,
                 delimitato,
                 "J1.CSV",
                 {"ROSSI;E-001;VIA ROMA 1", "NERI;E-002;VIA PO 2"},
                 {},
                 {},
                 {},
                 {}});
    // Code 40 belongs to work order 100 and code 10 to 200, while "ZZ" is in neither list. Both
    // target work orders already hold a reading, with sequence 7 and 3, so the split meets work
    // orders that are not empty.
    f.push_back(
        {"importazione_jux_morosita",
         "JUX_MOROSITA",
         "VUX_GOOGLE",
         98,
         true,
         {{1, "utente", "", 1, 0},
          {2, "matricola", "", 2, 0},
          {3, "base_di_computo", "", 3, 0},
          {4, "profilo_di_prelievo", "", 4, 0},
          {5, "extra", "tutto_il_record", 1, 0}},
         "M1.CSV",
         {morosita("U1", "40", "B1"), morosita("U2", "10", "B2"), morosita("U3", "ZZ", "B3")},
         {},
         {},
         {"insert into letture (progressivo, sequenza, stato, lavorazione_id) values (100, 7, 'LET', 1000), "
          "(200, 3, 'LET', 2000)"},
         {{"split_jux_morosita",
           R"([{"codici": ["40"], "progressivo": 100, "lavorazione_id": 1000, "indice_file": 10, "appalto_id": 24,
                        "codice_ente": 12},
                       {"codici": ["10"], "progressivo": 200, "lavorazione_id": 2000, "indice_file": 20, "appalto_id": 25,
                        "codice_ente": 13, "periodicita": "Y"}])"}}});
    // P-0001 is already among the new supply points, while P-9001 and P-9002 are not, so one file
    // brings both known and unknown codes.
    f.push_back({"importazione_pumi_nuovi_pdr",
                 "PUMI",
                 "BASE_PROVA",
                 99,
                 true,
                 {{1, "utente", "", 1, 0},
                  {2, "pdr", "", 2, 0},
                  {3, "matricola", "", 3, 0},
                  {4, "extra", "tutto_il_record", 1, 0}},
                 "PUMI1.CSV",
                 {"ROSSI;P-9001;MT1", "NERI;P-9002;MT2", "BRUNI;P-0001;MT3"},
                 {},
                 {},
                 {"insert into nuovi_pdr (pod) values ('P-0001')"},
                 {}});
    return f;
}

TEST(SpazzataImportazione, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    // The list lives until the loop ends, so each entry can be moved into its run instead of
    // copied.
    for (FileDaImportare &f : Importazioni())
        corse.push_back(std::make_unique<Importazione>(std::move(f)));
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
