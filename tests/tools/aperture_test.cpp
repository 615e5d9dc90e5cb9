// The console's openers (installation and rights tests before another area's window) and the
// interval of the automatic reading files: what is asked, what is stored, and the timer's switch.

#include "platform/UiPort.h"
#include "platform/WriteProbe.h"
#include "shared/Funzioni_Speciali_Procedure.h"
#include "shared/Ganci_Strumenti.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "support/ProgramDb.h"
#include "support/RichiesteViste.h"
#include "tools/Aperture_Impostazioni.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <vector>

namespace {

namespace fs = funzioni_speciali;

// Boxes are compared as icon, title and text joined by "|".
const QString Protetta = "!|Operazione Protetta|Spiacenti, ma non hai i permessi per utilizzare questa funzionalità";
// The installation does not use the command: the box says so below the refusal's text.
QString NonUsato(const QString &azienda)
{
    // The company is echoed as it was set: the "base" case expects "base" in the box, not "BASE".
    return Protetta + "\r\nQuesta installazione (" + azienda + ") non usa questo comando.";
}

// Runs the openers against a scripted user interface. Windows close at once, and the calls that
// would switch the timer are recorded in a list, so a test compares what was asked, what was
// stored and how the timer was switched.
class Aperture : public zt::ProgramDbTest {
protected:
    static void SetUpTestSuite()
    {
        ProgramDbTest::SetUpTestSuite();
        // Stand-ins for the other areas' windows: only their opening is under test here.
        zt::RegistraFinestreFinte(
            {"frm_ricerca_lavorazioni", "frmCercaInTuttoArchivio", "frmSettaggiScansioni", "frm_KQ"});
    }
    void SetUp() override
    {
        ProgramDbTest::SetUp();
        for (const char *nome : {"frm_ricerca_lavorazioni", "frmCercaInTuttoArchivio", "frmSettaggiScansioni", "frm_KQ",
                                 "frm_CambioDataFoto"})
            port.onModal(nome, [](QObject *) { return 0; });
        // The hook notes its argument in call order. It captures the fixture, so TearDown has to
        // remove it before the object goes.
        main_prg::AttivaProduzioneFileLetture = [this](bool attivo) { timer << attivo; };
    }
    void TearDown() override
    {
        main_prg::AttivaProduzioneFileLetture = {};
        main_prg::Azienda.clear();
        main_prg::IdUtilizzatore = 0;
        main_prg::PermessiUtilizzatore = {};
        // Empties both copies of the interval, in memory and in the settings, so the next test
        // doesn't start from this one's.
        salva({});
        ProgramDbTest::TearDown();
    }
    QStringList visto() const { return zt::RichiesteViste(port.requests, true); }
    // Sets the interval in memory and in the settings together, as the tests expect the two to
    // agree at the start and after the command.
    static void salva(const QString &valore)
    {
        main_prg::TIMER_PRODUZIONE_FILE_LETTURE = valore;
        main_prg::SalvaImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE", valore);
    }
    static QString salvato()
    {
        // The "?" default tells a key that is missing from one stored empty, which is what
        // stopping the production leaves.
        return main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "TIMER_PRODUZIONE_FILE_LETTURE",
                                           "?");
    }
    QList<bool> timer;
};

