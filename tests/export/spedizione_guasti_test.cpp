// Result files that must not go out, and the stops that must say why: a reading changed under the
// run, a warning not to send, a disk that refuses the file. Each leaves no deliverable (or holds it
// back) and a message in the program's words (the database server lost mid-run:
// spedizione_server_caduto_test.cpp).

#include "export/FixtureEsportazione.h"
#include "shared/tables/Fuzioni_Segnalazioni.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "startup/MySql_Atteso.h"
#include "startup/MySql_Prova.h"
#include "support/LimiteFile.h"

#include <functional>
#include <optional>

namespace {

using esportazione::EsitoRun;

class SpedizioneGuasti : public zt::EsportazioneProva {
protected:
    QStringList fileInUscita() { return QDir(cartellaUscita()).entryList(QDir::Files, QDir::Name); }
    // No readings, files or results left of the case before.
    void daCapo()
    {
        for (const char *t : {"letture", "caricofile", "trasporto_dati"})
            exec(siteDb(), QString("delete from ") + t);
        QDir(main_prg::DirOUT).removeRecursively();
        port.clear();
    }
    QStringList date(int n)
    {
        QStringList d;
        for (int i = 0; i < n; ++i)
            d << "01/03/2024";
        return d;
    }
};

// A publication whose device is a full disk: every write is refused at once.
class FileSuDiscoPieno : public esportazione::FileUscita {
public:
    bool Apri(const QString &) override { return f_.open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
    QIODevice *Dispositivo() override { return &f_; }
    bool Pubblica(const QString &) override { return false; }
    void Annulla() override { f_.close(); }
    QString Errore() const override { return f_.errorString(); }

private:
    QFile f_{QStringLiteral("/dev/full")};
};

// A reading changed by someone else while its file was written: the SPE marking finds fewer
// readings than the records written, and the file does not go out.
TEST_F(SpedizioneGuasti, UnaLetturaCambiataDuranteLaScritturaFermaIlFile)
{
    const struct {
        const char *caso;
        QStringList altrove; // another workstation's statements
        QStringList stati;   // once the run stopped
    } casi[] = {
        {"salvata LET, tolta alla spedizione",
         {"update letture set stato='LET' where sequenza=2",
          "delete from letture_in_spedizione where id_lettura=(select id from letture where sequenza=2)"},
         {"LET", "LET", "LET"}},
        {"annullata", {"update letture set stato='ASS' where sequenza=2"}, {"LET", "ASS", "LET"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        port.clear();
        letture(date(3));
        esportazione::Finestra f;
        f.avanzamento = [this, &c](qint64 posizione, qint64 totale) {
            if (posizione == totale && totale == 3)
                for (const QString &sql : c.altrove)
                    exec(siteDb(), sql);
        };
        const EsitoRun e = esporta(f);
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
        EXPECT_TRUE(port.saw("#", "Le letture segnate come spedite (2) non sono quelle scritte nel file (3)"))
            << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "Spedizione conclusa con successo"));
        EXPECT_TRUE(fileInUscita().isEmpty()) << fileInUscita().join(' ').toStdString();
        EXPECT_EQ(stati(), c.stati);
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");
        EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
    }
}

// The client's code tables that cannot be read stop the file before anything of it is written:
// it would otherwise go out with the program's codes untranslated.
TEST_F(SpedizioneGuasti, LeCodificheNonLetteFermanoIlFilePrimaDiScriverlo)
{
    for (const char *tabella : {"codifica_fornitura", "codifica_accessibilita", "segnalazioni"}) {
        SCOPED_TRACE(tabella);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        PARAMETRIZZAZIONI_ENTI::SvuotaSegnalazioni();
        port.clear();
        letture(date(3));
        exec(mainDb(), QString("rename table %1 to %1_altrove").arg(tabella));
        const EsitoRun e = esporta({});
        exec(mainDb(), QString("rename table %1_altrove to %1").arg(tabella));
        EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
        EXPECT_TRUE(port.saw("!", "non viene spedito")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("!", "non si sono potute leggere")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_TRUE(fileInUscita().isEmpty()) << fileInUscita().join(' ').toStdString();
        EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");
    }
}

// A locality table the start-up could not read is read again before the file; while it still cannot
// be, nothing is written: the file would carry the program's ids where the client's codes belong.
TEST_F(SpedizioneGuasti, LeLocalitaNonLetteFermanoIlFile)
{
    letture(date(3));
    exec(siteDb(), "rename table localita to localita_altrove");
    (void)Fuzioni::CaricaLocalita();
    const EsitoRun e = esporta({});
    exec(siteDb(), "rename table localita_altrove to localita");
    EXPECT_NE(int(e.stato), int(EsitoRun::Stato::Concluso));
    EXPECT_TRUE(port.saw("!", "Le tabelle delle località e delle locazioni non si sono potute leggere"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_TRUE(fileInUscita().isEmpty()) << fileInUscita().join(' ').toStdString();
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));
    EXPECT_TRUE(Fuzioni::LuoghiCaricati());
}

// A warning not to send given while the file was written holds the file back through the whole
// run: written and shipped, named in the last message, never published automatically.
TEST_F(SpedizioneGuasti, UnAvvisoDiNonInviareTrattieneIlFile)
{
    const struct {
        const char *caso;
        std::function<void(Fuzioni::RecordAppalto &)> contratto;
        const char *segn1;
        const char *tipo, *messaggio; // the warning given during the run
    } casi[] = {
        {"righe di lunghezza errata",
         [](Fuzioni::RecordAppalto &a) {
             a.file_tipo_out = 8;
             a.appalto_lunghezza_record_out = 15; // the layout's records are 14 long
         },
         "", "#", "ERRORE LUNGHEZZA RIGA NEL FILE DI USCITA!"},
        {"codice di due caratteri per JOV", [](Fuzioni::RecordAppalto &) {}, "AB", "!", "non sta nell'unico carattere"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        Fuzioni::RecordAppalto &a = contratto(12, QString(c.caso).contains("JOV") ? "JOV" : "ENTE DI PROVA");
        a.file_tipo_out = 1;
        a.pubblica_file_out_su_ftp = true;
        c.contratto(a);
        fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "segn1"},
                       {{"1", "LET", "X", "100", "01/03/2024", c.segn1}});
        int pubblicati = 0;
        esportazione::Finestra f;
        f.pubblica = [&](const esportazione::DatiPubblicazione &) {
            ++pubblicati;
            esportazione::EsitoPubblicazione p;
            p.eseguita = true;
            return p;
        };
        port.clear();
        const EsitoRun e = esporta(f);
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_TRUE(port.saw(c.tipo, c.messaggio)) << port.dump().toStdString();
        ASSERT_EQ(e.fileScritti.size(), 1);
        const QString file = e.fileScritti.first();
        EXPECT_TRUE(file.startsWith(main_prg::DirOUT + a.ente_nome + "/ACQUA/")) << file.toStdString();
        EXPECT_EQ(e.nonInviare, QStringList{file});
        EXPECT_EQ(e.consegna.trattenuti, QStringList{file});
        EXPECT_EQ(pubblicati, 0);
        EXPECT_TRUE(port.saw("!", "non inviare all'ente questi file")) << port.dump().toStdString();
        // The headline follows the file held back.
        EXPECT_TRUE(port.saw("!", "Spedizione conclusa, ma alcuni file NON vanno inviati all'ente"));
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_EQ(stati(), QStringList{"SPE"});
    }
}

// The disk refuses the result file, while it is written or when it is closed: the message names
// the folder and the cause, no deliverable and no provisional file stays, the readings stay to ship.
TEST_F(SpedizioneGuasti, IlDiscoCheRifiutaIlFileVieneNominato)
{
    const struct {
        const char *caso;
        bool discoPieno; // the device refuses every write; otherwise the file may not grow past 4 KB
        QString messaggio;
    } casi[] = {
        {"disco pieno", true, "alla fase 411 [ spazio su disco esaurito nella cartella " + cartellaUscita() + " ]"},
        {"file oltre il limite", false,
         "alla fase 43 [ il file supera la dimensione massima consentita nella cartella " +
             QFileInfo(cartellaUscita() + "F.TXT").absolutePath() + " ]"},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        exec(siteDb(), "delete from letture");
        exec(siteDb(), "delete from caricofile");
        QDir(main_prg::DirOUT).removeRecursively();
        letture(date(400)); // 6,400 bytes
        esportazione::Finestra f;
        if (c.discoPieno)
            f.nuovoFile = [] { return std::make_unique<FileSuDiscoPieno>(); };
        port.clear();
        EsitoRun e;
        {
            zt::LimiteFile limite(c.discoPieno ? RLIM_INFINITY : 4096);
            ASSERT_TRUE(limite.ok());
            e = esporta(f);
        }
        EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
        EXPECT_TRUE(port.saw("#", c.messaggio)) << port.dump().toStdString();
        EXPECT_TRUE(fileInUscita().isEmpty()) << fileInUscita().join(' ').toStdString();
        EXPECT_EQ(stati().count("LET"), 400); // let go

        port.clear();
        EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        EXPECT_EQ(leggi(uscita()).size(), 400 * 16);
        EXPECT_EQ(stati().count("SPE"), 400);
    }
}

// What the client's format reads beside the reading (here the terminal's answers of a meter
// replacement) cannot be read: the run stops at that reading, no file goes out (what was written
// stays aside under a name that cannot be taken for it) and the readings stay to be shipped; read
// again, the file carries the answers.
TEST_F(SpedizioneGuasti, LeRisposteNonLetteFermanoIlFile)
{
    Fuzioni::RecordAppalto &a = contratto(12, "TUZMA_RETI");
    a.file_tipo_out = 2;
    a.appalto_separatore_out = ";";
    a.fornitura_tipo = "Y";
    salvaTracciatoOut(12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "", ""},
                           {2, "NEW_matricola_nuovo_contatore", "", 2, 0, 10, "OUT", "", ""},
                           {3, "NEW_tipologia_intervento", "", 3, 0, 10, "OUT", "", ""},
                           {4, "NEW_menu_intervento", "", 4, 0, 12, "OUT", "", ""},
                           {5, "NEW_segn1", "", 5, 0, 2, "OUT", "", ""}});
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "periodicita", "segn1", "data_lettura"},
                   {{"1", "LET", "X", "100", "Y", "4", "01/03/2024"}});
    const QString id = scalar(siteDb(), "select id from letture");
    exec(siteDb(), "delete from letture_attivita");
    exec(siteDb(),
         "insert into letture_attivita (id_lettura, act_type, act_name, act_value, act_description) values (" + id +
             ", 'T', 'matricola_nuova', '', 'N2'), (" + id + ", 'T', 'tipo_intervento', '', 'SOST'), (" + id +
             ", 'T', 'tipo_sostituzione', '', 'PROGRAMMATA')");
    const QString cartellaUscita = main_prg::DirOUT + "TUZMA_RETI/ACQUA/";
    exec(siteDb(), "rename table letture_attivita to letture_attivita_via");
    const EsitoRun e = esporta();
    exec(siteDb(), "rename table letture_attivita_via to letture_attivita");
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "Errore nella lettura dal database (lettura attività delle letture)"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo"));
    EXPECT_EQ(QDir(cartellaUscita).entryList(QDir::Files), QStringList{"ERRORE_IN_SPEDIZIONE_F.TXT"});
    EXPECT_EQ(stati(), QStringList{"LET"});
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");

    port.clear();
    EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    EXPECT_TRUE(leggi(cartellaUscita + "F.TXT").endsWith("\r\n100;N2;SOST;PROGRAMMATA;4\r\n"))
        << leggi(cartellaUscita + "F.TXT").toStdString();
    EXPECT_EQ(stati(), QStringList{"SPE"});
}

