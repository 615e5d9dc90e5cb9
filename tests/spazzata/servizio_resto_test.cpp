// The sweep of the service console's commands that the other sweeps leave: the flags and the limits
// of a work order computed again, the reply cards marked, the extra of a work order copied over
// another's, the radio keys and the record's tail read from files, the statements recovered from the
// devices' logs in both their forms, the GOSK readings dump loaded, the photos and the GOSK photo
// folders renamed, the photo names of a client's shipped readings listed, the daily mean consumptions
// made again from the history, the users' order and the pages taken from the old generation's files.
// fette: 2

#include "BottoneServizio.h"
#include "platform/gui/FlexGrid.h"
#include "shared/gui/Fuzioni_ListeMain.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/Spazzata.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"
#include "tools/migration/Dump_Gosk.h"
#include "tools/migration/Mdb_Lettore.h"
#include "tools/service/frm_FunzioniDiServizio.h"

#include <QComboBox>
#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::BottoneServizio;

// Saves one value in the "SERVIZIO" section of the workstation settings, from which the console's
// commands take their folders, files and work orders. The key is free text, so one that differs
// from the command's own by a letter raises no error here: the value simply goes unread.
void imposta(const char *chiave, const QString &valore)
{
    main_prg::SalvaImpostazione(main_prg::AppWorkstation, "SERVIZIO", chiave, valore);
}

// Leaves the window's work order box with a single entry, already chosen. The box is found by its
// object name and used without a null check, so renaming "cRecLav" in the form crashes the runs
// that call this. The entry has the number padded to six digits before the dash, as in
// "000005-GIRO".
void scegliLavorazione(frm_FunzioniDiServizio &w, const QString &voce)
{
    auto *lavorazioni = w.findChild<QComboBox *>("cRecLav");
    lavorazioni->clear();
    lavorazioni->addItem(voce);
    lavorazioni->setCurrentIndex(0);
}

void scrivi(const QString &percorso, const QByteArray &testo)
{
    // The parent folders are made first, since opening a file for writing does not create them.
    // This is how the runs below get folders such as "inp" or "gosk/lav_000126" without making
    // them on their own.
    QDir().mkpath(QFileInfo(percorso).path());
    // A failed ASSERT returns from this function only: the test is marked as failed, but the setup
    // that called it goes on to its next line.
    ASSERT_TRUE(zt::writeFile(percorso, testo));
}

// Readings of work order 5 whose limits and flags the two repairs compute again.
void lettureConLimiti(Ambiente &a)
{
    // Reading 1 lies below its previous one (90 against 100) and starts with limits of its own;
    // reading 2 lies above (150 against 100) and has none. The row of work order 6 is the control:
    // with its flag 'X' it must come out of both repairs unchanged.
    a.exec(a.sede(), "insert into letture (progressivo, sequenza, lettura, lettura_precedente_ente, letmin, letmax, "
                     "flag) values (5, 1, '90', '100', '95', '99999999', ''), (5, 2, '150', '100', '', '', ''), "
                     "(6, 1, '10', '100', '', '', 'X')");
}

std::unique_ptr<zt::spazzata::Corsa> ricalcolaFlag()
{
    // The chosen work order comes from the window's box alone. The setup is the shared one, passed
    // by name, so a change to its rows changes the expected strings of this run and of the next.
    return std::make_unique<BottoneServizio>(
        "servizio_ricalcola_flag", "btRicalcolaFlag", lettureConLimiti,
        [](Ambiente &, frm_FunzioniDiServizio &w) { scegliLavorazione(w, "000005-GIRO"); },
        [](Ambiente &a) {
            // The dump of the messages shown is streamed so that a failure tells what the command
            // said in place of the expected word.
            EXPECT_TRUE(a.porta.saw("", "Ok")) << a.porta.dump().toStdString();
            // Consumption is the reading less the previous one: 90 - 100 = -10 with flag I, 150 -
            // 100 = 50 with flag L. In the last row the closing colon stands for an empty
            // consumption: concat_ws skips NULL, so a NULL there would give "6:X" and fail the
            // comparison.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws(':', progressivo, flag, consumo) order by "
                                         "id) from letture"),
                      "5:I:-10,5:L:50,6:X:");
        });
}

