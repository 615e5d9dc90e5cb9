// Saving an appointment: the three cases, the load of the chosen reader, the route renumbered by
// day and band, and what stops a save without writing anything.

#include "fieldwork/AppuntamentiDiProva.h"
#include "fieldwork/appointments/Appuntamenti.h"

#include <QDate>

namespace {

// Adds prepared tables to the database fixture, so each test starts without readings, loads or
// archived results and can use id 1 for its main reading.
class Appuntamenti : public zt::AppuntamentiDb {
protected:
    void SetUp() override
    {
        zt::AppuntamentiDb::SetUp();
        prepara();
    }
    // Columns of reading 1 joined by "|", a null as empty.
    QString colonne(const QString &elenco)
    {
        // concat_ws leaves nulls out and would shift the fields after them, so they become empty
        // text first. The list is split at commas: it takes plain column names, not expressions
        // with arguments.
        QStringList parti;
        for (const QString &c : elenco.split(','))
            parti << "ifnull(" + c.trimmed() + ",'')";
        return q("select concat_ws('|', " + parti.join(", ") + ") from letture where id=1");
    }
};

} // namespace

TEST(AppuntamentiRegole, FasceGiorniERecapiti)
{
    EXPECT_EQ(campo::FasceOrarie("BASE", 20), QStringList({"08-11", "09-12", "14-17", "15-18"}));
    EXPECT_EQ(campo::FasceOrarie("GPS", 3), QStringList({"08-11", "09-12", "13-16", "14-17"}));
    // With the same 20 BASE has four bands and GPS ten, so the result depends on both arguments.
    EXPECT_EQ(campo::FasceOrarie("GPS", 20).size(), 10);
    EXPECT_EQ(campo::FasceOrarie("GPS", 20).last(), "00-24");
    EXPECT_EQ(campo::FasceOrarie("gps", 20).size(), 4); // the installation code is compared exactly
    EXPECT_EQ(campo::GiornoMemorizzato("05/03/2026"), "2026-03-05");
    EXPECT_EQ(campo::GiornoMostrato("2026-03-05"), "05/03/2026");
    EXPECT_EQ(campo::GiornoMostrato(""), "");

    // The contacts sit at fixed offsets, counted from 0, in a text padded with blanks. Each
    // replace removes as many characters as it writes, "MAIL" for 4 and "FAX" for 3, so the later
    // offsets do not move.
    QString pebrolante(200, ' ');
    pebrolante.replace(43, 5, "TEL 1");
    pebrolante.replace(73, 5, "TEL 2");
    pebrolante.replace(103, 4, "MAIL");
    pebrolante.replace(133, 3, "FAX");
    QString dulm(200, ' ');
    dulm.replace(106, 1, "X");
    dulm.replace(121, 5, "33312");
    const struct {
        const char *ente;
        QString extra;
        const char *atteso;
    } casi[] = {{"pebrolante", pebrolante, "TEL 1 - TEL 2 - MAIL - FAX"},
                {"DULM_SOSTITUZIONI", dulm, "X - 33312"},
                {"ATI_BOFU_SONTREVI", dulm, "X - 33312"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.ente);
        EXPECT_EQ(campo::RecapitiAppuntamento(c.ente, c.extra), c.atteso);
    }
    // A client without a known layout gives a null string, which isNull tells from an empty one,
    // even though this text has something at those offsets.
    EXPECT_TRUE(campo::RecapitiAppuntamento("ACQUE", dulm).isNull());
}