// A client that receives its text as a workbook, and the workbook cannot be written (the disk is
// full): the client's folder holds neither the workbook nor the text in its place, and the readings
// stay to be shipped; with room on the disk the workbook goes out under the file's name.
TEST_F(SpedizioneGuasti, UnFoglioNonScrittoLasciaLeLettureDaSpedire)
{
    Fuzioni::RecordAppalto &a = contratto(12, "VARMELOCCA");
    a.file_tipo_out = 2;
    a.appalto_separatore_out = ";";
    letture(date(3));
    const QString cartellaUscita = main_prg::DirOUT + "VARMELOCCA/ACQUA/";
    EsitoRun e;
    {
        zt::LimiteFile limite(4096); // the text fits, a workbook does not
        ASSERT_TRUE(limite.ok());
        e = esporta();
    }
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "non è stato scritto")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "nessuna lettura del file è stata segnata come spedita, restano da spedire"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo"));
    EXPECT_TRUE(QDir(cartellaUscita).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(cartellaUscita).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));
    EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");

    port.clear();
    e = esporta();
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
    ASSERT_EQ(e.fileScritti.size(), 1);
    EXPECT_TRUE(leggi(e.fileScritti[0]).startsWith("PK")) << "not a workbook";
    EXPECT_EQ(QDir(cartellaUscita).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(e.fileScritti[0]).fileName()});
    EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
}

