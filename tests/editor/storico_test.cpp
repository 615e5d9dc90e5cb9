// The quick history of the reading editor on the test database: which statement each installation
// and client gets, which rows a gathering lists (clients, states, archive, filters), the consumption
// with roll-over and per day, the grid's switches and the stepping window.

#include "editor/FixtureEditor.h"
#include "editor/frm_Edita_Lettura.h"
#include "editor/frm_Scorri_Storico.h"
#include "editor/frm_Scorri_Storico_Triorarie.h"
#include "editor/history/Storico_Fasce.h"
#include "editor/history/Storico_Padre.h"
#include "editor/history/Storico_Quick.h"
#include "editor/history/Storico_Scorri.h"
#include "editor/reading/Edita_Lettura_Globali.h"
#include "editor/reading/Edita_Lettura_Principale.h"
#include "photos/gui/TesseraFoto.h"
#include "platform/gui/FlexGrid.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/workorders/Fuzioni_Lavorazioni.h"
#include "startup/Versione_e_Aggiornamenti_Tabelle.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/LetturaInterrotta.h"
#include "support/StampaQt.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

using storico::Esito;

class Storico : public zt::EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        main_prg::LavorazioniArchiviateDalla = 0;
        main_prg::Sede_Nome = "Bergamo";
        // The column filters are static state shared by the editor windows; one left on by an
        // earlier test would hide rows here.
        frm_Edita_Lettura_Stato::SpegniFiltriQuick();
        // Contract 4 another client on the same client id; 5 and 6 the two generations of one client.
        auto appalto = [](int id, int ente, const char *nome, bool pdp = false) {
            // Starts from a default record, so nothing a previous test set on this contract
            // survives.
            Fuzioni::RecordAppalto a;
            a.ente_id = qint16(ente);
            a.ente_nome = nome;
            a.appalto_id = qint16(id);
            a.flag_gestione_pdp = pdp;
            Fuzioni::TabellaAppalti[size_t(id)] = a;
        };
        appalto(4, 7, "ALTRO CLIENTE");
        appalto(5, 8, "NORB");
        appalto(6, 9, "NORB2017");
        appalto(7, 10, "GAS CON PDP", true);
    }
    void TearDown() override
    {
        // Clears just the contracts SetUp added; a later test must not find them, since clients
        // are looked up by name across contracts.
        for (int i = 4; i <= 7; ++i)
            Fuzioni::TabellaAppalti[size_t(i)] = {};
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from letture_archivio");
        main_prg::LavorazioniArchiviateDalla = 0;
        EditorTest::TearDown();
    }
    // Leaves chiaveUnivoca empty, so on an ordinary installation the search goes by pdr, and 1234
    // is also what passata() stores by default.
    storico::Contesto contesto(int appalto = 3) const
    {
        storico::Contesto c;
        c.azienda = main_prg::Azienda;
        c.sedeNome = main_prg::Sede_Nome;
        c.appaltoId = appalto;
        c.pdr = "1234";
        c.matricola = "M123";
        c.sogliaArchivio = main_prg::LavorazioniArchiviateDalla;
        return c;
    }
    // Inserts a past reading and returns its id. The work order number doubles as the sequence,
    // which keeps the rows distinct. The named arguments overwrite the same keys in altro, while
    // pdr and cifre are filled in only if the caller did not give them.
    qint64 passata(int progressivo, const QString &data, const QString &valore, QVariantMap altro = {})
    {
        altro.insert("progressivo", progressivo);
        altro.insert("sequenza", progressivo);
        altro.insert("data_lettura", data);
        altro.insert("lettura", valore);
        if (!altro.contains("pdr"))
            altro.insert("pdr", 1234);
        if (!altro.contains("cifre"))
            altro.insert("cifre", "5");
        return lettura(altro);
    }
    // Picks one column from gathered rows. The name hides the colonna(id, field) used in the save
    // tests, so inside this class and those derived from it only this form is found.
    static QStringList colonna(const QVector<QStringList> &righe, int c)
    {
        QStringList l;
        for (const QStringList &r : righe)
            l << r[c];
        return l;
    }
};