// Case 1 moves the appointment of a read meter and leaves its result, load and terminal alone.
// Case 2 archives the result and reopens the reading. Case 3 assigns the reading without touching
// the result and stores the access code and the text.
TEST_F(Appuntamenti, OgniCasoScriveLaSuaLettura)
{
    // Rows are best read against their neighbours: the same LET with segn. 2 is case 2 at sequence
    // 5 and case 3 at sequence 0. A CAR reading keeps load 7 when the reader stays 15 and takes
    // the new load when it was 16. The client in lower case still gives case 3.
    const struct {
        const char *nome, *azienda, *ente, *stato, *segn;
        int sequenza, terminale;
        const char *letturista;
        // expected
        int caso;
        const char *statoDopo;
        bool caricoNuovo; // false: the reading keeps load 7
        const char *terminaleDopo, *lettura, *segnDopo, *flag, *acc, *ubicazione, *note;
        int archivio;
    } casi[] = {
        {"letta, segn. 1: si sposta", "BASE", "ACQUE", "LET", "1", 5, 16, "15-ROSSI MARIO", 1, "LET", false, "16",
         "123", "1", "", "N", "vecchia", "", 0},
        {"letta, segn. 4: si sposta", "BASE", "ACQUE", "LET", "4", 5, 16, "15-ROSSI MARIO", 1, "LET", false, "16",
         "123", "4", "", "N", "vecchia", "", 0},
        {"letta: riaperta", "BASE", "ACQUE", "LET", "2", 5, 16, "15-ROSSI MARIO", 2, "ASS", true, "15", "", "0", "R",
         "N", "vecchia", "", 1},
        {"letta di SULVANO_BARI", "BASE", "sulvano_bari", "LET", "2", 5, 16, "15-ROSSI MARIO", 3, "ASS", true, "15",
         "123", "2", "", "A", "scala B", "", 0},
        {"letta con sequenza 0", "BASE", "ACQUE", "LET", "2", 0, 16, "15-ROSSI MARIO", 3, "ASS", true, "15", "123", "2",
         "", "A", "scala B", "", 0},
        {"caricata, stesso letturista", "BASE", "ACQUE", "CAR", "", 5, 15, "15-ROSSI MARIO", 3, "CAR", false, "15",
         "123", "", "", "A", "scala B", "", 0},
        {"caricata, GPS e SULVANO_BARI", "GPS", "SULVANO_BARI", "CAR", "", 5, 15, "15-ROSSI MARIO", 3, "ASS", false,
         "15", "123", "", "", "A", "scala B", "", 0},
        {"caricata, altro letturista", "BASE", "ACQUE", "CAR", "", 5, 16, "15-ROSSI MARIO", 3, "ASS", true, "15", "123",
         "", "", "A", "scala B", "", 0},
        {"riservata", "BASE", "ACQUE", "RIS", "", 5, 16, "15-ROSSI MARIO", 3, "ASS", true, "15", "123", "", "", "A",
         "scala B", "", 0},
        {"DULM: il testo nelle note", "DULM", "ACQUE", "NUL", "", 5, 0, "15-ROSSI MARIO", 3, "ASS", true, "15", "123",
         "", "", "A", "vecchia", "scala B", 0},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case uses reading 1 again and needs reader 15 to have a single load, so the rows of
        // the case before have to go.
        prepara();
        // Ahead of appuntamento below, which copies company and client when it is called.
        main_prg::Azienda = c.azienda;
        Fuzioni::TabellaAppalti[5].ente_nome = c.ente;
        // Starts from values that differ from the appointment's, so a column left alone shows:
        // 'vecchia' stays in cases 1 and 2, and the old data_fine has to give way to the new day.
        lettura(1, c.sequenza, c.stato,
                QString("segn1='%1', terminale=%2, carico=7, lettura='123', data_lettura='01/03/2026', acc='N', "
                        "ubicazione='vecchia', note='', flag_foto_1=1, flag_foto_4=1, data_fine='2026-02-01'")
                    .arg(c.segn)
                    .arg(c.terminale));
        // The one load of reader 15, so the save needs no choice and can be given an empty
        // function.
        const QString nuovo = carico(15);
        const campo::EsitoAppuntamento e = campo::SalvaAppuntamento(appuntamento(1, c.letturista), {});
        ASSERT_TRUE(e.ok) << e.testo.toStdString();
        EXPECT_EQ(e.caso, c.caso);
        // The day given as 05/03/2026 is stored as 2026-03-05, and the fourth photo flag survives
        // in every case. A load that does not change is still 7, a number without a load row of
        // its own.
        EXPECT_EQ(colonne("stato, carico, terminale, data_fine, fascia_oraria, lettura, segn1, flag_controllata, acc, "
                          "ubicazione, note, flag_foto_4"),
                  QStringList({c.statoDopo, c.caricoNuovo ? nuovo : "7", c.terminaleDopo, "2026-03-05", "09-12",
                               c.lettura, c.segnDopo, c.flag, c.acc, c.ubicazione, c.note, "1"})
                      .join('|'));
        EXPECT_EQ(q("select count(*) from archivio_ripassi"), QString::number(c.archivio));
        if (c.archivio) {
            // The archive must hold the reading as it was before reopening: result 123 and state
            // LET, while the live row now has an empty result and ASS.
            EXPECT_EQ(q("select concat(lettura, '|', stato, '|', flag_foto_1) from archivio_ripassi"), "123|LET|1");
        }
    }
}