// A catalogue error at which the operator chose to stop: the run stops there, rather than ship
// every catalogue code after it as "0".
TEST_F(SpedizioneGuasti, UnErroreDeiCataloghiFermatoDallOperatoreNonSpedisce)
{
    salvaTracciatoOut(
        12, {{1, "codice_utente", "", 1, 0, 6, "OUT", "N", ""}, {2, "portata", "", 7, 0, 4, "OUT", "SD", ""}});
    fileConLetture(12, "F.TXT", {"sequenza", "stato", "extra", "codice_utente", "data_lettura", "portata"},
                   {{"1", "LET", "X", "100", "01/03/2024", ""}, {"2", "LET", "X", "101", "01/03/2024", "X1"}});
    port.answerYes();
    port.answerNo();
    const EsitoRun e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT")}, parametri(), {});
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("?", "valore non numerico: X1")) << port.dump().toStdString();
    EXPECT_TRUE(port.saw("#", "Spedizione interrotta dall'utente per un errore dei cataloghi"))
        << port.dump().toStdString();
    EXPECT_EQ(fileInUscita(), QStringList{"ERRORE_IN_SPEDIZIONE_F.TXT"});
    EXPECT_EQ(stati(), (QStringList{"LET", "LET"}));
}

// A statement of the run that failed while its step went on as if it had not (a helper that forgot
// to look): the file it may have left short does not reach the client and its readings stay to be
// shipped. One the step said it expected changes nothing.
TEST_F(SpedizioneGuasti, UnaIstruzioneFallitaNellaCorsaTrattieneIlFile)
{
    for (const bool attesa : {false, true}) {
        SCOPED_TRACE(attesa ? "attesa" : "dimenticata");
        daCapo();
        letture(date(3));
        esportazione::Finestra f;
        f.avanzamento = [attesa](qint64 posizione, qint64 totale) {
            if (posizione != totale)
                return;
            std::optional<MySql::ErroreAtteso> a;
            if (attesa)
                a.emplace(1);
            MySql::Recordset rs;
            (void)MySql::Esegui(1, rs, "select manca from letture", {}, "LettoreDimenticato");
        };
        const EsitoRun e = esporta(f);
        if (attesa) {
            EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
            EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo")) << port.dump().toStdString();
            EXPECT_EQ(stati(), (QStringList{"SPE", "SPE", "SPE"}));
            continue;
        }
        EXPECT_TRUE(port.saw("#", "non è stato consegnato perché")) << port.dump().toStdString();
        EXPECT_TRUE(port.saw("#", "LettoreDimenticato")) << port.dump().toStdString();
        EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
        EXPECT_TRUE(fileInUscita().isEmpty()) << fileInUscita().join(' ').toStdString();
        EXPECT_EQ(stati(), (QStringList{"LET", "LET", "LET"}));
        EXPECT_EQ(scalar(siteDb(), "select caricofile_numero_invio from caricofile"), "0");
    }
}