TEST_F(Storico, IstruzioneSecondoInstallazioneClienteEChiave)
{
    // Here the client's name steers the choice of the statement together with the installation, so
    // the contracts are renamed for the cases below; TearDown clears them.
    Fuzioni::TabellaAppalti[5].ente_nome = "BRUMEZ_EX_DORBANEX";
    Fuzioni::TabellaAppalti[6].ente_nome = "MURTEVLO";
    Fuzioni::TabellaAppalti[4].ente_nome = "UFE";
    Fuzioni::TabellaAppalti[4].fornitura_tipo = "M";
    // A key of blanks, or "0" on GULVARO_PROD, counts as missing and the search falls back to pdr
    // or matricola. The statements that compare matricola as a number carry no LIMIT, and neither
    // does the one for contract 4 on MULVO; the others stop at 8 rows.
    struct Caso {
        const char *azienda;
        int appalto;
        const char *chiave;
        bool filtroMatricola;
        const char *contiene;
        bool limite;
    } casi[] = {
        {"DEMO", 3, "K-1", false, "codice_ente = 7 AND chiave_univoca = ?", true},
        {"DEMO", 3, "   ", false, "codice_ente IN (7) AND pdr = ?", true},
        {"VEMBO", 3, "K-1", false, "UNION ALL SELECT", true},
        {"VEMBO", 3, "", false, "vembo_it_zux_4_extra1.letture_storiche_esterne WHERE codice_utente = ?", true},
        {"MULVO", 5, "", true, "progressivo IN (552,593,626,670,705,759,827) AND CAST(matricola AS UNSIGNED) = ?",
         false},
        {"MULVO", 5, "", false, "codice_ente IN (8) AND pdr = ?", true},
        {"GALZO", 6, "", false, "codice_ente = 9 AND CAST(matricola AS UNSIGNED) = ?", false},
        {"MULVO", 4, "", false, "codice_ente = 7 AND pdr = ? AND ", false},
        {"DEMO", 7, "", false, "codice_ente IN (10) AND pdp = ?", true},
        {"GULVARO_PROD", 3, "0", false, "codice_ente IN (7) AND matricola = ?", true},
        {"GULVARO_TEST", 3, "K-1", false, "codice_ente = 7 AND chiave_univoca = ?", true},
        {"GULVARO", 3, "", false, "codice_ente IN (7) AND pdr = ?", true},
    };
    for (const Caso &k : casi) {
        main_prg::Azienda = k.azienda;
        storico::Contesto c = contesto(k.appalto);
        c.chiaveUnivoca = k.chiave;
        storico::Filtri f;
        // Matters for contract 5 on MULVO: with the filter on it searches by a fixed list of work
        // orders and the serial number, without it by pdr.
        f.matricola = k.filtroMatricola;
        // Only composes text and runs nothing, so the outside databases named in the cases need
        // not exist.
        const storico::Istruzione i =
            storico::ComponiIstruzione(c, storico::Sorgenti{}, storico::ListaEnti(c), false, f);
        EXPECT_TRUE(i.sql.contains(QString::fromLatin1(k.contiene)))
            << k.azienda << " " << k.appalto << ": " << i.sql.toStdString();
        EXPECT_EQ(i.sql.endsWith("LIMIT 8"), k.limite) << k.azienda << " " << i.sql.toStdString();
        EXPECT_TRUE(i.sql.contains("stato IN ('LET','SPE')"));
        EXPECT_TRUE(i.sql.contains("ORDER BY progressivo DESC"));
        // Reading values are bound, never written into the text.
        EXPECT_FALSE(i.sql.contains("1234")) << i.sql.toStdString();
        EXPECT_FALSE(i.sql.contains("K-1"));
    }
}

TEST_F(Storico, ArchivioSecondoInstallazioneEIdDelClienteCambiato)
{
    const storico::Sorgenti s;
    // On VOBY client 5 becomes 52 when the list is just 1 and 5, in either order and with the
    // order kept. Add client 7 and 5 stays 5. The other rows show that the installation, and for
    // BASE the branch too, decide which table is read.
    struct Caso {
        const char *azienda, *sede;
        QList<int> enti;
        const char *contiene;
    } casi[] = {
        {"VOBY", "X", {1, 5}, "FROM zux_4_storico.letture WHERE codice_ente IN (1,52)"},
        {"VOBY", "X", {5, 1}, "IN (52,1)"},
        {"VOBY", "X", {1, 5, 7}, "IN (1,5,7)"},
        {"VESK", "X", {7}, "FROM vesk_it_zux_4_vesk2.storico_letture WHERE"},
        {"BASE", "Verona", {7}, "FROM lidorsa_it_zux_4_extra5.letture_storiche_esterne_vr WHERE"},
        {"DEMO", "X", {7}, "FROM letture_archivio WHERE"},
    };
    for (const Caso &k : casi) {
        main_prg::Azienda = k.azienda;
        main_prg::Sede_Nome = k.sede;
        // The fourth argument, true, asks for the archive's statement instead of the branch's.
        const storico::Istruzione i = storico::ComponiIstruzione(contesto(), s, k.enti, true, {});
        EXPECT_TRUE(i.sql.contains(QString::fromLatin1(k.contiene))) << k.azienda << ": " << i.sql.toStdString();
    }
}

TEST_F(Storico, ClientiCollegatiEFiltroDiFamiglia)
{
    // The two generations of one client are searched together; a client without a contract is left out.
    EXPECT_EQ(storico::ListaEnti(contesto(6)), (QList<int>{9, 8}));
    // With contract 5 emptied no contract carries the name NORB any more, so its client id 8
    // cannot be found and drops out.
    Fuzioni::TabellaAppalti[5] = {};
    EXPECT_EQ(storico::ListaEnti(contesto(6)), (QList<int>{9}));
    // Only the id and the name come back, which is what the family cases below rely on.
    Fuzioni::TabellaAppalti[5].ente_id = 8;
    Fuzioni::TabellaAppalti[5].ente_nome = "NORB";

    // appaltoLettura is the contract of the reading on screen, appaltoRiga and codiceEnte belong
    // to the row found. Sharing client id 7 is not enough on DEMO, because contracts 3 and 4 have
    // different client names.
    struct Caso {
        const char *azienda, *sede;
        int appaltoLettura, appaltoRiga;
        const char *codiceEnte;
        bool passa;
    } casi[] = {
        {"DEMO", "X", 6, 5, "8", true},       // NORB2017 takes NORB's rows anywhere
        {"DEMO", "X", 5, 6, "9", false},      // not the other way round
        {"DEMO", "X", 3, 4, "7", false},      // same client id, another client name
        {"VOBY", "X", 3, 4, "7", true},       // every row
        {"BASE", "Vicenza", 3, 4, "7", true}, // by client id on these branches
        {"BASE", "Vicenza", 3, 5, "8", false}, {"BASE", "Bergamo", 3, 4, "7", false},
        {"LINEA_BULMO", "X", 3, 3, "7", true}, // the same client always
    };
    for (const Caso &k : casi) {
        main_prg::Azienda = k.azienda;
        main_prg::Sede_Nome = k.sede;
        // Starts as true, so the call has to clear it; the last check starts from false for the
        // opposite reason.
        bool errore = true;
        EXPECT_EQ(storico::PassaFamiglia(contesto(k.appaltoLettura), QString::number(k.appaltoRiga),
                                         QString::fromLatin1(k.codiceEnte), &errore),
                  k.passa)
            << k.azienda << " " << k.appaltoLettura << "/" << k.appaltoRiga;
        EXPECT_FALSE(errore);
    }
    bool errore = false;
    // A contract number of 300 is reported through errore, and the row does not pass.
    EXPECT_FALSE(storico::PassaFamiglia(contesto(), "300", "7", &errore));
    EXPECT_TRUE(errore);
}

