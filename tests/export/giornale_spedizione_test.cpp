// The journal of a result file's shipment, found at the next start: what decides whether it is
// finished or undone, and what it may touch. A file whose provisional copy is still there was not put
// in place; a journal of another database is left alone; the readings a journal names keep their
// claims while it cannot be resolved.

#include "export/FixtureEsportazione.h"
#include "export/run/Presa_Spedizione.h"
#include "export/run/Spedizione_InCorso.h"
#include "startup/MySql_Prova.h"
#include "support/TriggerDiProva.h"

#include <QFileInfo>
#include <memory>

namespace {

using esportazione::SpedizioneInCorso;

class GiornaleSpedizione : public zt::EsportazioneProva {
protected:
    void SetUp() override
    {
        EsportazioneProva::SetUp();
        letture({"01/03/2024", "02/03/2024", "03/03/2024"});
        QDir().mkpath(cartellaUscita());
    }

    // The journal of a run that died shipping file 7 with its three readings.
    SpedizioneInCorso giornale(SpedizioneInCorso::Fase fase, const QString &database, const QString &presa)
    {
        SpedizioneInCorso g;
        g.fase = fase;
        g.database = database;
        g.presa = presa;
        g.chiave = "ENTE DI PROVA";
        g.azienda = main_prg::Azienda;
        g.lavorazione = 58;
        g.idFile = 7;
        g.appaltoId = 12;
        g.numeroInvio = 1;
        g.file << esportazione::FileInCorso{cartellaUscita() + "~prov_F.TXT", uscita()};
        g.ultimaSequenza = 3;
        g.ultimoId = scalar(siteDb(), "select max(id) from letture").toLongLong();
        g.quante = 3;
        EXPECT_TRUE(esportazione::SegnaSpedizioneInCorso(main_prg::DirOUT, g));
        return g;
    }

    void scrivi(const QString &percorso, const QByteArray &dati)
    {
        QFile f(percorso);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }

    // The readings taken under the file's claim by the run that died.
    void prese(const QString &presa)
    {
        exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza) select "
                       "id, '" +
                           presa + "', 'morta', 58, sequenza from letture");
    }

    bool giornaleC_e(const QString &presa)
    {
        return QFileInfo::exists(esportazione::FileSpedizioneInCorso(main_prg::DirOUT, presa));
    }
};

// The result file under its delivered name is an earlier one: the new one never left its provisional
// copy, so the shipment is undone and the earlier file stays as it was.
TEST_F(GiornaleSpedizione, UnFileConIlSuoProvvisorioNonEStatoPubblicato)
{
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    giornale(SpedizioneInCorso::Fase::Pubblicazione, MySql::NomeDatabase(1), presa);
    prese(presa);
    scrivi(uscita(), "PRIMA\r\n");
    scrivi(cartellaUscita() + "~prov_F.TXT", "NUOVO\r\n");
    QStringList descrizioni;
    ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
    ASSERT_EQ(descrizioni.size(), 1);
    EXPECT_TRUE(descrizioni[0].contains("annullata")) << descrizioni[0].toStdString();
    EXPECT_EQ(stati(), QStringList(3, "LET"));
    EXPECT_EQ(leggi(uscita()), QByteArray("PRIMA\r\n"));
    EXPECT_FALSE(QFileInfo::exists(cartellaUscita() + "~prov_F.TXT"));
    EXPECT_FALSE(giornaleC_e(presa));
}

