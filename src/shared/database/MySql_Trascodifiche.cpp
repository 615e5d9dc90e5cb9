#include "shared/database/MySql_Trascodifiche.h"

#include "shared/database/MySql_Cataloghi.h"
#include "shared/database/MySql_Codifiche.h"
#include "shared/database/MySql_Localita.h"
#include "shared/tables/Fuzioni_Appalti.h"
#include "shared/text/Fuzioni_Date.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Log.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

namespace MySql {

namespace {

struct Richiesta {
    const QString &campo;
    const QString &valore;
    int appaltoId;
    const QString &direzione;
    const QString &opzione;
};

// The client name key of a contract (upper-cased); empty when the index holds no contract.
QString clienteDi(int appaltoId)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    return a ? a->ente_nome.toUpper() : QString();
}

QString fuoriIntervallo(int appaltoId)
{
    return "indice appalto fuori intervallo (" + QString::number(appaltoId) + ")";
}

// A value by a table of exact words; `altrimenti` answers the others.
QString daTabella(const QHash<QString, QString> &tabella, const QString &chiave,
                  const std::function<QString()> &altrimenti)
{
    auto it = tabella.constFind(chiave);
    return it != tabella.constEnd() ? *it : altrimenti();
}

// NumeroInTesto(ValoreNumerico(text)) for a whole number of up to 15 digits (blanks and tabs around,
// sign and leading zeros allowed) without passing through a double; nothing for any other text.
std::optional<QString> interoInTesto(const QString &text)
{
    int b = 0, e = int(text.size());
    while (b < e && (text[b] == ' ' || text[b] == '\t'))
        ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t'))
        --e;
    bool negativo = false;
    if (b < e && (text[b] == '+' || text[b] == '-'))
        negativo = text[b++] == '-';
    // 15 digits at most: every such number is exact in a double, as NumeroInTesto reads it.
    if (b == e || e - b > 15)
        return std::nullopt;
    for (int i = b; i < e; ++i)
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    while (b < e - 1 && text[b] == '0')
        ++b;
    if (text[b] == '0')
        return QString("0");
    QString out;
    out.reserve(e - b + 1);
    if (negativo)
        out += '-';
    out += QStringView(text).sliced(b, e - b);
    return out;
}

QString numeroRiscritto(const QString &valore)
{
    if (std::optional<QString> intero = interoInTesto(valore))
        return *std::move(intero);
    return Fuzioni::IsNumeric(valore) ? Fuzioni::NumeroInTesto(Fuzioni::ValoreNumerico(valore)) : valore;
}

// Meter places: "Varmelocca" keeps the client's text, two clients always decode towards the program.
QString regolaLocazione(const Richiesta &r)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(r.appaltoId);
    if (r.valore.trimmed().isEmpty() || (a && a->ente_nome == "Varmelocca"))
        return r.valore;
    const QString cliente = clienteDi(r.appaltoId);
    if (cliente == "WIB" || cliente == "ACQUE") {
        QString esito = Get_locazione_codificata(r.appaltoId, r.valore, ">");
        return esito == "0" ? QString() : esito;
    }
    return Get_locazione_codificata(r.appaltoId, r.valore, r.direzione);
}

QString regolaLocalita(const Richiesta &r)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(r.appaltoId);
    return a && a->localita_codificata == 1 ? Get_localita_codificata(r.appaltoId, r.valore, r.direzione) : r.valore;
}

using Regola = QString (*)(const Richiesta &);