TEST_F(Storico, RaccoltaDalleLettureEDallArchivio)
{
    // Work orders up to 30 belong to the archive. Of the rows below, 48 falls out for its state,
    // 47 for its pdr, 46 for its client and 44 for its blank date, which leaves 50 and 45 from the
    // branch and 20 from the archive.
    main_prg::LavorazioniArchiviateDalla = 30;
    passata(50, "10/03/2025", "300");
    passata(48, "01/03/2025", "290", {{"stato", "NUL"}});
    passata(47, "01/03/2025", "280", {{"pdr", 9999}});
    passata(46, "01/03/2025", "270", {{"appalto_id", 4}}); // same client id, another client
    passata(45, "10/02/2025", "250", {{"stato", "SPE"}});
    passata(44, "  ", "240"); // without a date
    exec(siteDb(), "insert into letture_archivio (appalto_id, codice_ente, progressivo, sequenza, stato, pdr, "
                   "matricola, data_lettura, lettura, cifre) values (3, 7, 20, 1, 'LET', 1234, 'M123', '10-01-2025', "
                   "'200', '5')");
    const Esito e = storico::RaccogliStorico(contesto(), {});
    ASSERT_EQ(e.stato, Esito::Stato::Completo);
    EXPECT_EQ(colonna(e.righe, storico::cLav), (QStringList{"50", "45", "20"}));
    // The archive row was inserted as 10-01-2025 with dashes and is shown with slashes like the
    // others.
    EXPECT_EQ(colonna(e.righe, storico::cData), (QStringList{"10/03/2025", "10/02/2025", "10/01/2025"}));
    // The archive's first line gives nothing to the last line of the first pass.
    EXPECT_EQ(colonna(e.righe, storico::cConsumo), (QStringList{"50", "", ""}));
    // 300 less 250 is 50, over the 28 days from 10/02 to 10/03: 1.785, rounded to 1,79.
    EXPECT_EQ(colonna(e.righe, storico::cProDie), (QStringList{"1,79", "", ""}));
    EXPECT_TRUE(e.didascalia.isEmpty());

    // Without a threshold the archive is not read.
    main_prg::LavorazioniArchiviateDalla = 0;
    // The context is built anew because the threshold is copied into it; the earlier one would
    // still hold 30.
    EXPECT_EQ(colonna(storico::RaccogliStorico(contesto(), {}).righe, storico::cLav), (QStringList{"50", "45"}));
}

// A LET reading an export run has taken (claimed beside the table, still LET in it) is SEL to the
// history, as to every reader: it is not listed until it is shipped or let go.
TEST_F(Storico, UnaLetturaPresaDaUnaSpedizioneNonSiElenca)
{
    // Creates the claims table if the fixture lacks it; the guard below empties it on every way
    // out, as TearDown does not touch it.
    exec(siteDb(), Versione_e_Aggiornamenti::Tabelle::LettureInSpedizione);
    const auto pulisci = qScopeGuard([this] { exec(siteDb(), "delete from letture_in_spedizione"); });
    const qint64 presa = passata(50, "10/03/2025", "300");
    passata(49, "01/03/2025", "290");
    passata(45, "10/02/2025", "250", {{"stato", "SPE"}});
    // Claims the newest reading by its id while its row in letture stays LET, so a filter on the
    // state column alone would still list it.
    exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo) values (" +
                       QString::number(presa) + ", 'zux_spedizione_prova_7', 'c', 50)");
    EXPECT_EQ(colonna(storico::RaccogliStorico(contesto(), {}).righe, storico::cLav), (QStringList{"49", "45"}));
    exec(siteDb(), "delete from letture_in_spedizione");
    EXPECT_EQ(colonna(storico::RaccogliStorico(contesto(), {}).righe, storico::cLav), (QStringList{"50", "49", "45"}));
}