std::unique_ptr<zt::spazzata::Corsa> minMaxPeriodo()
{
    return std::make_unique<BottoneServizio>(
        "servizio_min_max_periodo", "btMinMaxPeriodo", lettureConLimiti,
        [](Ambiente &a, frm_FunzioniDiServizio &w) {
            scegliLavorazione(w, "000005-GIRO");
            // The command asks for a text and then for a confirmation, and both answers are
            // supplied here ahead of the check.
            a.porta.answerInput("M").answerYes();
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "OK")) << a.porta.dump().toStdString();
            // Both readings of work order 5 end with the same limits because both have 100 as
            // previous reading: 100 below and 2100 above. The 95 and 99999999 that reading 1
            // started with are overwritten, not kept. Against the new limits 90 falls short and
            // gets I, while 150 is within them and gets L.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws(':', progressivo, letmin, letmax, flag) "
                                         "order by id) from letture"),
                      "5:100:2100:I,5:100:2100:L,6:::X");
        });
}

std::unique_ptr<zt::spazzata::Corsa> contrassegnaCartoline()
{
    return std::make_unique<BottoneServizio>(
        "servizio_contrassegna_cartoline", "bt_ContrassegnaCartoline",
        [](Ambiente &a) {
            // The four settings are the command's filter: the work orders as a comma-separated
            // list, the client, the code to look for in the reading and the value to write as its
            // mark.
            imposta("LavorazioniCartoline", "5,6");
            imposta("EnteCartoline", "4");
            imposta("SegnalazioneCartoline", "ZZ");
            imposta("ContrassegnoCartoline", "1");
            // Each row tests one condition. The first is marked for its acc 'N'. The second and
            // third both have acc 'S' and differ in acc_nuova: 'P' gets the second marked, the
            // empty value leaves the third out. The fourth belongs to client 5 and the fifth to
            // work order 7, which is not in the list "5,6".
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, segn1, acc, acc_nuova, codice_ente, "
                             "flag_controllata) values (5, 1, 'ZZ', 'N', '', 4, 0), (5, 2, 'ZZ', 'S', 'P', 4, 0), "
                             "(5, 3, 'ZZ', 'S', '', 4, 0), (6, 1, 'ZZ', 'P', '', 5, 0), (7, 1, 'ZZ', 'N', '', 4, 0)");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Contrassegnate 2 letture")) << a.porta.dump().toStdString();
            // The marks are read in insertion order, the order of the ids, so each position in
            // "1,1,0,0,0" answers to one row of the setup.
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(flag_controllata order by id) from letture"),
                      "1,1,0,0,0");
        });
}