const QHash<QString, Regola> &regole()
{
    static const QHash<QString, Regola> tabella = [] {
        QHash<QString, Regola> t;
        t["materiale_nuovo"] = [](const Richiesta &r) { return TrascodificaMateriale(r.valore, r.direzione); };
        t["fornitura"] = [](const Richiesta &r) { return TrascodificaFornitura(r.valore, r.direzione, r.appaltoId); };
        t["acc"] = t["acc_nuova"] = [](const Richiesta &r) { return TrascodificaAccessibilita(r.valore, r.direzione); };
        t["autolettura"] = [](const Richiesta &r) { return TrascodificaAutolettura(r.valore, r.direzione); };
        t["segn1"] = t["segn2"] =
            t["segn3"] = [](const Richiesta &r) { return r.valore == "0" ? QString() : r.valore; };
        t["stato_contatore"] = [](const Richiesta &r) {
            return TrascodificaStatoContatore(r.valore, r.direzione, r.appaltoId);
        };
        t["periodicita"] = [](const Richiesta &r) { return TrascodificaPeriodicita(r.valore, r.direzione); };
        for (const char *c :
             {"marca", "fabbricante", "modello", "classe", "categoria_merceologica", "portata", "marca_nuova",
              "fabbricante_nuovo", "modello_nuovo", "classe_nuova", "categoria_merceologica_nuova", "portata_nuova"})
            t[c] = [](const Richiesta &r) {
                return TrascodificaCatalogo(r.campo, r.valore, r.direzione, r.appaltoId, r.opzione);
            };
        for (const char *c : {"civico", "letmin", "letmax", "lettura_precedente_ente"})
            t[c] = [](const Richiesta &r) { return numeroRiscritto(r.valore); };
        t["lettura_eseguita"] = [](const Richiesta &r) { return TrascodificaLetturaEseguita(r.valore, r.appaltoId); };
        t["locazione"] = t["locazione_nuova"] = regolaLocazione;
        t["localita"] = regolaLocalita;
        t["pdr"] = t["codice_utente"] = [](const Richiesta &r) { return r.valore; };
        return t;
    }();
    return tabella;
}

// The rules that read the contract table.
bool leggeAppalto(const QString &campo)
{
    static const QSet<QString> campi = {"fornitura", "stato_contatore", "lettura_eseguita",
                                        "locazione", "locazione_nuova", "localita"};
    return campi.contains(campo);
}

} // namespace

QString Trascodifica(const QString &campo, const QString &valore, int appaltoId, const QString &direzione,
                     const QString &opzione)
{
    if (leggeAppalto(campo) && !Fuzioni::AppaltoDaId(appaltoId)) {
        main_prg::ScriviLog("### Errore imprevisto nella trascodifica del campo " + campo + " con valore " + valore +
                            " [ " + fuoriIntervallo(appaltoId) + "]");
        return valore;
    }
    // Called for every field of every record: no allocation on the path of an untouched field.
    auto it = regole().constFind(campo);
    if (it != regole().constEnd())
        return (*it)(Richiesta{campo, valore, appaltoId, direzione, opzione});
    if (campo.startsWith(QLatin1String("data_")) && Fuzioni::IsNumeric(valore))
        return Fuzioni::NumeroToData(valore, opzione);
    return valore;
}

ScritturaCampo ComeScriveTrascodifica(const QString &campo, int appaltoId)
{
    if (!regole().contains(campo))
        return campo.startsWith(QLatin1String("data_")) ? ScritturaCampo::Regola : ScritturaCampo::Invariata;
    if (campo == u"pdr" || campo == u"codice_utente")
        return ScritturaCampo::Invariata;
    if (campo == u"segn1" || campo == u"segn2" || campo == u"segn3")
        return ScritturaCampo::ZeroVuoto;
    if (campo == u"localita") {
        const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
        return a && a->localita_codificata != 1 ? ScritturaCampo::Invariata : ScritturaCampo::Regola;
    }
    return ScritturaCampo::Regola;
}

bool TrascodificaInvariata(const QString &campo, int appaltoId)
{
    // Fields that no rule knows, the two codes and an uncoded locality are the same both ways.
    return ComeScriveTrascodifica(campo, appaltoId) == ScritturaCampo::Invariata;
}