// A reading whose meter key is 0 or empty has no history: the other readings without a key are other
// customers' meters.
TEST_F(Storico, NessunAltroContatoreConUnaChiaveVuota)
{
    // Two readings without any key. If an empty or zero key were searched like a real one, these
    // two would match each other.
    for (int p : {50, 45})
        passata(p, "10/03/2025", QString::number(p * 10),
                {{"pdr", 0}, {"pdp", ""}, {"matricola", ""}, {"chiave_univoca", "0"}});
    struct Caso {
        const char *azienda;
        int appalto;
        const char *chiave, *pdr, *pdp, *matricola;
    } casi[] = {
        {"DEMO", 3, "", "0", "", "M123"},    {"DEMO", 3, "", "", "", "M123"},      {"DEMO", 3, "0", "0", "", "M123"},
        {"DEMO", 7, "", "1234", "", "M123"}, {"GULVARO_PROD", 3, "", "0", "", ""}, {"VEMBO", 3, "", "0", "", "M123"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(std::string(k.azienda) + " " + std::to_string(k.appalto) + " [" + k.chiave + "|" + k.pdr + "]");
        main_prg::Azienda = k.azienda;
        storico::Contesto c = contesto(k.appalto);
        c.chiaveUnivoca = k.chiave;
        c.pdr = k.pdr;
        c.pdp = k.pdp;
        c.matricola = k.matricola;
        // Points VEMBO's outside table at the local letture, so that case reads the test database
        // too.
        const Esito e = storico::RaccogliStorico(c, {}, storico::Sorgenti{.esternaVembo = "letture"});
        EXPECT_TRUE(e.righe.isEmpty()) << colonna(e.righe, storico::cLav).join(',').toStdString();
    }
    main_prg::Azienda = "DEMO";
}

TEST_F(Storico, LaLavorazioneDellaSogliaSiLeggeDallArchivio)
{
    // The threshold itself belongs to the archive: 29 and 30 are read there, 31 from the current
    // table.
    main_prg::LavorazioniArchiviateDalla = 30;
    // The same id in both tables: the note tells which one was read.
    for (int p : {29, 30, 31}) {
        const QString id = QString::number(900 + p);
        // The id is forced to 900 plus the work order, so the same id, 930 for example, exists in
        // both tables and only the note tells them apart.
        lettura({{"id", 900 + p}, {"progressivo", p}, {"terminale", 0}, {"nota", "corrente"}});
        exec(siteDb(), "insert into letture_archivio (id, appalto_id, codice_ente, progressivo, sequenza, stato, "
                       "terminale, nota) values (" +
                           id + ", 3, 7, " + QString::number(p) + ", 1, 'LET', 0, 'archivio')");
    }
    struct Caso {
        const char *progressivo, *nota;
    } casi[] = {{"29", "archivio"}, {"30", "archivio"}, {"31", "corrente"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.progressivo);
        storico::LetturaStorica l;
        QString errore;
        ASSERT_TRUE(storico::LeggiLetturaStorica(c.progressivo, QString::number(900 + QString(c.progressivo).toInt()),
                                                 false, l, &errore))
            << errore.toStdString();
        ASSERT_TRUE(l.trovata);
        QString nota;
        // The reading comes back as pairs of field name and value; value() gives an empty text
        // where a line is shorter.
        for (const QStringList &r : l.righe)
            if (r.value(0) == "nota")
                nota = r.value(1);
        EXPECT_EQ(nota, c.nota);
    }
}

TEST_F(Storico, OttoRigheAlPiuESoloLetteOSpedite)
{
    // Ten readings a day apart, each one unit higher. The limit keeps the newest eight, 10 down to
    // 3, and the first line shows 1 unit over 1 day.
    for (int p = 1; p <= 10; ++p)
        passata(p, QString("%1/01/2025").arg(p, 2, 10, QChar('0')), QString::number(100 + p));
    const Esito e = storico::RaccogliStorico(contesto(), {});
    EXPECT_EQ(colonna(e.righe, storico::cLav), (QStringList{"10", "9", "8", "7", "6", "5", "4", "3"}));
    EXPECT_EQ(e.righe[0][storico::cProDie], "1,00");
}

// A meter's history without a row limit is read block after block: the consumption pairs rows
// across blocks, and a read cut off halfway lists nothing of its pass.
TEST_F(Storico, UnoStoricoLettoABlocchiEInterrottoNonSiMostraAMeta)
{
    // This client on GALZO is searched by the serial number as a number and without LIMIT, which
    // is what lets the list grow past one block.
    Fuzioni::TabellaAppalti[3].ente_nome = "MURTEVLO";
    main_prg::Azienda = "GALZO";
    // A scope guard, because the ASSERTs below leave the function early and the globals would
    // otherwise keep these values.
    const auto ripristina = qScopeGuard([] {
        main_prg::Azienda = "DEMO";
        Fuzioni::TabellaAppalti[3].ente_nome.clear();
    });
    // seq_1_to_2500 is MariaDB's built-in sequence table. The value is ten times the sequence, so
    // neighbouring rows always differ by 10, and 6 digits leave 25000 clear of a roll-over.
    exec(siteDb(), "insert into letture (appalto_id, codice_ente, progressivo, sequenza, stato, matricola, pdr, "
                   "data_lettura, lettura, cifre) select 3, 7, seq, seq, 'LET', '123', 1234, '01/01/2025', seq * 10, "
                   "'6' from seq_1_to_2500");
    storico::Contesto c = contesto();
    c.matricola = "123";
    Esito e = storico::RaccogliStorico(c, {});
    ASSERT_EQ(e.stato, Esito::Stato::Completo);
    ASSERT_EQ(e.righe.size(), 2500);
    QStringList consumi = colonna(e.righe, storico::cConsumo);
    // The oldest row has nothing below it to subtract, so its consumption is empty. The other 2499
    // must all be 10: an empty cell among them would show a pair lost at the border between two
    // blocks.
    EXPECT_EQ(consumi.takeLast(), "");
    EXPECT_EQ(consumi, QStringList(2499, "10"));
    {
        // Interrupts a read for as long as it is in scope; the count of 1 proves that the cut
        // really happened, without which the failure below would mean nothing.
        zt::LetturaInterrotta interrotta;
        e = storico::RaccogliStorico(c, {});
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    EXPECT_EQ(e.stato, Esito::Stato::Fallito);
    EXPECT_EQ(e.didascalia, "NON SI RIESCE A RECUPERARE IL QUICK STORICO PER QUESTO UTENTE");
    // Thousands of rows were within reach, yet none is kept: a partial list would look like the
    // meter's whole history.
    EXPECT_TRUE(e.righe.isEmpty());
}

TEST_F(Storico, FiltroDiColonnaFissatoDallaRigaPiuRecente)
{
    // All three share the key K but not the pdr, so the key finds them all and the column filter
    // has something to remove.
    passata(50, "10/03/2025", "300", {{"chiave_univoca", "K"}, {"pdr", 1111}});
    passata(45, "10/02/2025", "250", {{"chiave_univoca", "K"}, {"pdr", 2222}});
    passata(40, "10/01/2025", "200", {{"chiave_univoca", "K"}, {"pdr", 1111}});
    storico::Contesto c = contesto();
    c.chiaveUnivoca = "K";
    EXPECT_EQ(colonna(storico::RaccogliStorico(c, {}).righe, storico::cLav), (QStringList{"50", "45", "40"}));
    storico::Filtri f;
    // The value to keep comes from the newest row found, 1111, not from the context, whose pdr is
    // 1234 and matches none of these rows.
    f.pdr = true;
    const Esito e = storico::RaccogliStorico(c, f);
    EXPECT_EQ(colonna(e.righe, storico::cLav), (QStringList{"50", "40"}));
    // Consumption is worked out after the filter: 300 less 200, since 40 is now the next line.
    // Against the hidden 250 it would be 50.
    EXPECT_EQ(e.righe[0][storico::cConsumo], "100");
}

TEST_F(Storico, NessunoStoricoPermessoEFonteIrraggiungibile)
{
    Esito e = storico::RaccogliStorico(contesto(), {});
    EXPECT_EQ(e.stato, Esito::Stato::Vuoto);
    EXPECT_EQ(e.didascalia, "NESSUNO STORICO PER QUESTO UTENTE");

    storico::Contesto negato = contesto();
    negato.permesso = false;
    // Inserted before the call, so the denied state cannot be mistaken for an empty history.
    passata(50, "10/03/2025", "300");
    EXPECT_EQ(storico::RaccogliStorico(negato, {}).stato, Esito::Stato::Negato);

    // The history database of this installation is missing: the branch's rows stay.
    main_prg::Azienda = "VOBY";
    e = storico::RaccogliStorico(contesto(), {});
    EXPECT_EQ(e.stato, Esito::Stato::Fallito);
    EXPECT_EQ(e.didascalia, "NON SI RIESCE A RECUPERARE IL QUICK STORICO PER QUESTO UTENTE");
    EXPECT_EQ(colonna(e.righe, storico::cLav), (QStringList{"50"}));

    // A digit count that is not a byte is an unexpected error.
    main_prg::Azienda = "DEMO";
    // 300 does not fit in a byte, which ends at 255, so the gathering stops with the state Errore
    // instead of guessing a consumption.
    passata(40, "10/02/2025", "250", {{"cifre", "300"}});
    e = storico::RaccogliStorico(contesto(), {});
    EXPECT_EQ(e.stato, Esito::Stato::Errore);
    EXPECT_EQ(e.errore, "Overflow");
}

// Needs no database. In these cases a roll-over is taken when the old value fills the meter's
// digits and the new one has fewer: with 5 digits, 99950 to 30 gives 100000 + 30 - 99950 = 80.
// With 6 digits the same pair is a plain -99920, because 99950 does not fill the meter. Leading
// zeros do not count as digits, so 00030 also gives 80, and a value that is no number gives an
// empty consumption.
TEST(ConsumoStorico, GiroDelContatoreECifre)
{
    struct Caso {
        const char *nuova, *vecchia, *cifre, *consumo;
    } casi[] = {
        {"30", "99950", "5", "80"},
        {"30", "99950", "6", "-99920"},
        {"00030", "99950", "5", "80"},
        {"300", "250", "5", "50"},
        {"250", "300", "5", "-50"},
        {"ABC", "300", "5", ""},
        {"12,5", "10", "0", "2,5"},
        {"30", "99950", "", "-99920"},
        // As many digits as the meter: a reading gone down, not a roll-over.
        {"12345", "54321", "5", "-41976"},
    };
    for (const Caso &k : casi) {
        // Starts as true, so each call has to clear it, also for the text ABC.
        bool errore = true;
        EXPECT_EQ(storico::Consumo(k.nuova, k.vecchia, k.cifre, &errore), QString::fromLatin1(k.consumo))
            << k.nuova << "/" << k.vecchia << "/" << k.cifre;
        EXPECT_FALSE(errore);
    }
}

TEST(ConsumoStorico, RicontrolloDellUltimaEConsumoAlGiorno)
{
    // The flag is preset to X, so a line whose flag was not rewritten can be recognised.
    auto riga = [](const QString &data, const QString &lettura, const QString &cifre, const QString &consumo = {}) {
        QStringList r(storico::NumeroColonne);
        r[storico::cData] = data;
        r[storico::cLettura] = lettura;
        r[storico::cCifre] = cifre;
        r[storico::cConsumo] = consumo;
        r[storico::cFlag] = "X";
        return r;
    };
    // The limits are compared with the reading carried past the roll-over, 100000 + 30 = 100030.
    // It lies within 0 and 100040, so L; under 100100, so B; over 99999, so A. Without an upper
    // limit the flag stays X, but the consumption of 80 is still filled in.
    struct Caso {
        const char *letMin, *letMax, *flag;
    } casi[] = {{"0", "100040", "L"}, {"100100", "100040", "B"}, {"0", "99999", "A"}, {"0", "", "X"}};
    for (const Caso &k : casi) {
        QVector<QStringList> r{riga("10/03/2025", "30", "5"), riga("10/02/2025", "99950", "5")};
        storico::RicontrollaUltima(r, k.letMin, k.letMax);
        EXPECT_EQ(r[0][storico::cConsumo], "80");
        EXPECT_EQ(r[0][storico::cFlag], QString::fromLatin1(k.flag)) << k.letMin << "/" << k.letMax;
    }
    // A single line has no older one to subtract, so its consumption stays empty.
    QVector<QStringList> una{riga("10/03/2025", "30", "5")};
    storico::RicontrollaUltima(una, "0", "1");
    EXPECT_EQ(una[0][storico::cConsumo], "");

    // Each line is measured against the one below: 10 units from 01/03 to 10/03 are 10 over 9
    // days, 1,11; -19 from 10/02 to 01/03 are -19 over 19 days, -1,00. A consumption of 0 gives no
    // figure.
    QVector<QStringList> r{riga("10/03/2025", "", "", "0"), riga("10/03/2025", "", "", "10"),
                           riga("01/03/2025", "", "", "-19"), riga("10/02/2025", "", "", "5")};
    storico::CalcolaProDie(r);
    EXPECT_EQ(r[0][storico::cProDie], "");      // consumption 0
    EXPECT_EQ(r[1][storico::cProDie], "1,11");  // 10 over 9 days
    EXPECT_EQ(r[2][storico::cProDie], "-1,00"); // negative without roll-over
    EXPECT_EQ(r[3][storico::cProDie], "");      // the oldest line
    r[1][storico::cData] = "01/03/2025";
    r[1][storico::cProDie].clear();
    storico::CalcolaProDie(r);
    EXPECT_EQ(r[1][storico::cProDie], ""); // same day as the line below
}

// Adds what the editor window expects around it: the list of readings in the main window, played
// by righe, and the setting that turns the history on. A test puts the ids of the readings to open
// in righe before calling apri().
class StoricoEditor : public Storico {
protected:
    QList<qint64> righe;
    void SetUp() override
    {
        Storico::SetUp();
        edita::IdLetturaDaAprire.clear();
        // The callbacks look at righe each time they are called, so a test may replace it later.
        // Rows count from 1 with the header as row 0, hence the size plus one; a row outside the
        // list gives an empty id.
        edita::ImpostaPrincipale(
            {[this] { return int(righe.size()) + 1; },
             [this](int r) { return r >= 1 && r <= righe.size() ? QString::number(righe[r - 1]) : QString(); }, [] {}});
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_storico_in_edita", "1");
    }
    void TearDown() override
    {
        // The callbacks hold this, so they are taken away before the fixture is destroyed.
        edita::ImpostaPrincipale({});
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "mostra_storico_in_edita", "0");
        Storico::TearDown();
    }
    // Opens the editor on the first row without waiting: the row is set before Form_Load, the
    // opening timer is stopped, and MOSTRA_UTENTE is called directly, so the grids are filled on
    // return and no later tick loads them again.
    std::unique_ptr<frm_Edita_Lettura> apri()
    {
        auto w = std::make_unique<frm_Edita_Lettura>();
        w->row = 1;
        w->Form_Load();
        w->TimerApertura->stop();
        w->MOSTRA_UTENTE();
        return w;
    }
};

TEST_F(StoricoEditor, GrigliaDelloStoricoSwitchEColonnaPdp)
{
    // Only the newest reading goes in righe, since it is the one being edited; the older two must
    // reach the grid through the history search alone, by the shared key K.
    righe = {passata(50, "10/03/2025", "300", {{"pdr", 1111}, {"chiave_univoca", "K"}})};
    passata(45, "10/02/2025", "250", {{"pdr", 2222}, {"chiave_univoca", "K"}});
    passata(40, "10/01/2025", "200", {{"pdr", 1111}, {"chiave_univoca", "K"}, {"terminale", 0}});
    auto w = apri();
    platform::FlexGrid *g = w->griglia_quick;
    ASSERT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->TextMatrix(1, 0), "50");
    // Reader 0 is shown with number and name like any other, not as a blank.
    EXPECT_EQ(g->TextMatrix(3, storico::cLetturista), "0 - " + Fuzioni::GetNomeLetturista("0"));
    EXPECT_TRUE(w->lErroreQuick->text().isEmpty());

    // A click on "lettura" changes no switch; on "pdr" it hides the other supply point and paints.
    w->griglia_quick_Click(storico::cLettura);
    EXPECT_EQ(g->Rows(), 4);
    // The click filters on the first line's pdr, 1111, so the row with 2222 goes and header plus
    // two remain. A second click on the same column switches the filter off and removes the paint.
    w->griglia_quick_Click(g->ColIndex("pdr"));
    EXPECT_TRUE(frm_Edita_Lettura_Stato::FiltroQuickPdr);
    ASSERT_EQ(g->Rows(), 3);
    EXPECT_EQ(g->TextMatrix(2, 0), "40");
    EXPECT_EQ(g->CellBackColor(1, g->ColIndex("pdr")), QColor(255, 128, 128));
    w->griglia_quick_Click(g->ColIndex("pdr"));
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_NE(g->CellBackColor(1, g->ColIndex("pdr")), QColor(255, 128, 128));

    // Unticked: the header alone, and a double click opens nothing.
    w->cMostraStorico->setChecked(false);
    EXPECT_EQ(g->Rows(), 1);
    w->griglia_quick_DblClick();
    // With only the header left there is no reading to open, so nothing may have been asked of the
    // port.
    EXPECT_TRUE(port.requests.isEmpty()) << port.dump().toStdString();
    w->cMostraStorico->setChecked(true);
    EXPECT_EQ(g->Rows(), 4);

    // A contract that keeps pdp names the column after it, and its click switches the pdp filter.
    righe = {passata(60, "10/03/2025", "300", {{"appalto_id", 7}, {"codice_ente", 10}, {"pdp", "P-9"}})};
    w->MOSTRA_UTENTE();
    EXPECT_EQ(g->TextMatrix(0, storico::cPdr), "pdp");
    EXPECT_EQ(g->TextMatrix(1, storico::cPdr), "P-9");
    // Reset first, so that after the click it is clear which of the two switches moved: both
    // filters hang on the same column, and the contract decides between them.
    frm_Edita_Lettura_Stato::FiltroQuickPdr = false;
    w->griglia_quick_Click(storico::cPdr);
    EXPECT_TRUE(frm_Edita_Lettura_Stato::FiltroQuickPdp);
    EXPECT_FALSE(frm_Edita_Lettura_Stato::FiltroQuickPdr);

    w->btAllargaStorico_Click();
    EXPECT_EQ(w->btAllargaStorico->text(), "<<");
    // 15105 over 15 is 1007 pixels.
    EXPECT_EQ(g->width(), 15105 / 15);
}

