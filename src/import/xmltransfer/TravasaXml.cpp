/*
 * Empties the line store, picks a converter from the pair of client and installation, and lets it
 * fill the store from one XML file; a pair without a converter only has its file checked. The
 * visit-round converter reads the file twice: the first pass takes the heading that its rows
 * repeat, the second turns visits into rows. A failing step reports through one shared routine,
 * then answers false, which stops the reading; the text shown goes back to the caller in `motivo`.
 */
#include "import/xmltransfer/TravasaXml.h"

#include "import/xmltransfer/TravasaXml_Conversioni.h"
#include "import/xmltransfer/TravasaXml_Nodi.h"
#include "shared/text/Fuzioni_Campi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Messaggi.h"

#include <cmath>

namespace importazione {

namespace xml {

// The first error wins: later calls return at once, so a general failure reported further up
// cannot replace the precise cause the user has already seen.
void Conversione::Errore(const QString &testo)
{
    if (mostrato_)
        return;
    testoErrore_ = "Errore alla fase [ " + QString::number(fase) + " ] [ " + testo + " ]";
    main_prg::MostraMessaggio("#", "Errore lettura file XML", testoErrore_);
    mostrato_ = true;
}

QString SD(const QString &valore, int larghezza)
{
    return Fuzioni::RiempiCampo(valore, QStringLiteral("SD"), larghezza);
}

namespace {

// The visit-round file: one row per customer ("Utenza") of each visit ("Rilevazione").
class GiroVisite : public Conversione {
public:
    using Conversione::Conversione;

    bool Converti(const QString &file) override
    {
        // The heading must be read first, because each row's block copies testata_. That text is
        // appended to, never reset, so one object converts one file.
        if (!leggiTestata(file))
            return false;
        fase = 2;
        QString errore;
        const QStringList percorso = {"RootXML", "GiroVisite", "Items", "Giro", "Items", "Rilevazione"};
        const bool ok = LeggiElementi(
            file, percorso,
            [&](const Nodo &rilevazione, const std::vector<QXmlStreamAttributes> &antenati) {
                return rilevazioneInRighe(rilevazione, antenati) ? Passo::Continua : Passo::Errore;
            },
            errore);
        if (!ok && !errore.isEmpty())
            Errore(errore);
        return ok;
    }

private:
    // The three attributes of RootXML/InfoTestata fill positions 49-72 of every visit block.
    bool leggiTestata(const QString &file)
    {
        bool trovata = false;
        QString errore;
        const bool ok = LeggiElementi(
            file, {"RootXML", "InfoTestata"},
            [&](const Nodo &testata, const std::vector<QXmlStreamAttributes> &) {
                trovata = true;
                for (int i = 0; i < 3 && i < testata.attributi.size(); ++i)
                    testata_ += SD(testata.attributi.at(i).value().toString(), 8);
                // Ferma ends this pass at the first heading, leaving the rest of the file to the
                // second pass. Errore leaves `errore` empty, so the message below brings its own
                // text, which also serves a file without any heading.
                return testata.attributi.size() < 3 ? Passo::Errore : Passo::Ferma;
            },
            errore);
        fase = 2;
        if (!ok || !trovata) {
            Errore(!errore.isEmpty() ? errore : QStringLiteral("RootXML/InfoTestata senza i suoi tre attributi"));
            return false;
        }
        return true;
    }

    bool primoAttributo(const QXmlStreamAttributes &a, const QString &elemento, QString &valore)
    {
        if (a.isEmpty()) {
            Errore("attributo di " + elemento + " mancante");
            return false;
        }
        valore = SD(a.first().value().toString(), 8);
        return true;
    }

    // Consumption and days of the last history element whose "PeriodoAttuale" is "true".
    bool periodoAttuale(const Nodo &rilevazione, QString &consumo, QString &giorni, bool &trovato)
    {
        std::vector<const Nodo *> storico;
        rilevazione.Tutti(u"StoricoLetture/Items/ElementoStorico", storico);
        // The loop does not stop at a match, so a later current period replaces an earlier one,
        // and an element without PeriodoAttuale fails the file even after a match. Without a match
        // the answer is still true, with both texts empty.
        for (const Nodo *e : storico) {
            const Nodo *attuale = e->Figlio(u"PeriodoAttuale");
            if (!attuale) {
                Errore(QStringLiteral("ElementoStorico senza PeriodoAttuale"));
                return false;
            }
            if (attuale->Testo() != QLatin1String("true"))
                continue;
            const Nodo *c = e->Figlio(u"Consumo");
            const Nodo *g = e->Figlio(u"NumeroGiorni");
            if (!c || !g) {
                Errore(QStringLiteral("ElementoStorico senza Consumo o NumeroGiorni"));
                return false;
            }
            consumo = c->Testo();
            giorni = g->Testo();
            trovato = true;
        }
        return true;
    }

    // The average daily consumption; days that are not a number, or zero in any form, give none.
    bool media(const QString &consumo, const QString &giorni, QString &testo)
    {
        testo = QStringLiteral("0");
        bool okGiorni = false;
        const double g = Fuzioni::ValoreNumerico(giorni, &okGiorni);
        // Days are tested before the consumption, so a consumption that is not a number stops the
        // file only when there are days to divide by.
        if (!okGiorni || g == 0)
            return true;
        bool okConsumo = false;
        const double c = Fuzioni::ValoreNumerico(consumo, &okConsumo);
        if (!okConsumo) {
            Errore("consumo non numerico [ " + consumo + " ]");
            return false;
        }
        // Four decimals are kept: 100 over 30 days gives 33333.33 after the multiplication,
        // rounded to 33333, and the row gets "3,3333" with the comma as separator.
        testo = NumeroInRiga(std::round(c / g * 10000.0) / 10000.0, opzioni.separatoreDecimale);
        return true;
    }

