// Checking and saving a reading: every check before the save in its order with its message, the
// update keyed on the reading's own id and the rows it matched.

#include "editor/FixtureEditor.h"
#include "editor/reading/Edita_Lettura_Salva.h"
#include "support/StampaQt.h"
#include "support/TriggerDiProva.h"

#include <optional>

namespace {

// Drives the save of one reading from the checks down to the stored row. dati() builds a reading
// that passes everything; a test spoils some of its fields, calls SUPERA_CONTROLLI, Salva or
// btSalva, then looks at the messages in the port and at the row in letture. The checks take the
// day as an argument, so no result depends on the clock, but they also read contract 3 in the
// global table Fuzioni::TabellaAppalti. A test that changes that record has to put it back,
// because TearDown here only empties letture.
class Salva : public zt::EditorTest {
protected:
    void TearDown() override
    {
        exec(siteDb(), "delete from letture");
        EditorTest::TearDown();
    }
    // Dated on oggi itself, so its age is 0 days and no question about the date is asked. The
    // default id serves tests that only run checks; a test that saves passes the id lettura() gave
    // it.
    edita::DatiSalvataggio dati(qint64 id = 1)
    {
        edita::DatiSalvataggio d;
        d.lettura_id = id;
        d.Appalto_id = 3;
        d.idLavorazione = "400";
        d.Progressivo = "40";
        d.azienda = "DEMO";
        d.tipoRilevazione = "Lettura";
        d.data = oggi.toString("dd/MM/yyyy");
        d.ora = "10:00:00";
        d.lettura = "150";
        // A slot holds the picker's whole line, blanks and description included; only the code,
        // here 01, reaches the segn columns.
        d.slot = {"   01 - Lettura regolare", "", ""};
        d.consumo = "50";
        d.flag = "L";
        return d;
    }
    // Fixed, so that the age limit falls on known dates: 31/05/2025 is 30 days back and passes,
    // 30/05/2025 is 31 days back and asks.
    const QDate oggi = QDate(2025, 6, 30);
};

TEST_F(Salva, ControlliInOrdineConIlLoroMessaggio)
{
    // Loaded first because the cases with codes 10, 20 and 40 depend on what each code demands: no
    // reading, new digits, a note.
    ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(7, "1"));
    struct Caso {
        const char *nome;
        // Gets the contract's record as well as the reading, since several checks are switched on
        // by a flag of the contract.
        std::function<void(edita::DatiSalvataggio &, Fuzioni::RecordAppalto &)> prepara;
        const char *risposta; // "" nothing asked, "S" yes, "N" no
        bool ok;
        // An empty titolo means that no message at all may appear, not just that none is checked.
        const char *tipo, *titolo;
    };
    const Caso casi[] = {
        {"tutto regolare", [](auto &, auto &) {}, "", true, "", ""},
        {"data non valida", [](auto &d, auto &) { d.data = "31/02/2025"; }, "", false, "#", "Dato Errato"},
        {"30 giorni passano", [](auto &d, auto &) { d.data = "31/05/2025"; }, "", true, "", ""},
        {"31 giorni chiedono, no", [](auto &d, auto &) { d.data = "30/05/2025"; }, "N", false, "?", "Data obsoleta"},
        {"31 giorni chiedono, si", [](auto &d, auto &) { d.data = "30/05/2025"; }, "S", true, "?", "Data obsoleta"},
        {"data futura", [](auto &d, auto &) { d.data = "01/07/2025"; }, "N", false, "?", "Data anomala"},
        {"decimali mancanti",
         [](auto &d, auto &a) {
             // With the flag on, 150,5 written with a comma is still refused as lacking decimals.
             // The next case leaves the flag alone and is refused for 150.5 with a point.
             a.flag_decimali = true;
             d.lettura = "150,5";
         },
         "", false, "#", "Decimali mancanti"},
        {"decimali non ammessi", [](auto &d, auto &) { d.lettura = "150.5"; }, "", false, "#", "Decimali non ammessi"},
        {"segnalazione obbligatoria",
         [](auto &d, auto &a) {
             // The two flags cover opposite situations: this one asks for a code when a value is
             // present (150 stays in place), the next one when the value is empty.
             a.flag_segn_su_lettura = true;
             d.slot[0].clear();
         },
         "", false, "#", "Segnalazione mancante"},
        {"non lettura senza codice",
         [](auto &d, auto &a) {
             a.flag_segn_su_non_lettura = true;
             d.slot[0].clear();
             d.lettura.clear();
         },
         "", false, "#", "Segnalazione mancante"},
        {"sostituzione visibile salta l'obbligo",
         [](auto &d, auto &a) {
             // Same flag and same empty slot as the compulsory code case above, yet nothing is
             // said: a visible replacement lifts the obligation.
             a.flag_segn_su_lettura = true;
             d.slot[0].clear();
             d.sostituzioneVisibile = true;
             d.sosMatricolaOld = "X";
         },
         "", true, "", ""},
        {"codice chiede le cifre", [](auto &d, auto &) { d.slot[1] = "   20 - Cambio cifre"; }, "", false, "!",
         "Richiesta nuove cifre"},
        {"cifre date",
         [](auto &d, auto &) {
             // Code 20 alone is refused in the case before; a value in nuovi[7] satisfies it. That
             // index is also the row the next test expects to be highlighted.
             d.slot[1] = "   20 - Cambio cifre";
             d.nuovi[7] = "5";
         },
         "", true, "", ""},
        {"codice chiede la nota",
         [](auto &d, auto &) {
             // Two blanks count as no note.
             d.slot[0] = "   40 - Con nota";
             d.nota = "  ";
         },
         "", false, "!", "Richiesta Nota"},
        {"non lettura con lettura", [](auto &d, auto &) { d.slot[0] = "   10 - Assente"; }, "", false, "#",
         "INCONGRUENZA"},
        {"lettura senza lettura", [](auto &d, auto &) { d.lettura.clear(); }, "", false, "#", "INCONGRUENZA"},
        {"matricola vecchia mancante", [](auto &d, auto &) { d.tipoRilevazione = "Sostituzione"; }, "", false, "#",
         "Dato mancante"},
    };
    // A copy, not a reference: the cases write their flags straight into the global record, and
    // each pass starts again from this copy so that no flag leaks into the next case.
    const Fuzioni::RecordAppalto originale = Fuzioni::TabellaAppalti[3];
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Fuzioni::TabellaAppalti[3] = originale;
        edita::DatiSalvataggio d = dati();
        c.prepara(d, Fuzioni::TabellaAppalti[3]);
        {
            // A new port for each case, so the message count starts from zero and the prepared
            // answer cannot be used by another case.
            zt::ScriptedPort p;
            if (QLatin1String(c.risposta) == QLatin1String("S"))
                p.answerYes();
            if (QLatin1String(c.risposta) == QLatin1String("N"))
                p.answerNo();
            const edita::EsitoControlli e = edita::SUPERA_CONTROLLI(d, oggi);
            EXPECT_EQ(e.ok, c.ok) << p.dump().toStdString();
            // The message is looked for even when the reading passes: with the answer yes at 31
            // days the result is ok, but the question must have been shown.
            if (*c.titolo)
                EXPECT_TRUE(p.saw(c.tipo, c.titolo)) << p.dump().toStdString();
            else
                EXPECT_EQ(p.messages().size(), 0) << p.dump().toStdString();
        }
    }
    Fuzioni::TabellaAppalti[3] = originale;
}