TEST_F(Aperture, InstallazioniEDiritti)
{
    // Company names can be case-sensitive: Autorisponditore opens for "BASE" and is refused for
    // "base". For CambioDataFoto, "VESK" needs no right, "BASE" and "GPS" need the
    // administrator's, and "vesk" is refused even with it.
    struct {
        const char *procedura;
        QString azienda;
        bool amministratore; // a logged-in user holding the right
        QStringList atteso;
    } casi[] = {
        {"RicercaSuLavorazioni", "QUALSIASI", false, {"finestra frm_ricerca_lavorazioni"}},
        {"Autorisponditore", "BASE", false, {"finestra frmCercaInTuttoArchivio"}},
        {"Autorisponditore", "base", false, {NonUsato("base")}},
        {"Autorisponditore", "GPS", false, {NonUsato("GPS")}},
        {"INSERIMENTO_CARTOLINE_SCANSIONATE", "Dorvasco", false, {"finestra frmSettaggiScansioni"}},
        {"INSERIMENTO_CARTOLINE_SCANSIONATE", "zaq_meters", false, {"finestra frmSettaggiScansioni"}},
        {"INSERIMENTO_CARTOLINE_SCANSIONATE",
         "BASE",
         false,
         {"!|Operazione Protetta|Questa funzionalità non è configurata per la tua azienda"}},
        {"CambioDataFoto", "VESK", false, {"finestra frm_CambioDataFoto"}},
        {"CambioDataFoto", "BASE", true, {"finestra frm_CambioDataFoto"}},
        {"CambioDataFoto", "GPS", true, {"finestra frm_CambioDataFoto"}},
        {"CambioDataFoto", "BASE", false, {"!|Operazione Protetta|Funzionalità riservata all'amministratore del ZUX4"}},
        {"CambioDataFoto", "GPS", false, {"!|Operazione Protetta|Funzionalità riservata all'amministratore del ZUX4"}},
        {"CambioDataFoto", "vesk", true, {NonUsato("vesk")}},
        {"CambioDataFoto", "BRUV", true, {NonUsato("BRUV")}},
        {"kq", "MULVO", false, {"finestra frm_KQ"}},
        {"kq", "ZAQ_METERS", false, {"finestra frm_KQ"}},
        {"kq", "BASE", false, {NonUsato("BASE")}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(QString("%1 %2").arg(c.procedura, c.azienda).toStdString());
        main_prg::Azienda = c.azienda;
        // Id 0 means nobody is logged in, so user and right are set together here; the next test
        // sets the right without the user.
        main_prg::IdUtilizzatore = c.amministratore ? 4 : 0;
        main_prg::PermessiUtilizzatore.amministratore = c.amministratore;
        // Requests of the case before are dropped, or they would show up in this one's list.
        port.clear();
        // Stops here if the name isn't registered, so that a missing registration isn't taken for
        // a wrong answer of the opener.
        ASSERT_TRUE(fs::ProceduraRegistrata(c.procedura));
        fs::Chiama(c.procedura);
        EXPECT_EQ(visto(), c.atteso) << port.dump().toStdString();
    }
}

TEST_F(Aperture, IlDirittoDAmministratoreSenzaUtenteNonVale)
{
    // A right left in memory from an earlier log-in counts for nobody.
    main_prg::Azienda = "BASE";
    main_prg::IdUtilizzatore = 0;
    main_prg::PermessiUtilizzatore.amministratore = true;
    fs::CambioDataFoto();
    EXPECT_EQ(visto(), QStringList{"!|Operazione Protetta|Funzionalità riservata all'amministratore del ZUX4"});
}

TEST_F(Aperture, ControlloDellIntervallo)
{
    using E = fs::EsitoIntervallo;
    // At most two digits and nothing else make a number: "100" is a format error, not a value over
    // 24, and "+6" and "-1" fail although they'd parse as integers. The limit of 24 is itself
    // valid, and "00" counts as zero.
    const struct {
        QString risposta;
        E esito;
    } casi[] = {{"6", E::Valido},
                {"06", E::Valido},
                {"24", E::Valido},
                {"25", E::OltreLeVentiquattro},
                {"99", E::OltreLeVentiquattro},
                {"100", E::FormatoErrato},
                {"ab", E::FormatoErrato},
                {"-1", E::FormatoErrato},
                {"+6", E::FormatoErrato},
                {"6a", E::FormatoErrato},
                {"0", E::Zero},
                {"00", E::Zero},
                {"", E::Vuoto}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.risposta.toStdString());
        EXPECT_EQ(fs::ControllaIntervallo(c.risposta), c.esito);
    }
    // The stored form is the moment of the setting, a bar and the hours on two digits: 6 becomes
    // "06".
    EXPECT_EQ(fs::ValoreIntervallo("6", QDateTime(QDate(2024, 12, 17), QTime(10, 30, 0))), "17/12/2024 10:30:00|06");
}