// A statement refused after the file's shipment was committed: the run does not end "con successo".
TEST_F(SpedizioneGuasti, UnaIstruzioneRifiutataDopoLaConfermaNonDiceConSuccesso)
{
    letture(date(3));
    qint64 k = 0;
    {
        MySql::prova::Osservatore o;
        ASSERT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso)) << port.dump().toStdString();
        for (const MySql::prova::Istruzione &i : o.Elenco())
            if (i.testo == u"COMMIT")
                k = i.numero + 1;
    }
    ASSERT_GT(k, 1);
    daCapo();
    letture(date(3));
    MySql::prova::Osservatore o;
    o.FallisciLa(k);
    (void)esporta();
    ASSERT_GT(o.Rifiutata().numero, 0);
    EXPECT_FALSE(port.saw("", "con successo")) << o.Rifiutata().testo.toStdString() << "\n"
                                               << port.dump().toStdString();
}

// Readings the window still counted but another run shipped meanwhile: the message speaks of a
// slice only when one was chosen; the success message says where the file went.
TEST_F(SpedizioneGuasti, IMessaggiDiconoCioCheEStatoScelto)
{
    letture(date(2));
    const esportazione::FileDaSpedire vecchia = riga(12, "F.TXT");
    exec(siteDb(), "update letture set stato='SPE'");
    port.answerYes();
    esportazione::ESPORTA_LETTURE({vecchia}, parametri(), {});
    EXPECT_TRUE(port.saw("!", "Nel database non ci sono letture del file F.TXT che soddisfano i criteri imposti"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("!", "trance"));

    exec(siteDb(), "update letture set stato='LET'");
    port.clear();
    EXPECT_EQ(int(esporta().stato), int(EsitoRun::Stato::Concluso));
    EXPECT_TRUE(port.saw("", "Spedizione conclusa con successo\r\n\r\nFile scritti:\r\n" + uscita()))
        << port.dump().toStdString();
}

} // namespace