// What a killed run left under provisional names goes at the next start: the copies its writers made
// beside its provisional file, the publication's copy beside the delivered name, and its own folder
// of side reports, whose files reach the client's folder only when the shipment is finished. Other
// files of the folder stay.
TEST_F(GiornaleSpedizione, IFileProvvisoriDiUnaCorsaUccisaVannoVia)
{
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    const QString provvisorio = cartellaUscita() + "~prov_F.TXT";
    const QString lato = main_prg::DirOUT + "ENTE DI PROVA/ACQUA.99_ab12.partial/";
    const QStringList provvisori = {provvisorio, provvisorio + ".99_cd34.partial",
                                    provvisorio + ".99_cd34.partial.part-1f2e", uscita() + ".part-3d4c"};
    // The client's own file whose name only begins as a copy's does.
    const QStringList altri = {cartellaUscita() + "F.TXT.bak", cartellaUscita() + "G.TXT.part-5b6a",
                               cartellaUscita() + "F.TXT.parte2"};
    for (const bool pubblicata : {false, true}) {
        SCOPED_TRACE(pubblicata ? "pubblicata" : "in scrittura");
        ASSERT_TRUE(QDir(main_prg::DirOUT).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(lato));
        ASSERT_TRUE(QDir().mkpath(cartellaUscita()));
        exec(siteDb(), "update letture set stato='LET', numero_invio=0");
        exec(siteDb(), "delete from letture_in_spedizione");
        SpedizioneInCorso g =
            giornale(pubblicata ? SpedizioneInCorso::Fase::Pubblicato : SpedizioneInCorso::Fase::Scrittura,
                     MySql::NomeDatabase(1), presa);
        g.file << esportazione::FileInCorso{lato, cartellaUscita()};
        ASSERT_TRUE(esportazione::SegnaSpedizioneInCorso(main_prg::DirOUT, g));
        prese(presa);
        for (const QString &f : provvisori + altri)
            scrivi(f, "x");
        if (pubblicata) {
            ASSERT_TRUE(QFile::rename(provvisorio, uscita()));
        }
        scrivi(lato + "REPORT.xls", "report");
        ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT));
        for (const QString &f : provvisori)
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        for (const QString &f : altri)
            EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_FALSE(QFileInfo::exists(lato));
        EXPECT_EQ(QFileInfo::exists(cartellaUscita() + "REPORT.xls"), pubblicata);
        EXPECT_EQ(QFileInfo::exists(uscita()), pubblicata);
        EXPECT_EQ(stati(), QStringList(3, pubblicata ? "SPE" : "LET"));
        EXPECT_FALSE(giornaleC_e(presa));
    }
}

// A shipment put in place whose completion fails at any statement, its commit among them, stays to
// complete: its journal, its readings and its side reports stay as they were. Once a statement after
// the commit fails, the shipment is complete, whole.
TEST_F(GiornaleSpedizione, UnaConclusioneNonConfermataRestaDaCompletare)
{
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    const QString lato = main_prg::DirOUT + "ENTE DI PROVA/ACQUA.99_ab12.partial/";
    ASSERT_TRUE(QDir().mkpath(lato));
    SpedizioneInCorso g = giornale(SpedizioneInCorso::Fase::Pubblicato, MySql::NomeDatabase(1), presa);
    g.file << esportazione::FileInCorso{lato, cartellaUscita()};
    ASSERT_TRUE(esportazione::SegnaSpedizioneInCorso(main_prg::DirOUT, g));
    prese(presa);
    scrivi(uscita(), "NUOVO\r\n");
    scrivi(lato + "REPORT.xls", "report");
    const QStringList prima = stati();
    port.tolerant = true;
    bool commitRifiutato = false;
    for (qint64 k = 1;; ++k) {
        SCOPED_TRACE(k);
        MySql::prova::Istruzione rifiutata;
        {
            MySql::prova::Osservatore o;
            o.FallisciLa(k);
            (void)esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT);
            rifiutata = o.Rifiutata();
        }
        port.forget();
        if (!giornaleC_e(presa)) {
            EXPECT_EQ(stati(), QStringList(3, "SPE"));
            EXPECT_EQ(leggi(cartellaUscita() + "REPORT.xls"), QByteArray("report"));
            break;
        }
        ASSERT_GT(rifiutata.numero, 0) << "nessuna istruzione rifiutata e la spedizione non è conclusa";
        commitRifiutato = commitRifiutato || rifiutata.testo.contains("COMMIT", Qt::CaseInsensitive);
        EXPECT_EQ(stati(), prima);
        EXPECT_EQ(leggi(lato + "REPORT.xls"), QByteArray("report"));
        EXPECT_FALSE(QFileInfo::exists(cartellaUscita() + "REPORT.xls"));
    }
    port.tolerant = false;
    EXPECT_TRUE(commitRifiutato);
}