TEST_F(StoricoEditor, FinestraCheScorreLoStorico)
{
    // The photo buttons follow the flags stored in the reading, with photos taken from the
    // database and not from local files.
    main_prg::Foto_su_Blob = true;
    main_prg::Foto_in_Locale = false;
    righe = {passata(50, "10/03/2025", "300", {{"nota", "ultima"}})};
    // flag_foto_2 answers to btFoto[1]: the flags count from 1, the buttons from 0.
    passata(45, "10/02/2025", "250", {{"flag_foto_2", 1}, {"ubicazione", "cantina"}});
    auto w = apri();
    ASSERT_EQ(w->griglia_quick->Rows(), 3);
    frm_Scorri_Storico f(w->griglia_quick, w->Progressivo, w.get());
    // The index and the editor's grid row have to agree before the first refresh; 1 is the newest
    // reading.
    f.Indice_Storico = 1;
    w->griglia_quick->setRow(1);
    f.Refresh_Schermata();
    // This grid stands on its side: field names in column 0, the values of one reading in column
    // 1.
    EXPECT_EQ(f.griglia_quick->TextMatrix(1, 0), "id");
    EXPECT_EQ(f.griglia_quick->TextMatrix(3, 0), "pdr");
    EXPECT_EQ(f.griglia_quick->TextMatrix(3, 1), "1234");
    EXPECT_EQ(f.griglia_quick->TextMatrix(14, 1), "ultima");
    // On the newest line there is nothing before; btSucc goes towards the older readings.
    EXPECT_FALSE(f.btPrec->isEnabled());
    EXPECT_TRUE(f.btSucc->isEnabled());
    EXPECT_FALSE(f.btFoto[1]->isEnabled());
    f.btSucc_Click();
    EXPECT_EQ(f.Indice_Storico, 2);
    // Stepping also moves the selection in the editor's own grid.
    EXPECT_EQ(w->griglia_quick->Row(), 2);
    EXPECT_EQ(f.griglia_quick->TextMatrix(15, 1), "cantina");
    EXPECT_FALSE(f.btSucc->isEnabled());
    EXPECT_TRUE(f.btPrec->isEnabled());
    EXPECT_FALSE(f.btFoto[0]->isEnabled());
    EXPECT_TRUE(f.btFoto[1]->isEnabled());
    // A step past the last line, called directly although the button is disabled, changes nothing.
    f.btSucc_Click();
    EXPECT_EQ(f.Indice_Storico, 2);
    main_prg::Foto_su_Blob = false;
}