// The extra of work order 70's readings put before the extra of work order 72's same readings, the
// two chosen in the main window's grid. The operator confirms again after the first reading, so the
// run holds no transaction over the question: a failed update stops it, its closing saying how far
// it got.
class RimpiazzaExtra : public BottoneServizio {
public:
    // This run is a class, unlike the others, because it has to own a grid for as long as the
    // command may ask for it, and to put it in place again each time the run is resumed.
    RimpiazzaExtra()
        : BottoneServizio(
              "servizio_rimpiazza_extra", "btRimpiazzaExtra",
              [](Ambiente &a) {
                  // The rows below are written and checked by lavorazione_id, so the column has to
                  // exist before the insert. "if not exists" lets the setup run on a table that
                  // already has it.
                  a.exec(a.sede(), "alter table letture add column if not exists lavorazione_id int(10) unsigned "
                                   "default 0");
                  // Readings 1 and 2 have the same pdr and matricola in both work orders; reading
                  // 3 exists in work order 72 alone and so must keep its extra.
                  a.exec(a.sede(), "insert into letture (lavorazione_id, progressivo, sequenza, pdr, matricola, "
                                   "extra) values (70, 7, 1, '10', 'M1', 'PRIMO'), (70, 7, 2, '11', 'M2', "
                                   "'SECONDO'), (72, 8, 1, '10', 'M1', 'uno'), (72, 8, 2, '11', 'M2', 'due'), "
                                   "(72, 8, 3, '12', 'M3', 'tre')");
              },
              [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes().answerYes(); },
              [](Ambiente &a) {
                  EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
                  // The extra put in front takes seven characters: 'PRIMO' is padded with two
                  // spaces, 'SECONDO' fills them exactly, and the old text follows. The unmatched
                  // 'tre' is shorter than seven, so its second half is empty and the row reads
                  // "tre|".
                  EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(left(extra, 7), '|', trim(substring(extra, "
                                               "8))) order by sequenza) from letture where lavorazione_id = 72"),
                            "PRIMO  |uno,SECONDO|due,tre|");
              })
    {
        perLavorazione();
    }
    // The installed source captures this object. Emptying it here, before lav_ is destroyed, keeps
    // later code from calling into a run that no longer exists.
    ~RimpiazzaExtra() override { Fuzioni::SorgenteListeMain = {}; }
    // Builds the grid anew and installs it before handing over to the base class, so that the
    // selection is ready for whatever the base goes on to do. A grid from an earlier call is
    // destroyed by the assignment, and its selection goes with it.
    void riprendi(Ambiente &a) override
    {
        lav_ = std::make_unique<platform::FlexGrid>();
        lav_->FormatString("lav|id");
        // The keys let a column be found by name. The two columns are not interchangeable: "lav"
        // is the number the operator sees, 7 or 8, while "id" is the 70 or 72 that the readings
        // carry in lavorazione_id.
        lav_->setColKey(0, "lav");
        lav_->setColKey(1, "id");
        lav_->AddItem("7\t70");
        lav_->AddItem("8\t72");
        // The minus one turns the grid's row number, which counts the heading, into the model's,
        // which does not: grid row 1 is model row 0. Select without Clear adds to the selection,
        // so row 7 stays chosen when row 8 is added, and Rows extends it over both columns.
        for (const char *n : {"7", "8"})
            lav_->selectionModel()->select(lav_->model()->index(lav_->FindRow(n, 0) - 1, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The lambda reads lav_ through this when it is called, not when it is installed, so it
        // hands out the current grid. The pointer it passes on is borrowed: ownership stays with
        // this object.
        Fuzioni::SorgenteListeMain = [this] {
            Fuzioni::ListeMain m;
            m.Griglia_Lav = lav_.get();
            return m;
        };
        BottoneServizio::riprendi(a);
    }

private:
    // Null until the first riprendi, then replaced at each one.
    std::unique_ptr<platform::FlexGrid> lav_;
};

std::unique_ptr<zt::spazzata::Corsa> radioDaFile()
{
    return std::make_unique<BottoneServizio>(
        "servizio_radio_da_file", "Command5",
        [](Ambiente &a) {
            // A row has 25 fields separated by "|", of which three matter, counted from zero: 2
            // the user, 23 the radio's number and 24 its key. The rest hold "x", so a command that
            // read a neighbouring field would write "x" and fail the check.
            const auto riga = [](const QString &utente, const QString &matricola, const QString &chiave) {
                QStringList c(25, "x");
                c[2] = utente;
                c[23] = matricola;
                c[24] = chiave;
                return c.join('|');
            };
            scrivi(a.cartella() + "/radio.csv",
                   (riga("123", "RAD1", "K1") + "\n" + riga("6", "RAD6", "K6") + "\n").toLatin1());
            // User '123' appears in work orders 90 and 91. With 90 as the current one, the row of
            // 91 must stay empty, which is the lone ":" closing the expected string.
            a.exec(a.sede(), "insert into letture (progressivo, codice_utente, matricola_radio, chiave_decriptazione) "
                             "values (90, '123', '', ''), (90, '6', '', ''), (91, '123', '', '')");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) {
            // The command takes its work order from this global, not from the window's box, so it
            // has to be set before the button is pressed.
            main_prg::LavorazioneCorrente = "90";
            a.porta.answerFile(a.cartella() + "/radio.csv");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Procedura conclusa")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(matricola_radio, ':', chiave_decriptazione) "
                                         "order by id) from letture"),
                      "RAD1:K1,RAD6:K6,:");
        });
}

std::unique_ptr<zt::spazzata::Corsa> codaExtraDaInp()
{
    return std::make_unique<BottoneServizio>(
        "servizio_coda_extra_da_inp", "Command2",
        [](Ambiente &a) {
            imposta("CartellaInp", a.cartella() + "/inp");
            // The record has fixed widths: ten characters of user padded with zeros, ten of pdr
            // padded with spaces, 29 of filler, and the tail from the 50th character on. The table
            // holds the same codes unpadded, so "0000004711" has to find '4711' and "       815"
            // has to find '815'.
            const auto riga = [](const QString &utente, const QString &pdr, const QString &coda) {
                return (utente.rightJustified(10, '0') + pdr.rightJustified(10, ' ') + QString(29, '-') + coda + "\r\n")
                    .toLatin1();
            };
            scrivi(a.cartella() + "/inp/A.inp", riga("4711", "815", "NUOVA01"));
            scrivi(a.cartella() + "/inp/B.inp", riga("12", "9", "NUOVA02"));
            // These rows tie each file name to its work order, A.inp to 50 and B.inp to 51; the
            // files themselves do not carry the number.
            a.exec(a.sede(), "insert into caricofile (caricofile_nome, caricofile_progressivo) values ('A.inp', 50), "
                             "('B.inp', 51)");
            // The tail begins at character 157 of the extra. The first reading already has one,
            // 'VECCHIA', which must be replaced; the second ends exactly at 156, so there the new
            // tail is appended.
            a.exec(a.sede(), "insert into letture (progressivo, pdr, codice_utente, extra) values "
                             "(50, '815', '4711', concat(repeat('h', 156), 'VECCHIA')), "
                             "(51, '9', '12', repeat('h', 156))");
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Processati 2 di cui OK 2")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(substring(extra, 157) order by id) from letture"),
                      "NUOVA01,NUOVA02");
        });
}

