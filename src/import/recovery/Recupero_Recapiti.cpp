#include "import/recovery/Recupero_Recapiti.h"

#include "import/recovery/Recupero_Passi.h"
#include "import/recovery/Recupero_Regole.h"
#include "import/sidefiles/File_Ente.h"
#include "shared/text/Fuzioni_Testo.h"
#include "shared/windows/Fuzioni_Avanzamento.h"

namespace recupero::recapiti {

namespace {

using file_ente::LettureLavorazione;

const QStringList Colonne = {"pdr", "codice_utente", "stato", "acc", "modalita_preavviso", "contatto_preavviso"};

// The fields a line of the variant must have once its code is numeric (the accessibility variant
// reads field 7 too).
int campiLetti(Variante v)
{
    return v == Variante::Accessibilita ? 8 : 5;
}

} // namespace

bool VarianteDi(const QString &chiave, Variante &variante)
{
    if (chiave == "OBRIN-PREAVVISI" || chiave == "TULB-PREAVVISI")
        variante = Variante::Pdr;
    else if (chiave == "PRUL-PREAVVISI")
        variante = Variante::Libere;
    else if (chiave == "VORADAZUD-PREAVVISI")
        variante = Variante::Accessibilita;
    else if (chiave == "ZADOVUVIV-PREAVVISI" || chiave == "FRUSMALTE-PREAVVISI" || chiave == "KINU-PREAVVISI")
        variante = Variante::Difficili;
    else
        return false;
    return true;
}

std::optional<int> Modalita(Variante v, const QString &campo)
{
    const QString t = Fuzioni::Trim(campo);
    // The PDR variant reads the word as written, the others in capitals.
    const QString m = v == Variante::Pdr ? t : t.toUpper();
    if (m == "SMS")
        return v == Variante::Difficili ? std::nullopt : std::optional<int>(1);
    if (m == "CELLULARE")
        return 1;
    if (m == "EMAIL")
        return 2;
    if (m == "TELEFONO")
        return 3;
    if (v == Variante::Accessibilita)
        return 0;
    // Another text goes into the mode column only as the single digit of a mode.
    if (v == Variante::Pdr && m.size() == 1 && m[0] >= '0' && m[0] <= '9')
        return m.toInt();
    return std::nullopt;
}

QString Accessibilita(const QString &campo)
{
    const QString t = Fuzioni::Trim(campo);
    if (t.isEmpty())
        return {};
    if (t == "Misuratore accessibile")
        return "A";
    if (t == "Misuratore non accessibile")
        return "N";
    return "P";
}

EsitoChiave Applica(const Lavoro &l, Fuzioni::Avanzamento *avanzamento)
{
    QString errore;
    const auto righe = file_ente::LeggiRighe(l.file, errore);
    if (!righe)
        return EsitoChiave::Guasto(errore);
    const Variante v = l.variante;
    const bool perId = v == Variante::Difficili;
    return PerRighe(perId ? file_ente::Per::Id : file_ente::Per::Numero, perId ? l.lavorazioneId : l.lavorazione,
                    Colonne, "nei recapiti per i preavvisi", 0, righe->size(), avanzamento,
                    [&](LettureLavorazione &letture, int n, EsitoChiave &e) {
                        const QStringList f = Campi(righe->at(n));
                        if (f.isEmpty())
                            return CampiInsufficienti(n + 1, 0, 1);
                        const auto codice = file_ente::CodiceNumerico(f[0]);
                        if (!codice) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        if (f.size() < campiLetti(v))
                            return CampiInsufficienti(n + 1, int(f.size()), campiLetti(v));
                        ++e.lette;
                        std::optional<int> modo = Modalita(v, f[3]);
                        const QString acc = v == Variante::Accessibilita ? Accessibilita(f[7]) : QString();
                        if (v == Variante::Accessibilita && modo == 0 && (acc == "P" || acc == "N"))
                            modo = 4;
                        const QString campo4 = v == Variante::Pdr ? Fuzioni::Trim(f[4]) : f[4];
                        const QString contatto = modo ? PuliziaContatto(campo4, v != Variante::Pdr) : QString();
                        if (!modo || (v != Variante::Accessibilita && Fuzioni::Trim(contatto).isEmpty())) {
                            ++e.scartate;
                            return EsitoChiave{};
                        }
                        const QString colonna = v == Variante::Pdr ? "pdr" : "codice_utente";
                        int cambiate = 0;
                        for (int i : letture.PerNumero(colonna, *codice)) {
                            if (v == Variante::Libere && !InStato(letture, i, {"NUL"}))
                                continue;
                            if (v == Variante::Difficili && (!InStato(letture, i, {"NUL"}) ||
                                                             !QStringList{"N", "P"}.contains(letture.Testo(i, "acc"))))
                                continue;
                            if (v == Variante::Accessibilita)
                                letture.Imposta(i, "acc", acc);
                            letture.Imposta(i, "modalita_preavviso", *modo);
                            letture.Imposta(i, "contatto_preavviso", contatto);
                            ++cambiate;
                        }
                        ContaRiga(e, cambiate);
                        return EsitoChiave{};
                    });
}

} // namespace recupero::recapiti

namespace recupero::regole {

EsitoChiave RecapitiPreavviso(const Contesto &c, Contatori &n)
{
    recapiti::Lavoro l;
    if (!recapiti::VarianteDi(c.chiave, l.variante))
        return EsitoChiave::Guasto("chiave di recapiti sconosciuta: " + c.chiave);
    using recapiti::Variante;
    const Variante v = l.variante;
    const QString titolo = v == Variante::Pdr         ? "Preavvisi"
                           : v == Variante::Difficili ? "ZADOVUVIV-FRUSMALTE-KINU-RECAPITI"
                                                      : "Preavvisi Voradazud";
    l.lavorazione = c.lavorazione;
    l.lavorazioneId = c.lavorazioneId;
    EsitoChiave e = ConFile(c, {titolo, "*.csv", {}}, [&](const QString &f) {
        l.file = f;
        return recapiti::Applica(l, c.avanzamento);
    });
    if (!e.ok)
        return e;
    if (v == Variante::Libere || v == Variante::Accessibilita) {
        // These two report through the importer's question, whose counts add up over re-runs.
        n.elaborati += e.modificate;
        n.totale += e.lette;
        return e;
    }
    e.Rapporto("", "Zux 4", "Procedura conclusa");
    return e;
}

} // namespace recupero::regole
