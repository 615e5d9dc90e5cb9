/*
 * Finds two readings by PDR, checks the pair and swaps their photos by one of two routes: a REST
 * call that names the readings by id, or a web page that names them by work order and sequence.
 * ScambiaFlag exchanges their photo flags in the database as a step of its own; neither route
 * calls it. The addresses start from ftp_host or a setting and are then bent to each
 * installation's host and folder, so the order of those text changes matters.
 */
#include "photos/maintenance/InvertiFoto.h"

#include "platform/Http.h"
#include "shared/foto/Foto_Indirizzi.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

namespace foto {

namespace {

// Installations whose photo page sits on the www host of their back end.
const QStringList FotoSuWww = {
    "TRUMELA", "DORVASCO_LOPU", "TRUMELA_GOOGLE", "TRUMELA_TEST", "SLOM", "MIRBO", "DRULA", "BOVINTA_ENERGIA",
    "XZ",      "NORB",          "GRUVO",          "MENDUVA",      "WUZ"};
// A list apart from FotoSuWww because the two differ: SLOM, MIRBO, GRUVO and MENDUVA use the www
// host for showing photos but not for the swap page.
const QStringList ScambioSuWww = {
    "TRUMELA", "DORVASCO_LOPU", "TRUMELA_GOOGLE", "TRUMELA_TEST", "DRULA", "BOVINTA_ENERGIA", "NORB", "XZ", "WUZ"};

// `aggiunta` is appended only when `cercata` is not yet in the address, so a host setting that
// already names its folder does not get it twice.
struct CartellaFoto {
    const char *azienda, *cercata, *aggiunta; // cercata nullptr: appended always
};
// Matched on the whole name, so TRUMELA and TRUMELA_TEST need a row each. An installation without
// a row falls to the ZUX_4 default of basePaginaFoto.
const CartellaFoto Cartelle[] = {
    {"NORB", "zux_4_norb", "/zux_4_norb/"},
    {"BOFU", "zux_4_bofu", "/zux_4_bofu/"},
    {"HOVU", "zux_4_hovu", "/zux_4_hovu/"},
    {"VENDRUSA", nullptr, "/"},
    {"MENDUVA", "zux_4_menduva", "/zux_4_menduva/"},
    {"TRUMELA", "zux_4_trumela", "/zux_4_trumela/"},
    {"TRUMELA_GOOGLE", "zux_4_trumela", "/zux_4_trumela/"},
    {"TRUMELA_TEST", "zux_4_trumela_test", "/zux_4_trumela_test/"},
    {"GRUVO", "zux_4_gruvo", "/zux_4_gruvo/"},
    {"GALZO", "zux_4_galzo", "/zux_4_galzo/"},
    {"CUVELSTO2000", "", ""},
    {"CUVELSTO2000_TEST", "", ""},
    {"U7U", "ZUX_5", "/ZUX_5/"},
};

QString basePaginaFoto()
{
    const QString azienda = main_prg::Azienda;
    QString base = main_prg::ftp_host;
    if (FotoSuWww.contains(azienda))
        base.replace("ftp", "www");
    // Handled before the table because its folder comes from a setting and cannot be a fixed row.
    if (azienda == "SOLVIRO_PA") {
        const QString cartella =
            main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_sito_web", "").trimmed();
        if (!base.contains(cartella + "/ZUX_4/"))
            base += "/" + cartella + "/ZUX_4/";
        return base;
    }
    for (const CartellaFoto &c : Cartelle)
        if (azienda == QLatin1String(c.azienda)) {
            if (!c.cercata || !base.contains(QLatin1String(c.cercata)))
                base += QLatin1String(c.aggiunta);
            return base;
        }
    return base.contains("ZUX_4") ? base : base + "/ZUX_4/";
}

bool intero(const QString &t)
{
    return Fuzioni::IsIntero(t.trimmed());
}

} // namespace

// Runs parallel to ValoriScambio: entry n here names value n there, so a field added or moved in
// one must change in the other.
QStringList EtichetteScambio()
{
    return {"codice_ut", "utente", "indirizzo", "localita", "matricola", "sequenza", "LETTURA", "id"};
}

QStringList ValoriScambio(const LetturaScambio &l)
{
    return {l.codice_utente, l.utente, l.indirizzo, l.localita, l.matricola, l.sequenza, l.lettura, l.id};
}

// Returns all the messages that apply instead of stopping at the first: an empty PDR gives both,
// in this order, and an empty list means the PDR is accepted.
QList<esiti::Esito> ControllaPdr(const QString &pdr)
{
    const QString p = pdr.trimmed();
    QList<esiti::Esito> messaggi;
    if (p.isEmpty() || !Fuzioni::IsNumeric(p))
        messaggi << esiti::Esito::Errore("!", "PDR Errato", "Prego specificare un PDR valido");
    if (p.isEmpty())
        messaggi << esiti::Esito::Errore("!", "Dato Mancante", "Non hai specificato il PDR da cercare");
    return messaggi;
}

// The result is empty both when the query fails and when no reading matches; `errore`, which may
// be null, tells the two apart. If a PDR occurs more than once in the work order, the reading with
// the lowest id is taken.
std::optional<LetturaScambio> CercaLetturaScambio(const QString &idLavorazione, const QString &pdr, bool *errore)
{
    MySql::Recordset rs;
    const bool letta =
        MySql::Esegui(1, rs, "select * from letture where lavorazione_id=? and pdr=? order by id limit 1",
                      {idLavorazione.trimmed(), Fuzioni::NumeroSql(pdr.trimmed())}, "Cerca PDR da invertire");
    if (errore)
        *errore = !letta;
    if (!letta || rs.Eof())
        return std::nullopt;
    LetturaScambio l{
        rs.Txt("codice_utente"), rs.Txt("utente"),  rs.Txt("indirizzo"), rs.Txt("localita"),    rs.Txt("matricola"),
        rs.Txt("sequenza"),      rs.Txt("lettura"), rs.Txt("id"),        rs.Txt("progressivo"), {}};
    // Columns 1 to 4 go to positions 0 to 3, and only a value of exactly 1 counts as a photo
    // present.
    for (int n = 0; n < 4; ++n)
        l.foto[size_t(n)] = rs.TxtNum("flag_foto_" + QString::number(n + 1)).toDouble() == 1;
    return l;
}

esiti::Esito PdrNonTrovato(const QString &nomeLavorazione)
{
    return esiti::Esito::Errore("!", "PDR Non trovato",
                                "Il PDR specificato non esiste nella lavorazione " + nomeLavorazione +
                                    "\r\nPrego controllare");
}

esiti::Esito ControllaCoppia(const QString &a, const QString &b)
{
    if (!intero(a) || !intero(b))
        return esiti::Esito::Errore("!", "Selezione Mancante",
                                    "Prego cercare entrambe le utenze prima di invertire le foto");
    // Compared as numbers after trimming, so " 12" and "12" are the same reading. Both texts have
    // passed the whole-number test above.
    if (a.trimmed().toLongLong() == b.trimmed().toLongLong())
        return esiti::Esito::Errore("!", "Selezione Errata",
                                    "Le utenze A e B sono la stessa lettura: non c'è nulla da invertire");
    return esiti::Esito::Riuscito();
}

QString IndirizzoFotoScambio(const QString &progressivo, const QString &sequenza, int idFoto, double proporzione)
{
    // Orientation 0 asks for 370 by 277, any other value for 277 by 370. The scaled sides are cut,
    // not rounded: at 0.5 the landscape size is 185 by 138.
    const bool orizzontale = Fuzioni::ValoreNumerico(main_prg::orientamento_foto) == 0;
    const int w = int((orizzontale ? 370 : 277) * proporzione);
    const int h = int((orizzontale ? 277 : 370) * proporzione);
    return basePaginaFoto() + "get_foto_ftp.php?" +
           platform::encodeQuery({{"progressivo", progressivo},
                                  {"sequenza", sequenza},
                                  {"id_foto", QString::number(idFoto)},
                                  {"w", QString::number(w)},
                                  {"h", QString::number(h)},
                                  {"azienda", main_prg::Azienda},
                                  {"sede", NomeSede()}});
}

// The ids go in as bare JSON numbers, so ControllaCoppia has to accept them first; an empty id
// would leave invalid JSON. Ids 12 and 15 give {"from": 12, "to": 15 }.
QByteArray CorpoScambio(const QString &idA, const QString &idB)
{
    return ("{\"from\": " + idA.trimmed() + ", \"to\": " + idB.trimmed() + " }").toUtf8();
}

esiti::Esito ScambiaSuRest(const QString &idA, const QString &idB, const QString &token)
{
    QString base = main_prg::ftp_host.trimmed();
    if (!base.endsWith('/'))
        base += '/';
    const QByteArray corpo = CorpoScambio(idA, idB);
    // Logged before the request, so the attempted pair is on record even if no answer comes. The
    // token is not part of the logged text.
    main_prg::ScriviLog(QString::fromUtf8(corpo));
    platform::HttpClient http(platform::Timeouts{15000, 60000, 60});
    const platform::HttpResult r =
        http.post(base + "api/client/letture/swap_photos", corpo, "application/json",
                  {"Content-Type: application/json", "Accept: application/json", "Authorization: " + token});
    main_prg::ScriviLog("Inverti foto: risposta " + QString::number(r.status));
    if (!r.ok)
        return esiti::Esito::Errore("#", "Errore inverti foto", "Errore alla fase [ 1 ] [ " + r.error + " ]");
    return esiti::Esito::Riuscito();
}

QString BaseScambioPagina(const QString &azienda)
{
    QString base = azienda == "BASE"
                       ? main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "genera_foto_server_6", "")
                                 .trimmed() +
                             "/ZUX_4/"
                       : main_prg::ftp_host;
    // The BASE address already ends in /ZUX_4/ and is left alone here. This must precede the steps
    // below, which look for that folder in order to replace it.
    if (!base.contains("ZUX_4"))
        base += "/ZUX_4/";
    if (ScambioSuWww.contains(azienda))
        base.replace("ftp", "www");
    const auto cartella = [&](const QString &propria) {
        if (!base.contains(propria) && base.contains("/ZUX_4/"))
            base = base.remove("/ZUX_4/") + "/" + propria + "/";
    };
    if (azienda == "TRUMELA" || azienda == "TRUMELA_GOOGLE")
        cartella("zux_4_trumela");
    else if (azienda == "TRUMELA_TEST")
        cartella("zux_4_trumela_test");
    return base;
}

