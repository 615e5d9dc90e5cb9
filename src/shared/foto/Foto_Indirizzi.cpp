#include "shared/foto/Foto_Indirizzi.h"

#include "platform/Http.h"
#include "shared/foto/Foto_Nomi.h"
#include "shared/tables/Fuzioni_Sistema.h"
#include "shared/tables/Fuzioni_Tabelle.h"
#include "shared/text/Fuzioni_Formati.h"
#include "shared/text/Fuzioni_Numeri.h"
#include "startup/MySql.h"
#include "startup/main_prg_Globali.h"
#include "startup/main_prg_Impostazioni.h"
#include "startup/main_prg_Log.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace foto {

namespace {

// Installations whose FTP photo page sits on the www host of their back end.
const QStringList SuWww = {
    "DORVASCO_LOPU",     "DEMO",    "WUZ", "TRUMELA", "TRUMELA_TEST", "SLOM",  "MIRBO",    "DRULA",
    "BOVINTA_ENERGIA",   "GALZO",   "XZ",  "DAMPOL",  "NORB",         "GRUVO", "VENDRUSA", "CUVELSTO2000",
    "CUVELSTO2000_TEST", "MENDUVA", "QAJ"};

struct CartellaWeb {
    const char *azienda;
    const char *cercata; // nullptr: appended always
    const char *aggiunta;
};
const CartellaWeb Cartelle[] = {
    {"DEMO", "ZUX_4_DEMO", "/ZUX_4_DEMO/"},
    {"NORB", "zux_4_norb", "/zux_4_norb/"},
    {"BOFU", "zux_4_bofu", "/zux_4_bofu/"},
    {"HOVU", "zux_4_hovu", "/zux_4_hovu/"},
    {"VENDRUSA", nullptr, "/"},
    {"MENDUVA", "zux_4_menduva", "/zux_4_menduva/"},
    {"TRUMELA", "zux_4_trumela", "/zux_4_trumela/"},
    {"TRUMELA_TEST", "zux_4_trumela", "/zux_4_trumela_test/"},
    {"GRUVO", "zux_4_gruvo", "/zux_4_gruvo/"},
    {"GALZO", "zux_4_galzo", "/zux_4_galzo/"},
    {"CUVELSTO2000", "", ""},
    {"CUVELSTO2000_TEST", "", ""},
    {"U7U", "ZUX_5", "/ZUX_5/"},
};

QString basePaginaFtp(qint64 progressivo, QString *azienda)
{
    const QString codice = main_prg::Azienda;
    *azienda = codice;
    QString base = main_prg::ftp_host;
    if (codice == "BASE")
        base = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_foto_base",
                                           "http://www.zux4.it/ZUX_4/");
    if (SuWww.contains(codice))
        base.replace("ftp", "www");
    if (codice == "SOLVIRO_PA") {
        const QString cartella =
            main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "cartella_web", "solviro_pa");
        if (!base.contains(cartella + "/ZUX_4/"))
            base += '/' + cartella + "/ZUX_4/";
    } else if (codice != "BASE") {
        bool trovata = false;
        for (const CartellaWeb &c : Cartelle) {
            if (codice != QLatin1String(c.azienda))
                continue;
            trovata = true;
            if (!c.cercata || !base.contains(QLatin1String(c.cercata)))
                base += QLatin1String(c.aggiunta);
        }
        if (!trovata && !base.contains("ZUX_4"))
            base += "/ZUX_4/";
    }
    if (codice == "WUZ" && progressivo <= 5577) {
        base = main_prg::LeggiImpostazione(main_prg::AppImpostazioni, "PARAMETRI", "server_foto_storico",
                                           "http://www.zux4.it/ZUX_4/");
        *azienda = "ZAQ_METERS";
    }
    return base;
}

Contenuto testo(const QString &t, const QString &origine)
{
    Contenuto c;
    c.testo = t;
    c.origine = origine;
    return c;
}

} // namespace

QString NomeSede()
{
    bool ok = false;
    const int sede = main_prg::Sede_id.trimmed().toInt(&ok);
    if (ok && sede >= 0 && sede < int(Fuzioni::TabellaSedi.size()))
        return Fuzioni::TabellaSedi[size_t(sede)].sede_nome;
    return main_prg::Sede_Nome;
}

Archivio ArchivioFoto(bool fotoInLocale, bool fotoSuBlob, const QString &tokenApi)
{
    if (!fotoInLocale && fotoSuBlob)
        return Archivio::Tabella;
    return tokenApi.isEmpty() ? Archivio::PaginaFtp : Archivio::Rest;
}