// Three saves for the same reader meet no load, one load and two loads in turn, so their order
// matters: the load made by the first is the one the second finds.
TEST_F(Appuntamenti, IlCaricoDelLetturista)
{
    lettura(1, 1, "NUL");
    lettura(2, 2, "NUL");
    lettura(3, 3, "NUL");
    // No load of reader 15 yet: one is made for the day, ending today.
    campo::EsitoAppuntamento e = campo::SalvaAppuntamento(appuntamento(1), {});
    ASSERT_TRUE(e.ok) << e.testo.toStdString();
    // The start is the appointment's day, while the end is the current date, so it is worked out
    // here and not written as a constant.
    EXPECT_EQ(q("select concat_ws('|', caricoterminali_descrizione, caricoterminali_data_in, caricoterminali_data_out, "
                "caricoterminali_lavorazione_id, caricoterminali_terminale) from caricoterminali where "
                "caricoterminali_id=" +
                e.carico),
              "Terminale n. 15|05/03/2026|" + QDate::currentDate().toString("dd/MM/yyyy") + "|120|15");
    // Exactly one: used without a question.
    int domande = 0;
    // Counts the questions; were it called, its empty answer would also refuse the save.
    e = campo::SalvaAppuntamento(appuntamento(2), [&] {
        ++domande;
        return QString();
    });
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(domande, 0);
    EXPECT_EQ(q("select carico from letture where id=2"), q("select carico from letture where id=1"));
    // Several: the operator's choice; no choice writes nothing.
    const QString secondo = carico(15);
    // Reader 15 now has two loads, so the function is asked, and an empty answer means that none
    // was chosen.
    e = campo::SalvaAppuntamento(appuntamento(3), [] { return QString(); });
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.contains("Nessun carico scelto")) << e.testo.toStdString();
    // State and load joined: still NUL and 0, as the reading was inserted.
    EXPECT_EQ(q("select concat(stato, carico) from letture where id=3"), "NUL0");
    e = campo::SalvaAppuntamento(appuntamento(3), [&] { return secondo; });
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(q("select carico from letture where id=3"), secondo);
    // The load of the first save and the one added by hand: choosing an existing load makes no
    // third.
    EXPECT_EQ(q("select count(*) from caricoterminali"), "2");
}

// After the save the open readings of work order 120 are sorted by day, then band, whatever their
// reader: 3 has no day and gets 1, then 2 (4 March, 08-11), 1 (4 March, 14-17), 7 (5 March, 08-11)
// and 6 (5 March, 09-12) get 2 to 5. Reading 4 is already read and keeps 77; reading 5 is of work
// order 121 and keeps 55.
TEST_F(Appuntamenti, IlGiroRinumeratoPerGiornoEFascia)
{
    lettura(1, 1, "ASS", "data_fine='2026-03-04', fascia_oraria='14-17', terminale=16");
    lettura(2, 2, "CAR", "data_fine='2026-03-04', fascia_oraria='08-11', terminale=16");
    lettura(3, 3, "ASS", "data_fine='', terminale=16");
    lettura(4, 4, "LET", "data_fine='2026-01-01', ordine_utenti=77");
    lettura(5, 5, "ASS", "data_fine='2026-03-01', ordine_utenti=55", 121);
    lettura(6, 6, "NUL");
    lettura(7, 7, "ASS", "data_fine='2026-03-05', fascia_oraria='08-11', terminale=16");
    ASSERT_TRUE(campo::SalvaAppuntamento(appuntamento(6), {}).ok);
    EXPECT_EQ(q("select group_concat(id, ':', ordine_utenti order by id) from letture"),
              "1:3,2:2,3:1,4:77,5:55,6:5,7:4");
}