TEST_F(StoricoEditor, StoricoDelleBandeDelPuntoDiErogazione)
{
    // The band layout depends on the client and the installation, so both are set before any
    // record is read.
    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    main_prg::Azienda = "WUZ";
    // Fields 19 to 45 hold their own position as value, so a cell in the result tells which field
    // it was taken from.
    QStringList f(47, QStringLiteral("0"));
    for (int i = 19; i <= 45; ++i)
        f[i] = QString::number(i);
    const QString record = f.join(';');
    main_prg::LavorazioniArchiviateDalla = 10;
    passata(50, "10/03/2025", "300", {{"extra", record}, {"lavorazione_id", 500}, {"flag_foto_5", 1}});
    passata(40, "10/02/2025", "250", {{"extra", record}, {"lavorazione_id", 400}});
    // Another pdr, so this reading must not appear among the bands of 1234.
    passata(30, "10/01/2025", "200", {{"extra", record}, {"lavorazione_id", 300}, {"pdr", 999}});
    exec(siteDb(), "insert into letture_archivio (appalto_id, codice_ente, progressivo, lavorazione_id, sequenza, "
                   "stato, pdr, extra) values (3, 7, 60, 600, 1, 'LET', 1234, '" +
                       record + "')");
    QVector<QStringList> bande;
    ASSERT_TRUE(storico::RigheFasce("1234", 3, bande));
    ASSERT_EQ(bande.size(), 3);
    // The archive after the branch's readings, even with a newer work order.
    EXPECT_EQ(colonna(bande, 9), (QStringList{"50", "40", "60"}));
    EXPECT_EQ(bande[0][7], "1"); // photo 5's flag
    EXPECT_EQ(bande[1][3], "0");
    // Columns 12 to 14 come from fields 19 to 21, while columns 21 to 26 join two separate
    // stretches, 34 to 36 and 43 to 45; a shift of one field would show at once in the numbers.
    EXPECT_EQ(bande[0].mid(12, 3), (QStringList{"19", "20", "21"}));
    EXPECT_EQ(bande[0].mid(21, 6), (QStringList{"34", "35", "36", "43", "44", "45"}));
    EXPECT_EQ(bande[0].size(), storico::ColonneFasce);

    // A client without a band layout lists nothing; without a threshold the archive is left out.
    Fuzioni::TabellaAppalti[3].ente_nome = "KROLI_2015";
    ASSERT_TRUE(storico::RigheFasce("1234", 3, bande));
    EXPECT_TRUE(bande.isEmpty());
    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    main_prg::LavorazioniArchiviateDalla = 0;
    ASSERT_TRUE(storico::RigheFasce("1234", 3, bande));
    EXPECT_EQ(bande.size(), 2);
    // Without its supply point a reading has no bands of its own: 0 is every keyless reading's.
    passata(20, "10/12/2024", "100", {{"extra", record}, {"lavorazione_id", 200}, {"pdr", 0}});
    ASSERT_TRUE(storico::RigheFasce("0", 3, bande));
    EXPECT_TRUE(bande.isEmpty());

    // A read of the bands cut off halfway fails and lists nothing.
    exec(siteDb(), "insert into letture (appalto_id, codice_ente, progressivo, lavorazione_id, sequenza, stato, pdr, "
                   "extra) select 3, 7, 100 + seq, 1000 + seq, seq, 'LET', 4321, '" +
                       record + "' from seq_1_to_2500");
    ASSERT_TRUE(storico::RigheFasce("4321", 3, bande));
    EXPECT_EQ(bande.size(), 2500);
    {
        zt::LetturaInterrotta interrotta;
        EXPECT_FALSE(storico::RigheFasce("4321", 3, bande));
        ASSERT_EQ(interrotta.Interrotte(), 1);
    }
    // Both signs are needed: the function returns false, and the list it was given is emptied
    // instead of keeping the rows read so far.
    EXPECT_TRUE(bande.isEmpty());

    // No reading has photo 5 any more, so the photo tiles of the window must all be hidden.
    exec(siteDb(), "update letture set flag_foto_5 = 0");
    frm_Scorri_Storico_Triorarie w;
    w.pdr = "1234";
    w.Appalto_id = 3;
    // Called by hand in place of waiting for the timer. The threshold is 0 by now, so the grid
    // holds the header and the two branch readings, 50 and 40.
    w.Timer_Apertura_Timer();
    ASSERT_EQ(w.Griglia->Rows(), 3);
    EXPECT_EQ(w.Griglia->Row(), 2); // the second newest
    EXPECT_EQ(w.Griglia->TextMatrix(0, 12), "A1");
    for (TesseraFoto *b : w.WB)
        EXPECT_TRUE(b->isHidden());
}