bool TrascodificaSoloDaValore(const QString &campo)
{
    // The rules of these fields read the value alone; a field without a rule is a date or unchanged.
    static const QSet<QString> campi = {"civico", "letmin", "letmax",       "lettura_precedente_ente", "segn1", "segn2",
                                        "segn3",  "pdr",    "codice_utente"};
    return campi.contains(campo) || !regole().contains(campo);
}

std::optional<QString> TrascodificaDelSoloValore(const QString &campo, const QString &valore)
{
    if (!TrascodificaSoloDaValore(campo))
        return std::nullopt;
    static const QString verso = QStringLiteral(">");
    auto it = regole().constFind(campo);
    if (it != regole().constEnd())
        return (*it)(Richiesta{campo, valore, 0, verso, verso});
    // A date is read through the calendar's patterns: on the reader's own thread.
    if (campo.startsWith(QLatin1String("data_")) && Fuzioni::IsNumeric(valore))
        return std::nullopt;
    return valore;
}

QString TrascodificaMateriale(const QString &valore, const QString &direzione)
{
    static const QHash<QString, QString> materiali = {{"non censibile", "0"},
                                                      {"Piombo", "1"},
                                                      {"Polietilene", "2"},
                                                      {"Acciaio Galvanizzato", "3"},
                                                      {"Acciaio Inox", "4"}};
    if (direzione != ">")
        return valore;
    return materiali.value(valore, valore);
}

QString TrascodificaFornitura(const QString &valore, const QString &direzione, int appaltoId)
{
    const Fuzioni::RecordAppalto *a = Fuzioni::AppaltoDaId(appaltoId);
    if (!a) {
        main_prg::ScriviLog("### Errore in trascodifica fornitura [ " + fuoriIntervallo(appaltoId) + " ]");
        return valore;
    }
    // Every entry counts, filled or not: an empty value finds the first empty code.
    for (size_t k = 1; k < CodificaForniture.size(); ++k) {
        const RecordCodifica &c = CodificaForniture[k];
        if (direzione == ">" && valore == c.ente)
            return c.zux;
        if (direzione == "<" && valore == c.zux)
            return c.ente;
    }
    return a->fornitura_id;
}

QString TrascodificaAccessibilita(const QString &valore, const QString &direzione)
{
    const QString u = valore.toUpper();
    for (size_t k = 1; k < CodificaAccessibilita.size(); ++k) {
        const RecordCodifica &c = CodificaAccessibilita[k];
        if (direzione == ">" && u == c.ente)
            return c.zux;
        if (direzione == "<" && u == c.zux)
            return c.ente;
    }
    return valore;
}

QString TrascodificaAutolettura(const QString &valore, const QString &direzione)
{
    if (direzione != "<")
        return {};
    if (valore == "0")
        return "N";
    if (valore == "1" || valore == "127")
        return "Y";
    return {};
}

QString TrascodificaPeriodicita(const QString &valore, const QString &direzione)
{
    static const QHash<QString, QString> import = {
        {"MENSILE", "M"}, {"SEMESTRALE", "E"}, {"ANNUALE", "A"}, {"SWITCH", "S"}};
    static const QHash<QString, QString> export_ = {
        {"M", "Mensile"}, {"E", "Semestrale"}, {"A", "Annuale"}, {"S", "Switch"}};
    if (direzione == ">")
        return import.value(valore.toUpper());
    if (direzione == "<")
        return export_.value(valore);
    return {};
}

QString TrascodificaLetturaEseguita(const QString &valore, int appaltoId)
{
    if (clienteDi(appaltoId) != "TIGLEMO")
        return valore;
    return valore == "E" ? "*" : QString();
}