// The statements of a device's log written beside it, in its folder's "update", for the operator to
// run: the line form of the complete logs and the records of the upload logs.
struct FormaDiLog {
    // The fields cartella and lavorazione are the names of settings, while progressivo is the
    // value stored under the second. Copying the struct copies these pointers and not their text,
    // so they must point to string literals, which last for the whole program.
    const char *nome, *bottone, *cartella, *lavorazione, *progressivo;
    QString riga;
};

// The setup captures f by value because the test passes a temporary, already gone when the sweep
// runs the lambda.
std::unique_ptr<zt::spazzata::Corsa> recuperoDaLog(const FormaDiLog &f)
{
    return std::make_unique<BottoneServizio>(
        QString("servizio_recupero_log_") + f.nome, f.bottone,
        [f](Ambiente &a) {
            imposta(f.cartella, a.cartella() + "/log");
            imposta(f.lavorazione, f.progressivo);
            // Made here because writing the log creates only its own folder, while the statements
            // go into the "update" folder below it.
            QDir().mkpath(a.cartella() + "/log/update");
            scrivi(a.cartella() + "/log/dispositivo.log", (f.riga + "\r\n").toLatin1());
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Finito!")) << a.porta.dump().toStdString();
            // The output file is named after the log, "update_letture_" plus "dispositivo.log".
            // Only its opening words are compared, so the values recovered are not pinned here.
            EXPECT_TRUE(zt::readFile(a.cartella() + "/log/update/update_letture_dispositivo.log")
                            .startsWith("update letture set "));
        });
}

const QString RigaCompleta = "Reading to be executed = lettura_id 5 */* lettura_eseguita E */*  data_lettura "
                             "12-05-2023 */* rilevazione.lettura 4560 */* rilevazione.let_lettura_id 9876 */*  "
                             "rilevazione.let_lettura_progressivo 741 */* rilevazione.let_lettura_sequenza 12 */*  "
                             "foto.indice_foto 1 x */*  cifre_correttore_nuove */* fine";

// JSON behind a short prefix, with the types mixed: numbers, numbers as strings, a null, a true
// and empty strings, and flag_foto_3 as text beside its numeric siblings. A second array follows
// the records, so the text does not end with them. Its lettura_progressivo, 3106, has to equal the
// work order given in the test.
const QString RigaUpload =
    "x {\"Rilevazioni\":[{\"flag\":\"L\",\"lettura_id\":9876,\"lettura_progressivo\":\"3106\","
    "\"lettura_sequenza\":12,\"lettura\":\"4560\",\"limite_massimo\":\"9999\",\"limite_minimo\":\"0\","
    "\"ora_lettura\":\"10:15\",\"acc_nuova\":\"A\",\"accuracy\":3.5,\"altitudine\":\"120.5\","
    "\"cifre_nuove\":\"\",\"civico_nuovo\":\"\",\"data_lettura\":\"2023-05-12\",\"flag_foto_1\":1,"
    "\"flag_foto_2\":0,\"flag_foto_3\":\"0\",\"latitudine\":\"45.6789\",\"lettura_eseguita\":\"E\","
    "\"locazione_nuova\":2,\"longitudine\":\"11.1234\",\"marca_nuova\":\"\",\"matricola_nuova\":\"\","
    "\"nota\":\"assente\",\"note_nuove\":\"ab\",\"numero_satelliti\":7,\"segn1\":null,\"segn2\":true,\"segn3\":\"\","
    "\"stato\":\"LET\",\"ubicazione_nuova\":\"\",\"flag_foto_4\":0,\"flag_foto_5\":0}],\"mActivities\":[{\"a\":1}]}";