TEST_F(Salva, LaRichiestaDiCodiceEvidenziaLaSuaCella)
{
    ASSERT_TRUE(PARAMETRIZZAZIONI_ENTI::CaricaSegnalazioni(7, "1"));
    edita::DatiSalvataggio d = dati();
    d.slot = {"   20 - Cambio cifre", "", ""};
    port.clear();
    const edita::EsitoControlli e = edita::SUPERA_CONTROLLI(d, oggi);
    EXPECT_FALSE(e.ok);
    // 7 is the index in nuovi that code 20 wants filled.
    EXPECT_EQ(e.rigaDaEvidenziare, 7);
}

TEST_F(Salva, SlotChiusiVersoIlBasso)
{
    // Gaps close while the order of the codes stays. The case with only C in the third slot needs
    // two moves: pulling each neighbour up just once would leave it in the middle.
    struct Caso {
        std::array<QString, 3> prima, dopo;
    } casi[] = {{{"", "B", "C"}, {"B", "C", ""}},
                {{"", "", "C"}, {"C", "", ""}},
                {{"A", "", "C"}, {"A", "C", ""}},
                {{"A", "B", ""}, {"A", "B", ""}}};
    for (Caso &c : casi) {
        edita::ChiudiSlot(c.prima);
        EXPECT_EQ(c.prima, c.dopo);
    }
}