TEST(StessoPadre, RigaDopoIlFiltro)
{
    // Row 0 is the header, so the search covers rows 1 and 2 of the 3 passed.
    const QVector<QStringList> griglia{{"id", "PDR", "utente"}, {"1", "100", "A"}, {"2", "200", "B"}};
    auto cella = [&](int r, int c) { return griglia[r][c]; };
    // The heading is matched whatever its case. A child that is not found, or is empty, gives -1.
    // With no headings at all, or with PDR as the first column and an empty child, the answer is
    // the last row, 2.
    struct Caso {
        QStringList intestazioni;
        QString figlio;
        int riga;
    } casi[] = {
        {{"id", "PDR", "utente"}, "200", 2},
        {{"id", "pdr", "utente"}, "100", 1},
        {{"id", "PDR", "utente"}, "999", -1},
        {{"id", "PDR", "utente"}, "", -1},
        {{"PDR", "id", "utente"}, "", 2},
        {{"id", "matricola"}, "100", -1},
        {{}, "100", 2},
    };
    for (const Caso &k : casi)
        EXPECT_EQ(storico::RigaDopoFiltroPadre(k.intestazioni, 3, cella, k.figlio), k.riga)
            << k.intestazioni.join(',').toStdString() << " " << k.figlio.toStdString();
}