// The dump's rows loaded into the branch's GOSK table, in groups the database takes one at a time.
std::unique_ptr<zt::spazzata::Corsa> dumpGosk()
{
    return std::make_unique<BottoneServizio>(
        "servizio_dump_gosk", "Command12",
        [](Ambiente &a) {
            QStringList righe = {"INSERT INTO letture VALUES"};
            for (int id : {1, 2}) {
                // Each row gets as many values as ColonneGosk() lists, so the dump follows that
                // list if it grows. The size is read before the value is appended: at 15 the
                // sixteenth value becomes 'ROSSI', and the others after the first two are NULL.
                QStringList v = {QString::number(id), "'extra'"};
                while (v.size() < migrazione::ColonneGosk().size())
                    v << (v.size() == 15 ? "'ROSSI'" : "NULL");
                // A comma joins the first row to the next, and the semicolon after the last closes
                // the statement.
                righe << "(" + v.join(", ") + (id == 2 ? ");" : "),");
            }
            scrivi(a.cartella() + "/gosk.sql", (righe.join("\r\n") + "\r\n").toLatin1());
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerFile(a.cartella() + "/gosk.sql"); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Finito!")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(id order by id) from letture_gosk"), "1,2");
        });
}

// The photos of a folder renamed all or none, and the GOSK photo folders moved to their new numbers
// all or none: a rename that fails puts back the ones before it.
std::unique_ptr<zt::spazzata::Corsa> nomiFoto()
{
    return std::make_unique<BottoneServizio>(
        "servizio_nomi_foto", "BtElaboraNomiFoto",
        [](Ambiente &a) {
            imposta("CartellaNomiFoto", a.cartella() + "/foto");
            // Each photo contains its own old name, so the contents still tell which file is which
            // after a rename.
            for (const char *n :
                 {"4711_02_1_2015-01-02_10-20.jpg", "4711_02_3_2015-01-02_10-25.jpg", "4712_01_1_2015-01-03.jpg"})
                scrivi(a.cartella() + "/foto/" + n, n);
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "fatto")) << a.porta.dump().toStdString();
            // The user is padded to 14 digits and the date and time lose their dashes:
            // "2015-01-02_10-20" becomes "201501021020". The number after "02" is given again in
            // sequence, so photo 3 of user 4711 becomes 2. The photo of 4712 has no time, and its
            // name ends with the date alone. Comparing the whole listing also proves that no old
            // name is left.
            EXPECT_EQ(QDir(a.cartella() + "/foto").entryList(QDir::Files, QDir::Name),
                      QStringList({"00000000004711_02_1_201501021020.jpg", "00000000004711_02_2_201501021025.jpg",
                                   "00000000004712_01_1_20150103.jpg"}));
        });
}

std::unique_ptr<zt::spazzata::Corsa> cartelleFotoGosk()
{
    return std::make_unique<BottoneServizio>(
        "servizio_cartelle_foto_gosk", "Command13",
        [](Ambiente &a) {
            imposta("CartellaFotoGosk", a.cartella() + "/gosk");
            for (const char *n : {"lav_000126", "lav_000127", "lav_000300"})
                scrivi(a.cartella() + "/gosk/" + n + "/foto.jpg", n);
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "finito!")) << a.porta.dump().toStdString();
            // The new number is the old one plus 10000: 126 becomes 10126, again padded to six
            // digits.
            EXPECT_EQ(QDir(a.cartella() + "/gosk").entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                      QStringList({"lav_010126", "lav_010127", "lav_010300"}));
        });
}