TEST_F(Salva, AggiornaSoloLaLetturaMostrataPerIlSuoId)
{
    // Starts as SPE and with the seal at 0, so that LET and 1 found afterwards can only come from
    // the save.
    const qint64 a = lettura({{"stato", "SPE"}, {"presenza_sigillo", 0}});
    // Same work order number and sequence, another reading: it must not change.
    const qint64 b = lettura({{"lavorazione_id", 401}});
    edita::DatiSalvataggio d = dati(a);
    d.lettura = "175";
    // The apostrophe has to come back unchanged from the stored row.
    d.nota = "l'operatore";
    // The first slot is empty on purpose: the save closes the gap first, so 01 lands in segn1, 40
    // in segn2, and segn3 stays NULL.
    d.slot = {"", "   01 - Lettura regolare", "   40 - Con nota"};
    d.slotAperto = {true, true, false};
    // An empty new value is stored as NULL in classe_nuova, while the filled one goes to
    // utente_nuovo as it is.
    d.nuovi[11] = "";
    d.nuovi[0] = "BIANCHI";
    d.cellaSigillo = "Sigillo presente";
    ASSERT_TRUE(edita::btSalva(d, oggi));
    EXPECT_TRUE(port.saw("", "La lettura è stata salvata con successo"));
    EXPECT_EQ(colonna(a, "stato"), "LET");
    EXPECT_EQ(colonna(a, "lettura"), "175");
    EXPECT_EQ(colonna(a, "nota"), "l'operatore");
    EXPECT_EQ(colonna(a, "segn1"), "01");
    EXPECT_EQ(colonna(a, "segn2"), "40");
    // Asked of the database itself, so that NULL is told apart from an empty text.
    EXPECT_EQ(scalar(siteDb(), QString("select segn3 is null from letture where id=%1").arg(a)), "1");
    EXPECT_EQ(colonna(a, "utente_nuovo"), "BIANCHI");
    EXPECT_EQ(scalar(siteDb(), QString("select classe_nuova is null from letture where id=%1").arg(a)), "1");
    EXPECT_EQ(colonna(a, "presenza_sigillo"), "1");
    EXPECT_EQ(colonna(a, "editata_da_programma"), "1");
    EXPECT_EQ(colonna(a, "lettura_eseguita"), "E");
    EXPECT_EQ(colonna(b, "lettura"), "150");
    EXPECT_EQ(colonna(b, "stato"), "LET");
    // Filled by hand to call Salva without the checks; righe must count the single row that
    // carries this id.
    edita::EsitoControlli c;
    c.ok = true;
    EXPECT_EQ(edita::Salva(dati(a), c).righe, 1);
    // A reading deleted meanwhile: nothing is stored and the user is told so.
    exec(siteDb(), QString("delete from letture where id=%1").arg(a));
    // The success message of the first save is still in the port and would make the last
    // expectation fail.
    port.clear();
    edita::DatiSalvataggio gone = dati(a);
    EXPECT_FALSE(edita::btSalva(gone, oggi));
    EXPECT_TRUE(port.saw("!", "non esiste più")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "La lettura è stata salvata con successo"));
}

TEST_F(Salva, SenzaDirittoDiModificaNullaESalvato)
{
    const qint64 a = lettura({{"stato", "SPE"}});
    // The refusal must come before any write: afterwards both the value and the state are those
    // inserted above.
    main_prg::ModalitaAccesso = 1;
    main_prg::PermessiUtilizzatore.edita = false;
    edita::DatiSalvataggio d = dati(a);
    d.lettura = "175";
    EXPECT_FALSE(edita::btSalva(d, oggi));
    EXPECT_TRUE(port.saw("#", "Accesso Negato")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "La lettura è stata salvata con successo"));
    EXPECT_EQ(colonna(a, "lettura"), "150");
    EXPECT_EQ(colonna(a, "stato"), "SPE");
    // The same user with the right saves.
    main_prg::PermessiUtilizzatore.edita = true;
    // The same d is saved again unchanged, so the right alone makes the difference.
    EXPECT_TRUE(edita::btSalva(d, oggi)) << port.dump().toStdString();
    EXPECT_EQ(colonna(a, "lettura"), "175");
}