TEST_F(Aperture, IntervalloChiestoESalvato)
{
    const QString formato = "?|Dato non valido|L'orario inserito %1 non è nel formato HH (es: 24). Vuoi riprovare?";
    const QString oltre = "?|Dato non valido|L'orario inserito 25 non può superare le 24 ore. Vuoi riprovare?";
    const QString zero = "?|Dato non valido|L'orario inserito 0 deve essere di almeno un'ora. Vuoi riprovare?";
    const QString blocco = "?|BLOCCO SPEDIZIONI AUTOMATICHE|Attenzione! Hai scelto di arrestare la produzione "
                           "automatica letture. Intendi procedere?";
    // An interval stored earlier, with a date far enough back that a renewed one can't be mistaken
    // for it.
    const QString prima = "01/01/2020 08:00:00|12";
    enum Passo { Scrive, Annulla, Si, No };
    struct Risposta {
        Passo passo;
        QString testo;
    };
    // Each case scripts the answers and lists the requests they must cause. In "25, riprova, 5",
    // 25 brings the over-24 question, yes reopens the input with the stored 12 and not the refused
    // 25, and 5 is stored as "05" with one call of the hook. The input proposes the stored hours
    // followed by a blank, hence "[12 ]", and "[ ]" when nothing is stored. Saving on "BASE" calls
    // the hook with false, on "BRUV" with true.
    struct {
        const char *nome;
        QString azienda;
        QString stored; // before
        QList<Risposta> risposte;
        QStringList atteso;
        QString ore;       // the hours stored afterwards; "=" unchanged, "" emptied
        QList<bool> timer; // the hook's calls
    } casi[] = {
        {"6 su BRUV", "BRUV", "", {{Scrive, "6"}}, {"input [ ]"}, "06", {true}},
        {"24 altrove: timer spento", "BASE", "", {{Scrive, "24"}}, {"input [ ]"}, "24", {false}},
        {"il predefinito confermato rinnova", "BRUV", prima, {{Scrive, "12"}}, {"input [12 ]"}, "12", {true}},
        {"annullato", "BRUV", prima, {{Annulla, ""}}, {"input [12 ]"}, "=", {}},
        {"25, riprova, 5",
         "BRUV",
         prima,
         {{Scrive, "25"}, {Si, ""}, {Scrive, "5"}},
         {"input [12 ]", oltre, "input [12 ]"},
         "05",
         {true}},
        {"100 poi basta", "BRUV", prima, {{Scrive, "100"}, {No, ""}}, {"input [12 ]", formato.arg("100")}, "=", {}},
        {"ab poi basta", "BRUV", prima, {{Scrive, "ab"}, {No, ""}}, {"input [12 ]", formato.arg("ab")}, "=", {}},
        {"zero rifiutato", "BRUV", prima, {{Scrive, "0"}, {No, ""}}, {"input [12 ]", zero}, "=", {}},
        {"vuoto e no", "BRUV", prima, {{Scrive, ""}, {No, ""}}, {"input [12 ]", blocco}, "=", {}},
        {"vuoto e si", "BRUV", prima, {{Scrive, ""}, {Si, ""}}, {"input [12 ]", blocco}, "", {false}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        main_prg::Azienda = c.azienda;
        salva(c.stored);
        timer.clear();
        port.clear();
        // The answers are queued before the call, in the order of the questions, because the
        // command runs through all its boxes before it returns.
        for (const Risposta &r : c.risposte) {
            if (r.passo == Scrive)
                port.answerInput(r.testo);
            else if (r.passo == Annulla)
                port.cancel();
            else if (r.passo == Si)
                port.answerYes();
            else
                port.answerNo();
        }
        // The stored stamp has whole seconds: a run begun at 10:00:00.900 may store 10:00:00,
        // which is before its own start. The margin absorbs that.
        const QDateTime inizio = QDateTime::currentDateTime().addSecs(-1);
        fs::Chiama("Impostazione_Orario_Spedizione_Automatica");
        EXPECT_EQ(visto(), c.atteso) << port.dump().toStdString();
        // An answer left over means that a question expected by the case was not asked.
        EXPECT_EQ(port.pendingAnswers(), 0);
        const QString dopo = salvato();
        EXPECT_EQ(main_prg::TIMER_PRODUZIONE_FILE_LETTURE, dopo);
        if (c.ore == "=") {
            EXPECT_EQ(dopo, c.stored);
        } else if (c.ore.isEmpty()) {
            EXPECT_EQ(dopo, "");
        } else {
            const QStringList parti = dopo.split('|');
            // An assertion, not an expectation: parti[1] below would be out of range without the
            // bar.
            ASSERT_EQ(parti.size(), 2) << dopo.toStdString();
            EXPECT_EQ(parti[1], c.ore);
            const QDateTime quando = QDateTime::fromString(parti[0], "dd/MM/yyyy HH:mm:ss");
            EXPECT_TRUE(quando >= inizio.addSecs(-1) && quando <= QDateTime::currentDateTime()) << dopo.toStdString();
        }
        // As vectors: two empty QList<bool>, one with storage and one without, would reach memcmp
        // with a null pointer inside Qt.
        EXPECT_EQ(std::vector<bool>(timer.cbegin(), timer.cend()), std::vector<bool>(c.timer.cbegin(), c.timer.cend()));
    }
}

} // namespace

// An interval that cannot be stored changes nothing: neither the stored one, nor the one in memory,
// nor the timer; the failure is told.
TEST_F(Aperture, UnIntervalloCheNonSiSalvaNonCambiaNulla)
{
    const QString prima = "01/01/2020 08:00:00|12";
    // Both ways of changing the interval are tried, a new value and the emptying that stops
    // production, since both end in a write of the settings.
    for (const bool svuota : {false, true}) {
        SCOPED_TRACE(svuota ? "vuoto e si" : "6");
        main_prg::Azienda = "BRUV";
        // Has to come before the probe, as it writes the settings too.
        salva(prima);
        timer.clear();
        port.clear();
        port.answerInput(svuota ? "" : "6");
        if (svuota)
            port.answerYes();
        {
            // The probe lives just for the call, and its first write fails. The checks below then
            // run without it.
            platform::writeprobe::Watch probe;
            probe.failAt(1);
            fs::Chiama("Impostazione_Orario_Spedizione_Automatica");
        }
        // The answers are all used up, so the failure comes after the questions and not in place
        // of them.
        EXPECT_EQ(port.pendingAnswers(), 0);
        EXPECT_EQ(salvato(), prima);
        EXPECT_EQ(main_prg::TIMER_PRODUZIONE_FILE_LETTURE, prima);
        // The timer must not be switched, not even to the value it already has.
        EXPECT_EQ(timer, QList<bool>());
        EXPECT_TRUE(port.saw("#", "Errore scrittura ini")) << port.dump().toStdString();
    }
}