// The spreadsheet of the shipped readings' photo names of one client's work orders.
std::unique_ptr<zt::spazzata::Corsa> fotoWib()
{
    return std::make_unique<BottoneServizio>(
        "servizio_foto_wib", "zoz",
        [](Ambiente &a) {
            imposta("EnteFotoWib", "4");
            imposta("LavorazioniFotoWib", "5,6");
            imposta("FileFotoWib", a.cartella() + "/foto_wib.csv");
            // The first reading is the shipped one, 'SPE', with its first photo flag set; its user
            // is what the check looks for in the spreadsheet. Work order 6 is in the list but gets
            // no readings here.
            a.exec(a.sede(), "insert into letture (progressivo, codice_ente, stato, codice_utente, utente, "
                             "data_lettura, ora_lettura, flag_foto_1) values (5, 4, 'SPE', '12', 'ROSSI', "
                             "'02/05/2023', '10:20', 1), (5, 4, 'LET', '13', 'VERDI', '', '', 0)");
        },
        nullptr,
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "FINITO")) << a.porta.dump().toStdString();
            EXPECT_TRUE(zt::readFile(a.cartella() + "/foto_wib.csv").contains("ROSSI"));
        });
}

// The daily mean consumptions made again from the history's readings of work orders 152 and 153, the
// table replaced whole.
std::unique_ptr<zt::spazzata::Corsa> consumiMedi()
{
    return std::make_unique<BottoneServizio>(
        "servizio_consumi_medi_gg", "btVOBYConsumigg",
        [](Ambiente &a) {
            imposta("ConsumiStorico", "storico_consumi");
            imposta("ConsumiSede", "letture");
            imposta("ConsumiDaLavorazione", "152");
            imposta("ConsumiALavorazione", "153");
            // The history is a table whose name comes from the settings, so it is made here under
            // the name just saved. "like" gives it the columns of letture without its rows.
            a.exec(a.sede(), "create table storico_consumi like letture");
            // Meter 10 has two consecutive periods of ten days, the second starting from the 225
            // that closes the first; meter 20 has one period only.
            a.exec(a.sede(), "insert into storico_consumi (progressivo, sequenza, pdr, matricola, fornitura, cifre, "
                             "data_lettura_precedente_ente, data_lettura, lettura_precedente_ente, lettura) values "
                             "(152, 1, 10, 'M1', 'A', '5', '01/03/2026', '11/03/2026', '100', '225'), "
                             "(153, 1, 10, 'M1', 'A', '5', '11/03/2026', '21/03/2026', '225', '325'), "
                             "(153, 2, 20, 'M2', 'A', '5', '01/03/2026', '11/03/2026', '0', '10')");
            // A leftover from an earlier calculation, with a pdr that the history does not have.
            // It must be gone at the end, which an update of the existing rows would not achieve.
            a.exec(a.sede(), "insert into consumi_medi_gg (pdr, fornitura, `1_ProDie`) values (999, 'A', '7')");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &) { a.porta.answerYes().answerYes(); },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Fatto")) << a.porta.dump().toStdString();
            // The prefix 1_ is the latest period and 2_ the one before, so meter 10 gives 325 and
            // then 225. Meter 20 has no second period: its NULL is skipped by concat_ws, and the
            // row ends at "20|10".
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat_ws('|', pdr, `1_let_att`, `2_let_att`) order "
                                         "by pdr) from consumi_medi_gg"),
                      "10|325|225,20|10");
        });
}

// The users' order of work order 5 taken from the old generation's file of the same round.
std::unique_ptr<zt::spazzata::Corsa> ordineLineaBulmo()
{
    return std::make_unique<BottoneServizio>(
        "servizio_ordine_linea_bulmo", "DulmordbyLineaBulmo",
        [](Ambiente &a) {
            imposta("FileLineaBulmo", a.cartella() + "/DB_001185.MDB");
            // Reading 1 is found by its pdr, '100'. Reading 2 has a pdr that the old file lacks
            // and is found by its matricola, 'ABC', once the zeros in front of "0000000ABC" are
            // set aside. The same pdr '100' in work order 6 must keep its order of 1.
            a.exec(a.sede(), "insert into letture (progressivo, sequenza, pdr, matricola, ordine_utenti) values "
                             "(5, 1, '100', '', 1), (5, 2, '999', 'ABC', 1), (6, 1, '100', '', 1)");
        },
        [](Ambiente &a, frm_FunzioniDiServizio &w) {
            // The opener ignores the path and returns a new in-memory database at each call, so no
            // file has to exist at the path saved in the settings.
            w.ApriDatabaseZux3 = [](const QString &, QString &) -> std::unique_ptr<migrazione::LettoreMdb> {
                auto db = std::make_unique<migrazione::LettoreMdbMemoria>();
                db->Aggiungi("LETTURE", {{"letposizione", "letplacca", "letordineutenti"},
                                         {{QString("100"), QString("0000000001"), QString("7")},
                                          {QString("200"), QString("0000000ABC"), QString("8")}}});
                return db;
            };
            a.porta.answerInput("5");
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Finito!")) << a.porta.dump().toStdString();
            EXPECT_EQ(a.scalar(a.sede(), "select group_concat(concat(progressivo, '.', sequenza, ':', ordine_utenti) "
                                         "order by progressivo, sequenza) from letture"),
                      "5.1:7,5.2:8,6.1:1");
        });
}