// Another database's journal in the same folder (another branch on this workstation): its run is not
// finished against this database's readings of the same file number, nor its files touched.
TEST_F(GiornaleSpedizione, IlGiornaleDiUnAltroDatabaseRestaAlSuoPosto)
{
    const QString presa = "zux_spedizione_altro_7";
    giornale(SpedizioneInCorso::Fase::Pubblicato, "altro_database", presa);
    exec(siteDb(), "update letture set stato='SEL'"); // left by a stopped run of this database
    scrivi(cartellaUscita() + "~prov_F.TXT", "ALTRO\r\n");
    QStringList descrizioni;
    ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
    EXPECT_TRUE(descrizioni.isEmpty()) << descrizioni.join('\n').toStdString();
    EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture"), QStringList(3, "SEL0"));
    EXPECT_EQ(scalar(siteDb(), "select count(*) from trasporto_dati"), "0");
    EXPECT_TRUE(giornaleC_e(presa));
    EXPECT_TRUE(QFileInfo::exists(cartellaUscita() + "~prov_F.TXT"));
}

// A journal whose shipment cannot be finished now (here a statement of it refused): its readings keep
// their claims, so that no other run takes them while the delivered file holds them; the next start
// finishes it.
TEST_F(GiornaleSpedizione, LeLettureDiUnGiornaleNonRisoltoRestanoPrese)
{
    const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
    giornale(SpedizioneInCorso::Fase::Pubblicato, MySql::NomeDatabase(1), presa);
    prese(presa);
    scrivi(uscita(), "00010020240301\r\n00010120240302\r\n00010220240303\r\n");
    {
        const zt::TriggerDiProva rifiuto(siteDb(), "trasporto_rifiuta",
                                         zt::TriggerDiProva::Rifiuta("insert", "trasporto_dati"));
        EXPECT_FALSE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT));
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "3");
        EXPECT_EQ(stati(), QStringList(3, "SEL"));
        EXPECT_TRUE(giornaleC_e(presa));
    }
    QStringList descrizioni;
    ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
    ASSERT_EQ(descrizioni.size(), 1);
    EXPECT_TRUE(descrizioni[0].contains("completata: 3 letture segnate come spedite con l'invio 1"))
        << descrizioni[0].toStdString();
    EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture"), QStringList(3, "SPE1"));
    EXPECT_FALSE(giornaleC_e(presa));
}

} // namespace

namespace {

// A run that died after taking shipped readings: at the next start they are SPE again with their
// number, and the start names them, whether its journal undoes the shipment or none was written.
TEST_F(GiornaleSpedizione, LeLetturePreseDaSpeTornanoSpeAlProssimoAvvio)
{
    for (const bool conGiornale : {true, false}) {
        SCOPED_TRACE(conGiornale ? "giornale" : "nessun giornale");
        const QString presa = esportazione::PresaSpedizione::NomePerFile(7);
        exec(siteDb(), "update letture set stato='SPE', numero_invio=2");
        exec(siteDb(), "insert into letture_in_spedizione (id_lettura, presa, corsa, progressivo, sequenza, "
                       "stato_prima) select id, '" +
                           presa + "', 'morta', 58, sequenza, stato from letture where sequenza<=2");
        exec(siteDb(), "update letture set stato='SEL' where sequenza<=2");
        if (conGiornale)
            giornale(SpedizioneInCorso::Fase::Scrittura, MySql::NomeDatabase(1), presa);
        QStringList descrizioni;
        ASSERT_TRUE(esportazione::RipristinaSpedizioniInterrotte(main_prg::DirOUT, &descrizioni));
        EXPECT_EQ(righeQuery("select concat(stato, numero_invio) from letture"), QStringList(3, "SPE2"));
        EXPECT_TRUE(descrizioni.join('\n').contains("2 letture prese sono tornate allo stato di prima (2 SPE)"))
            << descrizioni.join('\n').toStdString();
        EXPECT_EQ(scalar(siteDb(), "select count(*) from letture_in_spedizione"), "0");
        EXPECT_FALSE(giornaleC_e(presa));
    }
}

} // namespace