TEST_F(StoricoEditor, FiltroDeiContatoriConLoStessoPadre)
{
    QStringList chiesti;
    // Takes the place of the main window's filter: it notes parent and child and answers 5, the
    // row on which the editor then has to stand.
    edita::FiltraStessoPadre = [&](const QString &padre, const QString &figlio) {
        chiesti << padre + ">" + figlio;
        return 5;
    };
    main_prg::Azienda = "XZ";
    // The parent's serial and the reading's own pdr are what the filter receives, hence 778>4321.
    righe = {passata(50, "10/03/2025", "300", {{"matricola_contatore_padre", "778"}, {"pdr", 4321}})};
    auto w = apri();
    w->cFiltraContatoriConStessoPadre->setChecked(true);
    EXPECT_EQ(chiesti, (QStringList{"778>4321"}));
    // The row is taken as answered, even though righe holds a single reading.
    EXPECT_EQ(w->row, 5);
    // Unticking changes nothing in the main window; another installation never filters.
    w->cFiltraContatoriConStessoPadre->setChecked(false);
    main_prg::Azienda = "DEMO";
    w->cFiltraContatoriConStessoPadre->setChecked(true);
    // Still one call: neither unticking on XZ nor ticking on DEMO reached the filter.
    EXPECT_EQ(chiesti.size(), 1);
    // The hook holds a reference to chiesti, which ends with this function, so it must be removed
    // here.
    edita::FiltraStessoPadre = {};
}

TEST_F(StoricoEditor, SchermateDelloStorico)
{
    // Runs only when the variable names a folder; it saves pictures of the three windows for the
    // eye and expects nothing of their content.
    const QString cartella = qEnvironmentVariable("ZUX_SCREENSHOT_DIR");
    if (cartella.isEmpty())
        GTEST_SKIP() << "ZUX_SCREENSHOT_DIR not set";
    main_prg::Foto_su_Blob = true;
    // 30 after 99950 on 5 digits, so that the picture shows a roll-over, with a consumption of 80.
    righe = {passata(50, "10/03/2025", "30", {{"cifre", "5"}, {"terminale", 3}})};
    passata(45, "10/02/2025", "99950", {{"segn1", "01"}});
    passata(40, "10/01/2025", "99900");
    auto w = apri();
    w->show();
    w->grab().save(cartella + "/edita_lettura_storico.png");
    // Selected before the stepping window is built on this grid, to match the index 2 set below.
    w->griglia_quick->setRow(2);
    frm_Scorri_Storico f(w->griglia_quick, w->Progressivo, w.get());
    f.Indice_Storico = 2;
    f.show();
    f.Refresh_Schermata();
    f.grab().save(cartella + "/scorri_storico.png");
    f.hide();
    w->hide();

    Fuzioni::TabellaAppalti[3].ente_nome = "JEB";
    main_prg::Azienda = "WUZ";
    QStringList campi(47, QStringLiteral("0"));
    // Ten times the position, for figures that are easy to follow across the band columns.
    for (int i = 19; i <= 45; ++i)
        campi[i] = QString::number(i * 10);
    // Gives the same band record to all the readings already stored, since the window lists them
    // by pdr 1234 and contract 3.
    exec(siteDb(), "update letture set extra='" + campi.join(';') + "'");
    frm_Scorri_Storico_Triorarie t;
    t.pdr = "1234";
    t.Appalto_id = 3;
    t.show();
    // Fills the grid at once, so the picture taken on the next line is not of an empty window.
    t.Timer_Apertura_Timer();
    t.grab().save(cartella + "/storico_triorarie.png");
    main_prg::Foto_su_Blob = false;
}

} // namespace