// Reading 1 is set up to be reopened and reader 15 has one load, so the save would succeed but for
// the obstacle under test. `prima` is the state it must still have after the refusals.
TEST_F(Appuntamenti, NienteScrittoQuandoIlSalvataggioNonPuo)
{
    lettura(1, 5, "LET", "segn1='2', terminale=16, carico=7, lettura='123'");
    carico(15);
    const QString prima = colonne("stato, carico, lettura, data_fine");
    // Mandatory fields.
    for (int campoMancante = 0; campoMancante < 3; ++campoMancante) {
        SCOPED_TRACE(campoMancante);
        // The conditional yields the chosen member itself, not a copy, so clear() empties one
        // field of `a` on each pass: day, band, reader.
        campo::Appuntamento a = appuntamento(1);
        (campoMancante == 0 ? a.giorno : campoMancante == 1 ? a.fascia : a.letturista).clear();
        const campo::EsitoAppuntamento e = campo::SalvaAppuntamento(a, {});
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.testo, "Attenzione! Inserire tutti i campi obbligatori");
    }
    // The loads right.
    main_prg::ModalitaAccesso = 1;
    // Access mode 1 with no permissions is refused, with the message shown through the port; mode
    // 0, used by the other tests, lets the save go on.
    main_prg::PermessiUtilizzatore = {};
    EXPECT_FALSE(campo::SalvaAppuntamento(appuntamento(1), {}).ok);
    EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
    main_prg::ModalitaAccesso = 0;
    // Another workstation moved the reading after it was shown.
    campo::Appuntamento vecchia = appuntamento(1);
    // `vecchia` still holds the reading as shown, LET. Reading 1 is the only row so far, so no
    // condition is needed.
    exec(siteDb(), "update letture set stato='SPE'");
    campo::EsitoAppuntamento e = campo::SalvaAppuntamento(vecchia, {});
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.testo.contains("modificata da un'altra postazione")) << e.testo.toStdString();
    // Nothing may have been archived either, although this reading would otherwise have been
    // reopened.
    EXPECT_EQ(q("select count(*) from archivio_ripassi"), "0");
    exec(siteDb(), "update letture set stato='LET'");
    EXPECT_EQ(colonne("stato, carico, lettura, data_fine"), prima);
    // The same check for a reading that was only loaded when shown: a result that arrived
    // meanwhile must not be overwritten.
    lettura(2, 6, "CAR", "terminale=16, carico=7");
    vecchia = appuntamento(2);
    exec(siteDb(), "update letture set stato='LET', lettura='999' where id=2");
    EXPECT_FALSE(campo::SalvaAppuntamento(vecchia, {}).ok);
    // State LET, load 7 and result 999 joined.
    EXPECT_EQ(q("select concat(stato, carico, lettura) from letture where id=2"), "LET7999");
    // An archive that refuses the copy: the earlier result stays, and no new load is left behind.
    exec(siteDb(), "delete from caricoterminali");
    // The archive now has one column more than the readings, which makes the copy fail.
    exec(siteDb(), "alter table archivio_ripassi add column di_troppo int default 0");
    e = campo::SalvaAppuntamento(appuntamento(1), {});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.tipo, "#");
    EXPECT_EQ(colonne("stato, carico, lettura, data_fine"), prima);
    EXPECT_EQ(q("select count(*) from caricoterminali"), "0");
    // Dropped by hand because prepara adds columns and deletes rows but removes no column; left
    // there, it would break the copy for later tests.
    exec(siteDb(), "alter table archivio_ripassi drop column di_troppo");
}

TEST_F(Appuntamenti, LaRigaDelRegistroUtente)
{
    lettura(1, 1, "NUL");
    // Already read with segn. 1, so its appointment is only moved.
    lettura(2, 5, "LET", "segn1='1'");
    // prepara does not empty this table, and the count below needs it empty.
    exec(mainDb(), "delete from utilizzatori_logs");
    main_prg::IdUtilizzatore = 9;
    ASSERT_TRUE(campo::SalvaAppuntamento(appuntamento(1), {}).ok);
    ASSERT_TRUE(campo::SalvaAppuntamento(appuntamento(2), {}).ok); // case 1 writes no line
    EXPECT_EQ(scalar(mainDb(), "select count(*) from utilizzatori_logs"), "1");
    const QString riga =
        scalar(mainDb(), "select concat(azione, '|', lavorazione_progressivo, '|', log) from utilizzatori_logs");
    EXPECT_TRUE(riga.startsWith("Appuntamenti|120|")) << riga.toStdString();
    // The query is logged with ^ where the SQL has quotes: 'ASS' becomes ^ASS^.
    EXPECT_TRUE(riga.contains("Registrato appuntamento - Query: update letture set stato=^ASS^")) << riga.toStdString();
    EXPECT_TRUE(riga.contains("where id=")) << riga.toStdString();
}
