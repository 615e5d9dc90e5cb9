// The sweep of the shipments whose files go beyond the result file: the services and meters files
// with the four side report workbooks their readings' positions, addresses and meters give (JOV),
// the meter replacements that print a job sheet for each reading, with its photos (GORTEL,
// TESK_SOSTITUZIONI), and a
// re-send of an earlier shipment. A failed statement or write leaves none of
// a shipment's files where the client or the operator takes them, or every one as the clean run made
// them.
// fette: 4

#include "export/rules/Regole_Comuni.h"
#include "export/sheets/Schede.h"
#include "platform/Paths.h"
#include "spazzata/Spedizione.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using zt::spazzata::Ambiente;
using zt::spazzata::Spedizione;
namespace regole = esportazione::regole;

// The job sheets as the program prints them, each photo the terminal took and the signature fetched
// from a stand-in back end and saved beside the sheet, each PDF a file write of the program's seam.
bool stampaScheda(const regole::SchedaLavoro &s, const esportazione::RecordLettura &l)
{
    esportazione::schede::Rete rete;
    rete.get = [](const QString &, const QStringList &) {
        return platform::HttpResult{
            true, 200, QByteArray("\xff\xd8\xff\xe0 una foto", 14).toBase64(), "text/plain", {}};
    };
    rete.scarica = [](const QString &, const QString &) { return platform::HttpResult{}; };
    const esportazione::schede::ScrittorePdf pdf = [&s](const stampa::Documento &, const QString &percorso,
                                                        QString &errore) {
        return bool(platform::paths::writeWholeFile(percorso, "%PDF-1.4 " + s.tipo.toUtf8(), "scheda", &errore));
    };
    QStringList avvisi;
    const bool fatta = esportazione::schede::Stampa(s, l, pdf, rete, avvisi);
    if (s.avvisi)
        *s.avvisi << avvisi;
    return fatta;
}

// A meter-replacement client whose rule prints a sheet for each reading into the data folder.
class SpedizioneConSchede : public Spedizione {
public:
    SpedizioneConSchede(const QString &nome, const QString &caso, QStringList schede)
        : Spedizione(nome, caso), schede_(std::move(schede))
    {}

    void riprendi(Ambiente &a) override
    {
        Spedizione::riprendi(a);
        main_prg::DirPrg = a.cartella() + "/PRG/";
        regole::StampaScheda = stampaScheda;
    }

    void controllaPulito(Ambiente &a) override
    {
        Spedizione::controllaPulito(a);
        EXPECT_EQ(QDir(a.cartella() + "/PRG/PDF/58/1").entryList(QDir::Files, QDir::Name), schede_)
            << a.porta.dump().toStdString();
    }

private:
    QStringList schede_;
};

// Shipment 3 of the case sent again: its readings are SPE with their number, "SPE" is the state
// ticked and the window gives the number to send again.
class Rispedizione : public Spedizione {
public:
    Rispedizione() : Spedizione("spedizione_rispedita", "export/casi/01_larghezza_fissa") {}

    void prepara(Ambiente &a) override
    {
        Spedizione::prepara(a);
        a.exec(a.sede(), "update letture set stato='SPE', numero_invio=3 where stato='LET'");
    }

    void esegui(Ambiente &a) override
    {
        a.porta.answerYes();
        esportazione::ParametriRun p = zt::ParametriDelCaso();
        p.preferenze = "000001100000010000000000000000";
        p.soloSpedite = true;
        esportazione::Finestra f;
        f.numeriInvio = [](qint64) { return QStringLiteral("3"); };
        riga_.spe = a.scalar(a.sede(), "select count(*) from letture where stato='SPE'").toLongLong();
        esito_ = esportazione::ESPORTA_LETTURE({riga_}, p, f);
    }

    void controllaPulito(Ambiente &a) override
    {
        Spedizione::controllaPulito(a);
        EXPECT_EQ(a.scalar(a.sede(), "select count(*) from letture where stato='SPE' and numero_invio=3"), "2");
    }
};

TEST(SpazzataSpedizione, OgniIstruzioneEOgniScritturaFallitaEDettaONonCambiaNulla)
{
    std::vector<std::unique_ptr<zt::spazzata::Corsa>> corse;
    corse.push_back(std::make_unique<Spedizione>("spedizione_servizi_contatori_rapporti",
                                                 "spazzata/casi/servizi_contatori_rapporti"));
    corse.push_back(std::make_unique<SpedizioneConSchede>("spedizione_gortel", "spazzata/casi/gortel",
                                                          QStringList{"101.pdf", "102.pdf"}));
    corse.push_back(std::make_unique<SpedizioneConSchede>(
        "spedizione_tesk_sostituzioni", "spazzata/casi/tesk_sostituzioni",
        QStringList{"4567_05032024_Odl1_verbale intervento.pdf", "4568_05032024_Odl2_verbale intervento.pdf"}));
    corse.push_back(std::make_unique<Rispedizione>());
    zt::spazzata::Spazza(std::move(corse));
    regole::StampaScheda = nullptr;
}

} // namespace