// Installation and branch are sent in lower case here, while IndirizzoFotoScambio sends them as
// they are.
QString IndirizzoScambioPagina(const QString &progressivo, const QString &sequenzaA, const QString &sequenzaB)
{
    return BaseScambioPagina(main_prg::Azienda) + "inverti_foto_ftp.php?" +
           platform::encodeQuery({{"progressivo", progressivo},
                                  {"sequenza1", sequenzaA},
                                  {"sequenza2", sequenzaB},
                                  {"azienda", main_prg::Azienda.toLower()},
                                  {"sede", NomeSede().toLower()}});
}

bool ScambiaSuPagina(const QString &indirizzo, QString *risposta)
{
    platform::HttpClient http(platform::Timeouts{5000, TempoMassimoScambioMs, 10});
    const platform::HttpResult r = http.get(indirizzo);
    *risposta = r.ok ? r.innerBodyText().trimmed() : r.error;
    // A good HTTP status is not enough: the trimmed body must be exactly "OK". Otherwise
    // `risposta`, which must not be null, holds the page's text or the transport error for the
    // caller.
    return r.ok && *risposta == "OK";
}

// The flags cross over: fotoA is written to the reading sequenzaB and fotoB to sequenzaA. Both
// arrays must hold the values from before the swap, as the rows are not read again here.
bool ScambiaFlag(const QString &progressivo, const QString &sequenzaA, const std::array<bool, 3> &fotoA,
                 const QString &sequenzaB, const std::array<bool, 3> &fotoB)
{
    const QString sql = "update letture set flag_foto_1=?, flag_foto_2=?, flag_foto_3=? where progressivo=? AND "
                        "SEQUENZA=?";
    const auto valori = [&](const std::array<bool, 3> &f, const QString &sequenza) {
        return QVariantList{int(f[0]), int(f[1]), int(f[2]), progressivo.trimmed(), sequenza.trimmed()};
    };
    // Opened on connection 1, the same one both updates use. A failure of either returns before
    // Commit, so one half of the exchange is never committed alone.
    MySql::Transazione t(1);
    if (!t.Ok() || !MySql::Esegui(1, sql, valori(fotoA, sequenzaB), "Inverti foto: flag di B") ||
        !MySql::Esegui(1, sql, valori(fotoB, sequenzaA), "Inverti foto: flag di A"))
        return false;
    return t.Commit();
}

} // namespace foto
