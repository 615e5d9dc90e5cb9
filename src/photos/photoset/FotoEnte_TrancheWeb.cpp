#include "photos/photoset/FotoEnte_TrancheWeb.h"

#include "shared/text/Fuzioni_Numeri.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"

#include <QRegularExpression>

namespace foto {

namespace {

const QStringList PaginaTutte = {"NORB_GOOGLE|NORB2017", "NORB_PROD|NORB2017", "DORVASCO|NORB2017",
                                 "DORVASCO_TEST|NORB2017"};

struct Server {
    const char *impostazione;
    QStringList chiavi, aziende;
};
const QList<Server> &serverFoto()
{
    static const QList<Server> s = {
        {"genera_foto_server_1",
         {"TRUMELA_GOOGLE|NORB2017", "TRUMELA_GOOGLE|7OKUR", "TRUMELA_GOOGLE|DERUB"},
         {"GREMO", "PLIMBO", "PELGASTRA", "GORVIL", "GREMO2020"}},
        {"genera_foto_server_2", {"NORB_GOOGLE|NORB2017"}, {}},
        {"genera_foto_server_3", {"NORB_PROD|NORB2017"}, {}},
        {"genera_foto_server_4", {"DORVASCO|NORB2017", "DORVASCO_TEST|NORB2017"}, {}},
        {"genera_foto_server_5", {"PLOMBASTREVI|BOVINTA ENERGIA DISTRIBUZIONE"}, {}},
        {"genera_foto_server_6", {}, {"BASE"}},
    };
    return s;
}

// The server's own folder and page for a pair, for one tranche and for several.
struct Riscrittura {
    QStringList chiavi, aziende;
    const char *cartellaUna, *cartellaPiu; // nullptr: the folder stays
    bool tutteUna, tuttePiu, schema;
};
const QList<Riscrittura> &riscritture()
{
    static const QList<Riscrittura> r = {
        {{"TRUMELA_GOOGLE|NORB2017"}, {}, "zux_4_trumela", "zux_4_trumela", true, true, false},
        {{"NORB_GOOGLE|NORB2017"}, {}, nullptr, nullptr, true, false, false},
        {{"TRUMELA_GOOGLE|7OKUR", "TRUMELA_GOOGLE|DERUB"}, {}, "zux_4_trumela", "zux_4_trumela", false, false, false},
        {{"GREMO2020|GRAN_BROLT_ACQUA_2020"}, {}, "zux_4_gremo2020", "zux_4_trumela", false, false, false},
        {{"DORVASCO|GRAN_BROLT_ACQUA_2020", "DORVASCO_TEST|GRAN_BROLT_ACQUA_2020"},
         {},
         nullptr,
         nullptr,
         false,
         false,
         false},
        {{"BOFU|NORB2017"}, {}, "zux_4_bofu", "zux_4_bofu", true, true, true},
        {{"HOVU|NORB2017"}, {}, "zux_4_hovu", "zux_4_hovu", true, true, true},
        {{"DORVASCO|NORB2017", "DORVASCO_TEST|NORB2017", "NORB_PROD|NORB2017"}, {}, nullptr, nullptr, true, true, true},
        {{}, {"GREMO", "PELGASTRA"}, "zux_4_gremo", "zux_4_gremo", false, false, false},
        {{}, {"PLIMBO"}, "zux_4_plimbo", "zux_4_plimbo", false, false, false},
        {{}, {"GORVIL"}, "zux_4_gorvil", "zux_4_gorvil", false, false, false},
    };
    return r;
}

const Riscrittura *riscrittura(const QString &chiave, const QString &azienda)
{
    for (const Riscrittura &r : riscritture())
        if (r.chiavi.contains(chiave) || r.aziende.contains(azienda.toUpper()))
            return &r;
    return nullptr;
}

QString riscrivi(QString pagina, const QString &chiave, const QString &azienda, bool una)
{
    if (const Riscrittura *r = riscrittura(chiave, azienda)) {
        if (const char *c = una ? r->cartellaUna : r->cartellaPiu)
            pagina.replace("ZUX_4", QLatin1String(c));
        if (una ? r->tutteUna : r->tuttePiu)
            pagina.replace("photos.php", "photos_all.php");
        if (r->schema && !pagina.toLower().startsWith("http://"))
            pagina.prepend("http://");
    }
    return pagina.replace("ftp.", "www.");
}

// The page's own path, before its query.
QString paginaSenzaQuery(const QString &chiave, const QString &base, bool una)
{
    const bool barra = base.endsWith('/');
    if (chiave == "XZ|JOV")
        return base + "/ZUX_4/api/zip/photos_jov.php";
    if (!una)
        return base + (barra ? "" : "/") + "ZUX_4/api/zip/photos.php";
    if (!barra && PaginaTutte.contains(chiave))
        return base + "/photos_all.php";
    if (barra && chiave == "NORB_GOOGLE|NORB2017")
        return base + "photos.php";
    return base + (barra ? "" : "/") + "ZUX_4/api/zip/photos.php";
}

QString query(const DatiTranche &d)
{
    platform::FormFields q = {{"sede_id", d.sede_id}, {"progressivo", d.lavorazione}, {"numero_invio", d.numero_invio}};
    if (d.tranches == 1)
        q << qMakePair(QStringLiteral("offset"), QStringLiteral("0"));
    else
        q << qMakePair(QStringLiteral("limit"), QString::number(d.limite))
          << qMakePair(QStringLiteral("offset"), QString::number(d.inizio));
    q << qMakePair(QStringLiteral("indice_file"), d.indice_file) << qMakePair(QStringLiteral("nomefilezip"), d.zip)
      << qMakePair(QStringLiteral("browser_mode"), QStringLiteral("false"));
    return platform::encodeQuery(q);
}

} // namespace

QString BaseServerTranche(const QString &chiave, const QString &azienda, const QString &ftp_host)
{
    for (const Server &s : serverFoto())
        if (s.chiavi.contains(chiave) || s.aziende.contains(azienda.toUpper())) {
            // A server not set up yet is the installation's own back end.
            const QString v =
                main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", s.impostazione, "").trimmed();
            if (!v.isEmpty())
                return v;
            break;
        }
    return ftp_host.trimmed();
}

PaginaTranche ComponiPaginaTranche(const QString &chiave, const QString &azienda, const QString &ente,
                                   const QString &base, const DatiTranche &d)
{
    const bool una = d.tranches == 1;
    QString pagina = paginaSenzaQuery(chiave, base, una);
    if (chiave != "XZ|JOV")
        pagina = riscrivi(pagina, chiave, azienda, una);
    if (azienda == "GALZO")
        pagina.replace("/ZUX_4/", "/zux_4_galzo/");
    PaginaTranche t;
    t.indirizzo = pagina + "?" + query(d);
    // The server leaves the zip beside the page it ran.
    const QString cartella = pagina.left(pagina.lastIndexOf('/') + 1);
    t.percorsoWeb = cartella + "archivi/";
    if (azienda == "GALZO")
        t.link = cartella + "archivi_" + ente.toLower() + "/" + d.zip;
    else if (azienda != "XZ")
        t.link = cartella + "archivi/" + d.zip;
    return t;
}

QList<VoceTranche> LeggiRispostaTranche(const QString &corpo)
{
    QList<VoceTranche> voci;
    const QString risposta = QString(corpo).replace('/', '\\');
    if (risposta.trimmed().isEmpty())
        return voci;
    // The slashes are turned already: "<br\>" and "<br \>" are the closed forms.
    static const QRegularExpression a(R"(<br\s*\\?>)", QRegularExpression::CaseInsensitiveOption);
    const QStringList righe = risposta.split(a);
    QString trovata, ente;
    for (qsizetype i = 0; i + 1 < righe.size(); ++i) {
        const QString &riga = righe[i];
        if (riga.contains("Foto trovata=")) {
            trovata = QString(riga).remove("Foto trovata=");
            trovata = trovata.mid(trovata.lastIndexOf('\\') + 1);
            ente.clear();
        }
        if (riga.contains("Foto ente="))
            ente = QString(riga).remove("Foto ente=");
        if (trovata.isEmpty() || ente.isEmpty()) {
            if (riga.contains("Impossibile aggiungere foto"))
                voci.append({VoceTranche::Tipo::Errore, riga});
        } else {
            voci.append({VoceTranche::Tipo::Elaborata, trovata + "\t" + ente});
            trovata.clear();
            ente.clear();
        }
        if (riga.contains("File zip creato con successo.") || riga.contains("Processo di rinomina completato.")) {
            const qsizetype d = riga.lastIndexOf(": ");
            const QString t = (d < 0 ? riga : riga.mid(d + 2)).trimmed();
            bool ok = false;
            const double n = Fuzioni::ValoreNumerico(t, &ok);
            // A count is photos: only a number a tranche can hold is added.
            const bool valido = ok && Fuzioni::IsNumeric(t) && n >= 0 && n < 2147483647.0;
            voci.append({VoceTranche::Tipo::Conteggio, {}, valido ? qRound64(n) : -1});
        }
    }
    return voci;
}

platform::HttpResult ChiamaPaginaTranche(const QString &indirizzo, int tempoMassimoMs)
{
    platform::HttpClient http(platform::Timeouts{15000, tempoMassimoMs, 120});
    return http.get(indirizzo);
}

} // namespace foto