namespace {

using TabellaStati = QHash<QString, QString>;

TabellaStati statiIn(std::initializer_list<std::pair<QString, QStringList>> gruppi)
{
    TabellaStati t;
    for (const auto &[codice, parole] : gruppi)
        for (const QString &p : parole)
            t[p] = codice;
    return t;
}

const TabellaStati &statiImportazione(const QString &cliente)
{
    static const TabellaStati granBrolt = {
        {"ATTIVATA", "A"}, {"CESSATA DA FATTURARE", "E"}, {"IN CORSO DI CESSAZIONE", "D"}, {"DA ATTIVARE", "N"}};
    static const TabellaStati comuni = statiIn({{"A", {"A", "ATTIVO", "ATT", "AT"}},
                                                {"S", {"S", "SIGILLATO", "SIG", "SI"}},
                                                {"E", {"E", "CESSATO", "CES", "CE"}},
                                                {"O", {"O", "APERTO", "AP", "APR", "APE"}},
                                                {"C", {"C", "CHIUSO", "CH", "CHI"}},
                                                {"N", {"N", "IN APERTURA"}},
                                                {"D", {"D", "IN CHIUSURA"}},
                                                {"R", {"RIM"}}});
    return cliente == "GRAN_BROLT_ACQUA_2020" ? granBrolt : comuni;
}

const TabellaStati &statiEsportazione(const QString &cliente)
{
    static const TabellaStati parole = {{"A", "ATTIVO"}, {"S", "SIGILLATO"},   {"E", "CESSATO"},    {"O", "APERTO"},
                                        {"C", "CHIUSO"}, {"N", "IN APERTURA"}, {"D", "IN CHIUSURA"}};
    static const TabellaStati minuscole = {
        {"A", "attivo"}, {"S", "sigillato"}, {"E", "cessato"}, {"O", "aperto"}, {"C", "chiuso"}};
    static const TabellaStati capitali = {{"A", "Attivo"}, {"S", "Sigillato"},   {"E", "Cessato"},    {"O", "Aperto"},
                                          {"C", "Chiuso"}, {"N", "In Apertura"}, {"D", "In Chiusura"}};
    static const TabellaStati granBrolt = {
        {"A", "ATTIVATA"}, {"E", "CESSATA DA FATTURARE"}, {"D", "IN CORSO DI CESSAZIONE"}, {"N", "DA ATTIVARE"}};
    static const TabellaStati abbreviati = {{"A", "ATT"}, {"R", "RIM"}};
    static const TabellaStati lettere = {{"A", "A"}, {"S", "S"}, {"E", "E"}, {"O", "O"},
                                         {"C", "C"}, {"N", "N"}, {"D", "D"}};
    static const QHash<QString, const TabellaStati *> perCliente = {{"BRUMEZ_APS_GAS", &parole},
                                                                    {"GURLOP", &parole},
                                                                    {"GURLOP2016", &parole},
                                                                    {"GURLOP2016_PTZ", &parole},
                                                                    {"NORB", &abbreviati},
                                                                    {"ILVO VASTRONE", &abbreviati},
                                                                    {"GOSK", &minuscole},
                                                                    {"LOMBAVESTRA", &minuscole},
                                                                    {"LOMBAVESTRA_PTZ", &minuscole},
                                                                    {"YOZ", &capitali},
                                                                    {"GRAN_BROLT_ACQUA_2020", &granBrolt}};
    return *perCliente.value(cliente, &lettere);
}

} // namespace

QString TrascodificaStatoContatore(const QString &valore, const QString &direzione, int appaltoId)
{
    const QString u = valore.toUpper();
    const QString cliente = clienteDi(appaltoId);
    const bool vuoto = valore.trimmed().isEmpty();
    if (direzione == ">")
        return daTabella(statiImportazione(cliente), u, [&] { return vuoto ? valore : QStringLiteral("?"); });
    // Two clients keep the states they do not translate.
    const bool tieneAltri = cliente == "NORB" || cliente == "ILVO VASTRONE";
    return daTabella(statiEsportazione(cliente), u, [&] { return vuoto || tieneAltri ? valore : QString(); });
}

} // namespace MySql