// The pages of the old generation's work order 940 matched to the printed list, written as the
// statements to run after its migration with their report: both or neither.
std::unique_ptr<zt::spazzata::Corsa> pagineBrinzo()
{
    return std::make_unique<BottoneServizio>(
        "servizio_pagine_brinzo", "Command3",
        [](Ambiente &a) {
            imposta("FileZux3Pagine", a.cartella() + "/DB_000940.mdb");
            imposta("ElencoPagine", a.cartella() + "/vicenza.csv");
            imposta("LavorazioneBrinzo", "940");
            QDir().mkpath(a.cartella() + "/dati/BRINZO_VR");
            // The printed list is copied into the run's own folder, so the command works on the
            // copy and not on the shared test data.
            scrivi(a.cartella() + "/vicenza.csv", zt::readFile(zt::testDataPath("tools/migration/pagine/vicenza.csv")));
        },
        [](Ambiente &, frm_FunzioniDiServizio &w) {
            w.ApriDatabaseZux3 = [](const QString &, QString &) -> std::unique_ptr<migrazione::LettoreMdb> {
                auto db = std::make_unique<migrazione::LettoreMdbMemoria>();
                // The rows are out of sequence, 3 before 2, share page 4, and one position has
                // letters in it, "A12B".
                db->Aggiungi("LETTURE", {{"letsequenza", "letposizione", "letpagina"},
                                         {{QString("3"), QString("123"), QString("4")},
                                          {QString("2"), QString("A12B"), QString("4")}}});
                return db;
            };
        },
        [](Ambiente &a) {
            EXPECT_TRUE(a.porta.saw("", "Finito!")) << a.porta.dump().toStdString();
            // The number 940 from the settings is padded to six digits in both names. Here the
            // files only have to exist; the name is streamed to tell which of the two is missing.
            for (const char *nome : {"LAV_000940_PAGINE_BRINZOVR.sql", "LAV_000940_PAGINE_BRINZOVR.txt"})
                EXPECT_TRUE(QFile::exists(a.cartella() + "/dati/BRINZO_VR/" + nome)) << nome;
        });
}

// The functions above only describe the runs; nothing is pressed until Spazza receives them. The
// vector is moved because its unique_ptr elements cannot be copied, and from then on the sweep
// owns the runs.
TEST(SpazzataServizioResto, OgniIstruzioneFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(ricalcolaFlag());
    corse.push_back(minMaxPeriodo());
    corse.push_back(contrassegnaCartoline());
    corse.push_back(std::make_unique<RimpiazzaExtra>());
    corse.push_back(radioDaFile());
    corse.push_back(codaExtraDaInp());
    // The same function serves both forms of log; what changes is the button, the pair of setting
    // names, the work order and the sample line. The order of the braces follows the fields of
    // FormaDiLog, whose first five are all strings, so the compiler would not notice two of them
    // swapped.
    corse.push_back(recuperoDaLog({"completi", "CRecuperaDalogCompletiv57", "CartellaLogCompleti",
                                   "LavorazioneLogCompleti", "741", RigaCompleta}));
    corse.push_back(
        recuperoDaLog({"upload", "cRecuperaLetture", "CartellaLogUpload", "LavorazioneLogUpload", "3106", RigaUpload}));
    corse.push_back(dumpGosk());
    corse.push_back(nomiFoto());
    corse.push_back(cartelleFotoGosk());
    corse.push_back(fotoWib());
    corse.push_back(consumiMedi());
    corse.push_back(ordineLineaBulmo());
    corse.push_back(pagineBrinzo());
    zt::spazzata::Spazza(std::move(corse));
}

} // namespace