    // A visit without an Utenza child gives no row, and its values are not checked. History and
    // attributes belong to the visit, so its customers all carry the same figures.
    bool rilevazioneInRighe(const Nodo &r, const std::vector<QXmlStreamAttributes> &antenati)
    {
        // antenati: RootXML, GiroVisite, Items, Giro, Items
        for (const auto &u : r.figli) {
            if (u->nome != QLatin1String("Utenza"))
                continue;
            fase = 3;
            QString consumo, giorni, avg;
            bool trovato = false;
            if (!periodoAttuale(r, consumo, giorni, trovato) || !media(consumo, giorni, avg))
                return false;
            QString aGiro, aVisite, aRil;
            // `antenati` leaves out the visit itself, whose attributes are in `r`. The fixed path
            // of six names guarantees five entries, so indexes 1 and 3 exist.
            if (!primoAttributo(antenati[1], "GiroVisite", aVisite) || !primoAttributo(antenati[3], "Giro", aGiro) ||
                !primoAttributo(r.attributi, "Rilevazione", aRil))
                return false;
            QStringList campi;
            for (const char *c : {"Codice", "Stacco", "Nominativo", "Via", "Localita", "Civico", "Barrato"})
                campi << GetDatoFromXML(u.get(), c);
            // Meter and reading come from the visit, not from the customer. A missing element
            // leaves an empty field, so the fields after it keep their place.
            for (const char *c : {"Contatore/Matricola", "Contatore/Diametro", "Contatore/NumeroCifre",
                                  "Contatore/Ubicazione", "Lettura/LetturaPrecedente", "Lettura/DataLetturaPrecedente"})
                campi << GetDatoFromXML(&r, c);
            campi << QStringLiteral("A") << avg;
            // With each piece at its width the block has 208 characters: 1-24 the three
            // attributes, 25-48 maximum, minimum and Marca, 49-72 the heading, 73-88 consumption
            // and days, 89-108 the Nominativo, 109-208 the note. Changing a width or the order
            // moves everything behind it.
            const QString blocco = aVisite + aGiro + aRil + SD(GetDatoFromXML(&r, "ConsumoMassimo"), 8) +
                                   SD(GetDatoFromXML(&r, "ConsumoMinimo"), 8) +
                                   SD(GetDatoFromXML(&r, "Contatore/Marca"), 8) + testata_ +
                                   SD(trovato ? consumo : QString(), 8) + SD(trovato ? giorni : QString(), 8) +
                                   SD(GetDatoFromXML(&r, "AmministratoreCondominio/Nominativo"), 20) +
                                   SD(GetDatoFromXML(&r, "Note/StoricoNote/Items/ElementoNota/NotaLetturista"), 100);
            campi << blocco;
            if (!Aggiungi(campi.join(QLatin1Char('|'))))
                return false;
        }
        return true;
    }

    QString testata_;
};

} // namespace

bool Conversione::Aggiungi(const QString &riga)
{
    if (griglia.Aggiungi(riga))
        return true;
    Errore(QStringLiteral("righe non registrate"));
    return false;
}

// The object keeps references to the store and the options, so both must outlive it.
std::unique_ptr<Conversione> ConversioneGiroVisite(DepositoRighe &g, const OpzioniXml &o)
{
    return std::make_unique<GiroVisite>(g, o);
}

} // namespace xml

OpzioniXml OpzioniXml::Programma()
{
    OpzioniXml o;
    o.azienda = main_prg::Azienda;
    const QString s =
        main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "separatore_decimale_xml", ",");
    o.separatoreDecimale = s.isEmpty() ? QChar(u',') : s.at(0);
    return o;
}

bool TRAVASA_XML_SU_GRIGLIA_MAGICA(const QString &cartella, const QString &nomeFile, const ContrattoConsegna &contratto,
                                   DepositoRighe &Griglia_Assembla, const OpzioniXml &opzioni, QString *motivo)
{
    // Emptied before the layout is known, so no earlier rows survive whatever the outcome. A
    // conversion that fails midway leaves the rows added so far.
    Griglia_Assembla.Svuota();
    const QString file = ConBarra(cartella) + nomeFile;
    const QString chiave = contratto.Cliente() + "|" + opzioni.azienda;
    std::unique_ptr<xml::Conversione> c;
    if (chiave == QLatin1String("JEB|WUZ"))
        c = xml::ConversioneOdl(Griglia_Assembla, opzioni, false);
    else if (chiave == QLatin1String("JEB_2020|WUZ"))
        c = xml::ConversioneOdl(Griglia_Assembla, opzioni, true);
    else if (chiave == QLatin1String("KQ|MULVO"))
        c = xml::ConversioneGiroVisite(Griglia_Assembla, opzioni);
    if (c) {
        // The order converter sets no phase before its first order, so a file that cannot be
        // opened is reported with this 2.
        c->fase = 2;
        if (c->Converti(file))
            return true;
        if (motivo)
            *motivo = c->TestoErrore().isEmpty() ? "conversione del file XML " + nomeFile + " non riuscita"
                                                 : c->TestoErrore();
        return false;
    }
    // No layout: the file is still checked, so a broken delivery does not pass unnoticed.
    QString errore;
    // A control character cannot be an element name, so the path never matches and the empty
    // handler, which would throw if called, is not reached. The whole file is parsed, and a false
    // result comes with `errore` set.
    if (xml::LeggiElementi(file, {QStringLiteral("\x01")}, {}, errore))
        return true;
    const QString testo = "Errore alla fase [ 1 ] [ " + errore + " ]";
    main_prg::MostraMessaggio("#", "Errore lettura file XML", testo);
    if (motivo)
        *motivo = testo;
    return false;
}

} // namespace importazione
