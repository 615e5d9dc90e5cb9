// What a client's record reads from the database beside its reading (the terminal's answers, a
// note's description, a catalogue code, a stock row, a first visit, a planned date, a meter place
// of a change row): a read that fails stops the run at that reading, it is never taken for a read
// that found nothing; a read that found nothing finishes the record as before.

#include "export/RegoleProva.h"
#include "export/output/Righe_Variazione.h"
#include "export/rules/Regole_Comuni.h"
#include "import/FixtureLettore.h"

#include <optional>

namespace {

using namespace zt;
using esportazione::ArrestoEsportazione;

class RegoleLettureFallite : public LettoreDbTest {
protected:
    void SetUp() override
    {
        LettoreDbTest::SetUp();
        for (const char *t : {"letture_attivita", "letture", "cataloghi", "magazzino", "archivio_ripassi", "locazioni"})
            exec(siteDb(), QString("delete from ") + t);
        exec(mainDb(), "delete from segnalazioni");
    }
    void TearDown() override
    {
        Fuzioni::TabellaAppalti[3].fornitura_tipo.clear();
        LettoreDbTest::TearDown();
    }

    // A table of the test's databases under another name while it lives: every read of it fails.
    class Altrove {
    public:
        Altrove(RegoleLettureFallite &t, QSqlDatabase db, const QString &tabella) : t_(t), db_(db), tabella_(tabella)
        {
            t_.exec(db_, "rename table " + tabella_ + " to " + tabella_ + "_altrove");
        }
        ~Altrove() { t_.exec(db_, "rename table " + tabella_ + "_altrove to " + tabella_); }
        Altrove(const Altrove &) = delete;
        Altrove &operator=(const Altrove &) = delete;

    private:
        RegoleLettureFallite &t_;
        QSqlDatabase db_;
        QString tabella_;
    };

    // The run's stop, or nothing when `prova` went through.
    static std::optional<ArrestoEsportazione> arresto(const std::function<void()> &prova)
    {
        try {
            prova();
        } catch (const ArrestoEsportazione &a) {
            return a;
        }
        return std::nullopt;
    }
};

const esportazione::Tracciato delimitato = TracciatoDelimitato({"a", "b", "c"});
const esportazione::Tracciato fisso = TracciatoFisso({"a:10"});

TEST_F(RegoleLettureFallite, UnaLetturaNonRiuscitaFermaLaSpedizioneUnaVuotaNo)
{
    struct Caso {
        const char *cliente, *lettura;
        bool principale; // the table is the main database's
        const char *tabella, *cosa;
        bool fisso = false;
        const char *fornituraTipo = "";
    } casi[] = {
        {"WEJ", "id=501|periodicita=Y|data_fine=|segn1=OK", false, "letture", "appuntamento WEJ"},
        {"WEJ", "id=501|periodicita=Y|data_fine=2024-03-09|segn1=OK", false, "letture_attivita",
         "lettura attività della lettura"},
        {"TUZMA_RETI", "id=501|periodicita=Y|segn1=4", false, "letture_attivita", "lettura attività della lettura",
         false, "Y"},
        {"MIRBO_SOSTITUZIONI", "id=501", false, "letture_attivita", "lettura attività della lettura"},
        {"GLUMO", "id=501", false, "letture_attivita", "lettura attività della lettura"},
        {"7OKUR", "id=501|periodicita=Y", false, "letture_attivita", "lettura attività della lettura"},
        {"ILVO", "id=501|segn1=07", true, "segnalazioni", "lettura causale della segnalazione"},
        {"HULM", "id=501|pdr=1|segn1=12", true, "segnalazioni", "segnalazione HULM", true},
        {"FULMAK", "id=501|fabbricante_nuovo=5", false, "cataloghi", "lettura catalogo fabbricante", true},
        {"TESK_2019", "id=501|periodicita=C|CIFRE=4", false, "letture_attivita", "cifre nuove della lettura", true},
        {"TESK_SOSTITUZIONI", "id=501", false, "letture_attivita", "lettura attività della lettura"},
        {"BIRGANO", "id=501", false, "letture_attivita", "letture del secondo e terzo registro"},
        {"COMUNE_TAMBLO_MORVESSA", "id=501", false, "letture_attivita", "risposte e valori della lettura"},
        {"GORTEL", "id=501|matricola_nuova=N9", false, "magazzino", "lettura magazzino"},
        {"JUX", "id=501|Appalto_id=3|fornitura=A|periodicita=B", false, "letture_attivita",
         "risposte sul contatore JUX", true},
        {"NORB2017", "id=501|Lettura_Eseguita=N|Lavorazione_id=7|sequenza=1", false, "archivio_ripassi",
         "passaggi NORB2017"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.cliente) + " / " + c.tabella);
        Fuzioni::TabellaAppalti[3].fornitura_tipo = c.fornituraTipo;
        const esportazione::Tracciato &t = c.fisso ? fisso : delimitato;
        const QString prima = c.fisso ? RecordFissoDa(fisso, "") : QStringLiteral("x;y;z");
        const auto prova = [&] { ProvaRegola(c.cliente, t, prima, c.lettura).esegui(); };
        // Read, nothing found: the record is finished.
        EXPECT_FALSE(arresto(prova).has_value());
        const Altrove via(*this, c.principale ? mainDb() : siteDb(), c.tabella);
        // The terminal's answers are read by ranges in the run: a failed range stops it the same way.
        for (bool perIntervalli : {false, true}) {
            std::optional<esportazione::regole::AttivitaPerIntervalli> intervalli;
            if (perIntervalli)
                intervalli.emplace();
            const std::optional<ArrestoEsportazione> a = arresto(prova);
            ASSERT_TRUE(a.has_value()) << "record finito senza la lettura"
                                       << (perIntervalli ? " (per intervalli)" : "");
            EXPECT_EQ(a->titolo, "ERRORE IN SPEDIZIONE LETTURE");
            const QString cosa = perIntervalli && QString::fromUtf8(c.cosa) == u"lettura attività della lettura"
                                     ? QStringLiteral("lettura attività delle letture")
                                     : QString::fromUtf8(c.cosa);
            EXPECT_TRUE(a->testo.startsWith("Errore nella lettura dal database (" + cosa + "):"))
                << a->testo.toStdString();
            EXPECT_TRUE(a->testo.contains(c.tabella)) << a->testo.toStdString();
            EXPECT_TRUE(a->testo.endsWith("nessuna lettura del file è stata segnata come spedita."));
        }
    }
}

// A change row's meter place that cannot be read stops the run; a place the client lacks leaves the
// code empty.
TEST_F(RegoleLettureFallite, LaLocazioneDiUnaRigaDiVariazione)
{
    MySql::Recordset rs;
    RigaDa("locazione_nuova=5|indirizzo_nuovo=VIA NUOVA", rs);
    esportazione::RecordLettura l;
    l.Leggi(rs);
    const QString record = "L" + QString(62, ' ') + "*";
    const QStringList righe = esportazione::RigheVariazione(record, l, "SORMELVINATA_2023", 3, 9);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].mid(61, 4), "    ");
    const Altrove via(*this, siteDb(), "locazioni");
    const std::optional<ArrestoEsportazione> a =
        arresto([&] { (void)esportazione::RigheVariazione(record, l, "SORMELVINATA_2023", 3, 9); });
    ASSERT_TRUE(a.has_value());
    EXPECT_TRUE(a->testo.startsWith("Errore nella lettura dal database (lettura locazione per riga di variazione)"))
        << a->testo.toStdString();
}

} // namespace