TEST_F(Salva, IRegistriNonRiscrivonoUnaLetturaNonPiuLet)
{
    // TearDown does not empty this table, so rows of other tests could still be here.
    exec(siteDb(), "delete from letture_attivita");
    struct Caso {
        const char *nome;
        // The save writes in steps: 175 and LET into the reading, then the answers into
        // letture_attivita, then the panel's 777 into the reading if it is still LET. When the
        // state turns SPE during the second step, 175 stays.
        bool speditaNelFrattempo;
        const char *lettura, *stato;
    } casi[] = {
        {"lettura ancora LET: il registro del pannello", false, "777", "LET"},
        {"spedita tra le due istruzioni: resta com'era", true, "175", "SPE"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const qint64 a = lettura({{"stato", "SEL"}});
        // Both answers must exist beforehand, because the save updates them and the trigger fires
        // on an update of a row.
        exec(siteDb(), QString("insert into letture_attivita (id_lettura, act_type, act_name, act_value, "
                               "act_description) values (%1, 'T', 'annotazioni_utenza', '', ''), (%1, 'T', "
                               "'lettura_reattiva', '5', '5')")
                           .arg(a));
        // Another workstation ships the reading while the activity answers are written.
        std::optional<zt::TriggerDiProva> export_;
        // Only the second case sets up the trigger; the optional ends with this pass of the loop,
        // and the trigger object with it.
        if (c.speditaNelFrattempo)
            export_.emplace(siteDb(), "spedisce_nel_frattempo",
                            "before update on letture_attivita for each row update letture set stato='SPE' "
                            "where id=new.id_lettura");
        edita::DatiSalvataggio d = dati(a);
        d.azienda = "BIRGANO";
        d.lettura = "175";
        d.etichetta20 = "Annot. utenza";
        d.valore20 = "cane";
        d.multiVisibile = true;
        d.multiLettura = "777";
        d.multiAttivita = "42";
        ASSERT_TRUE(edita::btSalva(d, oggi)) << port.dump().toStdString();
        EXPECT_EQ(colonna(a, "lettura"), c.lettura);
        EXPECT_EQ(colonna(a, "stato"), c.stato);
        // The answer 42 is stored in both cases; only the write to the reading itself depends on
        // the state.
        EXPECT_EQ(scalar(siteDb(), QString("select act_value from letture_attivita where id_lettura=%1 and "
                                           "act_name='lettura_reattiva'")
                                       .arg(a)),
                  "42");
    }
}

TEST_F(Salva, SostituzioneTieneLaMatricolaVecchiaNellaNota)
{
    main_prg::Azienda = "DEMO";
    const qint64 a = lettura({{"periodicita", "Y"}, {"nota", "MAT_OLD[VEC] prima"}});
    // The old serial lives in the note as MAT_OLD[...]. The tag is replaced, never added twice: an
    // empty replacement note keeps the text "prima", a filled one takes its place after the tag.
    struct Caso {
        const char *notaSos, *attesa;
    } casi[] = {{"", "MAT_OLD[VEC2] prima"}, {"nuova nota", "MAT_OLD[VEC2] nuova nota"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.notaSos);
        edita::DatiSalvataggio d = dati(a);
        d.tipoRilevazione = "Sostituzione";
        d.sostituzioneVisibile = true;
        d.nota = "MAT_OLD[VEC] prima";
        d.sosNota = c.notaSos;
        // The trailing blank must not end up inside the brackets.
        d.sosMatricolaOld = "VEC2 ";
        d.sosMatricolaNew = "NUOVA";
        // For a replacement lettura takes the old meter's value, 140 and not the 150 of dati(),
        // lettura_nuova takes the new meter's 2, and the time is sosOra instead of 10:00:00.
        d.sosLetturaOld = "140";
        d.sosLetturaNew = "2";
        d.sosData = d.data;
        d.sosOra = "09:00:00";
        d.sosSegn = "   01 - Lettura regolare";
        ASSERT_TRUE(edita::btSalva(d, oggi)) << port.dump().toStdString();
        EXPECT_EQ(colonna(a, "nota"), c.attesa);
        EXPECT_EQ(colonna(a, "lettura"), "140");
        EXPECT_EQ(colonna(a, "lettura_nuova"), "2");
        EXPECT_EQ(colonna(a, "matricola_nuova"), "NUOVA");
        EXPECT_EQ(colonna(a, "ora_lettura"), "09:00:00");
    }
}

TEST_F(Salva, ClientiConDataBloccataNonCambianoDataEOra)
{
    Fuzioni::TabellaAppalti[3].ente_nome = "SOMBREL";
    const qint64 a = lettura({{"data_lettura", "01/06/2025"}});
    edita::DatiSalvataggio d = dati(a);
    // One day before oggi, so the checks ask nothing; the save succeeds with a notice and the
    // stored date stays 01/06/2025.
    d.data = "29/06/2025";
    ASSERT_TRUE(edita::btSalva(d, oggi));
    EXPECT_TRUE(port.saw("!", "Salvataggio dati lettura"));
    EXPECT_EQ(colonna(a, "data_lettura"), "01/06/2025");
    // The contract table is global and outlives the test, so the name is put back by hand.
    Fuzioni::TabellaAppalti[3].ente_nome = "ACQUE DEL SERIO";
}

} // namespace