namespace {

// A re-send of shipment 1 ("Spedisci solo letture già SPEDITE") that the disk refuses: its readings
// are SPE again with their number and the closing says so; the ordinary export after it finds
// nothing of theirs to ship. Readings left SEL with no earlier state kept are named in the question.
TEST_F(SpedizioneGuasti, UnaRispedizioneFallitaRiportaLeLettureSpe)
{
    letture(date(400));
    exec(siteDb(), "update letture set stato='SPE', numero_invio=1");
    esportazione::ParametriRun p = parametri();
    p.preferenze = "000001100000010000000000000000"; // shipped readings only
    esportazione::Finestra f;
    f.numeriInvio = [](qint64) { return QStringLiteral("1"); };
    port.answerYes();
    EsitoRun e;
    {
        zt::LimiteFile limite(4096);
        ASSERT_TRUE(limite.ok());
        e = esportazione::ESPORTA_LETTURE({riga(12, "F.TXT", 1)}, p, f);
    }
    EXPECT_EQ(int(e.stato), int(EsitoRun::Stato::Interrotto));
    EXPECT_TRUE(port.saw("#", "400 letture prese sono tornate allo stato di prima (400 SPE), con il loro numero di "
                              "invio"))
        << port.dump().toStdString();
    EXPECT_EQ(stati(), QStringList(400, "SPE"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where numero_invio=1"), "400");
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");

    port.clear();
    (void)esporta();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SPE' and numero_invio=1"), "400");

    exec(siteDb(), "update letture set stato='SEL' where sequenza<=3");
    port.clear();
    port.answerNo();
    (void)esportazione::ESPORTA_LETTURE({riga(12, "F.TXT", 1)}, parametri(), {});
    EXPECT_TRUE(port.saw("?", "3 letture dei file scelti sono rimaste SEL da una spedizione che si è fermata"))
        << port.dump().toStdString();
    EXPECT_EQ(scalar(siteDb(), "select count(*) from letture where stato='SEL'"), "3");

    // Counted over every chosen file, the last one without any.
    esportazione::FileDaSpedire altro = riga(12, "ALTRO.TXT");
    altro.id = 8;
    altro.riga = 2;
    port.clear();
    port.answerNo();
    (void)esportazione::ESPORTA_LETTURE({riga(12, "F.TXT", 1), altro}, parametri(), {});
    EXPECT_TRUE(port.saw("?", "Hai selezionato 2 file per la spedizione.\r\nATTENZIONE: 3 letture dei file scelti "
                              "sono rimaste SEL"))
        << port.dump().toStdString();
}

// A file whose contract is not in the tables read at start-up is left out: the file after it ships
// and may be sent, and the closing names the one left out instead of a success.
TEST_F(SpedizioneGuasti, UnFileSenzaContrattoCaricatoNonEUnSuccesso)
{
    letture(date(1));
    esportazione::FileDaSpedire senza = riga(13, "ALTRO.TXT");
    senza.id = 8;
    senza.riga = 2;
    Fuzioni::TabellaAppalti[13] = {};
    port.answerYes();
    esportazione::ESPORTA_LETTURE({senza, riga(12, "F.TXT")}, parametri(), {});
    EXPECT_TRUE(port.saw("!", "Il contratto del file ALTRO.TXT non è caricato.\r\nIl file ALTRO.TXT non viene spedito"))
        << port.dump().toStdString();
    EXPECT_TRUE(port.saw("!", "Spedizione conclusa, ma alcuni file NON sono stati spediti:\r\nALTRO.TXT"))
        << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "con successo")) << port.dump().toStdString();
    EXPECT_FALSE(port.saw("", "non inviare all'ente")) << port.dump().toStdString();
    EXPECT_EQ(leggi(uscita()), "00010020240301\r\n");
    EXPECT_EQ(stati(), QStringList{"SPE"});
}

} // namespace