Dimensioni DimensioniPagina(const QString &orientamento, double scala)
{
    if (Fuzioni::ValoreTesto(orientamento) == 0)
        return {int(266 * scala), int(355 * scala)};
    return {int(370 * scala), int(277 * scala)};
}

QString IndirizzoFotoFtp(const QString &cartellaFoto, qint64 progressivo, qint64 sequenza, const QString &idFoto,
                         double scala)
{
    const Dimensioni d = DimensioniPagina(main_prg::orientamento_foto, scala);
    QString azienda;
    const QString base = basePaginaFtp(progressivo, &azienda);
    // The values are encoded: a branch or installation name with a blank or "&" must stay one value.
    auto v = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
    QString indirizzo = base + "get_foto_ftp.php?progressivo=" + QString::number(progressivo) +
                        "&sequenza=" + QString::number(sequenza) + "&id_foto=" + v(idFoto) +
                        "&w=" + QString::number(d.larghezza) + "&h=" + QString::number(d.altezza) +
                        "&azienda=" + v(azienda) + "&sede=" + v(NomeSede()) + "&cartellafoto=" + v(cartellaFoto);
    if (cartellaFoto == "KQ")
        indirizzo.replace("get_foto_ftp", "get_foto_ftp_kq");
    return indirizzo;
}

QString IndirizzoFotoLetturaWeb(qint64 idLettura, const QString &numero, double scala)
{
    const Dimensioni d = DimensioniPagina(main_prg::orientamento_foto, scala);
    QString base = main_prg::ftp_host.trimmed();
    if (!base.endsWith('/'))
        base += '/';
    return base + "api/legacy/letture/" + QString::number(idLettura) + "/photos/" + numero.trimmed() +
           "?width=" + QString::number(d.larghezza) + "&height=" + QString::number(d.altezza);
}

Contenuto DaTabella(qint64 idLavorazione, qint64 sequenza, int n)
{
    const QString tabella = Fuzioni::GetNomeTabellaFoto(idLavorazione);
    MySql::Recordset rs;
    const QString origine =
        tabella + " " + QString::number(idLavorazione) + "/" + QString::number(sequenza) + "/" + QString::number(n);
    if (!MySql::ApriRecordset(1, rs,
                              "select Foto from " + tabella +
                                  " where lavorazione_id=? and sequenza=? and id_foto=? order by id desc limit 1",
                              {idLavorazione, sequenza, n}))
        return testo("Foto non disponibile", origine);
    if (rs.Eof())
        return testo("Nessuna foto", origine);
    Contenuto c;
    c.immagine = rs.Field("Foto").toByteArray();
    c.origine = origine;
    if (c.immagine.isEmpty())
        c.testo = "Nessuna foto";
    return c;
}

Contenuto DaIndirizzo(const QString &indirizzo, const QStringList &intestazioni)
{
    platform::Timeouts limiti;
    limiti.totalMs = TempoMassimoMs;
    platform::HttpClient http(limiti);
    const platform::HttpResult r = http.get(indirizzo, intestazioni);
    if (!r.ok)
        return testo("Foto non disponibile (" + r.error + ")", indirizzo);
    if (r.contentType.startsWith("image/")) {
        Contenuto c;
        c.immagine = r.body;
        c.origine = indirizzo;
        return c;
    }
    const QString pagina = r.text();
    static const QRegularExpression img(R"(<img[^>]*\bsrc\s*=\s*["']([^"']+)["'])",
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = img.match(pagina);
    if (!m.hasMatch())
        return testo(r.innerBodyText().remove(QRegularExpression("<[^>]*>")).trimmed(), indirizzo);
    const QString src = m.captured(1);
    if (src.startsWith("data:image", Qt::CaseInsensitive)) {
        Contenuto c;
        c.immagine = Fuzioni::DecodificaBase64(src.mid(src.indexOf(',') + 1));
        c.origine = indirizzo;
        return c;
    }
    const QString assoluto = QUrl(indirizzo).resolved(QUrl(src)).toString();
    const platform::HttpResult f = http.get(assoluto, intestazioni);
    if (!f.ok)
        return testo("Foto non disponibile (" + f.error + ")", assoluto);
    Contenuto c;
    c.immagine = f.body;
    c.origine = assoluto;
    return c;
}

Contenuto DaFile(const QString &percorso)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return testo("Foto non disponibile", percorso);
    Contenuto c;
    c.immagine = f.readAll();
    c.origine = percorso;
    return c;
}

} // namespace foto
